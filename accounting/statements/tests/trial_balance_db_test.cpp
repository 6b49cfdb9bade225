// The trial balance computation on a real engine: cheques, invoices, receipts and journal lines
// written as the document windows write them, and the debits and credits each account gets up
// to a cut-off date.
#include "accounting/accounting_tables.h"
#include "accounting/statements/trial_balance.h"
#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/case_rows.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/session_state.h"

#include <functional>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::StatementAccount;
using accounting::StatementAccounts;
using accounting::TrialBalance;
using core::FieldValue;
using core::Session;

namespace
{

// Writes documents straight into the tables and checks what ComputeTrialBalance books on each
// account up to a cut-off date. Books holds the database and the helpers that write headers and
// lines; a Case gives the documents, the cut-off and the rows expected. The parameterized test
// treats each case alike: documents first, then the accounts of the chart, then the computation,
// which adds to that list in place, and at the end booked() turns the rows into short texts to
// compare. Two further tests look at a row added for an unlisted account and at a query that
// fails.
constexpr char kTeam[] = "ACME";

// One row of PostesGL. The members after type have defaults, so an ordinary account is written
// with three values. cap goes to GL_CAP, where the tax accounts keep a text such as 5.000.
struct Chart {
    const char* number;
    const char* name;
    const char* type;
    const char* code = "";
    const char* cap = "";
    int obsolete = 0;
};

// A bank, the receivable control account, two tax accounts, the payable control account, a
// revenue, an expense and a retired expense the list leaves out.
const Chart kChart[] = {
    {"1000", "Banque", "Actif", "Banque"},
    {"1100", "Clients", "Actif", "CAR"},
    {"1200", "TPS", "Actif", "TAX1", "5.000"},
    {"1210", "TVQ", "Actif", "TAX2", "9.975"},
    {"2100", "Fournisseurs", "Passif", "CAP"},
    {"4000", "Ventes", "Revenu"},
    {"5000", "Loyer", "Dépense"},
    {"5100", "Ancien loyer", "Dépense", "", "", 1},
};

// The writing helpers are public because the lambdas in kCases are not members and reach the
// fixture through a Books reference.
class Books : public quorvane::testing::WindowFixture
{
public:
    // Line and header belong together by number, record type and invoice number; the default N/A
    // is the same in both, which lets them meet. bank is the account a paid cheque is taken from.
    // For a cancelled cheque, cashed holds the date of the cancellation.
    void header(const char* number, const char* type, const char* status, const char* date,
                const char* cashed = "", const char* invoice = "N/A", const char* bank = "1000")
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
            "Trx_Date, Trx_Cashed_Date, Invoice_Number, BankAccountGL) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {u(kTeam), u(number), u(type), u(status), u(date), u(cashed), u(invoice), u(bank)}))
            << db->probe().lastError().toStdString();
    }
    // Filled with designated initializers, which must follow the order of declaration, so moving a
    // member breaks the calls below. Members left out keep the values given here.
    struct Line {
        const char* number;
        const char* type;
        const char* date;
        const char* debitAccount = "";
        double debit = 0;
        const char* creditAccount = "";
        double credit = 0;
        double tax1 = 0;
        double tax2 = 0;
        int revision = 0;
        const char* invoice = "N/A";
        const char* contactType = "Fournisseur";
        const char* branch = "";
    };
    void line(const Line& l)
    {
        // A missing contact type is stored as Null, as older lines hold it.
        const FieldValue contact = l.contactType ? FieldValue(u(l.contactType)) : FieldValue();
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, InvoiceNumber, "
            "EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, CreditAmount, "
            "Tax1Amount, Tax2Amount, Revision, ContactType, Succursale) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {u(kTeam), u(l.number), u(l.type), u(l.invoice), u(l.date), u(l.debitAccount), l.debit,
             u(l.creditAccount), l.credit, l.tax1, l.tax2, qint64(l.revision), contact,
             u(l.branch)}))
            << db->probe().lastError().toStdString();
    }
    // A cheque of one line on the expense account.
    void cheque(const char* number, const char* status, const char* date, const char* cashed,
                double amount, double tax1 = 0, double tax2 = 0, const char* account = "5000")
    {
        // Header and line get the same date. The case where the two differ writes both rows
        // itself.
        header(number, "AP", status, date, cashed);
        line({.number = number,
              .type = "AP",
              .date = date,
              .debitAccount = account,
              .debit = amount,
              .tax1 = tax1,
              .tax2 = tax2});
    }
    // amount is the sum before tax, credited to 4000, and the taxes stand in their own columns of
    // the same line. The line names no receivable account; the computation has to find 1100
    // through the chart.
    void invoice(const char* number, const char* status, const char* date, double amount,
                 double tax1, double tax2, const char* contactType = "Client")
    {
        header(number, "AR", status, date);
        line({.number = number,
              .type = "AR",
              .date = date,
              .creditAccount = "4000",
              .credit = amount,
              .tax1 = tax1,
              .tax2 = tax2,
              .contactType = contactType});
    }
    // Writes no header, because a receipt is a further line of an invoice that already has one.
    // Revision -1 sets it apart from the invoice's own line, and amount is what came in, taxes
    // included.
    void receipt(const char* number, const char* date, double amount)
    {
        line({.number = number,
              .type = "AR",
              .date = date,
              .debitAccount = "1000",
              .debit = amount,
              .revision = -1,
              .contactType = "Client"});
    }
    // Journal lines have no row in Transactions. The usual entry takes two calls, one for each
    // account, with the other side left empty and its amount at zero.
    void journal(const char* number, const char* type, const char* date, const char* debitAccount,
                 const char* creditAccount, double amount, const char* branch = "")
    {
        line({.number = number,
              .type = type,
              .date = date,
              .debitAccount = debitAccount,
              .debit = debitAccount[0] ? amount : 0,
              .creditAccount = creditAccount,
              .credit = creditAccount[0] ? amount : 0,
              .contactType = nullptr,
              .branch = branch});
    }
    // `count` lines of one kind and amount at once, each on the debit or the credit account.
    void lines(int count, const char* type, const char* debitAccount, const char* creditAccount,
               double amount, const char* number = "G1")
    {
        // The recursive query counts from 1 to count and gives one identical row for each number,
        // so ten thousand lines cost a single statement. The contact type is not among the columns
        // filled.
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, InvoiceNumber, "
            "EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, CreditAmount, "
            "Tax1Amount, Tax2Amount, Revision, Succursale) WITH RECURSIVE s(n) AS (SELECT 1 "
            "UNION ALL SELECT n + 1 FROM s WHERE n < ?) SELECT ?, ?, ?, 'N/A', '2024-01-10', ?, "
            "?, ?, ?, 0, 0, 0, '' FROM s",
            {qint64(count), u(kTeam), u(number), u(type), u(debitAccount),
             debitAccount[0] ? amount : 0.0, u(creditAccount), creditAccount[0] ? amount : 0.0}))
            << db->probe().lastError().toStdString();
    }
    static QString u(const char* s) { return QString::fromUtf8(s); }

protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        accounting::RegisterAccountingTables(core::Schema::instance());
        db = std::make_unique<quorvane::testing::TestDatabase>();
        quorvane::testing::SessionBuilder b(*db);
        ASSERT_TRUE(b.team(kTeam).user("BOSS").logIn()) << b.error().toStdString();
        Session().UiLanguage = QStringLiteral("FRENCH");
        for (const Chart& c : kChart)
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, GL_CAP, "
                "Obsolete) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {u(kTeam), u(c.number), u(c.name), u(c.type), u(c.code), u(c.cap),
                 qint64(c.obsolete)}))
                << db->probe().lastError().toStdString();
    }
    void TearDown() override
    {
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }

    // The accounts in use, by number, as the list shows them first.
    StatementAccounts listed()
    {
        // Starts with the seven accounts in use, without the obsolete 5100. The control accounts
        // are applied after the loop, since the call takes no argument and the accounts must be in
        // the list by then.
        StatementAccounts t;
        const core::Recordset rs = db->probe().rows(
            "SELECT * FROM PostesGL WHERE NoOrganisme = ? AND Obsolete = 0 ORDER BY PosteGL",
            {u(kTeam)});
        for (int r = 0; r < rs.rowCount(); ++r)
            t.append(accounting::StatementAccountOf(core::RowReader(rs, r), false));
        t.ApplyDefaultControlAccounts();
        return t;
    }

    // "number debit credit" of each row the run booked something to, in table order.
    static QStringList booked(const StatementAccounts& t, int offset)
    {
        // offset picks the pair of columns: zero reads the totals, another value the prior pair. A
        // row is left out when both amounts are zero, not when they cancel, so an account with
        // 30.00 on each side is listed. A leading + marks a row the computation added.
        QStringList out;
        for (const StatementAccount& a : t.rows()) {
            const core::Money d = offset ? a.PriorDebits : a.TotalDebits;
            const core::Money c = offset ? a.PriorCredits : a.TotalCredits;
            if (!d.isZero() || !c.isZero())
                out << QStringLiteral("%1%2 %3 %4")
                           .arg(a.added ? QStringLiteral("+") : QString(), a.GLaccount, d.toText(),
                                c.toText());
        }
        return out;
    }

    std::unique_ptr<quorvane::testing::TestDatabase> db;
};

