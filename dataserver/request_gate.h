#pragma once

#include "dataserver/address_table.h"
#include "dataserver/request_frame.h"
#include "dataserver/warm_thread_pool.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct ssl_ctx_st;
struct ssl_st;

namespace quorvane::dataserver
{

// The HTTP routing of the service, served one complete request at a time.
class GatedHttpServer : public httplib::Server
{
public:
    // The library writes an answer's content provider only while it takes its own listening
    // socket to be open; the gate listens instead, for as long as the service runs.
    GatedHttpServer() { svr_sock_ = kServing; }

    bool serveRequest(httplib::Stream& stream, bool closeAfter, bool& closed)
    {
        return process_request(stream, closeAfter, closed, nullptr);
    }

private:
    // Any value but INVALID_SOCKET; never used as a descriptor, as the library's own listening
    // (listen, stop) is never called.
    static constexpr socket_t kServing = INT32_MAX;
};

// From an answer's chunked content provider, on the thread serving its request: writes one
// chunk of the body straight to the connection, its size line and end included, without the
// copies the provider's own sink makes of each piece. The provider's sink then ends the body
// (done()). False when the client does not take it, or outside a request being served.
bool WriteAnswerChunk(const char* data, size_t size);

// From a request's handler, on the thread serving it: the connection is closed once the answer
// is written, instead of being kept for the client's next request.
void CloseAfterAnswer();

// From a request's handler, on the thread serving it, once the request's credential held: the
// connection is a known client's from then on (and over TLS, so is a session it resumes later).
void KnownClient();

// Takes the service's connections in and reads their requests on one thread of its own, so
// that a serving thread is only ever given a request that arrived whole: a client that sends
// slowly, or sends nothing, or sends what is not HTTP, costs a descriptor and its bytes, never a
// thread. Each request must arrive whole within its time, within its size (a chunked body as
// much as one of announced length), from an address that holds no more than its share of
// connections, and all the requests still arriving hold no more bytes together than their
// bound. Between two requests of one client its connection waits here, not on a thread.
// A connection whose request held a valid credential (or that resumed a TLS session that did)
// is a known client's: it is never closed to make room for a stranger, part of the places are
// kept for such connections, and its bytes are the last refused when the request bytes reach
// their bound. Among strangers, when the places are taken, the newcomer takes the place of the
// oldest: of an address holding more than its fair share of the places strangers hold (a share
// no flood spread over many addresses brings below a few), else of any address; of its own
// address when that one is full. A connection younger than a short grace is spared while an
// older one is there. The connections of an address that had a known client lately are never
// closed for a newcomer of another address that had none, and such an address's newcomers may
// take the places kept for known clients: an office's clients work on through a flood from
// thousands of addresses, which comes back faster than a client's request follows its
// connection.
// TLS handshakes run on threads of their own, a bounded number in flight overall and per
// address, each within its time, so that a flood of handshakes never holds up the reading of
// requests; a returning client resumes its session from a ticket.
class RequestGate
{
public:
    struct Limits {
        RequestFrame::Limits frame;
        // From a request's first byte (or the connection's start) to its last.
        int requestTimeMs = 15000;
        // A kept connection's wait for the first byte of its next request.
        int idleMs = 1000;
        // The longest a client may take to read an answer.
        int writeTimeMs = 15000;
        int connectionsPerAddress = 256;
        int maxConnections = 768;
        // The bytes of requests still arriving, all connections together; past it the
        // connection holding the most is refused.
        size_t maxBufferedBytes = size_t(256) * 1024 * 1024;
        // A connection this young (since it arrived, or finished its TLS handshake) is not
        // closed to make room for a newcomer of its own address: its request is likely on its
        // way.
        int graceMs = 500;
        // How long an address whose connection was a known client's stays one whose newcomers
        // come before strangers'.
        int knownAddressMs = 10 * 60 * 1000;
        // Places only known clients' connections may take.
        int reservedForKnown = 192;
        // TLS handshakes: the threads that run them, how many may be under way (overall and
        // from one address), and the time one may take.
        int handshakeThreads = 4;
        int handshakesInFlight = 256;
        int handshakesPerAddress = 16;
        int handshakeTimeMs = 3000;
    };

