// Journal entries and customer receipts on a team's books among ten teams: a 500-line entry and
// its reversal posted in one call, the entry read back to be shown, and the unpaid invoices of a
// customer with 2,000 of them among 300,000 headers, each through the data road against the same
// statements through the engine's own C API. Without QUORVANE_TEST_ENGINE it runs on both engines
// and prints their ratio.
#include "accounting/accounting_module.h"
#include "accounting/accounting_tables.h"
#include "accounting/journal/ecritures_form.h"
#include "accounting/journal/journal_lines.h"
#include "accounting/journal/journal_store.h"
#include "accounting/journal/receipt_store.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/counting_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/shared_windows_module.h"
#include "shared_windows/tests/test_window_host.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

#include <QApplication>
#include <QDateTime>
#include <QProcess>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <deque>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::Interleave;
using quorvane::bench::Interleaved;
using quorvane::bench::MedianMs;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kTeams = 10;
constexpr int kHeadersPerTeam = 30000;
constexpr int kCustomerInvoices = 2000;
constexpr int kEntryLines = 500;
const QString kCustomer = QStringLiteral("ACME Client C0001");

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    for (int t = 0; t < kTeams; ++t) {
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        // Invoices, a tenth of them unpaid, spread over a hundred customers; the first team's
        // first customer holds 2,000 of them, all unpaid.
        const QString insert = QStringLiteral(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
            "Status, Invoice_Total, Trx_Amount, Trx_Date, ContactNumber, Invoice_Number) ");
        const QString select = QStringLiteral(
            "SELECT ?, 'F' || SUBSTR('0000000000' || CAST(n AS TEXT), -10), CAST(n AS TEXT), 'AR', "
            "CASE WHEN n % 10 = 0 OR n <= ? THEN 'À Recevoir' ELSE 'Encaissé' END, 100 + n % 50, "
            "CASE WHEN n % 10 = 0 OR n <= ? THEN NULL ELSE 100 + n % 50 END, '2024-01-15', "
            "? || CASE WHEN n <= ? THEN 'C0001' ELSE 'C' || CAST(n % 100 + 2 AS TEXT) END, 'N/A'");
        const int own = t == 0 ? kCustomerInvoices : 0;
        const QList<FieldValue> values{team, own, own, team + QStringLiteral(" Client "), own};
        if (!db.probe().exec(bench::SeriesInsert(pg, insert, select),
                             bench::SeriesValues(pg, values, 1, kHeadersPerTeam)))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
        // Journal lines, ten to an entry.
        const QString lines = QStringLiteral(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, Reference, RecordType, "
            "Line_Number, DebitAmount, CreditAmount, DebitGLAccount, CreditGLAccount, "
            "EffectiveDate, Description1) ");
        const QString lineSelect = QStringLiteral(
            "SELECT ?, 'G' || SUBSTR('000000' || CAST(n / 10 AS TEXT), -6), 'G', 'GL', n % 10 + "
            "1, 10, 0, '5000', '', '2024-01-15 00:00:00', 'Setup'");
        if (!db.probe().exec(bench::SeriesInsert(pg, lines, lineSelect),
                             bench::SeriesValues(pg, {team}, 10, kHeadersPerTeam)))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    }
    // On PostgreSQL the tables are left as its autovacuum leaves a working database: counted,
    // and their pages marked visible to every session, which lets an index answer alone.
    db.probe().exec(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

// The machine's load as uptime gives it: the figures of a loaded machine read differently.
QString machineLoad()
{
    QProcess p;
    p.start(QStringLiteral("uptime"), {});
    return p.waitForFinished(5000) ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed()
                                   : QStringLiteral("unknown");
}

// The road's and the reference's medians and minima, their ratio and the two aims: the time
// (on SQLite; PostgreSQL's figure is printed beside it) and 1.3 times the C API.
void report(const char* what, int calls, int rows, const Interleaved& t, double aimMs)
{
    const bool lite = CurrentEngine() == TestEngine::Sqlite;
    const double fastest = t.reference.minimum > 0 ? t.road.minimum / t.reference.minimum : 0.0;
    std::printf("journal and receipts: %s, %d call(s), %d rows: data road %s; engine C API %s; "
                "ratio %.2f (fastest %.2f): %s 1.3%s",
                what, calls, rows, t.road.text().c_str(), t.reference.text().c_str(), t.ratio(),
                fastest, t.ratio() <= 1.3 ? "within" : "beyond", lite ? "" : "\n");
    if (lite)
        std::printf(", %s the aim of %.0f ms\n", t.road.median < aimMs ? "under" : "over", aimMs);
    quorvane::bench::Figure(QStringLiteral("journal and receipts, %1").arg(QLatin1String(what)),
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
    if (!SessionBuilder(db)
             .team(QStringLiteral("ACME"))
             .user(QStringLiteral("BOSS"))
             .rights(WithRightsChar(NewTeamAdministratorRights(), kAccountingPosition, 15))
             .logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("Ecritures");
    std::printf("machine load at the start: %s\n", qPrintable(machineLoad()));
    // Calls are counted once, untimed: the counting wrapper hands every call on as an envelope,
    // which the road itself skips in "LAN" mode.
    const std::shared_ptr<DataServer> road = Session().dataServer;
    auto counting = std::make_shared<core::testing::CountingDataServer>(road);
    const auto countCalls = [&](const std::function<void()>& f) {
        Session().dataServer = counting;
        counting->reset();
        f();
        Session().dataServer = road;
        return counting->calls();
    };
    RawReader raw(db);
    // The road's commits leave the copy of SQLite's log to the file's checkpointer thread; the
    // reference's commits would otherwise copy it themselves now and then, inside their time.
    if (CurrentEngine() == TestEngine::Sqlite)
        raw.read(SqlStatement(QStringLiteral("PRAGMA wal_autocheckpoint = 0")));
    constexpr int kRounds = 15;

    // A 500-line entry with a reversal date: 1,000 rows in one batch.
    accounting::JournalLines lines;
    for (int i = 0; i < kEntryLines; ++i) {
        accounting::JournalLine l;
        l.accountNumber = i % 2 ? QStringLiteral("1000") : QStringLiteral("5000");
        l.debitText = i % 2 ? QString() : QStringLiteral("12.50 ");
        l.creditText = i % 2 ? QStringLiteral("12.50 ") : QString();
        l.debitAccount = i % 2 ? QString() : l.accountNumber;
        l.creditAccount = i % 2 ? l.accountNumber : QString();
        lines.add(l);
    }
    accounting::JournalStore store(Session());
    const accounting::JournalEntryHeader header{
        QStringLiteral("Bench"), QStringLiteral("2024-04-30"), QStringLiteral("2024-05-01")};
    int entry = 900000;
    QString built, posted;
    const auto statements = [&] {
        built = QStringLiteral("G%1").arg(++entry);
        return store.postStatements(built, header, lines, QDateTime::currentDateTime());
    };
    const int postCalls = countCalls([&] {
        if (!store.post(statements()))
            qFatal("post failed");
    });
    // The road builds its statements and posts them; the reference runs the same statements,
    // built beforehand, through the C API.
    std::deque<SqlBatch> ahead;
    const auto buildNext = [&] { ahead.push_back(statements()); };
    buildNext();
    const Interleaved post = Interleave(
        kRounds,
        [&] {
            const SqlBatch batch = statements();
            if (!store.post(batch))
                qFatal("post failed");
            posted = built;
        },
        [&] {
            if (!raw.execBatch(ahead.front()))
                qFatal("raw post failed");
            ahead.pop_front();
        },
        [&] {
            if (ahead.empty())
                buildNext();
        });
    report("a 500-line entry and its reversal posted", postCalls, 2 * kEntryLines, post, 150);
    const double building = MedianMs(kRounds, [&] { statements(); });
    std::printf("journal and receipts: the 1,000 statements built alone: median %.2f ms\n",
                building);

    // The entry shown again: its "GL" lines in line order.
    const QString shown = posted;
    int rows = 0;
    const auto show = [&] {
        const auto rs = store.readEntry(shown);
        if (!rs)
            qFatal("show failed");
        rows = int(accounting::JournalStore::shownLines(*rs).size());
    };
    const int showCalls = countCalls(show);
    const SqlStatement showQuery = store.entryQuery(shown);
    if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN"))
        quorvane::bench::PrintPlan(showQuery);
    report("the 500-line entry read and its lines made to be shown", showCalls, rows,
           Interleave(kRounds, show, [&] { raw.read(showQuery); }), 20);

    // The same entry shown by the window, as a person asks for it: its number, then "Copy of".
    {
        ModuleRegistry registry{Schema::instance(), Windows()};
        accounting::RegisterModule(registry);
        shared_windows::RegisterModule(registry);
        // May enter journal entries.
        Session().UserPermissions =
            WithRightsChar(NewTeamAdministratorRights(), kAccountingPosition, 15);
        quorvane::testing::TestWindowHost host;
        auto* w = qobject_cast<accounting::EcrituresForm*>(
            host.ShowChildWindow(QString::fromLatin1(accounting::EcrituresForm::kWindowName)));
        if (!w)
            qFatal("no journal entry window");
        w->activate();
        QApplication::processEvents();
        w->txtCopyOf->setText(shown);
        const auto showOnScreen = [&] {
            w->cmdShowCopy->click();
            QApplication::processEvents();
        };
        showOnScreen();
        const int lines = w->gridImputations->model()->rowCount();
        std::vector<double> times;
        for (int i = 0; i < kRounds; ++i)
            times.push_back(MedianMs(1, showOnScreen));
        const bench::Timings t{bench::Median(times), *std::min_element(times.begin(), times.end())};
        std::printf("journal and receipts: the 500-line entry shown by the window, %d lines on "
                    "screen: %s%s\n",
                    lines, t.text().c_str(),
                    CurrentEngine() == TestEngine::Sqlite
                        ? (t.median < 20 ? ", under the aim of 20 ms" : ", over the aim of 20 ms")
                        : "");
        quorvane::bench::Figure(
            QStringLiteral("journal and receipts, the entry shown by the window"), t);
    }
    Session().CurrentWindowName = QStringLiteral("Ecritures");

    // The customer's unpaid invoices, as the receipt window lists them: every balance, and the
    // invoices of its five rows on screen.
    Session().CurrentWindowName = QStringLiteral("EncaisseFactures");
    accounting::ReceiptStore receipts(Session());
    core::Money unpaid;
    const auto listing = [&] {
        const auto invoices = receipts.unpaidInvoices(kCustomer);
        if (!invoices)
            qFatal("listing failed");
        rows = invoices->size();
        for (int i = 0; i < rows; ++i)
            unpaid += invoices->balance(i);
        for (int i = 0; i < std::min(rows, 5); ++i)
            if (invoices->at(i).transactionNo.isEmpty())
                qFatal("an invoice without its number");
    };
    const int listCalls = countCalls(listing);
    const SqlStatement unpaidQuery = receipts.unpaidInvoicesQuery(kCustomer);
    if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN"))
        quorvane::bench::PrintPlan(unpaidQuery);
    const auto rawUnpaid = [&] { raw.read(unpaidQuery); };
    report("a customer's 2,000 unpaid invoices among 300,000 headers, read and listed", listCalls,
           rows, Interleave(kRounds, listing, rawUnpaid), 30);
    // The read alone, as the engine's C API does it.
    report("the same unpaid invoices, the read alone", 1, rows,
           Interleave(
               kRounds,
               [&] {
                   ServerCallRetry call(Session(), QStringLiteral("Bench"));
                   rows = call.ReturnRs(unpaidQuery)->rowCount();
               },
               rawUnpaid),
           30);
    std::printf("machine load at the end: %s\n", qPrintable(machineLoad()));
    SetMessageHandler({});
    return 0;
}
