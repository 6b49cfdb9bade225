// The gate's TLS: handshake steps on threads of their own, and the tickets that carry a known
// client's mark to its next connections.
#include "dataserver/request_gate_connection.h"

#include <sys/epoll.h>

namespace quorvane::dataserver
{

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

void MarkTicketsOfKnownClients(SSL_CTX* tls)
{
    SSL_CTX_set_session_ticket_cb(tls, issueTicket, takeTicket, nullptr);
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

} // namespace quorvane::dataserver
