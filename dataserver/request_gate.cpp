#include "dataserver/request_gate.h"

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

using Clock = std::chrono::steady_clock;

namespace
{

// The socket's send room: a large answer is handed to the system in one go, and the serving
// thread is free again without waiting for the client to read it in pieces.
constexpr int kSendBufferBytes = 4 * 1024 * 1024;
constexpr size_t kReadPiece = 64 * 1024;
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

class RequestGate::Connection
{
public:
    // Handshake: waiting for the client's next handshake bytes; Handshaking: a step of it on a
    // handshake thread.
    enum class Phase { Handshake, Handshaking, Idle, Reading, Serving, Draining };

    int fd = -1;
    SSL* ssl = nullptr;
    std::string peer;
    int peerPort = 0;
    std::string local;
    int localPort = 0;
    Phase phase = Phase::Handshake;
    Clock::time_point deadline;
    std::string bytes; // received and not yet served
    std::unique_ptr<RequestFrame> frame;
    bool wantsWrite = false;
    // Its place among its address's connections, by arrival.
    uint64_t arrival = 0;
    // Its arrival, or the end of its TLS handshake: the start of its grace.
    Clock::time_point progressAt;
    // Its bytes as RequestGate::buffered_ counts them.
    size_t counted = 0;
    // Set by the request's handler: closed after the answer rather than kept.
    bool closeAfter = false;
    // A known client's (see RequestGate): set by the serving thread (markedKnown) or by the
    // handshake that resumed a known session (resumedKnown), taken up by the gate's thread.
    bool known = false;
    bool markedKnown = false;
    bool resumedKnown = false;
    // Of an address known lately (when it arrived): spared for its grace, and its handshake
    // steps go first.
    bool ofKnownAddress = false;
    bool handshakeStarted = false;
    Clock::time_point handshakeUntil;

    ~Connection()
    {
        if (ssl)
            SSL_free(ssl);
        if (fd >= 0)
            ::close(fd);
    }

    // Reads what has arrived, up to room bytes; false when the peer closed or failed.
    bool receive(size_t room, bool& wouldBlockOnWrite)
    {
        wouldBlockOnWrite = false;
        char piece[kReadPiece];
        for (;;) {
            const size_t want = std::min(sizeof piece, room);
            if (want == 0)
                return true;
            ssize_t n;
            if (ssl) {
                ERR_clear_error();
                n = SSL_read(ssl, piece, int(want));
                if (n <= 0) {
                    const int e = SSL_get_error(ssl, int(n));
                    if (e == SSL_ERROR_WANT_READ)
                        return true;
                    if (e == SSL_ERROR_WANT_WRITE) {
                        wouldBlockOnWrite = true;
                        return true;
                    }
                    return false;
                }
            } else {
                n = ::recv(fd, piece, want, 0);
                if (n < 0)
                    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
                if (n == 0)
                    return false;
            }
            if (phase != Phase::Draining) {
                bytes.append(piece, size_t(n));
                room -= size_t(n);
            }
        }
    }

    // Writes the pieces one after the other within the deadline, in as few system calls as
    // the socket takes them; false when the client does not take them.
    bool sendAll(iovec* pieces, int count, Clock::time_point until)
    {
        if (ssl) {
            for (int i = 0; i < count; ++i)
                if (!sendAll(static_cast<const char*>(pieces[i].iov_base), pieces[i].iov_len,
                             until))
                    return false;
            return true;
        }
        while (count > 0) {
            msghdr m{};
            m.msg_iov = pieces;
            m.msg_iovlen = size_t(count);
            ssize_t n = ::sendmsg(fd, &m, MSG_NOSIGNAL);
            if (n < 0) {
                if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                    return false;
                n = 0;
            }
            size_t sent = size_t(n);
            while (count > 0 && sent >= pieces->iov_len) {
                sent -= pieces->iov_len;
                ++pieces;
                --count;
            }
            if (count == 0)
                break;
            pieces->iov_base = static_cast<char*>(pieces->iov_base) + sent;
            pieces->iov_len -= sent;
            if (n == 0 && !waitWritable(POLLOUT, until))
                return false;
        }
        return true;
    }

