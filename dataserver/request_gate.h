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

// From a request's handler, on the thread serving it: the connection is closed once the answer
// is written, instead of being kept for the client's next request.
void CloseAfterAnswer();

// Takes the service's connections in and reads their requests on one thread of its own, so
// that a serving thread is only ever given a request that arrived whole: a client that sends
// slowly, or sends nothing, or sends what is not HTTP, costs a descriptor and its bytes, never a
// thread. Each request must arrive whole within its time, within its size (a chunked body as
// much as one of announced length), from an address that holds no more than its share of
// connections, and all the requests still arriving hold no more bytes together than their
// bound. Between two requests of one client its connection waits here, not on a thread.
// When the cap (overall, or of an address) is reached, places are shared by address: the
// newcomer takes the place of the oldest connection not being served of the address holding
// the most (of its own address, when that one is full, sparing connections younger than a
// short grace while an older one is there), so that no flood, whether it drips bytes, sends nothing
// or sends whole requests, keeps a client of another address out, nor one behind its own address
// for long.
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
    // The connection to close for a newcomer (of the address, when given): one already
    // refused, else the oldest not being served and past its grace (or, when none is, the one
    // whose last progress is oldest) of the address holding the most connections; -1 when
    // there is none.
    int makeRoomFrom(const std::string* peer) const;
    // Keeps the count of buffered request bytes in step with the connection's.
    void account(Connection& c);
    // Refuses the connection holding the most bytes of a request still arriving.
    void refuseLargestBuffer();

    GatedHttpServer& http_;
    Limits limits_;
    ssl_ctx_st* tls_;
    int listenFd_ = -1;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::map<int, std::unique_ptr<Connection>> connections_;
    // Each address's connections, oldest first (by arrival).
    std::map<std::string, std::map<uint64_t, int>> byAddress_;
    uint64_t nextArrival_ = 0;
    size_t buffered_ = 0;
    std::mutex returnedMutex_;
    std::vector<std::pair<Connection*, bool>> returned_; // served connections, kept or not
    std::unique_ptr<WarmThreadPool> pool_;
};

} // namespace quorvane::dataserver
