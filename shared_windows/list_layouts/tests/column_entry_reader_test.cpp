// Reading and writing the column lists of a saved layout.
#include "core/testing/case_rows.h"
#include "shared_windows/list_layouts/column_entry_reader.h"

#include <QStringList>
#include <climits>
#include <gtest/gtest.h>

using quorvane::shared_windows::ColumnEntryReader;

namespace
{

// Stops at the first missing entry, so a list that runs out gives a shorter result, which can be
// told apart from one holding empty entries.
QStringList allEntries(const QString& stored, int columns)
{
    ColumnEntryReader reader(stored);
    QStringList out;
    for (int i = 0; i < columns; ++i) {
        const auto entry = reader.next();
        if (!entry)
            break;
        out.append(*entry);
    }
    return out;
}

struct ListRow {
    const char* name;
    QString stored;
    QStringList entries; // read for five columns
    // GoogleTest finds this friend through the type of its argument and prints the row's name on a
    // failure instead of its raw bytes.
    friend void PrintTo(const ListRow& row, std::ostream* os) { *os << row.name; }
};

// A blank opens an entry rather than closing one: in " 1  0" the first blank opens 1, the second
// an empty entry and the third 0. Trailing blanks open nothing, and the list of seven stops at
// five because five are asked for.
const ListRow kListRows[] = {
    {"AsWritten", " 1 0 1", {"1", "0", "1"}},
    {"BlanksAround", "   1 0   ", {"1", "0"}},
    {"DoubleBlankGivesAnEmptyEntry", " 1  0", {"1", "", "0"}},
    {"Empty", "", {}},
    {"OnlyBlanks", "    ", {}},
    {"MoreThanTheColumns", " 1 2 3 4 5 6 7", {"1", "2", "3", "4", "5"}},
};

class ColumnLists : public ::testing::TestWithParam<ListRow>
{
};

TEST_P(ColumnLists, GiveOneEntryPerColumnUntilTheyRunOut)
{
    EXPECT_EQ(allEntries(GetParam().stored, 5), GetParam().entries);
}

QUORVANE_CASE_ROWS(ColumnLists, kListRows);

struct NumberRow {
    const char* name;
    const char* entry;
    int value;
    friend void PrintTo(const NumberRow& row, std::ostream* os) { *os << row.name; }
};

// Conversion ends at the first character that cannot continue a whole number, and text without
// leading digits counts as 0. Values outside the range of int stop at its limits instead of
// wrapping round.
const NumberRow kNumberRows[] = {
    {"Whole", "1800", 1800},
    {"FractionDropped", "725.9", 725},
    {"Negative", "-3", -3},
    {"LeadingDigitsOnly", "12px", 12},
    {"NoNumber", "abc", 0},
    {"Empty", "", 0},
    {"TooLarge", "99999999999999999999", INT_MAX},
    {"TooSmall", "-99999999999999999999", INT_MIN},
};

class EntryNumbers : public ::testing::TestWithParam<NumberRow>
{
};

TEST_P(EntryNumbers, AreTheEntrysLeadingNumber)
{
    EXPECT_EQ(ColumnEntryReader::leadingNumber(QString::fromLatin1(GetParam().entry)),
              GetParam().value);
}

QUORVANE_CASE_ROWS(EntryNumbers, kNumberRows);

TEST(ColumnListText, IsABlankBeforeEachEntryAndReadsBack)
{
    const QString text = ColumnEntryReader::write({1, 0, 2400, -1});
    EXPECT_EQ(text, QStringLiteral(" 1 0 2400 -1"));
    EXPECT_EQ(allEntries(text, 10), (QStringList{"1", "0", "2400", "-1"}));
    EXPECT_TRUE(ColumnEntryReader::isShown(QStringLiteral("1")));
    // An empty entry counts as shown, so a doubled blank in a stored list does not hide a column.
    EXPECT_TRUE(ColumnEntryReader::isShown(QStringLiteral("")));
    EXPECT_FALSE(ColumnEntryReader::isShown(QStringLiteral("0")));
}

TEST(ColumnListText, AVeryLongListIsCutAndStillEnds)
{
    // One entry of 5000 digits: what follows it is cut, and reading comes to an end.
    const QString stored =
        QStringLiteral(" 7 ") + QString(5000, QLatin1Char('9')) + QStringLiteral(" 8");
    ColumnEntryReader reader(stored);
    EXPECT_EQ(reader.next(), QStringLiteral("7"));
    // This entry is cut to kRestLimit characters, which also drops the 8 behind it, so the third
    // read finds nothing.
    const auto cut = reader.next();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->size(), ColumnEntryReader::kRestLimit);
    EXPECT_EQ(reader.next(), std::nullopt);
}

} // namespace
