// The time-sheet summary on 1,000,000 TimeSheets rows: a 300-person team over ten years among
// six other teams. The list "to be Approved" and a 52-week list, each one round trip with its
// footers, against the same statement on the engine's own C API; then 200 sheets approved in
// one action, 100 of them with a five-line refund cheque. Without QUORVANE_TEST_ENGINE it runs on
// both engines and prints their ratio.
#include "accounting/accounting_tables.h"
#include "admin/admin_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "time/summary/form_time_sheet_summary_logic.h"
#include "timedata/time_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/raw_reader.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <tuple>
#include <vector>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::MedianMs;
using quorvane::bench::RawReader;
using quorvane::bench::SeriesInsert;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;
using namespace quorvane::timesheets;

namespace
{

// At 156,000 rows a team, a million rows fill TEAM0 to TEAM5 and leave 64,000 for TEAM6, which
// makes seven teams in all.
constexpr int kRows = 1000000;
constexpr int kPeople = 300;
// Weeks 0 to 519 run from 2016-01-03 to 2025-12-14, a little before the clock date that main sets.
constexpr int kWeeks = 520;
constexpr int kTeamRows = kPeople * kWeeks;
// The first Sunday of the ten years.
const QDate kFirstWeek(2016, 1, 3);
// The approval part's team: 200 signed weeks, half of them with five expense entries.
constexpr int kToApprove = 200;
// Entry n % kLines becomes the single digit after the 0 in the entry's hour, so this can't go
// above 10 without breaking the time text.
constexpr int kLines = 5;

// Lets the summary logic run without a window; its progress messages go nowhere.
class NoScreen : public SummaryScreen
{
public:
    void showProgress(const QString&) override {}
};

// Gives an SQL expression, not a date. The parentheses around %1 matter: for "n % 520" they give 7
// * (n % 520), where the bare text would multiply first and take the remainder after. The date
// literal must stay equal to kFirstWeek.
QString weekOf(bool pg, const QString& weekNumber)
{
    return pg ? QStringLiteral("to_char(DATE '2016-01-03' + 7 * (%1), 'YYYY-MM-DD')")
                    .arg(weekNumber)
              : QStringLiteral("date('2016-01-03', '+' || (7 * (%1)) || ' days')").arg(weekNumber);
}

// A failed statement ends the run, so that no figure is taken on half-filled tables.
void run(DatabaseProbe& probe, const QString& sql, const QList<FieldValue>& values = {})
{
    if (!probe.exec(sql, values))
        qFatal("cannot fill the bench tables: %s", qPrintable(probe.lastError()));
}

// Fills two separate sets: the big teams for the list measures, and PAYT for the approvals. PAYT's
// week sheets aren't laid out here but by resetApprovals(), before each round.
void fill(TestDatabase& db)
{
    DatabaseProbe& probe = db.probe();
    const bool pg = db.engine() == TestEngine::Postgres;
    // Team k holds rows k * 156,000 and up: person (n / 520) % 300, week n % 520. The last two
    // weeks wait for approval, the four before them for authorisation.
    const QString sheets = QStringLiteral(
        "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment, Signed, "
        "Date_Signed, Approved, Rejected, ReviewedBy, Date_Reviewed, Authorized, Refused, "
        "Total_Amount, Minutes_RegTime, Minutes_OverTime, Minutes_Admin, Minutes_Vacation, "
        "Minutes_Monday, Minutes_Tuesday, Minutes_Wednesday, Minutes_Thursday, Minutes_Friday) ");
    const QString team = QStringLiteral("'TEAM' || CAST(n / %1 AS TEXT)").arg(kTeamRows);
    // Row 156,519 is TEAM1, person P0, week 519: not below 518, so unapproved. Week 517 is
    // approved, but not below 514, so not authorised. The five weekdays of 450 minutes add up to
    // the 2250 regular ones. The doubled percent signs stand for SQL's modulo while arg() fills in
    // the numbers.
    const QString select =
        QStringLiteral(
            "SELECT %1, %1 || ' QuorMember P' || CAST((n / %2) %% %3 AS TEXT), %4, 0, 1, %4 || "
            "' 17:00:00', CASE WHEN n %% %2 < %2 - 2 THEN 1 ELSE 0 END, 0, 'Bob Boss', %4, CASE "
            "WHEN n %% %2 < %2 - 6 THEN 1 ELSE 0 END, 0, CASE WHEN n %% 7 = 0 THEN 42.5 ELSE 0 "
            "END, 2250, n %% 120, 30, CASE WHEN n %% 13 = 0 THEN 480 ELSE 0 END, 450, 450, 450, "
            "450, 450")
            .arg(team)
            .arg(kWeeks)
            .arg(kPeople)
            .arg(weekOf(pg, QStringLiteral("n % %1").arg(kWeeks)));
    // The doubled signs become single ones only now, after the last arg(). replace() changes its
    // string in place, hence the copy of the constant.
    const QString sql = SeriesInsert(pg, sheets, QString(select).replace("%%", "%"));
    // Ten statements of 100,000 rows each, with both bounds included: 0 to 99,999, then 100,000 to
    // 199,999.
    constexpr int kChunk = kRows / 10;
    for (int from = 0; from < kRows; from += kChunk)
        run(probe, sql, {from, from + kChunk - 1});
    const QString people = QStringLiteral(
        "INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, eContactName, "
        "Succursale, Permissions, TimeSheetViewers, Actif) ");
    // Row 301 becomes TEAM1, P1, with the same contact number as that person's sheets. Everyone
    // names BOSS, the user main signs in as, among the viewers.
    const QString person =
        QStringLiteral("SELECT 'TEAM' || CAST(n / %1 AS TEXT), 'P' || CAST(n %% %1 AS TEXT), "
                       "'TEAM' || CAST(n / %1 AS TEXT) || ' QuorMember P' || CAST(n %% %1 AS "
                       "TEXT), 'Zoé', 'O''Neil ' || CAST(n %% %1 AS TEXT), 'Nord', '1100000 ', "
                       "' $BOSS +BOSS ', 1")
            .arg(kPeople)
            .replace("%%", "%");
    // Seven teams of 300 make rows 0 to 2,099; the seventh is needed for the sheets that spill
    // over into TEAM6.
    run(probe, SeriesInsert(pg, people, person), {0, 7 * kPeople - 1});

    // The approval team: a chart with a bank and two taxes, 200 signed weeks, and five
    // expense entries on every second one, whose owner is repaid at approval.
    for (const auto& [number, code, rate] :
         {std::tuple{"1010", "BAN", ""}, std::tuple{"2310", "TAX1", "5"},
          std::tuple{"2320", "TAX2", "7.5"}, std::tuple{"5300", "", ""}})
        run(probe,
            QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, "
                           "GL_CAP, Obsolete) VALUES ('PAYT', ?, 'Compte', 'Actif', ?, ?, 0)"),
            {QString::fromLatin1(number), QString::fromLatin1(code), QString::fromLatin1(rate)});
    // Q0 to Q199, one for each sheet to approve. The even ones, who own the expense entries below,
    // get permissions that end in a dollar sign instead of a space.
    run(probe,
        SeriesInsert(pg, people,
                     QStringLiteral("SELECT 'PAYT', 'Q' || CAST(n AS TEXT), 'PAYT QuorMember Q' || "
                                    "CAST(n AS TEXT), 'Zoé', 'Payé ' || CAST(n AS TEXT), 'Nord', "
                                    "CASE WHEN n % 2 = 0 THEN '1100000$' ELSE '1100000 ' END, "
                                    "' $BOSS ', 1")),
        {0, kToApprove - 1});
    // Entries 0 to 499 go by fives to the even people: entry 7 belongs to Q2 (2 * (7 / 5)) at
    // 02:00. That makes 100 owners with five entries of 23.17 each.
    run(probe,
        SeriesInsert(
            pg,
            QStringLiteral("INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, "
                           "ActivityDate, ActivityDateTime, ActivityNumber, ActivityName, "
                           "Amount, TaskGLAccountExpense, Tax1GLaccount, Tax2GLaccount, "
                           "ClientNumber, Description, Deleted, AgendaItem, ScheduledTime) "),
            QStringLiteral("SELECT 'PAYT', 'PAYT QuorMember Q' || CAST(2 * (n / %1) AS TEXT), "
                           "'2025-12-21', '2025-12-22', '2025-12-22 0' || CAST(n % %1 AS "
                           "TEXT) || ':00:00', 'GP00001', 'Chantier', 23.17, '5300', '2310', "
                           "'2320', 'CL001', 'Repas d''affaires', 0, 0, 0")
                .arg(kLines)),
        {0, kLines * kToApprove / 2 - 1});
    run(probe, QStringLiteral("ANALYZE"));
}

