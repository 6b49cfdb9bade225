// The checks of a save, in their order, and the occurrences of a repeated addition.
#include "agenda/agenda/agenda_save_rules.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane::agenda;

namespace
{

// A baseline that passes every check: 09:30 to 10:00 on one day, in add mode and without the
// picker. Each case below changes only what it needs, so the refusal can be traced to that change.
EditorFields valid()
{
    EditorFields f;
    f.startDate = QStringLiteral("2026-06-16");
    f.startHour = QStringLiteral("09");
    f.startMinutes = QStringLiteral("30");
    f.endDate = QStringLiteral("2026-06-16");
    f.endHour = QStringLiteral("10");
    f.endMinutes = QStringLiteral("00");
    f.comment = QStringLiteral("Meet the roofer");
    return f;
}

struct CheckRow {
    const char* name;
    EditorFields fields;
    SaveRefusal expected;
    friend void PrintTo(const CheckRow& r, std::ostream* os) { *os << r.name; }
};

// Applies the change to a fresh copy of the baseline, so cases cannot affect each other. The
// parameter is a plain function pointer, so the lambdas passed here must not capture anything.
EditorFields with(void (*change)(EditorFields&))
{
    EditorFields f = valid();
    change(f);
    return f;
}

// Some rows break two rules at once to fix the order of the checks: a blank comment is reported
// before a bad start, and a wrong date order before a missing activity.
const CheckRow kCheckRows[] = {
    {"Valid", valid(), SaveRefusal::None},
    {"BlankCommentBeforeAnyDate", with([](EditorFields& f) {
         f.comment = QStringLiteral("   ");
         // The hour is cleared as well, so this row would give BadStart if the dates were looked
         // at first. An empty hour is refused, whereas empty minutes count as 00.
         f.startHour.clear();
     }),
     SaveRefusal::NoComment},
    {"EmptyStartHour", with([](EditorFields& f) { f.startHour.clear(); }), SaveRefusal::BadStart},
    {"EmptyMinutesReadZero", with([](EditorFields& f) { f.startMinutes.clear(); }),
     SaveRefusal::None},
    {"HourOutOfRange", with([](EditorFields& f) { f.endHour = QStringLiteral("24"); }),
     SaveRefusal::BadEnd},
    {"EndBeforeStart", with([](EditorFields& f) {
         f.endHour = QStringLiteral("09");
         f.endMinutes = QStringLiteral("00");
     }),
     SaveRefusal::EndBeforeStart},
    {"EndEqualsStart", with([](EditorFields& f) {
         // Now the end is 09:30, the same as the start. Zero length is allowed; only an earlier
         // end is refused.
         f.endHour = QStringLiteral("09");
         f.endMinutes = QStringLiteral("30");
     }),
     SaveRefusal::None},
    {"EndDayBeforeStartDay",
     with([](EditorFields& f) { f.endDate = QStringLiteral("2026-06-15"); }),
     SaveRefusal::EndBeforeStart},
    {"ScheduleWithoutActivity", with([](EditorFields& f) { f.pickerShown = true; }),
     SaveRefusal::NoActivity},
    {"ScheduleChangeWithoutActivity", with([](EditorFields& f) {
         // A change may leave the activity out, because the entry already has one from when it was
         // added.
         f.pickerShown = true;
         f.addMode = false;
     }),
     SaveRefusal::None},
    {"DatesCheckedBeforeActivity", with([](EditorFields& f) {
         f.pickerShown = true;
         f.endDate = QStringLiteral("2026-06-15");
     }),
     SaveRefusal::EndBeforeStart},
};

class SaveChecks : public ::testing::TestWithParam<CheckRow>
{
};
TEST_P(SaveChecks, RefuseInOrder)
{
    EXPECT_EQ(CheckSave(GetParam().fields), GetParam().expected);
}
QUORVANE_CASE_ROWS(SaveChecks, kCheckRows);

TEST(RepeatOccurrences, ThreeWeeksFromAMonday)
{
    const QDateTime start(QDate(2004, 5, 3), QTime(9, 0));
    const auto occ =
        RepeatOccurrences(start, start.addSecs(3600), 3, RepeatUnitOf(QStringLiteral("semaines")));
    // The count includes the first entry, so 3 gives the 3rd, 10th and 17th and not three further
    // weeks.
    ASSERT_EQ(occ.size(), 3);
    EXPECT_EQ(occ[0].start, start);
    EXPECT_EQ(occ[1].start, QDateTime(QDate(2004, 5, 10), QTime(9, 0)));
    EXPECT_EQ(occ[2].start, QDateTime(QDate(2004, 5, 17), QTime(9, 0)));
    // Start and end move together, so the one-hour length is kept.
    EXPECT_EQ(occ[2].end, QDateTime(QDate(2004, 5, 17), QTime(10, 0)));
}

TEST(RepeatOccurrences, MonthlyFromTheEndOfJanuaryStepsFromTheOneBefore)
{
    const QDateTime start(QDate(2026, 1, 31), QTime(14, 0));
    const auto occ =
        RepeatOccurrences(start, start.addSecs(1800), 3, RepeatUnitOf(QStringLiteral("months")));
    ASSERT_EQ(occ.size(), 3);
    EXPECT_EQ(occ[1].start.date(), QDate(2026, 2, 28));
    // Each month is added to the previous occurrence: 31 January becomes 28 February, and that
    // becomes 28 March. Counting from the first start would give 31 March instead.
    EXPECT_EQ(occ[2].start.date(), QDate(2026, 3, 28));
    const auto leap =
        RepeatOccurrences(QDateTime(QDate(2024, 1, 31), QTime(8, 0)),
                          QDateTime(QDate(2024, 1, 31), QTime(9, 0)), 2, RepeatUnit::Month);
    // In a leap year the same step stops at the 29th.
    EXPECT_EQ(leap[1].start.date(), QDate(2024, 2, 29));
}

TEST(RepeatOccurrences, DaysByDefaultAndAnEntryOverMidnightKeepsItsLength)
{
    const QDateTime start(QDate(2026, 6, 16), QTime(22, 0));
    const auto occ =
        RepeatOccurrences(start, start.addSecs(4 * 3600), 2, RepeatUnitOf(QStringLiteral("jours")));
    ASSERT_EQ(occ.size(), 2);
    EXPECT_EQ(occ[1].start, QDateTime(QDate(2026, 6, 17), QTime(22, 0)));
    // The entry runs from 22:00 to 02:00, so its end lies one day after its start. Setting the end
    // to the start's date would put it before the start.
    EXPECT_EQ(occ[1].end, QDateTime(QDate(2026, 6, 18), QTime(2, 0)));
}

struct CountRow {
    const char* name;
    const char* typed;
    int expected;
    friend void PrintTo(const CountRow& r, std::ostream* os) { *os << r.name; }
};
// Text, a negative number and a blank all read as 0. A number that is too large comes back
// unchanged, so the limit has to be applied by whoever uses the count.
const CountRow kCountRows[] = {
    {"Offered", "12", 12}, {"Text", "twelve", 0}, {"Huge", "100000", 100000},
    {"Negative", "-3", 0}, {"Blank", "", 0},
};
class RepeatCounts : public ::testing::TestWithParam<CountRow>
{
};
TEST_P(RepeatCounts, Read)
{
    EXPECT_EQ(RepeatCountOf(QString::fromLatin1(GetParam().typed)), GetParam().expected);
}
QUORVANE_CASE_ROWS(RepeatCounts, kCountRows);

TEST(RepeatOccurrences, TextCountWritesTheFirstOnlyAndTheBoundHolds)
{
    const QDateTime start(QDate(2026, 6, 16), QTime(9, 0));
    // A count of 0 still gives the first occurrence, so an unreadable count never loses the entry
    // itself.
    EXPECT_EQ(RepeatOccurrences(start, start, 0, RepeatUnit::Day).size(), 1);
    // The list is cut at kMaxRepeatCount here, without an error. A save refuses such a count
    // earlier, with a message.
    EXPECT_EQ(RepeatOccurrences(start, start, 100000, RepeatUnit::Day).size(), kMaxRepeatCount);
}

} // namespace
