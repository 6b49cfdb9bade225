// Floods from a thousand loopback addresses (Linux routes all of 127/8 to loopback), each of
// whose connections comes back as soon as the service closes it, and floods of TLS handshakes:
// the good clients, who are strangers until their credential is read, are served through them,
// over HTTP and over HTTPS. Each case prints what the good clients met (served, slowest,
// median with and without the flood) and the service's memory.
#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/self_signed_certificate.h"
#include "core/testing/test_database.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <deque>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <string>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::CertificateKey;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;
using quorvane::testing::WriteSelfSignedCertificate;

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kFloodAddresses = 1000;

// The flood's i-th address, 127.20.x.y; the good clients' own address lies outside them.
std::string floodAddress(int i)
{
    return "127.20." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1);
}
const std::string kOfficeAddress = "127.30.0.1";

// What each of the flood's connections does once connected.
enum class Flood {
    // Nothing at all (over TLS, not even the handshake).
    Silent,
    // A whole request whose credential is wrong, again after each answer.
    WithoutCredential,
    // One captured TLS ClientHello, replayed; the handshake is then left half done.
    ClientHello,
};

// The flood, on a thread of its own: one connection from each of a thousand addresses, opened
// again as soon as it is closed; for ClientHello, new connections at a given rate from the
// addresses in turn, each left open until the service closes it.
class FloodRun
{
public:
    FloodRun(int port, Flood kind, std::string request, std::string hello, int perSecond)
        : port_(port), kind_(kind), request_(std::move(request)), hello_(std::move(hello)),
          perSecond_(perSecond)
    {
        thread_ = std::thread([this] { run(); });
    }
    ~FloodRun()
    {
        stop_ = true;
        thread_.join();
    }
    long long opened() const { return opened_; }

private:
    int open(int index)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, floodAddress(index).c_str(), &local.sin_addr);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port_));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 &&
             errno != EINPROGRESS)) {
            ::close(fd);
            return -1;
        }
        epoll_event ev{};
        ev.events = EPOLLOUT | EPOLLIN | EPOLLRDHUP;
        ev.data.fd = fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev);
        connecting_[size_t(fd)] = true;
        ++opened_;
        return fd;
    }
    void first(int fd)
    {
        const std::string& bytes = kind_ == Flood::WithoutCredential ? request_ : hello_;
        if (kind_ != Flood::Silent) [[maybe_unused]]
            const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLRDHUP;
        ev.data.fd = fd;
        ::epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &ev);
        connecting_[size_t(fd)] = false;
    }
    void run()
    {
        epoll_ = ::epoll_create1(0);
        std::vector<int> indexOf(1 << 16, -1);
        std::deque<int> paced;
        int nextAddress = 0;
        if (kind_ != Flood::ClientHello)
            for (int i = 0; i < kFloodAddresses; ++i) {
                const int fd = open(i);
                if (fd >= 0)
                    indexOf[size_t(fd)] = i;
            }
        const auto start = Clock::now();
        long long pacedOpened = 0;
        epoll_event events[512];
        while (!stop_) {
            if (kind_ == Flood::ClientHello) {
                const double due =
                    std::chrono::duration<double>(Clock::now() - start).count() * perSecond_;
                for (; pacedOpened < (long long)due; ++pacedOpened) {
                    // Far more half handshakes than the service keeps; the oldest are let go.
                    if (paced.size() >= 4000) {
                        ::close(paced.front());
                        indexOf[size_t(paced.front())] = -1;
                        paced.pop_front();
                    }
                    const int fd = open(nextAddress);
                    if (fd >= 0) {
                        indexOf[size_t(fd)] = nextAddress;
                        paced.push_back(fd);
                    }
                    nextAddress = (nextAddress + 1) % kFloodAddresses;
                }
            }
            const int n = ::epoll_wait(epoll_, events, 512, 1);
            for (int i = 0; i < n; ++i) {
                const int fd = events[i].data.fd;
                if (connecting_[size_t(fd)] && (events[i].events & EPOLLOUT) &&
                    !(events[i].events & (EPOLLERR | EPOLLHUP))) {
                    first(fd);
                    continue;
                }
                char buf[16384];
                ssize_t got = 0;
                while ((got = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT)) > 0) {
                    if (kind_ == Flood::WithoutCredential) [[maybe_unused]]
                        const ssize_t s =
                            ::send(fd, request_.data(), request_.size(), MSG_NOSIGNAL);
                }
                const bool closed = got == 0 || (got < 0 && errno != EAGAIN) ||
                                    (events[i].events & (EPOLLERR | EPOLLHUP | EPOLLRDHUP));
                if (!closed)
                    continue;
                const int index = indexOf[size_t(fd)];
                ::close(fd);
                indexOf[size_t(fd)] = -1;
                if (kind_ == Flood::ClientHello) {
                    paced.erase(std::find(paced.begin(), paced.end(), fd));
                } else if (index >= 0) {
                    const int again = open(index);
                    if (again >= 0)
                        indexOf[size_t(again)] = index;
                }
            }
        }
        for (size_t fd = 0; fd < indexOf.size(); ++fd)
            if (indexOf[fd] >= 0)
                ::close(int(fd));
        for (const int fd : paced)
            ::close(fd);
        ::close(epoll_);
    }

    const int port_;
    const Flood kind_;
    const std::string request_;
    const std::string hello_;
    const int perSecond_;
    int epoll_ = -1;
    std::vector<bool> connecting_ = std::vector<bool>(1 << 16, false);
    std::atomic<bool> stop_{false};
    std::atomic<long long> opened_{0};
    std::thread thread_;
};