// The approval team's weeks back to waiting, without their cheques.
void resetApprovals(DatabaseProbe& probe, bool pg)
{
    // Whatever the previous approval wrote for the team is removed, then its sheets are laid out
    // anew, so each round starts from the same state. Before the first round there is simply
    // nothing to delete.
    run(probe, QStringLiteral("DELETE FROM TrxDetail WHERE NoOrganisme = 'PAYT'"));
    run(probe, QStringLiteral("DELETE FROM Transactions WHERE NoOrganisme = 'PAYT'"));
    run(probe, QStringLiteral("DELETE FROM TimeSheets WHERE NoOrganisme = 'PAYT'"));
    // An even person's sheet carries 115.85, the sum of the five entries of 23.17 that fill() gave
    // them; an odd person's carries 0.
    run(probe,
        SeriesInsert(
            pg,
            QStringLiteral("INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, "
                           "Adjustment, Signed, Approved, Rejected, Authorized, Refused, "
                           "Total_Amount, Minutes_RegTime) "),
            QStringLiteral("SELECT 'PAYT', 'PAYT QuorMember Q' || CAST(n AS TEXT), "
                           "'2025-12-21', 0, 1, 0, 0, 0, 0, CASE WHEN n % 2 = 0 THEN %1 "
                           "ELSE 0 END, 2250")
                .arg(QString::number(23.17 * kLines, 'f', 2))),
        {0, kToApprove - 1});
}

