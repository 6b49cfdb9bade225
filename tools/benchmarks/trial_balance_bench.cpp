// The financial statements on a team of 300,000 journal lines and 100,000 cheque and invoice
// lines among ten teams (the nine others a tenth its size): the whole run (two computations of four
// queries each, the balances and the three pages written) timed through the data road, and it and
// each of the four queries in turns with the same statements through the engine's own C API.
// Without QUORVANE_TEST_ENGINE it runs on both engines and prints their ratio.
#include "accounting/accounting_tables.h"
#include "accounting/statements/statement_pages.h"
#include "accounting/statements/trial_balance.h"
#include "core/data/row_reader.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// Loads ten teams with ledger data, then measures the statements of the team ACME in two ways.
// First a whole run, from the account list to the written pages, takes turns with its eight
// statements read raw; then four statements are timed one by one for a single cut-off day.
// TrialBalance supplies the statement text for the raw side too, so both sides ask the engine the
// same thing. The tables are registered and the session logged in before layOut() fills them, and
// listed() gives each computation a new account table.
constexpr int kTeams = 10;
// The other teams hold this fraction of the measured team's lines each.
constexpr int kOtherTeamShare = 10;
// Accounts are numbered 1000 to 1199. The journal lines use 1005 to 1194 (1005 + n % 190), so with
// fewer than 195 accounts some lines would point at accounts that are not in the list.
constexpr int kAccounts = 200;
constexpr int kJournalLines = 300000;
constexpr int kDocumentLines = 100000;
// Lines per cheque or invoice.
constexpr int kLinesPerDocument = 4;
// Rows per insert: ACME's 300,000 journal lines take six statements, while the 30,000 of another
// team fit in one.
constexpr int kSlice = 50000;

// Stops the whole program at the first failed insert, so that no time is measured on half-filled
// tables.
void exec(TestDatabase& db, const QString& sql, const QList<FieldValue>& values)
{
    if (!db.probe().exec(sql, values))
        qFatal("set-up: %s", qPrintable(db.probe().lastError()));
}

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    // Yields the whole numbers from the first bound to the second, both included. The casts tell
    // PostgreSQL which generate_series is meant, as a bare parameter has no type. In the inserts
    // below the team's placeholder stands in the select list, ahead of this subquery, so the
    // values are passed as team, first, last.
    const QString series =
        pg ? QStringLiteral("SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT "
                            "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    // Day n of four years, as the stored text.
    const QString day = pg ? QStringLiteral("TO_CHAR(DATE '2021-01-01' + (n % 1460), 'YYYY-MM-DD')")
                           : QStringLiteral("DATE('2021-01-01', '+' || (n % 1460) || ' days')");
    for (int t = 0; t < kTeams; ++t) {
        // ACME is the team that main logs in to and that listed() reads; the others only make the
        // tables larger around it.
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        const int share = t == 0 ? 1 : kOtherTeamShare;
        const int journalLines = kJournalLines / share;
        const int documentLines = kDocumentLines / share;
        // 25,000 for ACME and 2,500 for each other team. The line insert below writes the divisor
        // 4 into its SQL, so a change to kLinesPerDocument has to be made there as well, or lines
        // and documents no longer match.
        const int documents = documentLines / kLinesPerDocument;
        // A bank, the control and tax accounts, then expenses, revenues, assets and liabilities.
        exec(db,
             QStringLiteral(
                 "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, Obsolete) "
                 "SELECT ?, CAST(1000 + n AS TEXT), 'Account ' || CAST(n AS TEXT), CASE WHEN n < "
                 "5 THEN 'Actif' WHEN n % 4 = 0 THEN 'Dépense' WHEN n % 4 = 1 THEN 'Revenu' WHEN "
                 "n % 4 = 2 THEN 'Actif' ELSE 'Passif' END, CASE n WHEN 0 THEN 'Banque' WHEN 1 "
                 "THEN 'CAR' WHEN 2 THEN 'TAX1' WHEN 3 THEN 'TAX2' WHEN 4 THEN 'CAP' ELSE '' END, "
                 "0 FROM (%1) AS g")
                 .arg(series),
             {team, 0, kAccounts - 1});
        // Journal entries of two lines, every tenth with its reversal, in slices, each well
        // within the server's statement time limit on a loaded machine.
        for (int first = 0; first < journalLines; first += kSlice)
            exec(
                db,
                QStringLiteral(
                    "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                    "EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, CreditAmount, "
                    "Succursale, ContactType) SELECT ?, 'G' || CAST(n / 2 AS TEXT), CASE WHEN n % "
                    "20 "
                    "< 2 THEN 'GL reversed' ELSE 'GL' END, %2 || ' 00:00:00', CASE WHEN n % 2 = 0 "
                    "THEN CAST(1005 + n % 190 AS TEXT) ELSE '' END, CASE WHEN n % 2 = 0 THEN (n % "
                    "997) + 0.25 ELSE 0 END, CASE WHEN n % 2 = 1 THEN CAST(1005 + (n + 7) % 190 AS "
                    "TEXT) ELSE '' END, CASE WHEN n % 2 = 1 THEN ((n - 1) % 997) + 0.25 ELSE 0 "
                    "END, "
                    "'S1', 'Client' FROM (%1) AS g")
                    .arg(series, day),
                {team, first, std::min(journalLines, first + kSlice) - 1});
        // Cheques and invoices in turn, in every status, with their lines.
        exec(db,
             QStringLiteral(
                 "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
                 "Trx_Date, Trx_Cashed_Date, Invoice_Number, BankAccountGL) SELECT ?, CASE WHEN n "
                 "% 2 = 0 THEN 'C' ELSE 'F' END || CAST(n AS TEXT), CASE WHEN n % 2 = 0 THEN 'AP' "
                 "ELSE 'AR' END, CASE n % 10 WHEN 0 THEN 'En Circulation' WHEN 2 THEN 'Encaissé' "
                 "WHEN 4 THEN 'À Émettre' WHEN 6 THEN 'Annulé' WHEN 8 THEN 'Encaissé' WHEN 1 THEN "
                 "'À Recevoir' WHEN 3 THEN 'Encaissé' WHEN 5 THEN 'Incomplet' ELSE 'À Recevoir' "
                 "END, %2, %2, 'N/A', '1000' FROM (%1) AS g")
                 .arg(series, day),
             {team, 0, documents - 1});
        for (int first = 0; first < documentLines; first += kSlice)
            exec(
                db,
                QStringLiteral(
                    "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                    "InvoiceNumber, EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, "
                    "CreditAmount, Tax1Amount, Tax2Amount, Revision, Succursale, ContactType) "
                    "SELECT "
                    "?, CASE WHEN (n / 4) % 2 = 0 THEN 'C' ELSE 'F' END || CAST(n / 4 AS TEXT), "
                    "CASE "
                    "WHEN (n / 4) % 2 = 0 THEN 'AP' ELSE 'AR' END, 'N/A', %2, CASE WHEN (n / 4) % "
                    "2 = "
                    "0 THEN CAST(1005 + 4 * (n % 45) AS TEXT) WHEN n % 4 = 3 THEN '1000' ELSE '' "
                    "END, "
                    "CASE WHEN (n / 4) % 2 = 0 OR n % 4 = 3 THEN (n % 503) + 0.10 ELSE 0 END, CASE "
                    "WHEN (n / 4) % 2 = 1 AND n % 4 <> 3 THEN CAST(1006 + 4 * (n % 45) AS TEXT) "
                    "ELSE "
                    "'' END, CASE WHEN (n / 4) % 2 = 1 AND n % 4 <> 3 THEN (n % 503) + 0.10 ELSE 0 "
                    "END, ((n % 503) + 0.10) * 0.05, ((n % 503) + 0.10) * 0.09975, CASE WHEN (n / "
                    "4) "
                    "% 2 = 1 AND n % 4 = 3 THEN -1 ELSE 0 END, 'S1', CASE WHEN n % 9 = 0 THEN "
                    "'Agent' "
                    "ELSE 'Client' END FROM (%1) AS g")
                    .arg(series, day),
                {team, first, std::min(documentLines, first + kSlice) - 1});
    }
    // As the server's own vacuum leaves a table at rest: its pages marked visible, so that the
    // index alone answers.
    db.probe().exec(CurrentEngine() == TestEngine::Postgres ? QStringLiteral("VACUUM ANALYZE")
                                                            : QStringLiteral("ANALYZE"));
}

