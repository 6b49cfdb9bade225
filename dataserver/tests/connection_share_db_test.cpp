// The service's connections are shared by address before any credential is read: clients that
// hold connections, whether they drip bytes, send nothing or send whole requests without the
// credential, cannot keep a good client out, over HTTP or HTTPS.
#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/self_signed_certificate.h"
#include "core/testing/test_database.h"
#include "dataserver/tests/flood_harness.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <curl/curl.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::SelectOneRequestBody;
using quorvane::testing::TestDatabase;
using quorvane::testing::WholeReturnRsRequest;
using quorvane::testing::WriteSelfSignedCertificate;

namespace
{

using Clock = std::chrono::steady_clock;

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

// How a flood's connections behave.
enum class Pace {
    // The header, a byte a second.
    DripSlowly,
    // The header, then more of it, some 1,500 bytes a second: faster than a late good client.
    DripFast,
    // Nothing at all (over TLS: not even the handshake).
    Silent,
    // A whole request without the credential every 0.8 s, on a kept connection.
    WholeWithoutCredential,
};

// One connection of a flood, plain or TLS, that comes back as soon as it is closed.
struct FloodConnection {
    int from = 0;
    int fd = -1;
    SSL* ssl = nullptr;
    size_t sent = 0;
    Clock::time_point next;

    void close()
    {
        if (ssl)
            SSL_free(ssl);
        ssl = nullptr;
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    bool write(const std::string& bytes)
    {
        if (!ssl)
            return sendAll(fd, bytes);
        return SSL_write(ssl, bytes.data(), int(bytes.size())) == int(bytes.size());
    }
    // Reads what the service sent; false when it closed the connection.
    bool stillOpen()
    {
        char buf[4096];
        for (;;) {
            if (ssl) {
                const int n = SSL_read(ssl, buf, sizeof buf);
                if (n > 0)
                    continue;
                const int e = SSL_get_error(ssl, n);
                return e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE;
            }
            const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0)
                continue;
            return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
    }
};

class ConnectionShare : public ::testing::Test
{
protected:
    void SetUp() override { startService(); }
    void TearDown() override
    {
        if (tls)
            SSL_CTX_free(tls);
    }

    void startService(const QString& extraKeys = QString(), bool https = false)
    {
        service.reset();
        QString keys = extraKeys;
        if (https) {
            cert = certDir.filePath(QStringLiteral("service.pem"));
            const QString key = certDir.filePath(QStringLiteral("service.key"));
            ASSERT_TRUE(WriteSelfSignedCertificate(cert, key));
            keys += QStringLiteral("\ntls_certificate = %1\ntls_key = %2").arg(cert, key);
            if (!tls)
                tls = SSL_CTX_new(TLS_client_method());
        }
        this->https = https;
        service = std::make_unique<DataServiceProcess>(db.serviceSection(), keys);
        service->start();
        good = requestBody(service->credential());
        noCredential = requestBody(service->credential() + QStringLiteral("-wrong"));
    }

    QByteArray requestBody(const QString& credential) const
    {
        return SelectOneRequestBody(db, credential);
    }

