// The time-sheet window's activity picker without a screen: the saved layout of its widths,
// its cell texts and what picking an activity does to the editor.
#include "core/data/recordset.h"
#include "core/testing/case_rows.h"
#include "time/entry/ges_temps_activity_grid.h"
#include "time/entry/ges_temps_activity_pick.h"
#include "time/standard_activity_names.h"

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;
using core::Recordset;
using core::RowReader;
using Widths = std::array<int, 4>;

namespace
{

// The widths in use before a layout is read. They differ from the saved ones in the rows below, so
// a kept width can be told from a read one.
const Widths kPresent{100, 200, 300, 400};

struct LayoutRow {
    const char* name;
    const char* saved;
    Widths expected;
    friend void PrintTo(const LayoutRow& row, std::ostream* os) { *os << row.name; }
};

// A width counts once a blank follows it: in "1000;;" the fourth has none, so 400 stays. Without
// the semicolons nothing is taken, and a word such as "abc" reads as 0 instead of keeping the old
// width.
const LayoutRow kLayoutRows[] = {
    {"FourWidths", "800 900 2000 1000 ;;", {800, 900, 2000, 1000}},
    {"FourthWithoutBlankKeepsIt", "800 900 2000 1000;;", {800, 900, 2000, 400}},
    {"NoSemicolonsKeepsAll", "800 900 2000 1000 ", {100, 200, 300, 400}},
    {"EmptyKeepsAll", "", {100, 200, 300, 400}},
    {"NotANumberReadsZero", "abc 900 x2 1000 ;;", {0, 900, 0, 1000}},
    {"FractionCut", "720.9 750 1590 2400 ;;", {720, 750, 1590, 2400}},
    {"TwoWidths", "500 600 ;;", {500, 600, 300, 400}},
};

class ActivityLayoutRows : public ::testing::TestWithParam<LayoutRow>
{
};

TEST_P(ActivityLayoutRows, ASavedLayoutGivesTheWidthsItHolds)
{
    EXPECT_EQ(GesTempsActivityGrid::readLayout(QString::fromLatin1(GetParam().saved), kPresent),
              GetParam().expected);
}

QUORVANE_CASE_ROWS(ActivityLayoutRows, kLayoutRows);

TEST(ActivityGridLayout, TheLayoutTextWritesWholeTwipsAndZeroForHiddenOrNarrowColumns)
{
    EXPECT_EQ(GesTempsActivityGrid::layoutText({1200, 900, 3000, 2400}, {true, true, true, true}),
              "1200 900 3000 2400 ;;");
    // 49 twips is written as 0, and so is the hidden third column whatever its width of 1590.
    EXPECT_EQ(GesTempsActivityGrid::layoutText({720, 49, 1590, 2400}, {true, true, false, true}),
              "720 0 0 2400 ;;");
    // What is written reads back as the same widths.
    const QString text =
        GesTempsActivityGrid::layoutText({720, 750, 1590, 2400}, {true, true, true, true});
    EXPECT_EQ(GesTempsActivityGrid::readLayout(text, kPresent), Widths({720, 750, 1590, 2400}));
}

// One activity row with the client Gagnon. The first name is null unless given, which stands for a
// client without one.
Recordset activity(const char* number, const char* type, const char* name, const FieldValue& gl,
                   const FieldValue& first = FieldValue::null())
{
    Recordset rs({"RecordID", "GroupNumber", "GroupType", "GroupName", "GLAccountExpense",
                  "ContactName", "FirstName"});
    rs.appendRow({FieldValue(qint64(7)), FieldValue(number), FieldValue(type),
                  FieldValue(QString::fromUtf8(name)), gl, FieldValue("Gagnon"), first});
    return rs;
}

// Builds the column list for the language and asks column 2 (activity name) or 3 (client) for its
// text on row 0, so the order of the specs matters here.
QString cell(const Recordset& rs, int column, bool english)
{
    const auto specs = GesTempsActivityGrid::columns(GesTempsActivityGrid::kDefaultWidths, english);
    return specs[column].displayText(RowReader(rs, 0), english ? "ENGLISH" : "FRENCH");
}

TEST(ActivityGridCells, StandardActivitiesShowTheirEnglishNamesInEnglishOnly)
{
    const Recordset vacation = activity("A0004", "Administration", "Vacances", FieldValue::null());
    EXPECT_EQ(cell(vacation, 2, true), "Vacation");
    EXPECT_EQ(cell(vacation, 2, false), "Vacances");
    const Recordset reclaimed =
        activity("A0008", "Administration", "Absent - SurTemps Repris", FieldValue::null());
    EXPECT_EQ(cell(reclaimed, 2, true), "Absent-OverTime Reclaimed");
    const Recordset project = activity("GP00001", "Projet", "Chantier", FieldValue("5300"));
    EXPECT_EQ(cell(project, 2, true), "Chantier");
    // A0009 has no English name and gives an empty text; blanks round a number are ignored, as "
    // A0001 " shows.
    EXPECT_EQ(StandardActivityNameEn("A0009"), "");
    EXPECT_EQ(StandardActivityNameEn(" A0001 "), "Office Work");
}

TEST(ActivityGridCells, TheClientShowsItsFirstNameAfterACommaWhenItHasOne)
{
    // " Luc " is trimmed before it is joined, and a first name of blanks counts as none, so no
    // comma is left hanging.
    EXPECT_EQ(cell(activity("GP1", "Projet", "x", FieldValue(), FieldValue(" Luc ")), 3, true),
              "Gagnon, Luc");
    EXPECT_EQ(cell(activity("GP1", "Projet", "x", FieldValue(), FieldValue("  ")), 3, true),
              "Gagnon");
    EXPECT_EQ(cell(activity("GP1", "Projet", "x", FieldValue()), 3, false), "Gagnon");
}

struct PickRow {
    const char* name;
    const char* number;
    const char* type;
    const char* expense;
    bool overtimeEnabled;
    bool amountLocked;
    friend void PrintTo(const PickRow& row, std::ostream* os) { *os << row.name; }
};

// Overtime is refused by type and number together: A0005 takes none as Administration but does as
// Projet. The amount lock looks at the expense account alone, and blanks count as no account.
const PickRow kPickRows[] = {
    {"OfficeWorkTakesOvertime", "A0001", "Administration", "", true, true},
    {"TrainingTakesOvertime", "A0002", "Administration", "", true, true},
    {"HolidayTakesNone", "A0003", "Administration", "", false, true},
    {"SickTimeTakesNone", "A0005", "Administration", "", false, true},
    {"ReclaimedTakesNone", "A0008", "Administration", "", false, true},
    {"SameNumberOfAProjectTakesOvertime", "A0005", "Projet", "5300", true, false},
    {"ProjectWithExpenseAccount", "GP00001", "Projet", "5300", true, false},
    {"BlankExpenseAccountLocks", "GP00002", "Projet", "   ", true, true},
};

class ActivityPickRows : public ::testing::TestWithParam<PickRow>
{
};

TEST_P(ActivityPickRows, PickingSetsTheOvertimeBoxAndTheAmount)
{
    const PickRow& row = GetParam();
    // An empty expense text becomes a default FieldValue, so these rows carry no account at all,
    // unlike the row of three blanks.
    const Recordset rs =
        activity(row.number, row.type, "x", *row.expense ? FieldValue(row.expense) : FieldValue());
    const ActivityPick pick = ActivityPick::fromRow(RowReader(rs, 0), false);
    EXPECT_EQ(pick.overtimeEnabled, row.overtimeEnabled);
    EXPECT_EQ(pick.amountLocked, row.amountLocked);
    // The tip has to match the lock state the row expects, so the two cannot drift apart.
    EXPECT_EQ(pick.amountTip, ActivityPick::amountTipFor(row.amountLocked, false));
}

QUORVANE_CASE_ROWS(ActivityPickRows, kPickRows);

// The name is matched whole and without regard to case, and the answer is the table-qualified
// column. The two other names give an empty text, one of them although it starts with a listed
// name.
TEST(ActivityGridSort, OnlyTheShownColumnsOrderTheList)
{
    EXPECT_EQ(GesTempsActivityGrid::orderColumn("GroupName"), "Groups.GroupName");
    EXPECT_EQ(GesTempsActivityGrid::orderColumn("contactname"), "Contacts.ContactName");
    EXPECT_EQ(GesTempsActivityGrid::orderColumn("GroupName; DROP TABLE Groups"), "");
    EXPECT_EQ(GesTempsActivityGrid::orderColumn("PriceSell"), "");
}

} // namespace