// Reads the accounts through the probe rather than the data road, and builds a new table on each
// call. The default control accounts are applied once all rows are in.
accounting::StatementAccounts listed(TestDatabase& db)
{
    accounting::StatementAccounts t;
    const Recordset rs = db.probe().rows(
        QStringLiteral("SELECT * FROM PostesGL WHERE NoOrganisme = ? ORDER BY PosteGL"),
        {QStringLiteral("ACME")});
    for (int r = 0; r < rs.rowCount(); ++r)
        t.append(accounting::StatementAccountOf(RowReader(rs, r), false));
    t.ApplyDefaultControlAccounts();
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    // QApplication picks its platform plugin when it is constructed, so this has to come first. It
    // lets the bench run without a display, and a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    accounting::RegisterAccountingTables(Schema::instance());
    TestDatabase db;
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("BOSS")).logIn())
        qFatal("no session");
    layOut(db);
    // Answers any message with Ok at once, so that none waits for a user in the middle of a timed
    // run.
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("PostesGL");
    Session().UiLanguage = QStringLiteral("FRENCH");
    QTemporaryDir folder;
    SetProgramFolder(folder.path());

    // The whole run (the table from the list, both computations, the balances, the pages) in turns
    // with its eight statements through the engine's own C API.
    RawReader raw(db);
    // The second day is the eve of the statement period, which starts on 2024-01-01. The data runs
    // on to 2024-12-30, so there are lines after both cut-off days.
    const QString cutoffs[] = {QStringLiteral("2024-06-30"), QStringLiteral("2023-12-31")};
    QList<SqlStatement> statements;
    {
        // This table and TrialBalance serve only to build the statements, outside the timed part;
        // the raw side therefore pays nothing for making SQL text.
        accounting::StatementAccounts t = listed(db);
        accounting::TrialBalance tb(Session(), t, {});
        for (const QString& c : cutoffs)
            statements << tb.chequeLinesStatement(c) << tb.chequePaymentsStatement(c)
                       << tb.invoicesStatement(c) << tb.journalStatement(c);
    }
    int rows = 0;
    const quorvane::bench::Interleaved whole = quorvane::bench::Interleave(
        5,
        [&] {
            // Listing the accounts is timed as part of the run. A new table each round keeps the
            // totals of the round before out of this one.
            accounting::StatementAccounts t = listed(db);
            accounting::TrialBalance tb(Session(), t, {});
            // The first computation fills the totals up to the end of the period, the second those
            // up to the day before it starts. The loop below needs both.
            if (!tb.ComputeTrialBalance(cutoffs[0], accounting::kTotalColumns) ||
                !tb.ComputeTrialBalance(cutoffs[1], accounting::kPriorColumns))
                qFatal("computation failed");
            accounting::StatementRun run;
            run.accounts = &t;
            run.StatementStart = QStringLiteral("2024-01-01");
            run.StatementEnd = cutoffs[0];
            // What moved within the period is the total less the prior total: debits of 900 up to
            // June 30 and 600 up to December 31 add 300. The subtraction is done on the totals as
            // computed, before the row is handed to ApplyBalanceRules.
            for (accounting::StatementAccount& a : t.rows()) {
                run.PeriodDebitTotal += a.TotalDebits - a.PriorDebits;
                run.PeriodCreditTotal += a.TotalCredits - a.PriorCredits;
                accounting::ApplyBalanceRules(a, true);
            }
            // QTemporaryDir gives its path without a closing slash, so one is added here. The
            // pages get their names before the three writers run.
            accounting::NameStatementPages(run, folder.path() + QStringLiteral("/"));
            if (!accounting::WriteRevenueExpensePage(run) ||
                !accounting::WriteBalanceSheetPage(run) || !accounting::WriteTrialBalancePage(run))
                qFatal("pages not written");
            rows = t.AccountCount();
        },
        [&] {
            // The raw side only reads rows. The account list, the balances and the pages weigh on
            // the other side alone, so this ratio covers more than the cost of the data road.
            for (const SqlStatement& st : statements)
                raw.read(st);
        });
    std::printf("trial balance, %d journal and %d document lines a team among %d teams: the whole "
                "run (8 queries, %d accounts, 3 pages) %s, aim under 1000 ms; its 8 statements "
                "through the engine C API %s, ratio %.2f\n",
                kJournalLines, kDocumentLines, kTeams, rows, whole.road.text().c_str(),
                whole.reference.text().c_str(), whole.ratio());
    quorvane::bench::Figure(QStringLiteral("trial balance, whole run"), whole.road);

    // Each query through the road against the engine's own C API, interleaved.
    accounting::StatementAccounts t = listed(db);
    accounting::TrialBalance tb(Session(), t, {});
    const QString cutoff = QStringLiteral("2024-06-30");
    // The four statements are built once, before any timing, and both sides of each comparison run
    // the same object.
    const struct {
        const char* name;
        SqlStatement statement;
    } queries[] = {{"cheque lines", tb.chequeLinesStatement(cutoff)},
                   {"cheque payments", tb.chequePaymentsStatement(cutoff)},
                   {"invoices and receipts", tb.invoicesStatement(cutoff)},
                   {"journal lines", tb.journalStatement(cutoff)}};
    for (const auto& q : queries) {
        // The engine's plan, run on PostgreSQL, so that a slow one shows beside its time.
        const SqlStatement plan = quorvane::bench::PlanStatement(q.statement);
        // The plan text is taken from the last column, which fits both PostgreSQL's single-column
        // plan and SQLite's, where the detail comes last. Without a result nothing is printed and
        // the timing goes on.
        if (const auto rs = ServerCallRetry(Session()).ReturnRs(plan))
            for (int i = 0; i < rs->rowCount(); ++i)
                std::printf("plan: %s\n", qPrintable(rs->value(i, rs->columnCount() - 1).toText()));
        int roadRows = 0;
        int rawRows = 0;
        const quorvane::bench::Interleaved times = quorvane::bench::Interleave(
            7,
            [&] {
                // Each round opens its own call, so the cost of setting one up is counted in the
                // road time.
                ServerCallRetry call(Session());
                roadRows = call.ReturnRs(q.statement)->rowCount();
            },
            [&] { rawRows = raw.read(q.statement).rowCount(); });
        // Both row counts are printed side by side, because the ratio means something only if the
        // two sides read the same rows.
        std::printf("trial balance query, %s: %d rows (reference %d), data road %s, engine C API "
                    "%s, ratio %.2f (aim at most 1.30)\n",
                    q.name, roadRows, rawRows, times.road.text().c_str(),
                    times.reference.text().c_str(), times.ratio());
        quorvane::bench::Figure(
            QStringLiteral("trial balance query, %1").arg(QLatin1String(q.name)), times.road);
    }
    // Takes the automatic answer away again before the locals of main are destroyed.
    SetMessageHandler({});
    return 0;
}
