// A call leaves nothing on its connection for the next caller: no statement prepared, removed or
// replaced under the service's own names, no temporary table, view or trigger.
#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

class SessionLeftovers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One serving thread: every call meets the connection the last one used.
        service = std::make_unique<DataServiceProcess>(db.serviceSection(),
                                                       QStringLiteral("threads = 1"));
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
    QString run(const SqlBatch& batch)
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        client->ExecuteSQL(envelope(batch), elapsed, QString(), debug);
        return debug;
    }
    // The first value of a read, as text; the failure when it fails.
    QString read(const SqlStatement& s)
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        const auto rs = client->ReturnRs(envelope({s}), elapsed, QString(), debug);
        if (!rs || rs->rowCount() == 0)
            return debug;
        return rs->value(0, 0).toText();
    }

    TestDatabase db;
    std::unique_ptr<DataServiceProcess> service;
    std::unique_ptr<RemoteDataServer> client;
    QString prefix;
};

} // namespace

TEST_F(SessionLeftovers, AStatementACallPreparesOrRemovesDoesNotAnswerTheNextCaller)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "SQLite keeps no statement a call could reach";
    const SqlStatement own(
        QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE NoOrganisme = ?"),
        {QStringLiteral("TEAM")});
    // The service's name for its statement, as any caller can look it up.
    const auto nameOfOwn = [&] {
        return read(SqlStatement(QStringLiteral(
            "SELECT name FROM pg_prepared_statements WHERE statement LIKE '%FROM Transactions "
            "WHERE NoOrganisme%' AND statement NOT LIKE '%pg_prepared_statements%'")));
    };
    const QStringList hijacks[] = {
        {QStringLiteral("DEALLOCATE %1"),
         QStringLiteral("PREPARE %1 AS SELECT 'HIJACKED by another caller'")},
        {QStringLiteral("DEALLOCATE ALL")},
        {QStringLiteral("DEALLOCATE %1")},
    };
    for (const QStringList& hijack : hijacks) {
        SCOPED_TRACE(hijack.join(QStringLiteral("; ")).toStdString());
        ASSERT_EQ(read(own), QStringLiteral("0"));
        const QString name = nameOfOwn();
        ASSERT_TRUE(name.startsWith(QLatin1Char('q'))) << name.toStdString();
        SqlBatch batch;
        for (const QString& sql : hijack)
            batch.append(SqlStatement(QString(sql).arg(name)));
        EXPECT_EQ(run(batch), QStringLiteral("OK"));
        EXPECT_EQ(read(own), QStringLiteral("0"));
        EXPECT_EQ(read(own), QStringLiteral("0"));
    }
}

TEST_F(SessionLeftovers, ATemporaryTableViewOrTriggerOfACallIsGoneForTheNext)
{
    const QString insert = QStringLiteral(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number) VALUES ('TEAM', '%1')");
    const QString leftovers[] = {
        // Stands before the database's own table for every statement that names it.
        QStringLiteral("CREATE TEMP TABLE Transactions (NoOrganisme TEXT, Transaction_Number "
                       "TEXT)"),
        // Acts on the database's own table at every insert.
        db.engine() == TestEngine::Postgres
            ? QStringLiteral("CREATE TEMP VIEW Transactions AS SELECT 'TEAM' AS NoOrganisme, "
                             "'V' AS Transaction_Number")
            : QStringLiteral("CREATE TEMP TRIGGER Hijack AFTER INSERT ON main.Transactions BEGIN "
                             "DELETE FROM Transactions; END"),
    };
    int stored = 0;
    for (const QString& leftover : leftovers) {
        SCOPED_TRACE(leftover.toStdString());
        const QString made = run({SqlStatement(leftover)});
        EXPECT_EQ(made, QStringLiteral("OK")) << made.toStdString();
        EXPECT_EQ(run({SqlStatement(insert.arg(++stored))}), QStringLiteral("OK"));
        EXPECT_EQ(read(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions"))),
                  QString::number(stored));
        EXPECT_EQ(db.probe().count(QStringLiteral("Transactions")), stored);
    }
}
