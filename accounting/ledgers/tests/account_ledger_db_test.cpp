// The ledger's statements on a real engine, on one small team over two years: the rows, their
// order and the totals of each section, the team boundary and the end day's stamps.
#include "accounting/accounting_module.h"
#include "accounting/accounting_tables.h"
#include "accounting/chart/postes_gl_form.h"
#include "accounting/ledgers/account_ledger.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/date_refusal.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QDate>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::LedgerQuery;
using accounting::LedgerResult;
using core::FieldValue;
using core::Money;
using core::Session;

namespace
{

// Gives each test a new database with the same rows on asset account 1500 and revenue account
// 4000. The helpers write through the probe connection, while the ledger reads through the
// session. Several tests add up all of an account's rows, so a row added in SetUp on either
// account changes their expected lists and totals.
class Ledger : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The ledger page's window and the report viewer, with their tables.
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        accounting::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        db = std::make_unique<quorvane::testing::TestDatabase>();
        quorvane::testing::SessionBuilder b(*db);
        ASSERT_TRUE(b.team("ACME").user("BOSS").logIn()) << b.error().toStdString();
        // The expected words, such as Check and NotCashed, are the English ones. The test of the
        // French words changes this after SetUp has run.
        Session().UiLanguage = QStringLiteral("ENGLISH");

        // Journal lines of the asset account: one before the period, one on the end day's
        // afternoon.
        journal("ACME", "G000001", "2023-11-20 10:00:00", "1500", "100.00", "", "0", "JE1");
        // As text this stamp sorts after "2024-12-31", so a bound comparing it with the bare end
        // date would lose the line. It is read because the bound is the following day.
        journal("ACME", "G000002", "2024-12-31 14:30:00", "1500", "50.00", "", "0", "JE2");
        // Cheques on it: cancelled within, cancelled within after an earlier issue, cancelled
        // before the period, cancelled after it.
        cheque("C1", "2024-03-10", "1500", "200.00", "Annulé", "2024-04-02");
        // Leaves 30.00 in the prior debits and a single listed row of -30.00 on the day of its
        // cancellation.
        cheque("C2", "2023-11-20", "1500", "30.00", "Annulé", "2024-02-01");
        // Adds 40.00 to the prior debits and takes it off again, without a listed row.
        cheque("C3", "2023-11-20", "1500", "40.00", "Annulé", "2023-12-15");
        // At the end date this cancellation has not happened yet, so the cheque is listed once, as
        // outstanding.
        cheque("C4", "2024-05-01", "1500", "10.00", "Annulé", "2025-01-15");
        // Dated inside the period, yet its 7.00 is in no expected row or total: a document with
        // this status is left out.
        cheque("C5", "2024-06-01", "1500", "7.00", "Deleted", "");
        // A line whose invoice number is not its document's.
        line("ACME", "C6", "AP", "X", "2024-06-01", "1500", "8.00", "", "0", "");
        // The header says 'N/A' where the line says X. The 8.00 must therefore stay out of the
        // expected period debits of 30.00.
        header("ACME", "C6", "AP", "Encaissé", "");
        // The same account in another team.
        journal("OTHER", "G000001", "2024-03-01", "1500", "999.00", "", "0", "JE9");

        // The revenue account.
        invoice("F1", "2024-06-01", "4000", "75.00", "À Émettre", "");
        // F1 depends on the option for documents to be issued, F2 is listed in each case, and F3
        // depends on the exclusion of agents.
        invoice("F2", "2024-06-02", "4000", "25.00", "Encaissé", "2024-08-01");
        invoice("F3", "2024-07-01", "4000", "12.00", "Encaissé", "2024-08-01", "Agent");
        journal("ACME", "G000003", "2024-07-02", "", "0", "4000", "3.00", "JE3", "Agent");
        // Dated before the period, so that the revenue test can show that its 5.00 reaches neither
        // the rows nor the prior totals.
        journal("ACME", "G000004", "2023-07-02", "", "0", "4000", "5.00", "JE4");
    }
    void TearDown() override
    {
        // The settings are one instance for the whole process, so a team left in this list would
        // change the tests that follow.
        core::DeploymentSettings::instance().set(QStringLiteral("AgentExclusionTeams"), "");
        // Whatever uses the database goes first: this thread's connections, then the session's
        // server, then the database itself.
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }

    // Writes one detail line. Amounts come as decimal text and are bound as numbers; the
    // description is padded with a blank on each side, so that a test can see it trimmed.
    void line(const char* team, const char* number, const char* type, const char* invoice,
              const char* date, const char* debitAccount, const char* debit,
              const char* creditAccount, const char* credit, const char* reference,
              const char* contactType = "Client")
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The engine's
        // message is added because later failures would not show the cause.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, InvoiceNumber, "
            "EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, CreditAmount, "
            "Reference, Description1, ContactType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {u(team), u(number), u(type), u(invoice), u(date), u(debitAccount),
             FieldValue(QString::fromLatin1(debit).toDouble()), u(creditAccount),
             FieldValue(QString::fromLatin1(credit).toDouble()), u(reference),
             QStringLiteral(" line %1 ").arg(u(number)), u(contactType)}))
            << db->probe().lastError().toStdString();
    }
    // The document number is the transaction number with a "#" in front, so a shown row tells
    // which of the two it took: #C1 or C1. The invoice number is 'N/A', the same as on the lines
    // that cheque() and invoice() write.
    void header(const char* team, const char* number, const char* type, const char* status,
                const char* cashed)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
            "Trx_Number, Trx_Cashed_Date, Invoice_Number) VALUES (?, ?, ?, ?, ?, ?, 'N/A')",
            {u(team), u(number), u(type), u(status), QStringLiteral("#") + u(number), u(cashed)}))
            << db->probe().lastError().toStdString();
    }
    // Writes a line of type GL and no header. The reference, such as JE1, is what the asset,
    // revenue and control sections show as document number; the bank and tax sections show the
    // transaction number.
    void journal(const char* team, const char* number, const char* date, const char* debitAccount,
                 const char* debit, const char* creditAccount, const char* credit,
                 const char* reference, const char* contactType = "Client")
    {
        line(team, number, "GL", "", date, debitAccount, debit, creditAccount, credit, reference,
             contactType);
    }
    // Puts the amount on the debit side of the account under test. The last argument is the cashed
    // date, which for a cancelled cheque serves as the day of cancellation.
    void cheque(const char* number, const char* date, const char* account, const char* amount,
                const char* status, const char* cashed)
    {
        line("ACME", number, "AP", "N/A", date, account, amount, "", "0", "");
        header("ACME", number, "AP", status, cashed);
    }
    // The counterpart of cheque(): the amount goes on the credit side and the contact type is
    // written on the line, where the agent cases need it.
    void invoice(const char* number, const char* date, const char* account, const char* amount,
                 const char* status, const char* cashed, const char* contactType = "Client")
    {
        line("ACME", number, "AR", "N/A", date, "", "0", account, amount, "", contactType);
        header("ACME", number, "AR", status, cashed);
    }
    // Statuses such as "Annulé" are UTF-8 in this source; read as Latin-1 the é would become two
    // characters and match nothing.
    static QString u(const char* s) { return QString::fromUtf8(s); }

    // Makes one text of each row, so that a single comparison checks the rows, their order and
    // their numbers.
    static QStringList shown(const LedgerResult& r)
    {
        QStringList out;
        // The number is filled in first and the six texts together afterwards, so a percent sign
        // inside one text is not taken for a placeholder. An empty status leaves a blank at the
        // end, which the expected rows of the bank journal and tax sections carry.
        for (const auto& row : r.rows)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(row.number)
                       .arg(row.kind, row.date, row.debit.toText(), row.credit.toText(),
                            row.docNumber, row.status);
        return out;
    }

    LedgerResult run(LedgerQuery q) { return accounting::AccountLedger(Session()).run(q); }

    // Held by pointer so that TearDown can drop the database at a chosen moment, before the base
    // class is torn down.
    std::unique_ptr<quorvane::testing::TestDatabase> db;
};

