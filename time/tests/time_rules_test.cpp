// The editor's time rules, the week and the calendars, without a screen.
#include "core/testing/case_rows.h"
#include "time/time_rules.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace quorvane::timesheets;

namespace
{

// Checks the pure time-sheet rules from tables of named rows: each row holds an input and its
// expected result, and one parameterised test per table runs them all. Change picks which
// TimeRules function a rule row goes through. Plain tests then cover the week, the duration and
// month lists and the calendar cells. Nothing is shared between tests, so a new case usually needs
// only a new row.
enum class Change { Start, End, Typed, Chosen };

// overDay defaults to false, so a row names it only where the duration must be refused.
struct RuleRow {
    const char* name;
    Change change;
    EditorTimes before;
    EditorTimes after;
    bool overDay = false;
    // GoogleTest finds this through the argument's type and prints the row's name instead of its
    // raw bytes.
    friend void PrintTo(const RuleRow& row, std::ostream* os) { *os << row.name; }
};

// Takes start hour, start minute, end hour, end minute and duration, in that order. A blank list
// choice is " ", whereas a missing duration is "".
EditorTimes T(const char* sh, const char* sm, const char* eh, const char* em, const char* d)
{
    return {QString::fromLatin1(sh), QString::fromLatin1(sm), QString::fromLatin1(eh),
            QString::fromLatin1(em), QString::fromLatin1(d)};
}

// With both ends present, a changed start or end recomputes the duration: 22:30 to 01:15 is 1h30
// before midnight plus 1h15 after, so 02h45. Without an end, start plus duration gives it: 23:30
// and 01h00 give 00:30. Typed "0199" counts as 1 hour and 99 minutes, 159 in all, so 09:00 moves
// to 11:39 while the typed text stays.
const RuleRow kRuleRows[] = {
    {"StartWithEndGivesTheDuration", Change::Start, T("09", "00", "17", "30", ""),
     T("09", "00", "17", "30", "08h30")},
    {"LaterStartShortensTheDuration", Change::Start, T("10", "15", "17", "30", "08h30"),
     T("10", "15", "17", "30", "07h15")},
    {"EndPastMidnight", Change::End, T("22", "30", "01", "15", ""),
     T("22", "30", "01", "15", "02h45")},
    {"StartWithoutEndMovesTheEnd", Change::Start, T("09", "00", " ", " ", "01h30"),
     T("09", "00", "10", "30", "01h30")},
    {"EndCrossesMidnight", Change::Chosen, T("23", "30", " ", " ", "01h00"),
     T("23", "30", "00", "30", "01h00")},
    // An end of 00:00 counts as no end: the duration moves the end instead.
    {"EndAtMidnightCountsAsNone", Change::Start, T("22", "00", "00", "00", "01h00"),
     T("22", "00", "23", "00", "01h00")},
    {"EndAfterMidnightIsKept", Change::Start, T("22", "30", "00", "30", "01h00"),
     T("22", "30", "00", "30", "02h00")},
    {"BlankStartIgnoresTheEnd", Change::End, T(" ", " ", "08", "00", ""),
     T(" ", " ", "08", "00", "")},
    {"MidnightStartCountsForTheEnd", Change::End, T("00", "00", "08", "00", ""),
     T("00", "00", "08", "00", "08h00")},
    {"MidnightStartKeepsTheEndOnTyping", Change::Typed, T("00", "00", "08", "00", "03h00"),
     T("00", "00", "08", "00", "03h00")},
    {"OverADayIsRefused", Change::Typed, T(" ", " ", " ", " ", "25"), T(" ", " ", " ", " ", ""),
     true},
    {"ExactlyADayPasses", Change::Typed, T(" ", " ", " ", " ", "24h00"),
     T(" ", " ", " ", " ", "24h00")},
    {"TypedDurationMovesTheEnd", Change::Typed, T("09", "00", " ", " ", "02h15"),
     T("09", "00", "11", "15", "02h15")},
    // Typed pieces such as 99 minutes are not items of the lists, but the sum lands on one.
    {"OddMinutesWrapOntoTheLists", Change::Typed, T("09", "00", " ", " ", "0199"),
     T("09", "00", "11", "39", "0199")},
};

class TimeRuleRows : public ::testing::TestWithParam<RuleRow>
{
};

TEST_P(TimeRuleRows, KeepStartEndAndDurationConsistent)
{
    const RuleRow& row = GetParam();
    RuleOutcome out;
    switch (row.change) {
    case Change::Start:
        out = TimeRules::startChanged(row.before);
        break;
    case Change::End:
        out = TimeRules::endChanged(row.before);
        break;
    case Change::Typed:
        out = TimeRules::durationTyped(row.before);
        break;
    case Change::Chosen:
        out = TimeRules::durationChosen(row.before);
        break;
    }
    // All five fields are compared, so a rule that alters a field it should leave alone fails too.
    EXPECT_EQ(out.times.startHour, row.after.startHour);
    EXPECT_EQ(out.times.startMinute, row.after.startMinute);
    EXPECT_EQ(out.times.endHour, row.after.endHour);
    EXPECT_EQ(out.times.endMinute, row.after.endMinute);
    EXPECT_EQ(out.times.duration, row.after.duration);
    EXPECT_EQ(out.overDay, row.overDay);
}

QUORVANE_CASE_ROWS(TimeRuleRows, kRuleRows);

struct MinutesRow {
    const char* name;
    const char* typed;
    double minutes; // -1: refused
    friend void PrintTo(const MinutesRow& row, std::ostream* os) { *os << row.name; }
};

// Both decimal marks mean parts of an hour: 2,5 is 2.5 x 60 = 150 minutes. The limits are 1 and
// 1440 minutes; 24h01 would be 1441 and is refused, as are zero and unreadable text.
const MinutesRow kMinutesRows[] = {
    {"HoursAndMinutes", "02h30", 150}, {"CommaDecimal", "2,5", 150}, {"PointDecimal", "2.5", 150},
    {"UpperCaseH", "2H30", 150},       {"WholeDay", "24h00", 1440},  {"OverADay", "24h01", -1},
    {"Nothing", "00h00", -1},          {"Text", "two hours", -1},    {"Empty", "", -1},
    {"OneMinute", "00h01", 1},
};

class SavedMinutesRows : public ::testing::TestWithParam<MinutesRow>
{
};

TEST_P(SavedMinutesRows, AcceptOneMinuteToOneDay)
{
    const auto m = TimeRules::savedMinutes(QString::fromLatin1(GetParam().typed));
    if (GetParam().minutes < 0) {
        EXPECT_FALSE(m.has_value());
    } else {
        // A missing result becomes -1, which no accepted row expects, so it fails the comparison
        // instead of throwing.
        EXPECT_DOUBLE_EQ(m.value_or(-1), GetParam().minutes);
    }
}

QUORVANE_CASE_ROWS(SavedMinutesRows, kMinutesRows);

// Empty and unreadable text both become 00h00, a value savedMinutes refuses, so neither can end up
// as a saved duration.
TEST(TimeRules, LeavingTheDurationWritesItsNormalForm)
{
    EXPECT_EQ(TimeRules::normalisedDuration("2,5"), "02h30");
    EXPECT_EQ(TimeRules::normalisedDuration("1h"), "01h00");
    EXPECT_EQ(TimeRules::normalisedDuration(""), "00h00");
    EXPECT_EQ(TimeRules::normalisedDuration("abc"), "00h00");
}

} // namespace

