// A save whose outcome was lost (its commit carried out, every answer of the data road's tries
// lost) is told as one that may have been stored; the person's next press of the same document
// finishes that save instead of storing it again, whether the road is back at once or only
// after another press. A save kept pending longer than the database keeps its records is not
// sent again. Invoices, cheques and journal entries alike.
#include "accounting/invoices/form_factures_logic.h"
#include "accounting/journal/journal_lines.h"
#include "accounting/journal/journal_store.h"
#include "accounting/registers/cheque_store.h"
#include "accounting/tests/cheque_fixture.h"
#include "core/data/pending_save.h"
#include "core/data/server_call.h"
#include "core/testing/answer_dropping_proxy.h"
#include "core/testing/answer_losing_server.h"
#include "core/values/rights_string.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;
using core::Session;

namespace
{

enum class Press { Stored, Unknown, Failed };

// One document on screen, as its window keeps it between presses of its save button.
struct Document {
    std::function<Press()> press;
    // Its rows: header and lines.
    std::function<qint64()> rows;
    qint64 rowsOnceStored = 0;
};

class LostOutcome : public quorvane::testing::ChequeFixture
{
protected:
    void SetUp() override
    {
        ChequeFixture::SetUp();
        Session().UserPermissions =
            core::WithRightsChar(Session().UserPermissions, core::kAccountingPosition,
                                 core::kAccountingCheques | core::kAccountingJournalEntries);
        road = Session().dataServer;
        losing = std::make_shared<core::testing::AnswerLosingServer>(road);
        Session().dataServer = losing;
    }
    void TearDown() override
    {
        core::PendingSave::setClockForTests(nullptr);
        Session().dataServer = road;
        ChequeFixture::TearDown();
    }

public:
    Document invoice()
    {
        auto logic = std::make_shared<FormFacturesLogic>(Session());
        logic->firstActivation();
        logic->startNew(QDate(2026, 12, 1));
        EXPECT_EQ(logic->loadCustomer(contactNumber("Client", "0042")), Outcome::Done);
        logic->header.statusLabel = QStringLiteral(" ToBeIssued");
        // Each invoice its own number: a number used already is refused before the save.
        logic->header.trxNumber = QString::number(1043 + invoices++);
        for (int cents : {1000, 2000}) {
            LineEditorValues v;
            v.account = QStringLiteral("4000");
            v.amount = Money::fromCents(cents);
            v.quantity = LineDecimal::fromInt(1);
            v.unitPrice = LineDecimal::fromMoney(v.amount);
            ComputeForward(v, logic->taxes());
            logic->lines.apply(v, 0, logic->header.date, "BOSS");
        }
        logic->header.total = logic->totals().withTax.toText();
        return {[logic] {
                    const Outcome o = logic->save(false);
                    return o == Outcome::Done      ? Press::Stored
                           : o == Outcome::Unknown ? Press::Unknown
                                                   : Press::Failed;
                },
                [this] { return documentRows("F%"); }, 3};
    }
    Document cheque()
    {
        auto store = std::make_shared<ChequeStore>(Session());
        auto payee = std::make_shared<PayeeSnapshot>(
            store->payee(contactNumber("Fournisseur", "0044")).value_or(PayeeSnapshot{}));
        auto h = std::make_shared<ChequeHeader>();
        h->statusCaption = QStringLiteral(" ToBeIssued");
        h->contactNumber = contactNumber("Fournisseur", "0044");
        h->bankAccountGL = QStringLiteral("1000");
        ChequeLine l;
        l.Line_Number = 1;
        l.DebitGLAccount = QStringLiteral("5100");
        l.DebitAmount = Money::fromCents(12540);
        l.LineTotal = l.DebitAmount;
        l.LineState = 2;
        h->total = h->grandTotal = l.LineTotal.toText();
        auto lines = std::make_shared<QList<ChequeLine>>(QList<ChequeLine>{l});
        return {[=] {
                    core::Recordset stored;
                    const ChequeOutcome o = store->save(*h, *payee, *lines, "2310", "2320", stored);
                    return o == ChequeOutcome::Done      ? Press::Stored
                           : o == ChequeOutcome::Unknown ? Press::Unknown
                                                         : Press::Failed;
                },
                [this] { return documentRows("C%"); }, 2};
    }
    // As the journal window posts: the pending entry keeps its number and its stamp.
    Document journalEntry()
    {
        auto store = std::make_shared<JournalStore>(Session());
        return {[store] {
                    if (store->settlePending() == JournalStore::Settled::StillUnknown)
                        return Press::Unknown;
                    QString number = store->entryNumber();
                    if (number.isEmpty())
                        number = ShortJournalNumber(store->reserveNumber());
                    JournalLines lines;
                    JournalLine debit;
                    debit.debitAccount = QStringLiteral("1000");
                    debit.debitText = QStringLiteral("125.40");
                    lines.add(debit);
                    JournalLine credit;
                    credit.creditAccount = QStringLiteral("4000");
                    credit.creditText = QStringLiteral("125.40");
                    lines.add(credit);
                    const JournalEntryHeader entry{QStringLiteral("Correction"),
                                                   QStringLiteral("2026-12-01"),
                                                   QStringLiteral("2027-01-01")};
                    const core::SqlBatch batch = store->postStatements(
                        number, entry, lines, core::ServerNow(Session()), store->entryStored());
                    if (store->post(batch, number))
                        return Press::Stored;
                    return store->outcomeUnknown() ? Press::Unknown : Press::Failed;
                },
                [this] {
                    return db->probe().count(QStringLiteral("TrxDetail"),
                                             QStringLiteral("RecordType LIKE 'GL%'"));
                },
                4};
    }

protected:
    qint64 documentRows(const char* pattern)
    {
        return db->probe().count(QStringLiteral("Transactions"),
                                 QStringLiteral("Transaction_Number LIKE ? AND RecordType IN "
                                                "('AR', 'AP')"),
                                 {QString::fromLatin1(pattern)}) +
               db->probe().count(QStringLiteral("TrxDetail"),
                                 QStringLiteral("Transaction_Number LIKE ? AND RecordType IN "
                                                "('AR', 'AP')"),
                                 {QString::fromLatin1(pattern)});
    }
    bool told(const char* text) const
    {
        for (const core::MessageRequest& m : messages)
            if (m.text.contains(QString::fromUtf8(text)))
                return true;
        return false;
    }

