// The groupings window on a team of 200,000 contacts with 1,000,000 member rows: the member list
// of a 10,000-member grouping and "tous" over five such groupings, each one data-road call,
// against the same statements read through the engine's own C API into the same recordset (in
// turns, after a warm-up); and the header sort of a list of 1,000 groupings in the window.
// Without QUORVANE_TEST_ENGINE it runs on both engines and prints their ratio.
#include "activities/activity_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "groupings/grouping_store.h"
#include "groupings/groupings_form.h"
#include "groupings/groupings_module.h"
#include "shared_windows/tests/test_window_host.h"
#include "timedata/time_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/raw_reader.h"

#include <QApplication>
#include <QTableWidget>
#include <cstdio>
#include <cstdlib>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::MedianMs;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kContacts = 200000;
constexpr int kMemberRows = 1000000;
constexpr int kGroupings = 1000;
// Five groupings of 10,000 members each, shifted by 2,000 contacts: 2,000 contacts are in all.
constexpr int kBig = 5;
constexpr int kBigMembers = 10000;
constexpr int kShift = 2000;
// The other member rows spread over the other groupings.
constexpr int kSmall = kGroupings - kBig;

void layOut(TestDatabase& db, const QString& type)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const QString series =
        pg ? QStringLiteral("SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT "
                            "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    auto pad = [pg](const QString& value, int width) {
        return pg ? QStringLiteral("LPAD(CAST(%1 AS TEXT), %2, '0')").arg(value).arg(width)
                  : QStringLiteral("SUBSTR('000000' || CAST(%1 AS TEXT), -%2, %2)")
                        .arg(value)
                        .arg(width);
    };
    auto exec = [&](const QString& sql, const QList<FieldValue>& values = {}) {
        if (!db.probe().exec(sql, values))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    };
    const QString contact = QStringLiteral("'ACME ' || ? || ' C' || %1");
    // In slices, so that no one statement runs into the server's time limit.
    constexpr int kSlice = 100000;
    for (int first = 0; first < kContacts; first += kSlice)
        exec(QStringLiteral(
                 "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                 "ContactName, FirstName, AddressA, Phone, Email, Country) SELECT 'ACME', ?, "
                 "'C' || %1, %2, 'Name ' || %3, 'First', 'Street', '555-0100', 'a@b.c', "
                 "'Canada' FROM (%4) AS g")
                 .arg(pad(QStringLiteral("n"), 6), contact.arg(pad(QStringLiteral("n"), 6)),
                      pad(QStringLiteral("(n * 7919) % 200000"), 6), series),
             {type, type, first, first + kSlice - 1});
    exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, "
                        "IsGrouping, LastUpdatedBy) SELECT 'ACME', 'G' || %1, 'Grouping ' || "
                        "%2, '20' || CAST(10 + n % 40 AS TEXT) || '-01-01', 1, 'SETUP' FROM (%3) "
                        "AS g")
             .arg(pad(QStringLiteral("n"), 4), pad(QStringLiteral("(n * 37) % 1000"), 4), series),
         {0, kGroupings - 1});
    const QString members = QStringLiteral(
        "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, Quantity, "
        "LastUpdatedBy) SELECT 'ACME', %1, 'G' || %2, '_Grouping_', 1.25, 'SETUP' FROM (%3) AS g");
    // G0000 to G0004 hold the five large groupings.
    exec(members.arg(contact.arg(pad(QStringLiteral("(n % 10000) + 2000 * (n / 10000)"), 6)),
                     pad(QStringLiteral("n / 10000"), 4), series),
         {type, 0, kBig * kBigMembers - 1});
    const int rest = kMemberRows - kBig * kBigMembers;
    for (int first = 0; first < rest; first += kSlice)
        exec(members.arg(contact.arg(pad(QStringLiteral("(n * 7) % 200000"), 6)),
                         pad(QStringLiteral("5 + n % %1").arg(kSmall), 4), series),
             {type, first, std::min(rest, first + kSlice) - 1});
    exec(QStringLiteral("ANALYZE"));
}

