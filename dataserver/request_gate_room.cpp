// The places of the gate: each address's fair share, whose connection gives its place to a
// newcomer, and which client counts as known.
#include "dataserver/request_gate_connection.h"

#include <algorithm>

namespace quorvane::dataserver
{

size_t RequestGate::fairShare(bool withNewAddress) const
{
    // A share below this would make every office with two clients the flood's equal.
    constexpr size_t kLeastShare = 4;
    const size_t addresses = heaviest_.size() + (withNewAddress ? 1 : 0);
    if (addresses == 0)
        return kLeastShare;
    return std::max(kLeastShare, (strangers_.size() + addresses) / addresses);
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

} // namespace quorvane::dataserver
