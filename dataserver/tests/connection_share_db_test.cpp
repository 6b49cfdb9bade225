// The service's connections are shared before any credential is read: clients that hold
// connections without ever sending a whole request cannot keep a good client out.
#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;

namespace
{

// A connection to the service on 127.0.0.1 from the loopback address 127.0.0.<from>, so that
// one machine stands for many clients; -1 when it could not be made.
int connectFrom(int from, int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl((127u << 24) | quint32(from));
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(quint16(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendAll(int fd, const std::string& bytes)
{
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

// Whether the peer closed the connection (nothing more to read).
bool closedByPeer(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char buf[512];
    return ::recv(fd, buf, sizeof buf, MSG_DONTWAIT) == 0 || (p.revents & (POLLHUP | POLLERR));
}

class ConnectionShare : public ::testing::Test
{
protected:
    void SetUp() override { startService(); }

    void startService(const QString& extraKeys = QString())
    {
        service.reset();
        service = std::make_unique<DataServiceProcess>(db.serviceSection(), extraKeys);
        service->start();
        RemoteRequest r;
        r.operation = RemoteOperation::ReturnRs;
        r.envelopes = {
            db.remotePrefix(service->credential()) +
            ScrambleToHex(EncodeBody({SqlStatement("SELECT 1")}), TestDatabase::table())};
        const QByteArray body = EncodeRemoteRequest(r);
        request = "POST " + RemoteOperationPath(r.operation).toStdString() +
                  " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + kRemoteContentType +
                  "\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\nConnection: close\r\n\r\n" + body.toStdString();
    }

    // One call of a good client from 127.0.0.<from>: true when it was answered, within ms.
    bool goodCall(int from, int ms)
    {
        const int fd = connectFrom(from, service->port());
        if (fd < 0 || !sendAll(fd, request)) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        std::string got;
        QElapsedTimer t;
        t.start();
        char buf[4096];
        while (t.elapsed() < ms && got.find("QVA") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, int(ms - t.elapsed())) <= 0)
                break;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            got.append(buf, size_t(n));
        }
        ::close(fd);
        return got.rfind("HTTP/1.1 200", 0) == 0 && got.find("QVA") != std::string::npos;
    }

    // 256 connections from each of three addresses, each dripping its header a byte a second
    // and coming back as soon as it is closed (the whole cap of 768), while a good client from a
    // fourth address and one behind an attacker's address make 25 calls each: how many of each
    // were served, each within a second (asserted at several times that, as the machine is
    // shared).
    std::pair<int, int> goodCallsThroughAFlood()
    {
        const std::string header = "POST /quorvane/v5/ReturnRs HTTP/1.1\r\nX-Drip: ";
        std::vector<std::pair<int, int>> flood; // address, descriptor
        for (int from = 2; from <= 4; ++from)
            for (int i = 0; i < 256; ++i) {
                const int fd = connectFrom(from, service->port());
                EXPECT_GE(fd, 0);
                sendAll(fd, header.substr(0, 1));
                flood.emplace_back(from, fd);
            }
        std::atomic<bool> stop{false};
        std::thread dripper([&] {
            size_t at = 1;
            while (!stop) {
                for (auto& [from, fd] : flood) {
                    if (closedByPeer(fd)) {
                        ::close(fd);
                        fd = connectFrom(from, service->port());
                        if (fd >= 0)
                            sendAll(fd, header.substr(0, 1));
                        continue;
                    }
                    sendAll(fd, std::string(1, at < header.size() ? header[at] : 'x'));
                }
                ++at;
                for (int i = 0; i < 10 && !stop; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));

        int served = 0;
        int servedBehind = 0;
        for (int call = 0; call < 25; ++call) {
            served += goodCall(5, 5000) ? 1 : 0;
            servedBehind += goodCall(2, 5000) ? 1 : 0;
        }
        stop = true;
        dripper.join();
        for (const auto& [from, fd] : flood)
            if (fd >= 0)
                ::close(fd);
        return {served, servedBehind};
    }

    int descriptors() const
    {
        return int(QDir(QStringLiteral("/proc/%1/fd").arg(service->pid()))
                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                       .size());
    }

    TestDatabase db;
    std::unique_ptr<DataServiceProcess> service;
    std::string request;
};

} // namespace

TEST_F(ConnectionShare, ThreeAddressesDrippingBytesDoNotKeepAGoodClientOut)
{
    EXPECT_EQ(goodCallsThroughAFlood(), std::make_pair(25, 25));
}

TEST_F(ConnectionShare, AGoodClientIsServedWhileTheFloodIsRefusedAndComesBackInWaves)
{
    // The flood's requests run out of time every second and a half: its connections are
    // refused, wait to be drained and come back all at once, again and again.
    startService(QStringLiteral("io_timeout_ms = 1500\n"));
    EXPECT_EQ(goodCallsThroughAFlood(), std::make_pair(25, 25));
}

TEST_F(ConnectionShare, TenThousandHalfRequestLinesLeaveTheServiceServing)
{
    std::vector<int> open;
    for (int i = 0; i < 10000; ++i) {
        // Forty addresses, so that the overall cap is what they meet.
        const int fd = connectFrom(10 + i % 40, service->port());
        if (fd < 0)
            continue;
        sendAll(fd, "POST /quorvane/v5/Ret");
        open.push_back(fd);
    }
    EXPECT_GT(open.size(), 9000u);
    // The service holds no more than its cap, and serves a good client at once.
    EXPECT_LT(descriptors(), 768 + 64);
    EXPECT_TRUE(goodCall(5, 5000));
    for (const int fd : open)
        ::close(fd);
    EXPECT_TRUE(service->running());
    EXPECT_TRUE(goodCall(5, 5000));
}