    // Writes all of data within the deadline; false when the client does not take it.
    bool sendAll(const char* data, size_t size, Clock::time_point until)
    {
        while (size > 0) {
            ssize_t n;
            short waitFor = POLLOUT;
            if (ssl) {
                ERR_clear_error();
                n = SSL_write(ssl, data, int(std::min<size_t>(size, 1 << 30)));
                if (n <= 0) {
                    const int e = SSL_get_error(ssl, int(n));
                    if (e == SSL_ERROR_WANT_READ)
                        waitFor = POLLIN;
                    else if (e != SSL_ERROR_WANT_WRITE)
                        return false;
                    n = 0;
                }
            } else {
                n = ::send(fd, data, size, MSG_NOSIGNAL);
                if (n < 0) {
                    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                        return false;
                    n = 0;
                }
            }
            data += n;
            size -= size_t(n);
            if (size == 0)
                break;
            if (n == 0 && !waitWritable(waitFor, until))
                return false;
        }
        return true;
    }

    // Waits a moment for the socket; false once the deadline is past.
    bool waitWritable(short waitFor, Clock::time_point until)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, waitFor, 0};
        return ::poll(&p, 1, int(std::min<long long>(left, 1000))) >= 0 || errno == EINTR;
    }
};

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

namespace
{

constexpr unsigned char kKnownTicket[] = {'k', 'n', 'o', 'w', 'n'};

// A ticket issued to a known client's connection says so, inside its encrypted part: a forged
// or altered ticket does not decrypt, and its client makes a full handshake as a stranger.
int issueTicket(SSL* ssl, void*)
{
    const auto* c = static_cast<const RequestGate::Connection*>(SSL_get_app_data(ssl));
    if (c && c->markedKnown)
        SSL_SESSION_set1_ticket_appdata(SSL_get0_session(ssl), kKnownTicket, sizeof kKnownTicket);
    return 1;
}

SSL_TICKET_RETURN takeTicket(SSL* ssl, SSL_SESSION* session, const unsigned char*, size_t,
                             SSL_TICKET_STATUS status, void*)
{
    switch (status) {
    case SSL_TICKET_SUCCESS:
    case SSL_TICKET_SUCCESS_RENEW: {
        void* data = nullptr;
        size_t size = 0;
        auto* c = static_cast<RequestGate::Connection*>(SSL_get_app_data(ssl));
        if (c && SSL_SESSION_get0_ticket_appdata(session, &data, &size) == 1 &&
            size == sizeof kKnownTicket && std::memcmp(data, kKnownTicket, size) == 0)
            c->resumedKnown = true;
        return status == SSL_TICKET_SUCCESS ? SSL_TICKET_RETURN_USE : SSL_TICKET_RETURN_USE_RENEW;
    }
    case SSL_TICKET_EMPTY:
    case SSL_TICKET_NO_DECRYPT:
        return SSL_TICKET_RETURN_IGNORE_RENEW;
    default:
        return SSL_TICKET_RETURN_ABORT;
    }
}

} // namespace

struct RequestGate::Address {
    // Its strangers' connections, oldest first (by arrival).
    std::map<uint64_t, int> strangers;
    size_t connections = 0;
    size_t handshakes = 0;
};

