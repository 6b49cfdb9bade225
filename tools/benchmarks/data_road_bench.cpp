// ReturnRs through the whole data road (envelope, retry discipline, in-process data access,
// disconnected copy) against the same statement run on the engine's own C API into a compact
// store (SQLite sqlite3_step; libpq PQexecParams and its single-row mode) and, as a reference,
// through Qt SQL, on the same database; a 10,000-insert batch through the road against a raw
// one (one transaction of prepared statements; on PostgreSQL one pipeline); the recordset's
// bytes per value; and, on SQLite, an equality search over 100,000 rows with the program's
// collation against the built-in NOCASE. The engine comes from QUORVANE_TEST_ENGINE.
#include "core/data/connection_string.h"
#include "core/data/server_call.h"
#include "core/data/sqlite_unicode.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/pg_rows.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <libpq-fe.h>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

TestDatabase* database = nullptr;
SessionState* session = nullptr;

const QString kQuery = QStringLiteral("SELECT ID, NoOrganisme, Transaction_Number, RecordType, "
                                      "Status, Trx_Date, Trx_Amount, ContactName, "
                                      "Reason, LastUpdatedBy, LastUpdatedDate FROM Transactions "
                                      "WHERE NoOrganisme = ? AND ID <= ? ORDER BY ID");

// The baseline's own Qt SQL connection to the bench database, opened once.
QSqlDatabase direct()
{
    const QString name = QStringLiteral("bench-direct");
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    const ConnectionString cs = ConnectionString::parse(database->connectionString());
    const bool sqlite = database->engine() == TestEngine::Sqlite;
    QSqlDatabase db = QSqlDatabase::addDatabase(
        sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
    db.setDatabaseName(sqlite ? cs.database : cs.database.toLower());
    if (!sqlite) {
        db.setHostName(cs.host);
        db.setPort(cs.port);
        db.setUserName(cs.user);
        db.setPassword(cs.password);
    }
    if (!db.open())
        qFatal("cannot open the bench database: %s", qPrintable(db.lastError().text()));
    // The data file's text columns use the program's collation.
    if (sqlite) {
        const QVariant handle = db.driver()->handle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0 ||
            !sqlite_unicode::registerFunctions(*static_cast<sqlite3* const*>(handle.data())))
            qFatal("the SQLite driver gives no access to its handle");
    }
    return db;
}

void fill(int rows)
{
    QSqlDatabase db = direct();
    QSqlQuery q(db);
    const QString select = QStringLiteral("SELECT 'BENCH', 'F' || SUBSTR('0000000000' || CAST(n AS "
                                          "TEXT), -10, 10), 'AR', 'À Recevoir', '2006-05-01', "
                                          "n * 1.25, 'Client numéro ' || CAST(n AS TEXT), 'Facture "
                                          "du mois', 'BENCHUSER', '2006-05-01 10:00:00'");
    const QString insert = QStringLiteral(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, Status, Trx_Date, "
        "Trx_Amount, ContactName, Reason, LastUpdatedBy, LastUpdatedDate) ");
    QString sql;
    if (database->engine() == TestEngine::Postgres) {
        sql = insert +
              QString(select).replace(
                  QStringLiteral("SUBSTR('0000000000' || CAST(n AS TEXT), -10, 10)"),
                  QStringLiteral("lpad(CAST(n AS TEXT), 10, '0')")) +
              QStringLiteral(" FROM generate_series(1, %1) AS n").arg(rows);
    } else {
        sql = QStringLiteral(
                  "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) ")
                  .arg(rows) +
              insert + select + QStringLiteral(" FROM s");
    }
    if (!q.exec(sql))
        qFatal("cannot fill the bench table: %s", qPrintable(q.lastError().text()));
    q.exec(QStringLiteral("ANALYZE"));
}

