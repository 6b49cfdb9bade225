// The service bounds what its clients make it hold, whatever their restraint: the statements of
// one call, the bytes of all requests still arriving; and a request on a kept connection has
// its whole time from its first byte.
#include "core/data/remote_data_server.h"
#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/raw_socket.h"
#include "core/testing/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::RawSocket;
using quorvane::testing::TestDatabase;

namespace
{

class RequestLimits : public ::testing::Test
{
protected:
    void start(const QString& keys)
    {
        service = std::make_unique<DataServiceProcess>(db.serviceSection(), keys);
        service->start();
        prefix = db.remotePrefix(service->credential());
    }
    QString envelope(const SqlBatch& batch) const
    {
        return prefix + ScrambleToHex(EncodeBody(batch), TestDatabase::table());
    }
    std::string request(const SqlStatement& s) const
    {
        RemoteRequest r;
        r.operation = RemoteOperation::ReturnRs;
        r.envelopes = {envelope({s})};
        const QByteArray body = EncodeRemoteRequest(r);
        return "POST " + RemoteOperationPath(r.operation).toStdString() +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + kRemoteContentType +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body.toStdString();
    }

    TestDatabase db;
    std::unique_ptr<DataServiceProcess> service;
    QString prefix;
};

} // namespace

// A 20 KB request sent at 10 KB/s on a kept connection, right after an answer on it: its two
// seconds count from its first byte, not from the wait for it.
TEST_F(RequestLimits, ARequestOnAKeptConnectionHasItsWholeTime)
{
    start(QStringLiteral("io_timeout_ms = 6000"));
    RawSocket s(service->port());
    ASSERT_TRUE(s.connected);
    ASSERT_TRUE(s.send(request(SqlStatement(QStringLiteral("SELECT 1")))));
    ASSERT_EQ(s.answer(5000, "QVA").rfind("HTTP/1.1 200", 0), 0u);
    const std::string second = request(
        SqlStatement(QStringLiteral("SELECT LENGTH(?)"), {QString(12000, QLatin1Char('y'))}));
    ASSERT_GT(second.size(), 20000u);
    for (size_t at = 0; at < second.size(); at += 1000) {
        ASSERT_TRUE(s.send(second.substr(at, 1000)));
        QThread::msleep(100);
    }
    // What is left of the first answer may come first.
    const std::string got = s.answer(5000, "QVA");
    EXPECT_NE(got.find("HTTP/1.1 200"), std::string::npos) << got.substr(0, 200);
    EXPECT_EQ(got.find("HTTP/1.1 408"), std::string::npos) << got.substr(0, 200);
}

// A call of more statements than the service takes is refused before it is taken apart; one of
// as many runs.
TEST_F(RequestLimits, ACallOfTooManyStatementsIsRefused)
{
    start(QStringLiteral("max_batch_statements = 100"));
    RemoteDataServer::Options o;
    o.baseUrl = service->url();
    RemoteDataServer client(o);
    const SqlStatement insert(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                             "Transaction_Number) VALUES ('TEAM', ?)"),
                              {QStringLiteral("B")});
    struct Case {
        int statements;
        int answer;
    };
    for (const Case c : {Case{101, -2}, Case{100, 1}}) {
        SqlBatch batch(c.statements - 1, SqlStatement(QStringLiteral("SELECT 1")));
        batch.append(insert);
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        EXPECT_EQ(client.ExecuteSQL(envelope(batch), elapsed, QString(), debug), c.answer)
            << debug.toStdString();
        if (c.answer < 0) {
            EXPECT_TRUE(debug.contains(QLatin1String("more statements than the 100")))
                << debug.toStdString();
        }
    }
    EXPECT_EQ(db.probe().count(QStringLiteral("Transactions")), 1);
}

// Requests that arrive slowly hold no more bytes together than the bound: past it the one
// holding the most is refused, and a good call is served meanwhile.
TEST_F(RequestLimits, RequestsStillArrivingShareOneBoundOfBytes)
{
    start(QStringLiteral("max_request_bytes = 1048576\nmax_buffered_bytes = 2162688"));
    const std::string head = "POST " +
                             RemoteOperationPath(RemoteOperation::ReturnRs).toStdString() +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n";
    std::vector<std::unique_ptr<RawSocket>> slow;
    for (int i = 0; i < 6; ++i) {
        slow.push_back(std::make_unique<RawSocket>(service->port()));
        ASSERT_TRUE(slow.back()->connected);
        slow.back()->send(head + std::string(600000, 'z'));
        QThread::msleep(100);
    }
    int refused = 0;
    for (auto& s : slow)
        refused += s->answer(3000, "\r\n\r\n").rfind("HTTP/1.1 503", 0) == 0 ? 1 : 0;
    EXPECT_GE(refused, 3);
    RawSocket good(service->port());
    ASSERT_TRUE(good.send(request(SqlStatement(QStringLiteral("SELECT 1")))));
    EXPECT_EQ(good.answer(5000, "QVA").rfind("HTTP/1.1 200", 0), 0u);
}

// When the bound of request bytes is reached, strangers' requests still arriving are refused
// before a known client's (one whose credential held on its connection), even when the known
// client's request is the largest.
TEST_F(RequestLimits, AKnownClientsLargeRequestIsReadWhileStrangersAreRefused)
{
    start(QStringLiteral("max_request_bytes = 1048576\nmax_buffered_bytes = 2162688"));
    RawSocket known(service->port());
    ASSERT_TRUE(known.send(request(SqlStatement(QStringLiteral("SELECT 1")))));
    ASSERT_EQ(known.answer(5000, "QVA").rfind("HTTP/1.1 200", 0), 0u);

    const std::string head = "POST " +
                             RemoteOperationPath(RemoteOperation::ReturnRs).toStdString() +
                             " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000\r\n\r\n";
    std::vector<std::unique_ptr<RawSocket>> strangers;
    for (int i = 0; i < 7; ++i) {
        strangers.push_back(std::make_unique<RawSocket>(service->port(), 2 + i));
        ASSERT_TRUE(strangers.back()->connected);
        strangers.back()->send(head + std::string(250000, 'z'));
    }
    QThread::msleep(300);
    const std::string large = request(
        SqlStatement(QStringLiteral("SELECT LENGTH(?)"), {QString(440000, QLatin1Char('y'))}));
    ASSERT_GT(large.size(), 800000u);
    ASSERT_LT(large.size(), 1040000u);
    ASSERT_TRUE(known.send(large));
    // What is left of the first answer may come first.
    const std::string got = known.answer(10000, "QVA");
    EXPECT_NE(got.find("HTTP/1.1 200"), std::string::npos) << got.substr(0, 300);
    EXPECT_EQ(got.find("HTTP/1.1 503"), std::string::npos) << got.substr(0, 300);
    int refused = 0;
    for (auto& s : strangers)
        refused += s->answer(1000, "\r\n\r\n").rfind("HTTP/1.1 503", 0) == 0 ? 1 : 0;
    EXPECT_GE(refused, 1);
}
