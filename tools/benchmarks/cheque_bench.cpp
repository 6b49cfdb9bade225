// The cheque document among ten teams' books: a 50-line cheque shown (its row with the server
// time and its lines in one round trip) among 300,000 headers and 1,000,000 lines, a one-letter
// payee search among 100,000 contacts to the payee grid's first screen, each through the data
// road taken in turns with the same statements through the engine's own C API; and 200 cheques
// printed to a PDF file. Without QUORVANE_TEST_ENGINE it runs on both engines and prints their
// ratio.
#include "accounting/accounting_tables.h"
#include "accounting/cheques/cheque_payee.h"
#include "accounting/print_run/cheque_print_run.h"
#include "accounting/registers/cheque_store.h"
#include "contacts/contact_tables.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/counting_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/ui/grid_sort.h"
#include "core/ui/recordset_model.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/benchmark_figures.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/raw_reader.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kTeams = 10;
constexpr int kHeadersPerTeam = 30000;
constexpr int kLinesPerTeam = 100000;
constexpr int kContacts = 100000;
constexpr int kShownLines = 50;
constexpr int kPrinted = 200;
const QString kShown = QStringLiteral("C9999999999");

void exec(TestDatabase& db, const QString& sql, const QList<FieldValue>& values)
{
    if (!db.probe().exec(sql, values))
        qFatal("set-up: %s", qPrintable(db.probe().lastError()));
}

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    for (int t = 0; t < kTeams; ++t) {
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        // Cheques, the first 200 of the first team still to issue, the rest cashed.
        const QString headers = QStringLiteral(
            "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
            "Invoice_Number, Invoice_Total, Trx_Date, ContactNumber, ContactName, Trx_Number) ");
        const QString headerSelect = QStringLiteral(
            "SELECT ?, 'C' || SUBSTR('0000000000' || CAST(n AS TEXT), -10), 'AP', CASE WHEN n <= "
            "? THEN 'À Émettre' ELSE 'Encaissé' END, 'N/A', 100 + n % 50, '2024-01-15', ? || "
            "CAST(n % 1000 + 1 AS TEXT), 'Supplier', CASE WHEN n <= ? THEN '' ELSE CAST(n AS "
            "TEXT) END");
        const int toIssue = t == 0 ? kPrinted : 0;
        exec(db, bench::SeriesInsert(pg, headers, headerSelect),
             bench::SeriesValues(pg,
                                 {team, toIssue, team + QStringLiteral(" Fournisseur "), toIssue},
                                 1, kHeadersPerTeam));
        const QString lines = QStringLiteral(
            "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, InvoiceNumber, "
            "Line_Number, DebitAmount, Tax1Amount, DebitGLAccount, GLaccountName, EffectiveDate, "
            "Qty_Paid, Description1) ");
        const QString lineSelect = QStringLiteral(
            "SELECT ?, 'C' || SUBSTR('0000000000' || CAST(n / 3 + 1 AS TEXT), -10), 'AP', 'N/A', "
            "n % 3 + 1, 10, 0.5, '5100', 'Fournitures', '2024-01-15', 1, 'Bench'");
        exec(db, bench::SeriesInsert(pg, lines, lineSelect),
             bench::SeriesValues(pg, {team}, 1, kLinesPerTeam));
    }
    exec(db,
         QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                        "Status, Invoice_Number, Invoice_Total, ContactNumber) VALUES ('ACME', ?, "
                        "'AP', 'À Émettre', 'N/A', 525, 'ACME Fournisseur 1')"),
         {kShown});
    exec(db,
         bench::SeriesInsert(
             pg,
             QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                            "InvoiceNumber, Line_Number, DebitAmount, Tax1Amount, "
                            "DebitGLAccount, EffectiveDate, Qty_Paid) "),
             QStringLiteral("SELECT 'ACME', ?, 'AP', 'N/A', n, 10, 0.5, '5100', '2024-01-15', 1")),
         bench::SeriesValues(pg, {kShown}, 1, kShownLines));
    // Suppliers named from A to Z, so that one letter finds about one in twenty-six by its name.
    exec(db,
         bench::SeriesInsert(
             pg,
             QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                            "ContactNumber, ContactName, FirstName, AddressA, Inactive, "
                            "Obsolete) "),
             QStringLiteral("SELECT 'ACME', 'Fournisseur', CAST(n AS TEXT), 'ACME Fournisseur ' "
                            "|| CAST(n AS TEXT), SUBSTR('ABCDEFGHIJKLMNOPRSTUVWXYZ', n % 25 + 1, "
                            "1) || 'ompany ' || CAST(n AS TEXT), '', '1 Main', 0, 0")),
         bench::SeriesValues(pg, {}, 1, kContacts));
    db.probe().exec(QStringLiteral("ANALYZE"));
}

void report(const char* what, int calls, int rows, const quorvane::bench::Interleaved& t)
{
    double load[1] = {0};
    getloadavg(load, 1);
    std::printf("cheque document: %s, %d call(s), %d rows: data road %s, engine C API %s, ratio "
                "%.2f (load %.1f)\n",
                what, calls, rows, t.road.text().c_str(), t.reference.text().c_str(), t.ratio(),
                load[0]);
    quorvane::bench::Figure(QStringLiteral("cheque document, %1").arg(QLatin1String(what)),
                            t.road.median);
}

