// The activity card's value rules, the list's filters, the first activity shown and the
// new-activity number checks, without a database.
#include "activities/activity_fields.h"
#include "activities/activity_list.h"
#include "activities/card/activity_form_logic.h"
#include "core/testing/case_rows.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::activities;

namespace
{

// Stands in for the current day so that the results stay the same on every run. A month and day
// typed alone take their year from it: "1231" becomes 2026-12-31.
const QDate kToday(2026, 6, 15);

// ---- What a box shows when it is left ----

enum class Box { Rate, Amount, Percent, StartDate };

// One case per row: the text is typed into the box, and shown is what it must hold afterwards. An
// empty shown means the input is accepted and the box goes blank, which differs from nullptr.
struct LeaveRow {
    const char* name;
    Box box;
    const char* typed;
    const char* shown; // nullptr: refused as not a date
    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
    // instead of the raw bytes of the row.
    friend void PrintTo(const LeaveRow& row, std::ostream* os) { *os << row.name; }
};

// The boxes treat empty and unreadable input differently. A rate goes blank for zero, empty or
// text, while an empty amount becomes "0.00" and an empty percentage "0". A percentage is cut at
// 100 from above, so "150" gives "100", but "-5" stays as it is. "20260229" is refused because
// 2026 has no 29 February, while the same day in 2024 is accepted even with slashes.
const LeaveRow kLeaveRows[] = {
    {"RateZero", Box::Rate, "0", ""},
    {"RateZeroWithComma", Box::Rate, "0,00", ""},
    {"RateEmpty", Box::Rate, "", ""},
    {"RateText", Box::Rate, "abc", ""},
    {"RateCommaDecimal", Box::Rate, "12,5", "12.50"},
    {"RatePointDecimal", Box::Rate, "12.5", "12.50"},
    {"AmountEmpty", Box::Amount, "", "0.00"},
    {"AmountRoundsToCent", Box::Amount, "1234,567", "1234.57"},
    {"PercentAboveHundred", Box::Percent, "150", "100"},
    {"PercentRounds", Box::Percent, "12.6", "13"},
    {"PercentEmpty", Box::Percent, "", "0"},
    {"PercentNegative", Box::Percent, "-5", "-5"},
    {"DateMonthDay", Box::StartDate, "1231", "2026-12-31"},
    {"DateFull", Box::StartDate, "20260229", nullptr},
    {"DateDashed", Box::StartDate, "31-12", nullptr},
    {"DateEmpty", Box::StartDate, "  ", ""},
    {"DatePunctuated", Box::StartDate, "2024/02/29", "2024-02-29"},
};

class LeavingBoxes : public ::testing::TestWithParam<LeaveRow>
{
};

TEST_P(LeavingBoxes, ShowTheNormalisedValue)
{
    const LeaveRow& row = GetParam();
    const QString typed = QString::fromUtf8(row.typed);
    // Starts without a value, so a box kind that matches no case below would read as refused.
    std::optional<QString> shown;
    switch (row.box) {
    case Box::Rate:
        shown = LeftRateText(typed);
        break;
    case Box::Amount:
        shown = LeftAmountText(typed);
        break;
    case Box::Percent:
        shown = LeftPercentText(typed);
        break;
    case Box::StartDate:
        shown = LeftDateText(typed, kToday);
        break;
    }
    // The streamed text is evaluated only when the assertion fails, and then shown holds a value,
    // so an empty optional is not dereferenced here. In the other branch "<refused>" keeps an
    // unexpected refusal from passing as an accepted blank.
    if (!row.shown)
        EXPECT_FALSE(shown.has_value()) << shown->toStdString();
    else
        EXPECT_EQ(shown.value_or(QStringLiteral("<refused>")), QString::fromUtf8(row.shown));
}

QUORVANE_CASE_ROWS(LeavingBoxes, kLeaveRows);

TEST(StoredValues, KeywordsArePaddedAndCutAndNumbersTakeEitherMark)
{
    // Outer blanks are trimmed first, then one blank goes in front and two behind, while the blank
    // between the words stays.
    EXPECT_EQ(StoredKeywords(QStringLiteral("  alpha beta ")), QStringLiteral(" alpha beta  "));
    const QString typed48(48, QLatin1Char('K'));
    // The 48 letters are cut to 47, and with one blank in front and two behind the stored text is
    // 50 characters long.
    EXPECT_EQ(StoredKeywords(typed48), QLatin1Char(' ') + QString(47, QLatin1Char('K')) + "  ");
    EXPECT_DOUBLE_EQ(StoredAmount(QStringLiteral("12,5")), 12.5);
    EXPECT_DOUBLE_EQ(StoredAmount(QStringLiteral("")), 0.0);
    EXPECT_DOUBLE_EQ(StoredAmount(QStringLiteral("ten")), 0.0);
    // An empty end date and one that is no real day, such as month 13, are both stored as
    // 2050-01-01 rather than refused.
    EXPECT_EQ(StoredEndDate(QString()), QStringLiteral("2050-01-01"));
    EXPECT_EQ(StoredEndDate(QStringLiteral("2026-13-01")), QStringLiteral("2050-01-01"));
    EXPECT_EQ(StoredEndDate(QStringLiteral("2026-07-01")), QStringLiteral("2026-07-01"));
}

TEST(StoredValues, ShownFormsBlankTheEmptyValues)
{
    using core::FieldValue;
    // Zero and null both leave a money box blank. A budget tells them apart: zero shows as "0" and
    // only null is blank.
    EXPECT_EQ(ShownMoney(FieldValue(0.0)), QString());
    EXPECT_EQ(ShownMoney(FieldValue::null()), QString());
    EXPECT_EQ(ShownMoney(FieldValue(12.5)), QStringLiteral("12.50"));
    EXPECT_EQ(ShownBudget(FieldValue(0.0)), QStringLiteral("0"));
    EXPECT_EQ(ShownBudget(FieldValue::null()), QString());
    EXPECT_EQ(ShownPercent(FieldValue(12.0)), QStringLiteral("12"));
    // 2050-01-01 is what StoredEndDate writes for an empty box, so showing it as blank makes the
    // two functions agree. 1900-01-01 is blanked in the same way.
    EXPECT_EQ(ShownEndDate(FieldValue("2050-01-01")), QString());
    EXPECT_EQ(ShownEndDate(FieldValue("1900-01-01")), QString());
    EXPECT_EQ(ShownEndDate(FieldValue("2026-07-01")), QStringLiteral("2026-07-01"));
}

TEST(StandardActivities, ShowTheirNamesAndLockOnlyAsAdministration)
{
    EXPECT_EQ(StandardActivityName("A0004", "FRENCH"), QStringLiteral("Vacances"));
    EXPECT_EQ(StandardActivityName("A0004", "ENGLISH"), QStringLiteral("Vacation"));
    // A standard number takes its name from the built-in list in the asked language, whatever name
    // is stored. P100 is not a standard number, so its stored name is shown.
    EXPECT_EQ(ShownActivityName("A0003", "Stored", "ENGLISH"), QStringLiteral("Holiday"));
    EXPECT_EQ(ShownActivityName("P100", "Stored", "ENGLISH"), QStringLiteral("Stored"));
    // The lock needs both a standard number and the type "Administration": A0003 as "Projet" and
    // P1 as "Administration" are each left unlocked. Being without overtime is a narrower rule,
    // since A0001 is locked but does not fall under it.
    EXPECT_TRUE(IsLockedStandardActivity("A0001", "Administration"));
    EXPECT_FALSE(IsWithoutOvertime("A0001", "Administration"));
    EXPECT_TRUE(IsWithoutOvertime("A0004", "Administration"));
    EXPECT_FALSE(IsLockedStandardActivity("A0003", "Projet"));
    EXPECT_FALSE(IsWithoutOvertime("A0003", "Projet"));
    EXPECT_FALSE(IsLockedStandardActivity("P1", "Administration"));
}

// ---- The new-activity number ----

struct NumberRow {
    const char* name;
    QString typed;
    const char* refusal; // "" accepted
    friend void PrintTo(const NumberRow& row, std::ostream* os) { *os << row.name; }
};

// Fifty characters is the longest number accepted: 50 letters pass and 51 do not. An apostrophe is
// refused at any length, and an empty number has a message of its own.
const NumberRow kNumberRows[] = {
    {"Empty", QString(), "Please enter an Activity Number, then try again."},
    {"Apostrophe", QStringLiteral("GP'12"), "This is an invalid Activity Number."},
    {"FiftyOne", QString(51, QLatin1Char('N')), "This is an invalid Activity Number."},
    {"Sixty", QString(60, QLatin1Char('N')), "This is an invalid Activity Number."},
    {"Fifty", QString(50, QLatin1Char('N')), ""},
    {"Plain", QStringLiteral("GP00012"), ""},
};

class NewActivityNumbers : public ::testing::TestWithParam<NumberRow>
{
};

TEST_P(NewActivityNumbers, AreCheckedAsTheDialogChecksThem)
{
    // The refusal texts follow the session's language, so it is set here instead of relying on
    // what an earlier test left behind.
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    EXPECT_EQ(ActivityFormLogic::numberRefusal(GetParam().typed),
              QString::fromUtf8(GetParam().refusal));
}

QUORVANE_CASE_ROWS(NewActivityNumbers, kNumberRows);

// ---- The list's filters ----

struct CategoryRow {
    const char* name;
    const char* categories;
    const char* type;
    bool shown;
    friend void PrintTo(const CategoryRow& row, std::ostream* os) { *os << row.name; }
};

// The type is looked for as a plain piece of the whole category text, not as a separate word. So
// "Proj" passes inside " Projets ", an empty type passes against the list it is tried with, and
// "projet" fails because case counts. "_NONE_" hides "Projet" by the same rule, yet lets "NONE"
// through.
const CategoryRow kCategoryRows[] = {
    {"AllCategories", "", "Projet", true},
    {"Listed", " Projet Contrat ", "Contrat", true},
    {"NotListed", " Projet ", "Contrat", false},
    {"EmptyTypeAlwaysShown", " Projet ", "", true},
    {"PartOfALongerCategory", " Projets ", "Proj", true},
    {"CaseCounts", " Projet ", "projet", false},
    {"NoneListsOnlyItsOwnLetters", "_NONE_", "Projet", false},
    {"NoneLetsPartsOfItselfThrough", "_NONE_", "NONE", true},
};

class CategoryFilter : public ::testing::TestWithParam<CategoryRow>
{
};

TEST_P(CategoryFilter, IsAPlainContainment)
{
    EXPECT_EQ(ActivityList::passesCategories(GetParam().categories, GetParam().type),
              GetParam().shown);
}

QUORVANE_CASE_ROWS(CategoryFilter, kCategoryRows);

struct KeywordRow {
    const char* name;
    const char* code;
    const char* typed;
    bool all;
    bool shown;
    friend void PrintTo(const KeywordRow& row, std::ostream* os) { *os << row.name; }
};

// Each typed word may sit anywhere in the stored keywords, in either case, so "vision" finds "
// SUPERVISION  ". With all set, every word must be found; otherwise one is enough. A run of blanks
// separates words like a single blank, so "alpha    beta" against " BETA  " fails in the first
// mode and passes in the second.
const KeywordRow kKeywordRows[] = {
    {"LowerCaseInsideALongerWord", " SUPERVISION  ", "vision", false, true},
    {"Missing", " ALPHA  ", "beta", false, false},
    {"AllModeNeedsBoth", " ALPHA  ", "alpha beta", true, false},
    {"AllModeBoth", " ALPHA BETA  ", "beta alpha", true, true},
    {"AnyModeEither", " ALPHA  ", "alpha beta", false, true},
    {"AnyModeNeither", " GAMMA  ", "alpha beta", false, false},
    {"SeveralBlanksAreOneSeparator", " BETA  ", "alpha    beta", true, false},
    {"SeveralBlanksAnyMode", " BETA  ", "alpha    beta", false, true},
};

class KeywordFilterRows : public ::testing::TestWithParam<KeywordRow>
{
};

TEST_P(KeywordFilterRows, FindWordsAnywhereIgnoringCase)
{
    const KeywordRow& r = GetParam();
    EXPECT_EQ(ActivityList::passesKeywords(r.code, {true, r.typed, r.all}), r.shown);
}

QUORVANE_CASE_ROWS(KeywordFilterRows, kKeywordRows);

TEST(KeywordFilterCaption, NamesTheFilterInForce)
{
    // The caption for the whole list appears when the filter is off, even with a word typed, and
    // also when it is on but holds only blanks.
    EXPECT_EQ(ActivityList::caption({false, "x", false}, "ENGLISH"),
              QStringLiteral("List of all Activities."));
    EXPECT_EQ(ActivityList::caption({true, "  ", false}, "FRENCH"),
              QStringLiteral("Liste de toutes les Activités."));
    // A single word gets the singular wording, with its outer blanks removed inside the brackets.
    // Only from two words on does the all-or-any setting choose the text.
    EXPECT_EQ(ActivityList::caption({true, " web ", false}, "ENGLISH"),
              QStringLiteral("Activities that belong to Group [web]"));
    EXPECT_EQ(ActivityList::caption({true, "web app", true}, "ENGLISH"),
              QStringLiteral("Activities that belong to all these Groups [web app]"));
    EXPECT_EQ(ActivityList::caption({true, "web app", false}, "FRENCH"),
              QStringLiteral("Activités appartenant à n'importe quel de ces Groupes [web app]"));
}

// ---- The activity opened first ----

struct FirstRow {
    const char* name;
    std::vector<const char*> endDates;
    int expected; // -1: none
    friend void PrintTo(const FirstRow& row, std::ostream* os) { *os << row.name; }
};

// The expected value is a zero-based index. In FirstNotEndedIsRowFour the first date not yet past
// is at index 3, so index 2 is opened. When the first row is itself not ended there is nothing
// before it and index 0 is taken, as it also is when everything has ended. An end date equal to
// today is not ended yet: it sits at index 2 in the last case, which gives 1.
const FirstRow kFirstRows[] = {
    {"EmptyList", {}, -1},
    {"AllEnded", {"2026-01-01", "2026-02-01"}, 0},
    {"FirstNotEndedIsRowOne", {"2026-07-01", "2026-08-01"}, 0},
    {"FirstNotEndedIsRowFour", {"2026-01-01", "2026-02-01", "2026-03-01", "2026-09-01"}, 2},
    {"EmptyEndDateCountsAsEnded", {"", "2050-01-01"}, 0},
    {"EndingTodayCountsAsNotEnded", {"", "2026-01-01", "2026-06-15"}, 1},
};

class DisplayFirstActivity : public ::testing::TestWithParam<FirstRow>
{
};

TEST_P(DisplayFirstActivity, OpensTheActivityJustBeforeTheFirstNotEnded)
{
    QList<ActivityRow> rows;
    for (const char* end : GetParam().endDates) {
        ActivityRow r;
        // Only the end date is filled in, since the choice is made from the end dates and the
        // order of the rows.
        r.endDate = QString::fromLatin1(end);
        rows << r;
    }
    const auto chosen = ActivityList::firstActivityRow(rows, QStringLiteral("2026-06-15"));
    // An empty list gives no row at all; -1 can stand for that because no index is negative.
    EXPECT_EQ(chosen.value_or(-1), GetParam().expected);
}

QUORVANE_CASE_ROWS(DisplayFirstActivity, kFirstRows);

} // namespace
