// The item table as the inventory, invoice and order windows share it: one read of the team's
// items with their suppliers, in item-number order, and the exact lookup.
#include "purchasing/purchasing_session.h"
#include "purchasing/tests/inventory_support.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

class ItemTableLoad : public pt::InventoryDbTest
{
protected:
    PurchasingSession& items() { return Purchasing(Session()); }
    QStringList numbers()
    {
        QStringList out;
        for (int r = 1; r <= items().ItemCount; ++r)
            out.append(items().ItemTable.text(r, element::kItemNumber));
        return out;
    }
};

TEST_F(ItemTableLoad, AnEmptyTeamLoadsNoRowAndEveryLookupFails)
{
    pt::AddItem(db->probe(), "OTHER-1", "of another team", "", 1, 0, "ZETA");
    items().ItemCount = -1;
    EXPECT_EQ(FindItem(Session(), "OTHER-1"), 0); // before any load
    ASSERT_TRUE(LoadItemTable(Session()));
    EXPECT_EQ(items().ItemCount, 0);
    EXPECT_EQ(FindItem(Session(), "OTHER-1"), 0);
}

TEST_F(ItemTableLoad, RowsComeInItemNumberOrderWithTheirSuppliersNames)
{
    pt::AddContact(db->probe(), "ACME Fournisseur 1", "Tremblay", "Marie");
    pt::AddContact(db->probe(), "ACME Fournisseur 2", "Quincaillerie", core::FieldValue::null());
    // Another team's contact under a number the team's item names is not its supplier.
    pt::AddContact(db->probe(), "ACME Fournisseur 9", "Stranger", "", "ZETA");
    pt::AddItem(db->probe(), "X12B", "Bolt", "ACME Fournisseur 1", 2.5);
    pt::AddItem(db->probe(), "ab-7", "Washer", "ACME Fournisseur 2");
    pt::AddItem(db->probe(), "CAB-1", "Cable", "ACME Fournisseur 9");
    pt::AddItem(db->probe(), "A-120", "Nut", "");
    pt::AddItem(db->probe(), "Éclisse", "Plate", "nobody");
    pt::AddItem(db->probe(), "B-1", "of another team", "", 0, 0, "ZETA");
    // Suppliers that share a contact name, each named on two items: every item keeps its own.
    pt::AddContact(db->probe(), "ACME Fournisseur 3", "Tremblay", "Luc");
    pt::AddItem(db->probe(), "Y-1", "", "ACME Fournisseur 3");
    pt::AddItem(db->probe(), "Y-2", "", "ACME Fournisseur 1");
    pt::AddItem(db->probe(), "Y-3", "", "ACME Fournisseur 3");
    // The supplier's number is found whatever its letter case on the item.
    pt::AddItem(db->probe(), "Y-4", "", "acme FOURNISSEUR 2");

    ASSERT_TRUE(LoadItemTable(Session()));
    EXPECT_EQ(numbers(), (QStringList{"A-120", "ab-7", "CAB-1", "X12B", "Y-1", "Y-2", "Y-3", "Y-4",
                                      "Éclisse"}));
    const ItemRows& t = items().ItemTable;
    EXPECT_EQ(t.text(5, element::kSupplierName), "Luc Tremblay");
    EXPECT_EQ(t.text(6, element::kSupplierName), "Marie Tremblay");
    EXPECT_EQ(t.text(7, element::kSupplierName), "Luc Tremblay");
    EXPECT_EQ(t.text(4, element::kSupplierName), "Marie Tremblay");
    EXPECT_EQ(t.text(2, element::kSupplierName), "Quincaillerie");
    EXPECT_EQ(t.text(3, element::kSupplierName), "");
    EXPECT_EQ(t.text(1, element::kSupplierName), "");
    EXPECT_EQ(t.text(8, element::kSupplierName), "Quincaillerie");
    EXPECT_EQ(t.text(9, element::kSupplierName), "");
    EXPECT_EQ(t.text(4, element::kDescription), "Bolt");
    EXPECT_EQ(t.text(4, element::kSupplierNumber), "ACME Fournisseur 1");
    EXPECT_EQ(t.text(4, element::kTeam), "ACME");
    EXPECT_DOUBLE_EQ(t.value(4, element::kSellingPrice0).real(), 2.5);
    EXPECT_TRUE(t.value(4, 35).isNull());

    // The lookup is exact: letter case and blanks count.
    const struct {
        const char* key;
        int row;
    } lookups[] = {{"ab-7", 2},    {"AB-7", 0},    {"X12B", 4}, {"X12B ", 0},
                   {"Éclisse", 9}, {"eclisse", 0}, {"", 0}};
    for (const auto& l : lookups)
        EXPECT_EQ(FindItem(Session(), QString::fromUtf8(l.key)), l.row) << l.key;
}

TEST_F(ItemTableLoad, ALoadReplacesTheTableAndSeesOtherUsersItems)
{
    pt::AddItem(db->probe(), "M-1");
    ASSERT_TRUE(LoadItemTable(Session()));
    items().ItemTable.setMatched(1, true);
    pt::AddItem(db->probe(), "B-1");
    ASSERT_TRUE(LoadItemTable(Session()));
    EXPECT_EQ(numbers(), (QStringList{"B-1", "M-1"}));
    EXPECT_FALSE(items().ItemTable.matched(1));
    EXPECT_FALSE(items().ItemTable.matched(2));
}

TEST_F(ItemTableLoad, TheKeyRefusesASecondRowOfOneNumberInAnyLetterCase)
{
    pt::AddItem(db->probe(), "ab-7");
    EXPECT_FALSE(db->probe().exec(QStringLiteral(
        "INSERT INTO Inventory (NoOrganisme, Item_Number) VALUES ('ACME', 'AB-7')")));
    // Another team keeps its own numbers.
    pt::AddItem(db->probe(), "AB-7", "", "", 0, 0, "ZETA");
}

} // namespace
