// The time export on 1,000,000 TimeByDay rows of ten teams: the time-worked file of a period
// holding one team's 100,000 entries written whole, its read through the data road in turns with
// the same statement on the engine connection and on the engine's own C API, and the payroll sums
// of that period in one round trip, in turns with the C API.
// Without QUORVANE_TEST_ENGINE it runs on both engines and prints their ratio.
#include "activities/activity_tables.h"
#include "admin/admin_tables.h"
#include "core/data/connection_string.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sqlite_unicode.h"
#include "core/testing/test_database.h"
#include "core/values/csv_writer.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "time/export/time_export.h"
#include "timedata/time_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>
#include <string>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::MedianMs;
using quorvane::bench::RawReader;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;
using quorvane::timesheets::TimeExport;

namespace
{

// Rows are dealt to the ten teams by n % 10, so each gets 100,000, the count that main checks
// after the reads.
constexpr int kRows = 1000000;
// The period is four whole weeks, Sunday to Saturday, both ends included. The SQL in fill()
// repeats the first date as text, so the two must change together.
const QDate kStart(2024, 1, 7);
const QDate kEnd(2024, 2, 3);

// Needs the tables to exist already. The time rows come first, from one INSERT ... SELECT over a
// number series; then the people, week sheets and activities whose keys those rows carry.
void fill(TestDatabase& db)
{
    DatabaseProbe& probe = db.probe();
    const bool pg = db.engine() == TestEngine::Postgres;
    // Ten teams of 100 people over four weeks from Sunday 2024-01-07.
    const QString week =
        pg ? QStringLiteral("to_char(DATE '2024-01-07' + 7 * ((n / 1000) % 4), 'YYYY-MM-DD')")
           : QStringLiteral("date('2024-01-07', '+' || (7 * ((n / 1000) % 4)) || ' days')");
    // Integer division spreads the rows over the days. Row 25,003 has week (25003 / 1000) % 4 = 1
    // and weekday (25003 / 4000) % 7 = 6, so its date is 2024-01-20 in the week starting
    // 2024-01-14. The largest offset, 21 + 6 days, lands on kEnd.
    const QString day =
        pg ? QStringLiteral("to_char(DATE '2024-01-07' + 7 * ((n / 1000) % 4) + (n / 4000) % 7, "
                            "'YYYY-MM-DD')")
           : QStringLiteral("date('2024-01-07', '+' || (7 * ((n / 1000) % 4) + (n / 4000) % 7) "
                            "|| ' days')");
    // The values follow the column order of the insert text below. Row 25,003 belongs to TEAM3,
    // person P0 and activity P111. The activity name holds an apostrophe, a comma, double quotes
    // and an accent, so the written file has to deal with quoting and encoding on each line.
    const QString select =
        QStringLiteral(
            "SELECT 'TEAM' || CAST(n % 10 AS TEXT), 'TEAM' || CAST(n % 10 AS TEXT) || "
            "' QuorMember P' || CAST((n / 10) % 100 AS TEXT), %1, %2, %2 || ' 09:00:00', "
            "'Projet', 'P' || CAST(100 + (n / 7) % 20 AS TEXT), 'Chantier d''été, \"B\"', "
            "450, 7.5, CASE WHEN n % 5 = 0 THEN 1 ELSE 0 END, CASE WHEN n % 5 = 0 THEN 1.5 "
            "ELSE 1 END, 40, 20, 55.5, 1, 30, 25, 60, n % 2, 0, 0, 0, 'Nord'")
            .arg(week, day);
    const QString insert = QStringLiteral(
        "INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, ActivityDate, "
        "ActivityDateTime, ActivityType, ActivityNumber, ActivityName, ActivityMinutes, "
        "ActivityDuration, Overtime, OvertimeRate, TaskPriceBuy, TaskPriceInternal, "
        "TaskPriceSell, TaskBillable, ContactDollar3, ContactDollar5, ContactDollar6, "
        "ContactYesNo2, AgendaItem, Deleted, ScheduledTime, Succursale) ");
    // Both forms take the same two values, the first and the last row number, both included.
    // SQLite's recursive WITH has to stand before the INSERT, which is why the pieces are joined
    // in a different order.
    const QString sql =
        pg ? insert + select +
                 QStringLiteral(
                     " FROM generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral(
                 "WITH RECURSIVE s(n) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT n + 1 FROM s "
                 "WHERE n < ?) ") +
                 insert + select + QStringLiteral(" FROM s");
    // In ten statements, each within the server's statement time limit.
    constexpr int kChunk = kRows / 10;
    // The first statement covers 0 to 99,999, the next 100,000 to 199,999, and so on. kRows has to
    // stay a multiple of ten for the last one to end exactly at kRows - 1.
    for (int from = 0; from < kRows; from += kChunk) {
        if (!probe.exec(sql, {from, from + kChunk - 1}))
            qFatal("cannot fill the bench table: %s", qPrintable(probe.lastError()));
    }
    for (int team = 0; team < 10; ++team) {
        const QString code = QStringLiteral("TEAM%1").arg(team);
        // P0 to P99 match the (n / 10) % 100 of the time rows, and the contact number is built
        // from the same text as there.
        for (int p = 0; p < 100; ++p) {
            const QString person = code + QStringLiteral(" QuorMember P%1").arg(p);
            probe.exec(QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, "
                                      "eFirstName, eContactName, EmployeeNumber, Actif) VALUES "
                                      "(?, ?, ?, 'Zoé', 'O''Neil', ?, 1)"),
                       {code, QStringLiteral("P%1").arg(p), person, QString::number(1000 + p)});
            // One signed sheet per person and week. The ISO date text is the same form as the
            // PeriodStart of the time rows, 2024-01-07 to 2024-01-28.
            for (int w = 0; w < 4; ++w)
                probe.exec(
                    QStringLiteral("INSERT INTO TimeSheets (NoOrganisme, ContactNumber, "
                                   "PeriodStart, Adjustment, Signed) VALUES (?, ?, ?, 0, 1)"),
                    {code, person, kStart.addDays(7 * w).toString(Qt::ISODate)});
        }
        // P100 to P119 are the twenty activity numbers that 100 + (n / 7) % 20 can give.
        for (int a = 0; a < 20; ++a)
            probe.exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupType, "
                                      "GroupName, IsGrouping) VALUES (?, ?, 'Projet', ?, 0)"),
                       {code, QStringLiteral("P%1").arg(100 + a), QStringLiteral("Chantier")});
    }
    // Without fresh statistics after a million inserts, the planner could choose its plans for a
    // table of quite another size.
    probe.exec(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    Schema& schema = Schema::instance();
    admin::RegisterAdminTables(schema);
    activities::RegisterActivityTables(schema);
    timesheets::RegisterTimeTables(schema);
    TestDatabase db;
    QTemporaryDir folder;
    // The temporary directory is removed when folder goes out of scope at the end of main, so it
    // has to outlive each write and the size check below.
    SetProgramFolder(folder.path());
    SessionState& s = Session();
    db.prepareSession(s);
    s.CurrentWindowName = QStringLiteral("ExportPay");
    // The exported team must be one of TEAM0 to TEAM9; TEAM3 owns the rows where n % 10 is 3.
    s.CurrentTeam = QStringLiteral("TEAM3");
    s.CurrentUserID = QStringLiteral("P1");
    s.UiLanguage = QStringLiteral("FRENCH");
    s.UserPermissions = QStringLiteral("0000100000");
    {
        // The first call lays out the schema.
        ServerCallRetry call(s);
        call.ReturnRs(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM TimeByDay")));
    }
    // Comes after the call above, since the inserts need its tables.
    fill(db);

    TimeExport writers(s, {kStart, kEnd});
    // The statement is kept and handed to all three readers, so that they run the same text with
    // the same values.
    const SqlStatement worked = writers.timeWorkedStatement();
    // Plans are printed before anything is timed. On PostgreSQL asking for one also runs the
    // statement. The plan's text is in the last column on both engines.
    if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN")) {
        for (const SqlStatement& st : {worked, writers.payrollStatement()}) {
            const SqlStatement asked = quorvane::bench::PlanStatement(st);
            const Recordset plan = db.probe().rows(asked.text, asked.params);
            for (int i = 0; i < plan.rowCount(); ++i)
                std::printf("  plan: %s\n",
                            qPrintable(plan.value(i, plan.columnCount() - 1).toText()));
        }
    }
    int rows = 0;
    // Times the export as a user gets it, in one call; the three measures further down time its
    // parts one by one.
    const double file = MedianMs(5, [&] {
        if (!writers.ExportTimeWorked())
            qFatal("the time-worked file was not written");
    });
    // The read in turns with the engine connection's and the C API's.
    RawReader raw(db);
    int rawRows = 0;
    // Each round makes a new call object. A read without a result sets rows to -1, which the count
    // check below then turns into a stop.
    const auto roadRead = [&] {
        ServerCallRetry call(s);
        const auto rs = call.ReturnRs(worked);
        rows = rs ? rs->rowCount() : -1;
    };
    // Taking turns makes a slow spell of the machine weigh on both sides, so the ratio holds
    // better than that of two separate runs.
    const quorvane::bench::Interleaved connection = quorvane::bench::Interleave(
        7, roadRead, [&] { db.probe().rows(worked.text, worked.params); });
    const quorvane::bench::Interleaved api =
        quorvane::bench::Interleave(7, roadRead, [&] { rawRows = raw.read(worked).rowCount(); });
    // 1,000,000 rows over ten teams, all dated within the period, make 100,000. Equal counts on
    // both sides also show that the ratio compares reads of the same size.
    if (rows != 100000 || rawRows != rows)
        qFatal("the period holds %d entries (raw %d), not 100000", rows, rawRows);

    // Where the file's time goes: its read, its lines, its save.
    std::optional<Recordset> read;
    // The last round's recordset stays in read, as the input of the next measure.
    const double readMs = MedianMs(3, [&] {
        ServerCallRetry call(s);
        read = call.ReturnRs(worked);
    });
    CsvWriter composed;
    // Only turns rows already in memory into lines; the result is kept for the save below, so
    // neither the read nor the disk counts here.
    const double composeMs = MedianMs(3, [&] { composed = writers.timeWorkedFile(*read); });
    const double saveMs = MedianMs(3, [&] {
        if (!composed.save(TimeExport::AccessFolder() + "TimeWorked.csv"))
            qFatal("the time-worked file was not saved");
    });

    const SqlStatement payroll = writers.payrollStatement();
    int lines = 0;
    int rawLines = 0;
    // The sums take eleven rounds where the long reads take seven. lines and rawLines are printed
    // side by side, so a difference between the two sides shows in the output.
    const quorvane::bench::Interleaved sums = quorvane::bench::Interleave(
        11,
        [&] {
            ServerCallRetry call(s);
            const auto rs = call.ReturnRs(payroll);
            lines = rs ? rs->rowCount() : -1;
        },
        [&] { rawLines = raw.read(payroll).rowCount(); });
    // Reads the size from the path the save rounds have just written, while the temporary
    // directory still exists.
    const qint64 bytes = QFileInfo(TimeExport::AccessFolder() + "TimeWorked.csv").size();

    std::printf("time export (%s), %d TimeByDay rows of ten teams, a period of %d entries:\n",
                quorvane::testing::EngineName(), kRows, rows);
    std::printf("  TimeWorked.csv written whole: %.0f ms, %lld bytes (aim: under 2000 ms on "
                "SQLite)\n",
                file, static_cast<long long>(bytes));
    std::printf("    of which the read %.0f ms, the lines %.0f ms, the save %.0f ms\n", readMs,
                composeMs, saveMs);
    std::printf("  its read: data road %s / engine connection %s = %.2fx; in turns with the C "
                "API: data road %s / C API %s = %.2fx (aim: at most 1.3x)\n",
                connection.road.text().c_str(), connection.reference.text().c_str(),
                connection.ratio(), api.road.text().c_str(), api.reference.text().c_str(),
                api.ratio());
    std::printf("  payroll sums, one round trip: data road %s, %d lines (reference %d), C API %s, "
                "ratio %.2f (aim: under 200 ms)\n",
                sums.road.text().c_str(), lines, rawLines, sums.reference.text().c_str(),
                sums.ratio());
    quorvane::bench::Figure(QStringLiteral("time export, file written whole"), file);
    // The read was timed twice, against two references; the figure comes from the turns with the C
    // API.
    quorvane::bench::Figure(QStringLiteral("time export, its read"), api.road);
    quorvane::bench::Figure(QStringLiteral("time export, payroll sums"), sums.road);
    return 0;
}
