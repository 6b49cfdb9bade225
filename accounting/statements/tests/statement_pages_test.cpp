// The three statement pages against the files expected of them: the markup line by line, the
// amounts in the regional decimal mark, names shown as they stand, the links to the folded
// names, and the titles of each branch choice.
#include "accounting/statements/statement_pages.h"
#include "core/testing/window_fixture.h"
#include "core/values/session_state.h"
#include "shared_windows/reports/html_report_writer.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

using namespace quorvane;
using accounting::BranchScope;
using accounting::StatementAccount;
using accounting::StatementAccounts;
using accounting::StatementRun;
using core::Money;

namespace
{

// Writes the three statement pages from hand-made accounts, without a database, and compares them
// with files kept in the source tree. add() gathers accounts in the fixture, runOf() turns them
// into a StatementRun with language, branch choice, period, totals and file names, and the Write
// functions put out the pages that expectPage() compares. Accounts have to be added before
// runOf(), since the period totals are summed there. The last test writes no page: it checks
// titles and file names in both languages for the three branch choices.
QStringList linesOf(const QByteArray& bytes)
{
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// An unreadable file comes back as no bytes. In expectPage that gives an empty list of lines, so a
// missing expected file fails the comparison with a written page.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class StatementPages : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The clock is held at one moment so that pages can be compared with fixed files whatever
        // the time of the run.
        shared_windows::ReportChannel().setClock(
            [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); });
        core::Session().CurrentTeam = QStringLiteral("ACME");
        folder = programFolder() + QStringLiteral("/ACME/BOSS/Etats Financiers/");
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        // The report channel outlives the test, so the running clock is put back for the tests
        // that follow.
        shared_windows::ReportChannel().setClock([] { return QDateTime::currentDateTime(); });
        WindowFixture::TearDown();
    }

    // Amounts are given as text, which keeps the cents exact without passing through a double. The
    // final balance is not worked out from the other three but stated by the caller: account 1000
    // has 100.00 + 50.00 - 20.00 = 130.00, while 9000, which has no type, has a debit of 5.00 and
    // a balance of -5.00.
    void add(const char* number, const char* name, const char* type, const char* initial,
             const char* debits, const char* credits, const char* final)
    {
        StatementAccount a;
        a.GLaccount = QString::fromUtf8(number);
        a.GLDescription = QString::fromUtf8(name);
        a.GLaccountType = QString::fromUtf8(type);
        a.InitialBalance = Money::fromText(QString::fromLatin1(initial));
        a.TotalDebits = Money::fromText(QString::fromLatin1(debits));
        a.TotalCredits = Money::fromText(QString::fromLatin1(credits));
        a.FinalBalance = Money::fromText(QString::fromLatin1(final));
        accounts.append(a);
    }

    StatementRun runOf(bool french, BranchScope scope, const QString& branch, const QLocale& locale,
                       const char* start)
    {
        // The session's language is set along with run.french, so code that looks at either one
        // finds the same choice.
        core::Session().UiLanguage = french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
        StatementRun run;
        // The run points to the fixture's own list and holds no copy, so it must not outlive the
        // fixture.
        run.accounts = &accounts;
        run.french = french;
        run.scope = scope;
        run.branch = branch;
        run.locale = locale;
        run.StatementStart = QString::fromLatin1(start);
        run.StatementEnd = QStringLiteral("2024-12-31");
        for (const StatementAccount& a : accounts.rows()) {
            // The six accounts of the French test come to debits of 50 + 120 + 5 = 175.00 and
            // credits of 20 + 250 + 80 = 350.00.
            run.PeriodDebitTotal += a.TotalDebits;
            run.PeriodCreditTotal += a.TotalCredits;
        }
        // The names come last because they are built from the language, branch choice and dates
        // set above.
        accounting::NameStatementPages(run, folder);
        return run;
    }

    // The page against its expected file, the test's folder written as @FOLDER@.
    void expectPage(const QString& path, const char* expected)
    {
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        QString actual = QString::fromUtf8(fileBytes(path));
        actual.replace(programFolder(), QStringLiteral("@FOLDER@"));
        const QByteArray want =
            fileBytes(QStringLiteral(QUORVANE_SOURCE_DIR "/accounting/tests/data/") +
                      QString::fromLatin1(expected));
        EXPECT_EQ(linesOf(actual.toUtf8()), linesOf(want)) << expected;
        // linesOf drops the empty piece after the last CR LF, so the comparison above cannot tell
        // whether that line end is there. This check does.
        EXPECT_TRUE(actual.endsWith(QStringLiteral("</body></html>\r\n")));
    }

    StatementAccounts accounts;
    QString folder;
};

