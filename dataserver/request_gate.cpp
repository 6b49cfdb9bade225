#include "dataserver/request_gate_connection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace quorvane::dataserver
{

namespace
{

// The socket's send room: a large answer is handed to the system in one go, and the serving
// thread is free again without waiting for the client to read it in pieces.
constexpr int kSendBufferBytes = 4 * 1024 * 1024;
// After a refusal the client's bytes still in flight are read and dropped for a moment, so that
// it reads the refusal instead of a reset connection.
constexpr int kDrainMs = 1000;
// How often the gate looks for requests past their time.
constexpr int kTickMs = 50;

std::string addressText(const sockaddr_storage& a, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (a.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&a);
        inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        port = ntohs(v4->sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&a);
        inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        port = ntohs(v6->sin6_port);
    }
    return text;
}

const char* statusText(int status)
{
    switch (status) {
    case 400:
        return "Bad Request";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    default:
        return "Service Unavailable";
    }
}

} // namespace

namespace
{

// One complete request to read, and the connection to answer on. The answer's write time
// counts only the time spent waiting on the client, not the time the service takes between two
// pieces of an answer it sends while reading its rows.
class GatedStream : public httplib::Stream
{
public:
    GatedStream(RequestGate::Connection& c, size_t bytes, int writeTimeMs)
        : c_(c), size_(bytes), left_(std::chrono::milliseconds(writeTimeMs))
    {
    }
    bool is_readable() const override { return at_ < size_; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override
    {
        const size_t n = std::min(size, size_ - at_);
        std::memcpy(ptr, c_.bytes.data() + at_, n);
        at_ += n;
        return ssize_t(n);
    }
    ssize_t write(const char* ptr, size_t size) override
    {
        const Clock::time_point start = Clock::now();
        const bool sent = c_.sendAll(ptr, size, start + left_);
        left_ -= Clock::now() - start;
        return sent ? ssize_t(size) : -1;
    }
    // One chunk of a chunked body: its size line, the bytes and the line's end, in one go.
    bool writeChunk(const char* data, size_t size)
    {
        if (size == 0)
            return true;
        char head[24];
        const int headBytes = std::snprintf(head, sizeof head, "%zx\r\n", size);
        char tail[] = "\r\n";
        iovec pieces[3] = {{head, size_t(headBytes)}, {const_cast<char*>(data), size}, {tail, 2}};
        const Clock::time_point start = Clock::now();
        const bool sent = c_.sendAll(pieces, 3, start + left_);
        left_ -= Clock::now() - start;
        return sent;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        ip = c_.peer;
        port = c_.peerPort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        ip = c_.local;
        port = c_.localPort;
    }
    socket_t socket() const override { return c_.fd; }
    void closeAfter() { c_.closeAfter = true; }
    void known()
    {
        if (c_.markedKnown)
            return;
        c_.markedKnown = true;
        // A ticket that says so goes out with the answer, for the client's next connections.
        if (c_.ssl && SSL_version(c_.ssl) >= TLS1_3_VERSION)
            SSL_new_session_ticket(c_.ssl);
    }

private:
    RequestGate::Connection& c_;
    size_t size_;
    size_t at_ = 0;
    Clock::duration left_;
};

// The stream this thread is answering on, while it serves a request.
thread_local GatedStream* tAnswering = nullptr;

} // namespace

bool WriteAnswerChunk(const char* data, size_t size)
{
    return tAnswering && tAnswering->writeChunk(data, size);
}

void CloseAfterAnswer()
{
    if (tAnswering)
        tAnswering->closeAfter();
}

void KnownClient()
{
    if (tAnswering)
        tAnswering->known();
}

RequestGate::RequestGate(GatedHttpServer& http, size_t threads, Limits limits, SSL_CTX* tls)
    : http_(http), limits_(limits), tls_(tls), pool_(std::make_unique<WarmThreadPool>(threads))
{
    if (tls_) {
        handshakePool_ =
            std::make_unique<WarmThreadPool>(size_t(std::max(1, limits_.handshakeThreads)));
        MarkTicketsOfKnownClients(tls_);
    }
    epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = wakeFd_;
    ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &ev);
}

RequestGate::~RequestGate()
{
    pool_.reset();
    handshakePool_.reset();
    connections_.clear();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    ::close(wakeFd_);
    ::close(epollFd_);
}