// A query up to 2024-12-31, from the first day of that year unless told otherwise; an empty start
// removes the lower bound. The account's code is not set here: tests of the bank, tax and control
// sections add it to the query returned.
LedgerQuery period(const char* account, const char* type, const char* start = "2024-01-01")
{
    LedgerQuery q;
    q.account = QString::fromUtf8(account);
    q.type = QString::fromUtf8(type);
    q.startDate = QString::fromLatin1(start);
    q.endDate = QStringLiteral("2024-12-31");
    return q;
}

// Covers each way a cancellation can fall around the period, together with a line stamped on the
// last afternoon.
TEST_F(Ledger, AnAssetAccountListsItsPeriodWithReversalsAndSumsWhatCameBefore)
{
    const LedgerResult r = run(period("1500", "Asset"));
    ASSERT_TRUE(r.ok);
    // In this section a journal row ends with its contact type, in the place where a document
    // shows its status.
    EXPECT_EQ(shown(r), (QStringList{
                            // Issued before the period, cancelled within: the reversal alone.
                            "1 Check 2024-02-01 -30.00 0.00 #C2 Cancelled",
                            "2 Check 2024-03-10 200.00 0.00 #C1 NotCashed",
                            "3 Check 2024-04-02 -200.00 0.00 #C1 Cancelled",
                            // Cancelled after the end: listed as still out.
                            "4 Check 2024-05-01 10.00 0.00 #C4 NotCashed",
                            // Stamped at 14:30 on the end day.
                            "5 GLentry 2024-12-31 50.00 0.00 JE2 Client",
                        }));
    // G000001 and C2 before the period; C3 issued and cancelled before it nets to nothing.
    EXPECT_EQ(r.totals.priorDebits.toText(), "130.00");
    // Reversals on this account are negative debits, not credits, so both credit totals stay at
    // zero.
    EXPECT_EQ(r.totals.priorCredits.toText(), "0.00");
    // The listed debits are -30.00 + 200.00 - 200.00 + 10.00 + 50.00 = 30.00; the 7.00 of C5 and
    // the 8.00 of C6 are not among them.
    EXPECT_EQ(r.totals.periodDebits.toText(), "30.00");
    EXPECT_EQ(r.totals.periodCredits.toText(), "0.00");
    // Row 1 is the issue of C1. It keeps the bare transaction number beside the document number
    // #C1, and its description has lost the blanks that line() put around it.
    EXPECT_EQ(r.rows[1].invoiceNumber, "N/A");
    EXPECT_EQ(r.rows[1].transactionNumber, "C1");
    EXPECT_EQ(r.rows[1].description, "line C1");
}

TEST_F(Ledger, WithoutAStartDateEveryLineIsInThePeriod)
{
    const LedgerResult r = run(period("1500", "Asset", ""));
    ASSERT_TRUE(r.ok);
    // C2 and C3 with their reversals, G000001, then C1 with its reversal, C4 and G000002.
    EXPECT_EQ(r.rows.size(), 9);
    // With no start date nothing can lie before the period, not even the lines of 2023.
    EXPECT_EQ(r.totals.priorDebits.toText(), "0.00");
    // The three cancelled and reversed pairs add nothing, which leaves 100.00 + 10.00 + 50.00 =
    // 160.00.
    EXPECT_EQ(r.totals.periodDebits.toText(), "160.00");
}

// The expected credits follow from the listed rows: 25.00 + 12.00 + 3.00 = 40.00, then 75.00 more
// with F1, or 12.00 less without the agent's F3.
TEST_F(Ledger, ARevenueAccountReadsItsYearAndLeavesOutInvoicesToBeIssued)
{
    const struct {
        const char* name;
        bool include;
        bool excludeAgents;
        QStringList rows;
        const char* credits;
    } cases[] = {
        {"plain",
         false,
         false,
         {"1 Invoice 2024-06-02 0.00 25.00 #F2 Paid", "2 Invoice 2024-07-01 0.00 12.00 #F3 Paid",
          "3 GLentry 2024-07-02 0.00 3.00 JE3 Agent"},
         "40.00"},
        {"to be issued ticked",
         true,
         false,
         {"1 Invoice 2024-06-01 0.00 75.00 #F1 ToBeIssued",
          "2 Invoice 2024-06-02 0.00 25.00 #F2 Paid", "3 Invoice 2024-07-01 0.00 12.00 #F3 Paid",
          "4 GLentry 2024-07-02 0.00 3.00 JE3 Agent"},
         "115.00"},
        // Agents are left out of the documents only.
        {"agents excluded",
         false,
         true,
         {"1 Invoice 2024-06-02 0.00 25.00 #F2 Paid", "2 GLentry 2024-07-02 0.00 3.00 JE3 Agent"},
         "28.00"},
    };
    for (const auto& c : cases) {
        // Set in every case, to an empty text as well, so that no case inherits the list of the
        // one before. The blank after the comma checks that a team is found in a list written with
        // spaces.
        core::DeploymentSettings::instance().set(QStringLiteral("AgentExclusionTeams"),
                                                 c.excludeAgents ? "XX, ACME" : "");
        LedgerQuery q = period("4000", "Revenue");
        q.includeToBeIssued = c.include;
        const LedgerResult r = run(q);
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(shown(r), c.rows) << c.name;
        EXPECT_EQ(r.totals.periodCredits.toText(), QString::fromLatin1(c.credits)) << c.name;
        // The 5.00 of JE4 from the year before is not carried forward for an account of this type.
        EXPECT_EQ(r.totals.priorCredits.toText(), "0.00") << c.name;
    }
    // An expense account lists documents to be issued whatever the box says.
    cheque("C7", "2024-02-02", "5000", "9.00", "À Émettre", "");
    // The query leaves includeToBeIssued as it is, and C7 is listed all the same, unlike F1 on the
    // revenue account.
    EXPECT_EQ(shown(run(period("5000", "Expense"))),
              QStringList{"1 Check 2024-02-02 9.00 0.00 #C7 ToBeIssued"});
}

