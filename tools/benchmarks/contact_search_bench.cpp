// The contact list of a team holding 100,000 contacts among 1,000,000 in the database: a keyword
// search and a type list through the whole road (the shared layout and the grid's first page in
// one call), against the same statements run on the engine connection alone; then the time and
// the memory the grid takes to read the whole list into it, page after page. The engine comes
// from QUORVANE_TEST_ENGINE.
#include "contacts/contact_grid_layout.h"
#include "contacts/contact_list_query.h"
#include "contacts/contact_search.h"
#include "contacts/contact_tables.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/recordset_model.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_tables.h"
#include "tools/benchmarks/median_time.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <unistd.h>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::contacts;
using quorvane::bench::MedianMs;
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

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    const QString series = pg ? QStringLiteral("SELECT generate_series(0, ?) AS n")
                              : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT "
                                               "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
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
    if (!db.probe().exec(insert, {kAll - 1}))
        qFatal("rows not laid out: %s", qPrintable(db.probe().lastError()));
    db.probe().exec(pg ? QStringLiteral("ANALYZE Contacts") : QStringLiteral("ANALYZE"));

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
        const double road = MedianMs(15, [&] {
            ContactSearchBar b = bar;
            search.ChercherContacts(b);
            shown = model.rowCount();
        });
        const SqlStatement layoutQuery =
            ContactListQuery::sharedLayout(s.CurrentTeam, bar.typeText);
        const SqlStatement page = model.lastPageStatement();
        const double engine = MedianMs(15, [&] {
            db.probe().rows(layoutQuery.text, layoutQuery.params);
            db.probe().rows(page.text, page.params);
        });
        std::printf("contact %s, %d contacts in the team among %d: first screen (%d rows) through "
                    "the road %.2f ms, same statements on the engine alone %.2f ms, ratio %.2f\n",
                    what, kAll / kTeamEvery, kAll, shown, road, engine,
                    engine > 0 ? road / engine : 0.0);
    };
    measure("keyword search", byKeyword);
    measure("type list", byType);

    // The grid's memory with the whole type list read into it.
    ContactSearchBar b = byType;
    search.ChercherContacts(b);
    const double before = residentMb();
    QElapsedTimer clock;
    clock.start();
    while (model.canFetchMore())
        model.fetchMore();
    const double readAll = double(clock.nsecsElapsed()) / 1e6;
    const double after = residentMb();
    std::printf(
        "contact grid holding all %d listed rows: read in %d pages in %.0f ms, %.1f MB more "
        "resident memory\n",
        model.rowCount(), model.pagesRead(), readAll, after - before);
    return 0;
}
