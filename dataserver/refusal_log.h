#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace quorvane::dataserver
{

// The log of refusals, held to a few lines an interval however many addresses a flood comes
// from: the first refusal of each reason in an interval is written at once (a few of them),
// and when the interval ends one line sums it up: how many refusals, from how many addresses,
// and the addresses refused most. Its memory is bounded: the addresses are counted up to a
// bound, and the heaviest are tracked among a fixed number of them. Safe from any thread.
class RefusalLog
{
public:
    using Clock = std::chrono::steady_clock;
    using Writer = std::function<void(const QString& line)>;

    RefusalLog(Writer writer, std::chrono::milliseconds interval)
        : writer_(std::move(writer)), interval_(interval)
    {
    }

    void note(const std::string& peer, const QString& why, Clock::time_point now = Clock::now());
    // Writes the summary of the interval once it has ended; called now and then.
    void flush(Clock::time_point now = Clock::now());

private:
    struct Heavy {
        long long count = 0;
        QString why;
    };
    Writer writer_;
    const Clock::duration interval_;
    std::mutex mutex_;
    bool open_ = false;
    Clock::time_point start_{};
    long long count_ = 0;
    long long written_ = 0;
    std::set<QString> reasonsWritten_;
    // The addresses seen, up to the bound (then "more than" it).
    std::unordered_set<uint64_t> addresses_;
    // The heaviest addresses, by the space-saving count over a fixed number of counters.
    std::unordered_map<std::string, Heavy> heaviest_;
};

} // namespace quorvane::dataserver
