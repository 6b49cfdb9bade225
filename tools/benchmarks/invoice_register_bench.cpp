// The invoice window on a team of 50,000 unpaid invoices among 500,000 Transactions rows: the
// unpaid list with its ageing (one round trip) and an issued invoice of 200 lines shown (two
// round trips), each timed through the window's logic and counted in calls, in turns with the
// same statements through the engine's own C API. Without QUORVANE_TEST_ENGINE it runs on both
// engines and prints their ratio.
#include "accounting/accounting_tables.h"
#include "accounting/invoices/form_factures_logic.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/counting_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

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
constexpr int kPerTeam = 50000;
constexpr int kLines = 200;

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const QString series =
        pg ? QStringLiteral("SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT "
                            "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    for (int t = 0; t < kTeams; ++t) {
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        // The team's unpaid invoices, dated over a year so that every ageing box has some.
        if (!db.probe().exec(
                QStringLiteral(
                    "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                    "Status, Obsolete, Trx_Number, Trx_Date, Invoice_Total, Trx_Amount, "
                    "ContactType, ContactNumber, ContactName, Reason) SELECT ?, 'F' || "
                    "CAST(1000000000 + n AS TEXT), 'AR', 'À Recevoir', 0, 'N' || CAST(100000 + n "
                    "AS TEXT), '2025-' || CASE WHEN n % 12 < 9 THEN '0' ELSE '' END || CAST(n % "
                    "12 + 1 AS TEXT) || '-15', 100 + n % 1000, n % 7, 'Client', ? || ' Client "
                    "' || CAST(n % 5000 AS TEXT), 'Customer ' || CAST(n % 5000 AS TEXT), "
                    "'Remark' FROM (%1) AS g")
                    .arg(series),
                {team, team, 1, kPerTeam}))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    }
    // The invoice shown: issued, with 200 lines and a payment.
    if (!db.probe().exec(
            QStringLiteral(
                "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Revision, "
                "Line_Number, CreditGLAccount, GLaccountName, CreditAmount, Tax1Amount, "
                "Tax2Amount, Qty_Paid, Description1, Deleted) SELECT 'ACME', 'F1000000001', 'AR', "
                "0, n, '4000', 'Ventes', 10, 0.5, 1.05, 2, 'Line ' || CAST(n AS TEXT), 0 FROM "
                "(%1) AS g")
                .arg(series),
            {1, kLines}))
        qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    // On PostgreSQL the tables are left as its autovacuum leaves a working database: counted,
    // and their pages marked visible to every session, which lets an index answer alone.
    db.probe().exec(CurrentEngine() == TestEngine::Postgres ? QStringLiteral("VACUUM ANALYZE")
                                                            : QStringLiteral("ANALYZE"));
}

void report(const char* what, int calls, int rows, const quorvane::bench::Interleaved& t)
{
    std::printf("invoice register, %d unpaid invoices of the team among %d rows: %s, %d call(s), "
                "%d rows: data road %s, engine C API %s, ratio %.2f\n",
                kPerTeam, kPerTeam * kTeams, what, calls, rows, t.road.text().c_str(),
                t.reference.text().c_str(), t.ratio());
    quorvane::bench::Figure(QStringLiteral("invoice register, %1").arg(QLatin1String(what)),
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
    const QString rights = WithRightsChar(QStringLiteral("11111"), 10, kContactInvoices);
    if (!SessionBuilder(db)
             .team(QStringLiteral("ACME"))
             .user(QStringLiteral("BOSS"))
             .rights(rights)
             .logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("Factures");
    auto counting = std::make_shared<core::testing::CountingDataServer>(Session().dataServer);
    Session().dataServer = counting;
    accounting::FormFacturesLogic logic(Session());
    logic.firstActivation();
    RawReader raw(db);
    const QDate today(2026, 1, 15);
    const QString entry = QStringLiteral(" UnPaid");

    int calls = 0, rows = 0;
    accounting::invoice_sql::ListParams p;
    p.team = QStringLiteral("ACME");
    p.allowedFrench = logic.allowedFrench();
    p.status = QStringLiteral("À Recevoir");
    const SqlStatement listQuery = accounting::invoice_sql::List(p);
    const bool plans = qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN");
    if (plans)
        quorvane::bench::PrintPlan(listQuery);
    // Each through the program and its statements through the engine's C API, in turns.
    const auto list = Interleave(
        11,
        [&] {
            counting->reset();
            const auto view = logic.search(entry, QString(), -1, today);
            if (!view || !view->ageing)
                qFatal("search failed");
            calls = counting->calls();
            rows = view->rows.rowCount();
        },
        [&] { raw.read(listQuery); });
    report("unpaid list with its ageing", calls, rows, list);
    // The read alone, through the data road, against the same statement raw.
    const auto read = Interleave(
        11,
        [&] {
            ServerCallRetry call(Session(), QStringLiteral("Select Invoices"));
            rows = call.ReturnRs(listQuery)->rowCount();
        },
        [&] { raw.read(listQuery); });
    report("the unpaid list's read", 1, rows, read);

    int lines = 0;
    const SqlStatement header = accounting::invoice_sql::Header(
        QStringLiteral("ACME"), logic.allowedFrench(), QString(), QStringLiteral("F1000000001"));
    const SqlStatement detail =
        accounting::invoice_sql::Lines(QStringLiteral("ACME"), QStringLiteral("F1000000001"));
    if (plans) {
        quorvane::bench::PrintPlan(header);
        quorvane::bench::PrintPlan(detail);
    }
    const auto show = Interleave(
        11,
        [&] {
            counting->reset();
            if (logic.show(QStringLiteral("F1000000001")) != accounting::Outcome::Done)
                qFatal("show failed");
            calls = counting->calls();
            lines = logic.lines.count();
        },
        [&] {
            raw.read(header);
            raw.read(detail);
        });
    report("an issued invoice of 200 lines shown", calls, lines, show);
    SetMessageHandler({});
    return 0;
}
