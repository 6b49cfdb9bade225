#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quorvane::dataserver
{

// How many calls without a valid credential each client address has had answered lately. A
// client that mistyped its credential is answered and keeps its connection; past a few such
// calls in an interval, each further one's connection is closed after its answer, so that a
// flood of whole requests cannot hold its places by sending them again and again. Safe from
// any thread.
class RefusalBudget
{
public:
    using Clock = std::chrono::steady_clock;

    RefusalBudget(int perInterval, std::chrono::milliseconds interval)
        : perInterval_(perInterval), interval_(interval)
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
    std::unordered_map<std::string, Tally> tallies_;
};

} // namespace quorvane::dataserver