void report(const char* what, int rows, int referenceRows, const bench::Interleaved& t)
{
    std::printf("groupings, %d contacts, %d member rows: %s, %d rows (reference %d): data road "
                "%s, engine C API %s, ratio %.2f\n",
                kContacts, kMemberRows, what, rows, referenceRows, t.road.text().c_str(),
                t.reference.text().c_str(), t.ratio());
    bench::Figure(QString::fromUtf8(what), t.road);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int code = bench::RunOnEachEngine(); code >= 0)
        return code;
    Schema& schema = Schema::instance();
    activities::RegisterActivityTables(schema);
    contacts::RegisterContactTables(schema);
    timesheets::RegisterTimeTables(schema);
    TestDatabase db;
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("BOSS")).logIn())
        qFatal("no session");
    // The client type (slot 10) listed: view right, mask 9.
    Session().UserPermissions = WithRightsChar(PadPermissions(QString()), 10, 9);
    const QString type = Session().ContactTypeNamesFr[10];
    layOut(db, type);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });

    Session().CurrentWindowName = QStringLiteral("Groupings");
    groupings::GroupingStore store(Session());
    RawReader raw(db);
    const QString big = QStringLiteral("G0002");
    int listed = 0, referenceListed = 0;
    const SqlStatement memberStatement = store.membersStatement(big);
    if (std::getenv("QUORVANE_BENCH_PLAN")) {
        const bool pg = CurrentEngine() == TestEngine::Postgres;
        for (const SqlStatement& st :
             {memberStatement, store.selectionStatement({"G0000", "G0001"}, true)}) {
            SqlStatement plan = st;
            plan.text.prepend(pg ? "EXPLAIN ANALYZE " : "EXPLAIN QUERY PLAN ");
            const Recordset road = *ServerCallRetry(Session()).ReturnRs(plan);
            for (int i = 0; i < road.rowCount(); ++i)
                std::printf("plan: %s\n",
                            qPrintable(road.value(i, road.columnCount() - 1).toText()));
        }
    }
    const bench::Interleaved members = bench::Interleave(
        11,
        [&] {
            const std::optional<Recordset> rs = store.members(big);
            if (!rs)
                qFatal("member list failed");
            listed = rs->rowCount();
        },
        [&] { referenceListed = raw.read(memberStatement).rowCount(); });
    report("member list of one grouping", listed, referenceListed, members);

    const QStringList five{"G0000", "G0001", "G0002", "G0003", "G0004"};
    int inAll = 0, referenceInAll = 0;
    const SqlStatement allStatement = store.selectionStatement(five, true);
    const bench::Interleaved all = bench::Interleave(
        11,
        [&] {
            const std::optional<Recordset> rs = store.selection(five, true);
            if (!rs)
                qFatal("selection failed");
            inAll = rs->rowCount();
        },
        [&] { referenceInAll = raw.read(allStatement).rowCount(); });
    report("\"tous\" over five groupings", inAll, referenceInAll, all);

    ModuleRegistry registry{Schema::instance(), Windows()};
    groupings::RegisterModule(registry);
    quorvane::testing::TestWindowHost host;
    auto* window = qobject_cast<groupings::GroupingsForm*>(
        host.ShowChildWindow(QStringLiteral("GroupingsForm")));
    if (!window)
        qFatal("no groupings window");
    QApplication::processEvents();
    const int shown = window->gridGroups->rowCount();
    int column = 0;
    const double sort = MedianMs(21, [&] {
        // Each header in turn, every other one twice: ascending and descending sorts alike.
        const groupings::SortColumn c = column % 3 == 0   ? groupings::SortColumn::Number
                                        : column % 3 == 1 ? groupings::SortColumn::Name
                                                          : groupings::SortColumn::Date;
        ++column;
        window->logic().sortBy(c, true);
        QApplication::processEvents();
    });
    std::printf("groupings, list of %d groupings: header sort %.2f ms\n", shown, sort);
    SetMessageHandler({});
    return 0;
}