class PdfScreen : public accounting::ChequePrintScreen
{
public:
    explicit PdfScreen(const QString& path)
    {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(path);
    }
    std::unique_ptr<accounting::ChequePageSink> choosePrinter(const QString&) override
    {
        return accounting::PrinterPageSink(printer_);
    }
    std::optional<std::pair<QString, QString>> spoiledRange(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void showReport(const QString&, const QString&) override {}
    void searchAgain() override {}

private:
    QPrinter printer_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    accounting::RegisterAccountingTables(Schema::instance());
    contacts::RegisterContactTables(Schema::instance());
    QTemporaryDir folder;
    SetProgramFolder(folder.path());
    TestDatabase db;
    const QString rights =
        WithRightsChar(WithRightsChar(QStringLiteral("11111"), 11, kContactView | kContactCheques),
                       kAccountingPosition, kAccountingCheques);
    if (!SessionBuilder(db)
             .team(QStringLiteral("ACME"))
             .user(QStringLiteral("BOSS"))
             .rights(rights)
             .logIn())
        qFatal("no session");
    layOut(db);
    Session().CurrentWindowName = QStringLiteral("Cheques");
    auto counting = std::make_shared<core::testing::CountingDataServer>(Session().dataServer);
    Session().dataServer = counting;
    RawReader raw(db);

    // The 50-line cheque shown: its row with the server time and its lines.
    accounting::ChequeStore store(Session());
    int calls = 0, rows = 0;
    const SqlStatement header =
        accounting::cheque_doc_sql::Show(Session().CurrentTeam, kShown, QStringLiteral("N/A"));
    const SqlStatement lines =
        accounting::cheque_doc_sql::Lines(Session().CurrentTeam, kShown, QStringLiteral("N/A"));
    const auto show = quorvane::bench::Interleave(
        41,
        [&] {
            FieldValue filter;
            accounting::ShownCheque shown;
            counting->reset();
            if (store.show(kShown, filter, shown) != accounting::ChequeOutcome::Done)
                qFatal("show failed");
            rows = int(shown.lines.size());
            calls = counting->calls();
        },
        [&] {
            raw.read(header);
            raw.read(lines);
        });
    report("a 50-line cheque shown among 300,000 headers and 1,000,000 lines", calls, rows, show);

    // One letter typed in the payee search, to the payee grid's first screen.
    accounting::ChequePayeeSearch search(Session());
    RecordsetModel grid(Session());
    grid.setColumnSpecs({{.column = "ContactType"},
                         {.column = "Numero"},
                         {.column = "ContactName"},
                         {.column = "ContactNumber", .visible = false}});
    const GridSort byNumber({{QStringLiteral("ContactNumber"), false}});
    const SqlStatement firstPage = grid.firstPageStatement(
        accounting::PayeeSearchQuery(Session().CurrentTeam, QStringLiteral("Fournisseur"),
                                     QStringLiteral("k"), QString()),
        byNumber);
    const auto find = quorvane::bench::Interleave(
        21,
        [&] {
            counting->reset();
            if (!search.findInto(grid, QStringLiteral("Fournisseur"), QStringLiteral("k"),
                                 QString()))
                qFatal("payee search failed");
            rows = grid.rowCount();
            calls = counting->calls();
        },
        [&] { raw.read(firstPage); });
    report("a one-letter payee search among 100,000 contacts to its first screen", calls, rows,
           find);
    // The whole list, as the search read it before it paged: what the first screen now spares.
    const auto whole = quorvane::bench::Interleave(
        11,
        [&] {
            rows = search.find(QStringLiteral("Fournisseur"), QStringLiteral("k"), QString())
                       ->rowCount();
        },
        [&] {
            raw.read(accounting::PayeeSearchStatement(Session().CurrentTeam,
                                                      QStringLiteral("Fournisseur"),
                                                      QStringLiteral("k"), QString()));
        });
    report("a one-letter payee search among 100,000 contacts, the whole list", 1, rows, whole);

    // 200 cheques printed to a PDF file, each stored before its page.
    QFile templ(QDir(folder.path()).filePath(QStringLiteral("CheckTemplate.txt")));
    if (!templ.open(QIODevice::WriteOnly))
        qFatal("no template");
    for (int i = 0; i < 40; ++i)
        templ.write("=ContactName= =CheckNo= =CheckAmount= =No1= =Amount1= =Description1=\r\n");
    templ.close();
    SetMessageHandler([](const MessageRequest& r) {
        return r.text.startsWith(QLatin1String("Do you want")) ? MsgAnswer::No : MsgAnswer::Yes;
    });
    QList<accounting::ListedCheque> selection;
    {
        ServerCallRetry call(Session());
        const auto rs = call.ReturnRs(SqlStatement(
            QStringLiteral("SELECT * FROM Transactions WHERE NoOrganisme = ? AND RecordType = "
                           "'AP' AND Status = ? AND Transaction_Number <> ? ORDER BY "
                           "Transaction_Number"),
            {Session().CurrentTeam, QStringLiteral("À Émettre"), kShown}));
        for (int r = 0; rs && r < rs->rowCount(); ++r)
            selection << accounting::ListedChequeAt(*rs, r);
    }
    PdfScreen screen(QDir(folder.path()).filePath(QStringLiteral("cheques.pdf")));
    accounting::ChequePrintRun run(Session(), screen);
    QElapsedTimer timer;
    timer.start();
    const accounting::PrintRunResult printed =
        run.run(selection, QStringLiteral("000001"), QStringLiteral("999999"));
    const double printMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("cheque document: %d cheques printed to a PDF file: %.0f ms (limit 5000 ms)\n",
                int(printed.printed.size()), printMs);
    quorvane::bench::Figure(QStringLiteral("cheque document, 200 cheques printed to PDF"), printMs);
    SetMessageHandler({});
    return 0;
}
