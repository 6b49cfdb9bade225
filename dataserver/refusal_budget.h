#pragma once

#include "dataserver/address_table.h"

#include <chrono>
#include <mutex>
#include <string>

namespace quorvane::dataserver
{

// How many calls without a valid credential each client address has had answered lately. A
// client that mistyped its credential is answered and keeps its connection; past a few such
// calls in an interval, each further one's connection is closed after its answer, so that a
// flood of whole requests cannot hold its places by sending them again and again. Its memory
// and the cost of a call stay the same however many addresses a flood comes from: past the
// table's size the tallies of the addresses seen longest ago are dropped. Safe from any thread.
class RefusalBudget
{
public:
    using Clock = std::chrono::steady_clock;

    RefusalBudget(int perInterval, std::chrono::milliseconds interval, size_t addresses = 65536)
        : perInterval_(perInterval), interval_(interval), tallies_(addresses)
    {
    }

    // Counts one refused call of the address; false once the address is past its budget.
    bool spend(const std::string& address, Clock::time_point now = Clock::now());

private:
    struct Tally {
        Clock::time_point start;
        int count = 0;
    };
    const int perInterval_;
    const Clock::duration interval_;
    std::mutex mutex_;
    AddressTable<Tally> tallies_;
};

} // namespace quorvane::dataserver