// The timings of one list, window logic against C API, and the number of sheets its footers count.
struct ListFigures {
    bench::Interleaved t;
    int rows = 0;
};

// The list as the window opens it (a long period list: its first screen and the whole list's
// footers), or read whole (the rest after the first screen as well), against the same
// statements on the engine's C API.
ListFigures timeList(FormTimeSheetSummaryLogic& logic, RawReader& raw, const SessionState& s,
                     int expectedRows, bool whole)
{
    ListFigures f;
    // Built from the same team and role user as the session the logic reads with, and from the
    // logic's current choice, so that both sides ask for the same list.
    const TimeSheetSummaryQuery query(s.CurrentTeam, s.RoleUserID);
    const SummaryChoice choice = logic.choice();
    // Only a paged choice has a first screen of its own; any other list comes complete with its
    // first read, and the checks below then expect all its rows.
    const bool firstScreen = query.isPaged(choice) && !whole;
    int rawRows = 0;
    f.t = bench::Interleave(
        9,
        [&] {
            // The second read is made only for a whole list and only after the first has
            // succeeded, since it continues from those rows.
            if (!logic.showTimeSummary() || (whole && !logic.readRemainingRows()))
                qFatal("the summary was not read");
        },
        [&] {
            if (firstScreen) {
                // The first screen takes two statements here, the page and the totals. The sheet
                // count comes from the totals, as the page holds just kFirstRows.
                const Recordset page =
                    raw.read(query.firstRows(choice, FormTimeSheetSummaryLogic::kFirstRows));
                rawRows = TotalsOf(raw.read(query.totals(choice))).rows;
                if (page.rowCount() != FormTimeSheetSummaryLogic::kFirstRows)
                    qFatal("the first screen holds %d rows", page.rowCount());
                return;
            }
            // For a list read whole, the footers are added up from its rows, so the reference does
            // that work too and isn't timed on the bare read.
            const Recordset rs = raw.read(query.summary(choice));
            // The footers the window writes: the count and the minute totals.
            rawRows = CountSummary(rs, logic.listType()).rows;
        });
    f.rows = logic.totals().rows;
    const int held = logic.rows().rowCount();
    // Three numbers have to agree before a timing counts: the sheets in the logic's footers, those
    // of the reference, and the rows the logic really holds, which for a first screen is
    // kFirstRows and otherwise the whole list.
    if (f.rows != expectedRows || rawRows != f.rows ||
        held != (firstScreen ? FormTimeSheetSummaryLogic::kFirstRows : expectedRows))
        qFatal("the list counts %d sheets, holds %d (raw %d), not %d", f.rows, held, rawRows,
               expectedRows);
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const int code = bench::RunOnEachEngine(); code >= 0)
        return code;
    Schema& schema = Schema::instance();
    admin::RegisterAdminTables(schema);
    contacts::RegisterContactTables(schema);
    accounting::RegisterAccountingTables(schema);
    timesheets::RegisterTimeTables(schema);
    TestDatabase db;
    SessionState& s = Session();
    db.prepareSession(s);
    s.CurrentWindowName = QStringLiteral("FormTimeSheetSummary");
    s.CurrentTeam = QStringLiteral("TEAM0");
    // BOSS has to match the viewers text given to the people in fill().
    s.CurrentUserID = s.RoleUserID = QStringLiteral("BOSS");
    s.UserFullName = QStringLiteral("Bob Boss");
    s.UiLanguage = QStringLiteral("FRENCH");
    // The tables are laid out explicitly, since no call has gone through the data road yet and
    // fill() needs them.
    if (!db.probe().ensureSchema())
        qFatal("cannot lay out the schema: %s", qPrintable(db.probe().lastError()));
    fill(db);
    const bool pg = db.engine() == TestEngine::Postgres;
    // A fixed clock keeps the lists the same whatever day the bench runs. It is the day passed to
    // load() here and in the approval rounds, so change them together.
    SyncServerClock(s, QDateTime(QDate(2026, 1, 5), QTime(9, 30)));
    // Questions get Yes and all else Ok, so an approval that asks for confirmation goes on without
    // a user.
    SetMessageHandler([](const MessageRequest& r) {
        return r.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
    });

    NoScreen screen;
    RawReader raw(db);
    FormTimeSheetSummaryLogic logic(s, screen);
    logic.load(QDate(2026, 1, 5));
    if (!logic.start())
        qFatal("the summary did not start");
    // The list the logic starts on: the last two weeks of 300 people, 600 sheets, read whole.
    const ListFigures toApprove = timeList(logic, raw, s, 2 * kPeople, true);
    logic.chooseList(HaveSigned);
    // Week 400 starts on 2023-09-03. The 52 weeks from there end well before the unapproved ones
    // and hold 52 * 300 = 15,600 sheets.
    logic.choice().startDate = kFirstWeek.addDays(7 * 400).toString(QStringLiteral("yyyy-MM-dd"));
    logic.choice().weeks = 52;
    const ListFigures year = timeList(logic, raw, s, 52 * kPeople, false);
    // The same choice as the line above, now with the rows after the first screen, so the two
    // figures show what those cost.
    const ListFigures wholeYear = timeList(logic, raw, s, 52 * kPeople, true);

    // The session changes team only after the last list measure, because the queries take their
    // team from it.
    s.CurrentTeam = QStringLiteral("PAYT");
    int cheques = 0;
    int done = 0;
    std::vector<double> approvals;
    // An approval uses up the waiting sheets, so each round needs a reset and a new logic object.
    // Both stay outside the timing, which is why MedianMs runs just once per round and the median
    // is taken over the three rounds afterwards.
    for (int i = 0; i < 3; ++i) {
        resetApprovals(db.probe(), pg);
        FormTimeSheetSummaryLogic approver(s, screen);
        approver.load(QDate(2026, 1, 5));
        if (!approver.start() || approver.rows().rowCount() != kToApprove)
            qFatal("the approval list holds %d sheets", approver.rows().rowCount());
        ApprovalOutcome out;
        approvals.push_back(MedianMs(1, [&] { out = approver.approve({}, false); }));
        cheques = int(out.chequeNumbers.size());
        done = out.sheetsDone;
        // A round counts only if all 200 sheets are done, with 100 cheques and 500 detail rows in
        // the table, five for each cheque.
        if (out.failed || cheques != kToApprove / 2 || done != kToApprove ||
            db.probe().count("TrxDetail", "NoOrganisme = 'PAYT'") != kLines * kToApprove / 2)
            qFatal("the approval did not go through: %d cheques, %d sheets", cheques, done);
    }
    // Once sorted, the middle one of the three, approvals[1], is the median printed at the end.
    std::sort(approvals.begin(), approvals.end());

    std::printf("time sheet summary (%s), %d TimeSheets rows, a team of %d people over %d weeks:\n",
                quorvane::testing::EngineName(), kRows, kPeople, kWeeks);
    for (const auto& [name, f] : {std::pair{"to be Approved, opened", toApprove},
                                  std::pair{"52 weeks signed, opened on its first screen", year}}) {
        // "met" needs both halves of the aim: 79 ms at a ratio of 1.4 still prints "not met".
        std::printf("  list %s, %d sheets with footers: %s / C API %s = %.2fx (aim: under 80 "
                    "ms, at most 1.3x: %s)\n",
                    name, f.rows, f.t.road.text().c_str(), f.t.reference.text().c_str(),
                    f.t.ratio(), f.t.road.median < 80 && f.t.ratio() <= 1.3 ? "met" : "not met");
        bench::Figure(QStringLiteral("time sheet summary, list %1").arg(QLatin1String(name)),
                      f.t.road);
    }
    // The two sides differ in shape here: the logic reads a first screen and then the rest, the
    // reference everything at once, so the ratio includes the price of splitting the read.
    std::printf("  list 52 weeks signed, read whole (the first screen, then every row after it), "
                "%d sheets: %s / C API, the whole list in one statement, %s = %.2fx\n",
                wholeYear.rows, wholeYear.t.road.text().c_str(),
                wholeYear.t.reference.text().c_str(), wholeYear.t.ratio());
    bench::Figure(QStringLiteral("time sheet summary, list 52 weeks signed, read whole"),
                  wholeYear.t.road);
    std::printf("  approving %d sheets, %d with %d-line cheques: %.0f ms, median of 3 (aim: under "
                "3000 ms on SQLite)\n",
                done, cheques, kLines, approvals[1]);
    // Wrong counts have already stopped the run by now; a missed time aim is only printed and
    // still ends with 0.
    return 0;
}