// Reads the same journal lines three ways: through the control statement, through the bank
// statement and through whole ledgers. A line that meets several conditions must still come once
// each time.
TEST_F(Ledger, AJournalLineOnBothSidesOrWithAHeaderComesOnceInTheControlAndOtherLedgers)
{
    // Account 1200 becomes a receivable control account through its code CAR, while 5000 is an
    // expense account without a code.
    for (const char* values : {"'1200', 'Actif', 'CAR', '', ''", "'5000', 'Dépense', '', '', ''"})
        ASSERT_TRUE(db->probe().exec(QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, "
                                                    "Type, Code, GL_CAP, GL_CAR) VALUES "
                                                    "('ACME', %1)")
                                         .arg(QString::fromUtf8(values))));
    // Both sides on the account, the credit side alone, a zero debit beside another account's
    // credit, and a journal line that has a header meeting the receivable rules.
    journal("ACME", "G000050", "2024-03-01", "1200", "10.00", "1200", "4.00", "JE50");
    // The account is on the credit side only, so the line must come from the credit half of a
    // statement.
    journal("ACME", "G000051", "2024-03-02", "", "0", "1200", "6.00", "JE51");
    // Names the account with a zero debit and has its 2.00 on another account. The bank statement
    // reads it, the control statement does not.
    journal("ACME", "G000052", "2024-03-03", "1200", "0", "9999", "2.00", "JE52");
    // The one journal line here that gets a header; without care in the statement it could come
    // both as a journal line and as a document.
    line("ACME", "G000053", "GL", "N/A", "2024-03-04", "1200", "3.00", "", "0", "JE53");
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
        "Trx_Number, Trx_Date, Invoice_Number) VALUES ('ACME', 'G000053', 'GL', 'Encaissé', "
        "'#G000053', '2024-03-04', 'N/A')"));
    // One row must carry both amounts, 7.00 and 7.00, rather than two rows with one amount each.
    journal("ACME", "G000054", "2024-03-05", "5000", "7.00", "5000", "7.00", "JE54");
    // With zero on both sides, this line must not appear in the expense ledger.
    journal("ACME", "G000055", "2024-03-06", "5000", "0", "", "0", "JE55");

    LedgerQuery control = period("1200", "Asset");
    control.code = QStringLiteral("CAR");
    // What the control ledger reads of these lines: each line once, in date order.
    core::ServerCallRetry call(Session());
    // Runs the statement by itself, so the test sees the rows as the engine returns them, before
    // the ledger selects among them.
    const auto read = call.ReturnRs(accounting::AccountLedger(Session()).controlStatement(control));
    ASSERT_TRUE(read);
    QStringList references;
    // The loop keeps references starting with "JE5". Those written in SetUp do not start so, which
    // limits the list to the lines of this test.
    const int reference = read->columnIndex(QStringLiteral("Reference"));
    for (int r = 0; r < read->rowCount(); ++r)
        if (read->value(r, reference).toText().startsWith(QLatin1String("JE5")))
            references << read->value(r, reference).toText();
    EXPECT_EQ(references, (QStringList{"JE50", "JE51", "JE53"}));
    // And what the bank ledger reads of them: every journal line on the account, once.
    const auto bank =
        call.ReturnRs(accounting::AccountLedger(Session()).bankJournalStatement(control));
    ASSERT_TRUE(bank);
    QStringList numbers;
    const int number = bank->columnIndex(QStringLiteral("Tr_Number"));
    for (int r = 0; r < bank->rowCount(); ++r)
        numbers << bank->value(r, number).toText();
    // G000050 is on both sides and comes through the debit half alone. G000052 is present because
    // the bank statement sets no condition on the amount.
    EXPECT_EQ(numbers, (QStringList{"G000050", "G000051", "G000052", "G000053"}));

    const LedgerResult c = run(control);
    ASSERT_TRUE(c.ok);
    // JE53 was read by the statement but is not listed, while JE50 shows both its sides in one
    // row.
    EXPECT_EQ(shown(c), (QStringList{"1 GLentry 2024-03-01 10.00 4.00 JE50 Client",
                                     "2 GLentry 2024-03-02 0.00 6.00 JE51 Client"}));
    const LedgerResult o = run(period("5000", "Dépense"));
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(shown(o), (QStringList{"1 GLentry 2024-03-05 7.00 7.00 JE54 Client"}));
}

// Ten thousand journal lines of ten cents and three of fifteen, in the period and before it, add
// up to the cent in every section (the data file's binary numbers would give 999.9999999998).
TEST_F(Ledger, ManyAmountsWithCentsAddUpToTheCentInEverySection)
{
    // Each line is an entry of its own, numbered from `first` on.
    const auto many = [this](int first, int count, const char* date, const char* debitAccount,
                             const char* creditAccount, double amount) {
        // Writes all the lines in one insert: the recursive query counts from the first number to
        // first + count - 1. An empty account name gives that side an amount of zero, so each call
        // loads one side only.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, InvoiceNumber, "
            "EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, CreditAmount, "
            "ContactType) WITH RECURSIVE s(n) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT n + 1 "
            "FROM s "
            "WHERE n < ?) SELECT 'ACME', 'G' || CAST(n AS TEXT), 'GL', '', ?, ?, ?, ?, ?, 'Client' "
            "FROM s",
            {qint64(first), qint64(first + count - 1), u(date), u(debitAccount),
             debitAccount[0] ? amount : 0.0, u(creditAccount), creditAccount[0] ? amount : 0.0}))
            << db->probe().lastError().toStdString();
    };
    // The control section needs the account in the chart with its code; the other three accounts
    // are used without a chart row.
    ASSERT_TRUE(db->probe().exec("INSERT INTO PostesGL (NoOrganisme, PosteGL, Type, Code) VALUES "
                                 "('ACME', '1200', 'Actif', 'CAR')"));
    // One account for each way of reading: a plain asset, a bank, a tax and a control account.
    const struct {
        const char* account;
        const char* type;
        const char* code;
    } sections[] = {{"1700", "Actif", ""},
                    {"1000", "Actif", "Banque"},
                    {"2300", "Passif", "TAX1"},
                    {"1200", "Actif", "CAR"}};
    // Each account gets a block of 100000 numbers and each load its own part of it, starting at 0,
    // 10000, 20000 and 30000, so no transaction number is used twice.
    int first = 100000;
    for (const auto& c : sections) {
        // 10000 × 0.10 + 3 × 0.15 = 1000.45 in debits inside the period; the next two loads put
        // the same sum in credits before it.
        many(first, 10000, "2024-03-01", c.account, "", 0.10);
        many(first + 10000, 3, "2024-03-02", c.account, "", 0.15);
        many(first + 20000, 10000, "2023-06-01", "", c.account, 0.10);
        many(first + 30000, 3, "2023-06-02", "", c.account, 0.15);
        first += 100000;
    }
    // The planner is told of the load, as the server's own analysis soon tells it after one.
    ASSERT_TRUE(db->probe().exec("ANALYZE TrxDetail"));
    for (const auto& c : sections) {
        LedgerQuery q = period(c.account, c.type);
        q.code = QString::fromUtf8(c.code);
        const LedgerResult r = run(q);
        ASSERT_TRUE(r.ok) << c.account;
        // Only the 10003 lines of the period are listed; the 10003 earlier ones show in the prior
        // credits alone.
        EXPECT_EQ(r.rows.size(), 10003) << c.account;
        EXPECT_EQ(r.totals.periodDebits.toText(), "1000.45") << c.account;
        EXPECT_EQ(r.totals.periodCredits.toText(), "0.00") << c.account;
        EXPECT_EQ(r.totals.priorCredits.toText(), "1000.45") << c.account;
        EXPECT_EQ(r.totals.priorDebits.toText(), "0.00") << c.account;
    }
}

