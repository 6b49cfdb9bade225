// The contact card's commercial history on ten teams of 100,000 Transactions rows and 300,000
// TrxDetail rows each: a customer's 2,000 invoices with their totals and ageing, and the same
// customer's 20,000 invoice lines over a year, each timed through the history's logic in turns with
// the same statement through the engine's own C API. Without QUORVANE_TEST_ENGINE it runs on
// both engines and prints their ratio.
#include "contacts/history/contact_history.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/pg_rows.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

#include <QApplication>
#include <algorithm>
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
constexpr int kHeaders = 100000; // per team; every 50th is the customer's
constexpr int kLines = 300000;   // per team; the first 20,000 are the customer's
const QString kCustomer = QStringLiteral("ACME Client C0");

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const QString series =
        pg ? QStringLiteral("SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT "
                            "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    const QString month = QStringLiteral(
        "'2025-' || CASE WHEN h % 12 < 9 THEN '0' ELSE '' END || CAST(h % 12 + 1 AS TEXT) || "
        "'-15'");
    for (int t = 0; t < kTeams; ++t) {
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        if (!db.probe().exec(
                QStringLiteral(
                    "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                    "Status, Obsolete, Trx_Number, Trx_Date, Invoice_Total, Trx_Amount, "
                    "ContactType, ContactNumber, ContactName) SELECT ?, 'F' || "
                    "CAST(1000000000 + h AS TEXT), 'AR', 'À Recevoir', 0, 'N' || CAST(h AS "
                    "TEXT), %2, 100 + h % 1000, h % 7, 'Client', ? || ' Client C' || CAST(h % "
                    "50 AS TEXT), 'Customer' FROM (SELECT n AS h FROM (%1) AS g) AS x")
                    .arg(series, month),
                {team, team, 1, kHeaders}))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
        // Ten lines for each of the customer's invoices, the others spread over the rest, each
        // invoice's lines numbered apart as the lines' key asks; in parts, each well within a
        // statement's time limit on a loaded machine.
        for (int from = 1; from <= kLines; from += kLines / 6) {
            const QString lines = QStringLiteral(
                "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Revision, "
                "Line_Number, EffectiveDate, DebitGLAccount, CreditGLAccount, GLaccountName, "
                "DebitAmount, CreditAmount, Reference, ContactNumber, Deleted, Obsolete) SELECT ?, "
                "'F' || CAST(1000000000 + h AS TEXT), 'AR', 0, CASE WHEN n <= 20000 THEN n % 10 "
                "ELSE (n - 20001) / 98000 + 1 END, %2, '1100', '4000', "
                "'Ventes', 0, 10 + n % 90, 'R', ? || ' Client C' || CAST(h % 50 AS TEXT), 0, 0 "
                "FROM (SELECT n, CASE WHEN n <= 20000 THEN ((n - 1) / 10 + 1) * 50 ELSE (n - "
                "20001) % 98000 + ((n - 20001) % 98000) / 49 + 1 END AS h FROM (%1) AS g) AS x");
            if (!db.probe().exec(lines.arg(series, month),
                                 {team, team, from, std::min(kLines, from + kLines / 6 - 1)}))
                qFatal("set-up: %s", qPrintable(db.probe().lastError()));
        }
    }
    // As the server's own vacuum leaves the tables at rest, so that a covering index is read alone.
    if (pg)
        quorvane::bench::PgVacuumAnalyze(db.connectionString());
    else
        db.probe().exec(QStringLiteral("ANALYZE"));
}

void report(const char* what, int rows, const quorvane::bench::Interleaved& t)
{
    std::printf("contact history, %d Transactions and %d TrxDetail rows of %d teams: %s, %d "
                "rows: data road %s, engine C API %s, ratio %.2f\n",
                kHeaders * kTeams, kLines * kTeams, kTeams, what, rows, t.road.text().c_str(),
                t.reference.text().c_str(), t.ratio());
    quorvane::bench::Figure(QStringLiteral("contact history, %1").arg(QLatin1String(what)), t.road);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    TestDatabase db;
    const QString rights = WithRightsChar(QStringLiteral("11111"), 10, 127);
    if (!SessionBuilder(db)
             .team(QStringLiteral("ACME"))
             .user(QStringLiteral("BOSS"))
             .rights(rights)
             .logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("Contacts");
    contacts::ContactHistory history(Session());
    RawReader raw(db);

    // Each in turns with its statement through the engine's C API.
    int rows = 0;
    const SqlStatement invoiceQuery =
        contacts::InvoiceHistoryStatement(contacts::HistoryScope::of(Session(), kCustomer));
    const auto invoicesRaw = [&] { raw.read(invoiceQuery); };
    const auto invoices = Interleave(
        11,
        [&] {
            if (history.ShowFactures(kCustomer) != contacts::HistoryRead::Read)
                qFatal("invoice history failed");
            rows = history.FactureData.rowCount();
        },
        invoicesRaw);
    report("a customer's invoices with totals and ageing", rows, invoices);
    const auto invoicesRead = Interleave(
        11,
        [&] {
            ServerCallRetry call(Session());
            rows = call.ReturnRs(invoiceQuery)->rowCount();
        },
        invoicesRaw);
    report("a customer's invoices, the read alone", rows, invoicesRead);

    const QString from = QStringLiteral("2025-01-01"), to = QStringLiteral("2025-12-31");
    const SqlStatement lineQuery =
        contacts::LineHistoryStatement(contacts::HistoryScope::of(Session(), kCustomer),
                                       contacts::LineKind::Invoices, QString(), from, to);
    const auto lines = Interleave(
        11,
        [&] {
            if (history.ShowLignes(kCustomer, contacts::LineKind::Invoices, QString(), from, to) !=
                contacts::HistoryRead::Read)
                qFatal("line history failed");
            rows = history.LignesData.rowCount();
        },
        [&] { raw.read(lineQuery); });
    // The engine's plan, when asked for.
    if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN")) {
        for (const SqlStatement* st : {&invoiceQuery, &lineQuery}) {
            const SqlStatement asked = quorvane::bench::PlanStatement(*st);
            const Recordset plan = db.probe().rows(asked.text, asked.params);
            for (int r = 0; r < plan.rowCount(); ++r)
                std::printf("plan: %s\n",
                            qPrintable(plan.value(r, plan.columnCount() - 1).toText()));
        }
    }
    report("a customer's invoice lines over a year", rows, lines);
    SetMessageHandler({});
    return 0;
}
