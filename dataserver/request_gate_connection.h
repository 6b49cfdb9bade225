#pragma once

// The gate's connection and address records, shared by the files that make up the gate: its
// loop and serving (request_gate.cpp), the places it gives and takes back
// (request_gate_room.cpp) and its TLS handshakes and tickets (request_gate_tls.cpp).
#include "dataserver/request_gate.h"

#include <chrono>
#include <cstring>
#include <map>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace quorvane::dataserver
{

using Clock = std::chrono::steady_clock;

// What a connection reads at once.
inline constexpr size_t kReadPiece = 64 * 1024;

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

struct RequestGate::Address {
    // Its strangers' connections, oldest first (by arrival).
    std::map<uint64_t, int> strangers;
    size_t connections = 0;
    size_t handshakes = 0;
};

// Tickets issued to known clients say so, and a session resumed from one is known.
void MarkTicketsOfKnownClients(SSL_CTX* tls);

} // namespace quorvane::dataserver
