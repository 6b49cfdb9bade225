// The purchase-order find list as the store reads it: the team's orders only, by number without
// regard to case and then in the order they were saved, the same on both engines; and the index
// that hands them over in that order, which an older database gains.
#include "purchasing/po_store.h"
#include "purchasing/tests/inventory_support.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Session;
namespace pt = quorvane::purchasing::testing;

namespace
{

class POFindList : public pt::InventoryDbTest
{
protected:
    void header(const FieldValue& number, const QString& requisition, const QString& type = "PO",
                const QString& status = po_status::kIssued, const QString& team = "ACME")
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                           "RecordType, Status, Requisition_Number) VALUES (?, ?, ?, ?, ?)"),
            {team, number, type, status, requisition}))
            << db->probe().lastError().toStdString();
    }
    // The requisition numbers of the listed orders, which tell rows of one number apart.
    QStringList listed(const POFindFilters& f)
    {
        const auto rs = POStore(Session()).find(f);
        if (!rs)
            return {"(read failed)"};
        QStringList out;
        for (int r = 0; r < rs->rowCount(); ++r)
            out << rs->value(r, "Requisition_Number").toText();
        return out;
    }
    static POFindFilters filters(bool closed, const QString& number = QString())
    {
        POFindFilters f;
        f.showClosed = closed;
        f.poNumber = number;
        return f;
    }
    void layOut()
    {
        header("PP-000002", "R-b");
        header("pp-000001", "R-a");
        header(FieldValue::null(), "R-null");
        header("PP-000003", "R-closed", "PO", po_status::kClosed);
        // A cheque that pays an order carries its number: it is no order.
        header("PP-000002", "R-b2", "AP");
        // Rows without a number tie: they come in the order they were saved.
        header(FieldValue::null(), "R-null2");
        header("PP-000005", "R-invoice", "AR");
        header("PP-000000", "R-other", "PO", po_status::kIssued, "ZETA");
        header("PP-000004", "R-d");
        header("PP-0000015", "R-a2");
    }
};

TEST_F(POFindList, OrdersComeByNumberIgnoringCaseNullFirstTiesAsSaved)
{
    layOut();
    const struct {
        const char* name;
        POFindFilters filters;
        QStringList expected;
    } cases[] = {
        {"open orders", filters(false), {"R-null", "R-null2", "R-a", "R-a2", "R-b", "R-d"}},
        {"closed ones too",
         filters(true),
         {"R-null", "R-null2", "R-a", "R-a2", "R-b", "R-closed", "R-d"}},
        {"a number's beginning in another case", filters(false, "pp-000001"), {"R-a", "R-a2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.filters), c.expected) << c.name;
}

TEST_F(POFindList, AnOlderDatabaseGainsTheIndexAndListsAlike)
{
    layOut();
    const QStringList before = listed(filters(true));
    // An older program's index ordered the number itself; a later one found the team and the
    // kind by their texts.
    ASSERT_EQ(db->upgradeFrom({"DROP INDEX IX_Transactions_TeamKindKey",
                               "CREATE INDEX IX_Transactions_TeamTypeNumber ON Transactions "
                               "(NoOrganisme, RecordType, Transaction_Number, ID)",
                               "CREATE INDEX IX_Transactions_TeamTypeKey ON Transactions "
                               "(NoOrganisme, RecordType, ID)",
                               "DELETE FROM SchemaSteps WHERE Number IN (41, 43)"})
                  .toStdString(),
              "");
    const QStringList names = db->indexesOf("Transactions").keys();
    EXPECT_TRUE(names.contains("ix_transactions_teamkindkey"));
    EXPECT_FALSE(names.contains("ix_transactions_teamtypekey"));
    EXPECT_FALSE(names.contains("ix_transactions_teamtypenumber"));
    EXPECT_EQ(db->probe().count("SchemaSteps", "Number IN (41, 43)"), 2);
    EXPECT_EQ(listed(filters(true)), before);
}

} // namespace
