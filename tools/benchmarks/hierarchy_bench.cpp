// The personnel hierarchy among 500,000 Inventory_WhereUsed rows and 100,000 contacts: the
// expansion of a node with 2,000 children and a contact's parents list, each one request
// through the data road, against the same statements through the engine's own C API. Without
// QUORVANE_TEST_ENGINE it runs on SQLite, then on PostgreSQL.
#include "contacts/contact_tables.h"
#include "core/data/contact_type_table.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "personnel/hierarchy/where_used_store.h"
#include "personnel/personnel_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

#include <QCoreApplication>
#include <QThread>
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

constexpr int kContacts = 100000;
constexpr int kLinks = 500000;
constexpr int kChildren = 2000;

void layOut(TestDatabase& db)
{
    const QString series = bench::NumberSeries(CurrentEngine() == TestEngine::Postgres);
    auto exec = [&](const QString& sql, const QList<FieldValue>& values = {}) {
        if (!db.probe().exec(sql, values))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    };
    // The contact number of contact k: employees and clients in turn, every tenth one in
    // another team.
    const auto numberOf = [](const QString& k) {
        return QStringLiteral("CASE WHEN (%1) % 10 = 9 THEN 'ZETA' ELSE 'ACME' END || ' ' || CASE "
                              "WHEN (%1) % 2 = 0 THEN 'Employé' ELSE 'Client' END || ' N' || "
                              "CAST((%1) AS TEXT)")
            .arg(k);
    };
    exec(QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                        "ContactName, FirstName) SELECT CASE WHEN n % 10 = 9 THEN 'ZETA' ELSE "
                        "'ACME' END, CASE WHEN n % 2 = 0 THEN 'Employé' ELSE 'Client' END, 'N' || "
                        "CAST(n AS TEXT), %1, 'Name ' || CAST(n AS TEXT), 'First' FROM (%2) AS g")
             .arg(numberOf(QStringLiteral("n")), series),
         {0, kContacts - 1});
    static_assert(kContacts == 100000, "the link formulas below assume 100,000 contacts");
    // 2,000 of the team's contacts under contact 0; the other links join contacts across the
    // table, a tenth of them retired.
    exec(QStringLiteral("INSERT INTO Inventory_WhereUsed (NoOrganisme, IsAContact, Item_Number, "
                        "Item_WhereUsed, Item_WhereUsedType, Deleted) SELECT 'ACME', 1, %1, %2, "
                        "'r', 0 FROM (%3) AS g")
             .arg(numberOf(QStringLiteral("(n / 9) * 10 + n % 9")), numberOf(QStringLiteral("0")),
                  series),
         {1, kChildren});
    constexpr int kSlice = 100000;
    for (int first = kChildren; first < kLinks; first += kSlice)
        exec(QStringLiteral("INSERT INTO Inventory_WhereUsed (NoOrganisme, IsAContact, "
                            "Item_Number, Item_WhereUsed, Item_WhereUsedType, Deleted) SELECT "
                            "'ACME', 1, %1, %2, 'r', CASE WHEN n % 10 = 0 THEN 1 ELSE 0 END FROM "
                            "(%3) AS g")
                 .arg(numberOf(QStringLiteral("((n % 100000) * 7919) % 100000")),
                      numberOf(QStringLiteral("((n % 99991) * 10477 + n / 100000) % 100000")),
                      series),
             {first, std::min(first + kSlice, kLinks) - 1});
    // On PostgreSQL the tables are left as its autovacuum leaves a working database: counted,
    // and their pages marked visible to every session, which lets an index answer alone.
    if (CurrentEngine() != TestEngine::Postgres) {
        exec(QStringLiteral("ANALYZE"));
        return;
    }
    exec(QStringLiteral("VACUUM ANALYZE"));
    // A vacuum leaves a page unmarked while a transaction that began before its rows were
    // written still runs (the server's own automatic analysis of the tables just filled, for
    // one), and a working database's autovacuum comes back to it later: so does this one,
    // until every page of both tables is marked.
    const QString unmarked = QStringLiteral(
        "SELECT COUNT(*) FROM pg_class WHERE relname IN ('contacts', 'inventory_whereused') AND "
        "relallvisible < relpages");
    int rounds = 1;
    for (; rounds < 60 && db.probe().value(unmarked).toInteger() > 0; ++rounds) {
        QThread::msleep(500);
        exec(QStringLiteral("VACUUM Contacts, Inventory_WhereUsed"));
    }
    std::printf("PostgreSQL: the tables' pages all marked visible after %d vacuum%s\n", rounds,
                rounds > 1 ? "s" : "");
}

void report(const char* what, int rows, int referenceRows, const bench::Interleaved& t)
{
    std::printf("personnel hierarchy, %d links and %d contacts: %s, %d rows (reference %d): data "
                "road %s, engine C API %s, ratio %.2f\n",
                kLinks, kContacts, what, rows, referenceRows, t.road.text().c_str(),
                t.reference.text().c_str(), t.ratio());
    bench::Figure(QString::fromUtf8(what), t.road);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const int code = bench::RunOnEachEngine(); code >= 0)
        return code;
    Schema& schema = Schema::instance();
    contacts::RegisterContactTables(schema);
    personnel::RegisterPersonnelTables(schema);
    TestDatabase db;
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("BOSS")).logIn())
        qFatal("no session");
    // Clients and employees seen.
    Session().UserPermissions =
        WithRightsChar(WithRightsChar(PadPermissions(QString()), 10, 1), 12, 1);
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("HR");
    RawReader raw(db);
    personnel::WhereUsedStore store(Session());

    const QString top = QStringLiteral("ACME Employé N0");
    const SqlStatement parentQuery = store.parentLinksQuery(QStringLiteral("ACME Client N11"));
    // The node expanded with the session's rights as they stand.
    const auto expand = [&](const char* what) {
        int children = 0, referenceChildren = 0;
        const SqlStatement childQuery = store.childLinksQuery(top);
        if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN"))
            bench::PrintPlan(childQuery);
        const bench::Interleaved t = bench::Interleave(
            21,
            [&] {
                const auto rs = store.ReadChildLinks(top);
                if (!rs)
                    qFatal("children read failed");
                children = rs->rowCount();
            },
            [&] { referenceChildren = raw.read(childQuery).rowCount(); });
        report(what, children, referenceChildren, t);
    };
    expand("expanding a node with 2,000 children");
    // The same node for a user who sees every contact type: each child's type is then one of
    // the hundred and forty types of the table.
    const QString someTypes = Session().UserPermissions;
    QString everyType = PadPermissions(QString());
    for (int slot = kFirstContactTypeSlot; slot <= 150; ++slot)
        everyType = WithRightsChar(everyType, slot, 1);
    Session().UserPermissions = everyType;
    expand("expanding a node with 2,000 children, every contact type seen");
    Session().UserPermissions = someTypes;
    if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN"))
        bench::PrintPlan(parentQuery);

    const QString child = QStringLiteral("ACME Client N11");
    int parents = 0, referenceParents = 0;
    const bench::Interleaved list = bench::Interleave(
        21,
        [&] {
            const auto rs = store.ReadParentLinks(child);
            if (!rs)
                qFatal("parents read failed");
            parents = rs->rowCount();
        },
        [&] { referenceParents = raw.read(parentQuery).rowCount(); });
    report("parents list", parents, referenceParents, list);
    SetMessageHandler({});
    return 0;
}