int RequestGate::bind(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
        return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0)
            continue;
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 512) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0)
        return -1;
    listenFd_ = fd;
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
    int boundPort = 0;
    addressText(bound, boundPort);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = listenFd_;
    ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
    return boundPort;
}

void RequestGate::stop()
{
    stopping_ = true;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void RequestGate::run()
{
    epoll_event events[256];
    while (!stopping_) {
        const int n = ::epoll_wait(epollFd_, events, 256, kTickMs);
        // Newcomers are taken in after the connections already here have been seen to, and a
        // few at a time: under a flood that comes back as fast as it is closed, the waiting
        // newcomers never run out, and a client's request or finished handshake would
        // otherwise wait behind all of them.
        bool newcomers = false;
        for (int i = 0; i < n && !stopping_; ++i) {
            const int fd = events[i].data.fd;
            if (fd == listenFd_) {
                newcomers = true;
            } else if (fd == wakeFd_) {
                uint64_t count = 0;
                [[maybe_unused]] const ssize_t r = ::read(wakeFd_, &count, sizeof count);
                takeBack();
                takeBackHandshakes();
            } else {
                const auto it = connections_.find(fd);
                if (it == connections_.end())
                    continue;
                Connection& c = *it->second;
                if (events[i].events & EPOLLOUT)
                    writable(c);
                else
                    readable(c);
            }
        }
        if (newcomers && !stopping_)
            accept();
        expire();
    }
    // No new request is taken; the ones being served finish (within the call limit, which the
    // caller enforces), then everything closes.
    ::close(listenFd_);
    listenFd_ = -1;
    for (auto it = connections_.begin(); it != connections_.end();)
        if (it->second->phase != Connection::Phase::Serving &&
            it->second->phase != Connection::Phase::Handshaking)
            it = connections_.erase(it);
        else
            ++it;
    if (handshakePool_)
        handshakePool_->shutdown();
    pool_->shutdown();
    takeBack();
    takeBackHandshakes();
}

void RequestGate::accept()
{
    const size_t strangerPlaces =
        size_t(std::max(1, limits_.maxConnections - std::max(0, limits_.reservedForKnown)));
    // The rest wait for the next round (the listening socket stays readable).
    constexpr int kPerRound = 8;
    for (int taken = 0; taken < kPerRound; ++taken) {
        sockaddr_storage peer{};
        socklen_t len = sizeof peer;
        const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &len,
                                 SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto c = std::make_unique<Connection>();
        c->fd = fd;
        c->peer = addressText(peer, c->peerPort);
        sockaddr_storage local{};
        len = sizeof local;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len);
        c->local = addressText(local, c->localPort);
        c->ofKnownAddress = knownAddress(c->peer);
        const auto own = byAddress_.find(c->peer);
        // A newcomer of an address known lately may take a place kept for known clients: the
        // strangers' places may all be held by requests waiting for a serving thread.
        const bool full = int(connections_.size()) >= limits_.maxConnections ||
                          (strangers_.size() >= strangerPlaces && !c->ofKnownAddress);
        const bool addressFull = own != byAddress_.end() &&
                                 int(own->second.connections) >= limits_.connectionsPerAddress;
        if (full || addressFull) {
            // An older connection goes rather than the newcomer. On a busy gate its bytes may
            // have arrived while connections were taken in: they are read first, and one whose
            // request is then whole is served instead.
            const std::string* from = addressFull ? &c->peer : nullptr;
            int victim = makeRoomFrom(from, own == byAddress_.end(), c->ofKnownAddress);
            bool roomMade = false;
            for (int tries = 0; victim >= 0 && tries < 8; ++tries) {
                Connection& v = *connections_.at(victim);
                if (v.phase != Connection::Phase::Idle && v.phase != Connection::Phase::Reading)
                    break;
                readable(v);
                const auto still = connections_.find(victim);
                if (still == connections_.end()) {
                    roomMade = true; // its client had closed it
                    break;
                }
                if (still->second->phase != Connection::Phase::Serving &&
                    still->second->phase != Connection::Phase::Handshaking && !still->second->known)
                    break;
                victim = makeRoomFrom(from, own == byAddress_.end(), c->ofKnownAddress);
            }
            if (roomMade) {
                // The place its client gave up is the newcomer's.
            } else if (victim < 0) {
                if (onRefusal)
                    onRefusal(c->peer, addressFull ? "too many connections from the address"
                                                   : "too many connections");
                continue; // closed as it goes
            } else {
                if (onRefusal && connections_.at(victim)->phase != Connection::Phase::Draining)
                    onRefusal(connections_.at(victim)->peer,
                              addressFull ? "an older connection of the address holding the "
                                            "most, closed to make room"
                                          : "an older connection of a stranger, closed to make "
                                            "room");
                close(victim);
            }
        }
        const int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        c->progressAt = Clock::now();
        c->deadline = c->progressAt + std::chrono::milliseconds(limits_.requestTimeMs);
        if (tls_) {
            c->ssl = SSL_new(tls_);
            if (!c->ssl || SSL_set_fd(c->ssl, fd) != 1)
                continue;
            SSL_set_app_data(c->ssl, c.get());
            c->phase = Connection::Phase::Handshake;
            c->handshakeUntil = c->progressAt + std::chrono::milliseconds(limits_.handshakeTimeMs);
        } else {
            c->phase = Connection::Phase::Idle;
        }
        Connection& ref = *c;
        ref.arrival = ++nextArrival_;
        Address& address = byAddress_[ref.peer];
        const size_t before = address.strangers.size();
        address.strangers.emplace(ref.arrival, fd);
        ++address.connections;
        if (before > 0)
            heaviest_.erase({before, ref.peer});
        heaviest_.emplace(before + 1, ref.peer);
        strangers_.emplace(ref.arrival, fd);
        connections_.emplace(fd, std::move(c));
        watch(ref, false);
        // Bytes may already be there (a client that sends at once); a ClientHello already
        // there is seen by the watch.
        if (!ref.ssl)
            readable(ref);
    }
}

