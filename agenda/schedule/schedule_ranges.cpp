/*
 * Builds the time-range texts of a schedule chart, turns such a text back into a span around a
 * base day, and words a span as a caption. RangeForText reads hours at fixed character positions,
 * so the spacing and wording made by ScheduleRangeTexts are part of its input format. Nothing is
 * kept between calls; the base day alone anchors a span.
 */
#include "agenda/schedule/schedule_ranges.h"

#include <QLocale>

namespace quorvane::agenda
{

namespace
{
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A pair of characters read as a number (1-based position); not a number reads 0.
int pairAt(const QString& text, int position)
{
    // A position past the end of the text gives an empty piece, which fails to convert and so
    // reads 0; a negative number reads 0 too.
    bool ok = false;
    const int n = text.mid(position - 1, 2).trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 0;
}

QDateTime midnight(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}
} // namespace

QStringList ScheduleRangeTexts(bool french)
{
    const QString day = french ? QStringLiteral(" Jour de ") : QStringLiteral(" Day ");
    const QString to = french ? QStringLiteral(" à ") : QStringLiteral(" to ");
    QStringList out;
    for (int h = 0; h < 24; ++h)
        out << day + two(h) + QStringLiteral(":00") + to + two(h + 1) + QStringLiteral(":00");
    // An end of 24:15 means a quarter past midnight on the next day.
    const char* const spans[][2] = {{"00:00", "08:15"}, {"07:45", "16:15"}, {"15:45", "24:15"},
                                    {"07:30", "12:30"}, {"12:00", "17:30"}, {"07:30", "17:30"},
                                    {"07:30", "21:30"}, {"00:00", "24:15"}};
    for (const auto& s : spans)
        out << day + QString::fromLatin1(s[0]) + to + QString::fromLatin1(s[1]);
    // These follow 24 hourly texts and 8 fixed spans, so the week stands at index 33, which
    // kOpeningRangeIndex relies on.
    if (french)
        out << QStringLiteral(" Jour et Jour suivant") << QStringLiteral(" Semaine")
            << QStringLiteral(" Mois") << QStringLiteral(" Année");
    else
        out << QStringLiteral(" Day and Next Day") << QStringLiteral(" Week")
            << QStringLiteral(" Month") << QStringLiteral(" Year");
    return out;
}

std::optional<ChartRange> RangeForText(const QString& text, const QDate& base)
{
    const QDateTime b = midnight(base);
    // dayOfWeek() runs from 1 (Monday) to 7 (Sunday), and the remainder makes Sunday 0: Wednesday
    // 2030-03-06 goes back 3 days to March 3, a Sunday stays put.
    const QDate sunday = base.addDays(-(base.dayOfWeek() % 7));
    const QDate monthFirst(base.year(), base.month(), 1);
    const QDate nextMonthFirst = monthFirst.addMonths(1);
    std::optional<ChartRange> range;
    // Seconds are added to midnight because QTime cannot hold hour 24.
    const auto hours = [&](int sh, int sm, int eh, int em) {
        range = ChartRange{b.addSecs(qint64(sh) * 3600 + sm * 60),
                           b.addSecs(qint64(eh) * 3600 + em * 60)};
    };
    if (text.left(5) == QLatin1String(" Jour"))
        hours(pairAt(text, 10), pairAt(text, 13), pairAt(text, 18), pairAt(text, 21));
    if (text.left(4) == QLatin1String(" Day"))
        hours(pairAt(text, 6), pairAt(text, 9), pairAt(text, 15), pairAt(text, 18));
    if (QStringLiteral(" Semaine Week").contains(text))
        range = ChartRange{midnight(sunday), midnight(sunday.addDays(7))};
    // Must come after the hour rules: " Day and Next Day" also starts with " Day" and has just
    // been given a meaningless hour span.
    if (QStringLiteral(" Jour et Jour suivant Day and Next Day").contains(text))
        range = ChartRange{b, b.addDays(2)};
    // One extra day on each side: March 2030 gives February 28 to April 2, both at midnight.
    if (QStringLiteral(" Mois Month").contains(text))
        range = ChartRange{midnight(monthFirst.addDays(-1)), midnight(nextMonthFirst.addDays(1))};
    if (QStringLiteral(" Année Year").contains(text))
        range = ChartRange{midnight(QDate(base.year() - 1, 12, 25)),
                           midnight(QDate(base.year() + 1, 1, 8))};
    return range;
}

QString ScheduleCaption(const ChartRange& range, bool french)
{
    // The french flag picks only the linking words; dates and times follow the application's
    // default locale.
    const QLocale locale;
    const auto date = [&](const QDateTime& at) {
        return locale.toString(at.date(), QLocale::LongFormat);
    };
    const auto time = [&](const QDateTime& at) {
        return locale.toString(at.time(), QLocale::ShortFormat);
    };
    if (french)
        return QStringLiteral("Cédule du  ") + date(range.first) + QStringLiteral(" à ") +
               time(range.first) + QStringLiteral("  au  ") + date(range.last) +
               QStringLiteral(" à ") + time(range.last);
    return QStringLiteral("Schedule from  ") + date(range.first) + QStringLiteral(" at ") +
           time(range.first) + QStringLiteral("  to  ") + date(range.last) +
           QStringLiteral(" at ") + time(range.last);
}

} // namespace quorvane::agenda
