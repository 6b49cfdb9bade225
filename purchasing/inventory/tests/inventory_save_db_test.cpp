// The card's save: what each save writes to the item row and the stock history, where a new
// item lands in the item table, and the saves that must write nothing.
#include "purchasing/inventory/inventory_frm_logic.h"
#include "purchasing/purchasing_session.h"
#include "purchasing/tests/inventory_support.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

// Fixture for the saves: each test seeds rows through the probe, signs in, edits a card as a
// person would, saves it, then compares the database, the session's item table and what the saver
// reports.
class ItemSaving : public pt::InventoryDbTest
{
protected:
    // The item table is read here once, so rows added before this call are known to the session
    // and rows added after it stand for another session's work. The default 7 sets the change bit
    // (1) and the add bit (2), which the rights cases below take away one at a time.
    void signIn(const QString& user = "BUYER", int rights = 7)
    {
        ASSERT_TRUE(pt::SignIn(*db, user, rights));
        ASSERT_TRUE(LoadItemTable(Session()));
    }
    // The card as the window leaves it for a row of the table, or empty for a new item.
    static Card cardOf(const QString& number)
    {
        // Rows count from 1, and 0 means the number is not in the loaded table; the database
        // itself is not asked.
        const int row = FindItem(Session(), number);
        Card c = row ? CardFromRow(Purchasing(Session()).ItemTable, row) : Card{};
        if (!row)
            c.category = CategoryWords().first();
        return c;
    }
    // A box counts as changed only once its name is in the red set. Setting the text alone leaves
    // the box unmarked, which the stock test uses on purpose.
    static void type(Card& c, const QString& box, const QString& text)
    {
        c.text[box] = text;
        c.red.insert(box);
    }
    // Reads the stored row past the session's own table, so a save that updated only one of the
    // two is noticed.
    core::Recordset item(const QString& number)
    {
        return db->probe().rows(
            QStringLiteral("SELECT * FROM Inventory WHERE NoOrganisme = 'ACME' AND "
                           "Item_Number = ?"),
            {number});
    }
    QStringList tableNumbers()
    {
        QStringList out;
        const PurchasingSession& p = Purchasing(Session());
        for (int r = 1; r <= p.ItemCount; ++r)
            out.append(p.ItemTable.text(r, element::kItemNumber));
        return out;
    }
};

TEST_F(ItemSaving, ANewItemWritesItsNumberTheAlwaysSavedColumnsAndWhatWasTyped)
{
    // The two neighbours differ in letter case: by plain bytes "C-3" would come before "a-1", so
    // the order checked at the end holds only if case is ignored.
    pt::AddItem(db->probe(), "a-1");
    pt::AddItem(db->probe(), "C-3");
    signIn();
    Card c = cardOf("B-2");
    type(c, "TxtItemDescription", "Widget");
    InventorySaver saver(Session());
    // The number stored comes from this argument, not from the card: the blanks around it are cut
    // and its lower case is kept.
    ASSERT_EQ(saver.save("  b-2  ", c, true), SaveResult::Written);
    EXPECT_TRUE(saver.addedItem());

    const core::Recordset rs = item("b-2");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(0, "Item_Number").toText(), "b-2");
    EXPECT_EQ(rs.value(0, "Description").toText(), "Widget");
    EXPECT_EQ(rs.value(0, "Category").toText(), QStringLiteral("Pièce Achetée"));
    EXPECT_EQ(rs.value(0, "LastUpdatedBy").toText(), "BUYER");
    EXPECT_FALSE(rs.value(0, "LastUpdatedDate").toText().isEmpty());
    EXPECT_EQ(rs.value(0, "Inactive").toInteger(), 0);
    // Boxes nobody typed in stay null in a new row rather than being written as empty texts.
    EXPECT_TRUE(rs.value(0, "Comments").isNull());
    EXPECT_TRUE(rs.value(0, "SupplierNumber").isNull());
    // No stock box was changed, so the item is saved without a stock row.
    EXPECT_EQ(db->probe().count("Inventory_OnHand"), 0);
    // Its place in the table follows the numbers' order, letter case ignored.
    EXPECT_EQ(tableNumbers(), (QStringList{"a-1", "b-2", "C-3"}));
    EXPECT_EQ(saver.savedRow(), 2);
    EXPECT_EQ(Purchasing(Session()).ItemTable.text(2, element::kDescription), "Widget");
}