void RequestGate::watch(Connection& c, bool forWrite)
{
    epoll_event ev{};
    ev.events = forWrite ? uint32_t(EPOLLIN | EPOLLOUT) : uint32_t(EPOLLIN);
    ev.data.fd = c.fd;
    if (::epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &ev) != 0)
        ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, c.fd, &ev);
    c.wantsWrite = forWrite;
}

void RequestGate::writable(Connection& c)
{
    if (c.phase == Connection::Phase::Handshake)
        handshake(c);
    else
        readable(c);
}

void RequestGate::readable(Connection& c)
{
    if (c.phase == Connection::Phase::Serving || c.phase == Connection::Phase::Handshaking)
        return;
    if (c.phase == Connection::Phase::Handshake) {
        handshake(c);
        return;
    }
    // Room for the largest request the frame accepts and a little more, so that it sees the
    // excess and refuses; a draining connection keeps nothing.
    const size_t most = limits_.frame.maxHeaderBytes + 2 * limits_.frame.maxBodyBytes + 8192;
    size_t room = c.bytes.size() < most ? most - c.bytes.size() : 1;
    if (c.phase != Connection::Phase::Draining) {
        // All requests still arriving share one bound: the largest of them makes room, a
        // stranger's before a known client's.
        if (buffered_ + kReadPiece > limits_.maxBufferedBytes) {
            const int fd = c.fd;
            refuseLargestBuffer();
            const auto still = connections_.find(fd);
            if (still == connections_.end() || c.phase == Connection::Phase::Draining)
                return;
        }
        const size_t left =
            limits_.maxBufferedBytes > buffered_ ? limits_.maxBufferedBytes - buffered_ : 0;
        room = std::min(room, std::max(kReadPiece, left));
    }
    bool wantsWrite = false;
    const bool open = c.receive(room, wantsWrite);
    account(c);
    if (!open) {
        close(c.fd);
        return;
    }
    if (wantsWrite != c.wantsWrite)
        watch(c, wantsWrite);
    if (c.phase != Connection::Phase::Draining)
        examine(c);
}

void RequestGate::examine(Connection& c)
{
    if (c.bytes.empty())
        return;
    if (c.phase == Connection::Phase::Idle) {
        // A kept connection's next request has its whole time from its first byte.
        c.phase = Connection::Phase::Reading;
        c.deadline = Clock::now() + std::chrono::milliseconds(limits_.requestTimeMs);
    }
    if (!c.frame)
        c.frame = std::make_unique<RequestFrame>(limits_.frame);
    switch (c.frame->feed(c.bytes)) {
    case RequestFrame::State::NeedMore:
        return;
    case RequestFrame::State::Complete:
        dispatch(c, c.frame->size());
        return;
    case RequestFrame::State::Refused:
        refuse(c, c.frame->status(), c.frame->why());
        return;
    }
}

