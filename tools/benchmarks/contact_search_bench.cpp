// The contact list of a team holding 100,000 contacts among 1,000,000 in the database: a keyword
// search and a type list through the whole road (the shared layout and the grid's first page in
// one call), against the same statements run on the engine connection alone; then the whole list
// read into the grid page after page, against the sum of its page statements alone, and the
// anonymous memory the grid takes to hold it. Road and reference run in turns. Without
// QUORVANE_TEST_ENGINE it runs on both engines and prints their ratio.
#include "contacts/contact_tables.h"
#include "contacts/search/contact_grid_layout.h"
#include "contacts/search/contact_list_query.h"
#include "contacts/search/contact_search.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/recordset_model.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/process_memory.h"
#include "tools/benchmarks/statement_plan.h"

#include <QApplication>
#include <cstdio>
#include <vector>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::contacts;
using quorvane::bench::Figure;
using quorvane::bench::Interleave;
using quorvane::bench::Interleaved;
using quorvane::bench::RunOnEachEngine;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kAll = 1000000;
constexpr int kTeamEvery = 10; // one contact in ten is the team's

struct QuietScreen : ContactSearchScreen {
    void setWindowCaption(const QString&) override {}
    void showNumber(const QString&) override {}
    void leaveKeywordMode() override {}
    void layOutGrid() override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (const int code = RunOnEachEngine(); code >= 0)
        return code;
    RegisterContactTables(Schema::instance());
    shared_windows::RegisterSharedWindowsTables(Schema::instance());
    TestDatabase db;
    QString rights = WithRightsChar(NewTeamAdministratorRights(), 10, 127);
    if (!SessionBuilder(db)
             .team(QStringLiteral("ACME"))
             .user(QStringLiteral("JDOE"))
             .rights(rights)
             .logIn())
        qFatal("no session");
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const QString series = quorvane::bench::NumberSeries(pg);
    // Every tenth contact is the team's; one in twenty of those holds the keyword GOLF.
    const QString insert =
        QStringLiteral(
            "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
            "FirstName, AddressA, Postal_Code, Phone, Email, Groupe, Inactive, Obsolete, "
            "Dollar1) SELECT CASE WHEN n % %1 = 0 THEN 'ACME' ELSE 'T' || CAST(n % 97 AS TEXT) "
            "END, 'Client', 'CL' || CAST(n AS TEXT), 'C' || CAST(n AS TEXT), 'Name ' || "
            "CAST(n % 5003 AS TEXT), 'First', CAST(n AS TEXT) || ' Main Street', 'H2X 1Y4', "
            "'514-555-0000', 'x@example.org', CASE WHEN n % 200 = 0 THEN ' GOLF VIP ' ELSE ' "
            "TENNIS ' END, 0, 0, 12.5 FROM (%2) AS g")
            .arg(kTeamEvery)
            .arg(series);
    // In slices, so that no one statement runs into the server's time limit.
    constexpr int kSlice = 100000;
    for (int first = 0; first < kAll; first += kSlice) {
        if (!db.probe().exec(insert, {first, first + kSlice - 1}))
            qFatal("rows not laid out: %s", qPrintable(db.probe().lastError()));
    }
    // On PostgreSQL the table is left as its autovacuum leaves a working database: counted, and
    // its pages marked visible to every session, which lets an index answer alone; the same for
    // the contacts' words.
    if (pg)
        db.probe().exec(QStringLiteral("VACUUM ANALYZE ContactWords"));
    db.probe().exec(pg ? QStringLiteral("VACUUM ANALYZE Contacts") : QStringLiteral("ANALYZE"));

    SessionState& s = Session();
    s.CurrentWindowName = QStringLiteral("Contacts");
    QuietScreen screen;
    ContactGridLayout layout(s);
    RecordsetModel model(s);
    ContactSearch search(s, layout, model, screen);
    search.prepareModel();

    ContactSearchBar byType;
    byType.typeText = s.ContactTypeNames[10];
    byType.typeEntries = {QLatin1Char(' ') + s.ContactTypeNames[10]};
    ContactSearchBar byKeyword = byType;
    byKeyword.keywordMode = true;
    byKeyword.keywords = QStringLiteral("GOLF");

    const auto measure = [&](const char* what, ContactSearchBar bar) {
        int shown = 0;
        const auto road = [&] {
            ContactSearchBar b = bar;
            search.ChercherContacts(b);
            shown = model.rowCount();
        };
        road();
        const SqlStatement layoutQuery =
            ContactListQuery::sharedLayout(s.CurrentTeam, bar.typeText);
        const SqlStatement page = model.lastPageStatement();
        if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN"))
            quorvane::bench::PrintPlan(page);
        const Interleaved t = Interleave(15, road, [&] {
            db.probe().rows(layoutQuery.text, layoutQuery.params);
            db.probe().rows(page.text, page.params);
        });
        std::printf("contact %s, %d contacts in the team among %d: first screen (%d rows) through "
                    "the road %s, same statements on the engine alone %s, ratio %.2f\n",
                    what, kAll / kTeamEvery, kAll, shown, t.road.text().c_str(),
                    t.reference.text().c_str(), t.ratio());
        Figure(QStringLiteral("contact %1, first screen").arg(QLatin1String(what)), t.road);
    };
    measure("keyword search", byKeyword);
    measure("type list", byType);

    // The whole type list read into the grid page after page, against the same page statements
    // run one after another on the engine connection alone; the two alternate, after a warm-up.
    std::vector<SqlStatement> pages;
    double addedMb = 0;
    int held = 0;
    const auto readAll = [&](bool first) {
        ContactSearchBar b = byType;
        search.ChercherContacts(b);
        if (first)
            pages = {model.lastPageStatement()};
        const double before = quorvane::bench::AnonymousMb();
        while (model.canFetchMore()) {
            model.fetchMore();
            if (first)
                pages.push_back(model.lastPageStatement());
        }
        if (first)
            addedMb = quorvane::bench::AnonymousMb() - before;
        held = model.rowCount();
    };
    const auto statementsAlone = [&] {
        for (const SqlStatement& page : pages)
            db.probe().rows(page.text, page.params);
    };
    // Five timed rounds a side after a warm-up, on both engines: a page takes a millisecond or
    // two, and one round alone swings by half on a shared machine.
    readAll(true);
    // A page read on from the one before, as every page after the first is.
    if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN") && pages.size() > 1)
        quorvane::bench::PrintPlan(pages[1]);
    statementsAlone();
    const Interleaved whole = Interleave(
        5, [&] { readAll(false); }, statementsAlone, {}, false);
    std::printf("contact grid holding all %d listed rows, read in %d pages: through the grid %s, "
                "the page statements alone %s, ratio %.2f; %.1f MB more anonymous memory\n",
                held, int(pages.size()), whole.road.text().c_str(), whole.reference.text().c_str(),
                whole.ratio(), addedMb);
    Figure(QStringLiteral("contact grid read whole"), whole.road);
    return 0;
}