// Five account types and an account without one, two names with characters HTML reserves, and one
// negative balance, all shown with the decimal comma.
TEST_F(StatementPages, FrenchConsolidatedWithNegativesInACommaLocale)
{
    add("1000", "Banque & Caisse", "Actif", "100.00", "50.00", "20.00", "130.00");
    add("2100", "Fournisseurs <US>", "Passif", "0", "0", "250.00", "250.00");
    add("3000", "Bénéfices", "Surplus", "10.00", "0", "0", "10.00");
    add("4000", "Ventes", "Revenu", "0", "0", "80.00", "80.00");
    add("5000", "Loyer", "Dépense", "0", "120.00", "0", "120.00");
    add("9000", "Sans type", "", "0", "5.00", "0", "-5.00");
    StatementRun run = runOf(true, BranchScope::Consolidated, QString(),
                             QLocale(QLocale::French, QLocale::Canada), "2024-01-01");
    ASSERT_TRUE(accounting::WriteRevenueExpensePage(run));
    ASSERT_TRUE(accounting::WriteBalanceSheetPage(run));
    ASSERT_TRUE(accounting::WriteTrialBalancePage(run));
    // Each page is written under its accent-free name.
    EXPECT_EQ(run.TrialBalanceFile,
              folder + QStringLiteral("ACME - Balance de Verification - Version Consolidee.htm"));
    expectPage(run.RevenueExpenseFile, "revenue_fr_consolidated.htm");
    expectPage(run.BalanceSheetFile, "balance_sheet_fr_consolidated.htm");
    expectPage(run.TrialBalanceFile, "trial_balance_fr_consolidated.htm");
}

// No account is added and no start date given, so the totals stay nil; the pages must still come
// out whole.
TEST_F(StatementPages, EnglishEmptyChartWithoutBranches)
{
    StatementRun run = runOf(false, BranchScope::None, QString(), QLocale::c(), "");
    ASSERT_TRUE(accounting::WriteRevenueExpensePage(run));
    ASSERT_TRUE(accounting::WriteBalanceSheetPage(run));
    ASSERT_TRUE(accounting::WriteTrialBalancePage(run));
    expectPage(run.RevenueExpenseFile, "revenue_en_empty.htm");
    expectPage(run.BalanceSheetFile, "balance_sheet_en_empty.htm");
    expectPage(run.TrialBalanceFile, "trial_balance_en_empty.htm");
}

TEST_F(StatementPages, TitlesAndNamesOfEachBranchChoice)
{
    // An empty start gives the wording "terminant le" or "ending on", and a start names both
    // dates. The balance sheet is dated by the end alone.
    const struct {
        bool french;
        BranchScope scope;
        const char* start;
        const char* trial;
        const char* revenue;
        const char* period;
        const char* sheet;
        const char* sheetSubtitle;
    } cases[] = {
        {true, BranchScope::None, "", "Balance de Vérification", "Revenus et Dépenses",
         "pour la période terminant le 2024-12-31", "BILAN en date du 2024-12-31", ""},
        {true, BranchScope::Consolidated, "2024-01-01",
         "Balance de Vérification - Version Consolidée", "Revenus et Dépenses - Version Consolidée",
         "pour la période du 2024-01-01 au 2024-12-31", "BILAN en date du 2024-12-31",
         "Version Consolidée pour toutes les Succursales"},
        {true, BranchScope::One, "", "Balance de Vérification pour la Succursale S/1..",
         "Revenus et Dépenses pour la Succursale S/1..", "pour la période terminant le 2024-12-31",
         "BILAN en date du 2024-12-31", "pour la Succursale S/1.."},
        {false, BranchScope::None, "2024-01-01", "Trial Balance", "Revenue and Expenses",
         "for the period beginning on 2024-01-01 to 2024-12-31", "STATEMENT as of 2024-12-31", ""},
        {false, BranchScope::Consolidated, "", "Trial Balance - Consolidated version",
         "Revenue and Expenses - Consolidated Version", "for the period ending on 2024-12-31",
         "STATEMENT as of 2024-12-31", "Consolidated version for all Branches."},
        {false, BranchScope::One, "", "Trial Balance for Branch S/1..",
         "Revenue and Expenses for Branch S/1..", "for the period ending on 2024-12-31",
         "STATEMENT as of 2024-12-31", "for Branch S/1.."},
    };
    for (const auto& c : cases) {
        // The branch is passed for each row of the table, so the None and Consolidated rows also
        // show that the titles leave it out.
        const StatementRun run =
            runOf(c.french, c.scope, QStringLiteral("S/1.."), QLocale::c(), c.start);
        EXPECT_EQ(accounting::TrialBalanceTitle(run), QString::fromUtf8(c.trial));
        EXPECT_EQ(accounting::RevenueExpenseTitle(run), QString::fromUtf8(c.revenue));
        EXPECT_EQ(accounting::PeriodSubtitle(run), QString::fromUtf8(c.period));
        EXPECT_EQ(accounting::BalanceSheetName(run), QString::fromUtf8(c.sheet));
        EXPECT_EQ(accounting::BalanceSheetSubtitle(run), QString::fromUtf8(c.sheetSubtitle));
        // The branch's "/" and ".." name nothing outside the folder; the trial balance has no
        // date, the balance sheet no branch.
        for (const QString& path :
             {run.TrialBalanceFile, run.RevenueExpenseFile, run.BalanceSheetFile}) {
            EXPECT_TRUE(path.startsWith(folder));
            // Just the part after the folder is examined, as the folder itself holds slashes.
            EXPECT_FALSE(path.mid(folder.size()).contains(QLatin1Char('/'))) << path.toStdString();
            EXPECT_FALSE(path.mid(folder.size()).contains(QStringLiteral("..")))
                << path.toStdString();
        }
        EXPECT_FALSE(run.TrialBalanceFile.contains(QStringLiteral("2024")));
        // S_1 is how the branch reads with its slash replaced.
        EXPECT_FALSE(run.BalanceSheetFile.contains(QStringLiteral("S_1")));
    }
}

} // namespace
