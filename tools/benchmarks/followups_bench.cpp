// The follow-up list of a user in a team with 200,000 follow-ups: the first refresh (members and
// list in one data-road call) against the engine alone running the same list statement.
// Without QUORVANE_TEST_ENGINE it runs on both engines and prints their ratio.
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"
#include "followups/followup_form_logic.h"
#include "followups/followup_list_query.h"
#include "followups/followup_rules.h"
#include "followups/followup_screen.h"
#include "followups/followup_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::followups;
using quorvane::bench::MedianMs;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kRows = 200000;

struct QuietScreen : FollowUpScreen {
    void showList() override {}
    void showHistory() override {}
    void showAlert(bool) override {}
    void showLamps() override {}
    std::optional<QString> askText(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void sendNotices(const QStringList&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    RegisterFollowUpTables(Schema::instance());
    TestDatabase db;
    if (!SessionBuilder(db).user(QStringLiteral("JDOE")).name("Jean", "Doe").logIn())
        qFatal("no session");
    // One topic in 1,000 concerns the user; a third of the rows are newest entries.
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const QString series = pg ? QStringLiteral("SELECT generate_series(0, ?) AS n")
                              : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT "
                                               "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    const QString modulo = pg ? QStringLiteral("%") : QStringLiteral("%");
    const QString insert =
        QStringLiteral("INSERT INTO FollowUps (NoOrganisme, FollowUpSubject, FollowUpText, "
                       "FollowUpDate, Status, ReferredToName, ContactType, LastFollowUp, "
                       "SeenByReferredTo, LastUpdatedBy, LastUpdatedDate) SELECT 'TEAM1', "
                       "'2026-01-01 00:00:00 Topic ' || CAST(n / 3 AS TEXT), 'Some text', "
                       "'2026-06-15 00:00:00', '', CASE WHEN n %1 3000 = 2 THEN 'Jean Doe' ELSE "
                       "'Member ' || CAST(n %1 97 AS TEXT) END, '_NA_', CASE WHEN n %1 3 = 2 THEN "
                       "1 ELSE 0 END, 0, 'Member ' || CAST(n %1 89 AS TEXT), '2026-06-01 "
                       "09:00:00' FROM (%2) AS g")
            .arg(modulo, series);
    if (!db.probe().exec(insert, {kRows - 1}))
        qFatal("rows not laid out");
    db.probe().exec(pg ? QStringLiteral("ANALYZE FollowUps") : QStringLiteral("ANALYZE"));

    Session().CurrentWindowName = QStringLiteral("FollowUps");
    QuietScreen screen;
    int rows = 0;
    const double road = MedianMs(21, [&] {
        FollowUpFormLogic logic(Session(), screen);
        logic.refresh();
        rows = logic.rows().rowCount();
    });
    const SqlStatement list =
        FollowUpListQuery::List(Session(), ListFilters(), rules::Today(Session()));
    const double engine = MedianMs(21, [&] { db.probe().rows(list.text, list.params); });
    std::printf("follow-up list, %d rows in the team, %d listed: first refresh (one call with the "
                "members) %.2f ms, engine alone %.2f ms, ratio %.2f\n",
                kRows, rows, road, engine, engine > 0 ? road / engine : 0.0);
    quorvane::bench::Figure(QStringLiteral("follow-up list, first refresh"), road);
    return 0;
}
