// A call cannot outlive its time limit: the service ends the whole call at the limit, whatever
// it set, caught or split into many statements.
#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

constexpr int kLimitMs = 1500;

class CallLimit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service = std::make_unique<DataServiceProcess>(
            db.serviceSection(), QStringLiteral("call_time_limit_ms = %1").arg(kLimitMs));
        service->start();
        RemoteDataServer::Options o;
        o.baseUrl = service->url();
        client = std::make_unique<RemoteDataServer>(o);
        prefix = db.remotePrefix(service->credential());
    }

    QString envelope(const SqlBatch& batch) const
    {
        return prefix + ScrambleToHex(EncodeBody(batch), TestDatabase::table());
    }
    int run(const SqlBatch& batch, QString& debug)
    {
        int elapsed = 0;
        debug = QStringLiteral("Test");
        return client->ExecuteSQL(envelope(batch), elapsed, QString(), debug);
    }

    TestDatabase db;
    std::unique_ptr<DataServiceProcess> service;
    std::unique_ptr<RemoteDataServer> client;
    QString prefix;
};

} // namespace

TEST_F(CallLimit, ACallThatSetsItsStatementLimitToNothingIsEndedAtTheServicesLimit)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "SQLite has no setting a call could change";
    for (const char* lift : {"SET statement_timeout = 0", "SET LOCAL statement_timeout = 0"}) {
        QElapsedTimer timer;
        timer.start();
        QString debug;
        EXPECT_EQ(run({SqlStatement(lift), SqlStatement("SELECT pg_sleep(20)")}, debug), -2);
        // Several times the limit, for a loaded machine.
        EXPECT_LT(timer.elapsed(), 10000) << lift;
        EXPECT_TRUE(debug.contains(QLatin1String("time limit"))) << debug.toStdString();
    }
    // The service goes on serving.
    QString debug;
    EXPECT_GE(run({SqlStatement("SELECT 1")}, debug), 0);
    EXPECT_EQ(debug, QStringLiteral("OK"));
}

// A cancel caught in PL/pgSQL, again and again, with the server's check for a vanished client
// turned off: the backend is ended, its locks with it, and what the call did is not kept.
TEST_F(CallLimit, ACallThatCatchesEveryCancelHasItsBackendEnded)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "SQLite runs no procedure of a call's own";
    const SqlBatch batch{
        SqlStatement("SET client_connection_check_interval = 0"),
        SqlStatement("INSERT INTO Transactions (NoOrganisme, Transaction_Number) VALUES ('TEAM', "
                     "'K1')"),
        SqlStatement("DO $$ BEGIN LOOP BEGIN PERFORM pg_sleep(10); EXCEPTION WHEN query_canceled "
                     "THEN NULL; END; END LOOP; END $$")};
    QElapsedTimer timer;
    timer.start();
    QString debug;
    EXPECT_EQ(run(batch, debug), -2);
    EXPECT_LT(timer.elapsed(), 5 * kLimitMs);
    EXPECT_TRUE(debug.contains(QLatin1String("time limit"))) << debug.toStdString();
    // Nothing of it runs on, nor holds the row it wrote.
    const QString stillRunning = QStringLiteral(
        "SELECT COUNT(*) FROM pg_stat_activity WHERE query LIKE '%WHEN query_canceled%' AND "
        "pid <> pg_backend_pid()");
    for (int i = 0; i < 50 && db.probe().value(stillRunning).toInteger() != 0; ++i)
        QThread::msleep(100);
    EXPECT_EQ(db.probe().value(stillRunning).toInteger(), 0);
    EXPECT_TRUE(db.probe().exec(QStringLiteral("SET lock_timeout = 1000")));
    EXPECT_TRUE(db.probe().exec(QStringLiteral(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number) VALUES ('TEAM', 'K1')")))
        << db.probe().lastError().toStdString();
    EXPECT_EQ(db.probe().count(QStringLiteral("Transactions")), 1);
    EXPECT_GE(run({SqlStatement("SELECT 1")}, debug), 0);
    EXPECT_EQ(debug, QStringLiteral("OK"));
}

// The limit is the whole call's: statements that each end well within it do not each start it
// again, in one exchange with the engine or in several.
TEST_F(CallLimit, TheStatementsOfACallShareOneLimit)
{
    QElapsedTimer timer;
    QString debug;
    if (db.engine() == TestEngine::Postgres) {
        // Two reads of two thirds of the limit each, one exchange apiece.
        const SqlStatement twoThirds(QStringLiteral("SELECT pg_sleep(1.0)"));
        std::optional<Recordset> rs1;
        std::optional<Recordset> rs2;
        int elapsed = 0;
        debug = QStringLiteral("Test");
        timer.start();
        client->ReturnTwoRs(envelope({twoThirds}), envelope({twoThirds}), rs1, rs2, elapsed,
                            QString(), debug);
        EXPECT_FALSE(rs2.has_value());
    } else {
        // Enough statements of a measured length for eight times the limit.
        const SqlStatement piece(
            QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE "
                           "x < 200000) SELECT COUNT(*) FROM c"));
        timer.start();
        ASSERT_GE(run({piece}, debug), 0) << debug.toStdString();
        const qint64 one = std::max<qint64>(1, timer.elapsed());
        const int n = int(std::clamp<qint64>(8 * kLimitMs / one, 2, 10000));
        timer.restart();
        EXPECT_EQ(run(SqlBatch(n, piece), debug), -2) << n;
    }
    EXPECT_TRUE(debug.contains(QLatin1String("time limit"))) << debug.toStdString();
    EXPECT_LT(timer.elapsed(), 4 * kLimitMs);
}