RequestGate::RequestGate(GatedHttpServer& http, size_t threads, Limits limits, SSL_CTX* tls)
    : http_(http), limits_(limits), tls_(tls), pool_(std::make_unique<WarmThreadPool>(threads))
{
    if (tls_) {
        handshakePool_ =
            std::make_unique<WarmThreadPool>(size_t(std::max(1, limits_.handshakeThreads)));
        SSL_CTX_set_session_ticket_cb(tls_, issueTicket, takeTicket, nullptr);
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

size_t RequestGate::fairShare(bool withNewAddress) const
{
    // A share below this would make every office with two clients the flood's equal.
    constexpr size_t kLeastShare = 4;
    const size_t addresses = heaviest_.size() + (withNewAddress ? 1 : 0);
    if (addresses == 0)
        return kLeastShare;
    return std::max(kLeastShare, (strangers_.size() + addresses) / addresses);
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

int RequestGate::oldestOf(const std::map<uint64_t, int>& strangers, bool spareKnownAddresses) const
{
    const auto now = Clock::now();
    const auto grace = Clock::duration(std::chrono::milliseconds(limits_.graceMs));
    // When all of them are that young (a flood that came back at once), the one that made its
    // last progress longest ago goes rather than the newcomer; for a newcomer of an address
    // not known lately, not one of an address that is: otherwise a flood that comes back
    // faster than a client's request follows its connection would close it every time. Only
    // the oldest few are looked at: past them, all are younger.
    constexpr int kLooked = 64;
    int leastRecentKnown = -1;
    int leastRecentStranger = -1;
    Clock::time_point leastRecentKnownAt = Clock::time_point::max();
    Clock::time_point leastRecentStrangerAt = Clock::time_point::max();
    int looked = 0;
    for (const auto& [arrival, fd] : strangers) {
        const Connection& c = *connections_.at(fd);
        if (c.phase == Connection::Phase::Serving || c.phase == Connection::Phase::Handshaking)
            continue;
        // Those of an address known lately go only when no other can, whatever their age: they
        // are left to their own time limits.
        if (c.ofKnownAddress) {
            if (!spareKnownAddresses && c.progressAt < leastRecentKnownAt) {
                leastRecentKnown = fd;
                leastRecentKnownAt = c.progressAt;
            }
            continue;
        }
        if (now - c.progressAt >= grace)
            return fd;
        if (c.progressAt < leastRecentStrangerAt) {
            leastRecentStranger = fd;
            leastRecentStrangerAt = c.progressAt;
        }
        if (++looked >= kLooked)
            break;
    }
    return leastRecentStranger >= 0 ? leastRecentStranger : leastRecentKnown;
}

int RequestGate::makeRoomFrom(const std::string* peer, bool newAddress, bool knownNewcomer) const
{
    // Which stranger is a good client's cannot be told before its credential is read; the
    // oldest has had the longest to deliver, and an address holding more than its share has
    // the most to give. A newcomer is spared for a moment, since its bytes (after a TLS
    // handshake, which the client makes first) are likely on their way.
    if (peer) {
        const auto it = byAddress_.find(*peer);
        if (it == byAddress_.end())
            return -1;
        for (const auto& [arrival, fd] : it->second.strangers)
            if (connections_.at(fd)->phase == Connection::Phase::Draining)
                return fd;
        // Its own address's young ones are its own to replace.
        return oldestOf(it->second.strangers, false);
    }
    // One already refused only waits to be drained: it goes first.
    if (!draining_.empty())
        return draining_.begin()->second;
    if (!heaviest_.empty()) {
        const auto& [count, address] = *heaviest_.rbegin();
        if (count > fairShare(newAddress)) {
            // Above its share an address gives up its oldest, young or not.
            const int fd = oldestOf(byAddress_.at(address).strangers, false);
            if (fd >= 0)
                return fd;
        }
    }
    return oldestOf(strangers_, !knownNewcomer);
}

int RequestGate::oldestHandshake(const std::string* peer, bool mayTakeYoung) const
{
    // As among strangers: the oldest goes once past its grace, a young one only for a newcomer
    // of an address known lately (or of its own address), and never one of such an address for
    // another's.
    const auto now = Clock::now();
    const auto grace = Clock::duration(std::chrono::milliseconds(limits_.graceMs));
    for (const auto& [arrival, fd] : handshakes_) {
        const Connection& c = *connections_.at(fd);
        if (c.phase != Connection::Phase::Handshake || (peer && c.peer != *peer))
            continue;
        if (!peer && c.ofKnownAddress)
            continue;
        if (mayTakeYoung || now - c.progressAt >= grace)
            return fd;
        return -1;
    }
    return -1;
}

bool RequestGate::knownAddress(const std::string& peer)
{
    const auto* at = knownAddresses_.find(peer);
    return at && Clock::now() - *at < std::chrono::milliseconds(limits_.knownAddressMs);
}

void RequestGate::becomeKnown(Connection& c)
{
    if (c.known)
        return;
    c.known = true;
    knownAddresses_.at(c.peer, Clock::now()) = Clock::now();
    Address& a = byAddress_.at(c.peer);
    const size_t before = a.strangers.size();
    a.strangers.erase(c.arrival);
    heaviest_.erase({before, c.peer});
    if (before > 1)
        heaviest_.emplace(before - 1, c.peer);
    strangers_.erase(c.arrival);
}

void RequestGate::account(Connection& c)
{
    buffered_ = buffered_ - c.counted + c.bytes.size();
    c.counted = c.bytes.size();
}

void RequestGate::refuseLargestBuffer()
{
    Connection* largest = nullptr;
    for (const auto& [fd, c] : connections_)
        if ((c->phase == Connection::Phase::Reading || c->phase == Connection::Phase::Idle) &&
            !c->bytes.empty() &&
            (!largest || (largest->known && !c->known) ||
             (largest->known == c->known && c->bytes.size() > largest->bytes.size())))
            largest = c.get();
    if (largest)
        refuse(*largest, 503,
               "a request still arriving while the service holds as many request "
               "bytes as it may");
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

void RequestGate::handshake(Connection& c)
{
    // The step's work (a signature, a key exchange) is the handshake threads'; meanwhile the
    // connection is not watched, so that no second step of it starts.
    if (!c.handshakeStarted) {
        // Handshakes under way (from the client's first bytes on) are bounded overall and by
        // address: past either, the oldest waiting for its client goes, else this one.
        const Address& a = byAddress_.at(c.peer);
        const bool addressBusy = int(a.handshakes) >= limits_.handshakesPerAddress;
        if (addressBusy || int(handshakes_.size()) >= limits_.handshakesInFlight) {
            const int victim =
                oldestHandshake(addressBusy ? &c.peer : nullptr, addressBusy || c.ofKnownAddress);
            if (victim < 0) {
                if (onRefusal)
                    onRefusal(c.peer, "too many TLS handshakes under way");
                close(c.fd);
                return;
            }
            if (onRefusal)
                onRefusal(connections_.at(victim)->peer,
                          "a TLS handshake waiting for its client, closed to make room");
            close(victim);
        }
        c.handshakeStarted = true;
        handshakes_.emplace(c.arrival, c.fd);
        ++byAddress_.at(c.peer).handshakes;
    }
    c.phase = Connection::Phase::Handshaking;
    ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, c.fd, nullptr);
    c.wantsWrite = false;
    {
        const std::lock_guard lock(handshakeQueueMutex_);
        (c.ofKnownAddress ? firstHandshakes_ : otherHandshakes_).push_back(&c);
    }
    // Each job takes the first step in line, not necessarily its own connection's.
    handshakePool_->enqueue([this] {
        Connection* conn = nullptr;
        {
            const std::lock_guard lock(handshakeQueueMutex_);
            auto& queue = firstHandshakes_.empty() ? otherHandshakes_ : firstHandshakes_;
            conn = queue.front();
            queue.pop_front();
        }
        ERR_clear_error();
        const int r = SSL_accept(conn->ssl);
        const int e = r == 1 ? SSL_ERROR_NONE : SSL_get_error(conn->ssl, r);
        {
            const std::lock_guard lock(returnedMutex_);
            handshaken_.push_back({conn, r, e});
        }
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFd_, &one, sizeof one);
    });
}

void RequestGate::takeBackHandshakes()
{
    std::vector<Handshaken> back;
    {
        const std::lock_guard lock(returnedMutex_);
        back.swap(handshaken_);
    }
    for (const Handshaken& h : back)
        handshaken(*h.c, h.result, h.error);
}

void RequestGate::handshaken(Connection& c, int result, int error)
{
    c.phase = Connection::Phase::Handshake;
    if (stopping_) {
        close(c.fd);
        return;
    }
    if (result == 1) {
        c.phase = Connection::Phase::Idle;
        c.progressAt = Clock::now();
        handshakes_.erase(c.arrival);
        --byAddress_.at(c.peer).handshakes;
        if (c.resumedKnown)
            becomeKnown(c);
        watch(c, false);
        // The client's request may have come with its last handshake bytes.
        readable(c);
        return;
    }
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
        c.phase = Connection::Phase::Handshake;
        watch(c, error == SSL_ERROR_WANT_WRITE);
        return;
    }
    if (onRefusal)
        onRefusal(c.peer, "a TLS handshake that failed");
    close(c.fd);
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
