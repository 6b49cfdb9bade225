#include "dataserver/tests/flood_harness.h"

#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/testing/test_database.h"

#include <QFile>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <deque>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quorvane::testing
{

using Clock = std::chrono::steady_clock;

std::string FloodAddress(int i)
{
    return "127.20." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1);
}

std::string CapturedClientHello()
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

FloodRun::FloodRun(int port, Flood kind, std::string request, std::string hello, int perSecond)
    : port_(port), kind_(kind), request_(std::move(request)), hello_(std::move(hello)),
      perSecond_(perSecond)
{
    thread_ = std::thread([this] { run(); });
}

FloodRun::~FloodRun()
{
    stop_ = true;
    thread_.join();
}

int FloodRun::open(int index)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, FloodAddress(index).c_str(), &local.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(uint16_t(port_));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)) {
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

void FloodRun::first(int fd)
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

void FloodRun::run()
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
                    const ssize_t s = ::send(fd, request_.data(), request_.size(), MSG_NOSIGNAL);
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
    ::close(epoll_);
}

int GoodClient::served() const
{
    return int(std::count_if(ms.begin(), ms.end(), [](long long t) { return t >= 0; }));
}

long long GoodClient::slowest() const
{
    return ms.empty() ? 0 : std::max(0LL, *std::max_element(ms.begin(), ms.end()));
}

long long GoodClient::median() const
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

QByteArray SelectOneRequestBody(const TestDatabase& db, const QString& credential)
{
    using namespace quorvane::core;
    RemoteRequest r;
    r.operation = RemoteOperation::ReturnRs;
    r.envelopes = {db.remotePrefix(credential) +
                   ScrambleToHex(EncodeBody({SqlStatement("SELECT 1")}), TestDatabase::table())};
    return EncodeRemoteRequest(r);
}

std::string WholeReturnRsRequest(const QByteArray& body)
{
    return "POST " +
           quorvane::core::RemoteOperationPath(quorvane::core::RemoteOperation::ReturnRs)
               .toStdString() +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: " + quorvane::core::kRemoteContentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body.toStdString();
}

void CallAsGoodClient(const FloodTarget& target, GoodClient& client, int calls, int timeoutMs)
{
    using namespace quorvane::core;
    CURLSH* share = curl_share_init();
    curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    const std::string url = (target.https ? "https://127.0.0.1:" : "http://127.0.0.1:") +
                            std::to_string(target.port) +
                            RemoteOperationPath(RemoteOperation::ReturnRs).toStdString();
    const std::string interface = "host!" + client.address;
    const QByteArray caFile = QFile::encodeName(target.cert);
    const QByteArray contentType = QByteArray("Content-Type: ") + kRemoteContentType;
    curl_slist* headers = curl_slist_append(nullptr, contentType.constData());
    for (int i = 0; i < calls; ++i) {
        CURL* c = curl_easy_init();
        std::string answer;
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_SHARE, share);
        curl_easy_setopt(c, CURLOPT_INTERFACE, interface.c_str());
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, target.body.constData());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(target.body.size()));
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeoutMs));
        curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
        if (target.https)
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

void CallTogether(const FloodTarget& target, std::vector<GoodClient>& clients, int calls,
                  int timeoutMs)
{
    std::vector<std::thread> threads;
    for (GoodClient& client : clients)
        threads.emplace_back([&] { CallAsGoodClient(target, client, calls, timeoutMs); });
    for (std::thread& t : threads)
        t.join();
}

long long ResidentKb(long long pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

long long FloodFigures::quietMedian() const
{
    return quiet.empty() ? -1 : quiet[0].median();
}

FloodFigures ThroughFlood(const FloodTarget& target, Flood kind, const std::string& badRequest,
                          int quietCalls, int calls, int perSecond, long long servicePid)
{
    FloodFigures f;
    f.quiet = {{kOfficeAddress, {}}, {FloodAddress(7), {}}};
    CallTogether(target, f.quiet, quietCalls, 5000);
    f.flooded = {{kOfficeAddress, {}}, {kOfficeAddress, {}}, {FloodAddress(7), {}}};
    FloodRun flood(target.port, kind, badRequest, CapturedClientHello(), perSecond);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const auto start = Clock::now();
    CallTogether(target, f.flooded, calls, 5000);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.opened = flood.opened();
    f.openedPerSecond = double(f.opened) / (seconds + 1.5);
    f.serviceKb = ResidentKb(servicePid);
    return f;
}

void PrintFloodFigures(const char* name, const FloodFigures& f)
{
    std::printf("%s: the flood opened %lld connections (%.0f a second)\n", name, f.opened,
                f.openedPerSecond);
    for (const GoodClient& c : f.flooded)
        std::printf("%s: %s served %d of %zu, slowest %lld ms, median %lld ms (without the "
                    "flood %lld ms, ratio %.2f)\n",
                    name, c.address.c_str(), c.served(), c.ms.size(), c.slowest(), c.median(),
                    f.quietMedian(),
                    f.quietMedian() > 0 ? double(c.median()) / double(f.quietMedian()) : 0.0);
    std::printf("%s: service memory %lld kB\n", name, f.serviceKb);
    std::fflush(stdout);
}

} // namespace quorvane::testing
