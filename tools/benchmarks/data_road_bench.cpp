// ReturnRs through the whole data road (envelope, retry discipline, in-process data access,
// disconnected copy) against the same statement run on the engine's own C API into a compact
// store and, as a second reference, through Qt SQL, on the same database; a 10,000-insert batch
// through the road against a raw one (one transaction of statements prepared once; on
// PostgreSQL one pipeline); the recordset's bytes per value; and, on SQLite, an equality search
// over 100,000 rows with the program's collation against the built-in NOCASE. The raw C
// references are set up as the road sets its engine up: on SQLite the log journal, its sync
// level and the memory map, statements prepared once and kept; on PostgreSQL a statement
// prepared once by name and its rows streamed one at a time. Each road and its reference run in
// turns, after a warm-up, several rounds; the median and the fastest of each are printed. The
// engine comes from QUORVANE_TEST_ENGINE.
#include "core/data/connection_string.h"
#include "core/data/data_server_identity.h"
#include "core/data/server_call.h"
#include "core/data/sql_dialect.h"
#include "core/data/sqlite_connection.h"
#include "core/data/sqlite_unicode.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"
#include "tools/benchmarks/engine_runs.h"
#include "tools/benchmarks/median_time.h"
#include "tools/benchmarks/pg_rows.h"
#include "tools/benchmarks/raw_reader.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace quorvane::core;
using quorvane::bench::Interleave;
using quorvane::bench::Interleaved;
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

// Rows numbered first to last (their ID follows on a fresh table).
void fill(int first, int last)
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
              QStringLiteral(" FROM generate_series(%1, %2) AS n").arg(first).arg(last);
    } else {
        sql = QStringLiteral(
                  "WITH RECURSIVE s(n) AS (SELECT %1 UNION ALL SELECT n + 1 FROM s WHERE n < %2) ")
                  .arg(first)
                  .arg(last) +
              insert + select + QStringLiteral(" FROM s");
    }
    if (!q.exec(sql))
        qFatal("cannot fill the bench table: %s", qPrintable(q.lastError().text()));
    q.exec(QStringLiteral("ANALYZE"));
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

sqlite3* rawSqlite()
{
    static sqlite3* db = [] {
        sqlite3* h = nullptr;
        const ConnectionString cs = ConnectionString::parse(database->connectionString());
        if (sqlite3_open_v2(QFile::encodeName(cs.database).constData(), &h,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            !sqlite_unicode::registerFunctions(h))
            qFatal("cannot open the bench file");
        SqliteConnection::setUp(h);
        // The file's checkpointer takes the writers' lock while it empties the log after a
        // batch: like the road's connections, this one waits for it rather than fail its
        // BEGIN IMMEDIATE at once. The road's own default wait.
        sqlite3_busy_timeout(h, 10000);
        return h;
    }();
    return db;
}

pg_conn* rawPg()
{
    static pg_conn* conn = quorvane::bench::PgConnect(database->connectionString());
    return conn;
}

bool sqlite()
{
    return database->engine() == TestEngine::Sqlite;
}

void fail(const char* what)
{
    qFatal("%s", what);
}

// The numbers the batches took between the first 100,000 rows and the rest: a read of more rows
// reaches that much further.
long long idGap = 0;
long long idBound(int rows)
{
    return rows > 100000 ? rows + idGap : rows;
}

void roadRead(int rows)
{
    ServerCallRetry call(*session, QStringLiteral("Bench"));
    auto rs = call.ReturnRs(SqlStatement(kQuery, {QStringLiteral("BENCH"), idBound(rows)}));
    if (!rs || rs->rowCount() != rows)
        fail("the data road returned no rows");
}

void qtSqlRead(int rows)
{
    QSqlQuery q(direct());
    q.setForwardOnly(true);
    q.prepare(kQuery);
    q.addBindValue(QStringLiteral("BENCH"));
    q.addBindValue(rows);
    if (!q.exec())
        fail("direct query failed");
    // A fair baseline keeps the rows too, as a disconnected copy does.
    const int n = q.record().count();
    std::vector<QVariant> values;
    values.reserve(size_t(rows) * size_t(n));
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            values.push_back(q.value(i));
    }
    if (values.size() != size_t(rows) * size_t(n))
        fail("direct query returned too few rows");
}

