// The cheque window on a team of 100,000 supplier cheques among 1,000,000 Transactions rows: the
// outstanding list with its totals (one round trip), the next cheque number, and 500 cheques
// cashed as one selection, each through the window's logic and counted in calls; the list and
// totals read against the same two statements through the engine's own C API. Without
// QUORVANE_TEST_ENGINE it runs on both engines and prints their ratio.
#include "accounting/accounting_tables.h"
#include "accounting/cheques/form_cheques_logic.h"
#include "core/data/schema.h"
#include "core/testing/counting_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/raw_reader.h"

#include <QApplication>
#include <cstdio>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::Interleave;
using quorvane::bench::MedianMs;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// The next cheque number is checked against this count: the highest laid out is 100000, so a
// change here asks for a new expected text in main.
constexpr int kTeams = 10;
constexpr int kPerTeam = 100000;
// Must stay below the outstanding cheques of either account. Of the 5,000 per team, 1,666 have n
// divisible by 60 and lie on 1010, the other 3,334 on 1000.
constexpr int kSelection = 500;

// Each team's cheques: one in twenty outstanding, one in a hundred cancelled, one in a hundred
// still to issue (no number yet), one in two hundred a destroyed form, the rest cashed over
// two years; numbered 000001 upwards, on two bank accounts.
void layOut(TestDatabase& db)
{
    // The series is a subquery giving n between two bound values, so its two placeholders come
    // after the two for the team in the parameter list.
    const QString series = quorvane::bench::NumberSeries(CurrentEngine() == TestEngine::Postgres);
    for (int t = 0; t < kTeams; ++t) {
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        // The blank after each SQL modulo sign matters: arg would read "%20" as a place marker,
        // while "% 20" is left alone. The number is padded by cutting six characters from '00000'
        // and n, starting at the length of n: 42 gives '0000042' from position 2, so '000042', and
        // 100000 gives '100000'. The cashed date falls on the 28th, valid in every month: n = 21
        // gives 2025-10-28. The put-back in main relies on no row being laid out with the 31st.
        if (!db.probe().exec(
                QStringLiteral(
                    "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                    "Status, Obsolete, Trx_Number, Trx_Date, Trx_Printed_Date, Trx_Cashed_Date, "
                    "Invoice_Total, Trx_Amount, ContactType, ContactNumber, ContactName, "
                    "BankAccountGL) SELECT ?, 'C' || CAST(1000000000 + n AS TEXT), 'AP', CASE "
                    "WHEN n % 20 = 0 THEN 'En Circulation' WHEN n % 100 = 1 THEN 'Annulé' WHEN "
                    "n % 100 = 3 THEN 'À Émettre' WHEN n % 200 = 5 THEN 'Destroyed' ELSE "
                    "'Encaissé' END, 0, CASE WHEN n % 100 = 3 THEN '' ELSE SUBSTR('00000' || "
                    "CAST(n AS TEXT), LENGTH(CAST(n AS TEXT)), 6) END, '2025-01-10', '2025-01-12', "
                    "'20' || CAST(24 + "
                    "n % 2 AS TEXT) || '-' || CASE WHEN n % 12 < 9 THEN '0' ELSE '' END || "
                    "CAST(n % 12 + 1 AS TEXT) || '-28', 100 + n % 1000, 0, 'Fournisseur', ? || "
                    "' Fournisseur ' || CAST(n % 3000 AS TEXT), 'Supplier ' || CAST(n % 3000 AS "
                    "TEXT), CASE WHEN n % 3 = 0 THEN '1010' ELSE '1000' END FROM (%1) AS g")
                    .arg(series),
                {team, team, 1, kPerTeam}))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    }
    // Only ACME gets its accounts, as it is the team that logs in; main stops unless the logic
    // finds exactly these two.
    for (const char* account : {"1000", "1010"})
        if (!db.probe().exec(QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, "
                                            "Description, Type, Code, Obsolete) VALUES ('ACME', "
                                            "?, 'Banque', 'Actif', 'Banque', 0)"),
                             {QString::fromLatin1(account)}))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    // Refreshes the planner's statistics after the bulk insert, so that the timed statements are
    // not planned on those of an empty table.
    db.probe().exec(QStringLiteral("ANALYZE"));
}