TEST_F(ItemSaving, AnExistingItemGetsTheAlwaysSavedColumnsAndExactlyTheChangedOnes)
{
    pt::AddItem(db->probe(), "W-1", "Old", "", 3.25);
    // The old stamp lets the test see that a save renews it. The update runs before the sign-in so
    // that the loaded table holds the same remark as the row.
    ASSERT_TRUE(db->probe().exec("UPDATE Inventory SET Comments = 'keep', LastUpdatedDate = "
                                 "'2000-01-01 00:00:00' WHERE Item_Number = 'W-1'"));
    signIn();
    InventorySaver saver(Session());
    Card c = cardOf("W-1");
    // Only builds the save, with a given row ID and stamp, and writes nothing. With no box marked,
    // what remains is the list of columns that every save of an existing item carries.
    const ItemSave unchanged = saver.build("W-1", c, false, 1, "2026-01-01 10:00:00");
    QStringList columns;
    for (const ColumnValue& v : unchanged.itemColumns)
        columns.append(v.first);
    // The lists are compared in order, so moving a column in the build fails here too.
    EXPECT_EQ(columns,
              (QStringList{"Inactive", "AutoComputeOnhand", "LastUpdatedDate", "LastUpdatedBy",
                           "MachineID", "TPSexempt", "TVPexempt", "Category"}));
    EXPECT_FALSE(unchanged.stockRow.has_value());

    // Prices as typed, with either decimal mark; what is no number, or more than an item
    // holds, is refused and nothing is written.
    const struct {
        const char* typed;
        // Empty means the text must be refused. "2.00005" is expected as 2.0001 because prices
        // round to four places, halves away from zero.
        std::optional<double> stored;
    } prices[] = {{"12,5", 12.5}, {"2.00005", 2.0001}, {"abc", {}},
                  {"12,5,3", {}}, {"1e15", {}},        {"-", {}}};
    for (const auto& p : prices) {
        // A fresh card each turn starts with no marked boxes, so a price from the turn before
        // cannot be saved again.
        c = cardOf("W-1");
        type(c, "txtSellingPrice2", QString::fromLatin1(p.typed));
        // A valid remark goes with every price: when the price is refused, the remark must be held
        // back as well.
        type(c, "txtComments", QStringLiteral("new remark"));
        if (!p.stored) {
            // Earlier turns stored "new remark", so the row is reset for the check after the
            // refusal to mean anything.
            ASSERT_TRUE(db->probe().exec("UPDATE Inventory SET Comments = 'keep' WHERE "
                                         "Item_Number = 'W-1'"));
            EXPECT_EQ(UnheldCardNumber(c), QString::fromLatin1(p.typed));
            EXPECT_EQ(saver.save("W-1", c, false), SaveResult::NotHeld) << p.typed;
            EXPECT_EQ(item("W-1").value(0, "Comments").toText(), "keep") << p.typed;
            continue;
        }
        EXPECT_FALSE(UnheldCardNumber(c));
        ASSERT_EQ(saver.save("W-1", c, false), SaveResult::Written) << p.typed;
        const core::Recordset rs = item("W-1");
        EXPECT_NEAR(rs.value(0, "SellingPrice2").real(), *p.stored, 1e-9) << p.typed;
        EXPECT_EQ(rs.value(0, "Comments").toText(), "new remark");
        // The price and description that were not typed must come through the update as they were.
        EXPECT_NEAR(rs.value(0, "SellingPrice0").real(), 3.25, 1e-9);
        EXPECT_EQ(rs.value(0, "Description").toText(), "Old");
        EXPECT_NE(rs.value(0, "LastUpdatedDate").toText(), "2000-01-01 00:00:00");
        // The session's table must follow the save without being reloaded: "12,5" shows as
        // "12.5000" in both texts. The offset of 2 relies on the selling price columns standing
        // side by side.
        EXPECT_EQ(
            FormatPrice(Purchasing(Session()).ItemTable.value(1, element::kSellingPrice0 + 2)),
            ItemDecimal::parse(QString::fromLatin1(p.typed)).fixed(4));
    }
}

TEST_F(ItemSaving, AChangedStockBoxAppendsOneRowBuiltFromTheBoxesAndTheCarriedQuantities)
{
    pt::AddItem(db->probe(), "S-1");
    signIn();
    Card c = cardOf("S-1");
    // The carried quantities are members of the card, not boxes, so they are never marked. They
    // accept a decimal comma, and an empty one is stored as 0.
    c.onHandQty = "5";
    c.onOrderQty = "2,5";
    c.backOrderQty = "";
    // Bin and adjustment are set but not marked. One marked stock box is enough for the whole row
    // to be written from every stock box.
    c.text["txtBin"] = "1";
    c.text["txtAjustmentQty"] = "3";
    type(c, "txtLocation", "A ");
    InventorySaver saver(Session());
    ASSERT_EQ(saver.save("S-1", c, false), SaveResult::Written);
    const core::Recordset rs =
        db->probe().rows("SELECT * FROM Inventory_OnHand WHERE NoOrganisme = 'ACME'");
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(0, "Item_Number").toText(), "S-1");
    EXPECT_EQ(rs.value(0, "Location").toText(), "A "); // kept as typed
    EXPECT_EQ(rs.value(0, "Bin").toText(), "1");
    // The adjustment is stored beside the on-hand quantity, never added to it.
    EXPECT_DOUBLE_EQ(rs.value(0, "OnHandQty").real(), 5);
    EXPECT_DOUBLE_EQ(rs.value(0, "AdjustmentQty").real(), 3);
    EXPECT_DOUBLE_EQ(rs.value(0, "OnOrderQty").real(), 2.5);
    EXPECT_DOUBLE_EQ(rs.value(0, "BackOrderQty").real(), 0);
    EXPECT_EQ(rs.value(0, "Obsolete").toInteger(), 0);
    // Both rows of one save carry the same stamp, so a stock row can be matched to the item save
    // it came with.
    EXPECT_EQ(rs.value(0, "LastUpdatedDate").toText(),
              item("S-1").value(0, "LastUpdatedDate").toText());
    ASSERT_TRUE(saver.appendedStock().has_value());
    EXPECT_EQ(saver.appendedStock()->location, "A ");
}

