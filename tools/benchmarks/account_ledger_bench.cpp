// quorvane_bench_account_ledger [SCALE]: the ledger of an account on a database of 3,000,000
// journal and document lines of ten teams, one of which holds 300,000 journal lines and 100,000
// document lines (cheques, invoices and payments with their headers). Each of the four sections
// runs on an account that 100,000 or so of those lines touch: the whole ledger (reads, rows,
// date order) and each section's reads through the data road are timed in turns with the same
// statements through the engine's own C API. The control ledger reads every candidate line
// of the team. SCALE (1 by default) divides the row counts, for a quick look. Without
// QUORVANE_TEST_ENGINE it runs on both engines and prints their ratio.
#include "accounting/accounting_tables.h"
#include "accounting/ledgers/account_ledger.h"
#include "core/data/recordset.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/number_series.h"
#include "tools/benchmarks/pg_rows.h"
#include "tools/benchmarks/raw_reader.h"
#include "tools/benchmarks/statement_plan.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::bench::Interleave;
using quorvane::bench::MedianMs;
using quorvane::bench::RawReader;
using quorvane::bench::SeriesInsert;
using quorvane::bench::SeriesValues;
using quorvane::testing::CurrentEngine;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kTeams = 10;
constexpr int kAllLines = 3000000;
constexpr int kJournal = 300000;
// Document lines of the measured team: cheques, invoices, then payments.
constexpr int kCheques = 40000;
constexpr int kInvoices = 40000;
constexpr int kPayments = 20000;

int scale = 1;

void run(TestDatabase& db, const QString& sql, const QList<FieldValue>& values = {})
{
    if (!db.probe().exec(sql, values))
        qFatal("set-up: %s\n%s", qPrintable(db.probe().lastError()), qPrintable(sql));
}

// An insert fed by the numbers 1..last (its two values), a slice of them at a time.
void runInSlices(TestDatabase& db, const QString& sql, int last)
{
    for (int first = 1; first <= last; first += 10000)
        run(db, sql, {first, std::min(last, first + 9999)});
}

// The day n % 730 of the two years 2024 and 2025, as "yyyy-mm-dd".
QString dayOf(bool pg, const QString& n)
{
    return pg ? QStringLiteral("to_char(DATE '2024-01-01' + ((%1) % 730), 'YYYY-MM-DD')").arg(n)
              : QStringLiteral("date('2024-01-01', '+' || ((%1) % 730) || ' days')").arg(n);
}

