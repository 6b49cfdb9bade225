// Sort texts from stored layouts are rebuilt from the grid's own column names only.
#include "core/ui/grid_sort.h"

#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

// Feeds sort texts to GridSort and checks what comes out at each stage: the parsed keys, the
// rebuilt text and the ORDER BY clause. The table of cases runs each stored text through both
// parse and rebuildText, so the two must agree on what is accepted. The later tests build GridSort
// objects from keys directly, which skips the parser and exercises the checks orderBy makes
// itself. Names are matched without regard to case but written back as this list spells them.
const QStringList kWhitelist{"Numero", "ContactName", "eContactName", "Date1", "Dollar1"};

struct SortCase {
    const char* name;
    const char* stored;
    const char* rebuilt; // empty: falls back to the default order
};

class StoredSortText : public ::testing::TestWithParam<SortCase>
{
};

} // namespace

TEST_P(StoredSortText, IsRebuiltFromTheWhitelistOrFallsBack)
{
    // The row is reached by reference; its texts go through fromUtf8 because one case holds a
    // Cyrillic letter that a Latin-1 reading would garble.
    const SortCase& c = GetParam();
    const auto parsed = GridSort::parse(QString::fromUtf8(c.stored), kWhitelist);
    const QString expected = QString::fromUtf8(c.rebuilt);
    if (expected.isEmpty()) {
        // The streamed text is evaluated only when the expectation fails, which is exactly when
        // parsed holds a value, so the dereference never meets an empty optional.
        EXPECT_FALSE(parsed.has_value()) << parsed->text().toStdString();
        EXPECT_EQ(GridSort::rebuildText(QString::fromUtf8(c.stored), kWhitelist, "Numero ASC"),
                  QStringLiteral("Numero ASC"));
    } else {
        // ASSERT leaves the test here when nothing was parsed; with EXPECT the next line would
        // dereference an empty optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->text(), expected);
        EXPECT_EQ(GridSort::rebuildText(QString::fromUtf8(c.stored), kWhitelist, "Numero ASC"),
                  expected);
    }
}

