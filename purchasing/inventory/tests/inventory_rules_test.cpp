// The inventory window's rules that need no database: the item search, the stock views, the
// invoice lines' unit price, the bill-of-materials node texts and the procurement rights.
#include "core/values/rights_string.h"
#include "purchasing/inventory/inventory_frm_logic.h"

#include <gtest/gtest.h>

using namespace quorvane::purchasing;
using quorvane::core::FieldValue;
using quorvane::core::Recordset;

namespace
{

// Builds small record sets in memory, passes them to the inventory window's logic functions and
// compares what comes back with literal lists and texts. The search and stock functions answer
// with row indexes, which the helpers turn into item numbers or "location/bin/quantity" texts, so
// a failure shows the rows themselves. An index is good only for the rows it was computed from.
// Most rules are laid out as tables of cases, each holding its input beside the expected outcome.
ItemRows catalogue()
{
    Recordset rs(QStringList{"Deleted", "Inactive", "Item_Number", "Description", "ContactName",
                             "FirstName"});
    const auto add = [&](FieldValue removed, FieldValue inactive, const char* number,
                         FieldValue description, const char* supplier) {
        // The values follow the column order above; the supplier goes into ContactName and
        // FirstName stays null.
        rs.appendRow({removed, inactive, QString::fromUtf8(number), description,
                      QString::fromUtf8(supplier), FieldValue::null()});
    };
    add(0, 0, "A-120", "Écrou", "Acier Inc");
    add(0, 0, "ab-7", "Rondelle", "");
    add(0, 1, "CAB-1", "Câble", "Acier Inc");
    add(1, 0, "CAB-2", "removed", "");
    // Null flags count as neither deleted nor inactive: the searches below find this item without
    // asking for discontinued ones.
    add(FieldValue::null(), FieldValue::null(), "X12B", FieldValue::null(), "Bolts");
    ItemRows t;
    t.load(std::move(rs));
    return t;
}

// The rows are taken by non-const reference because a search leaves its marks in them, which
// matched() reads afterwards.
QStringList found(ItemRows& t, const ItemSearch& s)
{
    QStringList out;
    for (int r : SearchItems(t, t.count(), s))
        out.append(t.text(r, element::kItemNumber));
    return out;
}

TEST(ItemSearchRules, FiltersAsTheSearchBoxesSay)
{
    ItemRows t = catalogue();
    const struct {
        const char* name;
        // The search's values are, in order, the number part, the description part, the whole
        // supplier name and whether discontinued items are included. "ab" also occurs in CAB-1,
        // which is inactive and needs the flag, and in CAB-2, which is deleted and stays out even
        // with it. "ecrou" does not match "Écrou", so only X12B, whose description is null, is
        // left.
        ItemSearch search;
        QStringList expected;
    } cases[] = {
        {"number part", {"12", "", "", false}, {"A-120", "X12B"}},
        {"letter case ignored", {"ab", "", "", false}, {"ab-7"}},
        {"discontinued included", {"ab", "", "", true}, {"ab-7", "CAB-1"}},
        {"blanks filter nothing", {"   ", "", "", false}, {"A-120", "ab-7", "X12B"}},
        {"description, null passes", {"", "rond", "", false}, {"ab-7", "X12B"}},
        {"accents count", {"", "ecrou", "", false}, {"X12B"}},
        {"supplier exactly", {"", "", "Acier Inc", true}, {"A-120", "CAB-1"}},
        {"supplier typed partly", {"", "", "Acier", true}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(found(t, c.search), c.expected) << c.name;
    }
    found(t, {"12", "", "", false});
    // Rows of ItemRows count from 1, unlike those of a Recordset: row 1 is A-120, which contains
    // 12, and row 2 is ab-7, which does not.
    EXPECT_TRUE(t.matched(1));
    EXPECT_FALSE(t.matched(2));
    // Acier Inc supplies two items but is listed once. The names come sorted, the empty one first.
    EXPECT_EQ(SupplierNames(t, t.count()), (QStringList{"", "Acier Inc", "Bolts"}));
}

StockRow stock(const char* stamp, FieldValue location, FieldValue bin, const char* onHand)
{
    StockRow s;
    s.stamp = QString::fromLatin1(stamp);
    // toText turns a null location into an empty one, which is why the parameter is a FieldValue
    // and not a string.
    s.location = location.toText();
    s.bin = bin.toText();
    s.onHand = ItemDecimal::parse(onHand);
    return s;
}

// The rows as the store read them, then those the saves appended.
HeldStock held(std::initializer_list<StockRow> read, std::initializer_list<StockRow> saved = {})
{
    // appendRow below fills these columns by position, so both lists must change together. The six
    // zeros run from AdjustmentQty to ReorderQty.
    Recordset rs(QStringList{"ID", "LastUpdatedDate", "LastUpdatedBy", "Location", "Bin",
                             "OnHandQty", "AdjustmentQty", "ReservedQty", "OnOrderQty",
                             "BackOrderQty", "ReorderPoint", "ReorderQty", "Remark"});
    for (const StockRow& r : read) {
        const FieldValue zero = ItemDecimal().bound();
        rs.appendRow({r.id, r.stamp, r.by, r.location, r.bin, r.onHand.bound(), zero, zero, zero,
                      zero, zero, zero, r.remark});
    }
    // The rows read go in through the constructor and the saved ones through append. HeldStock has
    // to tell them apart, because the views put saved rows first whatever their stamps.
    HeldStock h(std::move(rs));
    for (const StockRow& r : saved)
        h.append(r);
    return h;
}

// The indexes must come from a view of these same rows. An empty bin leaves two slashes together,
// as in "B//7".
std::vector<QString> places(const HeldStock& rows, const std::vector<int>& chosen)
{
    std::vector<QString> out;
    for (int i : chosen) {
        const StockRow r = rows.row(i);
        out.push_back(r.location + "/" + r.bin + "/" + r.onHand.general());
    }
    return out;
}

TEST(StockViews, EachPlaceShowsItsLastRowAndHistoryListsOnePlaceNewestFirst)
{
    // As read: by stamp, then as saved.
    const HeldStock rows = held({
        stock("2026-03-01 10:00:00", "A", "1", "5"),
        stock("2026-03-01 10:30:00", "B", "", "7"),
        stock("2026-03-01 11:00:00", "A", "1", "3"),
    });
    // Going back from 11:00, A/1 is met with 3 and B with 7; the 10:00 row of A/1 is skipped
    // because its place has already been shown.
    EXPECT_EQ(places(rows, InventoryView(rows)), (std::vector<QString>{"A/1/3", "B//7"}));
    EXPECT_EQ(places(rows, HistoryView(rows, "A", "1")), (std::vector<QString>{"A/1/3", "A/1/5"}));
    EXPECT_EQ(places(rows, HistoryView(rows, "B", "")), (std::vector<QString>{"B//7"}));
    EXPECT_TRUE(HistoryView(rows, "a", "1").empty());
    EXPECT_TRUE(HistoryView(HeldStock(), "A", "1").empty());
    EXPECT_TRUE(InventoryView(HeldStock()).empty());

    // Places compare exactly: letter case and a trailing blank make other places, a null
    // location (read as empty) is the empty one, whose row saved last is current. The places
    // of one stamp come by location and bin, by their bytes, descending.
    const HeldStock more = held({
        stock("2026-03-01 09:00:00", "A", "1", "1"),
        stock("2026-03-01 09:00:00", "", "1", "4"),
        stock("2026-03-01 09:00:00", "a", "1", "2"),
        stock("2026-03-01 09:00:00", FieldValue::null(), "1", "3"),
        stock("2026-03-01 09:00:00", "A ", "1", "5"),
        stock("2026-03-01 09:00:00", "A", "2", "6"),
        stock("2026-03-01 08:00:00", "z", "9", "7"),
    });
    // The row of 08:00 was added last but comes out last, so rows read are ordered by stamp and
    // not by position. Within 09:00 the order is "a", "A ", "A" with bin 2, "A" with bin 1, then
    // the empty location, since lower case has higher byte values and a longer text follows its
    // own prefix. The empty location shows 3, the later of its two rows.
    EXPECT_EQ(places(more, InventoryView(more)),
              (std::vector<QString>{"a/1/2", "A /1/5", "A/2/6", "A/1/1", "/1/3", "z/9/7"}));
    // With equal stamps the row held later counts as the newer, so 3 precedes 4.
    EXPECT_EQ(places(more, HistoryView(more, "", "1")), (std::vector<QString>{"/1/3", "/1/4"}));

    // The rows the saves appended come first, as the walk back from the last row held meets
    // them, even where a row read bears a later stamp (another computer's clock ahead of the
    // server's); the places they hold drop out of the rows read.
    const struct {
        const char* name;
        HeldStock rows;
        // The history expected is that of place A/1 in every walk. In the second one, the save of
        // 3 at 11:00 comes before B's row of 12:00 and hides the 5 from the inventory, while the
        // history still lists both 3 and 5.
        std::vector<QString> inventory, history;
    } walks[] = {
        {"a save stamped before a row read",
         held({stock("2026-03-01 10:00:00", "A", "1", "5"),
               stock("2026-03-01 12:00:00", "B", "", "7")},
              {stock("2026-03-01 11:00:00", "C", "2", "9")}),
         {"C/2/9", "B//7", "A/1/5"},
         {"A/1/5"}},
        {"a save of a place read, stamped before it",
         held({stock("2026-03-01 10:00:00", "A", "1", "5"),
               stock("2026-03-01 12:00:00", "B", "", "7")},
              {stock("2026-03-01 11:00:00", "A", "1", "3")}),
         {"A/1/3", "B//7"},
         {"A/1/3", "A/1/5"}},
        {"two saves, the later one first",
         held({stock("2026-03-01 12:00:00", "B", "", "7")},
              {stock("2026-03-01 11:00:00", "A", "1", "3"),
               stock("2026-03-01 11:00:00", "a", "1", "4")}),
         {"a/1/4", "A/1/3", "B//7"},
         {"A/1/3"}},
        {"saves without any row read",
         held({}, {stock("2026-03-01 11:00:00", "A", "1", "3"),
                   stock("2026-03-01 09:00:00", "B", "", "1"),
                   stock("2026-03-01 11:30:00", "A", "1", "2")}),
         {"A/1/2", "B//1"},
         {"A/1/2", "A/1/3"}},
    };
    for (const auto& w : walks) {
        // Adds the walk's name to a failure of either comparison below.
        SCOPED_TRACE(w.name);
        EXPECT_EQ(places(w.rows, InventoryView(w.rows)), w.inventory);
        EXPECT_EQ(places(w.rows, HistoryView(w.rows, "A", "1")), w.history);
    }

    // The last argument decides how the stamp is shown: true cuts it to the day, false keeps the
    // time. Row 0 is the same stock row in both grids, A/1 with 3 on hand.
    const Recordset grid = StockGridRows(rows, HistoryView(rows, "A", "1"), true);
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.value(0, "Seq").toInteger(), 1);
    EXPECT_EQ(grid.value(0, "LastUpdatedDate").toText(), "2026-03-01");
    EXPECT_EQ(grid.value(1, "OnHandQty").toText(), "5");
    EXPECT_EQ(StockGridRows(rows, InventoryView(rows), false).value(0, "LastUpdatedDate").toText(),
              "2026-03-01 11:00:00");
}

TEST(SalesLines, TheUnitPriceIsTheAmountOverTheQuantity)
{
    // UnitPrice is not among the columns given; SalesRowsWithUnitPrice adds it. A zero or null
    // quantity leaves the price null instead of dividing, and 12.5 over 2.5 gives 5.0000.
    Recordset lines(QStringList{"Trx_Number", "Qty_Paid", "CreditAmount"});
    lines.appendRow({"F-1", FieldValue(3.0), FieldValue(10.0)});
    lines.appendRow({"F-2", FieldValue(0.0), FieldValue(10.0)});
    lines.appendRow({"F-3", FieldValue::null(), FieldValue(10.0)});
    lines.appendRow({"F-4", FieldValue(2.5), FieldValue(12.5)});
    const Recordset out = SalesRowsWithUnitPrice(lines);
    EXPECT_EQ(ItemDecimal::fromStored(out.value(0, "UnitPrice")).fixed(4), "3.3333");
    EXPECT_TRUE(out.value(1, "UnitPrice").isNull());
    EXPECT_TRUE(out.value(2, "UnitPrice").isNull());
    EXPECT_EQ(ItemDecimal::fromStored(out.value(3, "UnitPrice")).fixed(4), "5.0000");
}

TEST(BillOfMaterials, NodeTextsAndTheNumbersTheyCarry)
{
    const struct {
        const char* text;
        // The number is what stands between the brackets, without the blanks next to them when
        // both brackets are there. With no closing bracket the rest of the text is taken, leading
        // blank included; with no bracket at all, the whole text.
        const char* number;
    } nodes[] = {{"L'Assemblage [ AS-1 ] est composé de:", "AS-1"},
                 {"0002 Pièces [P-1] Bolt", "P-1"},
                 {"no bracket", "no bracket"},
                 {"open [ P-2", " P-2"},
                 {"L'Assemblage [] est composé de:", ""}};
    for (const auto& n : nodes)
        EXPECT_EQ(NodeItemNumber(QString::fromUtf8(n.text)), QString::fromUtf8(n.number)) << n.text;
    // Unlike NodeItemNumber, this keeps the blanks inside the brackets and gives no value when the
    // closing one is missing, so the two cannot be swapped.
    EXPECT_EQ(*ClickedNodeNumber("x [ P-1 ] y"), " P-1 ");
    EXPECT_FALSE(ClickedNodeNumber("x [ P-1").has_value());

    const struct {
        // The quantity is shown as a whole number padded to four digits: 2.5 becomes 0003, and
        // 12345 keeps its five digits. A null quantity leaves nothing before the blank that
        // separates it from the category.
        FieldValue quantity;
        const char* category;
        const char* text;
        QColor colour;
        // Only the "Assemblage" component can be opened, and its text uses the plural. "Travail"
        // is shown as "Pièces", while the other categories here appear as given.
        bool canOpen;
    } components[] = {
        {FieldValue(3.0), "Assemblage", "0003 Assemblages [SUB] Desc", QColor(0, 0, 255), true},
        {FieldValue(2.5), "Travail", "0003 Pièces [SUB] Desc", QColor(0, 0, 128), false},
        {FieldValue(12345.0), "Overhead", "12345 Overhead [SUB] Desc", QColor(192, 0, 192), false},
        {FieldValue::null(), "Pièce Fabriquée", " Pièce Fabriquée [SUB] Desc", QColor(0, 0, 0),
         false},
        {FieldValue(1.0), "Pièce Achetée", "0001 Pièce Achetée [SUB] Desc", QColor(0, 0, 128),
         false},
    };
    for (const auto& c : components) {
        const ComponentNode n = ComponentNodeFor(c.quantity, QString::fromUtf8(c.category), "SUB",
                                                 QStringLiteral("Desc"));
        EXPECT_EQ(n.text, QString::fromUtf8(c.text));
        EXPECT_EQ(n.colour, c.colour) << c.category;
        EXPECT_EQ(n.canOpen, c.canOpen) << c.category;
    }
    // An empty category also reads "Pièces", and a null description still leaves the blank after
    // the bracket.
    EXPECT_EQ(ComponentNodeFor(FieldValue(1.0), "", "P", FieldValue::null()).text,
              "0001 Pièces [P] ");
    // Stops the test if the size differs, because indexing past the end of the list below would be
    // undefined.
    ASSERT_EQ(PlaceholderNodes().size(), 4u);
    EXPECT_EQ(PlaceholderNodes()[2].text,
              QStringLiteral("0000 Équipement [BBB-EQ] --- données à venir ---"));
}

TEST(ProcurementRights, EachBitGivesItsOwnRight)
{
    using namespace quorvane::core;
    const struct {
        // Bit 1 allows changing items, 2 adding them and 4 purchase orders. The last case, 10,
        // sets bit 8 as well, which must not affect these three rights.
        int mask;
        bool change, add, orders;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, false, true, false},
                 {4, false, false, true},  {7, true, true, true},   {8 | 2, false, true, false}};
    for (const auto& c : cases) {
        // The mask replaces only the procurement character of a new team administrator's rights.
        // Mask 0 must then give none of the three, so nothing else in that string may grant them.
        const InventoryRights r =
            RightsOf(WithRightsChar(NewTeamAdministratorRights(), kProcurementPosition, c.mask));
        EXPECT_EQ(r.changeItems, c.change) << c.mask;
        EXPECT_EQ(r.addItems, c.add) << c.mask;
        EXPECT_EQ(r.purchaseOrders, c.orders) << c.mask;
    }
}

} // namespace