// Account and branch both contain an apostrophe, which would break a statement that had them
// written into its text instead of bound.
TEST_F(Ledger, FrenchWordsBranchesAndAwkwardNumbers)
{
    Session().UiLanguage = QStringLiteral("FRENCH");
    line("ACME", "G000005", "GL", "", "2024-02-02", "O'Brien", "1.25", "", "0", "JE5");
    line("ACME", "G000006", "GL", "", "2024-02-03", "O'Brien", "2.50", "", "0", "JE6");
    // Gives a branch to the second line only, so the branch filter has one line to keep and one to
    // leave out.
    ASSERT_TRUE(
        db->probe().exec("UPDATE TrxDetail SET Succursale = ? WHERE Transaction_Number = 'G000006'",
                         {QStringLiteral("B'1")}));
    LedgerQuery q = period("O'Brien", "Actif");
    EXPECT_EQ(shown(run(q)), (QStringList{"1 Écriture 2024-02-02 1.25 0.00 JE5 Client",
                                          "2 Écriture 2024-02-03 2.50 0.00 JE6 Client"}));
    // Without a branch both lines were listed; with it the remaining one is numbered 1, since
    // numbers count listed rows.
    q.branch = QStringLiteral("B'1");
    EXPECT_EQ(shown(run(q)), QStringList{"1 Écriture 2024-02-03 2.50 0.00 JE6 Client"});
    // A cancelled cheque shows the French words.
    EXPECT_EQ(shown(run(period("1500", "Actif"))).at(0),
              "1 Chèque 2024-02-01 -30.00 0.00 #C2 Annulé");
    // An account without movement.
    const LedgerResult none = run(period("9999", "Actif"));
    // Finding nothing is a success with no rows and zero totals, not a failure.
    EXPECT_TRUE(none.ok);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.totals.periodDebits.toText(), "0.00");
}

} // namespace

namespace
{

// Adds bank account 1000 to the base data. Its cheque() hides the one of Ledger and writes another
// shape: a header with bank account and amount but no detail line, because the bank section reads
// cheques from their headers. Ledger::SetUp still uses its own version.
class BankLedger : public Ledger
{
protected:
    void SetUp() override
    {
        Ledger::SetUp();
        // Has the same stamp as the next line, so the order of the two depends on the ledger's way
        // of sorting. The next one is typed "GL reversed" and is found by its first two
        // characters.
        journal("ACME", "G000010", "2024-05-05 09:00:00", "1000", "500.00", "", "0", "");
        line("ACME", "G000011", "GL reversed", "", "2024-05-05 09:00:00", "", "0", "1000", "20.00",
             "");
        // A payment received on an invoice cashed after the end, and one on a zero line.
        payment("F9", "2024-06-01", "100.00", "Encaissé", "2025-02-01");
        // Meets every condition for a payment except a debit other than zero, so it must not be
        // listed.
        payment("F8", "2024-06-02", "0", "Encaissé", "");
        // Cheques: issued and cancelled within, cancelled within after an earlier issue,
        // outstanding, to be issued, and one of an agent.
        cheque("K1", "2024-03-01", "60.00", "Annulé", "2024-03-15");
        // Issued for 35.00 before the period: that amount stays in the prior credits, and the
        // period shows only its reversal.
        cheque("K2", "2023-12-01", "35.00", "Annulé", "2024-01-10");
        cheque("K3", "2024-07-01", "15.00", "En Circulation", "");
        // This status is in neither list of the statement, so the cheque is absent whether or not
        // outstanding cheques are excluded.
        cheque("K4", "2024-07-02", "9.00", "À Émettre", "");
        // Cashed after the end and still shown as Cashed: only for a payment received does a later
        // cashing change the status shown.
        cheque("K5", "2024-07-03", "4.00", "Encaissé", "2025-01-05", "Agent");
    }
    // Writes what the first half of the documents statement looks for: an AR line of revision -1
    // that debits the bank, and a header with the same transaction number.
    void payment(const char* number, const char* date, const char* amount, const char* status,
                 const char* cashed)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Revision, "
            "InvoiceNumber, EffectiveDate, DebitGLAccount, DebitAmount, CreditAmount) VALUES "
            "('ACME', ?, 'AR', -1, 'N/A', ?, '1000', ?, 0)",
            {u(number), u(date), FieldValue(QString::fromLatin1(amount).toDouble())}));
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
            "Trx_Number, Trx_Cashed_Date, Invoice_Number, ContactName) VALUES ('ACME', ?, 'AR', "
            "?, ?, ?, 'N/A', ' Client SA ')",
            {u(number), u(status), QStringLiteral("#") + u(number), u(cashed)}));
    }
    // The cashed date is also the day of cancellation when the status is "Annulé". The contact
    // type defaults to one that the exclusion of agents leaves alone.
    void cheque(const char* number, const char* date, const char* amount, const char* status,
                const char* cashed, const char* contactType = "Fournisseur",
                const char* bank = "1000")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
            "Trx_Number, Trx_Date, Trx_Amount, Trx_Cashed_Date, Invoice_Number, BankAccountGL, "
            "ContactType, ContactName) VALUES ('ACME', ?, 'AP', ?, ?, ?, ?, ?, 'N/A', ?, ?, "
            "'Hydro')",
            {u(number), u(status), QStringLiteral("#") + u(number), u(date),
             FieldValue(QString::fromLatin1(amount).toDouble()), u(cashed), u(bank),
             u(contactType)}));
    }
};

