// A call cannot lift its own time limit: the service ends it at the limit whatever it set.
#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

TEST(CallLimit, ACallThatSetsItsStatementLimitToNothingIsEndedAtTheServicesLimit)
{
    TestDatabase db;
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "SQLite has no setting a call could change";
    DataServiceProcess service(db.serviceSection(), QStringLiteral("call_time_limit_ms = 1500"));
    service.start();
    RemoteDataServer::Options o;
    o.baseUrl = service.url();
    RemoteDataServer client(o);
    const QString prefix = db.remotePrefix(service.credential());
    const auto run = [&](const SqlBatch& batch, QString& debug) {
        int elapsed = 0;
        debug = QStringLiteral("Test");
        return client.ExecuteSQL(prefix + ScrambleToHex(EncodeBody(batch), TestDatabase::table()),
                                 elapsed, QString(), debug);
    };
    for (const char* lift : {"SET statement_timeout = 0", "SET LOCAL statement_timeout = 0"}) {
        QElapsedTimer timer;
        timer.start();
        QString debug;
        EXPECT_EQ(run({SqlStatement(lift), SqlStatement("SELECT pg_sleep(20)")}, debug), -2);
        // The limit and the second's grace the engine's own limit has first, several times over.
        EXPECT_LT(timer.elapsed(), 10000) << lift;
        EXPECT_TRUE(debug.contains(QLatin1String("time limit"))) << debug.toStdString();
    }
    // The service goes on serving.
    QString debug;
    EXPECT_GE(run({SqlStatement("SELECT 1")}, debug), 0);
    EXPECT_EQ(debug, QStringLiteral("OK"));
}
