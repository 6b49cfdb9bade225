/*
 * Makes, shifts and measures local date-times with whole-number arithmetic on Julian days, and
 * turns to QDateTime where that arithmetic might give another result. Shifting and measuring both
 * ask steadyOffset whether a day keeps one offset from UTC, and a shifted moment is handed out
 * through at, which remembers moments by day and second. The calls write to the two hashes and the
 * last-day pair, so one object must not be used from several threads at once.
 */
#include "agenda/schedule/local_moments.h"

namespace quorvane::agenda
{

QDateTime LocalMoments::at(const QDate& day, int seconds)
{
    if (!day.isValid() || seconds < 0 || seconds >= 86400)
        return QDateTime();
    const qint64 key = day.toJulianDay() * 86400 + seconds;
    const auto it = made_.constFind(key);
    if (it != made_.constEnd())
        return it.value();
    const QDateTime moment(day, QTime::fromMSecsSinceStartOfDay(seconds * 1000));
    // Past kMost entries nothing more is stored and moments are made afresh: the bound limits
    // memory and leaves results as they are.
    if (made_.size() < kMost)
        made_.insert(key, moment);
    return moment;
}

int LocalMoments::steadyOffset(const QDate& day)
{
    const qint64 jd = day.toJulianDay();
    // Moments come mostly day after day: the last day measured is asked again first.
    if (jd == lastDay_)
        return lastOffset_;
    const auto it = offsets_.constFind(jd);
    if (it != offsets_.constEnd()) {
        lastDay_ = jd;
        lastOffset_ = it.value();
        return lastOffset_;
    }
    const QDateTime start(day, QTime(0, 0));
    const QDateTime noon(day, QTime(12, 0));
    const QDateTime next(day.addDays(1), QTime(0, 0));
    int offset = kUnsteady;
    // A clock change shows as a midnight that does not exist, as offsets that differ, or as a day
    // that is not 86400 seconds long.
    if (start.time() == QTime(0, 0) && next.time() == QTime(0, 0) &&
        start.offsetFromUtc() == noon.offsetFromUtc() &&
        noon.offsetFromUtc() == next.offsetFromUtc() && start.secsTo(next) == 86400)
        offset = start.offsetFromUtc();
    if (offsets_.size() < kMost)
        offsets_.insert(jd, offset);
    lastDay_ = jd;
    lastOffset_ = offset;
    return offset;
}

QDateTime LocalMoments::plus(const QDateTime& from, qint64 seconds)
{
    if (!from.isValid() || from.timeSpec() != Qt::LocalTime)
        return from.addSecs(seconds);
    // The day and the time are each asked once: a chart measures hundreds of thousands.
    const QDate day = from.date();
    const QTime time = from.time();
    if (time.msec() != 0)
        return from.addSecs(seconds);
    const qint64 startDay = day.toJulianDay();
    const qint64 start = startDay * 86400 + time.msecsSinceStartOfDay() / 1000;
    const qint64 end = start + seconds;
    // Division rounds toward zero, so a negative end is shifted first to round down. From 22:00,
    // three hours give 79200 + 10800 = 90000 seconds: the next day, second 3600, which is 01:00.
    const qint64 endDay = end >= 0 ? end / 86400 : (end - 86399) / 86400;
    // Within one steady day, or into the next one at the same offset, local time runs as the
    // clock does.
    if (endDay < startDay || endDay > startDay + 1)
        return from.addSecs(seconds);
    const int offset = steadyOffset(day);
    if (offset == kUnsteady ||
        (endDay != startDay && steadyOffset(QDate::fromJulianDay(endDay)) != offset))
        return from.addSecs(seconds);
    return at(QDate::fromJulianDay(endDay), int(end - endDay * 86400));
}

qint64 LocalMoments::epochSecs(const QDateTime& at)
{
    if (!at.isValid() || at.timeSpec() != Qt::LocalTime)
        return at.toSecsSinceEpoch();
    const QDate day = at.date();
    const QTime time = at.time();
    if (time.msec() != 0)
        return at.toSecsSinceEpoch();
    const int offset = steadyOffset(day);
    if (offset == kUnsteady)
        return at.toSecsSinceEpoch();
    // QDate's Julian day 2440588 is 1970-01-01.
    return (day.toJulianDay() - 2440588LL) * 86400 + time.msecsSinceStartOfDay() / 1000 - offset;
}

} // namespace quorvane::agenda
