#pragma once

#include "dataserver/request_frame.h"
#include "dataserver/warm_thread_pool.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <httplib.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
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

// Takes the service's connections in and reads their requests on one thread of its own, so
// that a serving thread is only ever given a request that arrived whole: a client that sends
// slowly, or sends nothing, or sends what is not HTTP, costs a descriptor and its bytes, never a
// thread. Each request must arrive whole within its time, within its size (a chunked body as
// much as one of announced length), from an address that holds no more than its share of
// connections. Between two requests of one client its connection waits here, not on a thread.
// When the cap (overall, or of an address) is reached, the connection without a whole request
// whose bytes arrive slowest makes room for the newcomer, so that connections that only drip
// bytes cannot keep a good client out; a share of the cap is kept for connections that deliver.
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
        // The share of maxConnections kept for connections that deliver whole requests: those
        // still without one never hold more than the rest.
        int reservedForWholeRequests = 192;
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
    bool handshake(Connection& c);
    // The connection still without a whole request (of the address, when given) whose bytes
    // arrive slowest for its age, one already refused first; -1 when there is none.
    int slowestWaiting(const std::string* peer) const;
    void markWaiting(Connection& c);

    GatedHttpServer& http_;
    Limits limits_;
    ssl_ctx_st* tls_;
    int listenFd_ = -1;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::map<int, std::unique_ptr<Connection>> connections_;
    std::map<std::string, int> perAddress_;
    // The connections that have not delivered a whole request, oldest first (by arrival, or
    // by the start of their next request); those refused stay until drained.
    std::map<uint64_t, int> waiting_;
    uint64_t nextArrival_ = 0;
    std::mutex returnedMutex_;
    std::vector<std::pair<Connection*, bool>> returned_; // served connections, kept or not
    std::unique_ptr<WarmThreadPool> pool_;
};

} // namespace quorvane::dataserver
