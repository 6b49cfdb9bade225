// The accounting extracts of a team of 300,000 lines (200,000 document lines, 100,000 journal
// lines), 50,000 documents and 100,000 contacts, beside a second team as large: the three
// exports timed whole through the data road (query, file, rename), and they and each query in
// turns with the same statements through the engine's own C API. Without QUORVANE_TEST_ENGINE it
// runs on both engines and prints their ratio.
#include "accounting/accounting_tables.h"
#include "accounting/statements/accounting_export.h"
#include "contacts/contact_tables.h"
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
#include "tools/benchmarks/statement_plan.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace quorvane;
using namespace quorvane::core;
using accounting::AccountingExport;
using accounting::AccountingExportScope;
using quorvane::bench::MedianMs;
using quorvane::bench::RawReader;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// The first team, ACME, is the one the session logs into and exports; the second, TEAM1, only
// makes the tables twice as large, so that the queries have to pick their team's rows out of
// foreign ones.
constexpr int kTeams = 2;
constexpr int kDocuments = 50000;
// The detail insert in layOut writes this 4 into its SQL as n / 4 and n % 4, so a change here has
// to be made there too, or the lines no longer fall on the documents laid out.
constexpr int kLinesPerDocument = 4;
constexpr int kJournalLines = 100000;
constexpr int kContacts = 100000;

// Runs one set-up statement through the probe connection and ends the process with the engine's
// message on failure, so that no figure is ever taken from half-filled tables.
void exec(TestDatabase& db, const QString& sql, const QList<FieldValue>& values)
{
    if (!db.probe().exec(sql, values))
        qFatal("set-up: %s", qPrintable(db.probe().lastError()));
}

// An insert fed by the numbers first..last (its last two values), in parts that each stay well
// within a statement's time limit on a loaded machine.
void execInParts(TestDatabase& db, const QString& sql, QList<FieldValue> values, int first,
                 int last)
{
    constexpr int kPart = 50000;
    // The list is the function's own copy. Two places are added at its end for the bounds, which
    // works because each statement has its number series, with its two question marks, as the last
    // part of its text.
    values << 0 << 0;
    // For 0..199999 the parts are 0..49999, 50000..99999, 100000..149999 and 150000..199999. Both
    // bounds belong to the part, hence the - 1, and std::min cuts the last part short when the
    // range is no multiple of 50000.
    for (int from = first; from <= last; from += kPart) {
        values[values.size() - 2] = from;
        values[values.size() - 1] = std::min(last, from + kPart - 1);
        exec(db, sql, values);
    }
}