// One bad key refuses the whole text: "Numero ASC, Secret DESC" does not shrink to "Numero ASC"
// but gives the default. A repeated column is milder: in "Numero DESC, numero ASC" the second key
// is dropped and the first direction stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredSortText,
    ::testing::Values(
        SortCase{"Plain", "Numero ASC", "Numero ASC"},
        SortCase{"HeaderClickForm", "ContactName  DESC ", "ContactName DESC"},
        SortCase{"MemberGridForm", " ContactName ASC ", "ContactName ASC"},
        SortCase{"TwoKeys", "Date1 DESC, Numero ASC", "Date1 DESC, Numero ASC"},
        SortCase{"MixedCase", "contactNAME desc,NUMERO Asc", "ContactName DESC, Numero ASC"},
        SortCase{"MissingDirection", "Dollar1", "Dollar1 ASC"},
        SortCase{"TabsAndLineEnds", "\tDate1\tDESC\r\n", "Date1 DESC"},
        SortCase{"RepeatedColumnKeepsFirst", "Numero DESC, numero ASC", "Numero DESC"},
        SortCase{"Empty", "", ""}, SortCase{"Blanks", "   ", ""},
        SortCase{"UnknownColumn", "Password ASC", ""},
        SortCase{"OneUnknownAmongKnown", "Numero ASC, Secret DESC", ""},
        SortCase{"Statement", "Name; DROP TABLE x", ""},
        SortCase{"StatementAfterKnown", "Numero ASC; DROP TABLE Employes", ""},
        SortCase{"GluedSemicolon", "Numero;DELETE FROM Employes", ""},
        SortCase{"Comment", "Numero ASC --", ""}, SortCase{"BlockComment", "Numero/**/ASC", ""},
        SortCase{"Subquery", "(SELECT EncryptedPCode FROM Employes) ASC", ""},
        SortCase{"Expression", "Numero + 1 ASC", ""},
        SortCase{"CaseExpression", "CASE WHEN 1=1 THEN Numero END", ""},
        SortCase{"Quoted", "\"Numero\" ASC", ""}, SortCase{"Bracketed", "[Numero] ASC", ""},
        SortCase{"TableQualified", "Contacts.Numero ASC", ""},
        SortCase{"ColumnNumber", "1 DESC", ""}, SortCase{"UnknownDirection", "Numero DOWN", ""},
        SortCase{"DirectionWord", "Numero DESCENDING", ""},
        SortCase{"NullsClause", "Numero ASC NULLS LAST", ""},
        SortCase{"Collate", "Numero COLLATE C", ""}, SortCase{"TrailingComma", "Numero ASC,", ""},
        SortCase{"LeadingComma", ", Numero ASC", ""}, SortCase{"OnlyDirection", "ASC", ""},
        SortCase{"Lookalike", "Numеro ASC", ""}, // Cyrillic "е"
        SortCase{"PrefixOfAName", "eContact ASC", ""},
        SortCase{"NameWithSuffix", "NumeroX ASC", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridSort, RebuildFallsBackToTheGivenDefault)
{
    // The second member of a key is true for descending. A descending default cannot be mistaken
    // for the ascending order that a name without a direction gets.
    const GridSort fallback({GridSort::Key{"Numero", true}});
    EXPECT_EQ(GridSort::rebuild("Nope DESC", kWhitelist, fallback), fallback);
    EXPECT_EQ(GridSort::rebuild("", kWhitelist, fallback), fallback);
    EXPECT_EQ(GridSort::rebuild("date1", kWhitelist, fallback).text(), QStringLiteral("Date1 ASC"));
}

TEST(GridSort, OrderByPutsNullsAsTheOriginalEngineAndEndsWithTheTieBreak)
{
    const GridSort s({GridSort::Key{"Date1", true}, GridSort::Key{"Numero", false}});
    // Nulls count as the lowest value, so they come last in a descending key and first in an
    // ascending one. The tie-break is appended as a further ascending key.
    EXPECT_EQ(s.orderBy({"ID"}),
              QStringLiteral(" ORDER BY Date1 DESC NULLS LAST, Numero ASC NULLS FIRST, "
                             "ID ASC NULLS FIRST"));
    EXPECT_EQ(s.orderBy({"numero"}),
              QStringLiteral(" ORDER BY Date1 DESC NULLS LAST, Numero ASC NULLS FIRST"))
        << "a tie-break already sorted on is not repeated";
    // Without keys or tie-break the clause is empty, not a bare ORDER BY; a tie-break alone is
    // enough to produce one.
    EXPECT_EQ(GridSort().orderBy(), QString());
    EXPECT_EQ(GridSort().orderBy({"ID"}), QStringLiteral(" ORDER BY ID ASC NULLS FIRST"));
}

TEST(GridSort, OrderByRefusesAnythingButPlainNames)
{
    // A GridSort built by hand around the parser still never writes such a name into SQL.
    EXPECT_THROW(GridSort({GridSort::Key{"Numero; DROP TABLE x", false}}).orderBy(),
                 std::invalid_argument);
    // Tie-break names pass the same check as the keys, and an empty name is refused too.
    EXPECT_THROW(GridSort().orderBy({"ID--"}), std::invalid_argument);
    EXPECT_THROW(GridSort().orderBy({""}), std::invalid_argument);
    // A plain name is made of unaccented letters, digits and underscores and does not start with a
    // digit.
    EXPECT_TRUE(GridSort::isPlainIdentifier("Postal_Code"));
    EXPECT_TRUE(GridSort::isPlainIdentifier("_x9"));
    EXPECT_FALSE(GridSort::isPlainIdentifier("9x"));
    EXPECT_FALSE(GridSort::isPlainIdentifier("Prénom"));
}
