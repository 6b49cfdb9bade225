#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace quorvane::timesheets
{

// The four time lists and the duration of the entry editor as they stand on screen: each
// list shows " " (no value) or a two-digit number; the duration is the typed text.
struct EditorTimes {
    QString startHour = QStringLiteral(" ");
    QString startMinute = QStringLiteral(" ");
    QString endHour = QStringLiteral(" ");
    QString endMinute = QStringLiteral(" ");
    QString duration;

    bool operator==(const EditorTimes&) const = default;
};

// What a rule did to the editor: the new fields, and whether the duration was refused as
// longer than 24 hours (the caller shows the message).
struct RuleOutcome {
    EditorTimes times;
    bool overDay = false;
};

// What leaving the amount does: its new text and whether each tax box is offered. The boxes'
// ticks are not the rule's business.
struct AmountOutcome {
    QString text;
    bool tax1Shown = false;
    bool tax2Shown = false;

    bool operator==(const AmountOutcome&) const = default;
};

// The rules that keep start, end and duration consistent whichever of them changes. A time
// list reads as its number (the blank item as 0); the duration is read as two pieces, the
// hours from its first two characters and the minutes from its last two.
class TimeRules
{
public:
    // A start item was chosen: with an end set (an end of 00:00 counts as none) the duration
    // becomes end minus start, across midnight if need be; else a duration moves the end.
    static RuleOutcome startChanged(const EditorTimes& t);
    // An end item was chosen: with a start set (00:00 counts as set) the duration becomes end
    // minus start; with both start lists blank nothing changes.
    static RuleOutcome endChanged(const EditorTimes& t);
    // The duration was typed: over 24 hours it is refused and emptied; with a start set the
    // end follows.
    static RuleOutcome durationTyped(const EditorTimes& t);
    // A duration was chosen from the list: the end follows a start that is set.
    static RuleOutcome durationChosen(const EditorTimes& t);
    // Leaving the duration writes it in its normal form (2,5 and 2H30 give "02h30").
    static QString normalisedDuration(const QString& typed);

    // Leaving the amount: a number (either decimal mark) is written with two decimals and the
    // given decimal mark, and offers the tax boxes whose tax has a rate; 0, blank or text
    // empties it and hides both boxes.
    static AmountOutcome amountLeft(const QString& typed, bool tax1Rated, bool tax2Rated,
                                    QChar decimalMark);

    // The minutes a save stores, or nullopt when the duration is under a minute or over 24
    // hours (the save refuses it).
    static std::optional<double> savedMinutes(const QString& duration);

    // The end for a start and a duration in minutes: the sum taken modulo 24 hours.
    static std::pair<int, int> endOf(int startHour, int startMinute, double minutes);

    static double listValue(const QString& item);
    static double hoursPiece(const QString& duration);
    static double minutesPiece(const QString& duration);
};

// Weekday of a date counted from Sunday = 1 to Saturday = 7.
int Weekday(const QDate& day);
// The Sunday on or before a date: the week's PeriodStart.
QDate WeekSunday(const QDate& day);

// The duration list of the editor: quarter hours to 10h00, with 5, 10 and 20 minutes first
// unless the team counts in quarter hours only.
QStringList DurationList(bool quarterHourTeam);

// The month lists of the two calendars: one item per month from January 2000 to December of
// the last year, " yyyy" followed by the month's list name; the lower list has one more
// month (January of the year after). The last year is twenty years beyond today, so the
// lists never stop short of a date the window may be asked to show.
QStringList MonthList(int lastYear, bool french, bool lower);
// The month list's name of a month: "-03   Mars" / "-03   March".
QString MonthListName(int month, bool french);

// Where the two calendars go for a date: the upper list's item (the date's month, or the
// last item when no item holds it) and the lower list's (the next month from the 9th on,
// the previous one before). The lower item is clamped to the list.
struct CalendarPlacement {
    int upper = 0;
    int lower = 0;
};
CalendarPlacement PlaceCalendars(const QStringList& upperItems, int lowerCount, const QDate& day);

// The day numbers of the 42 cells of a month calendar, Sunday first; 0 for a hidden cell.
std::array<int, 42> CalendarCells(int year, int month);

} // namespace quorvane::timesheets