// An engine time of 0 means there is no reference, and leaves out the ratio along with its
// division. The limits are printed beside the figures and do not change the exit code.
void report(const char* what, int calls, int rows, double road, double engine, double limitMs)
{
    std::printf("cheque register, %d cheques of the team among %d rows: %s, %d call(s), %d rows: "
                "data road %.2f ms (limit %.0f ms)",
                kPerTeam, kPerTeam * kTeams, what, calls, rows, road, limitMs);
    if (engine > 0)
        std::printf(", engine C API %.2f ms, ratio %.2f (limit 1.30)", engine, road / engine);
    std::printf("\n");
    quorvane::bench::Figure(QStringLiteral("cheque register, %1").arg(QLatin1String(what)), road);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which picks its platform plugin when it is built; a
    // platform already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A code of 0 or more ends this process with it; a negative one means the measuring is done
    // here.
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    accounting::RegisterAccountingTables(Schema::instance());
    TestDatabase db;
    const QString rights = WithRightsChar(QStringLiteral("11111"), 11, kContactCheques);
    if (!SessionBuilder(db)
             .team(QStringLiteral("ACME"))
             .user(QStringLiteral("BOSS"))
             .rights(rights)
             .logIn())
        qFatal("no session");
    layOut(db);
    // Answers every message with Ok, so that none waits for a user in the middle of a timed run.
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("Cheques");
    // The wrapper takes the place of the session's server before the logic is built, and the local
    // pointer stays to reset and read the count. Set-up and put-back use the probe instead, so
    // they are not counted.
    auto counting = std::make_shared<core::testing::CountingDataServer>(Session().dataServer);
    Session().dataServer = counting;
    accounting::FormChequesLogic logic(Session());
    logic.firstActivation();
    if (logic.banks().size() != 2 || logic.allowed().isEmpty())
        qFatal("the first activation read no bank accounts or no contact type");
    RawReader raw(db);

    // The outstanding list of the first bank account, and its totals.
    const accounting::cheque_sql::ListParams p =
        logic.params(QStringLiteral(" NotCashed"), QString(), -1, 0);
    const SqlStatement list = accounting::cheque_sql::List(p, QStringLiteral("Trx_Number"), false);
    const SqlStatement totals = accounting::cheque_sql::Totals(p);
    int calls = 0, rows = 0;
    const auto search = Interleave(
        11,
        [&] {
            // Reset in each round, so the count reported is that of the last search and not a sum
            // over the rounds.
            counting->reset();
            const auto view = logic.search(p);
            if (!view)
                qFatal("search failed");
            calls = counting->calls();
            rows = view->rows.rowCount();
        },
        [&] {
            // Two reads stand against one search, because the search brings back the list and the
            // totals together.
            raw.read(list);
            raw.read(totals);
        });
    report("outstanding list with its totals", calls, rows, search.road.median,
           search.reference.median, 150);

    QString next;
    const double number = MedianMs(11, [&] {
        counting->reset();
        // A missing answer becomes an empty text, which the check below then refuses.
        next = logic.nextNumber(0).value_or(QString());
        calls = counting->calls();
    });
    // The last cheque laid out has n = 100000 and, as 100000 % 100 is 0, carries a number. The
    // answer is still 100001 after repeated asking, so asking does not use a number up.
    if (next != QLatin1String("100001"))
        qFatal("next number %s", qPrintable(next));
    report("next cheque number", calls, 1, number, 0, 20);

    // 500 outstanding cheques cashed as one selection, then put back untimed for the next run.
    const auto view = logic.search(p);
    // Taken once and used in every run, which holds only because each run ends by making the same
    // cheques outstanding again.
    QList<accounting::ChequeRow> selection;
    for (int r = 0; r < kSelection && r < view->rows.rowCount(); ++r)
        selection << accounting::ChequeRowAt(view->rows, r);
    std::vector<double> times;
    // Timed by hand rather than with MedianMs, since the put-back belongs to each run but must
    // stay out of its time.
    for (int run = 0; run < 7; ++run) {
        counting->reset();
        const auto start = std::chrono::steady_clock::now();
        const accounting::ChequeAction a = logic.store().cashSelection(
            p, QStringLiteral("Trx_Number"), false, selection, QStringLiteral("2025-01-31"));
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        calls = counting->calls();
        // One cheque left unchanged is enough to stop, as the time would then be for fewer than
        // the whole selection.
        if (!a.ok || a.notChanged != 0)
            qFatal("the selection was not cashed");
        // Finds the run's cheques by their cashed date alone: the laid-out dates all fall on the
        // 28th, so 2025-01-31 marks just those cashed above.
        if (!db.probe().exec(QStringLiteral("UPDATE Transactions SET Status = 'En Circulation', "
                                            "Trx_Cashed_Date = '' WHERE NoOrganisme = 'ACME' AND "
                                            "Status = 'Encaissé' AND Trx_Cashed_Date = "
                                            "'2025-01-31'")))
            qFatal("put back: %s", qPrintable(db.probe().lastError()));
    }
    report("500 cheques cashed in one batch, the list re-read", calls, kSelection,
           quorvane::bench::Median(times), 0, 200);
    SetMessageHandler({});
    return 0;
}
