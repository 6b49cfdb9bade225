// The inventory window's reads among 500,000 Inventory rows of ten teams (50,000 items a team,
// a thousand suppliers each), 1,000,000 TrxDetail lines and items with 10,000 and 100,000 stock
// rows over 350 places and one with 1,000,000 rows in one place: the item table's load with its
// suppliers through the data road in turns with the same statement through the engine's own C
// API, a search over the loaded table, an item's order lines and the stock views (with how they
// grow with their rows). Without QUORVANE_TEST_ENGINE it runs on SQLite, then on PostgreSQL, and
// prints their ratio.
#include "accounting/accounting_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/schema.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "personnel/personnel_tables.h"
#include "purchasing/inventory/inventory_frm_logic.h"
#include "purchasing/inventory_store.h"
#include "purchasing/purchasing_session.h"
#include "purchasing/purchasing_tables.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::purchasing;
using quorvane::bench::Interleave;
using quorvane::bench::Interleaved;
using quorvane::bench::Median;
using quorvane::bench::MedianMs;
using quorvane::bench::RawReader;
using quorvane::bench::Timings;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kItems = 500000;
constexpr int kTeams = 10;
constexpr int kSuppliers = 1000;
constexpr int kLines = 1000000;
constexpr int kOrders = 100000;
// The stock rows of three items: spread over 50 locations of 7 bins, then all in one place.
constexpr int kStockRows[] = {10000, 100000, 1000000};
const char* const kStockItems[] = {"IT-4242", "IT-4244", "IT-4246"};

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const QString series =
        pg ? QStringLiteral("SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
           : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT "
                            "n + 1 FROM s WHERE n < ?) SELECT n FROM s");
    auto exec = [&](const QString& sql, const QList<FieldValue>& values = {}) {
        if (!db.probe().exec(sql, values))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    };
    const QString team = QStringLiteral("'T' || CAST(n % 10 AS TEXT)");
    constexpr int kSlice = 100000;
    exec(QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                        "ContactName, FirstName) SELECT %1, 'Fournisseur', CAST(n AS TEXT), %1 "
                        "|| ' Fournisseur ' || CAST(n AS TEXT), 'Supplier ' || CAST(n AS TEXT), "
                        "CASE WHEN n % 2 = 0 THEN 'Anne' ELSE '' END FROM (%2) AS g")
             .arg(team, series),
         {0, kSuppliers * kTeams - 1});
    for (int first = 0; first < kItems; first += kSlice)
        exec(QStringLiteral(
                 "INSERT INTO Inventory (NoOrganisme, Item_Number, Description, Category, "
                 "SupplierNumber, SellingPrice0, TargetPrice, Measure, GLaccountBuy, "
                 "GLaccountSell0, Comments, LastUpdatedBy, LastUpdatedDate) SELECT %1, "
                 "'IT-' || CAST(n / 10 AS TEXT), 'Item number ' || CAST(n AS TEXT), 'Pièce "
                 "Achetée', %1 || ' Fournisseur ' || CAST((n / 10) % %2 * 10 + n % 10 AS TEXT), "
                 "12.5, 3.25, 'chacun', '5100', '4100', 'Made by someone', 'SETUP', "
                 "'2020-01-01 00:00:00' FROM (%3) AS g")
                 .arg(team)
                 .arg(kSuppliers)
                 .arg(series),
             {first, first + kSlice - 1});
    exec(QStringLiteral(
             "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
             "Status, Trx_Date, ContactNumber, ContactName) SELECT %1, 'PP-' || "
             "CAST(n AS TEXT), CASE WHEN (n / 10) % 2 = 1 THEN 'AR' ELSE 'PO' END, 'Engagé', "
             "'2025-' || CAST(10 + n % 3 AS TEXT) || '-15', 'C', 'Supplier' FROM (%2) "
             "AS g")
             .arg(team, series),
         {0, kOrders - 1});
    for (int first = 0; first < kLines; first += kSlice)
        exec(QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                            "Item_Number, Reference, Qty_Ordered, Qty_Received, Qty_Paid, "
                            "CreditAmount, UnitPrice, Obsolete) SELECT %1, 'PP-' || CAST(n % %2 "
                            "AS TEXT), 'PO', 'IT-' || CAST((n / 10) % %3 AS TEXT), 'IT-' || "
                            "CAST((n / 10) % %3 AS TEXT), 4, 2, 3, 30, 2.5, 0 FROM (%4) AS g")
                 .arg(team)
                 .arg(kOrders)
                 .arg(kItems / kTeams)
                 .arg(series),
             {first, first + kSlice - 1});
    for (int k = 0; k < 3; ++k) {
        const bool onePlace = k == 2;
        exec(QStringLiteral("INSERT INTO Inventory_OnHand (NoOrganisme, Item_Number, Location, "
                            "Bin, OnHandQty, ReservedQty, Obsolete, LastUpdatedBy, "
                            "LastUpdatedDate) SELECT 'T3', '%1', %2, %3, n % 13, 1, 0, 'SETUP', "
                            "'2025-01-01 00:00:00' FROM (%4) AS g")
                 .arg(QLatin1String(kStockItems[k]),
                      onePlace ? QStringLiteral("'L1'")
                               : QStringLiteral("'L' || CAST(n % 50 AS TEXT)"),
                      onePlace ? QStringLiteral("'1'") : QStringLiteral("CAST(n % 7 AS TEXT)"),
                      series),
             {0, kStockRows[k] - 1});
    }
    if (pg)
        bench::PgVacuumAnalyze(db.connectionString());
    else
        exec(QStringLiteral("ANALYZE"));
}