void layOut(TestDatabase& db)
{
    const bool pg = CurrentEngine() == TestEngine::Postgres;
    const auto started = std::chrono::steady_clock::now();
    // The measured team's chart: a bank, a tax account, a receivable control account named by
    // the revenue account, an expense account; the other teams have the same numbers.
    for (int t = 0; t < kTeams; ++t) {
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        const struct {
            const char *number, *type, *code, *cap, *car;
        } chart[] = {
            {"1010", "Actif", "Banque", "", ""}, {"1200", "Actif", "CAR", "", ""},
            {"1300", "Actif", "", "", ""},       {"2100", "Passif", "CAP", "", ""},
            {"2310", "Passif", "TAX1", "", ""},  {"4000", "Revenu", "", "", "1200"},
            {"5000", "Dépense", "", "2100", ""},
        };
        for (const auto& a : chart)
            run(db,
                QStringLiteral("INSERT INTO PostesGL (NoOrganisme, PosteGL, Description, Type, "
                               "Code, GL_CAP, GL_CAR, SoldeInitial, LastUpdatedBy) VALUES (?, ?, "
                               "?, ?, ?, ?, ?, 1000, 'SETUP')"),
                {team, QString::fromUtf8(a.number), QStringLiteral("Account %1").arg(a.number),
                 QString::fromUtf8(a.type), QString::fromUtf8(a.code), QString::fromUtf8(a.cap),
                 QString::fromUtf8(a.car)});
    }

    // Journal lines: a tenth touch the bank, a fifth the expense account, some the tax account,
    // a tenth the receivable account; the rest move revenue against a plain asset.
    const QString journal =
        QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                       "Line_Number, EffectiveDate, DebitGLAccount, DebitAmount, "
                       "CreditGLAccount, CreditAmount, Description1, Succursale, ContactType, "
                       "LastUpdatedBy) ");
    const QString journalRows =
        QStringLiteral(
            "SELECT ?, 'G' || CAST(n AS TEXT), 'GL', 1, %1 || ' 10:30:00', CASE WHEN n % 10 = 0 "
            "THEN '1010' WHEN n % 10 IN (1, 2) THEN '5000' WHEN n % 15 = 7 THEN '2310' WHEN n "
            "% 10 = 3 THEN '1200' ELSE '1300' END, (n % 500) + 0.25, CASE WHEN n % 10 = 0 THEN "
            "'4000' WHEN n % 10 IN (1, "
            "2) THEN '2100' ELSE '4000' END, (n % 500) + 0.25, 'Entry ' || CAST(n AS TEXT), "
            "'1', 'Client', 'SETUP'")
            .arg(dayOf(pg, QStringLiteral("n")));
    const int perOther = (kAllLines - kJournal - kCheques - kInvoices - kPayments) / (kTeams - 1);
    // In slices, each well within the server's statement time limit on a machine loaded many
    // times over (each row goes into a dozen indexes).
    constexpr int kSlice = 10000;
    for (int t = 0; t < kTeams; ++t) {
        const QString team = t == 0 ? QStringLiteral("ACME") : QStringLiteral("TEAM%1").arg(t);
        const int last = (t == 0 ? kJournal : perOther) / scale;
        for (int first = 1; first <= last; first += kSlice)
            run(db, SeriesInsert(pg, journal, journalRows),
                SeriesValues(pg, {team}, first, std::min(last, first + kSlice - 1)));
    }

    // Cheques drawn on the bank, outstanding, cashed or cancelled in turn; each has one line
    // on the expense account with a tax on the tax account.
    const QString header = QStringLiteral(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, "
        "Trx_Number, Trx_Date, Trx_Amount, Trx_Cashed_Date, Invoice_Number, Invoice_Total, "
        "BankAccountGL, Succursale, ContactType, ContactName, LastUpdatedBy) ");
    runInSlices(db,
                SeriesInsert(
                    pg, header,
                    QStringLiteral("SELECT 'ACME', 'C' || CAST(n AS TEXT), 'AP', CASE n % 3 WHEN 0 "
                                   "THEN 'En Circulation' WHEN 1 THEN 'Encaissé' ELSE 'Annulé' "
                                   "END, CAST(100000 + n AS TEXT), %1, (n % 300) + 0.5, %2, 'I' || "
                                   "CAST(n AS TEXT), 0, '1010', '1', 'Supplier', 'Supplier ' || "
                                   "CAST(n AS TEXT), 'SETUP'")
                        .arg(dayOf(pg, QStringLiteral("n")), dayOf(pg, QStringLiteral("n + 20")))),
                kCheques / scale);
    const QString line = QStringLiteral(
        "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, Line_Number, "
        "Revision, InvoiceNumber, EffectiveDate, DebitGLAccount, DebitAmount, CreditGLAccount, "
        "CreditAmount, Tax1GLaccount, Tax1Amount, Reference, Description1, Succursale, "
        "ContactType, LastUpdatedBy) ");
    runInSlices(
        db,
        SeriesInsert(pg, line,
                     QStringLiteral("SELECT 'ACME', 'C' || CAST(n AS TEXT), 'AP', 1, 0, 'I' || "
                                    "CAST(n AS TEXT), %1, '5000', (n % 300) + 0.5, '', 0, '2310', "
                                    "(n % 30) + 0.05, CAST(100000 + n AS TEXT), 'Cheque line', "
                                    "'1', 'Supplier', 'SETUP'")
                         .arg(dayOf(pg, QStringLiteral("n")))),
        kCheques / scale);

    // Invoices, unpaid or cashed in turn, one revenue line each with its tax; the first ones
    // are paid into the bank by a payment line.
    runInSlices(db,
                SeriesInsert(
                    pg, header,
                    QStringLiteral("SELECT 'ACME', 'F' || CAST(n AS TEXT), 'AR', CASE n % 2 WHEN 0 "
                                   "THEN 'À Recevoir' ELSE 'Encaissé' END, CAST(200000 + n AS "
                                   "TEXT), %1, 0, %2, CAST(200000 + n AS TEXT), (n % 400) + 0.75, "
                                   "'', '1', 'Client', 'Client ' || CAST(n AS TEXT), 'SETUP'")
                        .arg(dayOf(pg, QStringLiteral("n")), dayOf(pg, QStringLiteral("n + 45")))),
                kInvoices / scale);
    runInSlices(
        db,
        SeriesInsert(pg, line,
                     QStringLiteral("SELECT 'ACME', 'F' || CAST(n AS TEXT), 'AR', 1, 0, "
                                    "CAST(200000 + n AS TEXT), %1, '', 0, '4000', (n % 400) + "
                                    "0.75, '2310', (n % 40) + 0.10, CAST(200000 + n AS TEXT), "
                                    "'Invoice line', '1', 'Client', 'SETUP'")
                         .arg(dayOf(pg, QStringLiteral("n")))),
        kInvoices / scale);
    runInSlices(
        db,
        SeriesInsert(pg, line,
                     QStringLiteral("SELECT 'ACME', 'F' || CAST(n AS TEXT), 'AR', 2, -1, "
                                    "CAST(200000 + n AS TEXT), %1, '1010', (n % 400) + 0.75, "
                                    "'1200', (n % 400) + 0.75, '', 0, CAST(200000 + n AS TEXT), "
                                    "'Payment', '1', 'Client', 'SETUP'")
                         .arg(dayOf(pg, QStringLiteral("n + 30")))),
        kPayments / scale);
    // As the server's own vacuum leaves the tables at rest.
    if (pg)
        quorvane::bench::PgVacuumAnalyze(db.connectionString());
    else
        run(db, QStringLiteral("ANALYZE"));
    std::printf("laid out %lld lines and %lld headers in %.0f s\n",
                static_cast<long long>(db.probe().count(QStringLiteral("TrxDetail"))),
                static_cast<long long>(db.probe().count(QStringLiteral("Transactions"))),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    std::fflush(stdout);
}