    std::shared_ptr<core::DataServer> road;
    std::shared_ptr<core::testing::AnswerLosingServer> losing;
    int invoices = 0;
};

const struct {
    const char* name;
    Document (LostOutcome::*make)();
} kDocuments[] = {
    {"an invoice", &LostOutcome::invoice},
    {"a cheque", &LostOutcome::cheque},
    {"a journal entry", &LostOutcome::journalEntry},
};

} // namespace

TEST_F(LostOutcome, APressAfterALostOutcomeFinishesTheSaveAndStoresItOnce)
{
    // The presses' answers lost, one press's tries each: the road is back at the second press,
    // or only at the third (the service down while the person presses again).
    const struct {
        const char* name;
        int pressesLost;
    } kOutages[] = {{"back at once", 1}, {"down through a second press", 2}};
    for (const auto& d : kDocuments) {
        for (const auto& outage : kOutages) {
            SCOPED_TRACE(std::string(d.name) + ", " + outage.name);
            Session().UiLanguage = QStringLiteral("ENGLISH");
            const qint64 before = (this->*d.make)().rows();
            Document doc = (this->*d.make)();
            losing->lose = outage.pressesLost * Session().MaxRetries;
            for (int press = 0; press < outage.pressesLost; ++press) {
                messages.clear();
                EXPECT_EQ(doc.press(), Press::Unknown) << press;
                // The first press's save may be stored; a later one settles it first and, while
                // it cannot, sends nothing new.
                EXPECT_TRUE(told(press == 0 ? "The save may have been stored; press again to "
                                              "finish it."
                                            : "Whether the earlier save was stored is still not "
                                              "known; nothing new was sent."));
                EXPECT_FALSE(told("could not be saved"));
                EXPECT_FALSE(told("othing was"));
            }
            EXPECT_EQ(losing->lose, 0);
            // The first press's commit stands; the next press is answered by it.
            EXPECT_EQ(doc.rows(), before + doc.rowsOnceStored);
            messages.clear();
            EXPECT_EQ(doc.press(), Press::Stored);
            EXPECT_EQ(doc.rows(), before + doc.rowsOnceStored);
            EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        }
    }
}

TEST_F(LostOutcome, TheUnknownOutcomeIsToldInFrench)
{
    Session().UiLanguage = QStringLiteral("FRENCH");
    Document doc = invoice();
    losing->lose = Session().MaxRetries;
    EXPECT_EQ(doc.press(), Press::Unknown);
    EXPECT_TRUE(told("La sauvegarde a peut-être été mémorisée; appuyez à nouveau pour la "
                     "terminer."));
}

namespace
{
// This computer's boot clock as the test moves it.
qint64 bootClock = 1000;
qint64 movedClock()
{
    return bootClock;
}
} // namespace

TEST_F(LostOutcome, ASavePendingLongerThanTheRecordsAreKeptIsNotSentAgain)
{
    Session().UiLanguage = QStringLiteral("ENGLISH");
    core::PendingSave::setClockForTests(&movedClock);
    for (const auto& d : kDocuments) {
        SCOPED_TRACE(d.name);
        bootClock = 1000;
        const qint64 before = (this->*d.make)().rows();
        Document doc = (this->*d.make)();
        losing->lose = Session().MaxRetries;
        ASSERT_EQ(doc.press(), Press::Unknown);
        // The person presses again three days later: records kept two days cannot tell.
        bootClock += 3 * 24 * 3600;
        messages.clear();
        EXPECT_EQ(doc.press(), Press::Unknown);
        EXPECT_TRUE(told("This save was first sent too long ago for the server to tell whether "
                         "it was stored."));
        EXPECT_EQ(doc.rows(), before + doc.rowsOnceStored);
        // A day later than the first press it would still have been finished.
        bootClock = 1000;
        Document again = (this->*d.make)();
        losing->lose = Session().MaxRetries;
        ASSERT_EQ(again.press(), Press::Unknown);
        bootClock += 24 * 3600;
        EXPECT_EQ(again.press(), Press::Stored);
        EXPECT_EQ(doc.rows(), before + 2 * doc.rowsOnceStored);
    }
}

TEST_F(LostOutcome, ThroughTheServiceAPressWhileItIsDownLeavesTheSaveToFinish)
{
    Session().UiLanguage = QStringLiteral("ENGLISH");
    Document doc = invoice();
    quorvane::testing::ServiceBehindProxy service(*db, Session());
    // Every writing answer lost while the person presses: the number's reservation, then the
    // save, whose commit is carried out each time the service receives it.
    service.proxy().dropWritesAfter(1, 1000);
    EXPECT_EQ(doc.press(), Press::Unknown);
    EXPECT_TRUE(service.asked().contains(
        QStringLiteral("The save may have been stored; press again to finish it.")));
    EXPECT_EQ(doc.rows(), doc.rowsOnceStored);
    // The service answers again: the next press is answered by the first commit.
    service.proxy().dropNext(0);
    EXPECT_EQ(doc.press(), Press::Stored);
    EXPECT_EQ(doc.rows(), doc.rowsOnceStored);
}