void report(const char* what, int rows, const Interleaved& t)
{
    std::printf("inventory, %d items of %d teams, %d lines: %s, %d rows: data road %s, engine C "
                "API %s, ratio %.2f\n",
                kItems, kTeams, kLines, what, rows, t.road.text().c_str(),
                t.reference.text().c_str(), t.ratio());
    bench::Figure(QString::fromUtf8(what), t.road);
    bench::Figure(QString::fromUtf8(what) + QStringLiteral(", engine C API"), t.reference);
}

void figure(const char* what, int rows, const Timings& t)
{
    std::printf("inventory, %d items of %d teams, %d lines: %s, %d rows: %s\n", kItems, kTeams,
                kLines, what, rows, t.text().c_str());
    bench::Figure(QString::fromUtf8(what), t);
}

// The timings of `runs` calls of f.
Timings timed(int runs, const std::function<void()>& f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(MedianMs(1, f));
    return {Median(times), *std::min_element(times.begin(), times.end())};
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
    if (!SessionBuilder(db).team(QStringLiteral("T3")).user(QStringLiteral("BUYER")).logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("Inventory");
    RawReader raw(db);
    if (CurrentEngine() == TestEngine::Sqlite)
        raw.read(SqlStatement(QStringLiteral("PRAGMA synchronous=NORMAL")));
    InventoryStore store(Session());

    // The item table: one request for the team's items with their suppliers' names, against
    // the same statement read through the engine's C API into the same recordset.
    const SqlStatement loadQuery = store.itemTableStatement();
    bench::PrintPlan(loadQuery);
    int rows = 0;
    const Interleaved load = Interleave(
        11,
        [&] {
            if (!LoadItemTable(Session()))
                qFatal("item table load failed");
        },
        [&] { rows = raw.read(loadQuery).rowCount(); });
    report("item table load", Purchasing(Session()).ItemCount, load);
    if (rows != Purchasing(Session()).ItemCount)
        qFatal("the raw read found %d rows", rows);
    // Every item of the layout names a supplier of its team.
    for (int r = 1; r <= Purchasing(Session()).ItemCount; ++r) {
        if (Purchasing(Session()).ItemTable.text(r, element::kSupplierName).isEmpty())
            qFatal("item row %d has no supplier name", r);
    }
    {
        // Its parts: the read through the data road, then the table built from the rows.
        std::optional<Recordset> read;
        figure("item table rows read through the data road", rows,
               timed(11, [&] { read = store.itemTableRows(); }));
        ItemRows table;
        figure("item table built from those rows", rows, timed(11, [&] { table.load(*read); }));
    }

    // Searches over the loaded table: a part of the number, a description word.
    PurchasingSession& p = Purchasing(Session());
    for (const ItemSearch& s :
         {ItemSearch{"12", "", "", false}, ItemSearch{"", "number 9", "", false}}) {
        int found = 0;
        const Timings t =
            timed(21, [&] { found = int(SearchItems(p.ItemTable, p.ItemCount, s).size()); });
        figure(s.number.isEmpty() ? "search by description" : "search by number", found, t);
    }

    // Two items whose lines stand on an order and on an invoice.
    const QString item = QStringLiteral("IT-4242");
    const QString sold = QStringLiteral("IT-4243");
    for (bool open : {true, false}) {
        int lines = 0;
        const SqlStatement q = store.orderLinesStatement(item, open);
        const Interleaved t = Interleave(
            21,
            [&] {
                const auto rs = store.orderLines(item, open);
                if (!rs)
                    qFatal("order lines failed");
                lines = rs->rowCount();
            },
            [&] { raw.read(q); });
        report(open ? "order lines of an item, issued orders" : "order lines of an item", lines, t);
    }
    {
        int lines = 0;
        const SqlStatement q = store.salesLinesStatement(sold);
        const Interleaved t = Interleave(
            21,
            [&] {
                const auto rs = store.salesLines(sold);
                if (!rs)
                    qFatal("sales lines failed");
                lines = rs->rowCount();
            },
            [&] { raw.read(q); });
        report("invoice lines of an item", lines, t);
    }
    // The stock view as the window makes it: the store's read, the rows held, the view and the
    // grid's rows; in turns with the statement alone through the engine's C API. Then its two
    // halves, and how the whole grows with the rows.
    std::optional<Interleaved> previous;
    for (int k = 0; k < 3; ++k) {
        const QString stocked = QString::fromLatin1(kStockItems[k]);
        const SqlStatement q = store.stockStatement(stocked);
        // The plan over many places and over one place holding every row.
        if (k != 1)
            bench::PrintPlan(q);
        const int runs = k == 2 ? 5 : 21;
        int places = 0;
        const Interleaved t = Interleave(
            runs,
            [&] {
                const auto rs = store.stockRows(stocked);
                if (!rs)
                    qFatal("stock read failed");
                const HeldStock held(std::move(*rs));
                places = StockGridRows(held, InventoryView(held), false).rowCount();
            },
            [&] { raw.read(q); });
        const QByteArray what =
            QStringLiteral("stock view of an item with %1 rows%2 (read and built)")
                .arg(kStockRows[k])
                .arg(k == 2 ? QStringLiteral(" in one place") : QString())
                .toUtf8();
        report(what.constData(), places, t);
        std::optional<Recordset> read;
        const Timings reading = timed(runs, [&] { read = store.stockRows(stocked); });
        const Timings building = timed(runs, [&] {
            const HeldStock held(*read);
            places = StockGridRows(held, InventoryView(held), false).rowCount();
        });
        figure(QStringLiteral("stock rows of an item read by the store, %1 rows")
                   .arg(kStockRows[k])
                   .toUtf8()
                   .constData(),
               read->rowCount(), reading);
        figure(
            QStringLiteral("stock view built from %1 rows").arg(kStockRows[k]).toUtf8().constData(),
            places, building);
        // The growth of the road and of the statement alone: the engine's plan shows in both.
        if (previous)
            std::printf("stock view: %dx the rows took %.1fx the time through the data road and "
                        "%.1fx through the engine C API (medians; fastest %.1fx and %.1fx)\n",
                        kStockRows[k] / kStockRows[k - 1], t.road.median / previous->road.median,
                        t.reference.median / previous->reference.median,
                        t.road.minimum / previous->road.minimum,
                        t.reference.minimum / previous->reference.minimum);
        previous = t;
    }
    return 0;
}
