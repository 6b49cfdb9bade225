// The purchase-order window among 200,000 headers (20,000 orders of the team) and 2,000,000
// TrxDetail rows: the find list of the team's orders, and one order of 500 current lines shown
// with its header, the server's clock and its totals, each one request through the data road
// against the same statements through the engine's own C API. Without QUORVANE_TEST_ENGINE it
// runs on SQLite, then on PostgreSQL.
#include "accounting/accounting_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "personnel/personnel_tables.h"
#include "purchasing/orders/po_taxes.h"
#include "purchasing/po_store.h"
#include "purchasing/purchasing_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

#include <QCoreApplication>
#include <cstdio>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::purchasing;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// This and kRows must be multiples of kSlice, as the last slice is not cut short: they make 4 and
// 40 statements.
constexpr int kHeaders = 200000;
constexpr int kOrders = 20000; // of the team
constexpr int kRows = 2000000;
// Rows 0 to 499 of TrxDetail are all current lines of order PP-000010. From row 500 on, a row is
// current only when n % 4 is 0 and belongs to the team only when n % 3 is 0.
constexpr int kBigOrderLines = 500;
// Rows laid out a slice a statement, each well within the statement time limit on a loaded
// machine.
constexpr int kSlice = 50000;

// Lays out the headers, their lines and the two tax accounts, the same on either engine since each
// value derives from the row number. Headers below kOrders are the team's purchase orders, one in
// ten of them closed; the rest go to T0 to T8, even numbers as PO and odd ones as AR.
void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    // Stops the program at the first failed statement, so that nothing is measured over missing
    // rows.
    auto exec = [&](const QString& sql, const QList<FieldValue>& values = {}) {
        if (!db.probe().exec(sql, values))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    };
    // Adding 1000000 and dropping the first digit pads the number to six digits: 10 becomes
    // 1000010, then PP-000010. The place marker takes an SQL expression: n itself for the headers,
    // n % 20000 + 1000 for the lines. The latter gives PP-001000 to PP-020999, so no other line
    // falls on the big order PP-000010.
    const QString number = QStringLiteral("'PP-' || SUBSTR(CAST(1000000 + %1 AS TEXT), 2)");
    // The team's orders first, then other teams' headers of every kind.
    for (int first = 0; first < kHeaders; first += kSlice)
        exec(bench::SeriesInsert(
                 pg,
                 QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                                "Trx_Number, RecordType, Status, Trx_Date, ContactName, "
                                "Requisition_By, Requisition_Number) "),
                 QStringLiteral(
                     "SELECT CASE WHEN n < %2 THEN 'ACME' ELSE 'T' || CAST(n % 9 AS TEXT) "
                     "END, %1, %1, CASE WHEN n < %2 OR n % 2 = 0 THEN 'PO' ELSE 'AR' END, "
                     "CASE WHEN n % 10 = 0 THEN 'Fermé' ELSE 'Engagé' END, '2026-03-01', "
                     "'Supplier ' || CAST(n % 500 AS TEXT), 'Buyer ' || CAST(n % 40 AS "
                     "TEXT), 'R-' || CAST(n AS TEXT)")
                     .arg(number.arg(QStringLiteral("n")))
                     .arg(kOrders)),
             bench::SeriesValues(pg, {}, first, first + kSlice - 1));
    // Rows k: the big order's 500 current lines, then every other order's lines with
    // superseded versions among them.
    for (int first = 0; first < kRows; first += kSlice)
        exec(bench::SeriesInsert(
                 pg,
                 QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, "
                                "RecordType, Line_Number, Obsolete, Qty_Ordered, UnitPrice, "
                                "TAX1applies, TAX2applies, Qty_Received, Qty_Invoiced, "
                                "Item_Number, Description1, InvoiceNumber) "),
                 QStringLiteral("SELECT CASE WHEN n < %2 OR n % 3 = 0 THEN 'ACME' ELSE 'T1' END, "
                                "CASE WHEN n < %2 THEN 'PP-000010' ELSE %1 END, 'PO', n, CASE "
                                "WHEN n < %2 OR n % 4 = 0 THEN 0 ELSE -1 END, 3, 12.3456, 1, "
                                "n % 2, 0, 0, 'IT-' || CAST(n % 5000 AS TEXT), 'Part', 'N/A'")
                     .arg(number.arg(QStringLiteral("n % %1 + 1000").arg(kOrders)))
                     .arg(kBigOrderLines)),
             bench::SeriesValues(pg, {}, first, first + kSlice - 1));
    // The codes TAX1 and TAX2 pair with the TAX1applies and TAX2applies columns of the lines. In
    // the big order every line has the first set and every odd line the second, so its totals go
    // through both cases.
    exec(QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Code, GL_CAP, "
                        "Obsolete) VALUES ('ACME', '2100', 'TPS', 'TAX1', '5', 0), ('ACME', "
                        "'2200', 'TVQ', 'TAX2', '9.975', 0)"));
    // PgVacuumAnalyze works over a connection of its own, so the rows have to be committed by now.
    // SQLite needs the statistics alone.
    if (pg)
        bench::PgVacuumAnalyze(db.connectionString());
    else
        exec(QStringLiteral("ANALYZE"));
}

