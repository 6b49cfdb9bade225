// Floods from a thousand loopback addresses (Linux routes all of 127/8 to loopback), each of
// whose connections comes back as soon as the service closes it, and floods of TLS handshakes:
// the good clients, who are strangers until their credential is read, are served through them,
// over HTTP and over HTTPS. Each case prints what the good clients met (served, slowest,
// median with and without the flood) and the service's memory.
#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/raw_socket.h"
#include "core/testing/self_signed_certificate.h"
#include "core/testing/test_database.h"
#include "dataserver/tests/flood_harness.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace quorvane::core;
using namespace quorvane::testing;

namespace
{

// A free port on 127.0.0.1 (free when asked; nothing else on the machine takes ports here).
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// nginx from the system, run with the configuration the project ships for it in front of a
// service on 127.0.0.1:servicePort, speaking TLS with the given certificate on its own port.
class NginxFront
{
public:
    NginxFront(int servicePort, const QString& cert, const QString& key)
    {
        QFile shipped(
            QStringLiteral(QUORVANE_SOURCE_DIR "/dataserver/quorvane-dataserver-nginx.conf"));
        if (!shipped.open(QIODevice::ReadOnly))
            throw std::runtime_error("the shipped nginx configuration cannot be read");
        QString conf = QString::fromUtf8(shipped.readAll());
        port_ = freePort();
        const std::pair<QString, QString> swaps[] = {
            {QStringLiteral("listen 443 ssl;"),
             QStringLiteral("listen 127.0.0.1:%1 ssl;").arg(port_)},
            {QStringLiteral("server 127.0.0.1:8080;"),
             QStringLiteral("server 127.0.0.1:%1;").arg(servicePort)},
            {QStringLiteral("/etc/quorvane/cert.pem"), cert},
            {QStringLiteral("/etc/quorvane/key.pem"), key},
        };
        for (const auto& [from, to] : swaps) {
            if (!conf.contains(from))
                throw std::runtime_error("the shipped nginx configuration lacks " +
                                         from.toStdString());
            conf.replace(from, to);
        }
        const QString d = dir_.path();
        write(QStringLiteral("quorvane.conf"), conf);
        write(QStringLiteral("nginx.conf"),
              QStringLiteral(
                  "%1worker_processes auto;\npid %2/nginx.pid;\nerror_log %2/error.log warn;\n"
                  "events { worker_connections 16384; }\n"
                  "http {\n access_log off;\n client_body_temp_path %2/body;\n"
                  " proxy_temp_path %2/proxy;\n include %2/quorvane.conf;\n}\n")
                  .arg(::geteuid() == 0 ? QStringLiteral("user root root;\n") : QString(), d));
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(QStringLiteral("nginx"),
                       {QStringLiteral("-p"), d, QStringLiteral("-e"),
                        d + QStringLiteral("/error.log"), QStringLiteral("-c"),
                        d + QStringLiteral("/nginx.conf"), QStringLiteral("-g"),
                        QStringLiteral("daemon off;")});
        if (!process_.waitForStarted(5000))
            throw std::runtime_error("nginx does not start");
        for (int i = 0; i < 100; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(uint16_t(port_));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(fd);
            if (up)
                return;
            if (process_.state() != QProcess::Running)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        throw std::runtime_error("nginx does not listen: " + log());
    }
    ~NginxFront()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(2000);
    }
    int port() const { return port_; }
    std::string log()
    {
        QFile f(dir_.filePath(QStringLiteral("error.log")));
        f.open(QIODevice::ReadOnly);
        return (process_.readAll() + f.readAll()).toStdString();
    }

private:
    void write(const QString& name, const QString& text)
    {
        QFile f(dir_.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text.toUtf8());
    }
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};

class AddressFlood : public ::testing::Test
{
protected:
    void TearDown() override { service.reset(); }

    void startService(bool https, CertificateKey key = CertificateKey::Rsa2048,
                      const QString& extraKeys = QString())
    {
        service.reset();
        this->https = https;
        QString keys = extraKeys;
        if (https) {
            cert = certDir.filePath(QStringLiteral("service.pem"));
            const QString keyFile = certDir.filePath(QStringLiteral("service.key"));
            ASSERT_TRUE(
                WriteSelfSignedCertificate(cert, keyFile, QStringLiteral("127.0.0.1"), key));
            keys += QStringLiteral("\ntls_certificate = %1\ntls_key = %2").arg(cert, keyFile);
        }
        service = std::make_unique<DataServiceProcess>(db.serviceSection(), keys);
        service->start();
        port = service->port();
        good = requestBody(service->credential());
    }

