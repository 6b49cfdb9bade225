// ReturnRs through the whole data road (envelope, retry discipline, in-process data access,
// disconnected copy) against the same statement run directly with Qt SQL on the same
// database. The engine comes from QUORVANE_TEST_ENGINE, as for the tests.
#include "core/data/connection_string.h"
#include "core/data/server_call.h"
#include "core/data/sql_dialect.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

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
    if (sqlite)
        sql_dialect::prepareSqliteConnection(db);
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

BENCHMARK(BM_DataRoad)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DirectQtSql)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the usual table, then the ratio of each road time to its direct time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
                times[r.run_name.str()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* arg : {"10000", "100000"}) {
            const double road = times[std::string("BM_DataRoad/") + arg + "/min_time:2.000"];
            const double direct = times[std::string("BM_DirectQtSql/") + arg + "/min_time:2.000"];
            if (road > 0 && direct > 0)
                std::printf("ratio %s rows (%s): data road %.2f ms / direct %.2f ms = %.2fx\n", arg,
                            quorvane::testing::EngineName(), road, direct, road / direct);
        }
    }
    std::map<std::string, double> times;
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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Closed before the bench database is dropped.
    direct().close();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-direct"));
    return 0;
}