// Hands on both timings, the reference's under a longer name so that the two figures stay apart.
void report(const char* what, int rows, const bench::Interleaved& t)
{
    std::printf("purchase orders, %d of the team among %d headers and %d lines: %s, %d rows: data "
                "road %s, engine C API %s, ratio %.2f\n",
                kOrders, kHeaders, kRows, what, rows, t.road.text().c_str(),
                t.reference.text().c_str(), t.ratio());
    bench::Figure(QString::fromUtf8(what), t.road);
    bench::Figure(QString::fromUtf8(what) + QStringLiteral(", engine C API"), t.reference);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A negative code alone lets this process go on to measure; any other is its exit code.
    if (const int code = bench::RunOnEachEngine(); code >= 0)
        return code;
    Schema& schema = Schema::instance();
    contacts::RegisterContactTables(schema);
    accounting::RegisterAccountingTables(schema);
    personnel::RegisterPersonnelTables(schema);
    RegisterPurchasingTables(schema);
    TestDatabase db;
    // The team must be ACME, to which layOut gives the first 20,000 headers and the big order.
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("BUYER")).logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("POform");
    RawReader raw(db);
    POStore store(Session());

    int listed = 0;
    // The same filters feed both roads, so the two sides of the comparison ask for the same list.
    const POFindFilters all;
    const SqlStatement findQuery = store.findStatement(all);
    // Printed before the timing starts, so it costs neither side anything.
    bench::PrintPlan(findQuery);
    // An odd number of rounds gives a true middle value, here the sixth of eleven.
    const bench::Interleaved find = bench::Interleave(
        11,
        [&] {
            const auto rs = store.find(all);
            if (!rs)
                qFatal("find failed");
            listed = rs->rowCount();
        },
        [&] { raw.read(findQuery); });
    report("the find list", listed, find);

    // Read once, untimed, and shared by both roads: the timings below hold the work of the totals
    // but not the reading of the tax accounts.
    const POChart chart = ReadPOChart(raw.read(store.chartStatement()));
    // Header row 10 of layOut, the order that owns the 500 current lines.
    const QString order = QStringLiteral("PP-000010");
    int lines = 0;
    QString total;
    // A few milliseconds a call: many rounds, so that a burst of load on a shared machine moves
    // the medians little.
    const bench::Interleaved shown = bench::Interleave(
        61,
        [&] {
            // Declared inside the call, so a result left from an earlier round cannot pass for
            // this one's.
            std::optional<Recordset> head;
            std::optional<Recordset> rows;
            ServerCallRetry call(Session(), QStringLiteral("CmdShowDetails"));
            // Both statements travel in one call, which fills head and rows; the reference below
            // runs them one after the other.
            call.ReturnTwoRs(store.headerStatement(order), store.currentLinesStatement(order), head,
                             rows);
            // An order number has exactly one header in the team, so any other count means that
            // the data or the statement is off and the timing would be worthless.
            if (!call.ok() || !head || !rows || head->rowCount() != 1)
                qFatal("order read failed");
            lines = rows->rowCount();
            // The totals are part of what is timed, on this road and on the reference. The text is
            // kept only for the line printed at the end.
            total = OrderTotals(*rows, chart).withTax().fixed(2);
        },
        [&] {
            // The header is read and dropped, so that the reference also pays for fetching and
            // decoding it.
            raw.read(store.headerStatement(order));
            OrderTotals(raw.read(store.currentLinesStatement(order)), chart);
        });
    report("an order with its totals", lines, shown);
    // Lets the runs on the two engines be compared by result as well as by time. Each line is 3 ×
    // 12.3456 = 37.0368, so 500 lines come to 18,518.40 before taxes and any rounding.
    std::printf("the order's total: %s\n", qPrintable(total));
    SetMessageHandler({});
    return 0;
}