// The raw C reader of one statement: kept prepared, as the road keeps its statements.
class RawRead
{
public:
    // With nullsPlaced, on PostgreSQL, the text with every key's nulls placed as SQLite places
    // them, as the road sent it before it knew which columns hold none.
    explicit RawRead(bool nullsPlaced = false)
        : name_(nullsPlaced ? "bench_read_placed" : "bench_read")
    {
        if (sqlite()) {
            sqlite3_prepare_v3(rawSqlite(), kQuery.toUtf8().constData(), -1,
                               SQLITE_PREPARE_PERSISTENT, &st_, nullptr);
        } else {
            // The plain text a person would send: whatever the road adds to it shows in the
            // ratio.
            std::string q = quorvane::bench::PgText(kQuery);
            if (nullsPlaced)
                q = sql_dialect::withSqliteNullOrder(q);
            PQclear(PQprepare(rawPg(), name_.c_str(), q.c_str(), 2, nullptr));
        }
    }
    ~RawRead()
    {
        if (st_)
            sqlite3_finalize(st_);
        else
            PQclear(PQexec(rawPg(), ("DEALLOCATE " + name_).c_str()));
    }

    void operator()(int rows)
    {
        CompactStore out;
        out.reserve(size_t(rows) * 11, textHint_);
        size_t count = sqlite() ? readSqlite(rows, out) : readPg(rows, out);
        if (count != size_t(rows))
            fail("the raw query returned too few rows");
        bytes = out.bytes();
        textHint_ = out.text.size();
    }
    size_t bytes = 0;

private:
    size_t readSqlite(int rows, CompactStore& out)
    {
        sqlite3_bind_text(st_, 1, "BENCH", 5, SQLITE_STATIC);
        sqlite3_bind_int64(st_, 2, idBound(rows));
        const int n = sqlite3_column_count(st_);
        size_t count = 0;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            quorvane::bench::SqliteRow(st_, n, out);
            ++count;
        }
        sqlite3_reset(st_);
        return count;
    }
    // Streamed a row at a time, as the road reads.
    size_t readPg(int rows, CompactStore& out)
    {
        pg_conn* c = rawPg();
        const std::string n = std::to_string(idBound(rows));
        const char* values[] = {"BENCH", n.c_str()};
        PQsendQueryPrepared(c, name_.c_str(), 2, values, nullptr, nullptr, 0);
        PQsetSingleRowMode(c);
        size_t count = 0;
        while (pg_result* r = PQgetResult(c)) {
            if (PQresultStatus(r) == PGRES_SINGLE_TUPLE) {
                quorvane::bench::PgRow(r, 0, out);
                ++count;
            }
            PQclear(r);
        }
        return count;
    }

    std::string name_;
    sqlite3_stmt* st_ = nullptr;
    size_t textHint_ = 0;
};

void roadBatch(const SqlBatch& batch)
{
    ServerCallRetry call(*session, QStringLiteral("Bench"));
    call.ExecuteSQL(batch);
    if (!call.ok())
        fail("the batch failed");
}

