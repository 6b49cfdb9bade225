#pragma once

#include <QDateTime>
#include <QHash>
#include <limits>

namespace quorvane::agenda
{

// Local date-times for a chart of a year of a team's time, each made once. Every local
// date-time that Qt makes or measures converts through the time zone, and a chart makes and
// measures hundreds of thousands of them: here a moment already made is handed out again, and
// a day that keeps one offset from UTC all day long is measured by plain arithmetic. The
// results are those of QDateTime's own routines.
class LocalMoments
{
public:
    // The day at that many seconds after its midnight; invalid for an invalid day or a
    // negative count.
    QDateTime at(const QDate& day, int seconds);
    // Equal to from.addSecs(seconds).
    QDateTime plus(const QDateTime& from, qint64 seconds);
    // Equal to at.toSecsSinceEpoch().
    qint64 epochSecs(const QDateTime& at);

private:
    // The day's offset from UTC in seconds when it holds from one midnight to the next, else
    // kUnsteady.
    int steadyOffset(const QDate& day);

    static constexpr int kUnsteady = 1 << 30;
    static constexpr qsizetype kMost = 1 << 17;
    QHash<qint64, QDateTime> made_;
    QHash<qint64, int> offsets_;
    qint64 lastDay_ = std::numeric_limits<qint64>::min();
    int lastOffset_ = kUnsteady;
};

} // namespace quorvane::agenda
