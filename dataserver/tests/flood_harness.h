#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace quorvane::testing
{

// Floods of a data service from a thousand loopback addresses (Linux routes all of 127/8 to
// loopback) and of TLS handshakes, with good clients calling through them: one harness for the
// service's flood tests, which assert what the good clients met, and for the benchmark that
// measures it.

constexpr int kFloodAddresses = 1000;

// The flood's i-th address, 127.20.x.y.
std::string FloodAddress(int i);
// The good clients' own address, outside the flood's.
inline const std::string kOfficeAddress = "127.30.0.1";

// What each of the flood's connections does once connected.
enum class Flood {
    // Nothing at all (over TLS, not even the handshake).
    Silent,
    // A whole request whose credential is wrong, again after each answer.
    WithoutCredential,
    // One captured TLS ClientHello, replayed; the handshake is then left half done.
    ClientHello,
};

// A TLS 1.3 ClientHello as a client of the service sends it, captured once to be replayed.
std::string CapturedClientHello();

// The flood, on a thread of its own: one connection from each of a thousand addresses, opened
// again as soon as it is closed; for ClientHello, new connections at a given rate from the
// addresses in turn, each left open until the service closes it.
class FloodRun
{
public:
    // request: what WithoutCredential sends; hello: what ClientHello sends.
    FloodRun(int port, Flood kind, std::string request, std::string hello, int perSecond);
    ~FloodRun();
    FloodRun(const FloodRun&) = delete;
    FloodRun& operator=(const FloodRun&) = delete;
    long long opened() const { return opened_; }

private:
    int open(int index);
    void first(int fd);
    void run();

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

// The calls of one good client and how long each took.
struct GoodClient {
    std::string address;
    std::vector<long long> ms; // -1: not served within the client's time
    int served() const;
    // Of the served calls; 0 when none was.
    long long slowest() const;
    // Of the served calls; -1 when none was.
    long long median() const;
};

// Where the good clients call: a service (or a front before it) on 127.0.0.1:port, over TLS
// checked against the certificate file cert when https, posting body to the ReturnRs path.
struct FloodTarget {
    int port = 0;
    bool https = false;
    QString cert;
    QByteArray body;
};

class TestDatabase;

// The body of a ReturnRs call of "SELECT 1" on the test database, under the credential.
QByteArray SelectOneRequestBody(const TestDatabase& db, const QString& credential);
// The whole HTTP request that posts body to the ReturnRs path.
std::string WholeReturnRsRequest(const QByteArray& body);

// The client's calls one after the other, each on a connection of its own that sends its request
// 20 ms after it is made (after the handshake, over TLS), resuming its TLS session when it has
// one, each given timeoutMs.
void CallAsGoodClient(const FloodTarget& target, GoodClient& client, int calls, int timeoutMs);
// The clients' calls at once, each client on a thread of its own.
void CallTogether(const FloodTarget& target, std::vector<GoodClient>& clients, int calls,
                  int timeoutMs);

// A process's resident memory in kB, -1 when it cannot be read.
long long ResidentKb(long long pid);

// What the good clients met without a flood and through it.
struct FloodFigures {
    // Two clients, of the office's address and of a flooding one, before the flood began.
    std::vector<GoodClient> quiet;
    // Two of the office's address and one sharing a flooding address, through the flood.
    std::vector<GoodClient> flooded;
    long long opened = 0;
    double openedPerSecond = 0;
    long long serviceKb = -1;
    long long quietMedian() const;
};

// The good clients make quietCalls calls without a flood, then calls through it, the flood
// begun 1.5 s before; badRequest is what a flood connection without the credential sends. The
// service's memory (of servicePid) is read at the end of the flood.
FloodFigures ThroughFlood(const FloodTarget& target, Flood kind, const std::string& badRequest,
                          int quietCalls, int calls, int perSecond, long long servicePid);

// The figures as lines, each starting with name.
void PrintFloodFigures(const char* name, const FloodFigures& f);

} // namespace quorvane::testing
