// Through the data service, a writing call whose answer is lost after the service committed it
// is sent again by the program and applied once: the service answers the recorded outcome.
#include "core/data/data_server_identity.h"
#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/answer_dropping_proxy.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QCoreApplication>
#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::AnswerDroppingProxy;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;

namespace
{

class AppliedOnceThroughTheService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service = std::make_unique<DataServiceProcess>(db.serviceSection());
        service->start();
        proxy = std::make_unique<AnswerDroppingProxy>(service->port());
        session.scrambleTable = TestDatabase::table();
        session.ConnectionMode = QStringLiteral("NET");
        session.UiLanguage = QStringLiteral("ENGLISH");
        session.CurrentWindowName = QStringLiteral("Test");
        session.MaxRetries = 3;
        session.RequestPrefix = db.remotePrefix(service->credential());
        RemoteDataServer::Options o;
        o.baseUrl = proxy->url();
        o.connectTimeoutMs = 2000;
        session.dataServer = std::make_shared<RemoteDataServer>(o);
        SetMessageHandler([this](const MessageRequest& r) {
            asked.append(r.text);
            // Yes, the Internet connection works; OK, try again.
            return r.text.contains(QLatin1String("still working")) ? MsgAnswer::Yes : MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        SetMessageHandler({});
        session.dataServer.reset();
    }

    static SqlStatement insert(const QString& number)
    {
        return SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                           "Transaction_Number, Status) VALUES ('TEAM', ?, 'New')"),
                            {number});
    }
    qint64 count(const QString& like)
    {
        return db.probe().count(QStringLiteral("Transactions"),
                                QStringLiteral("Transaction_Number LIKE ?"), {like});
    }

    TestDatabase db;
    std::unique_ptr<DataServiceProcess> service;
    std::unique_ptr<AnswerDroppingProxy> proxy;
    SessionState session;
    QStringList asked;
};

} // namespace

TEST_F(AppliedOnceThroughTheService, EachWritingCallWhoseAnswerIsLostIsToldDoneAndAppliedOnce)
{
    // A batch.
    proxy->dropNext(1);
    ServerCallRetry save(session, QStringLiteral("Save"));
    const int rows = save.ExecuteSQL(
        SqlBatch{insert(QStringLiteral("A1")), insert(QStringLiteral("A2")),
                 SqlStatement(QStringLiteral("UPDATE Transactions SET Status = 'Saved' WHERE "
                                             "Transaction_Number LIKE 'A%'"))});
    EXPECT_TRUE(save.ok()) << save.status().debugInfo.toStdString();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(count(QStringLiteral("A%")), 2);

    // A command and its read.
    proxy->dropNext(1);
    ServerCallRetry command(session, QStringLiteral("Add"));
    const auto rs = command.ExecSQLReturnRs(
        insert(QStringLiteral("B1")),
        SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE Transaction_Number "
                                    "LIKE 'B%'")));
    ASSERT_TRUE(rs.has_value()) << command.status().debugInfo.toStdString();
    EXPECT_EQ(rs->value(0, 0).toInteger(), 1);

    // A number reservation gives the number it reserved, and reserves no other.
    proxy->dropNext(1);
    ServerCallRetry number(session, QStringLiteral("Number"));
    EXPECT_EQ(number.GetNextTransactionNumber(QStringLiteral("F"), QStringLiteral("TEAM")),
              QStringLiteral("F0000000001"));
    EXPECT_EQ(count(QStringLiteral("F%")), 1);

    EXPECT_EQ(proxy->dropped(), 3);
    // A lost answer is a broken connection to the person (two questions), unless the HTTP client
    // sent the call again by itself on a fresh connection, which is as safe.
    EXPECT_LE(asked.size(), 6) << asked.join(QLatin1Char('\n')).toStdString();
    for (const QString& a : asked)
        EXPECT_TRUE(a.contains(QLatin1String("broken"))) << a.toStdString();
}

TEST_F(AppliedOnceThroughTheService, AnotherBatchUnderAnAppliedIdentityIsRefused)
{
    const BatchIdentityScope scope(BatchIdentity::generate());
    int elapsed = 0;
    QString debug = QStringLiteral("Test");
    const auto send = [&](const SqlBatch& batch) {
        debug = QStringLiteral("Test");
        return session.dataServer->ExecuteSQL(PackSQL(session, batch), elapsed, QString(), debug);
    };
    EXPECT_EQ(send({insert(QStringLiteral("C1"))}), 1);
    EXPECT_EQ(send({insert(QStringLiteral("C1"))}), 1);
    EXPECT_EQ(send({insert(QStringLiteral("C2"))}), -2);
    EXPECT_TRUE(debug.contains(QLatin1String("ErrorNo = QI409"))) << debug.toStdString();
    EXPECT_EQ(count(QStringLiteral("C%")), 1);
}

