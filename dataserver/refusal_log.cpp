/*
 * Gathers refusals into intervals, each opened by the first refusal after the last one closed, and
 * turns them into a few log lines. note() first closes an interval that has run out, then counts
 * the new refusal; flush() words the summary and clears the counts. Both call the writer after
 * releasing the mutex, so a slow writer does not hold up counting.
 */
#include "dataserver/refusal_log.h"

#include <QStringList>
#include <algorithm>
#include <string_view>

namespace quorvane::dataserver
{

namespace
{
// Refusals written at once in an interval, each of its own reason.
constexpr long long kWrittenAtOnce = 8;
constexpr size_t kAddressesCounted = 65536;
constexpr size_t kHeavyCounters = 64;
constexpr size_t kHeaviestShown = 3;
} // namespace

void RefusalLog::note(const std::string& peer, const QString& why, Clock::time_point now)
{
    // flush() takes the same mutex, which is not recursive, so it must run before the lock below.
    flush(now);
    QString line;
    {
        const std::lock_guard lock(mutex_);
        if (!open_) {
            open_ = true;
            start_ = now;
        }
        ++count_;
        // Only a hash is stored, so a long address costs no more than a short one; two that
        // collide count as one.
        if (addresses_.size() < kAddressesCounted)
            addresses_.insert(std::hash<std::string_view>{}(peer));
        auto it = heaviest_.find(peer);
        if (it == heaviest_.end()) {
            if (heaviest_.size() < kHeavyCounters) {
                it = heaviest_.emplace(peer, Heavy{}).first;
            } else {
                // The least counted gives its counter up, its count kept as a bound: an address
                // that keeps coming back rises to the top however late it came.
                const auto least = std::min_element(
                    heaviest_.begin(), heaviest_.end(),
                    [](const auto& a, const auto& b) { return a.second.count < b.second.count; });
                // With the smallest count at 5, the newcomer starts at 5 and the increment below
                // makes it 6: a shown count may be too high, but not too low.
                const long long floor = least->second.count;
                heaviest_.erase(least);
                it = heaviest_.emplace(peer, Heavy{floor, QString()}).first;
            }
        }
        ++it->second.count;
        it->second.why = why;
        // The limit is tested first, so reasonsWritten_ holds at most kWrittenAtOnce entries; a
        // repeated reason is counted but not written.
        if (written_ < kWrittenAtOnce && reasonsWritten_.insert(why).second) {
            ++written_;
            line = QStringLiteral("refused %1: %2").arg(QString::fromStdString(peer), why);
        }
    }
    if (!line.isEmpty())
        writer_(line);
}

void RefusalLog::flush(Clock::time_point now)
{
    QString line;
    {
        const std::lock_guard lock(mutex_);
        if (!open_ || now - start_ < interval_)
            return;
        // Three refusals of three reasons are already in the log in full; a fourth repeating one
        // makes 4 > 3 and brings a summary, whose total includes those written.
        if (count_ > written_) {
            std::vector<std::pair<std::string, Heavy>> most(heaviest_.begin(), heaviest_.end());
            std::sort(most.begin(), most.end(), [](const auto& a, const auto& b) {
                return a.second.count != b.second.count ? a.second.count > b.second.count
                                                        : a.first < b.first;
            });
            QStringList shown;
            for (size_t i = 0; i < std::min(kHeaviestShown, most.size()); ++i)
                shown.append(QStringLiteral("%1 (%2 times, lately %3)")
                                 .arg(QString::fromStdString(most[i].first))
                                 .arg(most[i].second.count)
                                 .arg(most[i].second.why));
            const QString addresses = addresses_.size() >= kAddressesCounted
                                          ? QStringLiteral("more than %1").arg(kAddressesCounted)
                                          : QString::number(addresses_.size());
            line = QStringLiteral("refused %1 times from %2 addresses in %3 s; the most: %4")
                       .arg(count_)
                       .arg(addresses)
                       .arg(std::chrono::duration_cast<std::chrono::seconds>(interval_).count())
                       .arg(shown.join(QStringLiteral(", ")));
        }
        // Cleared even when no summary was due, so the next refusal opens an interval at its own
        // time.
        open_ = false;
        count_ = 0;
        written_ = 0;
        reasonsWritten_.clear();
        addresses_.clear();
        heaviest_.clear();
    }
    if (!line.isEmpty())
        writer_(line);
}

} // namespace quorvane::dataserver