void BM_DataRoad(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        ServerCallRetry call(*session, QStringLiteral("Bench"));
        auto rs = call.ReturnRs(SqlStatement(kQuery, {QStringLiteral("BENCH"), rows}));
        if (!rs || rs->rowCount() != rows)
            state.SkipWithError("the data road returned no rows");
        benchmark::DoNotOptimize(rs);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_DirectQtSql(benchmark::State& state)
{
    const int rows = int(state.range(0));
    QSqlDatabase db = direct();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(kQuery);
        q.addBindValue(QStringLiteral("BENCH"));
        q.addBindValue(rows);
        if (!q.exec())
            state.SkipWithError("direct query failed");
        // A fair baseline keeps the rows too, as a disconnected copy does.
        const int n = q.record().count();
        std::vector<QVariant> values;
        values.reserve(size_t(rows) * size_t(n));
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                values.push_back(q.value(i));
        }
        if (values.size() != size_t(rows) * size_t(n))
            state.SkipWithError("direct query returned too few rows");
        benchmark::DoNotOptimize(values);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// What the raw baselines keep: a kind byte and eight bytes a value, texts appended to one buffer
// (offset and length in the eight bytes), the least a disconnected copy can hold.
struct CompactStore {
    std::vector<unsigned char> kinds;
    std::vector<std::uint64_t> cells;
    std::string text;

    void integer(long long v)
    {
        kinds.push_back(1);
        cells.push_back(std::uint64_t(v));
    }
    void real(double v)
    {
        std::uint64_t c;
        std::memcpy(&c, &v, sizeof c);
        kinds.push_back(2);
        cells.push_back(c);
    }
    void null()
    {
        kinds.push_back(0);
        cells.push_back(0);
    }
    void utf8(const char* p, size_t n)
    {
        kinds.push_back(3);
        cells.push_back((std::uint64_t(text.size()) << 32) | n);
        text.append(p, n);
    }
    size_t bytes() const { return kinds.capacity() + cells.capacity() * 8 + text.capacity(); }
    // The baseline knows how much it will hold: the rows asked for, and the text of the last
    // read (as the data road keeps the size of a statement's last result).
    void reserve(size_t values, size_t textBytes)
    {
        kinds.reserve(values);
        cells.reserve(values);
        text.reserve(textBytes);
    }
};

sqlite3* rawSqlite()
{
    static sqlite3* db = [] {
        sqlite3* h = nullptr;
        const ConnectionString cs = ConnectionString::parse(database->connectionString());
        if (sqlite3_open_v2(QFile::encodeName(cs.database).constData(), &h,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            !sqlite_unicode::registerFunctions(h))
            qFatal("cannot open the bench file");
        return h;
    }();
    return db;
}

pg_conn* rawPg()
{
    static pg_conn* conn = quorvane::bench::PgConnect(database->connectionString());
    return conn;
}

const std::string kPgQuery = [] {
    std::string q = kQuery.toStdString();
    q.replace(q.find('?'), 1, "$1");
    q.replace(q.find('?'), 1, "$2");
    return q;
}();

void pgRow(const pg_result* r, int row, CompactStore& out)
{
    quorvane::bench::PgRow(r, row, out);
}

size_t lastCompactBytes = 0;

void BM_RawC(benchmark::State& state)
{
    const int rows = int(state.range(0));
    size_t textHint = 0;
    if (database->engine() == TestEngine::Sqlite) {
        sqlite3* db = rawSqlite();
        const std::string sql = kQuery.toStdString();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        for (auto _ : state) {
            CompactStore out;
            out.reserve(size_t(rows) * 11, textHint);
            sqlite3_bind_text(st, 1, "BENCH", 5, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, rows);
            const int n = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int i = 0; i < n; ++i) {
                    switch (sqlite3_column_type(st, i)) {
                    case SQLITE_INTEGER:
                        out.integer(sqlite3_column_int64(st, i));
                        break;
                    case SQLITE_FLOAT:
                        out.real(sqlite3_column_double(st, i));
                        break;
                    case SQLITE_NULL:
                        out.null();
                        break;
                    default: {
                        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                        out.utf8(p, size_t(sqlite3_column_bytes(st, i)));
                    }
                    }
                }
            }
            sqlite3_reset(st);
            if (out.kinds.size() != size_t(rows) * size_t(n))
                state.SkipWithError("the raw query returned too few rows");
            lastCompactBytes = out.bytes();
            textHint = out.text.size();
            benchmark::DoNotOptimize(out);
        }
        sqlite3_finalize(st);
    } else {
        pg_conn* c = rawPg();
        const std::string n = std::to_string(rows);
        for (auto _ : state) {
            const char* values[] = {"BENCH", n.c_str()};
            pg_result* r =
                PQexecParams(c, kPgQuery.c_str(), 2, nullptr, values, nullptr, nullptr, 0);
            CompactStore out;
            out.reserve(size_t(rows) * 11, textHint);
            const int count = PQntuples(r);
            for (int row = 0; row < count; ++row)
                pgRow(r, row, out);
            PQclear(r);
            if (count != rows)
                state.SkipWithError("the raw query returned too few rows");
            lastCompactBytes = out.bytes();
            textHint = out.text.size();
            benchmark::DoNotOptimize(out);
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

void BM_RawCSingleRow(benchmark::State& state)
{
    const int rows = int(state.range(0));
    if (database->engine() != TestEngine::Postgres) {
        state.SkipWithError("PostgreSQL only");
        return;
    }
    pg_conn* c = rawPg();
    const std::string n = std::to_string(rows);
    size_t textHint = 0;
    for (auto _ : state) {
        const char* values[] = {"BENCH", n.c_str()};
        PQsendQueryParams(c, kPgQuery.c_str(), 2, nullptr, values, nullptr, nullptr, 0);
        PQsetSingleRowMode(c);
        CompactStore out;
        out.reserve(size_t(rows) * 11, textHint);
        int count = 0;
        while (pg_result* r = PQgetResult(c)) {
            if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
                pgRow(r, 0, out);
                ++count;
            }
            PQclear(r);
        }
        if (count != rows)
            state.SkipWithError("the raw query returned too few rows");
        textHint = out.text.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

constexpr int kBatch = 10000;

SqlStatement batchInsert(int i)
{
    return SqlStatement(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                       "RecordType, Trx_Amount, ContactName) VALUES (?, ?, ?, ?, ?)"),
        {QStringLiteral("BATCH"), QStringLiteral("B%1").arg(i, 10, 10, QLatin1Char('0')),
         QStringLiteral("AR"), 1.25 * i, QStringLiteral("Client numéro %1").arg(i)});
}

void clearBatch()
{
    ServerCallRetry call(*session, QStringLiteral("Bench"));
    call.ExecuteSQL(SqlStatement(QStringLiteral("DELETE FROM Transactions WHERE NoOrganisme = ?"),
                                 {QStringLiteral("BATCH")}));
}

void BM_DataRoadBatch(benchmark::State& state)
{
    SqlBatch batch;
    for (int i = 0; i < kBatch; ++i)
        batch.append(batchInsert(i));
    for (auto _ : state) {
        ServerCallRetry call(*session, QStringLiteral("Bench"));
        call.ExecuteSQL(batch);
        if (!call.ok())
            state.SkipWithError("the batch failed");
        state.PauseTiming();
        clearBatch();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_RawBatch(benchmark::State& state)
{
    // The same values, made once as the engine takes them.
    std::vector<std::vector<std::string>> values;
    for (int i = 0; i < kBatch; ++i) {
        const SqlStatement s = batchInsert(i);
        std::vector<std::string> v;
        v.push_back(s.params[0].toText().toStdString());
        v.push_back(s.params[1].toText().toStdString());
        v.push_back(s.params[2].toText().toStdString());
        v.push_back(QString::number(s.params[3].real(), 'g', 17).toStdString());
        v.push_back(s.params[4].toText().toStdString());
        values.push_back(std::move(v));
    }
    const std::string sql = batchInsert(0).text.toStdString();
    if (database->engine() == TestEngine::Sqlite) {
        sqlite3* db = rawSqlite();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        for (auto _ : state) {
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            bool ok = true;
            for (int i = 0; i < kBatch; ++i) {
                const auto& v = values[size_t(i)];
                sqlite3_bind_text(st, 1, v[0].data(), int(v[0].size()), SQLITE_STATIC);
                sqlite3_bind_text(st, 2, v[1].data(), int(v[1].size()), SQLITE_STATIC);
                sqlite3_bind_text(st, 3, v[2].data(), int(v[2].size()), SQLITE_STATIC);
                sqlite3_bind_double(st, 4, 1.25 * i);
                sqlite3_bind_text(st, 5, v[4].data(), int(v[4].size()), SQLITE_STATIC);
                ok = ok && sqlite3_step(st) == SQLITE_DONE;
                sqlite3_reset(st);
            }
            ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!ok)
                state.SkipWithError("the raw batch failed");
            state.PauseTiming();
            clearBatch();
            state.ResumeTiming();
        }
        sqlite3_finalize(st);
    } else {
        pg_conn* c = rawPg();
        std::string pgSql = sql;
        for (int k = 1; k <= 5; ++k)
            pgSql.replace(pgSql.find('?'), 1, "$" + std::to_string(k));
        PQclear(PQprepare(c, "bench_insert", pgSql.c_str(), 5, nullptr));
        for (auto _ : state) {
            // BEGIN, every insert and COMMIT in one pipeline: one round trip.
            PQenterPipelineMode(c);
            PQsendQueryParams(c, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
            for (int i = 0; i < kBatch; ++i) {
                const auto& v = values[size_t(i)];
                const char* p[] = {v[0].c_str(), v[1].c_str(), v[2].c_str(), v[3].c_str(),
                                   v[4].c_str()};
                PQsendQueryPrepared(c, "bench_insert", 5, p, nullptr, nullptr, 0);
            }
            PQsendQueryParams(c, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
            PQpipelineSync(c);
            bool ok = true;
            for (int i = 0; i < kBatch + 2; ++i) {
                while (pg_result* r = PQgetResult(c)) {
                    ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
                    PQclear(r);
                }
            }
            pg_result* syncResult = PQgetResult(c);
            ok = ok && PQresultStatus(syncResult) == PGRES_PIPELINE_SYNC;
            PQclear(syncResult);
            PQexitPipelineMode(c);
            if (!ok)
                state.SkipWithError("the raw batch failed");
            state.PauseTiming();
            clearBatch();
            state.ResumeTiming();
        }
        PQclear(PQexec(c, "DEALLOCATE bench_insert"));
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// An equality search that compares every row's text (no index), with the program's collation
// and with SQLite's own NOCASE, on an accented column and on an ASCII one.
void searchBench(benchmark::State& state, const char* sql, const char* value)
{
    if (database->engine() != TestEngine::Sqlite) {
        state.SkipWithError("SQLite only");
        return;
    }
    sqlite3* db = rawSqlite();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(st, 1, value, -1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_ROW)
            state.SkipWithError("the search failed");
        benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    state.SetItemsProcessed(state.iterations() * 100000);
}

void BM_SearchAccentedQci(benchmark::State& state)
{
    searchBench(state,
                "SELECT COUNT(*) FROM Transactions NOT INDEXED WHERE ContactName COLLATE QCI = ?",
                "CLIENT NUMÉRO 50000");
}
void BM_SearchAccentedNocase(benchmark::State& state)
{
    searchBench(
        state, "SELECT COUNT(*) FROM Transactions NOT INDEXED WHERE ContactName COLLATE NOCASE = ?",
        "CLIENT NUMÉRO 50000");
}
void BM_SearchAsciiQci(benchmark::State& state)
{
    searchBench(
        state,
        "SELECT COUNT(*) FROM Transactions NOT INDEXED WHERE Transaction_Number COLLATE QCI = ?",
        "f0000050000");
}
void BM_SearchAsciiNocase(benchmark::State& state)
{
    searchBench(
        state,
        "SELECT COUNT(*) FROM Transactions NOT INDEXED WHERE Transaction_Number COLLATE NOCASE = ?",
        "f0000050000");
}

BENCHMARK(BM_DataRoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawC)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawCSingleRow)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DirectQtSql)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DataRoadBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SearchAccentedQci)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchAccentedNocase)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchAsciiQci)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchAsciiNocase)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Prints the usual table, then the ratio of each road time to its direct time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean") {
                times[r.run_name.str()] = r.GetAdjustedRealTime();
                cpuTimes[r.run_name.str()] = r.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto ratio = [&](const std::string& what, const std::string& a,
                               const std::string& b) {
            const double x = time(times, a);
            const double y = time(times, b);
            const double cx = time(cpuTimes, a);
            const double cy = time(cpuTimes, b);
            // On a loaded machine the processor time says more than the elapsed one.
            if (x > 0 && y > 0)
                std::printf("ratio %s (%s): %.2f ms / %.2f ms = %.2fx (processor time %.2f / "
                            "%.2f ms = %.2fx)\n",
                            what.c_str(), quorvane::testing::EngineName(), x, y, x / y, cx, cy,
                            cy > 0 ? cx / cy : 0.0);
        };
        for (const std::string arg : {"10000", "100000"}) {
            ratio(arg + " rows, data road / raw C", "BM_DataRoad/" + arg, "BM_RawC/" + arg);
            ratio(arg + " rows, data road / raw C single-row", "BM_DataRoad/" + arg,
                  "BM_RawCSingleRow/" + arg);
            ratio(arg + " rows, data road / Qt SQL", "BM_DataRoad/" + arg, "BM_DirectQtSql/" + arg);
            ratio(arg + " rows, Qt SQL / raw C", "BM_DirectQtSql/" + arg, "BM_RawC/" + arg);
        }
        ratio("10000-insert batch, data road / raw", "BM_DataRoadBatch", "BM_RawBatch");
        ratio("search 100000 accented texts, collation / NOCASE", "BM_SearchAccentedQci",
              "BM_SearchAccentedNocase");
        ratio("search 100000 ASCII texts, collation / NOCASE", "BM_SearchAsciiQci",
              "BM_SearchAsciiNocase");
    }
    static double time(const std::map<std::string, double>& from, const std::string& prefix)
    {
        for (const auto& [name, t] : from) {
            if (name.rfind(prefix + "/min_time", 0) == 0)
                return t;
        }
        return 0;
    }
    std::map<std::string, double> times;
    std::map<std::string, double> cpuTimes;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TestDatabase db;
    database = &db;
    SessionState s;
    db.prepareSession(s);
    s.CurrentWindowName = QStringLiteral("Bench");
    session = &s;
    {
        // First call lays out the schema.
        ServerCallRetry call(s);
        call.ReturnRs(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions")));
    }
    fill(100000);
    {
        // What a large list costs to hold: the recordset against the compact store.
        // The second read, as a window that reads its list again gets it.
        ServerCallRetry call(s, QStringLiteral("Bench"));
        call.ReturnRs(SqlStatement(kQuery, {QStringLiteral("BENCH"), 100000}));
        const auto rs = call.ReturnRs(SqlStatement(kQuery, {QStringLiteral("BENCH"), 100000}));
        const double values = double(rs ? rs->rowCount() : 0) * 11;
        if (values > 0)
            std::printf("recordset of 100000 rows: %.1f bytes a value\n",
                        double(rs->valueBytes()) / values);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (lastCompactBytes > 0)
        std::printf("compact store of 100000 rows (raw C): %.1f bytes a value\n",
                    double(lastCompactBytes) / (100000.0 * 11));
    benchmark::Shutdown();
    // Closed before the bench database is dropped.
    if (database->engine() == TestEngine::Sqlite)
        sqlite3_close_v2(rawSqlite());
    else
        PQfinish(rawPg());
    direct().close();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-direct"));
    return 0;
}