    QByteArray requestBody(const QString& credential) const
    {
        return SelectOneRequestBody(db, credential);
    }
    // The good clients (two of an office's address, one sharing a flooding address) make their
    // calls without a flood, then through it; what they met is printed.
    std::vector<GoodClient> throughFlood(const char* name, Flood kind, int calls, int perSecond = 0,
                                         long long minimumOpened = 3 * kFloodAddresses)
    {
        const FloodFigures f =
            ThroughFlood({port, https, cert, good}, kind,
                         WholeReturnRsRequest(requestBody(QStringLiteral("wrong"))), 10, calls,
                         perSecond, service->pid());
        PrintFloodFigures(name, f);
        EXPECT_TRUE(service->running());
        EXPECT_GE(f.opened, minimumOpened) << "the flood did not knock hard";
        return f.flooded;
    }

    TestDatabase db;
    std::unique_ptr<DataServiceProcess> service;
    QTemporaryDir certDir;
    QString cert;
    bool https = false;
    int port = 0;
    QByteArray good;
};

} // namespace

// One connection from each of a thousand addresses, silent or sending requests without the
// credential, coming back as soon as it is closed: two good clients of one address, and one
// that shares its address with a flood connection, are served (at least 98 % of their calls,
// none slow: the bound of a second is asserted at several times that, the machine being shared).
TEST_F(AddressFlood, AThousandAddressesReconnectingKeepNoGoodClientOut)
{
    struct Case {
        const char* name;
        bool https;
        Flood kind;
    };
    const Case cases[] = {
        {"http silent", false, Flood::Silent},
        {"http without credential", false, Flood::WithoutCredential},
        {"https silent", true, Flood::Silent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startService(c.https);
        for (const GoodClient& client : throughFlood(c.name, c.kind, 50)) {
            EXPECT_GE(client.served(), 49) << client.address;
            EXPECT_LT(client.slowest(), 4000) << client.address;
        }
    }
}

// Replayed ClientHellos from rotating addresses, each a full handshake for the service, at
// 2,000 a second on RSA-2048 and 4,000 on ECDSA P-256: the HTTPS good clients are served, at
// least 9 of 10 (within a second, asserted at several times that).
TEST_F(AddressFlood, AClientHelloFloodKeepsNoHttpsClientOut)
{
    struct Case {
        const char* name;
        CertificateKey key;
        int perSecond;
    };
    const Case cases[] = {
        {"hello flood rsa-2048 2000/s", CertificateKey::Rsa2048, 2000},
        {"hello flood rsa-2048 4000/s", CertificateKey::Rsa2048, 4000},
        {"hello flood ecdsa-p256 4000/s", CertificateKey::EcdsaP256, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startService(true, c.key);
        for (const GoodClient& client : throughFlood(c.name, Flood::ClientHello, 10, c.perSecond)) {
            EXPECT_GE(std::count_if(client.ms.begin(), client.ms.end(),
                                    [](long long t) { return t >= 0 && t < 4000; }),
                      9)
                << client.address;
        }
    }
}

// The service on loopback behind nginx with the shipped configuration, which speaks TLS to
// the clients: the floods from a thousand addresses and of ClientHellos go to nginx, and the
// good clients are served as when they reach the service itself.
TEST_F(AddressFlood, BehindNginxTheGoodClientsAreServedThroughTheFloods)
{
    startService(false, CertificateKey::Rsa2048, QStringLiteral("connections_per_address = 768"));
    cert = certDir.filePath(QStringLiteral("front.pem"));
    const QString key = certDir.filePath(QStringLiteral("front.key"));
    ASSERT_TRUE(WriteSelfSignedCertificate(cert, key));
    std::unique_ptr<NginxFront> front;
    ASSERT_NO_THROW(front = std::make_unique<NginxFront>(service->port(), cert, key));
    port = front->port();
    https = true;
    struct Case {
        const char* name;
        Flood kind;
        int calls;
        int perSecond;
        long long opened;
    };
    const Case cases[] = {
        // nginx holds silent connections for its header time: they do not come back.
        {"nginx silent", Flood::Silent, 50, 0, kFloodAddresses},
        {"nginx hello flood rsa-2048 2000/s", Flood::ClientHello, 10, 2000, 3 * kFloodAddresses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const GoodClient& client :
             throughFlood(c.name, c.kind, c.calls, c.perSecond, c.opened)) {
            EXPECT_GE(client.served(), c.calls - c.calls / 50) << client.address;
            EXPECT_LT(client.slowest(), 4000) << client.address;
        }
    }
    EXPECT_TRUE(front->log().find("emerg") == std::string::npos) << front->log();
}

// A returning HTTPS client resumes its session from the ticket the service gave it (the one
// sent with its first answer says it is a known client's); a ticket altered by a byte is not
// taken: that client makes a full handshake, as a stranger.
TEST_F(AddressFlood, AReturningClientResumesItsSessionAndAForgedTicketIsNotTaken)
{
    startService(true);
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_min_proto_version(ctx, TLS1_3_VERSION);
    const QByteArray caFile = QFile::encodeName(cert);
    SSL_CTX_load_verify_locations(ctx, caFile.constData(), nullptr);
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    // One call on a connection of its own, resuming the session given; the session the service
    // leaves the client with, and whether it resumed.
    const auto callWith = [&](SSL_SESSION* resume, bool& resumed) -> SSL_SESSION* {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        SSL* ssl = SSL_new(ctx);
        SSL_set_fd(ssl, fd);
        if (resume)
            SSL_set_session(ssl, resume);
        EXPECT_EQ(SSL_connect(ssl), 1);
        resumed = SSL_session_reused(ssl) == 1;
        const std::string request = WholeReturnRsRequest(good);
        SSL_write(ssl, request.data(), int(request.size()));
        std::string answer;
        char buf[4096];
        // The whole answer: its last chunk, and the tickets that came before it, read.
        while (answer.find("\r\n0\r\n\r\n") == std::string::npos) {
            const int n = SSL_read(ssl, buf, sizeof buf);
            if (n <= 0)
                break;
            answer.append(buf, size_t(n));
        }
        EXPECT_NE(answer.find("QVA"), std::string::npos) << answer.substr(0, 200);
        SSL_SESSION* kept = SSL_get1_session(ssl);
        SSL_shutdown(ssl);
        SSL_free(ssl);
        ::close(fd);
        return kept;
    };
    bool resumed = false;
    SSL_SESSION* first = callWith(nullptr, resumed);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(resumed);
    SSL_SESSION* second = callWith(first, resumed);
    EXPECT_TRUE(resumed) << "a returning client makes a full handshake";

    // The same session with one byte of its ticket changed.
    const unsigned char* ticket = nullptr;
    size_t ticketSize = 0;
    SSL_SESSION_get0_ticket(second, &ticket, &ticketSize);
    ASSERT_GT(ticketSize, 40u);
    std::vector<unsigned char> der(size_t(i2d_SSL_SESSION(second, nullptr)));
    unsigned char* at = der.data();
    i2d_SSL_SESSION(second, &at);
    const auto where = std::search(der.begin(), der.end(), ticket, ticket + ticketSize);
    ASSERT_NE(where, der.end());
    where[ticketSize / 2] ^= 0x5a;
    const unsigned char* from = der.data();
    SSL_SESSION* forged = d2i_SSL_SESSION(nullptr, &from, long(der.size()));
    ASSERT_NE(forged, nullptr);
    SSL_SESSION* after = callWith(forged, resumed);
    EXPECT_FALSE(resumed) << "a forged ticket was taken";
    for (SSL_SESSION* s : {first, second, forged, after})
        SSL_SESSION_free(s);
    SSL_CTX_free(ctx);
}

// A client that presents its credential on each of 256 connections (its address's whole share)
// and then idles on them: they are a known client's, never closed for a stranger, yet they hold
// their places no longer than the kept connection's wait for a next request (a second); a
// client of another address is served meanwhile, and the idler's address is served again as
// soon as they are closed.
TEST_F(AddressFlood, AKnownClientIdlingOnItsWholeShareHoldsItsPlacesOnlyForTheKeepAliveWait)
{
    startService(false);
    constexpr int kIdlerAddress = 77; // 127.0.0.77
    const std::string request = WholeReturnRsRequest(good);
    std::vector<std::unique_ptr<RawSocket>> idle;
    for (int i = 0; i < 256; ++i) {
        idle.push_back(std::make_unique<RawSocket>(port, kIdlerAddress));
        ASSERT_TRUE(idle.back()->connected) << i;
        ASSERT_TRUE(idle.back()->send(request)) << i;
    }
    for (int i = 0; i < 256; ++i)
        ASSERT_NE(idle[size_t(i)]->answer(20000, "\r\n0\r\n\r\n").find("QVA"), std::string::npos)
            << "call " << i << " of the idler was not answered";
    const auto answered = std::chrono::steady_clock::now();

    // Another address's client, while the idler holds its whole share.
    std::vector<GoodClient> other = {{kOfficeAddress, {}}};
    CallTogether({port, false, QString(), good}, other, 10, 5000);
    EXPECT_EQ(other[0].served(), 10);
    EXPECT_LT(other[0].slowest(), 4000);

    // The service closes every idle connection of the idler after its keep-alive wait (a second,
    // asserted at several times that).
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(idle[size_t(i)]->answer(20000), "") << "connection " << i;
    const long long closedAfter = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - answered)
                                      .count();
    std::printf("the idler's 256 connections were closed %lld ms after their answers\n",
                closedAfter);
    EXPECT_LT(closedAfter, 6000);

    // The idler's address is served again.
    std::vector<GoodClient> idler = {{"127.0.0." + std::to_string(kIdlerAddress), {}}};
    CallTogether({port, false, QString(), good}, idler, 10, 5000);
    EXPECT_EQ(idler[0].served(), 10);
    EXPECT_LT(idler[0].slowest(), 4000);
}