// Fills both teams from number series alone, each value being worked out from n, so that every run
// and both engines get the same rows. The contact and document numbers are built by the same
// formulas in the different inserts, which is what makes the rows join.
void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const QString series = quorvane::bench::NumberSeries(pg);
    // Spreads the rows over 1460 days, from 2021-01-01 to 2024-12-30, as YYYY-MM-DD text on both
    // engines. The space after the modulo sign matters: without it QString::arg would take the
    // sign and the digits for a place marker.
    const QString day = pg ? QStringLiteral("TO_CHAR(DATE '2021-01-01' + (n % 1460), 'YYYY-MM-DD')")
                           : QStringLiteral("DATE('2021-01-01', '+' || (n % 1460) || ' days')");
    for (int t = 0; t < kTeams; ++t) {
        // The name goes in front of each contact number, as in "ACME C12", so the same n gives
        // different contacts in the two teams.
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        // Contacts of four types, with their addresses, dates, flags and amounts.
        execInParts(
            db,
            QStringLiteral(
                "INSERT INTO Contacts (NoOrganisme, ContactNumber, ContactType, Numero, "
                "FirstName, ContactName, Sexe, Inactive, AddressA, AddressB, State, Postal_Code, "
                "Country, Phone, Email, Groupe, Date1, Date3, YesNo1, YesNo2, YesNo3, Dollar1, "
                "Dollar3) SELECT ?, CAST(? AS TEXT) || ' C' || CAST(n AS TEXT), CASE n % 4 WHEN 0 "
                "THEN "
                "'Client' WHEN 1 THEN 'Fournisseur' WHEN 2 THEN 'Agent' ELSE 'Employé' END, "
                "CAST(n AS TEXT), 'Prénom' || CAST(n % 97 AS TEXT), 'Nom de famille ' || "
                "CAST(n AS TEXT), CASE WHEN n % 2 = 0 THEN 'Monsieur' ELSE 'Madame' END, n % 5 "
                "/ 4, CAST(n AS TEXT) || ' rue Saint-Denis', 'Bureau 200', 'QC', 'H2X 1Y4', "
                "'Canada', '514-555-0100', 'c' || CAST(n AS TEXT) || '@example.com', ' VIP ', "
                "%2, %2, n % 2, 0, 1, (n % 1000) + 0.5, n % 7 FROM (%1) AS g")
                .arg(series, day),
            {team, team}, 0, kContacts - 1);
        // Cheques and invoices in turn, in every status.
        execInParts(
            db,
            QStringLiteral(
                "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
                "Obsolete, Reason, ContactNumber, ContactType, Succursale, Currency, "
                "ExchangeRate, Trx_Amount, Trx_Date, Trx_Printed_Date, Trx_Cashed_Date, "
                "BankAccountGL, ContactName, AddressA, State, Postal_Code, Country) SELECT ?, "
                "CASE WHEN n % 2 = 0 THEN 'C' ELSE 'F' END || CAST(n AS TEXT), CASE WHEN n % 2 "
                "= 0 THEN 'AP' ELSE 'AR' END, CASE n % 10 WHEN 0 THEN 'En Circulation' WHEN 2 "
                "THEN 'Encaissé' WHEN 4 THEN 'À Émettre' WHEN 6 THEN 'Annulé' WHEN 8 THEN "
                "'Deleted' WHEN 1 THEN 'À Recevoir' WHEN 3 THEN 'Payé' ELSE 'Incomplet' END, 0, "
                "CASE WHEN n % 3 = 0 THEN NULL ELSE 'Remarque' END, CAST(? AS TEXT) || ' C' || "
                "CAST(n % %3 AS "
                "TEXT), CASE WHEN n % 4 = 2 THEN 'Agent' ELSE 'Client' END, 'S1', 'CAD', CASE "
                "WHEN n % 5 = 0 THEN 1.2345 ELSE 1 END, (n % 5003) + 0.37, %2, %2, '1900-01-01', "
                "'1000', 'Nom de famille ' || CAST(n AS TEXT), CAST(n AS TEXT) || ' rue "
                "Saint-Denis', 'QC', 'H2X 1Y4', 'Canada' FROM (%1) AS g")
                .arg(series, day)
                .arg(kContacts),
            {team, team}, 0, kDocuments - 1);
        execInParts(
            db,
            QStringLiteral(
                "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, Obsolete, RecordType, "
                "Line_Number, Revision, ContactNumber, ContactType, Succursale, Currency, "
                "ExchangeRate, DebitAmount, CreditAmount, UnitPrice, Tax1Amount, Tax2Amount, "
                "TAX1applies, TAX2applies, Tax1GLaccount, Tax2GLaccount, DebitGLAccount, "
                "CreditGLAccount, EffectiveDate, Reference, InvoiceNumber, Deleted) SELECT ?, "
                "CASE WHEN (n / 4) % 2 = 0 THEN 'C' ELSE 'F' END || CAST(n / 4 AS TEXT), 0, "
                "CASE WHEN (n / 4) % 2 = 0 THEN 'AP' ELSE 'AR' END, n % 4 + 1, 0, CAST(? AS TEXT) "
                "|| ' C' || "
                "CAST((n / 4) % %3 AS TEXT), CASE WHEN n % 9 = 0 THEN 'Agent' ELSE 'Client' END, "
                "'S1', 'CAD', CASE WHEN n % 5 = 0 THEN 1.2345 ELSE NULL END, CASE WHEN n % 2 = 0 "
                "THEN (n % 503) + 0.10 ELSE 0 END, CASE WHEN n % 2 = 1 THEN (n % 503) + 0.10 "
                "ELSE 0 END, (n % 503) + 0.10, ((n % 503) + 0.10) * 0.05, ((n % 503) + 0.10) * "
                "0.09975, 1, 1, '2300', '2310', CAST(1005 + n % 190 AS TEXT), '1100', %2, 'Réf "
                "' || CAST(n AS TEXT), 'N/A', CASE WHEN n % 50 = 0 THEN 1 ELSE 0 END "
                "FROM (%1) AS g")
                .arg(series, day)
                .arg(kContacts),
            {team, team}, 0, kDocuments * kLinesPerDocument - 1);
        // Journal lines, every tenth a reversal.
        execInParts(
            db,
            QStringLiteral(
                "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, Obsolete, RecordType, "
                "Line_Number, Revision, EffectiveDate, DebitGLAccount, DebitAmount, "
                "CreditGLAccount, CreditAmount, Succursale, ContactType, Deleted, "
                "LastUpdatedBy, LastUpdatedDate) SELECT ?, 'G' || CAST(n / 2 AS TEXT), 0, CASE "
                "WHEN n % 20 < 2 THEN 'GL reversed' ELSE 'GL' END, n % 2 + 1, 0, %2 || "
                "' 00:00:00', CAST(1005 + n % 190 AS TEXT), (n % 997) + 0.25, CAST(1005 + (n + "
                "7) % 190 AS TEXT), 0, 'S1', '', 0, 'BOSS', %2 || ' 10:11:12' FROM (%1) AS g")
                .arg(series, day),
            {team}, 0, kJournalLines - 1);
    }
    // Done once, after both teams are in, so that the planner's statistics describe the full
    // tables. PostgreSQL refuses VACUUM inside a transaction block, so this has to stay outside
    // one.
    db.probe().exec(pg ? QStringLiteral("VACUUM ANALYZE") : QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin while it is
    // constructed. A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A code of zero or more is the exit code and ends this process here; a negative one means
    // that this process does the measuring itself.
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    accounting::RegisterAccountingTables(Schema::instance());
    contacts::RegisterContactTables(Schema::instance());
    TestDatabase db;
    // Team and user have to match the data: layOut names its first team ACME and writes BOSS as
    // the last updater of the journal lines.
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("BOSS")).logIn())
        qFatal("no session");
    layOut(db);
    // Answers each message that reaches the handler with Ok at once, so that no timed run waits
    // for a person. The handler is taken off again before main returns.
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    // The session is completed before the scope and the exports are made from it, so that all of
    // them start from the same state.
    Session().CurrentWindowName = QStringLiteral("PostesGL");
    Session().UiLanguage = QStringLiteral("FRENCH");
    // Qt deletes this folder, with the files the runs wrote, when main returns.
    QTemporaryDir folder;
    const QString access = folder.path() + QStringLiteral("/ACCESS/");

    // The three exports as the trial balance runs them, files written and renamed, in turns with
    // their three statements through the engine's own C API.
    const AccountingExportScope scope = AccountingExportScope::Of(Session());
    RawReader raw(db);
    // Built once and outside the timing, in the same order as the exports below run, so the
    // reference side is timed for its reads alone.
    const SqlStatement statements[] = {AccountingExport::TrxDetailQuery(scope),
                                       AccountingExport::TransactionsQuery(scope),
                                       AccountingExport::ContactsQuery(scope)};
    // The first function is the road and the second the reference. Taking turns lets a slow spell
    // of the machine weigh on both sides and not on one, which keeps the ratio steadier than two
    // separate series would.
    const quorvane::bench::Interleaved whole = quorvane::bench::Interleave(
        5,
        [&] {
            // A new export object for each run, its making included in the time. The first export
            // that fails stops the chain and the process, so a shortened run can't pass for a fast
            // one.
            AccountingExport e(Session());
            if (!e.ExportTrxDetail(access) || !e.ExportTransactions(access) ||
                !e.ExportContacts(access))
                qFatal("an export failed");
        },
        [&] {
            for (const SqlStatement& st : statements)
                raw.read(st);
        });
    // The sizes are worked out from the constants (50000 * 4 + 100000 = 300000 lines), not counted
    // from the files. The aim is only printed: missing it doesn't change the exit code.
    std::printf("accounting exports, a team of %d lines, %d documents and %d contacts among %d "
                "teams: the three files %s, aim under 3000 ms; their statements through the "
                "engine C API %s, ratio %.2f\n",
                kDocuments * kLinesPerDocument + kJournalLines, kDocuments, kContacts, kTeams,
                whole.road.text().c_str(), whole.reference.text().c_str(), whole.ratio());
    quorvane::bench::Figure(QStringLiteral("accounting exports, three files"), whole.road);
    // Each export alone, query and file.
    const struct {
        const char* name;
        // A pointer to a member function carries no default arguments, which is why the call below
        // passes nullptr for the second parameter itself. An export added to this table needs
        // exactly this signature.
        bool (AccountingExport::*run)(const QString&, QString*);
    } exports[] = {{"TrxDetail.csv", &AccountingExport::ExportTrxDetail},
                   {"Transactions.csv", &AccountingExport::ExportTransactions},
                   {"AccountingContacts.csv", &AccountingExport::ExportContacts}};
    for (const auto& x : exports) {
        const double ms = MedianMs(3, [&] {
            AccountingExport e(Session());
            if (!(e.*x.run)(access, nullptr))
                qFatal("an export failed");
        });
        std::printf("accounting export, %s: %.1f ms\n", x.name, ms);
        quorvane::bench::Figure(QStringLiteral("accounting export, %1").arg(QLatin1String(x.name)),
                                ms);
    }

    // Each file alone from rows already read, without the query and the writing to disk.
    {
        // The rows are read once, before any timing, and the three record sets are released at the
        // end of this block, before the queries are measured.
        ServerCallRetry call(Session());
        const Recordset lines = *call.ReturnRs(AccountingExport::TrxDetailQuery(scope));
        const Recordset documents = *call.ReturnRs(AccountingExport::TransactionsQuery(scope));
        const Recordset contacts = *call.ReturnRs(AccountingExport::ContactsQuery(scope));
        // Each run overwrites it, so what is printed is the size from the last run; the three
        // files share the variable one after another.
        qsizetype bytes = 0;
        const double linesMs = MedianMs(
            3, [&] { bytes = AccountingExport::TrxDetailFile(lines, scope).bytes().size(); });
        std::printf("accounting export, lines file from its rows: %.1f ms, %lld bytes\n", linesMs,
                    qlonglong(bytes));
        const double documentsMs = MedianMs(3, [&] {
            bytes = AccountingExport::TransactionsFile(documents, scope).bytes().size();
        });
        std::printf("accounting export, documents file from its rows: %.1f ms, %lld bytes\n",
                    documentsMs, qlonglong(bytes));
        // Unlike the other two files, this one is also given the session.
        const double contactsMs = MedianMs(3, [&] {
            bytes = AccountingExport::ContactsFile(contacts, scope, Session()).bytes().size();
        });
        std::printf("accounting export, contacts file from its rows: %.1f ms, %lld bytes\n",
                    contactsMs, qlonglong(bytes));
    }

    // Each query through the road against the engine's own C API, interleaved.
    const struct {
        const char* name;
        SqlStatement statement;
    } queries[] = {{"lines", AccountingExport::TrxDetailQuery(scope)},
                   {"documents", AccountingExport::TransactionsQuery(scope)},
                   {"contacts", AccountingExport::ContactsQuery(scope)}};
    // The engine's plans, when asked for.
    if (qEnvironmentVariableIsSet("QUORVANE_BENCH_PLAN")) {
        for (const auto& q : queries) {
            const SqlStatement asked = quorvane::bench::PlanStatement(q.statement);
            const Recordset plan = db.probe().rows(asked.text, asked.params);
            // Only the last column of each plan row is printed.
            for (int r = 0; r < plan.rowCount(); ++r)
                std::printf("plan %s: %s\n", q.name,
                            qPrintable(plan.value(r, plan.columnCount() - 1).toText()));
        }
    }
    for (const auto& q : queries) {
        // Set by every run and left at the last one's count. The two counts are printed side by
        // side but not compared in code, so a difference between them has to be noticed in the
        // output.
        int roadRows = 0;
        int rawRows = 0;
        const quorvane::bench::Interleaved times = quorvane::bench::Interleave(
            5,
            [&] {
                // Made anew inside the timed part, so the cost of setting up a call counts towards
                // the road.
                ServerCallRetry call(Session());
                roadRows = call.ReturnRs(q.statement)->rowCount();
            },
            [&] { rawRows = raw.read(q.statement).rowCount(); });
        std::printf("accounting export query, %s: %d rows (reference %d), data road %s, engine C "
                    "API %s, ratio %.2f (aim at most 1.30)\n",
                    q.name, roadRows, rawRows, times.road.text().c_str(),
                    times.reference.text().c_str(), times.ratio());
        // Only the road's timing is handed on as a figure; the reference appears in the printed
        // line alone.
        quorvane::bench::Figure(
            QStringLiteral("accounting export query, %1").arg(QLatin1String(q.name)), times.road);
    }
    SetMessageHandler({});
    return 0;
}
