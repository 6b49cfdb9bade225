// The schedule chart of a 30-person team over a year (about 100,000 planned and worked time
// rows): opening the window (both reads, the tree and the bars in sight drawn), and one redraw
// of the visible range, the work of every scroll step. Without QUORVANE_TEST_ENGINE it runs on
// both engines and prints their ratio.
#include "accounting/accounting_tables.h"
#include "activities/activity_tables.h"
#include "admin/admin_tables.h"
#include "agenda/schedule/form_cedule.h"
#include "agenda/schedule/gantt_chart.h"
#include "contacts/contact_tables.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/window_registry.h"
#include "core/values/local_zone.h"
#include "core/values/session_state.h"
#include "shared_windows/tests/test_window_host.h"
#include "time/time_rules.h"
#include "timedata/time_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QScrollBar>
#include <QTreeWidget>
#include <cstdio>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::MedianMs;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{
// The bulk insert further down spells these two counts out in its SQL text (n % 30 and (n / 30) %
// 4), so a change here needs the same change there, or time rows will name people and activities
// that don't exist.
constexpr int kPersons = 30;
constexpr int kActivities = 4;
// Rows are numbered 0 to kRows - 1, which is why the insert binds kRows - 1 as its inclusive upper
// bound.
constexpr int kRows = 100000;
} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that. A value already in the environment is kept, which lets the bench run on a real
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does at start: a chart converts every bar's moments to local time.
    quorvane::core::CacheLocalZone();
    QApplication app(argc, argv);
    // A negative result means this process is to do the measuring itself; zero or more is a
    // finished exit code. The test comes before any table is registered or database made.
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    Schema& schema = Schema::instance();
    admin::RegisterAdminTables(schema);
    contacts::RegisterContactTables(schema);
    accounting::RegisterAccountingTables(schema);
    timesheets::RegisterTimeTables(schema);
    activities::RegisterActivityTables(schema);
    TestDatabase db;
    if (!SessionBuilder(db).team(QStringLiteral("TEAM1")).user(QStringLiteral("JDOE")).logIn())
        qFatal("no session");
    DatabaseProbe& p = db.probe();
    for (int i = 0; i < kPersons; ++i) {
        // The number is padded to two digits, so person 7 is "TEAM1 QuorMember P07". The CASE in
        // the time rows' insert pads the same way, and the two texts must stay equal for rows to
        // find their person.
        const QString number = QStringLiteral("TEAM1 QuorMember P%1").arg(i, 2, 10, QChar('0'));
        p.exec(QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, "
                              "eFirstName, eContactName, Actif, ActiveUntilDate) VALUES ('TEAM1', "
                              "?, ?, ?, 'Member', 1, '2099-12-31')"),
               {FieldValue(QStringLiteral("P%1").arg(i)), FieldValue(number),
                FieldValue(QStringLiteral("Person %1").arg(i, 2, 10, QChar('0')))});
        // Everyone belongs to all four activities, GP0 to GP3, with types alternating between
        // Type0 and Type1. The same a % 2 rule returns in Groups and in the time rows.
        for (int a = 0; a < kActivities; ++a)
            p.exec(QStringLiteral("INSERT INTO GroupMembers (NoOrganisme, ContactNumber, "
                                  "GroupNumber, GroupType, Deleted) VALUES ('TEAM1', ?, ?, ?, 0)"),
                   {FieldValue(number), FieldValue(QStringLiteral("GP%1").arg(a)),
                    FieldValue(QStringLiteral("Type%1").arg(a % 2))});
    }
    for (int a = 0; a < kActivities; ++a)
        p.exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, IsGrouping, "
                              "GroupType, GroupName, GroupColor, Obsolete) VALUES ('TEAM1', ?, 0, "
                              "?, ?, ?, 0)"),
               {FieldValue(QStringLiteral("GP%1").arg(a)),
                FieldValue(QStringLiteral("Type%1").arg(a % 2)),
                FieldValue(QStringLiteral("Activity %1").arg(a)), FieldValue(255 << (a * 4))});
    // A year from the chart's default start date, planned and worked rows alternating.
    const QString from = timesheets::WeekSunday(ServerNow(Session()).date())
                             .addDays(-7)
                             .toString(QStringLiteral("yyyy-MM-dd"));
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    // Both forms take one value, the last number, and yield 0 up to and including it: bound to
    // 99,999 they give 100,000 rows.
    const QString series = pg ? QStringLiteral("SELECT generate_series(0, ?) AS n")
                              : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT "
                                               "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    // 364 days is 52 whole weeks, so row 365 falls on day 1 again and no row lies beyond day 363
    // from the start date.
    const QString day = pg ? QStringLiteral("to_char(CAST(? AS date) + (n % 364), 'YYYY-MM-DD')")
                           : QStringLiteral("date(?, '+' || (n % 364) || ' days')");
    // Row 65, for example, goes to P05 (65 % 30), GP2 (65 / 30 = 2) and Type0, with ScheduledTime
    // 1, on day 65. The space in "n % 2" matters: without it, arg() would take the text for its
    // own %2 marker.
    const QString insert =
        QStringLiteral(
            "INSERT INTO TimeByDay (NoOrganisme, Deleted, AgendaItem, ScheduledTime, "
            "ContactNumber, ActivityNumber, ActivityType, ActivityDate, ActivityDateTime, "
            "PeriodStart, ActivityMinutes, Description) SELECT 'TEAM1', 0, 0, n % 2, 'TEAM1 "
            "QuorMember P' || CASE WHEN n % 30 < 10 THEN '0' ELSE '' END || CAST(n % 30 AS "
            "TEXT), 'GP' || CAST((n / 30) % 4 AS TEXT), 'Type' || CAST(((n / 30) % 4) % 2 AS "
            "TEXT), d, d || ' 09:00:00', d, 120, 'Work' FROM (SELECT n, %2 AS d FROM (%1) AS "
            "g) AS h")
            .arg(series, day);
    // The date expression stands before the series in the finished text, so its placeholder comes
    // first: the start date is bound, then the last row number.
    if (!p.exec(insert, {FieldValue(from), FieldValue(kRows - 1)}))
        qFatal("rows not laid out: %s", qPrintable(p.lastError()));
    // Statistics are gathered after the bulk insert, so that the planner knows the table's real
    // size when the chart reads it.
    p.exec(pg ? QStringLiteral("ANALYZE") : QStringLiteral("ANALYZE"));

    Windows().add(QString::fromLatin1(agenda::FormCedule::kWindowName),
                  [](WindowHost& h) -> QWidget* { return new agenda::FormCedule(h); });
    quorvane::testing::TestWindowHost host;
    host.main().resize(1400, 900);
    int bars = 0;
    int drawn = 0;
    // Each round also closes the window, and sending the DeferredDelete events by hand carries out
    // deletions that would otherwise wait for an event loop, which isn't running here. The timing
    // therefore covers opening and closing.
    const double open = MedianMs(7, [&] {
        QWidget* w = host.ShowChildWindow(QString::fromLatin1(agenda::FormCedule::kWindowName));
        auto* chart = qobject_cast<agenda::FormCedule*>(w);
        bars = chart->model().timeCount();
        drawn = chart->GantChart->drawnBars();
        host.CloseChildWindow(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    // This window stays open for the redraw measures. Its size and the expanded tree decide how
    // many lanes and bars are in sight, so changing either changes the figures.
    auto* chart = qobject_cast<agenda::FormCedule*>(
        host.ShowChildWindow(QString::fromLatin1(agenda::FormCedule::kWindowName)));
    chart->resize(1300, 800);
    chart->GantChart->tree()->expandAll();
    // The year's range: the widest a scroll step redraws.
    chart->ComboStartStopTimes->setCurrentIndex(35);
    // Pending layout and paint events are handled now, so that the scroll bar has its final range
    // and their cost stays out of the first timed step.
    QApplication::processEvents();
    QScrollBar* scroll = chart->GantChart->tree()->verticalScrollBar();
    int step = 0;
    const double redraw = MedianMs(61, [&] {
        // Each step moves on by seven and wraps around: with a maximum of 50 the positions run 0,
        // 7, up to 49, then 6. std::max keeps the modulo from dividing by zero when everything
        // fits without scrolling.
        scroll->setValue((step++ * 7) % std::max(1, scroll->maximum()));
        chart->GantChart->redraw();
    });
    // The whole frame of a scroll step: the scroll's own redraw and the lanes painted.
    QWidget* lanes = chart->GantChart->view()->viewport();
    const double frame = MedianMs(61, [&] {
        scroll->setValue((step++ * 7) % std::max(1, scroll->maximum()));
        // repaint() paints at once, whereas update() would only queue the work and leave it
        // outside the timing.
        lanes->repaint();
    });
    // The two bar counts differ: the first was taken while the window was being opened, the second
    // is read here, after the last scroll step.
    std::printf("schedule chart on %s, %d persons, %d time rows read: open (read, tree, bars in "
                "sight, %d drawn) %.1f ms (aim under 300: %s); redraw of the visible year after "
                "a scroll step (%d bars) %.2f ms, with the lanes painted %.2f ms (aim under 16.7: "
                "%s)\n",
                CurrentEngine() == TestEngine::Postgres ? "PostgreSQL" : "SQLite", kPersons, bars,
                drawn, open, open < 300 ? "met" : "not met", chart->GantChart->drawnBars(), redraw,
                frame, frame < 16.7 ? "met" : "not met");
    quorvane::bench::Figure(QStringLiteral("schedule chart open"), open);
    quorvane::bench::Figure(QStringLiteral("schedule chart scroll step painted"), frame);
    // A missed aim is only printed; it doesn't change the exit code.
    return 0;
}
