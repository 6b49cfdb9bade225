// An item's stock rows as the store hands them to the stock views: by stamp, then place by its
// bytes (null first), then the order they were saved in, the same on both engines.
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

TEST_F(ItemStock, RowsOfOneStampComeByPlaceBytesNullFirstThenAsSaved)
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
    // Another item and another team's row of the same number stay out.
    stock(later, "A", "1", 10, "IT-2");
    stock(later, "A", "1", 11, "IT-1", "OTHER");

    // The item number is looked up without regard to case.
    const auto rows = InventoryStore(Session()).stockRows("it-1");
    ASSERT_TRUE(rows);
    QStringList got;
    for (int r = 0; r < rows->rowCount(); ++r)
        got << rows->value(r, "OnHandQty").toText();
    EXPECT_EQ(got, (QStringList{"5", "3", "4", "8", "2", "9", "7", "6", "1"}));
}

} // namespace