// scope and offset come last and have defaults, so a case may stop after its expected rows.
struct Case {
    const char* name;
    std::function<void(Books&)> documents;
    const char* cutoff;
    QStringList expected;
    accounting::TrialBalanceScope scope = {};
    int offset = accounting::kTotalColumns;
    // Without this GoogleTest would print the bytes of the struct as the parameter of a failing
    // case.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

// The cheque cases follow one path. A cheque to be issued books its 50.00 before tax on 5000 and,
// as a debt, on 2100, without the taxes. Once in circulation it also credits the bank with 50.00 +
// 2.50 + 4.99 = 57.49, debits the taxes to 1200 and 1210 and clears 2100 with a debit of 50.00. A
// cheque line on a bank account leaves 2100 out: its debit and the payment meet on 1000.
const Case kCases[] = {
    {"InvoiceWithItsReceipt",
     [](Books& b) {
         b.invoice("F1", "Encaissé", "2024-01-10", 100.00, 5.00, 9.98);
         // 114.98 is 100.00 + 5.00 + 9.98. The taxes are taken off the credits of 1100, so the
         // receipt leaves 114.98 - 14.98 = 100.00 there against the invoice's debit of 100.00. In
         // the next case no receipt comes, and 1100 keeps 100.00 and -14.98, a balance of 114.98
         // still owed by the client.
         b.receipt("F1", "2024-01-20", 114.98);
     },
     "2024-01-31",
     // The bank gets the deposit, the control account nets to zero, the taxes are owed.
     {"1000 114.98 0.00", "1100 100.00 100.00", "1200 0.00 5.00", "1210 0.00 9.98",
      "4000 0.00 100.00"}},
    {"InvoiceWithoutReceipt",
     [](Books& b) { b.invoice("F1", "À Recevoir", "2024-01-10", 100.00, 5.00, 9.98); },
     "2024-01-31",
     {"1100 100.00 -14.98", "1200 0.00 5.00", "1210 0.00 9.98", "4000 0.00 100.00"}},
    {"InvoicesNotIssuedOrCancelledCountNowhere",
     [](Books& b) {
         // Each status has its own amount, so the figure in a failure tells which invoice was
         // counted.
         b.invoice("F1", "Incomplet", "2024-01-10", 10.00, 0, 0);
         b.invoice("F2", "Annulé", "2024-01-10", 20.00, 0, 0);
         b.invoice("F3", "Deleted", "2024-01-10", 30.00, 0, 0);
     },
     "2024-01-31",
     {}},
    {"ChequeToBeIssuedIsOwedToTheSupplier",
     [](Books& b) { b.cheque("C1", "À Émettre", "2024-01-10", "", 50.00, 2.50, 4.99); },
     "2024-01-31",
     {"2100 0.00 50.00", "5000 50.00 0.00"}},
    {"ChequeInCirculationIsPaidFromTheBank",
     [](Books& b) { b.cheque("C1", "En Circulation", "2024-01-10", "", 50.00, 2.50, 4.99); },
     "2024-01-31",
     {"1000 0.00 57.49", "1200 2.50 0.00", "1210 4.99 0.00", "2100 50.00 50.00",
      "5000 50.00 0.00"}},
    {"ChequeDatedAfterTheCutoffIsOnlyOwed",
     [](Books& b) {
         // The line's own date decides the debt and the header's date the payment. The first falls
         // before the cut-off and the second after it, so the bank stays untouched.
         b.header("C1", "AP", "En Circulation", "2024-02-05");
         b.line({.number = "C1",
                 .type = "AP",
                 .date = "2024-01-10",
                 .debitAccount = "5000",
                 .debit = 50.00});
     },
     "2024-01-31",
     {"2100 0.00 50.00", "5000 50.00 0.00"}},
    {"CancelledChequeCountsWhileItsCancellationIsLater",
     [](Books& b) {
         // On 2024-01-31 the first cheque, cancelled on 2024-02-15, still stands as paid, while
         // the second was cancelled on 2024-01-20 and is gone. Its 70.00 must appear nowhere.
         b.cheque("C1", "Annulé", "2024-01-10", "2024-02-15", 40.00);
         b.cheque("C2", "Annulé", "2024-01-10", "2024-01-20", 70.00);
     },
     "2024-01-31",
     {"1000 0.00 40.00", "2100 40.00 40.00", "5000 40.00 0.00"}},
    {"ChequeLineOnABankAccountIsBookedWhenPaid",
     [](Books& b) { b.cheque("C1", "Encaissé", "2024-01-10", "", 30.00, 0, 0, "1000"); },
     "2024-01-31",
     {"1000 30.00 30.00"}},
    {"LineWhoseInvoiceNumberMissesItsHeader",
     [](Books& b) {
         // Number and record type agree but INV-1 and INV-2 do not, so the line finds no header
         // and is left out.
         b.header("C1", "AP", "Encaissé", "2024-01-10", "", "INV-1");
         b.line({.number = "C1",
                 .type = "AP",
                 .date = "2024-01-10",
                 .debitAccount = "5000",
                 .debit = 25.00,
                 .invoice = "INV-2"});
     },
     "2024-01-31",
     {}},
    {"JournalEntryAndItsReversalBeforeTheCutoff",
     [](Books& b) {
         // The dates carry a time. Compared as plain text, 2024-01-31 00:00:00 sorts after
         // 2024-01-31, yet lines of the cut-off day belong in the result.
         b.journal("G000001", "GL", "2024-01-31 00:00:00", "5000", "", 80.00);
         b.journal("G000001", "GL", "2024-01-31 00:00:00", "", "2100", 80.00);
         // Written with its sides exchanged, booked as it stands.
         b.journal("G000001", "GL reversed", "2024-01-31 00:00:00", "2100", "", 80.00);
         b.journal("G000001", "GL reversed", "2024-01-31 00:00:00", "", "5000", 80.00);
     },
     "2024-01-31",
     {"2100 80.00 80.00", "5000 80.00 80.00"}},
    {"JournalReversalAfterTheCutoff",
     [](Books& b) {
         b.journal("G000001", "GL", "2024-01-15", "5000", "", 80.00);
         b.journal("G000001", "GL", "2024-01-15", "", "2100", 80.00);
         // One day past the cut-off, so the first entry stands alone.
         b.journal("G000001", "GL reversed", "2024-02-01 00:00:00", "2100", "", 80.00);
         b.journal("G000001", "GL reversed", "2024-02-01 00:00:00", "", "5000", 80.00);
     },
     "2024-01-31",
     {"2100 0.00 80.00", "5000 80.00 0.00"}},
    {"JournalLineNamingTwoAccountsBooksBothSides",
     [](Books& b) {
         b.line({.number = "G000002",
                 .type = "GL",
                 .date = "2024-01-05",
                 .debitAccount = "5000",
                 .debit = 12.00,
                 .creditAccount = "1000",
                 .credit = 12.00});
     },
     "2024-01-31",
     {"1000 0.00 12.00", "5000 12.00 0.00"}},
    {"AccountsOutsideTheListGetRowsOfTheirOwn",
     [](Books& b) {
         // 5100 is in the chart but obsolete, so listed() leaves it out, and 9999 is not in the
         // chart at all. Both get a new row after the listed accounts.
         b.journal("G000003", "GL", "2024-01-05", "5100", "", 9.00);
         b.journal("G000003", "GL", "2024-01-05", "", "9999", 9.00);
         b.journal("G000004", "GL", "2024-01-06", "5000", "", 1.00);
         // A line without its account.
         b.line({.number = "G000004", .type = "GL", .date = "2024-01-06", .credit = 1.00});
     },
     "2024-01-31",
     {"5000 1.00 0.00", "+ 0.00 1.00", "+9999 0.00 9.00", "+5100 9.00 0.00"}},
    {"OneBranch",
     [](Books& b) {
         b.journal("G000001", "GL", "2024-01-05", "5000", "", 10.00, "S1");
         b.journal("G000001", "GL", "2024-01-05", "", "1000", 10.00, "S1");
         // If the branch were ignored, these lines would bring both accounts to 30.00.
         b.journal("G000002", "GL", "2024-01-05", "5000", "", 20.00, "S2");
         b.journal("G000002", "GL", "2024-01-05", "", "1000", 20.00, "S2");
     },
     "2024-01-31",
     {"1000 0.00 10.00", "5000 10.00 0.00"},
     {.branch = "S1"}},
    {"AgentTeamLeavesOutAgentsDocumentsOnly",
     [](Books& b) {
         b.invoice("F1", "À Recevoir", "2024-01-10", 10.00, 0, 0, "Agent");
         // A Null contact type has to count as not being an agent. In SQL, Null <> 'Agent' is not
         // true, so a plain comparison would lose this invoice and its 20.00.
         b.invoice("F2", "À Recevoir", "2024-01-10", 20.00, 0, 0, nullptr);
         // Journal lines are kept whatever their contact type, so this 3.00 is booked although it
         // is marked Agent.
         b.line({.number = "G000001",
                 .type = "GL",
                 .date = "2024-01-05",
                 .debitAccount = "5000",
                 .debit = 3.00,
                 .contactType = "Agent"});
         b.line({.number = "G000001",
                 .type = "GL",
                 .date = "2024-01-05",
                 .creditAccount = "1000",
                 .credit = 3.00,
                 .contactType = "Agent"});
     },
     "2024-01-31",
     {"1000 0.00 3.00", "1100 20.00 0.00", "4000 0.00 20.00", "5000 3.00 0.00"},
     {.branch = {}, .excludeAgents = true}},
    // Amounts with cents are added to the cent however many there are (the data file's binary
    // numbers would give 999.9999999998 for the first).
    {"TenThousandLinesOfTenCents",
     [](Books& b) {
         b.lines(10000, "GL", "5000", "", 0.10);
         b.lines(10000, "GL", "", "2100", 0.10);
         // Each side comes to 10000 x 0.10 + 3 x 0.15 = 1000.45.
         b.lines(3, "GL", "", "2100", 0.15);
         b.lines(3, "GL", "5000", "", 0.15);
     },
     "2024-01-31",
     {"2100 0.00 1000.45", "5000 1000.45 0.00"}},
    {"ManyChequeAndInvoiceLinesWithCents",
     [](Books& b) {
         b.header("C1", "AP", "En Circulation", "2024-01-10");
         // Documents must add up as exactly as journal lines do: the same 1000.00 has to reach the
         // expense, the debt, its payment and the bank.
         b.lines(10000, "AP", "5000", "", 0.10, "C1");
         b.header("F1", "AR", "Encaissé", "2024-01-10");
         b.lines(10000, "AR", "", "4000", 0.10, "F1");
     },
     "2024-01-31",
     {"1000 0.00 1000.00", "1100 1000.00 0.00", "2100 1000.00 1000.00", "4000 0.00 1000.00",
      "5000 1000.00 0.00"}},
    // An account typed in two cases is one account, named by its spelling first in byte order.
    {"AccountTypedInTwoCases",
     [](Books& b) {
         // Capitals come before small letters in byte order, so ABC names the row, which holds
         // 10.00 + 20.00 = 30.00.
         b.journal("G1", "GL", "2024-01-10", "abc", "", 10.00);
         b.journal("G2", "GL", "2024-01-10", "ABC", "", 20.00);
         b.journal("G3", "GL reversed", "2024-01-10", "", "5000", 30.00);
     },
     "2024-01-31",
     {"5000 0.00 30.00", "+ABC 30.00 0.00"}},
    {"InvoiceAccountTypedInTwoCases",
     [](Books& b) {
         b.header("F1", "AR", "Encaissé", "2024-01-10");
         // Two lines of 10.00 in one spelling and one of 20.00 in the other, on two invoices, make
         // 40.00 on a single added row. F1 has the status of a paid invoice but no receipt line,
         // so 1100 gets no credit.
         b.lines(2, "AR", "", "abc", 10.00, "F1");
         b.header("F2", "AR", "À Recevoir", "2024-01-11");
         b.lines(1, "AR", "", "ABC", 20.00, "F2");
     },
     "2024-01-31",
     {"1100 40.00 0.00", "+ABC 0.00 40.00"}},
    {"PriorColumns",
     [](Books& b) { b.invoice("F1", "À Recevoir", "2023-12-10", 100.00, 5.00, 9.98); },
     "2023-12-31",
     {"1100 100.00 -14.98", "1200 0.00 5.00", "1210 0.00 9.98", "4000 0.00 100.00"},
     {},
     accounting::kPriorColumns},
};

class TrialBalanceCases : public Books, public ::testing::WithParamInterface<Case>
{
};

TEST_P(TrialBalanceCases, BooksEachAccount)
{
    const Case& c = GetParam();
    c.documents(*this);
    StatementAccounts t = listed();
    // The computation works on t itself, so the results are read from t after the call.
    TrialBalance tb(Session(), t, c.scope);
    ASSERT_TRUE(tb.ComputeTrialBalance(QString::fromLatin1(c.cutoff), c.offset));
    EXPECT_EQ(booked(t, c.offset), c.expected);
    // The other pair is left alone, and debits equal credits.
    EXPECT_TRUE(booked(t, c.offset ? 0 : accounting::kPriorColumns).isEmpty());
    // The sums run over all rows, the added ones too, so an amount booked on one side alone shows
    // here.
    core::Money debits;
    core::Money credits;
    for (const StatementAccount& a : t.rows()) {
        debits += c.offset ? a.PriorDebits : a.TotalDebits;
        credits += c.offset ? a.PriorCredits : a.TotalCredits;
    }
    EXPECT_EQ(debits.toText(), credits.toText());
}

QUORVANE_CASE_ROWS(TrialBalanceCases, kCases);

TEST_F(Books, AddedRowsTakeTheirNameAndTypeFromTheChart)
{
    // An entry of one side is enough here, as the test looks at the new row's texts and not at a
    // balance.
    journal("G000003", "GL", "2024-01-05", "5100", "", 9.00);
    StatementAccounts t = listed();
    TrialBalance(Session(), t, {}).ComputeTrialBalance(QStringLiteral("2024-01-31"), 0);
    // Seven listed accounts and the added one, which therefore sits at index 7.
    ASSERT_EQ(t.AccountCount(), 8);
    EXPECT_EQ(t[7].GLaccount, "5100");
    EXPECT_EQ(t[7].GLDescription, "Ancien loyer");
    EXPECT_EQ(t[7].GLaccountType, "Dépense");
    // The new row has the payable control account as well, although listed() applied the control
    // accounts before the row existed.
    EXPECT_EQ(t[7].APaccount, "2100");
}

TEST_F(Books, AFailedQueryIsReportedWithTheOthersBooked)
{
    journal("G000001", "GL", "2024-01-05", "5000", "", 4.00);
    StatementAccounts t = listed();
    TrialBalance tb(Session(), t, {});
    int calls = 0;
    // The first query gives no result and the later ones go to the database. The test rests on the
    // journal's debit lines not being read by that first query; if the order of the queries
    // changes, another call has to be the one that fails.
    tb.setReader([&](const core::SqlStatement& s) -> std::optional<core::Recordset> {
        if (++calls == 1)
            return std::nullopt;
        return db->probe().rows(s.text, s.params);
    });
    // False reports the failure, but the run does not end at it: the 4.00 still reaches account
    // 5000.
    EXPECT_FALSE(tb.ComputeTrialBalance(QStringLiteral("2024-01-31"), 0));
    EXPECT_EQ(booked(t, 0), QStringList{"5000 4.00 0.00"});
}

} // namespace