// The same inserts on the engine's C API: prepared once, in one transaction (on PostgreSQL one
// pipeline, one round trip).
class RawBatch
{
public:
    RawBatch()
    {
        for (int i = 0; i < kBatch; ++i) {
            const SqlStatement s = batchInsert(i);
            std::vector<std::string> v;
            v.push_back(s.params[0].toText().toStdString());
            v.push_back(s.params[1].toText().toStdString());
            v.push_back(s.params[2].toText().toStdString());
            v.push_back(QString::number(s.params[3].real(), 'g', 17).toStdString());
            v.push_back(s.params[4].toText().toStdString());
            values_.push_back(std::move(v));
        }
        const std::string sql = batchInsert(0).text.toStdString();
        if (sqlite()) {
            sqlite3_prepare_v3(rawSqlite(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st_,
                               nullptr);
        } else {
            std::string pgSql = sql;
            for (int k = 1; k <= 5; ++k)
                pgSql.replace(pgSql.find('?'), 1, "$" + std::to_string(k));
            PQclear(PQprepare(rawPg(), "bench_insert", pgSql.c_str(), 5, nullptr));
        }
    }
    ~RawBatch()
    {
        if (st_)
            sqlite3_finalize(st_);
        else
            PQclear(PQexec(rawPg(), "DEALLOCATE bench_insert"));
    }

    void operator()()
    {
        if (!(sqlite() ? runSqlite() : runPg()))
            qFatal("the raw batch failed: %s", error_.c_str());
    }

private:
    // The first statement that failed names the engine's error.
    bool sqliteOk(int rc, const char* what)
    {
        if (rc == SQLITE_OK || rc == SQLITE_DONE)
            return true;
        if (error_.empty())
            error_ = std::string(what) + ": " + sqlite3_errmsg(rawSqlite());
        return false;
    }
    bool runSqlite()
    {
        sqlite3* db = rawSqlite();
        error_.clear();
        bool ok = sqliteOk(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "BEGIN");
        for (int i = 0; i < kBatch; ++i) {
            const auto& v = values_[size_t(i)];
            sqlite3_bind_text(st_, 1, v[0].data(), int(v[0].size()), SQLITE_STATIC);
            sqlite3_bind_text(st_, 2, v[1].data(), int(v[1].size()), SQLITE_STATIC);
            sqlite3_bind_text(st_, 3, v[2].data(), int(v[2].size()), SQLITE_STATIC);
            sqlite3_bind_double(st_, 4, 1.25 * i);
            sqlite3_bind_text(st_, 5, v[4].data(), int(v[4].size()), SQLITE_STATIC);
            ok = ok && sqliteOk(sqlite3_step(st_), "INSERT");
            sqlite3_reset(st_);
        }
        return sqliteOk(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "COMMIT") && ok;
    }
    bool runPg()
    {
        pg_conn* c = rawPg();
        PQenterPipelineMode(c);
        PQsendQueryParams(c, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
        for (int i = 0; i < kBatch; ++i) {
            const auto& v = values_[size_t(i)];
            const char* p[] = {v[0].c_str(), v[1].c_str(), v[2].c_str(), v[3].c_str(),
                               v[4].c_str()};
            PQsendQueryPrepared(c, "bench_insert", 5, p, nullptr, nullptr, 0);
        }
        PQsendQueryParams(c, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
        PQpipelineSync(c);
        bool ok = true;
        for (int i = 0; i < kBatch + 2; ++i) {
            while (pg_result* r = PQgetResult(c)) {
                if (ok && PQresultStatus(r) != PGRES_COMMAND_OK) {
                    ok = false;
                    error_ = PQresultErrorMessage(r);
                }
                PQclear(r);
            }
        }
        pg_result* syncResult = PQgetResult(c);
        ok = ok && PQresultStatus(syncResult) == PGRES_PIPELINE_SYNC;
        PQclear(syncResult);
        PQexitPipelineMode(c);
        return ok;
    }

    std::vector<std::vector<std::string>> values_;
    sqlite3_stmt* st_ = nullptr;
    std::string error_;
};

// An equality search that compares every row's text (no index), on SQLite.
void search(const char* sql, const char* value)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(rawSqlite(), sql, -1, 0, &st, nullptr);
    sqlite3_bind_text(st, 1, value, -1, SQLITE_STATIC);
    if (sqlite3_step(st) != SQLITE_ROW)
        fail("the search failed");
    sqlite3_finalize(st);
}

void print(const std::string& what, const Interleaved& t, const char* road, const char* reference)
{
    std::printf("%s (%s): %s %s, %s %s, ratio %.2f\n", what.c_str(),
                quorvane::testing::EngineName(), road, t.road.text().c_str(), reference,
                t.reference.text().c_str(), t.ratio());
    std::fflush(stdout);
}

// Two days of a busy team's writing calls in the record of applied calls, as a database holds
// them between two clearings: fifty people saving once a minute, ten hours a day, dated over
// the last 47 hours by the database server's clock.
constexpr int kKeptRecords = 50 * 60 * 10 * 2;

void fillRecords()
{
    QSqlDatabase db = direct();
    QSqlQuery q(db);
    const double step = 47.0 * 3600 / kKeptRecords;
    QString sql;
    if (database->engine() == TestEngine::Postgres) {
        sql = QStringLiteral("INSERT INTO AppliedBatches (IdentityHigh, IdentityLow, BatchDigest, "
                             "Outcome, OutcomeText, AppliedDate) SELECT CAST(floor(random() * "
                             "9.2e18 - 4.6e18) AS BIGINT), n, n, 1, '', to_char(LOCALTIMESTAMP - "
                             "n * %1 * interval '1 second', 'YYYY-MM-DD HH24:MI:SS') FROM "
                             "generate_series(1, %2) AS n")
                  .arg(step)
                  .arg(kKeptRecords);
    } else {
        sql = QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE "
                             "n < %2) INSERT INTO AppliedBatches (IdentityHigh, IdentityLow, "
                             "BatchDigest, Outcome, OutcomeText, AppliedDate) SELECT random(), n, "
                             "n, 1, '', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || "
                             "CAST(CAST(n * %1 AS INTEGER) AS TEXT) || ' seconds') FROM s")
                  .arg(step)
                  .arg(kKeptRecords);
    }
    if (!q.exec(sql))
        fail(q.lastError().text().toStdString().c_str());
}

// What the record of a writing call's identity costs: a hundred document-sized batches of
// twelve statements through the road, each with its identity and without one.
void identityCost(int rounds)
{
    SqlBatch batch;
    for (int i = 0; i < 12; ++i)
        batch.append(batchInsert(i));
    const auto documents = [&](bool identity) {
        for (int d = 0; d < 100; ++d) {
            for (int i = 0; i < batch.size(); ++i)
                batch[i].params[1] =
                    QStringLiteral("D%1").arg(d * 100 + i, 10, 10, QLatin1Char('0'));
            const BatchIdentityScope scope(identity ? BatchIdentity::generate() : BatchIdentity());
            int ms = 0;
            QString debug = QStringLiteral("Bench");
            if (session->dataServer->ExecuteBatch(*session, batch, ms, QString(), debug) != 1)
                fail("the document batch failed");
        }
    };
    print("100 batches of 12 inserts, with identity / without",
          Interleave(
              rounds, [&] { documents(true); }, [&] { documents(false); }, clearBatch),
          "identity", "none");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Rounds of each pair (the first argument), after one warm-up call of each; with
    // "identity" as the second, only the cost of the writing calls' identity.
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;
    const bool identityOnly = argc > 2 && std::strcmp(argv[2], "identity") == 0;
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
    fill(1, 100000);
    fillRecords();
    if (identityOnly) {
        identityCost(rounds);
        return 0;
    }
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
    {
        RawRead raw;
        for (const int rows : {10000, 100000}) {
            const std::string what = std::to_string(rows) + " rows";
            print(what + ", data road / raw C",
                  Interleave(
                      rounds, [&] { roadRead(rows); }, [&] { raw(rows); }),
                  "data road", "raw C");
            print(what + ", data road / Qt SQL",
                  Interleave(
                      rounds, [&] { roadRead(rows); }, [&] { qtSqlRead(rows); }),
                  "data road", "Qt SQL");
        }
        std::printf("compact store of 100000 rows (raw C): %.1f bytes a value\n",
                    double(raw.bytes) / (100000.0 * 11));
    }
    {
        SqlBatch batch;
        for (int i = 0; i < kBatch; ++i)
            batch.append(batchInsert(i));
        RawBatch raw;
        // Each batch's rows go before the next one, untimed.
        print("10000-insert batch, data road / raw",
              Interleave(
                  rounds, [&] { roadBatch(batch); }, [&] { raw(); }, clearBatch),
              "data road", "raw");
    }
    identityCost(rounds);
    if (sqlite()) {
        const auto compare = [&](const char* what, const char* column, const char* value) {
            const std::string qci = std::string("SELECT COUNT(*) FROM Transactions NOT INDEXED "
                                                "WHERE ") +
                                    column + " COLLATE QCI = ?";
            const std::string nocase = std::string("SELECT COUNT(*) FROM Transactions NOT "
                                                   "INDEXED WHERE ") +
                                       column + " COLLATE NOCASE = ?";
            print(what,
                  Interleave(
                      rounds, [&] { search(qci.c_str(), value); },
                      [&] { search(nocase.c_str(), value); }),
                  "collation", "NOCASE");
        };
        compare("search 100000 accented texts, collation / NOCASE", "ContactName",
                "CLIENT NUMÉRO 50000");
        compare("search 100000 ASCII texts, collation / NOCASE", "Transaction_Number",
                "f0000050000");
    }
    {
        // The longest read, on a table of a million rows: fewer rounds, the road and the plain
        // statement only.
        fill(100001, 1000000);
        {
            ServerCallRetry call(*session, QStringLiteral("Bench"));
            const auto rs = call.ReturnRs(SqlStatement(
                QStringLiteral("SELECT MAX(ID) FROM Transactions WHERE NoOrganisme = ?"),
                {QStringLiteral("BENCH")}));
            if (!rs || rs->rowCount() != 1)
                fail("no highest number");
            idGap = rs->value(0, 0).toInteger() - 1000000;
        }
        RawRead raw;
        print("1000000 rows, data road / raw C",
              Interleave(
                  std::max(3, rounds / 3), [&] { roadRead(1000000); }, [&] { raw(1000000); }),
              "data road", "raw C");
    }
    if (!sqlite()) {
        // What placing the nulls of a key that holds none cost: the plain statement against the
        // text the road sent before, both through libpq.
        RawRead plain;
        RawRead placed(true);
        for (const int rows : {10000, 100000, 1000000})
            print(std::to_string(rows) + " rows, raw C nulls placed / plain",
                  Interleave(
                      std::max(3, rows > 100000 ? rounds / 3 : rounds), [&] { placed(rows); },
                      [&] { plain(rows); }),
                  "nulls placed", "plain");
    }
    // Closed before the bench database is dropped.
    if (sqlite())
        sqlite3_close_v2(rawSqlite());
    else
        PQfinish(rawPg());
    direct().close();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-direct"));
    std::printf("%s\n", qPrintable(quorvane::bench::MachineLine()));
    return 0;
}
