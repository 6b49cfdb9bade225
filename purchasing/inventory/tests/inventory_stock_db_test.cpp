// An item's stock rows as the store hands them to the stock views (by stamp, then in the order
// they were saved) and the Inventory view built from them, the same on both engines; the covering
// index an older database gains.
#include "purchasing/inventory/inventory_frm_logic.h"
#include "purchasing/inventory_store.h"
#include "purchasing/tests/inventory_support.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

class ItemStock : public pt::InventoryDbTest
{
protected:
    void stock(const char* stamp, const FieldValue& location, const char* bin, int onHand,
               const QString& item = "IT-1", const QString& team = "ACME")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Inventory_OnHand (NoOrganisme, Item_Number, Location, Bin, OnHandQty, "
            "LastUpdatedBy, LastUpdatedDate) VALUES (?, ?, ?, ?, ?, 'BUYER', ?)",
            {team, item, location, QString::fromLatin1(bin), onHand, QString::fromLatin1(stamp)}))
            << db->probe().lastError().toStdString();
    }
};

TEST_F(ItemStock, RowsComeByStampAsSavedAndTheViewByPlaceBytes)
{
    const char* later = "2026-03-02 09:00:00";
    stock(later, "b", "1", 1);
    stock(later, "A", "2", 2);
    stock(later, FieldValue::null(), "1", 3);
    stock(later, "", "1", 4);
    stock("2026-03-01 17:00:00", "z", "9", 5);
    stock(later, "a", "1", 6);
    stock(later, "A ", "1", 7);
    stock(later, "A", "1", 8);
    stock(later, "A", "2", 9);
    stock(later, "É", "1", 12);
    // Another item and another team's row of the same number stay out.
    stock(later, "A", "1", 10, "IT-2");
    stock(later, "A", "1", 11, "IT-1", "OTHER");

    // The item number is looked up without regard to case.
    const auto rows = InventoryStore(Session()).stockRows("it-1");
    ASSERT_TRUE(rows);
    QStringList got;
    for (int r = 0; r < rows->rowCount(); ++r)
        got << rows->value(r, "OnHandQty").toText();
    EXPECT_EQ(got, (QStringList{"5", "1", "2", "3", "4", "6", "7", "8", "9", "12"}));

    // The current row of each place, the last stamp first, its places by their bytes
    // descending; the empty place's current row is the one saved last, whether null or empty.
    const HeldStock held(*rows);
    QStringList view;
    for (int i : InventoryView(held)) {
        const StockRow s = held.row(i);
        view << s.location + "/" + s.bin + "/" + s.onHand.general();
    }
    EXPECT_EQ(view, (QStringList{"É/1/12", "b/1/1", "a/1/6", "A /1/7", "A/2/9", "A/1/8", "/1/4",
                                 "z/9/5"}));
}

TEST_F(ItemStock, AnAccentedNumberIsFoundInEitherCase)
{
    stock("2026-03-02 09:00:00", "A", "1", 1, "ÉTAU-1");
    stock("2026-03-02 09:00:00", "A", "1", 2, "ETAU-1");
    for (const QString typed : {"ÉTAU-1", "étau-1", "Étau-1 "}) {
        const auto rows = InventoryStore(Session()).stockRows(typed);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->rowCount(), 1) << typed.toStdString();
        EXPECT_EQ(rows->value(0, "OnHandQty").toText(), "1") << typed.toStdString();
    }
}

TEST_F(ItemStock, AnOlderDatabaseTradesItsStockIndexesForTheOneOnKeys)
{
    // The database as the program left it before: the narrow index and the covering one on the
    // texts, no index on the keys, steps 2 and 42 not run.
    stock("2026-03-02 09:00:00", "A", "1", 1);
    ASSERT_EQ(db->upgradeFrom({"DROP INDEX IX_Inventory_OnHand_ItemKeyStock",
                               "CREATE INDEX IX_Inventory_OnHand_TeamItem ON Inventory_OnHand "
                               "(NoOrganisme, Item_Number, LastUpdatedDate)",
                               "CREATE INDEX IX_Inventory_OnHand_ItemStock ON Inventory_OnHand "
                               "(NoOrganisme, Item_Number, LastUpdatedDate, ID, Location, Bin)",
                               "DELETE FROM SchemaSteps WHERE Number IN (2, 42)"})
                  .toStdString(),
              "");
    const QStringList names = db->indexesOf("Inventory_OnHand").keys();
    EXPECT_TRUE(names.contains("ix_inventory_onhand_itemkeystock"))
        << names.join(' ').toStdString();
    EXPECT_FALSE(names.contains("ix_inventory_onhand_itemstock")) << names.join(' ').toStdString();
    EXPECT_FALSE(names.contains("ix_inventory_onhand_teamitem")) << names.join(' ').toStdString();
    const auto rows = InventoryStore(Session()).stockRows("IT-1");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rowCount(), 1);
}

} // namespace
