// An order line whose save reached PostgreSQL's commit and whose answer was then lost (the link
// broke after COMMIT) is tried again by the data road, stored once and told saved.
#include "core/data/pg_connection.h"
#include "core/data/server_call.h"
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

class LostAnswerOrder : public pt::InventoryDbTest
{
protected:
    void TearDown() override
    {
        core::PgConnection::loseAnswersAfterCommit(0);
        InventoryDbTest::TearDown();
    }
};

} // namespace

TEST_F(LostAnswerOrder, AnOrderLineIsStoredOnceAndToldSaved)
{
    if (db->engine() != quorvane::testing::TestEngine::Postgres)
        GTEST_SKIP() << "the link to a PostgreSQL server";
    POStore store(Session());
    const QString number = store.reserveNumber({"F-1", po_status::kStored});
    ASSERT_FALSE(number.isEmpty());
    const POColumns line{{QStringLiteral("Description1"), FieldValue(QStringLiteral("Papier"))},
                         {QStringLiteral("Qty_Paid"), FieldValue(12)}};
    const POColumns header{{QStringLiteral("Status"), FieldValue(po_status::kStored)}};
    const core::SqlBatch batch = store.saveBatch(
        number, po_status::kStored, {store.newLineStatement(number, "F-1", 1, line)},
        store.headerSaveStatement(number, po_status::kStored, header));

    core::PgConnection::loseAnswersAfterCommit(1);
    core::ServerCallRetry save(Session(), QStringLiteral("Save"));
    save.ExecuteSQL(batch);
    EXPECT_TRUE(save.ok()) << save.status().debugInfo.toStdString();
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?", {number}), 1);
    EXPECT_EQ(db->probe().count("Transactions", "Transaction_Number = ?", {number}), 1);
}
