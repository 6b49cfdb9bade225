/*
 * Computes the time-sheet editor's start, end and duration, its amount text, and the items and
 * cells of its lists and calendars. Each rule takes the screen's state by const reference and
 * returns a changed copy, so nothing is shared between calls. Texts become numbers through
 * listValue, hoursPiece and minutesPiece; difference then derives a duration from two times, while
 * moveEnd derives the end from a start and a duration. The calendar part rests on the item text
 * that MonthList builds, which PlaceCalendars searches by position.
 */
#include "time/time_rules.h"

#include "core/values/field_value.h"
#include "core/values/value_routines.h"

#include <cmath>

namespace quorvane::timesheets
{

namespace
{

// Pads to at least two digits and never cuts: 7 gives "07", 100 gives "100".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// End minus start in the editor's form: minutes borrowed from the start's hour, hours taken
// across midnight.
QString difference(double h0, double m0, double h1, double m1)
{
    double minutes = m1 - m0;
    // From 22:30 to 01:15 the minutes are -15, so they become 45 and the start hour 23; 1 - 23 =
    // -22 hours then becomes 2, giving "02h45".
    if (minutes < 0) {
        minutes += 60;
        h0 += 1;
    }
    double hours = h1 - h0;
    if (hours < 0)
        hours += 24;
    if (hours > 24)
        hours -= 24;
    return twoDigits(int(hours)) + QLatin1Char('h') + twoDigits(int(minutes));
}

double leadingNumber(const QString& piece)
{
    return core::ParseNumber(core::FieldValue(piece));
}

// Overwrites the end from the start and the duration; a blank start item counts as 0, so callers
// decide beforehand whether a start is set.
void moveEnd(EditorTimes& t)
{
    const double minutes =
        TimeRules::hoursPiece(t.duration) * 60 + TimeRules::minutesPiece(t.duration);
    const auto [h, m] = TimeRules::endOf(int(TimeRules::listValue(t.startHour)),
                                         int(TimeRules::listValue(t.startMinute)), minutes);
    t.endHour = twoDigits(h);
    t.endMinute = twoDigits(m);
}

// True for blank lists and for 00:00 alike, since both read as 0; the duration rules then leave
// the end alone.
bool startIsZero(const EditorTimes& t)
{
    return TimeRules::listValue(t.startHour) == 0 && TimeRules::listValue(t.startMinute) == 0;
}

} // namespace

double TimeRules::listValue(const QString& item)
{
    return leadingNumber(item.trimmed());
}

double TimeRules::hoursPiece(const QString& duration)
{
    return leadingNumber(duration.left(2));
}

double TimeRules::minutesPiece(const QString& duration)
{
    return leadingNumber(duration.right(2));
}

std::pair<int, int> TimeRules::endOf(int startHour, int startMinute, double minutes)
{
    // Rounds to whole minutes before wrapping: 22:30 plus 135 minutes is 1485, which leaves 45, so
    // 00:45. The remainder keeps the sign of the sum, hence the correction for a negative one.
    long long total = std::llround(startHour * 60.0 + startMinute + minutes) % 1440;
    if (total < 0)
        total += 1440;
    return {int(total / 60), int(total % 60)};
}

RuleOutcome TimeRules::startChanged(const EditorTimes& in)
{
    RuleOutcome out{in};
    EditorTimes& t = out.times;
    const double h1 = listValue(t.endHour), m1 = listValue(t.endMinute);
    if (h1 != 0 || m1 != 0) {
        t.duration = difference(listValue(t.startHour), listValue(t.startMinute), h1, m1);
    } else if (hoursPiece(t.duration) != 0 || minutesPiece(t.duration) != 0) {
        moveEnd(t);
    }
    return out;
}

RuleOutcome TimeRules::endChanged(const EditorTimes& in)
{
    RuleOutcome out{in};
    EditorTimes& t = out.times;
    // Tests the text, not the number, because a blank item and "00" both read as 0 and a midnight
    // start must still give a duration.
    if (t.startHour.trimmed().isEmpty() && t.startMinute.trimmed().isEmpty())
        return out;
    t.duration = difference(listValue(t.startHour), listValue(t.startMinute), listValue(t.endHour),
                            listValue(t.endMinute));
    return out;
}

RuleOutcome TimeRules::durationTyped(const EditorTimes& in)
{
    RuleOutcome out{in};
    EditorTimes& t = out.times;
    // Exactly "24h00" passes, and moveEnd then puts the end back on the start time; "24h01" is
    // refused, with the end left as it was.
    if (hoursPiece(t.duration) + minutesPiece(t.duration) / 60.0 > 24) {
        t.duration.clear();
        out.overDay = true;
        return out;
    }
    if (!startIsZero(t))
        moveEnd(t);
    return out;
}

RuleOutcome TimeRules::durationChosen(const EditorTimes& in)
{
    RuleOutcome out{in};
    if (!startIsZero(out.times))
        moveEnd(out.times);
    return out;
}

QString TimeRules::normalisedDuration(const QString& typed)
{
    // Goes through minutes and back, so different spellings of one duration end as the same text.
    return core::MinutesToHours(core::FieldValue(core::HoursToMinutes(typed)));
}

AmountOutcome TimeRules::amountLeft(const QString& typed, bool tax1Rated, bool tax2Rated,
                                    QChar decimalMark)
{
    AmountOutcome out;
    const core::FieldValue value(typed);
    // The early return hands back the default outcome: empty text and both tax boxes hidden.
    if (core::ParseNumber(value) == 0)
        return out;
    out.text = core::FormatAmount(value);
    out.text.replace(QLatin1Char('.'), decimalMark);
    out.tax1Shown = tax1Rated;
    out.tax2Shown = tax2Rated;
    return out;
}

std::optional<double> TimeRules::savedMinutes(const QString& duration)
{
    const double m = core::HoursToMinutes(duration);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
    if (!(m >= 1 && m <= 1440))
        return std::nullopt;
    return m;
}

int Weekday(const QDate& day)
{
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0, so it comes out as
    // 1 and Saturday as 7.
    return day.dayOfWeek() % 7 + 1;
}

QDate WeekSunday(const QDate& day)
{
    // A Sunday moves by 0 days, a Saturday back by 6.
    return day.addDays(1 - Weekday(day));
}

QStringList DurationList(bool quarterHourTeam)
{
    QStringList items;
    if (quarterHourTeam)
        items << QStringLiteral("00h15");
    else
        items << QStringLiteral("00h05") << QStringLiteral("00h10") << QStringLiteral("00h15")
              << QStringLiteral("00h20");
    for (int m = 30; m <= 600; m += 15)
        items << twoDigits(m / 60) + QLatin1Char('h') + twoDigits(m % 60);
    return items;
}

QString MonthListName(int month, bool french)
{
    static const char* const kFrench[] = {"Janvier",   "Février", "Mars",     "Avril",
                                          "Mai",       "Juin",    "Juillet",  "Août",
                                          "Septembre", "Octobre", "Novembre", "Décembre"};
    static const char* const kEnglish[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};
    if (month < 1 || month > 12)
        return QString();
    // The number directly after the hyphen completes the "yyyy-MM" key that PlaceCalendars
    // compares.
    return QLatin1Char('-') + twoDigits(month) + QStringLiteral("   ") +
           QString::fromUtf8(french ? kFrench[month - 1] : kEnglish[month - 1]);
}

QStringList MonthList(int lastYear, bool french, bool lower)
{
    QStringList items;
    for (int y = 2000; y <= lastYear; ++y) {
        for (int m = 1; m <= 12; ++m)
            items << QLatin1Char(' ') + QString::number(y) + MonthListName(m, french);
    }
    // The extra January gives a date late in the last December a following month to show.
    if (lower)
        items << QLatin1Char(' ') + QString::number(lastYear + 1) + MonthListName(1, french);
    return items;
}

CalendarPlacement PlaceCalendars(const QStringList& upperItems, int lowerCount, const QDate& day)
{
    CalendarPlacement p;
    if (upperItems.isEmpty())
        return p;
    const QString month = day.toString(QStringLiteral("yyyy-MM"));
    p.upper = int(upperItems.size()) - 1;
    // The last item is not compared, as it is already the fallback.
    for (int i = 0; i + 1 < upperItems.size(); ++i) {
        // Skips the leading blank: " 2024-03   March" yields "2024-03". A change to the item
        // format must be matched here.
        if (upperItems[i].mid(1, 7) == month) {
            p.upper = i;
            break;
        }
    }
    // Both lists start at the same month, so one index serves both: 8 March 2024 puts February
    // below, 9 March puts April.
    p.lower = day.day() >= 9 ? p.upper + 1 : p.upper - 1;
    // Before its first item (the first days of January 2000) the lower calendar keeps its
    // first month.
    p.lower = std::clamp(p.lower, 0, std::max(0, lowerCount - 1));
    return p;
}

std::array<int, 42> CalendarCells(int year, int month)
{
    std::array<int, 42> cells{};
    const QDate first(year, month, 1);
    if (!first.isValid())
        return cells;
    // March 2024 starts on a Friday, so the offset is 5 and its 31 days fill cells 5 to 35; the
    // others stay 0.
    const int offset = Weekday(first) - 1;
    const int days = first.daysInMonth();
    for (int k = 0; k < 42; ++k)
        cells[size_t(k)] = (k < offset || k >= offset + days) ? 0 : k - offset + 1;
    return cells;
}

} // namespace quorvane::timesheets