TEST_F(BankLedger, JournalLinesPaymentsAndChequesInDateOrder)
{
    // The selection's exchanges put the day's second journal line before its first.
    const struct {
        // G000010 is read first and G000011 second. Bringing K2's reversal to the front sends
        // G000010 to the sixth place, behind G000011, and it meets the other again only after
        // G000011 has been placed.
        const char* name;
        bool excludeNotCashed;
        bool excludeAgents;
        QStringList rows;
        const char* credits;
    } cases[] = {
        {"all",
         false,
         false,
         {"1 Check 2024-01-10 0.00 -35.00 #K2 Cancelled",
          "2 Check 2024-03-01 0.00 60.00 #K1 NotCashed",
          "3 Check 2024-03-15 0.00 -60.00 #K1 Cancelled",
          "4 GL Entry 2024-05-05 0.00 20.00 G000011 ", "5 GL Entry 2024-05-05 500.00 0.00 G000010 ",
          "6 Invoice 2024-06-01 100.00 0.00 #F9 UnPaid",
          "7 Check 2024-07-01 0.00 15.00 #K3 NotCashed", "8 Check 2024-07-03 0.00 4.00 #K5 Cashed"},
         "4.00"},
        {"outstanding excluded",
         true,
         false,
         {"1 Check 2024-01-10 0.00 -35.00 #K2 Cancelled",
          "2 Check 2024-03-01 0.00 60.00 #K1 NotCashed",
          "3 Check 2024-03-15 0.00 -60.00 #K1 Cancelled",
          "4 GL Entry 2024-05-05 0.00 20.00 G000011 ", "5 GL Entry 2024-05-05 500.00 0.00 G000010 ",
          "6 Invoice 2024-06-01 100.00 0.00 #F9 UnPaid", "7 Check 2024-07-03 0.00 4.00 #K5 Cashed"},
         "-11.00"},
        {"agents excluded",
         false,
         true,
         {"1 Check 2024-01-10 0.00 -35.00 #K2 Cancelled",
          "2 Check 2024-03-01 0.00 60.00 #K1 NotCashed",
          "3 Check 2024-03-15 0.00 -60.00 #K1 Cancelled",
          "4 GL Entry 2024-05-05 0.00 20.00 G000011 ", "5 GL Entry 2024-05-05 500.00 0.00 G000010 ",
          "6 Invoice 2024-06-01 100.00 0.00 #F9 UnPaid",
          "7 Check 2024-07-01 0.00 15.00 #K3 NotCashed"},
         "0.00"},
    };
    for (const auto& c : cases) {
        // Excluding agents removes K5 only; the journal lines and the payment remain.
        core::DeploymentSettings::instance().set(QStringLiteral("AgentExclusionTeams"),
                                                 c.excludeAgents ? "ACME" : "");
        LedgerQuery q = period("1000", "Asset");
        q.code = QStringLiteral("Banque");
        // A cancelled cheque such as K1 stays even when outstanding ones are excluded, although
        // its issue is shown as NotCashed: the statement goes by the stored status.
        q.excludeNotCashed = c.excludeNotCashed;
        const LedgerResult r = run(q);
        ASSERT_TRUE(r.ok) << c.name;
        EXPECT_EQ(shown(r), c.rows) << c.name << "\n" << shown(r).join("\n").toStdString();
        EXPECT_EQ(r.totals.priorCredits.toText(), "35.00") << c.name;
        EXPECT_EQ(r.totals.periodDebits.toText(), "600.00") << c.name;
        EXPECT_EQ(r.totals.periodCredits.toText(), QString::fromLatin1(c.credits)) << c.name;
    }
}

// The smallest case in which the order differs from a stable sort, which would end C, A, B.
TEST_F(BankLedger, TheFirstOfEqualDatesWinsTheSelection)
{
    // A and B on one day, C earlier, read in that order: they end C, B, A.
    journal("ACME", "G000020", "2024-05-05", "1010", "1.00", "", "0", "A");
    journal("ACME", "G000021", "2024-05-05", "1010", "2.00", "", "0", "B");
    // Read after the journal lines although it is dated first. The exchange that moves it to the
    // front sends A to the last place, and B then wins the tie as the leftmost.
    cheque("K9", "2024-02-01", "3.00", "Encaissé", "2024-02-10", "Fournisseur", "1010");
    LedgerQuery q = period("1010", "Asset");
    // The shorter code opens the bank section just as "Banque" does in the test before.
    q.code = QStringLiteral("Bank");
    EXPECT_EQ(shown(run(q)), (QStringList{"1 Check 2024-02-01 0.00 3.00 #K9 Cashed",
                                          "2 GL Entry 2024-05-05 2.00 0.00 G000021 ",
                                          "3 GL Entry 2024-05-05 1.00 0.00 G000020 "}));
}

} // namespace

namespace
{

// Each document tests one rule for the amount or the date, and all amounts differ, so a wrong
// total points to the document behind it.
TEST_F(BankLedger, ATaxAccountListsTheTaxesOfItsDocumentsAndItsJournalLines)
{
    // The line's own debit is 100 in each case. Apart from T3, which debits the tax account
    // itself, an amount of 100.00 in the result would mean that the line was read instead of its
    // tax.
    const auto taxLine = [this](const char* number, const char* type, const char* debitAccount,
                                const char* tax1Account, double tax1, const char* tax2Account,
                                double tax2, const char* effective = "2024-04-01") {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, InvoiceNumber, "
            "EffectiveDate, DebitGLAccount, DebitAmount, CreditAmount, Tax1GLaccount, "
            "Tax1Amount, Tax2GLaccount, Tax2Amount) VALUES ('ACME', ?, ?, 'N/A', ?, ?, 100, 0, "
            "?, ?, ?, ?)",
            {u(number), u(type), u(effective), u(debitAccount), u(tax1Account), tax1,
             u(tax2Account), tax2}));
    };
    // A cheque with 5.00 of first tax, an invoice with 7.50 of second tax, a cheque debiting
    // the tax account itself, a line naming it twice.
    cheque("T1", "2024-04-01", "105.00", "Encaissé", "2024-05-01");
    // Only the first tax is on 2300; the 7.00 on 2310 must not be added.
    taxLine("T1", "AP", "5000", "2300", 5.0, "2310", 7.0);
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
        "Trx_Number, Trx_Date, Invoice_Number) VALUES ('ACME', 'T2', 'AR', ?, '#T2', "
        "'2024-04-02', 'N/A')",
        {QString::fromUtf8("À Recevoir")}));
    // Here the account is in the second tax, and an invoice's tax goes to the credit side: 7.50,
    // not 5.00.
    taxLine("T2", "AR", "", "2310", 5.0, "2300", 7.5);
    cheque("T3", "2024-04-03", "100.00", "En Circulation", "");
    // Debiting the tax account itself is expected as -100.00 in the debit column.
    taxLine("T3", "AP", "2300", "", 0, "", 0);
    cheque("T4", "2024-04-04", "9.00", "Encaissé", "2024-05-01");
    // Both taxes name the account, and the expected amount is 2.00, that of the second, not the
    // sum of 3.00.
    taxLine("T4", "AP", "5000", "2300", 1.0, "2300", 2.0);
    // Cancelled after the end: still counts; cancelled within: does not.
    cheque("T5", "2024-04-05", "1.00", "Annulé", "2025-01-02");
    taxLine("T5", "AP", "5000", "2300", 0.25, "", 0);
    cheque("T6", "2024-04-06", "1.00", "Annulé", "2024-06-02");
    taxLine("T6", "AP", "5000", "2300", 0.5, "", 0);
    // To be issued: never.
    cheque("T7", "2024-04-07", "1.00", "À Émettre", "");
    taxLine("T7", "AP", "5000", "2300", 0.75, "", 0);
    // Dated before the period: only the prior totals.
    cheque("T8", "2023-12-31", "1.00", "Encaissé", "2024-01-05");
    taxLine("T8", "AP", "5000", "2300", 3.0, "", 0, "2024-01-02");
    // A journal line on the tax account, split by its own date.
    journal("ACME", "G000030", "2024-04-08 16:00:00", "", "0", "2300", "2.25", "");

    LedgerQuery q = period("2300", "Passif");
    q.code = QStringLiteral("TAX3");
    const LedgerResult r = run(q);
    ASSERT_TRUE(r.ok);
    // Rows of this section have no status, which is why each expected text ends with a blank.
    EXPECT_EQ(shown(r),
              (QStringList{
                  "1 Check 2024-04-01 5.00 0.00 #T1 ", "2 Invoice 2024-04-02 0.00 7.50 #T2 ",
                  "3 Check 2024-04-03 -100.00 0.00 #T3 ", "4 Check 2024-04-04 2.00 0.00 #T4 ",
                  "5 Check 2024-04-05 0.25 0.00 #T5 ", "6 GL Entry 2024-04-08 0.00 2.25 G000030 "}))
        << shown(r).join("\n").toStdString();
    EXPECT_EQ(r.totals.priorDebits.toText(), "3.00");
    // 5.00 - 100.00 + 2.00 + 0.25 = -92.75; the credits below are 7.50 + 2.25 = 9.75.
    EXPECT_EQ(r.totals.periodDebits.toText(), "-92.75");
    EXPECT_EQ(r.totals.periodCredits.toText(), "9.75");
}

