// The receiving and payment-request windows among 20,000 purchase orders of a team (2,000 of
// them issued) with 400,000 current lines, in 2,000,000 TrxDetail rows with superseded versions
// and other teams' lines: the list of orders to receive, the list of lines to pay, one request,
// and a receipt's batch, each through the
// data road against the same statements through the engine's own C API. Without
// QUORVANE_TEST_ENGINE it runs on SQLite, then on PostgreSQL.
#include "accounting/accounting_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/row_reader.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "personnel/personnel_tables.h"
#include "purchasing/payments/pay_request_store.h"
#include "purchasing/po_store.h"
#include "purchasing/purchasing_tables.h"
#include "purchasing/receiving/receiving_store.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/raw_reader.h"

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

constexpr int kOrders = 20000;    // of the team
constexpr int kIssuedEvery = 10;  // one order in ten is issued
constexpr int kLinesAnOrder = 20; // current lines of each order
constexpr int kRows = 2000000;    // TrxDetail rows in all
constexpr int kSlice = 200000;

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    auto exec = [&](const QString& sql, const QList<FieldValue>& values = {}) {
        if (!db.probe().exec(sql, values))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    };
    const QString number = QStringLiteral("'PP-' || SUBSTR(CAST(1000000 + %1 AS TEXT), 2)");
    // The team's orders and as many of another team's.
    exec(bench::SeriesInsert(
             pg,
             QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                            "Trx_Number, RecordType, Status, Trx_Date, ContactName) "),
             QStringLiteral("SELECT CASE WHEN n < %2 THEN 'ACME' ELSE 'ZETA' END, %1, %1, 'PO', "
                            "CASE WHEN n % %3 = 0 THEN 'Engagé' ELSE 'Complet' END, "
                            "'2026-03-01', 'Supplier ' || CAST(n % 500 AS TEXT)")
                 .arg(number.arg(QStringLiteral("n % %1").arg(kOrders)))
                 .arg(kOrders)
                 .arg(kIssuedEvery)),
         bench::SeriesValues(pg, {}, 0, 2 * kOrders - 1));
    // Rows k: the first 400,000 the team's current lines (half of them still to receive, one in
    // four received and not invoiced), the next 400,000 their superseded versions, the rest
    // another team's lines.
    const int current = kOrders * kLinesAnOrder;
    for (int first = 0; first < kRows; first += kSlice)
        exec(bench::SeriesInsert(
                 pg,
                 QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, "
                                "RecordType, Line_Number, Obsolete, Qty_Ordered, Qty_Received, "
                                "Qty_ToBe_Received, Qty_ToBe_Invoiced, Item_Number, Description1, "
                                "InvoiceNumber) "),
                 QStringLiteral(
                     "SELECT CASE WHEN n < %2 THEN 'ACME' ELSE 'ZETA' END, %1, 'PO', "
                     "n % %3 + 1, CASE WHEN n < %4 THEN 0 ELSE -1 END, 10, CASE WHEN "
                     "n % 2 = 0 THEN 10 ELSE 4 END, CASE WHEN n % 2 = 0 THEN 0 ELSE 6 "
                     "END, CASE WHEN n % 4 = 1 THEN 4 ELSE 0 END, 'IT-' || CAST(n % 5000 AS "
                     "TEXT), 'Part', 'N/A'")
                     .arg(number.arg(
                         QStringLiteral("(n / %1) % %2").arg(kLinesAnOrder).arg(kOrders)))
                     .arg(2 * current)
                     .arg(kLinesAnOrder)
                     .arg(current)),
             bench::SeriesValues(pg, {}, first, first + kSlice - 1));
    exec(QStringLiteral("ANALYZE"));
}

void report(const char* what, int rows, const bench::Interleaved& t)
{
    std::printf("receiving, %d orders and %d lines of the team among %d rows: %s, %d rows: data "
                "road %s, engine C API %s, ratio %.2f\n",
                kOrders, kOrders * kLinesAnOrder, kRows, what, rows, t.road.text().c_str(),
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
    accounting::RegisterAccountingTables(schema);
    personnel::RegisterPersonnelTables(schema);
    RegisterPurchasingTables(schema);
    TestDatabase db;
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("CLERK")).logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("Reception");
    RawReader raw(db);
    ReceivingStore store(Session());
    const QDate today = QDate::currentDate();

    int listed = 0;
    const SqlStatement listQuery = store.listStatement(today);
    const bench::Interleaved list = bench::Interleave(
        11,
        [&] {
            const auto rs = store.list(today);
            if (!rs)
                qFatal("list failed");
            listed = rs->rowCount();
        },
        [&] { raw.read(listQuery); });
    report("orders to receive", listed, list);

    PayRequestStore payments(Session());
    const SqlStatement paymentQuery = payments.listStatement(QString());
    const bench::Interleaved toPay = bench::Interleave(
        11,
        [&] {
            const auto rs = payments.list(QString());
            if (!rs)
                qFatal("payment list failed");
            listed = rs->rowCount();
        },
        [&] { raw.read(paymentQuery); });
    report("lines to pay", listed, toPay);

    // Receipts of 0.5 on one line of an issued order, road and reference in turns; the line is
    // read again after each, as the window reads it.
    const QString order = QStringLiteral("PP-000010");
    POStore orders(Session());
    ReceiptLine line;
    const auto reread = [&] {
        const auto rs = orders.currentLines(order);
        if (!rs || rs->rowCount() == 0)
            qFatal("lines read failed");
        line = ReceiptLine::fromRow(RowReader(*rs, 1));
    };
    reread();
    const ItemDecimal half = ItemDecimal::parse("0.5");
    const bench::Interleaved receipt = bench::Interleave(
        21,
        [&] {
            if (store.receive(line, half, today).outcome != ReceiptOutcome::Recorded)
                qFatal("receipt failed");
        },
        [&] {
            if (!raw.execBatch(store.receiptBatch(line, half, today)))
                qFatal("raw receipt failed");
        },
        reread);
    report("a receipt's batch", 1, receipt);
    SetMessageHandler({});
    return 0;
}
