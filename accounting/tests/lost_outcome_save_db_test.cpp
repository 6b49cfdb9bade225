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
    // An edit of its reason (the journal entry's description), and whether what is stored
    // holds it.
    std::function<void()> edit = [] {};
    std::function<bool()> editStored = [] { return false; };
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
        Document d{[logic] {
                       const Outcome o = logic->save(false);
                       return o == Outcome::Done      ? Press::Stored
                              : o == Outcome::Unknown ? Press::Unknown
                                                      : Press::Failed;
                   },
                   [this] { return documentRows("F%"); }, 3};
        d.edit = [logic] { logic->header.reason = QStringLiteral("Edited"); };
        d.editStored = [this, logic] { return reasonStored(logic->header.transactionNumber); };
        lastInvoice = logic;
        return d;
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
        // What the window keeps between presses: the row read after a save.
        auto stored = std::make_shared<core::Recordset>();
        Document d{[=] {
                       const ChequeOutcome o =
                           store->save(*h, *payee, *lines, "2310", "2320", *stored);
                       return o == ChequeOutcome::Done      ? Press::Stored
                              : o == ChequeOutcome::Unknown ? Press::Unknown
                                                            : Press::Failed;
                   },
                   [this] { return documentRows("C%"); }, 2};
        d.edit = [h] { h->reason = QStringLiteral("Edited"); };
        d.editStored = [this, h] { return reasonStored(h->transactionNumber); };
        return d;
    }
    // As the journal window posts: the pending entry keeps its number and its stamp.
    Document journalEntry()
    {
        auto store = std::make_shared<JournalStore>(Session());
        auto description = std::make_shared<QString>(QStringLiteral("Correction"));
        Document d{[store, description] {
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
                       const JournalEntryHeader entry{*description, QStringLiteral("2026-12-01"),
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
        d.edit = [description] { *description = QStringLiteral("Edited"); };
        d.editStored = [this, store] {
            return db->probe().count(QStringLiteral("TrxDetail"),
                                     QStringLiteral("Description1 = 'Edited' AND "
                                                    "Transaction_Number = ?"),
                                     {store->entryNumber()}) == 4;
        };
        return d;
    }

protected:
    bool reasonStored(const QString& number)
    {
        return db->probe().count(QStringLiteral("Transactions"),
                                 QStringLiteral("Transaction_Number = ? AND Reason = 'Edited'"),
                                 {number}) == 1;
    }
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
    std::shared_ptr<FormFacturesLogic> lastInvoice;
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

namespace
{
// What happens between the first press, whose every answer is lost, and the presses after it.
struct Between {
    const char* name;
    // Answers lost at the first press, counted in tries of one press, plus some.
    int lostTries, lostMore;
    // Presses during which the service cannot be reached at all, in tries.
    int downTries;
    bool edited;
    bool nextDay;
    // Presses that can only say the first save is still unknown.
    int unknownPresses;
};
} // namespace

TEST_F(LostOutcome, WhateverFollowsALostSaveTheDocumentIsStoredOnceWithTheEdit)
{
    const int tries = Session().MaxRetries;
    const Between kCases[] = {
        {"an edit, then the button", 1, 0, 0, true, false, 0},
        // More lost answers than one press tries: the next presses settle, unknown, then known.
        {"every answer lost three times over, then an edit", 3, 1, 0, true, false, 2},
        // The service down for a minute: each press in it sends nothing new.
        {"the service down between the presses", 1, 0, 2, true, false, 2},
        {"a press after midnight", 1, 0, 0, false, true, 0},
    };
    for (const auto& d : kDocuments) {
        for (const Between& c : kCases) {
            SCOPED_TRACE(std::string(d.name) + ", " + c.name);
            Session().UiLanguage = QStringLiteral("ENGLISH");
            const QDateTime clock = Session().ServerClockBase;
            const qint64 before = (this->*d.make)().rows();
            Document doc = (this->*d.make)();
            losing->lose = c.lostTries * tries + c.lostMore;
            messages.clear();
            ASSERT_EQ(doc.press(), Press::Unknown);
            EXPECT_TRUE(told("The save may have been stored; press again to finish it."));
            if (c.edited)
                doc.edit();
            if (c.nextDay)
                Session().ServerClockBase = clock.addDays(1);
            losing->down = c.downTries * tries;
            for (int press = 0; press < c.unknownPresses; ++press) {
                messages.clear();
                EXPECT_EQ(doc.press(), Press::Unknown) << press;
                EXPECT_TRUE(told("Whether the earlier save was stored is still not known; "
                                 "nothing new was sent."))
                    << press;
                EXPECT_FALSE(told("could not be saved"));
                EXPECT_LE(doc.rows(), before + doc.rowsOnceStored);
            }
            messages.clear();
            EXPECT_EQ(doc.press(), Press::Stored);
            EXPECT_EQ(doc.rows(), before + doc.rowsOnceStored);
            EXPECT_EQ(doc.editStored(), c.edited);
            EXPECT_FALSE(told("could not be saved"));
            EXPECT_EQ(losing->lose, 0);
            EXPECT_EQ(losing->down, 0);
            Session().ServerClockBase = clock;
        }
    }
}

TEST_F(LostOutcome, AnIssueAfterALostSaveStoresTheLinesOnceAndTheIssue)
{
    Session().UiLanguage = QStringLiteral("ENGLISH");
    Document doc = invoice();
    const std::shared_ptr<FormFacturesLogic> logic = lastInvoice;
    losing->lose = Session().MaxRetries;
    ASSERT_EQ(doc.press(), Press::Unknown);
    // As the window issues: the status, then the save with the printed date.
    logic->header.statusLabel = QStringLiteral(" À Recevoir");
    EXPECT_EQ(logic->save(true), Outcome::Done);
    EXPECT_EQ(doc.rows(), doc.rowsOnceStored);
    EXPECT_EQ(db->probe().count(QStringLiteral("Transactions"),
                                QStringLiteral("Transaction_Number = ? AND Trx_Printed_Date IS NOT "
                                               "NULL AND Status = 'À Recevoir'"),
                                {logic->header.transactionNumber}),
              1);
}

TEST_F(LostOutcome, ASecondDesktopSavingTheDocumentMeanwhileLeavesItStoredOnce)
{
    Session().UiLanguage = QStringLiteral("ENGLISH");
    Document doc = invoice();
    const std::shared_ptr<FormFacturesLogic> first = lastInvoice;
    losing->lose = Session().MaxRetries;
    ASSERT_EQ(doc.press(), Press::Unknown);
    // The first save did commit: another desktop opens the invoice, edits and saves it.
    FormFacturesLogic other(Session());
    other.firstActivation();
    ASSERT_EQ(other.show(first->header.transactionNumber), Outcome::Done);
    ASSERT_EQ(other.lines.count(), 2);
    other.header.reason = QStringLiteral("From the other desktop");
    ASSERT_EQ(other.save(false), Outcome::Done);
    // The first desktop's edit then goes as an update of what is stored, its lines not again.
    doc.edit();
    EXPECT_EQ(doc.press(), Press::Stored);
    EXPECT_EQ(doc.rows(), doc.rowsOnceStored);
    EXPECT_TRUE(doc.editStored());
}