// A line can name the account in any of five columns. Reading column by column would repeat G4 and
// G5 and would change the order.
TEST_F(BankLedger, ATaxLedgerListsEachLineOnceWhicheverColumnsNameTheAccount)
{
    // Journal lines of one day naming the account in one column or two, with Null or empty
    // accounts elsewhere, written so that the order of their IDs differs from that of the
    // columns naming them; and a line naming another account only.
    const auto taxJournal = [this](const char* number, const QList<FieldValue>& accounts,
                                   double debit, double credit) {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, EffectiveDate, "
            "DebitGLAccount, CreditGLAccount, Tax1GLaccount, Tax2GLaccount, Tax3GLaccount, "
            "DebitAmount, CreditAmount) VALUES ('ACME', ?, 'GL', '2024-04-10 10:00:00', ?, ?, "
            "?, ?, ?, ?, ?)",
            QList<FieldValue>{u(number)} + accounts + QList<FieldValue>{debit, credit}))
            << db->probe().lastError().toStdString();
    };
    // Null and an empty text are mixed on purpose: a comparison with Null is not true, so a
    // condition that leaves out lines already read through another column could lose them.
    const FieldValue none = FieldValue::null();
    const FieldValue tax = u("2300");
    // Written first but named only by the third tax, the last column; a search through the columns
    // in turn would list it last.
    taxJournal("G1", {u("5000"), u(""), none, none, tax}, 1.0, 0);
    taxJournal("G2", {none, tax, u(""), none, none}, 0, 2.0);
    // Has amounts of 9.00 on both sides but names 2301 throughout, so it must not appear.
    taxJournal("G3", {u("2301"), u("2301"), u("2301"), none, none}, 9.0, 9.0);
    taxJournal("G4", {u("2300"), none, none, tax, none}, 3.0, 0);
    // Named by the credit, the first tax and the third tax, and still expected once, with its
    // credit of 4.00.
    taxJournal("G5", {none, tax, tax, none, tax}, 0, 4.0);
    taxJournal("G6", {u("5000"), u(""), none, tax, none}, 5.0, 0);

    LedgerQuery q = period("2300", "Passif");
    q.code = QStringLiteral("TAX1");
    const LedgerResult r = run(q);
    ASSERT_TRUE(r.ok);
    // The rows come in the order they were written, and the amounts are the line's own debit and
    // credit.
    EXPECT_EQ(
        shown(r),
        (QStringList{"1 GL Entry 2024-04-10 1.00 0.00 G1 ", "2 GL Entry 2024-04-10 0.00 2.00 G2 ",
                     "3 GL Entry 2024-04-10 3.00 0.00 G4 ", "4 GL Entry 2024-04-10 0.00 4.00 G5 ",
                     "5 GL Entry 2024-04-10 5.00 0.00 G6 "}))
        << shown(r).join("\n").toStdString();
}

TEST_F(BankLedger, AnOlderDatabaseGetsTheTaxIndexesThatHoldTheDay)
{
    // The database as the program left it before: tax indexes without the day, the step not run.
    QStringList older;
    for (const char* n : {"1", "2", "3"})
        older << QStringLiteral("DROP INDEX IX_TrxDetail_TeamTax%1").arg(QLatin1String(n))
              << QStringLiteral("CREATE INDEX IX_TrxDetail_TeamTax%1 ON TrxDetail (NoOrganisme, "
                                "Tax%1GLaccount)")
                     .arg(QLatin1String(n));
    // Removing the record of step 30 makes the upgrade treat the step as not yet run.
    older << QStringLiteral("DELETE FROM SchemaSteps WHERE Number = 30");
    // Closes this thread's connections before the database is changed underneath them.
    core::SqlDataServer::closeThreadConnections();
    // The upgrade returns its error text, so an empty text means success.
    ASSERT_EQ(db->upgradeFrom(older).toStdString(), "");

    int taxIndexes = 0;
    const auto indexes = db->indexesOf("TrxDetail");
    for (auto i = indexes.begin(); i != indexes.end(); ++i) {
        if (!i.key().startsWith("ix_trxdetail_teamtax"))
            continue;
        // Counted because the check inside the loop would pass without testing anything if no
        // index had the expected name.
        ++taxIndexes;
        EXPECT_TRUE(i.value().contains("effectivedate", Qt::CaseInsensitive))
            << i.value().toStdString();
    }
    EXPECT_EQ(taxIndexes, 3);
    // The step must be recorded again, and once only.
    EXPECT_EQ(db->probe().count("SchemaSteps", "Number = 30"), 1);
}

