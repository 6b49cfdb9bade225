// The week view of one person with five years of entries (about 10,000 rows) among 1,000,000
// TimeByDay rows: its entries and its sheet row in one ReturnTwoRs through the whole data road,
// against the same two statements run straight on the engine connection. The engine
// comes from QUORVANE_TEST_ENGINE; without it the bench runs on both and prints their ratio.
#include "core/data/connection_string.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_dialect.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"
#include "time/sheets/time_entry_store.h"
#include "timedata/time_tables.h"
#include "tools/benchmarks/benchmark_figures.h"

#include "core/data/database_probe.h"
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;
using quorvane::timesheets::TimeEntryStore;

namespace
{

// Fills a test database with a million time entries, then times the week view through
// ServerCallRetry and again with the same two statements on the engine connection. main points the
// two globals below at its own locals, which outlive the benchmark runs, because the benchmark
// functions receive nothing but their state. The order matters: the tables are registered, a first
// call lays out the schema, fill() writes the rows, and only then do the benchmarks run.
// RatioReporter keeps both times as they are reported and prints their ratio at the end.
TestDatabase* database = nullptr;
SessionState* session = nullptr;
const QString kPerson = QStringLiteral("BENCH QuorMember P0");
// A Wednesday in the week that starts on Sunday 2023-06-11. That is week 127 counted from
// 2021-01-03 (889 days / 7), and fill() stores the one sheet row under that same start date.
const QDate kDay(2023, 6, 14);

// 1,000,000 entries of 100 people; person P0 has every hundredth one: 10,000 entries over
// 260 weeks from 2021-01-03, about 38 a week.
void fill()
{
    DatabaseProbe& probe = database->probe();
    const bool pg = database->engine() == TestEngine::Postgres;
    // For P0's entry n = 12700, (n / 100) % 260 is 127, which gives 2023-06-11. SQLite binds ||
    // tighter than *, so the sum of days needs its own parentheses there.
    const QString week = pg ? QStringLiteral("to_char(DATE '2021-01-03' + 7 * ((n / 100) % 260), "
                                             "'YYYY-MM-DD')")
                            : QStringLiteral("date('2021-01-03', '+' || (7 * ((n / 100) % 260)) "
                                             "|| ' days')");
    // n / 26000 grows by one after each pass over the 260 weeks, and % 7 turns it into a day of
    // the week. P0's entries in week 127 are n = 12700, 38700, 64700 and so on, falling on Sunday,
    // Monday, Tuesday: 38 entries in all.
    const QString day =
        pg ? QStringLiteral("to_char(DATE '2021-01-03' + 7 * ((n / 100) % 260) + (n / 26000) % 7, "
                            "'YYYY-MM-DD')")
           : QStringLiteral("date('2021-01-03', '+' || (7 * ((n / 100) % 260) + (n / 26000) % 7) "
                            "|| ' days')");
    // The values follow the column order of the insert text below, so a new column goes into both.
    // Keep the space in n % 100: written as %100, Qt would read %10 as a place marker.
    const QString select =
        QStringLiteral("SELECT 'BENCH', 'BENCH QuorMember P' || CAST(n % 100 AS TEXT), %1, %2, "
                       "%2 || ' 09:00:00', 'Projet', 'GP00001', 'Chantier', 'Travaux d''été', "
                       "90, 1.5, n % 3, 1, 'BENCHUSER'")
            .arg(week, day);
    const QString insert = QStringLiteral(
        "INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, ActivityDate, "
        "ActivityDateTime, ActivityType, ActivityNumber, ActivityName, Description, "
        "ActivityMinutes, ActivityDuration, Amount, OvertimeRate, LastUpdatedBy) ");
    const QString sql =
        pg ? insert + select + QStringLiteral(" FROM generate_series(1, 1000000) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                            "WHERE n < 1000000) ") +
                 insert + select + QStringLiteral(" FROM s");
    if (!probe.exec(sql))
        qFatal("cannot fill the bench table: %s", qPrintable(probe.lastError()));
    probe.exec(QStringLiteral("INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, "
                              "Adjustment, Signed) VALUES ('BENCH', 'BENCH QuorMember P0', "
                              "'2023-06-11', 0, 1)"));
    // Gives the query planner statistics on the rows just written, so that it does not choose its
    // plans blindly.
    probe.exec(QStringLiteral("ANALYZE"));
}

void BM_WeekViewRoad(benchmark::State& state)
{
    TimeEntryStore store(*session);
    for (auto _ : state) {
        std::optional<Recordset> rows, sheet;
        ServerCallRetry call(*session);
        // The call object and both statements are made anew in each iteration, so their cost is
        // part of the road time. The direct bench builds its statements once, before its loop.
        call.ReturnTwoRs(store.weekQuery(kPerson, kDay, false), store.weekSheetQuery(kPerson, kDay),
                         rows, sheet);
        if (!call.ok() || !rows || rows->isEmpty() || !sheet || sheet->rowCount() != 1)
            state.SkipWithError("the week view read nothing");
        benchmark::DoNotOptimize(rows);
    }
}

// The same two statements straight on the engine connection, without the request envelope,
// the retry loop or the server's bookkeeping.
void BM_WeekViewDirect(benchmark::State& state)
{
    DatabaseProbe& probe = database->probe();
    TimeEntryStore store(*session);
    const SqlStatement statements[] = {store.weekQuery(kPerson, kDay, false),
                                       store.weekSheetQuery(kPerson, kDay)};
    for (auto _ : state) {
        qsizetype rows = 0;
        for (const SqlStatement& s : statements) {
            Recordset r = probe.rows(s.text, s.params);
            rows += r.rowCount();
            benchmark::DoNotOptimize(r);
        }
        if (rows == 0)
            state.SkipWithError("direct query read nothing");
    }
}

BENCHMARK(BM_WeekViewRoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WeekViewDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

class RatioReporter : public quorvane::bench::FigureReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        FigureReporter::ReportRuns(runs);
        // The function name is the key because the full run name also carries the minimum time as
        // a suffix and would not match the lookups in Finalize(). The times are in milliseconds
        // only because both benchmarks set that unit.
        for (const Run& r : runs)
            times[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double road = times["BM_WeekViewRoad"];
        const double raw = times["BM_WeekViewDirect"];
        // Looking up a missing name yields 0, so when a filter runs just one of the two
        // benchmarks, no ratio is printed and nothing is divided by zero.
        if (road > 0 && raw > 0)
            std::printf("week view (%s), 1 round trip: data road %.2f ms / direct %.2f ms = %.2fx "
                        "(aim: under 30 ms on SQLite)\n",
                        quorvane::testing::EngineName(), road, raw, road / raw);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // A code of 0 or more means the runs are already done and becomes the exit code; a negative
    // one lets this process go on with its single engine.
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    quorvane::timesheets::RegisterTimeTables(Schema::instance());
    TestDatabase db;
    database = &db;
    SessionState s;
    db.prepareSession(s);
    s.CurrentWindowName = QStringLiteral("GesTemps");
    // The same team that fill() writes into its rows.
    s.CurrentTeam = QStringLiteral("BENCH");
    session = &s;
    {
        // The first call lays out the schema.
        ServerCallRetry call(s);
        call.ReturnRs(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM TimeByDay")));
    }
    fill();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