void RequestGate::refuse(Connection& c, int status, const char* why)
{
    if (onRefusal)
        onRefusal(c.peer, why);
    const std::string text = std::string("the data service refuses the request: ") + why;
    const std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + statusText(status) +
                               "\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                               "Content-Length: " +
                               std::to_string(text.size()) + "\r\n\r\n" + text;
    // A short answer fits the socket's room; a client that does not read it loses it.
    if (!c.sendAll(answer.data(), answer.size(), Clock::now() + std::chrono::milliseconds(100))) {
        close(c.fd);
        return;
    }
    ::shutdown(c.fd, SHUT_WR);
    c.phase = Connection::Phase::Draining;
    draining_.emplace(c.arrival, c.fd);
    c.bytes.clear();
    c.bytes.shrink_to_fit();
    account(c);
    c.frame.reset();
    c.deadline = Clock::now() + std::chrono::milliseconds(kDrainMs);
}

void RequestGate::dispatch(Connection& c, size_t bytes)
{
    c.phase = Connection::Phase::Serving;
    // A request being served is the serving threads' to bound, no longer the waiting ones'.
    buffered_ -= c.counted;
    c.counted = 0;
    ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
    c.wantsWrite = false;
    Connection* conn = &c;
    pool_->enqueue([this, conn, bytes] { serve(*conn, bytes); });
}

void RequestGate::serve(Connection& c, size_t bytes)
{
    GatedStream stream(c, bytes, limits_.writeTimeMs);
    bool closed = false;
    tAnswering = &stream;
    const bool ok = http_.serveRequest(stream, stopping_.load(), closed);
    tAnswering = nullptr;
    c.bytes.erase(0, bytes);
    c.frame.reset();
    {
        const std::lock_guard lock(returnedMutex_);
        returned_.emplace_back(&c, ok && !closed && !c.closeAfter && !stopping_.load());
    }
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void RequestGate::takeBack()
{
    std::vector<std::pair<Connection*, bool>> back;
    {
        const std::lock_guard lock(returnedMutex_);
        back.swap(returned_);
    }
    for (const auto& [c, keep] : back) {
        if (!keep || stopping_) {
            c->phase = Connection::Phase::Idle;
            close(c->fd);
            continue;
        }
        if (c->markedKnown)
            becomeKnown(*c);
        c->phase = Connection::Phase::Idle;
        c->deadline = Clock::now() + std::chrono::milliseconds(limits_.idleMs);
        if (c->bytes.capacity() > 2 * kReadPiece && c->bytes.size() < kReadPiece)
            c->bytes.shrink_to_fit();
        account(*c);
        watch(*c, false);
        // A request sent right behind the last one is already here.
        examine(*c);
    }
}

void RequestGate::expire()
{
    const auto now = Clock::now();
    std::vector<int> late;
    for (const auto& [fd, c] : connections_)
        if (c->phase != Connection::Phase::Serving && c->phase != Connection::Phase::Handshaking &&
            (c->deadline < now ||
             (c->phase == Connection::Phase::Handshake && c->handshakeUntil < now)))
            late.push_back(fd);
    for (const int fd : late) {
        Connection& c = *connections_.at(fd);
        if (c.phase == Connection::Phase::Reading && !c.ssl) {
            refuse(c, 408, "a request that did not arrive whole in time");
            continue;
        }
        if (c.phase == Connection::Phase::Handshake && onRefusal)
            onRefusal(c.peer, "a TLS handshake that did not end in time");
        else if (c.phase == Connection::Phase::Reading && onRefusal)
            onRefusal(c.peer, "a request that did not arrive whole in time");
        close(fd);
    }
}

void RequestGate::close(int fd)
{
    const auto it = connections_.find(fd);
    if (it == connections_.end())
        return;
    ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
    Connection& c = *it->second;
    const auto a = byAddress_.find(c.peer);
    if (a != byAddress_.end()) {
        Address& address = a->second;
        if (!c.known) {
            const size_t before = address.strangers.size();
            if (address.strangers.erase(c.arrival) > 0) {
                heaviest_.erase({before, c.peer});
                if (before > 1)
                    heaviest_.emplace(before - 1, c.peer);
            }
            strangers_.erase(c.arrival);
        }
        if (handshakes_.erase(c.arrival) > 0)
            --address.handshakes;
        if (--address.connections == 0)
            byAddress_.erase(a);
    }
    draining_.erase(c.arrival);
    buffered_ -= c.counted;
    connections_.erase(it);
}

} // namespace quorvane::dataserver