// A TLS 1.3 ClientHello as a client of the service sends it, captured once to be replayed.
std::string capturedClientHello()
{
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    SSL* ssl = SSL_new(ctx);
    BIO* in = BIO_new(BIO_s_mem());
    BIO* out = BIO_new(BIO_s_mem());
    SSL_set_bio(ssl, in, out);
    SSL_set_tlsext_host_name(ssl, "127.0.0.1");
    SSL_connect(ssl);
    char* data = nullptr;
    const long size = BIO_get_mem_data(out, &data);
    std::string hello(data, size_t(size));
    SSL_free(ssl);
    SSL_CTX_free(ctx);
    return hello;
}

// The calls of one good client: each on a connection of its own that sends its request 20 ms
// after it is made (after the handshake, over TLS), resuming its TLS session when it has one.
struct GoodClient {
    std::string address;
    std::vector<long long> ms; // -1: not served within the client's time
    int served() const
    {
        return int(std::count_if(ms.begin(), ms.end(), [](long long t) { return t >= 0; }));
    }
    long long slowest() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    long long median() const
    {
        std::vector<long long> s;
        for (const long long t : ms)
            if (t >= 0)
                s.push_back(t);
        if (s.empty())
            return -1;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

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
                  "%1worker_processes 2;\npid %2/nginx.pid;\nerror_log %2/error.log warn;\n"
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
        RemoteRequest r;
        r.operation = RemoteOperation::ReturnRs;
        r.envelopes = {
            db.remotePrefix(credential) +
            ScrambleToHex(EncodeBody({SqlStatement("SELECT 1")}), TestDatabase::table())};
        return EncodeRemoteRequest(r);
    }
    std::string wholeRequest(const QByteArray& body) const
    {
        return "POST " + RemoteOperationPath(RemoteOperation::ReturnRs).toStdString() +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + kRemoteContentType +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body.toStdString();
    }

    // Makes the client's calls one after the other, each given timeoutMs.
    void call(GoodClient& client, int calls, int timeoutMs) const
    {
        CURLSH* share = curl_share_init();
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        const std::string url = (https ? "https://127.0.0.1:" : "http://127.0.0.1:") +
                                std::to_string(port) +
                                RemoteOperationPath(RemoteOperation::ReturnRs).toStdString();
        const std::string interface = "host!" + client.address;
        const QByteArray caFile = QFile::encodeName(cert);
        const QByteArray contentType = QByteArray("Content-Type: ") + kRemoteContentType;
        curl_slist* headers = curl_slist_append(nullptr, contentType.constData());
        for (int i = 0; i < calls; ++i) {
            CURL* c = curl_easy_init();
            std::string answer;
            curl_easy_setopt(c, CURLOPT_URL, url.c_str());
            curl_easy_setopt(c, CURLOPT_SHARE, share);
            curl_easy_setopt(c, CURLOPT_INTERFACE, interface.c_str());
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, good.constData());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(good.size()));
            curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutMs));
            curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
            if (https)
                curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
            curl_easy_setopt(
                c, CURLOPT_PREREQFUNCTION, +[](void*, char*, char*, int, int) -> int {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    return CURL_PREREQFUNC_OK;
                });
            curl_easy_setopt(c, CURLOPT_WRITEDATA, &answer);
            curl_easy_setopt(
                c, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* u) -> size_t {
                    static_cast<std::string*>(u)->append(d, s * n);
                    return s * n;
                });
            const auto start = Clock::now();
            long status = 0;
            if (curl_easy_perform(c) == CURLE_OK)
                curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
            const long long ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            client.ms.push_back(status == 200 && answer.find("QVA") != std::string::npos ? ms : -1);
            curl_easy_cleanup(c);
        }
        curl_slist_free_all(headers);
        curl_share_cleanup(share);
    }

    // The good clients' calls at once, each on a thread of its own.
    void callTogether(std::vector<GoodClient>& clients, int calls, int timeoutMs) const
    {
        std::vector<std::thread> threads;
        for (GoodClient& client : clients)
            threads.emplace_back([&, this] { call(client, calls, timeoutMs); });
        for (std::thread& t : threads)
            t.join();
    }

    long long serviceRssKb() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(service->pid()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').first().toLongLong();
        return -1;
    }

    // The good clients (two of an office's address, one sharing a flooding address) make their
    // calls without a flood, then through it; what they met is printed.
    std::vector<GoodClient> throughFlood(const char* name, Flood kind, int calls, int perSecond = 0,
                                         long long minimumOpened = 3 * kFloodAddresses)
    {
        // Clients that worked before the flood began.
        std::vector<GoodClient> quiet = {{kOfficeAddress, {}}, {floodAddress(7), {}}};
        callTogether(quiet, 10, 5000);
        std::vector<GoodClient> clients = {
            {kOfficeAddress, {}}, {kOfficeAddress, {}}, {floodAddress(7), {}}};
        long long opened = 0;
        {
            FloodRun flood(port, kind, wholeRequest(requestBody(QStringLiteral("wrong"))),
                           capturedClientHello(), perSecond);
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            const auto start = Clock::now();
            callTogether(clients, calls, 5000);
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            opened = flood.opened();
            std::printf("%s: the flood opened %lld connections (%.0f a second)\n", name, opened,
                        double(opened) / (seconds + 1.5));
        }
        for (const GoodClient& c : clients)
            std::printf("%s: %s served %d of %zu, slowest %lld ms, median %lld ms (without the "
                        "flood %lld ms)\n",
                        name, c.address.c_str(), c.served(), c.ms.size(), c.slowest(), c.median(),
                        quiet[0].median());
        std::printf("%s: service memory %lld kB\n", name, serviceRssKb());
        EXPECT_TRUE(service->running());
        EXPECT_GE(opened, minimumOpened) << "the flood did not knock hard";
        return clients;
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
        const std::string request = wholeRequest(good);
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
