#include "dataserver/refusal_log.h"

#include <QStringList>

namespace quorvane::dataserver
{

void RefusalLog::note(const std::string& peer, const QString& why, Clock::time_point now)
{
    flush(now);
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        const auto [it, added] = pending_.try_emplace({peer, why});
        if (added)
            it->second.start = now;
        else
            ++it->second.more;
        first = added;
    }
    if (first)
        writer_(QStringLiteral("refused %1: %2").arg(QString::fromStdString(peer), why));
}

void RefusalLog::flush(Clock::time_point now)
{
    QStringList lines;
    {
        const std::lock_guard lock(mutex_);
        // Looked through about once a second, not at every refusal of a flood.
        if (now - lastFlush_ < std::chrono::seconds(1))
            return;
        lastFlush_ = now;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (now - it->second.start < interval_) {
                ++it;
                continue;
            }
            if (it->second.more > 0)
                lines.append(
                    QStringLiteral("refused %1: %2 (%3 more times in %4 s)")
                        .arg(QString::fromStdString(it->first.first), it->first.second)
                        .arg(it->second.more)
                        .arg(std::chrono::duration_cast<std::chrono::seconds>(interval_).count()));
            it = pending_.erase(it);
        }
    }
    for (const QString& line : lines)
        writer_(line);
}

} // namespace quorvane::dataserver
