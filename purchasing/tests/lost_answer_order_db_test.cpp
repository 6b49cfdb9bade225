// An order line whose save was committed and whose answer was then lost is tried again by the data
// road, stored once and told saved: the answer is lost by the link to PostgreSQL after COMMIT, or
// by the data service, whose answer is thrown away after it committed (on either engine).
#include "core/data/server_call.h"
#include "core/testing/answer_dropping_proxy.h"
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

using quorvane::testing::AnswerLoss;

using LostAnswerOrder = quorvane::testing::LostAnswerTest<pt::InventoryDbTest>;

} // namespace

TEST_P(LostAnswerOrder, AnOrderLineIsStoredOnceAndToldSaved)
{
    POStore store(Session());
    const QString number = store.reserveNumber({"F-1", po_status::kStored});
    ASSERT_FALSE(number.isEmpty());
    const POColumns line{{QStringLiteral("Description1"), FieldValue(QStringLiteral("Papier"))},
                         {QStringLiteral("Qty_Paid"), FieldValue(12)}};
    const POColumns header{{QStringLiteral("Status"), FieldValue(po_status::kStored)}};
    const core::SqlBatch batch = store.saveBatch(
        number, po_status::kStored, {store.newLineStatement(number, "F-1", 1, line)},
        store.headerSaveStatement(number, po_status::kStored, header));

    answers->loseTheNext();
    core::ServerCallRetry save(Session(), QStringLiteral("Save"));
    save.ExecuteSQL(batch);
    EXPECT_TRUE(save.ok()) << save.status().debugInfo.toStdString();
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?", {number}), 1);
    EXPECT_EQ(db->probe().count("Transactions", "Transaction_Number = ?", {number}), 1);
}

INSTANTIATE_TEST_SUITE_P(LostBy, LostAnswerOrder,
                         ::testing::Values(AnswerLoss::PostgresLink, AnswerLoss::ServiceAnswer),
                         quorvane::testing::AnswerLossName);