namespace quorvane::timesheets
{
// Stands outside the unnamed namespace because GoogleTest looks for PrintTo in the namespace of
// the printed type. The row tables need no such step, as their printers are friends inside the
// type.
void PrintTo(const AmountOutcome& out, std::ostream* os)
{
    *os << '"' << out.text.toStdString() << "\" tax1 " << out.tax1Shown << " tax2 "
        << out.tax2Shown;
}
} // namespace quorvane::timesheets

namespace
{

// The two rated flags are inputs; whether each tax box shows afterwards is part of expected.
struct AmountRow {
    const char* name;
    const char* typed;
    bool tax1Rated;
    bool tax2Rated;
    char decimalMark;
    AmountOutcome expected;
    friend void PrintTo(const AmountRow& row, std::ostream* os) { *os << row.name; }
};

// Input may use a comma or a point, while the output follows decimalMark. 0.125 is exact in
// binary, so it is a true half and rounds to 0.13. Zero, blank and unreadable amounts give empty
// text and hide both boxes even when both taxes are rated; a negative amount keeps them.
const AmountRow kAmountRows[] = {
    {"CommaDecimalBothRated", "12,5", true, true, '.', {"12.50", true, true}},
    {"RegionalCommaMark", "12.5", true, true, ',', {"12,50", true, true}},
    {"UntaxedSecondTaxStaysHidden", "114,98", true, false, '.', {"114.98", true, false}},
    {"HalfCentRoundsAwayFromZero", "0.125", true, true, '.', {"0.13", true, true}},
    {"NegativeGivenBack", "-3", true, true, '.', {"-3.00", true, true}},
    {"ZeroEmptiesAndHides", "0", true, true, '.', {"", false, false}},
    {"ZeroWithDecimalsEmpties", "0,00", true, true, '.', {"", false, false}},
    {"LettersEmptyAndHide", "douze", true, true, '.', {"", false, false}},
    {"BlankStaysBlank", "  ", true, true, '.', {"", false, false}},
};

class AmountRows : public ::testing::TestWithParam<AmountRow>
{
};

TEST_P(AmountRows, LeavingTheAmountFormatsItAndOffersTheTaxBoxes)
{
    const AmountRow& row = GetParam();
    EXPECT_EQ(TimeRules::amountLeft(QString::fromLatin1(row.typed), row.tax1Rated, row.tax2Rated,
                                    QLatin1Char(row.decimalMark)),
              row.expected);
}

QUORVANE_CASE_ROWS(AmountRows, kAmountRows);

// Days count from Sunday = 1 to Saturday = 7, unlike QDate::dayOfWeek, where Monday is 1. A Sunday
// belongs to the week it opens, so 30 May 2004 maps to itself and Saturday 5 June goes back six
// days to it.
TEST(Week, SundayNamesTheWeek)
{
    EXPECT_EQ(WeekSunday(QDate(2004, 6, 5)), QDate(2004, 5, 30));
    EXPECT_EQ(Weekday(QDate(2004, 6, 5)), 7);
    EXPECT_EQ(WeekSunday(QDate(2004, 5, 30)), QDate(2004, 5, 30));
    EXPECT_EQ(Weekday(QDate(2004, 5, 30)), 1);
    EXPECT_EQ(Weekday(QDate(2004, 6, 2)), 4);
    // A week across a year end is named by its Sunday.
    EXPECT_EQ(WeekSunday(QDate(2027, 1, 1)), QDate(2026, 12, 27));
}

// Ten hours hold 40 quarter hours. The finer list adds 00h05, 00h10 and 00h20 to them, which makes
// 43.
TEST(DurationList, QuarterHourTeamsStartAtFifteenMinutes)
{
    const QStringList quarter = DurationList(true);
    const QStringList five = DurationList(false);
    EXPECT_EQ(quarter.size(), 40);
    EXPECT_EQ(five.size(), 43);
    EXPECT_EQ(quarter.first(), "00h15");
    EXPECT_EQ(five.mid(0, 5), (QStringList{"00h05", "00h10", "00h15", "00h20", "00h30"}));
    EXPECT_EQ(five.last(), "10h00");
    EXPECT_FALSE(five.contains("00h25"));
}

// The lower list runs one month further, so even December 2046 has a following month to show
// there.
TEST(MonthLists, ReachTwentyYearsBeyondToday)
{
    const QStringList upper = MonthList(2046, true, false);
    const QStringList lower = MonthList(2046, false, true);
    EXPECT_EQ(upper.first(), " 2000-01   Janvier");
    EXPECT_EQ(upper.last(), QString::fromUtf8(" 2046-12   Décembre"));
    EXPECT_EQ(lower.size(), upper.size() + 1);
    EXPECT_EQ(lower.last(), " 2047-01   January");
}

// From the 9th on, the lower calendar shows the next month; up to the 8th, the previous one. In
// early January 2000 that would be index -1, so it is held at 0.
TEST(MonthLists, PlacementFollowsTheDayOfTheMonth)
{
    const QStringList upper = MonthList(2046, true, false);
    const int lowerCount = int(upper.size()) + 1;
    CalendarPlacement p = PlaceCalendars(upper, lowerCount, QDate(2004, 3, 9));
    // Entries begin with a blank, so the year and month are the seven characters from position 1.
    // A lower index can be read in the upper list because both start at January 2000.
    EXPECT_EQ(upper[p.upper].mid(1, 7), "2004-03");
    EXPECT_EQ(upper[p.lower].mid(1, 7), "2004-04");
    p = PlaceCalendars(upper, lowerCount, QDate(2004, 3, 8));
    EXPECT_EQ(upper[p.lower].mid(1, 7), "2004-02");
    // A date well after 2020 has its own month now.
    p = PlaceCalendars(upper, lowerCount, QDate(2031, 7, 20));
    EXPECT_EQ(upper[p.upper].mid(1, 7), "2031-07");
    // The first days of January 2000 keep the first month in the lower calendar.
    p = PlaceCalendars(upper, lowerCount, QDate(2000, 1, 3));
    EXPECT_EQ(p.upper, 0);
    EXPECT_EQ(p.lower, 0);
}

// Cells run from Sunday, and 0 marks a cell without a day. February 2004 begins on a Sunday, so
// day 29 sits at index 28. January 2011 begins on a Saturday: day 1 is at index 6 and day 31 at 6
// + 30 = 36, which takes a sixth row.
TEST(Calendar, CellsOfAMonth)
{
    const auto feb2004 = CalendarCells(2004, 2);
    EXPECT_EQ(feb2004[0], 1);
    EXPECT_EQ(feb2004[28], 29);
    EXPECT_EQ(feb2004[29], 0);
    const auto feb2009 = CalendarCells(2009, 2);
    EXPECT_EQ(feb2009[27], 28);
    EXPECT_EQ(feb2009[28], 0);
    const auto jan2011 = CalendarCells(2011, 1);
    EXPECT_EQ(jan2011[5], 0);
    EXPECT_EQ(jan2011[6], 1);
    EXPECT_EQ(jan2011[36], 31);
    EXPECT_EQ(jan2011[37], 0);
}

} // namespace
