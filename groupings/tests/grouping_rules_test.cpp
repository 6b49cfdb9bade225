// The groupings window's rules that need no database: the words filter, the opening row, the
// header sort and the record's field conversions.
#include "core/testing/case_rows.h"
#include "groupings/grouping_fields.h"
#include "groupings/grouping_list.h"

#include <gtest/gtest.h>

using namespace quorvane::groupings;

namespace
{

// One grouping name against one words text, where all asks for every word instead of any.
// GoogleTest finds the friend PrintTo through the argument's type and prints the row's name
// instead of its bytes.
struct WordsRow {
    const char* name;
    const char* groupName;
    const char* words;
    bool all;
    bool passes;
    friend void PrintTo(const WordsRow& r, std::ostream* os) { *os << r.name; }
};

// Words match as substrings without regard to case, so "ab" is found in "Abeille". "AB only" holds
// "ab" but not "cd": it fails when all words are needed and passes when one is enough. A text of
// blanks gives no word and filters nothing.
const WordsRow kWordsRows[] = {
    {"SubstringAnywhere", "Club Abeille", "ab", false, true},
    {"SubstringMissing", "Club", "ab", false, false},
    {"EmptyWordsPassEveryRow", "Club", "  ", false, true},
    {"AllNeedsEveryWord", "AB only", "ab  cd", true, false},
    {"AllWithBoth", "cd and ab", "ab  cd", true, true},
    {"AnyWithOne", "AB only", "ab   cd", false, true},
    {"AnyWithNone", "xyz", "ab cd", false, false},
};

class WordsFilterRows : public ::testing::TestWithParam<WordsRow>
{
};

TEST_P(WordsFilterRows, Filters)
{
    const WordsRow& r = GetParam();
    WordsFilter f{true, r.all, QString::fromUtf8(r.words)};
    EXPECT_EQ(PassesWords(QString::fromUtf8(r.groupName), f), r.passes);
}

QUORVANE_CASE_ROWS(WordsFilterRows, kWordsRows);

TEST(WordsFilter, UncheckedPassesEveryRow)
{
    // "Club" holds neither word and still passes, because the first member switches the filter
    // off.
    EXPECT_TRUE(PassesWords(QStringLiteral("Club"), WordsFilter{false, true, "ab cd"}));
}

TEST(WordsFilter, WordsBeyondTheCutAreNotRead)
{
    // 120 blanks after the first word: the cut of 99 characters leaves no blank after "CD".
    const QString text = QStringLiteral("ab") + QString(120, QLatin1Char(' ')) + "cd ef";
    // The first 99 characters are "ab" and 97 blanks, so "cd" and "ef" are never reached and "ab"
    // passes although all words are asked for.
    const QList<QString> words = ReadWords(text);
    EXPECT_EQ(words, QList<QString>({"AB"}));
    EXPECT_TRUE(PassesWords(QStringLiteral("ab"), WordsFilter{true, true, text}));
}

TEST(WordsFilter, RunsOfBlanksSeparateOnce)
{
    EXPECT_EQ(ReadWords(QStringLiteral("ab   cd  ef")), QList<QString>({"AB", "CD", "EF"}));
}

// Fills the stored date and the shown one, which is blank for the date that stands for no end.
GroupingRow dated(const QString& end)
{
    GroupingRow r;
    r.endDate = end;
    r.shownEndDate = end == QLatin1String(kNoEndDate) ? QString() : end;
    return r;
}

TEST(OpeningRow, TheRowBeforeTheFirstCurrentOne)
{
    const QString today = QStringLiteral("2026-06-15");
    QList<GroupingRow> rows{dated(""), dated("2026-01-01"), dated("2026-06-15"),
                            dated("2050-01-01")};
    // The third row ends today and still counts as current, so the answer is the index before it,
    // 1. With no row before the first current one the answer is 0, and an empty list gives -1.
    EXPECT_EQ(OpeningRow(rows, today), 1);
    // The first row current: it is shown.
    EXPECT_EQ(OpeningRow({dated("2026-07-01"), dated("2026-01-01")}, today), 0);
    // None current (empty and "2050-01-01" never are): the first row.
    EXPECT_EQ(OpeningRow({dated("2020-01-01"), dated(""), dated("2050-01-01")}, today), 0);
    EXPECT_EQ(OpeningRow({}, today), -1);
}

GroupingRow keyed(const QString& name, const QString& number)
{
    GroupingRow r;
    r.name = name;
    r.number = number;
    return r;
}

// Pins an order that a stable sort would not give. The first pass swaps "2,1" with "1,2", the
// second swaps "2,1" with "1,4", which leaves "2,1" behind "2,3".
TEST(SortRows, TwoSelectionPassesKeepTheirTies)
{
    QList<GroupingRow> rows{keyed("2", "1"), keyed("1", "2"), keyed("2", "3"), keyed("1", "4")};
    SortRows(rows, SortColumn::Name, false);
    QStringList got;
    for (const GroupingRow& r : rows)
        got << r.name + "," + r.number;
    EXPECT_EQ(got, QStringList({"1,2", "1,4", "2,3", "2,1"}));
}

// The sort has to use the stored date: the empty date and 2050-01-01 are both shown blank and
// could not be told apart by the shown text.
TEST(SortRows, DateAscendingPutsNoEndDateLastAndEmptyFirst)
{
    QList<GroupingRow> rows{dated("2050-01-01"), dated("2026-01-01"), dated("")};
    SortRows(rows, SortColumn::Date, false);
    EXPECT_EQ(rows[0].endDate, "");
    EXPECT_EQ(rows[1].endDate, "2026-01-01");
    EXPECT_EQ(rows[2].endDate, "2050-01-01");
}

struct QuantityRow {
    const char* name;
    const char* typed;
    const char* onLeaving;
    const char* stored;
    friend void PrintTo(const QuantityRow& r, std::ostream* os) { *os << r.name; }
};

// The box keeps the user's decimal mark and leaves a whole number bare, while the stored text has
// a point and two decimals: "3" stays "3" and is stored as "3.00". Blank and unreadable text both
// become zero.
const QuantityRow kQuantityRows[] = {
    {"CommaMark", "2,5", "2,50", "2.50"}, {"RoundsHalfUp", "2.555", "2,56", "2.56"},
    {"Blank", "", "0", "0.00"},           {"Whole", "3", "3", "3.00"},
    {"Text", "abc", "0", "0.00"},
};

class QuantityRows : public ::testing::TestWithParam<QuantityRow>
{
};

TEST_P(QuantityRows, LeavesAndStores)
{
    const QuantityRow& r = GetParam();
    EXPECT_EQ(QuantityOnLeaving(r.typed, QLatin1Char(',')), QString::fromUtf8(r.onLeaving));
    EXPECT_EQ(StoredQuantity(r.typed), QString::fromUtf8(r.stored));
}

QUORVANE_CASE_ROWS(QuantityRows, kQuantityRows);

// The percent is capped at 100 but a negative one is left alone. A zero and a null quantity both
// show blank.
TEST(RecordFields, PercentAndShownValues)
{
    EXPECT_EQ(PercentOnLeaving("150"), "100");
    EXPECT_EQ(PercentOnLeaving("-5"), "-5");
    EXPECT_EQ(ShownQuantity(quorvane::core::FieldValue(0.0), '.'), "");
    EXPECT_EQ(ShownQuantity(quorvane::core::FieldValue(), '.'), "");
    EXPECT_EQ(ShownEndDate(quorvane::core::FieldValue(QStringLiteral("2050-01-01"))), "");
    EXPECT_EQ(StoredEndDate(""), "2050-01-01");
}

struct DateRow {
    const char* name;
    const char* typed;
    bool valid;
    const char* expected;
    friend void PrintTo(const DateRow& r, std::ostream* os) { *os << r.name; }
};

// Four digits are month and day in the current year; two-digit years go to either century, 05 to
// 2005 and 99 to 1999. A blank date is valid and stays empty.
const DateRow kDateRows[] = {
    {"MonthDay", "0315", true, "2026-03-15"},
    {"ShortYear", "050315", true, "2005-03-15"},
    {"LastCentury", "990315", true, "1999-03-15"},
    {"LongYear", "20050315", true, "2005-03-15"},
    {"BadMonth", "2005-13-45", false, ""},
    {"NoSuchDay", "31/02", false, ""},
    {"Blank", "  ", true, ""},
};

class EndDateRows : public ::testing::TestWithParam<DateRow>
{
};

TEST_P(EndDateRows, Normalises)
{
    const DateRow& r = GetParam();
    // The current day is passed in, so "0315" gives 2026-03-15 whenever the test runs.
    const DateOnLeaving d = EndDateOnLeaving(r.typed, QDate(2026, 6, 15));
    EXPECT_EQ(d.valid, r.valid);
    if (r.valid) {
        EXPECT_EQ(d.text, QString::fromUtf8(r.expected));
    }
}

QUORVANE_CASE_ROWS(EndDateRows, kDateRows);

} // namespace