// The statements a section reads, in the order the ledger reads them.
QList<SqlStatement> statementsOf(accounting::AccountLedger& ledger, accounting::LedgerSection s,
                                 const accounting::LedgerQuery& q)
{
    using S = accounting::LedgerSection;
    switch (s) {
    case S::Tax:
        return {ledger.taxStatement(q)};
    case S::Bank:
        return {ledger.bankJournalStatement(q), ledger.bankDocumentsStatement(q)};
    case S::Control:
        return {ledger.chartStatement(), ledger.controlStatement(q)};
    case S::Other:
        return {ledger.otherAccountsStatement(q)};
    }
    return {};
}

// The engine's plan of each statement, printed once, so that a slow plan shows beside its time.
void printPlans(const QList<SqlStatement>& statements)
{
    for (const SqlStatement& s : statements)
        quorvane::bench::PrintPlan(s);
}

// The section's rows and totals built from recordsets already read, as the ledger builds them.
void buildRows(accounting::AccountLedger& ledger, accounting::LedgerSection s,
               const accounting::LedgerQuery& q, const QList<Recordset>& read)
{
    using S = accounting::LedgerSection;
    accounting::LedgerResult result;
    switch (s) {
    case S::Tax:
        ledger.readTax(q, read[0], result);
        break;
    case S::Bank:
        ledger.readBank(q, read[0], read[1], result);
        break;
    case S::Control:
        ledger.readControl(q, read[0], read[1], result);
        break;
    case S::Other:
        ledger.readOtherAccounts(q, read[0], result);
        break;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (const int code = quorvane::bench::RunOnEachEngine(); code >= 0)
        return code;
    scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    accounting::RegisterAccountingTables(Schema::instance());
    TestDatabase db;
    if (!SessionBuilder(db).team(QStringLiteral("ACME")).user(QStringLiteral("BOSS")).logIn())
        qFatal("no session");
    layOut(db);
    SetMessageHandler([](const MessageRequest&) { return MsgAnswer::Ok; });
    Session().CurrentWindowName = QStringLiteral("PostesGL");
    Session().UiLanguage = QStringLiteral("ENGLISH");

    accounting::AccountLedger ledger(Session());
    RawReader raw(db);
    using S = accounting::LedgerSection;
    const struct {
        const char* what;
        const char* account;
        const char* type;
        const char* code;
        S section;
        double limitMs;
    } cases[] = {
        {"bank", "1010", "Actif", "Banque", S::Bank, 1000},
        {"tax", "2310", "Passif", "TAX1", S::Tax, 1000},
        {"receivable control", "1200", "Actif", "CAR", S::Control, 1500},
        {"other (expense)", "5000", "Dépense", "", S::Other, 1000},
    };
    bool withinLimits = true;
    for (const auto& c : cases) {
        accounting::LedgerQuery q;
        q.account = QString::fromUtf8(c.account);
        q.type = QString::fromUtf8(c.type);
        q.code = QString::fromUtf8(c.code);
        q.startDate = QStringLiteral("2024-07-01");
        q.endDate = QStringLiteral("2025-12-31");

        // The whole ledger in turns with its statements through the engine's own C API.
        const QList<SqlStatement> statements = statementsOf(ledger, c.section, q);
        accounting::LedgerResult result;
        const auto whole = Interleave(
            5,
            [&] {
                result = ledger.run(q);
                if (!result.ok)
                    qFatal("the ledger's reads failed");
            },
            [&] {
                for (const SqlStatement& s : statements)
                    raw.read(s);
            });
        printPlans(statements);
        QList<Recordset> read;
        for (const SqlStatement& s : statements)
            read << raw.read(s);
        const double built = MedianMs(5, [&] { buildRows(ledger, c.section, q, read); });
        int roadRows = 0;
        int rawRows = 0;
        const auto reads = Interleave(
            5,
            [&] {
                roadRows = 0;
                for (const SqlStatement& s : statements) {
                    ServerCallRetry call(Session(), QStringLiteral("ShowImputations1"));
                    const auto rs = call.ReturnRs(s);
                    if (!call.ok() || !rs)
                        qFatal("road read failed");
                    roadRows += rs->rowCount();
                }
            },
            [&] {
                rawRows = 0;
                for (const SqlStatement& s : statements)
                    rawRows += raw.read(s).rowCount();
            });
        std::printf("ledger of the %s account %s: %d rows, whole ledger %s (limit %.0f ms), its "
                    "statements through the engine C API %s, ratio %.2f; its reads (%d rows, "
                    "reference %d): data road %s, engine C API %s, ratio %.2f (limit 1.30); its "
                    "rows built from the reads %.1f ms\n",
                    c.what, c.account, int(result.rows.size()), whole.road.text().c_str(),
                    c.limitMs, whole.reference.text().c_str(), whole.ratio(), roadRows, rawRows,
                    reads.road.text().c_str(), reads.reference.text().c_str(), reads.ratio(),
                    built);
        quorvane::bench::Figure(QStringLiteral("%1 ledger, whole").arg(QLatin1String(c.what)),
                                whole.road);
        quorvane::bench::Figure(QStringLiteral("%1 ledger, reads").arg(QLatin1String(c.what)),
                                reads.road);
        quorvane::bench::Figure(QStringLiteral("%1 ledger, rows built").arg(QLatin1String(c.what)),
                                built);
        if (CurrentEngine() == TestEngine::Sqlite && scale == 1 &&
            (whole.road.median > c.limitMs || reads.ratio() > 1.3))
            withinLimits = false;
    }
    SetMessageHandler({});
    if (!withinLimits)
        std::printf("over a limit on SQLite\n");
    return 0;
}