// In these two sections the exclusion covers journal lines too: G000040 leaves the tax ledger,
// whereas the revenue and bank ledgers keep an agent's journal lines.
TEST_F(BankLedger, AgentLinesLeaveTheTaxAndControlLedgersOfAnExcludingTeam)
{
    // Account 4000 names 1200 as its receivable control account, so invoice lines credited to 4000
    // appear in the ledger of 1200.
    for (const char* values : {"'2300', 'Passif', 'TAX3', '', ''", "'1200', 'Actif', 'CAR', '', ''",
                               "'4000', 'Revenu', '', '', '1200'"})
        ASSERT_TRUE(db->probe().exec(QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, "
                                                    "Type, Code, GL_CAP, GL_CAR) VALUES "
                                                    "('ACME', %1)")
                                         .arg(QString::fromUtf8(values))));
    // The control ledger orders a day's lines by document number. One invoice line of a client and
    // one of an agent, each with a tax for 2300, and a journal line of an agent on the tax account.
    for (const char* who : {"Client", "Agent"}) {
        // The client's document is written first, but VAgent sorts before VClient. The two
        // sections are therefore expected to list the pair in opposite orders.
        const QString number = QStringLiteral("V") + u(who);
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
            "Trx_Number, Trx_Date, Invoice_Number, ContactType) VALUES ('ACME', ?, 'AR', ?, ?, "
            "'2024-04-02', 'N/A', ?)",
            {number, QString::fromUtf8("À Recevoir"), QStringLiteral("#") + number, u(who)}));
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Revision, "
            "InvoiceNumber, EffectiveDate, CreditGLAccount, CreditAmount, DebitAmount, "
            "Tax1GLaccount, Tax1Amount, ContactType) VALUES ('ACME', ?, 'AR', 0, 'N/A', "
            "'2024-04-02', '4000', 100, 0, '2300', 5, ?)",
            {number, u(who)}));
    }
    // Has no header, so the exclusion must take the contact type from the line itself.
    journal("ACME", "G000040", "2024-04-09", "", "0", "2300", "1.25", "", "Agent");

    // Each account is read without an exclusion and with one that names the team; the last case
    // names another team only.
    const struct {
        const char* account;
        const char* code;
        const char* excluding;
        QStringList rows;
    } cases[] = {
        {"2300",
         "TAX3",
         "",
         {"1 Invoice 2024-04-02 0.00 5.00 #VClient ", "2 Invoice 2024-04-02 0.00 5.00 #VAgent ",
          "3 GL Entry 2024-04-09 0.00 1.25 G000040 "}},
        {"2300", "TAX3", "XX, ACME", {"1 Invoice 2024-04-02 0.00 5.00 #VClient "}},
        {"1200",
         "CAR",
         "",
         {"1 Invoice 2024-04-02 100.00 -5.00 #VAgent UnPaid",
          "2 Invoice 2024-04-02 100.00 -5.00 #VClient UnPaid"}},
        {"1200", "CAR", "ACME", {"1 Invoice 2024-04-02 100.00 -5.00 #VClient UnPaid"}},
        // Another team's exclusion changes nothing here.
        {"1200",
         "CAR",
         "OTHER",
         {"1 Invoice 2024-04-02 100.00 -5.00 #VAgent UnPaid",
          "2 Invoice 2024-04-02 100.00 -5.00 #VClient UnPaid"}},
    };
    for (const auto& c : cases) {
        core::DeploymentSettings::instance().set(QStringLiteral("AgentExclusionTeams"),
                                                 c.excluding);
        LedgerQuery q = period(c.account, "Passif");
        q.code = QString::fromLatin1(c.code);
        const LedgerResult r = run(q);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(shown(r), c.rows) << c.code << " " << c.excluding << "\n"
                                    << shown(r).join("\n").toStdString();
        // The sums follow the rows.
        Money credits;
        // Adds up the rows shown and compares with the ledger's own total, so a row cannot be left
        // out of the list and still be counted.
        for (const auto& row : r.rows)
            credits += row.credit;
        EXPECT_EQ(r.totals.periodCredits, credits) << c.code << " " << c.excluding;
    }
}

} // namespace

namespace
{

// A control account has few lines of its own. Its ledger collects those of the accounts that name
// it, 5000 for 2100 and 4000 for 1200, and this test follows one payable and one receivable
// through it.
TEST_F(BankLedger, ControlAccountsGatherTheLinesOfTheAccountsThatNameThem)
{
    for (const char* values :
         {"'2100', 'Passif', 'CAP', '', ''", "'1200', 'Actif', 'CAR', '', ''",
          "'1100', 'Actif', 'CAR', '', ''", "'5000', 'Dépense', '', '2100', ''",
          "'4000', 'Revenu', '', '', '1200'"})
        ASSERT_TRUE(db->probe().exec(QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, "
                                                    "Type, Code, GL_CAP, GL_CAR) VALUES "
                                                    "('ACME', %1)")
                                         .arg(QString::fromUtf8(values))));
    // Takes the revision as an argument, since it separates an invoice line (0) from a payment
    // line (-1) of the same transaction.
    const auto detail = [this](const char* number, const char* type, int revision,
                               const char* effective, const char* debitAccount, double debit,
                               const char* creditAccount, double credit, double tax1, double tax2) {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Revision, "
            "InvoiceNumber, EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, "
            "CreditAmount, Tax1Amount, Tax2Amount) VALUES ('ACME', ?, ?, ?, 'N/A', ?, ?, ?, ?, "
            "?, ?, ?)",
            {u(number), u(type), qint64(revision), u(effective), u(debitAccount), debit,
             u(creditAccount), credit, tax1, tax2}));
    };
    // Still to be issued at the end of the period, so its 200.00 remains owed and is listed as a
    // credit of 2100.
    cheque("Q1", "2024-05-01", "200.00", "À Émettre", "");
    detail("Q1", "AP", 0, "2024-05-01", "5000", 200.0, "", 0, 0, 0);
    // Issued within the period: no longer owed at the end.
    cheque("Q2", "2024-05-02", "10.00", "En Circulation", "");
    // Differs from Q1 in its status, and is expected to be missing from the ledger of 2100.
    detail("Q2", "AP", 0, "2024-05-02", "5000", 10.0, "", 0, 0, 0);
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
        "Trx_Number, Trx_Date, Trx_Cashed_Date, Invoice_Number) VALUES ('ACME', 'R1', 'AR', "
        "'Encaissé', '#R1', '2024-06-10', '2025-01-10', 'N/A')"));
    // The line is dated two days after its header, and the expected row shows the header's date.
    // The two taxes, 5.00 + 7.50, appear as a credit of -12.50 beside the 100.00.
    detail("R1", "AR", 0, "2024-06-12", "", 0, "4000", 100.0, 5.0, 7.5);
    // The payment covers the invoice with its taxes: 100.00 + 12.50 = 112.50. Its row is expected
    // under its own date, not the header's.
    detail("R1", "AR", -1, "2024-07-01", "1000", 112.5, "", 0, 0, 0);

    // Checks with EXPECT and not ASSERT, because a lambda that returns a value cannot leave
    // through a fatal assertion.
    const auto ledger = [&](const char* account, const char* code) {
        LedgerQuery q = period(account, "Asset");
        q.code = QString::fromLatin1(code);
        const LedgerResult r = run(q);
        EXPECT_TRUE(r.ok);
        return shown(r);
    };
    EXPECT_EQ(ledger("2100", "CAP"), QStringList{"1 Check 2024-05-01 0.00 200.00 #Q1 ToBeIssued"});
    EXPECT_EQ(ledger("1200", "CAR"), QStringList{"1 Invoice 2024-06-10 100.00 -12.50 #R1 UnPaid"});
    // Payments go to the first receivable control account by number.
    EXPECT_EQ(ledger("1100", "AR"), QStringList{"1 Invoice 2024-07-01 0.00 112.50 #R1 UnPaid"});
    // A code ending in "P " takes no rows from the control rules.
    EXPECT_TRUE(ledger("2100", "P ").isEmpty());
}

} // namespace

