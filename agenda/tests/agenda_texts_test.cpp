// The texts of the agenda list: lengths, free time, weekdays, list texts and viewer lists.
#include "agenda/agenda_rules.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::agenda;

namespace
{

// Each table of rows feeds one parameterised test that calls one text rule and compares the
// result, and PrintTo makes a failing row appear by its name. The two length tables share this row
// type but go to different functions. Weekday prefixes are few enough for a plain test without a
// table.
struct LengthRow {
    const char* name;
    double minutes;
    bool french;
    const char* expected;
    friend void PrintTo(const LengthRow& r, std::ostream* os) { *os << r.name; }
};

// From 1440 minutes on, the text counts days, and a remainder of six hours or more adds one: 1800
// is a day and 360 minutes, so "2 days", while 1799 stays "1 day". Below a day it gives hours and
// minutes with the fraction cut, so 90.75 reads "01h30".
const LengthRow kDurationRows[] = {
    {"OneDay", 1440, false, "1 day"},
    {"ThirtyHoursRoundUp", 1800, false, "2 days"},
    {"JustUnderSixHours", 359, false, "05h59"},
    {"QuarterHours", 45, false, "00h45"},
    {"TenHours", 600, true, "10h00"},
    {"ThreeDaysFrench", 3 * 1440, true, "3 jours"},
    {"DayAndFiveHours", 1440 + 5 * 60 + 59, false, "1 day"},
    {"FractionCut", 90.75, false, "01h30"},
    {"Zero", 0, false, "00h00"},
};

class DurationRows : public ::testing::TestWithParam<LengthRow>
{
};
TEST_P(DurationRows, Reads)
{
    EXPECT_EQ(DurationText(GetParam().minutes, GetParam().french),
              QString::fromUtf8(GetParam().expected));
}
QUORVANE_CASE_ROWS(DurationRows, kDurationRows);

// The same six-hour step holds for free time: 5540 minutes are three days and 1220 minutes, so "4
// days". French changes the word for days.
const LengthRow kFreeTimeRows[] = {
    {"HalfHour", 30, false, "00h30"},
    {"OvernightFromFivePm", 16 * 60, false, "16h00"},
    {"ThreeDaysTwentyHours", 3 * 1440 + 20 * 60, false, "4 days"},
    {"OneDayFiveHours", 1440 + 5 * 60, false, "1 day"},
    {"OneDaySixHours", 1440 + 6 * 60, true, "2 jours"},
    {"JustUnderADay", 1439, false, "23h59"},
};

class FreeTimeRows : public ::testing::TestWithParam<LengthRow>
{
};
TEST_P(FreeTimeRows, Reads)
{
    // The row type holds a double for the sake of DurationText; the values of this table are
    // whole, so the cast loses nothing.
    EXPECT_EQ(FreeTimeText(qint64(GetParam().minutes), GetParam().french),
              QString::fromUtf8(GetParam().expected));
}
QUORVANE_CASE_ROWS(FreeTimeRows, kFreeTimeRows);

TEST(WeekdayPrefix, FridayAndWednesdayAreSpelledApart)
{
    // The spaces belong to the text: " We " fills four characters as "Sun " does, while "Frid "
    // takes five.
    EXPECT_EQ(WeekdayPrefix(QDate(2026, 6, 19), false), QStringLiteral("Frid "));
    EXPECT_EQ(WeekdayPrefix(QDate(2026, 6, 17), false), QStringLiteral(" We "));
    EXPECT_EQ(WeekdayPrefix(QDate(2026, 6, 14), false), QStringLiteral("Sun "));
    EXPECT_EQ(WeekdayPrefix(QDate(2026, 6, 15), true), QStringLiteral("Lun "));
    EXPECT_EQ(WeekdayPrefix(QDate(2026, 6, 20), true), QStringLiteral("Sam "));
}

struct TextRow {
    const char* name;
    const char* type;
    const char* activity;
    const char* description;
    const char* list;
    const char* shown;
    friend void PrintTo(const TextRow& r, std::ostream* os) { *os << r.name; }
};

// Without a type the shown description is the whole list text. With a type it is the description
// alone, even when that is empty, and the list text puts type and activity in front. An empty part
// leaves no dash behind.
const TextRow kTextRows[] = {
    {"NameAndDescription", "", "Visit", "bring plans", "Visit - bring plans",
     "Visit - bring plans"},
    {"NameAlone", "", "Visit", "", "Visit", "Visit"},
    {"DescriptionAlone", "", "", "call Bob", "call Bob", "call Bob"},
    {"TypedActivity", "Project", "Roof", "measure", "Project - Roof - measure", "measure"},
    {"TypedActivityNoDescription", "Project", "Roof", "", "Project - Roof", ""},
};

class EntryTextRows : public ::testing::TestWithParam<TextRow>
{
};
TEST_P(EntryTextRows, Build)
{
    const TextRow& r = GetParam();
    const EntryTexts t = MakeEntryTexts(QString::fromUtf8(r.type), QString::fromUtf8(r.activity),
                                        QString::fromUtf8(r.description));
    EXPECT_EQ(t.listText, QString::fromUtf8(r.list));
    EXPECT_EQ(t.description, QString::fromUtf8(r.shown));
}
QUORVANE_CASE_ROWS(EntryTextRows, kTextRows);

struct ViewerRow {
    const char* name;
    core::FieldValue viewers;
    const char* user;
    bool listed;
    friend void PrintTo(const ViewerRow& r, std::ostream* os) { *os << r.name; }
};

// A null list and an empty text are opposites: the first lists everybody, the second nobody.
// Otherwise the user must stand as a whole word, in either case, with a + or $ allowed in front,
// so "+ann" matches ANN but "ANNE" does not.
const ViewerRow kViewerRows[] = {
    {"NullListsEverybody", core::FieldValue::null(), "ANN", true},
    {"EmptyTextListsNobody", core::FieldValue(QString()), "ANN", false},
    {"WholeWord", core::FieldValue(QStringLiteral(" BOB ANN ")), "ANN", true},
    {"AuthoriseMark", core::FieldValue(QStringLiteral(" +ann ")), "ANN", true},
    {"ApproveMark", core::FieldValue(QStringLiteral(" $ANN")), "ann", true},
    {"LongerIDDoesNotMatch", core::FieldValue(QStringLiteral(" JOANNA ANNE ")), "ANN", false},
    {"NoneWord", core::FieldValue(QStringLiteral("_NONE_")), "ANN", false},
};

class ViewerRows : public ::testing::TestWithParam<ViewerRow>
{
};
TEST_P(ViewerRows, Match)
{
    EXPECT_EQ(ViewerListNames(GetParam().viewers, QString::fromUtf8(GetParam().user)),
              GetParam().listed);
}
QUORVANE_CASE_ROWS(ViewerRows, kViewerRows);

} // namespace
