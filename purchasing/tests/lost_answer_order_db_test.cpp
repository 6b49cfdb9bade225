// A new order's first line, saved through the order window, whose save was committed and whose
// answer was then lost, is tried again by the data road, stored once and shown saved: the answer
// is lost by the link to PostgreSQL after COMMIT, or by the data service, whose answer is thrown
// away after it committed (on either engine). The number's reservation before it is answered.
#include "core/testing/answer_dropping_proxy.h"
#include "purchasing/orders/tests/po_window_fixture.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
namespace pt = quorvane::purchasing::testing;

namespace
{

using quorvane::testing::AnswerLoss;

using LostAnswerOrder = quorvane::testing::LostAnswerTest<pt::POWindow>;

} // namespace

TEST_P(LostAnswerOrder, AnOrderLineIsStoredOnceAndShownSaved)
{
    pt::AddContact(db->probe(), "F-1", "Acme Supply");
    POform* w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(core::Entries()
                    .call("OpenPurchaseOrder", *host,
                          {{"ContactNumber", "F-1"},
                           {"ContactName", "Acme Supply"},
                           {"TPSnumber", "T1"},
                           {"TVPnumber", "T2"}})
                    .toBool());
    processEvents();
    const QString day = nextWeekday();
    typeAndLeave(w->txtUnitprice, "100", w->txtPosteGL);
    typeAndLeave(w->txtDateRequise, day, w->txtShipDate);
    typeAndLeave(w->txtShipDate, day, w->txtPosteGL);
    typeAndLeave(w->txtPosteGL, "5100", w->TxtDescription1);
    typeAndLeave(w->TxtDescription1, "Papier", w->TxtLineQty);
    typeAndLeave(w->TxtLineQty, "12", w->txtUnitprice);

    // The save's answer, after that of the number's reservation.
    answers->loseTheNext(1);
    messages.clear();
    w->CmdLineUpdate->click();
    processEvents();
    EXPECT_EQ(w->TxtPOnumber->text(), "PP-000001");
    EXPECT_EQ(w->LblStatus->text(), QString::fromUtf8("Mémorisé"));
    EXPECT_EQ(w->gridTrxDetail->model()->rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM TrxDetail WHERE Transaction_Number = 'PP-000001'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Transactions WHERE Transaction_Number = 'PP-000001'"), 1);
    for (const core::MessageRequest& m : messages)
        EXPECT_FALSE(m.text.contains(QLatin1String("failed"))) << m.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(LostBy, LostAnswerOrder,
                         ::testing::Values(AnswerLoss::PostgresLink, AnswerLoss::ServiceAnswer),
                         quorvane::testing::AnswerLossName);