    // One call of a good client from 127.0.0.<from> on a connection of its own: true when it
    // was answered within ms; the time it took goes to worst.
    bool goodCall(int from, int ms, qint64& worst)
    {
        CURL* c = curl_easy_init();
        const std::string url = (https ? "https://127.0.0.1:" : "http://127.0.0.1:") +
                                std::to_string(service->port()) +
                                RemoteOperationPath(RemoteOperation::ReturnRs).toStdString();
        const std::string interface = "host!127.0.0." + std::to_string(from);
        const QByteArray caFile = QFile::encodeName(cert);
        std::string answer;
        const QByteArray contentType = QByteArray("Content-Type: ") + kRemoteContentType;
        curl_slist* headers = curl_slist_append(nullptr, contentType.constData());
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_INTERFACE, interface.c_str());
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, good.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(good.size()));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(ms));
        if (https)
            curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
        curl_easy_setopt(
            c, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) -> size_t {
                static_cast<std::string*>(u)->append(d, s * n);
                return s * n;
            });
        QElapsedTimer t;
        t.start();
        long status = 0;
        if (curl_easy_perform(c) == CURLE_OK)
            curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        worst = std::max(worst, t.elapsed());
        curl_slist_free_all(headers);
        curl_easy_cleanup(c);
        return status == 200 && answer.find("QVA") != std::string::npos;
    }

    // Opens (again) one connection of the flood and sends what it sends first.
    void open(FloodConnection& f, Pace pace)
    {
        f.close();
        f.fd = connectFrom(f.from, service->port());
        if (f.fd < 0)
            return;
        f.sent = 0;
        f.next = Clock::now();
        if (https && pace != Pace::Silent) {
            timeval wait{2, 0};
            ::setsockopt(f.fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            f.ssl = SSL_new(tls);
            SSL_set_fd(f.ssl, f.fd);
            if (SSL_connect(f.ssl) != 1) {
                f.close();
                return;
            }
        }
        ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) | O_NONBLOCK);
        act(f, pace);
    }

    // What a flood's connection does at one of its turns, ten a second.
    void act(FloodConnection& f, Pace pace)
    {
        static const std::string header = "POST /quorvane/v5/ReturnRs HTTP/1.1\r\nX-Drip: ";
        const auto now = Clock::now();
        switch (pace) {
        case Pace::DripSlowly:
            if (now >= f.next) {
                f.write(std::string(1, f.sent < header.size() ? header[f.sent] : 'x'));
                ++f.sent;
                f.next = now + std::chrono::seconds(1);
            }
            break;
        case Pace::DripFast: {
            std::string piece = f.sent == 0 ? header : std::string();
            piece.resize(std::max<size_t>(piece.size(), 150), 'x');
            f.write(piece);
            f.sent += piece.size();
            break;
        }
        case Pace::Silent:
            break;
        case Pace::WholeWithoutCredential:
            if (now >= f.next) {
                f.write(WholeReturnRsRequest(noCredential));
                f.next = now + std::chrono::milliseconds(800);
            }
            break;
        }
    }

    // 256 connections from each of three addresses, behaving as the pace says and coming back
    // as soon as they are closed (the whole cap of 768), while a good client from a fourth
    // address and one behind an attacker's address make calls: how many of each were served
    // within a second (asserted at several times that, as the machine is shared).
    std::pair<int, int> goodCallsThroughAFlood(Pace pace, int calls = 25)
    {
        std::vector<FloodConnection> flood(3 * 256);
        for (size_t i = 0; i < flood.size(); ++i) {
            flood[i].from = 2 + int(i / 256);
            open(flood[i], pace);
        }
        std::atomic<bool> stop{false};
        std::thread turns([&] {
            while (!stop) {
                for (FloodConnection& f : flood) {
                    if (stop)
                        break;
                    if (f.fd < 0 || !f.stillOpen())
                        open(f, pace);
                    else
                        act(f, pace);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));

        int served = 0;
        int servedBehind = 0;
        qint64 worst = 0;
        for (int call = 0; call < calls; ++call) {
            served += goodCall(5, 5000, worst) ? 1 : 0;
            servedBehind += goodCall(2, 5000, worst) ? 1 : 0;
        }
        stop = true;
        turns.join();
        for (FloodConnection& f : flood)
            f.close();
        std::printf("worst good call: %lld ms\n", static_cast<long long>(worst));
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
    QTemporaryDir certDir;
    QString cert;
    SSL_CTX* tls = nullptr;
    bool https = false;
    QByteArray good;
    QByteArray noCredential;
};

} // namespace

TEST_F(ConnectionShare, ThreeAddressesDrippingBytesDoNotKeepAGoodClientOut)
{
    EXPECT_EQ(goodCallsThroughAFlood(Pace::DripSlowly), std::make_pair(25, 25));
}

TEST_F(ConnectionShare, AGoodClientIsServedWhileTheFloodIsRefusedAndComesBackInWaves)
{
    // The flood's requests run out of time every second and a half: its connections are
    // refused, wait to be drained and come back all at once, again and again.
    startService(QStringLiteral("io_timeout_ms = 1500\n"));
    EXPECT_EQ(goodCallsThroughAFlood(Pace::DripSlowly), std::make_pair(25, 25));
}

// Floods of every pace, over HTTP and HTTPS, where a good client's first bytes may come after
// the flood's (over TLS the handshake goes first).
TEST_F(ConnectionShare, NoFloodOfAnyPaceKeepsAGoodClientOutOverHttpOrHttps)
{
    const Pace paces[] = {Pace::WholeWithoutCredential, Pace::DripFast, Pace::Silent};
    for (const bool overTls : {false, true}) {
        startService(QString(), overTls);
        for (const Pace pace : paces) {
            SCOPED_TRACE(testing::Message()
                         << (overTls ? "https" : "http") << " pace " << int(pace));
            EXPECT_EQ(goodCallsThroughAFlood(pace, 10), std::make_pair(10, 10));
            EXPECT_TRUE(service->running());
        }
    }
    // However hard the flood knocked, the log holds a few lines for it.
    EXPECT_LT(service->log().size(), 200000);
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
    qint64 worst = 0;
    EXPECT_TRUE(goodCall(5, 5000, worst));
    for (const int fd : open)
        ::close(fd);
    EXPECT_TRUE(service->running());
    EXPECT_TRUE(goodCall(5, 5000, worst));
}