TEST_F(ItemSaving, ACardClearedForANumberTheDatabaseHoldsNeverOverwritesIt)
{
    // Signing in first leaves the session's table empty, so on the first turn only the database
    // can reveal that the number is taken.
    signIn();
    // Another session adds the item after this one read its table; then a case variant.
    pt::AddItem(db->probe(), "N-1", "theirs");
    for (const char* typed : {"N-1", "n-1", " N-1"}) {
        Card c = cardOf(QString::fromLatin1(typed));
        type(c, "TxtItemDescription", "mine");
        InventorySaver saver(Session());
        // The flag says new item on every turn, even once the table holds the row, so no turn may
        // fall back to updating it.
        EXPECT_EQ(saver.save(QString::fromLatin1(typed), c, true), SaveResult::NumberTaken)
            << typed;
        EXPECT_EQ(item("N-1").value(0, "Description").toText(), "theirs");
        EXPECT_EQ(tableNumbers(), (QStringList{"N-1"})) << "the stored row joins the table once";
        EXPECT_EQ(Purchasing(Session()).ItemTable.text(1, element::kDescription), "theirs");
    }
}

TEST_F(ItemSaving, SavesThatMustWriteNothing)
{
    pt::AddItem(db->probe(), "R-1", "stored");
    const struct {
        const char* name;
        // READONLY has all three bits, so that refusal can come only from the user's name; the
        // other two cases each lack just the bit they need.
        const char* user;
        int rights;
        const char* number;
        SaveResult result;
    } cases[] = {
        {"the read-only user", "READONLY", 7, "R-1", SaveResult::ReadOnlyUser},
        {"change without bit 1", "BUYER2", 2 | 4, "R-1", SaveResult::NotAllowed},
        {"add without bit 2", "BUYER3", 1 | 4, "NEW-9", SaveResult::NotAllowed},
    };
    for (const auto& t : cases) {
        signIn(QString::fromLatin1(t.user), t.rights);
        Card c = cardOf(QString::fromLatin1(t.number));
        type(c, "TxtItemDescription", "changed");
        InventorySaver saver(Session());
        // The number not in the table gives true here, which makes the last case an add and the
        // others changes.
        EXPECT_EQ(saver.save(QString::fromLatin1(t.number), c, FindItem(Session(), t.number) == 0),
                  t.result)
            << t.name;
        EXPECT_EQ(item("R-1").value(0, "Description").toText(), "stored") << t.name;
        // A count still at one shows that the refused add left no row behind.
        EXPECT_EQ(db->probe().count("Inventory"), 1) << t.name;
    }
}

TEST_F(ItemSaving, AFailedWriteChangesNeitherTheRowNorTheTable)
{
    pt::AddItem(db->probe(), "F-1", "stored");
    signIn();
    // The stock row cannot be written: the item row of the same batch is rolled back.
    ASSERT_TRUE(db->probe().exec("DROP TABLE Inventory_OnHand"));
    // Answers prepared for the messages a failing save may show, more than one in case it asks
    // repeatedly.
    answers.assign(20, core::MsgAnswer::Ok);
    Card c = cardOf("F-1");
    type(c, "TxtItemDescription", "changed");
    // This marked box brings the stock insert into the batch. Without it the save would hold only
    // the item update, and the dropped table would not matter.
    type(c, "txtLocation", "A");
    InventorySaver saver(Session());
    EXPECT_EQ(saver.save("F-1", c, false), SaveResult::Failed);
    EXPECT_EQ(item("F-1").value(0, "Description").toText(), "stored");
    // The session's table may take the new values only after the write has succeeded, or the
    // window would show what was never stored.
    EXPECT_EQ(Purchasing(Session()).ItemTable.text(1, element::kDescription), "stored");
    EXPECT_FALSE(saver.appendedStock().has_value());
}

} // namespace
