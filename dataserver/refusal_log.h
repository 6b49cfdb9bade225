#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace quorvane::dataserver
{

// The log of refusals, held to a few lines however hard a flood knocks: the first refusal of an
// address for a reason is written at once, the others of the same interval are counted and
// written as one line with their count when the interval ends. Safe from any thread.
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
    // Writes the counts of the intervals that have ended; called now and then.
    void flush(Clock::time_point now = Clock::now());

private:
    struct Pending {
        Clock::time_point start;
        long long more = 0;
    };
    Writer writer_;
    const Clock::duration interval_;
    std::mutex mutex_;
    std::map<std::pair<std::string, QString>, Pending> pending_;
    Clock::time_point lastFlush_{};
};

} // namespace quorvane::dataserver
