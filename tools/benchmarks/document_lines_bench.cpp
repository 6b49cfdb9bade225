// The invoice line editor on a team of 5,000 active accounts: the chart read once per window
// load (through the data road, then into the editor's lists) in turns with the same query through
// the engine's own C API, the in-memory filter at each keystroke of the account search, and the
// totals of a document of 1,000 lines. Without QUORVANE_TEST_ENGINE it runs on both engines.
#include "accounting/accounting_tables.h"
#include "accounting/invoices/frame_trx_detail.h"
#include "accounting/lines/chart_lists.h"
#include "accounting/lines/document_balance.h"
#include "accounting/registers/invoice_document.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/raw_reader.h"

#include <QApplication>
#include <QLineEdit>
#include <cstdio>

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

constexpr int kAccounts = 5000;

void layOut(TestDatabase& db)
{
    const QString series = quorvane::bench::NumberSeries(CurrentEngine() == TestEngine::Postgres);
    for (const char* team : {"ACME", "OTHER"})
        if (!db.probe().exec(
                QStringLiteral(
                    "INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, Code, GL_CAP, "
                    "Obsolete, LastUpdatedBy) SELECT ?, CAST(10000 + n AS TEXT), 'Account ' || "
                    "CAST(n AS TEXT), CASE n % 4 WHEN 0 THEN 'Actif' WHEN 1 THEN 'Passif' WHEN 2 "
                    "THEN 'Revenu' ELSE 'Dépense' END, CASE n WHEN 1 THEN 'TAX1' WHEN 5 THEN "
                    "'TAX2' WHEN 8 THEN 'Banque' ELSE '' END, CASE n WHEN 1 THEN '5' WHEN 5 THEN "
                    "'9,975' ELSE '' END, 0, 'SETUP' FROM (%1) AS g")
                    .arg(series),
                {QString::fromLatin1(team), 0, kAccounts - 1}))
            qFatal("set-up: %s", qPrintable(db.probe().lastError()));
    db.probe().exec(QStringLiteral("ANALYZE"));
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
    Session().CurrentWindowName = QStringLiteral("FormFactures");
    RawReader raw(db);
    const SqlStatement query = accounting::invoice_sql::Accounts(Session().CurrentTeam);

    accounting::ChartLists chart;
    int rawRows = 0;
    const auto engine = [&] { rawRows = raw.read(query).rowCount(); };
    // Each in turns with the same query through the engine's C API.
    const auto road = quorvane::bench::Interleave(
        11,
        [&] {
            ServerCallRetry call(Session(), QStringLiteral("RefreshTime"));
            const std::optional<Recordset> rs = call.ReturnRs(query);
            if (!rs)
                qFatal("chart read failed");
            chart = accounting::ReadChartLists(*rs);
        },
        engine);
    const auto readOnly = quorvane::bench::Interleave(
        11,
        [&] {
            ServerCallRetry call(Session(), QStringLiteral("RefreshTime"));
            if (!call.ReturnRs(query))
                qFatal("chart read failed");
        },
        engine);
    std::printf("document lines, chart of %d accounts read into the editor's lists: %lld accounts "
                "(reference %d rows), data road %s, engine C API %s, ratio %.2f\n",
                kAccounts, qlonglong(chart.accounts.size()), rawRows, road.road.text().c_str(),
                road.reference.text().c_str(), road.ratio());
    std::printf("document lines, the chart query alone through the data road: %s, engine C API "
                "%s, ratio %.2f\n",
                readOnly.road.text().c_str(), readOnly.reference.text().c_str(), readOnly.ratio());
    quorvane::bench::Figure(QStringLiteral("document lines, chart read"), road.road);
    quorvane::bench::Figure(QStringLiteral("document lines, chart query alone"), readOnly.road);

    // One keystroke: the search text changes and the picker's list is rebuilt in memory.
    accounting::FrameTrxDetail editor(nullptr, accounting::DocumentWindow::Invoice);
    editor.setChart(chart.accounts, chart.taxes, chart.tax1Name, chart.tax2Name);
    const QStringList searches{"1", "12", "123", "12", "1", ""};
    int at = 0;
    const double filter =
        MedianMs(31, [&] { editor.txtFindGL->setText(searches[at++ % searches.size()]); });
    std::printf("document lines, account search over %d accounts: %.3f ms a keystroke\n", kAccounts,
                filter);
    quorvane::bench::Figure(QStringLiteral("document lines, search keystroke"), filter);

    accounting::DetailLines lines;
    for (int i = 0; i < 1000; ++i) {
        accounting::LineEditorValues v;
        v.amount = Money::fromCents(1000 + i);
        v.tax1Applies = v.tax2Applies = true;
        accounting::ComputeForward(v, chart.taxes);
        lines.apply(v, 0, QStringLiteral("2026-12-16"), QStringLiteral("BOSS"));
    }
    QString status = QStringLiteral(" Incomplete");
    const double totals = MedianMs(101, [&] {
        const accounting::DocumentTotals t = lines.totals();
        const accounting::BalanceOutcome b =
            accounting::ComputeBalance(accounting::DocumentWindow::Invoice, t.withTax, t.withTax,
                                       lines.count(), status, false);
        status =
            b.status == QLatin1String(" ToBeIssued") ? QStringLiteral(" Incomplete") : b.status;
    });
    std::printf("document lines, totals and balance of 1000 lines: %.4f ms\n", totals);
    quorvane::bench::Figure(QStringLiteral("document lines, totals of 1000 lines"), totals);
    SetMessageHandler({});
    return 0;
}