TEST_F(AppliedOnceThroughTheService, ANameOrCredentialNotGivenExactlyIsAWrongCredential)
{
    const QString credential = service->credential();
    const QString good = QStringLiteral("QuorvaneDB");
    struct Case {
        const char* what;
        QString password;
        QString database;
    };
    const Case cases[] = {
        {"a blank after the credential", credential + QLatin1Char(' '), good},
        {"a blank before the credential", QLatin1Char(' ') + credential, good},
        {"a tab after the credential", credential + QLatin1Char('\t'), good},
        {"a blank before the database", credential, QLatin1Char(' ') + good},
        {"a tab after the database", credential, good + QLatin1Char('\t')},
        {"a second credential", credential + QStringLiteral(";Password=") + credential, good},
    };
    for (const Case& c : cases) {
        const QString prefix =
            ScrambleToHex(QStringLiteral("Server=(local);Password=%1;Database=%2")
                              .arg(c.password, c.database),
                          TestDatabase::table()) +
            QStringLiteral(";;");
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        EXPECT_EQ(session.dataServer->ExecuteSQL(
                      prefix + ScrambleToHex(EncodeBody({insert(QStringLiteral("K1"))}),
                                             TestDatabase::table()),
                      elapsed, QString(), debug),
                  -2)
            << c.what;
        EXPECT_EQ(debug, QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = The data service does "
                                        "not accept the request's credential."))
            << c.what;
    }
    // The exact form is served; none of the refused forms wrote a row (counted once the first
    // served call has laid the tables out).
    int elapsed = 0;
    QString debug = QStringLiteral("Test");
    EXPECT_EQ(session.dataServer->ExecuteSQL(PackSQL(session, insert(QStringLiteral("K2"))),
                                             elapsed, QString(), debug),
              1);
    EXPECT_EQ(count(QStringLiteral("K1")), 0);
    EXPECT_EQ(count(QStringLiteral("K2")), 1);
}

// Whether a sending may follow an earlier one of its identity reaches the service: a first
// sending held by another session's lock is answered as a lock wait, a repeat as a wait a retry
// mends (it may have waited on its own earlier sending).
TEST(LockWaitThroughTheService, AFirstSendingIsToldALockWaitAndARepeatOneARetryMends)
{
    TestDatabase db;
    constexpr int kLimitMs = 600;
    DataServiceProcess service(db.serviceSection(),
                               QStringLiteral("call_time_limit_ms = %1").arg(kLimitMs));
    service.start();
    RemoteDataServer::Options o;
    o.baseUrl = service.url();
    RemoteDataServer client(o);
    const QString prefix = db.remotePrefix(service.credential());
    const auto send = [&](const SqlStatement& s) {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        client.ExecuteSQL(prefix + ScrambleToHex(EncodeBody({s}), TestDatabase::table()), elapsed,
                          QString(), debug);
        return debug;
    };
    // The service's connection lays the database out before the lock is taken.
    ASSERT_EQ(send(SqlStatement("SELECT 1")), QStringLiteral("OK"));
    SessionState local;
    db.prepareSession(local);
    EngineError error;
    auto lock =
        static_cast<SqlDataServer&>(*local.dataServer).openConnection(db.connectionString(), error);
    ASSERT_TRUE(lock) << error.message.toStdString();
    if (db.engine() == quorvane::testing::TestEngine::Postgres) {
        ASSERT_TRUE(lock->execText(QStringLiteral("BEGIN")));
        ASSERT_TRUE(lock->execText(QStringLiteral("LOCK TABLE Transactions IN EXCLUSIVE MODE")));
    } else {
        lock->startCall();
        ASSERT_TRUE(lock->execText(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    const SqlStatement insert("INSERT INTO Transactions (NoOrganisme, Transaction_Number) "
                              "VALUES ('TEAM', 'W1')");
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "a repeat" : "a first sending");
        const BatchIdentityScope scope(BatchIdentity::generate(), repeat);
        const QString debug = send(insert);
        EXPECT_EQ(FailureARetryCanMend(debug), repeat) << debug.toStdString();
        EXPECT_EQ(FailureIsLockWait(debug), !repeat) << debug.toStdString();
    }
    ASSERT_TRUE(lock->execText(QStringLiteral("ROLLBACK")));
}