namespace
{

// The ledger page as a person uses it, on the fixture's asset account 1500.
class LedgerPage : public Ledger
{
protected:
    // Opens the page, picks the account and runs the ledger once, so each test starts from the
    // five rows of the year 2024.
    void SetUp() override
    {
        Ledger::SetUp();
        // The blanks, angle brackets and ampersand in the description are for the report test,
        // which checks how they come out in a file name and in the page.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, SoldeInitial) "
            "VALUES ('ACME', '1500', ' Caisse <& Co> ', 'Actif', '', 10)"));
        // With accounting years that end on 31 December, the page is expected to fill in
        // 2024-01-01 as the start for an end date of 2024-12-31.
        Session().TeamAccountingPeriodEnd = QStringLiteral("2020-12-31");
        host = std::make_unique<quorvane::testing::TestWindowHost>();
        w = qobject_cast<accounting::PostesGLForm*>(host->ShowChildWindow("PostesGLForm"));
        ASSERT_TRUE(w);
        w->activate();
        processEvents();
        // The account's row picked in the list, then the ledger tab.
        QTableView* list = w->gridPosteGL;
        // The chart holds just this account, so a click on the first row is sure to pick it.
        ASSERT_EQ(list->model()->rowCount(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        processEvents();
        w->tabPostesGL->setCurrentIndex(2);
        ASSERT_EQ(w->tabPostesGL->currentIndex(), 2);
        enterEnd("2024-12-31");
    }
    void TearDown() override
    {
        // The window goes before the database that it reads.
        host.reset();
        // Deletions that Qt has put off wait for an event loop, and none runs here; this carries
        // them out while the database still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Ledger::TearDown();
    }
    // Types as a person would, so that the page's own key handling takes part; Return is what
    // submits the date.
    void enterEnd(const QString& text)
    {
        QLineEdit* e = w->txtDateFin;
        e->setFocus();
        e->selectAll();
        // Needed for the empty case: typing an empty text sends no keys and would leave the old
        // date in place.
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        processEvents();
    }
    int gridRows() const { return w->gridImputations->model()->rowCount(); }

    std::unique_ptr<quorvane::testing::TestWindowHost> host;
    // Not owned by this pointer, and not to be used once TearDown has reset the host.
    accounting::PostesGLForm* w = nullptr;
};

// The cases build on one another: each starts with the dates and rows that the one before left on
// the page.
TEST_F(LedgerPage, EnterInTheEndDateRunsTheLedgerOrRefusesTheDate)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The ledger up to today is worked out here rather than written down, so that the last case
    // does not depend on the day the test runs.
    const LedgerResult untilToday = [&] {
        LedgerQuery q = period("1500", "Actif", "");
        q.endDate = today;
        return run(q);
    }();
    ASSERT_TRUE(untilToday.ok);
    // Without a start date the lines of 2023 are in the period too.
    ASSERT_GT(untilToday.rows.size(), 5);
    const struct {
        const char* typed;
        bool refused;
        const char* end;
        const char* start;
        int rows;
        const char* debits;
    } cases[] = {
        {"241231", false, "2024-12-31", "2024-01-01", 5, "30.00"},
        // No 31 February: the message, the text kept, the ledger as it was.
        {"31/02", true, "31/02", "2024-01-01", 5, "30.00"},
        {"2024-02-31", true, "2024-02-31", "2024-01-01", 5, "30.00"},
        // An emptied end date runs up to today without a start date.
        {"", false, "", "", int(untilToday.rows.size()), nullptr},
    };
    for (const auto& c : cases) {
        // Only messages added by this entry count, since earlier cases have left theirs in the
        // list.
        const size_t before = messages.size();
        enterEnd(QString::fromLatin1(c.typed));
        EXPECT_EQ(messages.size(), before + (c.refused ? 1 : 0)) << c.typed;
        if (c.refused) {
            // "31/02" is in none of the forms read: the message names them after its own words.
            EXPECT_EQ(texts().last(),
                      core::DateRefusal(
                          QStringLiteral("This date is invalid. Please correct it and try again."),
                          QString::fromLatin1(c.typed), false))
                << c.typed;
        }
        // An accepted date is rewritten in full, as 241231 becomes 2024-12-31; a refused one stays
        // as typed, so that it can be corrected.
        EXPECT_EQ(w->txtDateFin->text(), QString::fromLatin1(c.end)) << c.typed;
        EXPECT_EQ(w->txtDateDebut->text(), QString::fromLatin1(c.start)) << c.typed;
        EXPECT_EQ(gridRows(), c.rows) << c.typed;
        // A null amount in the table stands for the total of the ledger up to today.
        EXPECT_EQ(w->txtTotalDebit->text(), c.debits ? QString::fromLatin1(c.debits)
                                                     : untilToday.totals.periodDebits.toText())
            << c.typed;
    }
}

TEST_F(LedgerPage, TheReportIsWrittenByteForByte)
{
    QTest::mouseClick(w->cmdImputationsReport, Qt::LeftButton);
    processEvents();
    QString found;
    // The report goes into a folder below the program's, hence the search through subfolders.
    QDirIterator it(programFolder(), {"*.htm"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found = it.next();
    ASSERT_FALSE(found.isEmpty());
    // File names leave out what a file system refuses.
    EXPECT_TRUE(found.endsWith("/GLAccounts - Debits and Credits/ACME - Journal Entries for "
                               "GLaccount '1500 - Caisse & Co' as of 2024-12-31 - .htm"))
        << found.toStdString();
    QFile f(found);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The page's own path and the minute it was made are the only texts of the moment.
    QByteArray page = f.readAll();
    page.replace(found.toUtf8(), "PAGE");
    // The path contains an apostrophe and an ampersand, so its escaped form differs from the plain
    // one and has to be replaced separately.
    page.replace(found.toHtmlEscaped().toUtf8(), "PAGE");
    // The pattern includes the "<" that follows the time, and the replacement puts it back, so the
    // markup stays as it was.
    const QRegularExpressionMatch made =
        QRegularExpression(QStringLiteral("on \\d{4}-\\d\\d-\\d\\d at \\d\\d:\\d\\d<"))
            .match(QString::fromLatin1(page));
    EXPECT_TRUE(made.hasMatch());
    page.replace(made.captured().toLatin1(), "on DAY at HOUR<");
    const QString expectedPath =
        QStringLiteral(QUORVANE_SOURCE_DIR "/accounting/tests/data/account_ledger_report.htm");
    QFile expected(expectedPath);
    // Without the expected file the page is written to the temporary folder and the test fails; it
    // does not pass for lack of something to compare.
    if (!expected.open(QIODevice::ReadOnly)) {
        QFile out(QDir::temp().filePath(QStringLiteral("account_ledger_report.htm")));
        if (out.open(QIODevice::WriteOnly))
            out.write(page);
        FAIL() << "no fixture; the page is in " << out.fileName().toStdString();
    }
    EXPECT_EQ(page.toStdString(), expected.readAll().toStdString());
}

// The chart's find by number typed longer than an account number: the search takes its first
// fifty characters, the message quotes the whole trimmed text.
TEST_F(LedgerPage, FindByNumberQuotesTheWholeTrimmedTextTyped)
{
    // One digit and 59 letters make 60 characters, ten more than the search uses. The account 1500
    // does not start with 9, so nothing is found.
    const QString typed = QStringLiteral("9") + QString(59, QLatin1Char('x'));
    w->txtFindGL->setFocus();
    // Two blanks before and one after must be gone from the message, while all 60 characters
    // remain.
    type(w->txtFindGL, QStringLiteral("  ") + typed + QStringLiteral(" "));
    QTest::keyClick(w->txtFindGL, Qt::Key_Return);
    processEvents();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "No GL Account starts with '" + typed + "'.");
}

} // namespace
