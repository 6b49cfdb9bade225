// A save whose commit was carried out and whose answer was then lost is tried again by the data
// road and stored once: an invoice with its lines, a journal entry with its reversal, each told
// saved. The answer is lost by the link to PostgreSQL after COMMIT, or by the data service, whose
// answer is thrown away after it committed (on either engine).
#include "accounting/invoices/form_factures_logic.h"
#include "accounting/journal/journal_lines.h"
#include "accounting/journal/journal_store.h"
#include "accounting/tests/invoice_fixture.h"
#include "core/data/server_call.h"
#include "core/testing/answer_dropping_proxy.h"
#include "core/values/rights_string.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;
using core::Session;

namespace
{

using quorvane::testing::AnswerLoss;

class LostAnswerSave : public quorvane::testing::LostAnswerTest<quorvane::testing::InvoiceFixture>
{
protected:
    Money sum(const char* sql, const QString& number)
    {
        return Money::fromValue(db->probe().value(QString::fromLatin1(sql), {number}));
    }
};

} // namespace

TEST_P(LostAnswerSave, AnInvoiceIsStoredOnceAndToldSaved)
{
    FormFacturesLogic logic(Session());
    logic.firstActivation();
    logic.startNew(QDate(2026, 12, 1));
    ASSERT_EQ(logic.loadCustomer(contactNumber("Client", "0042")), Outcome::Done);
    logic.header.statusLabel = QStringLiteral(" ToBeIssued");
    logic.header.trxNumber = QStringLiteral("1043");
    for (int cents : {1000, 2000, 4550}) {
        LineEditorValues v;
        v.account = QStringLiteral("4000");
        v.amount = Money::fromCents(cents);
        v.quantity = LineDecimal::fromInt(1);
        v.unitPrice = LineDecimal::fromMoney(v.amount);
        v.tax1Applies = v.tax2Applies = true;
        ComputeForward(v, logic.taxes());
        logic.lines.apply(v, 0, logic.header.date, "BOSS");
    }
    logic.header.total = logic.totals().withTax.toText();
    const Money total = logic.totals().withTax;

    // The save's answer, after the number's reservation was answered.
    answers->loseTheNext(1);
    ASSERT_EQ(logic.save(false), Outcome::Done);
    const QString tn = logic.header.transactionNumber;
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?", {tn}), 3);
    EXPECT_EQ(db->probe().count("Transactions", "Transaction_Number = ?", {tn}), 1);
    // The header's total, and its lines' amounts, once.
    EXPECT_EQ(Money::fromText(header(tn, "Invoice_Total")), total);
    EXPECT_EQ(sum("SELECT SUM(DebitAmount + CreditAmount) FROM TrxDetail WHERE "
                  "Transaction_Number = ?",
                  tn),
              Money::fromCents(7550));
}

TEST_P(LostAnswerSave, AJournalEntryWithItsReversalIsStoredOnce)
{
    // A bookkeeper who may post journal entries.
    Session().UserPermissions = core::WithRightsChar(
        Session().UserPermissions, core::kAccountingPosition, core::kAccountingJournalEntries);
    JournalStore store(Session());
    const QString number = store.reserveNumber();
    ASSERT_FALSE(number.isEmpty());
    JournalLines lines;
    JournalLine debit;
    debit.debitAccount = QStringLiteral("1000");
    debit.debitText = QStringLiteral("125.40");
    lines.add(debit);
    JournalLine credit;
    credit.creditAccount = QStringLiteral("4000");
    credit.creditText = QStringLiteral("125.40");
    lines.add(credit);
    const JournalEntryHeader entry{QStringLiteral("Correction"), QStringLiteral("2026-12-01"),
                                   QStringLiteral("2027-01-01")};
    const core::SqlBatch batch =
        store.postStatements(ShortJournalNumber(number), entry, lines, core::ServerNow(Session()));

    answers->loseTheNext();
    EXPECT_TRUE(store.post(batch));
    // Two lines and their two reversal lines, once; each half balances.
    const QString stored = ShortJournalNumber(number);
    EXPECT_EQ(db->probe().count("TrxDetail", "Transaction_Number = ?", {stored}), 4);
    EXPECT_EQ(
        db->probe().count("TrxDetail", "Transaction_Number = ? AND RecordType = 'GL'", {stored}),
        2);
    EXPECT_EQ(sum("SELECT SUM(DebitAmount) FROM TrxDetail WHERE Transaction_Number = ?", stored),
              Money::fromCents(2 * 12540));
    EXPECT_EQ(sum("SELECT SUM(DebitAmount) - SUM(CreditAmount) FROM TrxDetail WHERE "
                  "Transaction_Number = ?",
                  stored),
              Money());
}

INSTANTIATE_TEST_SUITE_P(LostBy, LostAnswerSave,
                         ::testing::Values(AnswerLoss::PostgresLink, AnswerLoss::ServiceAnswer),
                         quorvane::testing::AnswerLossName);