    // tls: when given (its certificate and key already checked), every connection speaks TLS.
    RequestGate(GatedHttpServer& http, size_t threads, Limits limits, ssl_ctx_st* tls);
    ~RequestGate();
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

    // Listens on host and port (0: a free one); the port, or -1 with errno set.
    int bind(const std::string& host, int port);
    // Serves until stop(), then waits for the requests being served and returns.
    void run();
    // Safe from any thread.
    void stop();

    // What the gate refused, for the log: the peer's address and why.
    std::function<void(const std::string& peer, const char* why)> onRefusal;

    class Connection;
    struct Address;

private:
    void accept();
    void readable(Connection& c);
    void writable(Connection& c);
    void examine(Connection& c);
    void dispatch(Connection& c, size_t bytes);
    void serve(Connection& c, size_t bytes);
    void refuse(Connection& c, int status, const char* why);
    void close(int fd);
    void takeBack();
    void expire();
    void watch(Connection& c, bool forWrite);
    // Hands the connection's next handshake step to the handshake threads.
    void handshake(Connection& c);
    // Where a handshake step left its connection, on the gate's thread.
    void handshaken(Connection& c, int result, int error);
    void takeBackHandshakes();
    // The stranger's connection to close for a newcomer (of the address, when given; of an
    // address holding none, of an address known lately): one already refused, else the oldest
    // not being served, past its grace when one is (see the class); -1 when there is none.
    // spareKnownAddresses: none of an address known lately.
    int makeRoomFrom(const std::string* peer, bool newAddress, bool knownNewcomer) const;
    int oldestOf(const std::map<uint64_t, int>& strangers, bool spareKnownAddresses) const;
    // The handshake under way to close for a newcomer: the oldest waiting for its client, past
    // its grace unless mayTakeYoung, and not one of an address known lately for another's; -1
    // when there is none.
    int oldestHandshake(const std::string* peer, bool mayTakeYoung) const;
    bool knownAddress(const std::string& peer);
    void becomeKnown(Connection& c);
    // Keeps the count of buffered request bytes in step with the connection's.
    void account(Connection& c);
    // Refuses the connection holding the most bytes of a request still arriving, a stranger's
    // while one holds any.
    void refuseLargestBuffer();
    // The most strangers' connections an address may hold before it gives up its own first.
    size_t fairShare(bool withNewAddress) const;

    GatedHttpServer& http_;
    Limits limits_;
    ssl_ctx_st* tls_;
    int listenFd_ = -1;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::map<int, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, Address> byAddress_;
    // Strangers' connections, oldest first (by arrival), and those refused, waiting to drain.
    std::map<uint64_t, int> strangers_;
    std::map<uint64_t, int> draining_;
    // Addresses by the number of strangers' connections they hold, the most last.
    std::set<std::pair<size_t, std::string>> heaviest_;
    // Handshakes under way (from the client's first bytes on), oldest first.
    std::map<uint64_t, int> handshakes_;
    // When each address last had a known client's connection.
    AddressTable<std::chrono::steady_clock::time_point> knownAddresses_{16384};
    uint64_t nextArrival_ = 0;
    size_t buffered_ = 0;
    std::mutex returnedMutex_;
    std::vector<std::pair<Connection*, bool>> returned_; // served connections, kept or not
    std::unique_ptr<WarmThreadPool> pool_;
    struct Handshaken {
        Connection* c;
        int result;
        int error;
    };
    std::vector<Handshaken> handshaken_;
    // Handshake steps waiting for a handshake thread: those of addresses known lately go first,
    // so that a returning office is not queued behind a flood of full handshakes.
    std::mutex handshakeQueueMutex_;
    std::deque<Connection*> firstHandshakes_;
    std::deque<Connection*> otherHandshakes_;
    std::unique_ptr<WarmThreadPool> handshakePool_;
};

} // namespace quorvane::dataserver
