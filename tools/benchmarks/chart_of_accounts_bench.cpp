// The chart of accounts window on a team of 3,000 accounts among 30,000 in the database: the
// first activation's list read and an Add (the insert and the list's re-read in one call), each
// counted in round trips and timed through the window's logic, against the same statements
// through the engine's own C API in turns. Without QUORVANE_TEST_ENGINE it runs on both engines and
// prints their ratio.
#include "accounting/accounting_tables.h"
#include "accounting/chart/gl_account_store.h"
#include "accounting/chart/postes_gl_form_logic.h"
#include "core/data/schema.h"
#include "core/testing/counting_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/grid_sort.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/raw_reader.h"

#include <QApplication>
#include <cstdio>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::Interleave;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kTeams = 10;
constexpr int kPerTeam = 3000;

// A screen that holds the card as typed and shows nothing.
class QuietScreen : public accounting::PostesGLScreen
{
public:
    accounting::CardState state;
    accounting::CardState card() const override { return state; }
    void fillCard(const accounting::CardValues& v) override { state.values = v; }
    void resetToBlack() override { state.red.clear(); }
    void listChanged() override {}
    void setCurrentRow(int) override {}
    void setChoiceLists(const QStringList&, const QStringList&, const QStringList&,
                        const QStringList&, const QStringList&) override
    {
    }
    void showAdd(bool) override {}
    void clearNameSearch() override {}
};

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const QString series =
        pg ? QStringLiteral("SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT "
                            "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    for (int t = 0; t < kTeams; ++t) {
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        // Types and codes in turn: expenses carrying a payable account, control accounts, banks.
        if (!db.probe().exec(
                QStringLiteral(
                    "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, GL_CAP, "
                    "GL_CAR, Commentaire, Obsolete, LastUpdatedBy) SELECT ?, CAST(10000 + n AS "
                    "TEXT), 'Account ' || CAST(n AS TEXT), CASE n % 4 WHEN 0 THEN 'Actif' WHEN 1 "
                    "THEN 'Passif' WHEN 2 THEN 'Revenu' ELSE 'Dépense' END, CASE n % 40 WHEN 1 "
                    "THEN 'CAP' WHEN 4 THEN 'CAR' WHEN 8 THEN 'Banque' ELSE '' END, CASE n % 4 "
                    "WHEN 3 THEN '10001' ELSE '' END, CASE n % 4 WHEN 2 THEN '10004' ELSE '' END, "
                    "'Comment', CASE WHEN n % 50 = 0 THEN 1 ELSE 0 END, 'SETUP' FROM (%1) AS g")
                    .arg(series),
                {team, 0, kPerTeam - 1}))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    }
    db.probe().exec(QStringLiteral("ANALYZE"));
}

void report(const char* what, int calls, int rows, int referenceRows,
            const quorvane::bench::Interleaved& t)
{
    std::printf("chart of accounts, %d accounts in the team among %d: %s, %d call(s), %d rows "
                "(reference %d): data road %s, engine C API %s, ratio %.2f\n",
                kPerTeam, kPerTeam * kTeams, what, calls, rows, referenceRows,
                t.road.text().c_str(), t.reference.text().c_str(), t.ratio());
    quorvane::bench::Figure(QStringLiteral("chart of accounts, %1").arg(QLatin1String(what)),
                            t.road);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    accounting::RegisterAccountingTables(Schema::instance());
    TestDatabase db;
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("BOSS")).logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("PostesGL");
    auto counting = std::make_shared<core::testing::CountingDataServer>(Session().dataServer);
    Session().dataServer = counting;

    accounting::GLAccountStore store(Session());
    RawReader raw(db);

    // The first activation: a window's logic made afresh each time, as the window loads.
    // Each against the same statement through the engine's C API, in turns.
    int calls = 0, listed = 0;
    const SqlStatement listQuery =
        store.listStatement(false, GridSort({GridSort::Key{QStringLiteral("PosteGL"), false}}));
    int referenceListed = 0;
    const auto rawList = [&] { referenceListed = raw.read(listQuery).rowCount(); };
    const auto first = Interleave(
        11,
        [&] {
            QuietScreen screen;
            accounting::PostesGLFormLogic logic(Session(), store, screen);
            counting->reset();
            logic.firstActivation();
            calls = counting->calls();
            listed = logic.accountCount();
        },
        rawList);
    report("first activation's list read", calls, listed, referenceListed, first);
    // The read alone, without the window's list layout and choice lists.
    const auto read = Interleave(
        11, [&] { listed = store.list(listQuery)->rowCount(); }, rawList);
    report("the list query through the data road", 1, listed, referenceListed, read);

    // Add: a new number each time, from the card of the account shown.
    QuietScreen screen;
    accounting::PostesGLFormLogic logic(Session(), store, screen);
    logic.firstActivation();
    logic.listClicked(5);
    int next = 0, addCalls = 0, afterAdd = 0;
    accounting::AccountWrite w;
    w.type = QStringLiteral("Actif");
    w.name = QStringLiteral("Raw");
    int referenceAfterAdd = 0;
    // Both add a row each turn, so that both lists grow alike.
    const auto add = Interleave(
        11,
        [&] {
            screen.state.values.number = QStringLiteral("N%1").arg(next++);
            screen.state.red.insert(accounting::CardField::Number);
            counting->reset();
            if (!logic.add())
                qFatal("add failed");
            addCalls = counting->calls();
            afterAdd = logic.accountCount();
        },
        [&] {
            w.number = QStringLiteral("R%1").arg(next++);
            SqlStatement insert = store.insertStatement(w);
            insert.text += QStringLiteral(" RETURNING ID");
            raw.read(insert);
            referenceAfterAdd = raw.read(listQuery).rowCount();
        });
    report("Add (insert and list re-read)", addCalls, afterAdd, referenceAfterAdd, add);
    SetMessageHandler({});
    return 0;
}
