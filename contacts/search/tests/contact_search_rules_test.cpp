// The contact search's statements and the grid's layout rules, without a database.
#include "contacts/search/contact_grid_layout.h"
#include "contacts/search/contact_list_query.h"
#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/testing/case_rows.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::contacts;
using core::FieldValue;

namespace
{

// One case of the word cut. PrintTo is found by GoogleTest through the argument's type, so a
// failing case prints its name instead of the raw bytes of the struct.
struct WordsRow {
    const char* name;
    QString text;
    QStringList words;
    friend void PrintTo(const WordsRow& row, std::ostream* os) { *os << row.name; }
};

// Blanks alone part words: an apostrophe stays inside its word, a run of blanks yields no empty
// word, and an empty text yields no word at all. In BeyondTheCutIgnored "A ", two characters, and
// 98 times "b" fill exactly 100 characters, and " Lost" after them must not become a word.
const WordsRow kWordsRows[] = {
    {"OneWord", "Golf", {"Golf"}},
    {"ThreeWords", "Golf Tennis Ski", {"Golf", "Tennis", "Ski"}},
    {"SeveralBlanks", "Golf    Ski", {"Golf", "Ski"}},
    {"Apostrophe", "O'Neil d'Arc", {"O'Neil", "d'Arc"}},
    {"BeyondTheCutIgnored",
     "A " + QString(98, QLatin1Char('b')) + " Lost",
     {"A", QString(98, QLatin1Char('b'))}},
    {"Empty", "", {}},
};

class KeywordWordsRows : public ::testing::TestWithParam<WordsRow>
{
};

TEST_P(KeywordWordsRows, CutsTheText)
{
    EXPECT_EQ(ContactListQuery::keywordWords(GetParam().text), GetParam().words);
}

QUORVANE_CASE_ROWS(KeywordWordsRows, kWordsRows);

// Typed words must reach the database as bound values and never as statement text. The request is
// built twice, once matching any word and once matching every word, because the two modes put
// together different conditions.
TEST(ContactListQuery, KeywordsAreWholeWordPatternsBoundAndJoinedAsChosen)
{
    ContactListRequest any;
    any.keywordMode = true;
    // Cut at its blanks this gives six words: Golf, ';, DROP, TABLE, Contacts; and --. The quote
    // and the dashes would change the statement if they were pasted into it.
    any.keywords = QStringLiteral("Golf '; DROP TABLE Contacts; --");
    any.typeKeys = {QStringLiteral("Client"), QStringLiteral("Fournisseur")};
    const core::SqlStatement st = ContactListQuery::list(QStringLiteral("ACME"), any);
    EXPECT_FALSE(st.text.contains(QStringLiteral("DROP")));
    EXPECT_TRUE(st.text.contains(QStringLiteral("Inactive = 0")));
    // Two chosen types give two placeholders. The brackets keep their OR from loosening the
    // conditions around it.
    EXPECT_TRUE(st.text.contains(QStringLiteral(
        "(quor_key(ContactType) = quor_key(?) OR quor_key(ContactType) = quor_key(?))")));
    EXPECT_TRUE(st.text.contains(QStringLiteral(" OR ")));
    EXPECT_EQ(st.params.first(), FieldValue(QStringLiteral("ACME")));
    // The blanks inside the wildcards make the pattern ask for a whole word: "% Golf %" does not
    // match "Golfeur".
    EXPECT_TRUE(st.params.contains(FieldValue(QStringLiteral("% Golf %"))));
    EXPECT_TRUE(st.params.contains(FieldValue(QStringLiteral("% '; %"))));

    // A copy of the first request, so that only the two flags can explain a difference in the
    // statement.
    ContactListRequest all = any;
    all.allWords = true;
    all.includeInactive = true;
    // Every word: the first one's entries of the word table, the others in the keywords.
    const core::SqlStatement st2 = ContactListQuery::list(QStringLiteral("ACME"), all);
    EXPECT_FALSE(st2.text.contains(QStringLiteral("DROP")));
    EXPECT_TRUE(st2.text.contains(QStringLiteral("quor_key(w.Word) = quor_key(?)")));
    EXPECT_TRUE(st2.text.contains(QStringLiteral("quor_key(w.NoOrganisme) = quor_key(?)")));
    // Six words less the first, which the word table answers, leave five conditions on the
    // keywords.
    EXPECT_EQ(st2.text.count(QStringLiteral("quor_key(c.Groupe) LIKE quor_key(?) ESCAPE '!'")), 5);
    // Placeholders are filled by position, so the order of the values counts: the team first, then
    // the word looked up in the word table.
    EXPECT_EQ(st2.params.mid(0, 2), QList<FieldValue>({FieldValue(QStringLiteral("ACME")),
                                                       FieldValue(QStringLiteral("Golf"))}));
    EXPECT_TRUE(st2.params.contains(FieldValue(QStringLiteral("% '; %"))));
    EXPECT_FALSE(st2.text.contains(QStringLiteral("Inactive = 0")));
}

// Choosing no type must empty the list, not lift the type filter. The second half shows that a
// number search leaves the keywords alone.
TEST(ContactListQuery, WithoutAnyTypeNothingMatchesAndANumberIsAPrefix)
{
    ContactListRequest none;
    none.keywordMode = true;
    none.keywords = QStringLiteral("Golf");
    const core::SqlStatement st = ContactListQuery::list(QStringLiteral("ACME"), none);
    // With no type key the statement still compares the type, with a value meant to match no
    // contact.
    EXPECT_TRUE(st.params.contains(FieldValue(QStringLiteral("None Exist"))));

    ContactListRequest number;
    number.numberPrefix = QStringLiteral("CL_1%");
    number.typeKeys = {QStringLiteral("Client")};
    const core::SqlStatement st2 = ContactListQuery::list(QStringLiteral("ACME"), number);
    EXPECT_TRUE(st2.text.contains(QStringLiteral("Numero LIKE ?")));
    // One "%" is added behind what was typed, and the "_" and "%" already in it stay as they are:
    // "CL_1%" is bound as "CL_1%%".
    EXPECT_TRUE(st2.params.contains(FieldValue(QStringLiteral("CL_1%%"))));
    EXPECT_FALSE(st2.text.contains(QStringLiteral("quor_key(Groupe)")));
}

// Column names cannot be bound as values, so the ones in a request are checked against the query's
// own columns before they enter the text.
TEST(ContactListQuery, FreeTextOverNoColumnAddsNoConditionAndUnknownColumnsAreDropped)
{
    ContactFreeTextRequest request;
    request.text = QStringLiteral(" O'Brien ");
    request.typeKeys = {QStringLiteral("Client")};
    const core::SqlStatement none = ContactListQuery::freeText(QStringLiteral("ACME"), request);
    EXPECT_FALSE(none.text.contains(QStringLiteral("LIKE")));
    EXPECT_TRUE(none.text.contains(QStringLiteral("Obsolete = 0")));

    // The middle name is no column and disappears without spoiling the other two. These come out
    // as FirstName, then ContactName: the query's order, not the order of the request.
    request.columns = {QStringLiteral("ContactName"), QStringLiteral("1=1 OR Password"),
                       QStringLiteral("FirstName")};
    const core::SqlStatement some = ContactListQuery::freeText(QStringLiteral("ACME"), request);
    EXPECT_TRUE(some.text.contains(QStringLiteral("(FirstName LIKE ? OR ContactName LIKE ?)")));
    EXPECT_FALSE(some.text.contains(QStringLiteral("Password")));
    // The apostrophe is not doubled, since the text is bound and not quoted.
    EXPECT_TRUE(some.params.contains(FieldValue(QStringLiteral("% O'Brien %"))));
}

// Gives each test a fresh session in French and a layout with its defaults. The layout reads the
// session at the time of each question, so a test may change rights or language after SetUp.
class GridLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session.UiLanguage = QStringLiteral("FRENCH");
        session.ContactTypeNamesFr[10] = QStringLiteral("Client");
        session.ContactTypeNames[10] = QStringLiteral("Customer");
        layout.resetDefaults();
    }
    // The rights decide how many columns the grid has: 0 to 24 for an ordinary user, 0 to 34 for
    // an administrator. Call it before anything that depends on lastColumn().
    void administrator(bool yes)
    {
        session.UserPermissions =
            core::PadPermissions(yes ? core::NewTeamAdministratorRights() : QString());
    }
    // One stored layout as the database would return it. The sort is a FieldValue and not a text,
    // so that a test can also pass a null.
    static core::Recordset layoutRow(const QString& checked, const QString& widths,
                                     const QString& orders, const FieldValue& sort)
    {
        core::Recordset rs({QStringLiteral("ListChecked"), QStringLiteral("ListWidths"),
                            QStringLiteral("ListOrders"), QStringLiteral("ListSortSequence")});
        rs.appendRow({FieldValue(checked), FieldValue(widths), FieldValue(orders), sort});
        return rs;
    }
    // Builds the blank-separated form of the stored lists: tokens(3, "700") is "700 700 700".
    static QString tokens(int count, const QString& token)
    {
        QStringList t;
        for (int i = 0; i < count; ++i)
            t << token;
        return t.join(QLatin1Char(' '));
    }

    // Declared before the layout, which is built from it: members are initialised in the order of
    // their declaration.
    core::SessionState session;
    ContactGridLayout layout{session};
};

// Tokens 25 to 34 have no column for this user and are passed over: column 24 takes the stored
// width 700, while column 25 keeps its default of 1050.
TEST_F(GridLayoutTest, AnAdministratorsLayoutOf35TokensGivesAnOtherUserItsFirst25)
{
    administrator(false);
    ASSERT_EQ(layout.lastColumn(), 24);
    layout.applyStoredLayout(layoutRow(tokens(35, "1"), tokens(35, "700"), tokens(35, "3"),
                                       FieldValue(QStringLiteral("ContactName DESC"))));
    EXPECT_TRUE(layout.shown(24));
    EXPECT_EQ(layout.widthTwips(24), 700);
    EXPECT_FALSE(layout.shown(25));
    EXPECT_EQ(layout.widthTwips(25), 1050);
    EXPECT_TRUE(layout.layoutPending());
    EXPECT_EQ(layout.sort().text(), QStringLiteral("ContactName DESC"));
    EXPECT_EQ(layout.captions().size(), 25);
}

// The reverse case: 25 tokens fill columns 0 to 24, and columns 25 to 34 must keep what they had
// instead of being reset.
TEST_F(GridLayoutTest, AnAdministratorGivenA25TokenLayoutKeepsColumns25To34)
{
    administrator(true);
    ASSERT_EQ(layout.lastColumn(), 34);
    // Column 30 gets values unlike any in the stored layout, so that the checks below can tell
    // kept from overwritten.
    layout.setTicked(30, true);
    layout.setWidthAndOrder(30, 999, 4);
    layout.applyStoredLayout(
        layoutRow(tokens(25, "0"), tokens(25, "x12"), tokens(25, "7"), FieldValue::null()));
    EXPECT_FALSE(layout.ticked(2));
    // A token without a leading number counts as 0.
    EXPECT_EQ(layout.widthTwips(2), 0);
    EXPECT_TRUE(layout.shown(30));
    EXPECT_EQ(layout.widthTwips(30), 999);
    EXPECT_EQ(layout.order(30), 4);
    EXPECT_EQ(layout.leftmostColumn(), 30);
    EXPECT_EQ(layout.captions().size(), 35);
}

// The grid starts sorted on column 2, Numero, ascending. A click on the sorted heading turns the
// direction round; a click on another heading starts again with ascending and takes the mark
// along.
TEST_F(GridLayoutTest, HeaderClicksCycleAscendingDescendingAndAnotherHeadingStartsAscending)
{
    const int name = 5;
    EXPECT_EQ(layout.mark(2), SortMark::Ascending);
    EXPECT_EQ(layout.headerClicked(name).text(), QStringLiteral("ContactName ASC"));
    // The text kept for storage has two blanks before the direction and one after it, while
    // sort().text() gives the plain form. The stored sort rows below check that the padded form is
    // read back.
    EXPECT_EQ(layout.sortText(), QStringLiteral("ContactName  ASC "));
    EXPECT_EQ(layout.mark(name), SortMark::Ascending);
    EXPECT_EQ(layout.mark(2), SortMark::None);
    EXPECT_EQ(layout.headerClicked(name).text(), QStringLiteral("ContactName DESC"));
    EXPECT_EQ(layout.mark(name), SortMark::Descending);
    EXPECT_EQ(layout.headerClicked(name).text(), QStringLiteral("ContactName ASC"));
    EXPECT_EQ(layout.headerClicked(2).text(), QStringLiteral("Numero ASC"));
    EXPECT_EQ(layout.mark(name), SortMark::None);
}

// A stored layout stays pending until a heading is clicked. That first click, whichever heading it
// hits, applies the stored sort; here column 0 is clicked and Numero DESC stands.
TEST_F(GridLayoutTest, APendingLayoutsSortStandsOnTheFirstClickThenClicksSortAgain)
{
    layout.applyStoredLayout(layoutRow("1", "800", "1", FieldValue(QStringLiteral("Numero DESC"))));
    EXPECT_EQ(layout.headerClicked(0).text(), QStringLiteral("Numero DESC"));
    EXPECT_FALSE(layout.layoutPending());
    EXPECT_EQ(layout.mark(2), SortMark::Descending);
    // With nothing pending any more, the same click now sorts on its own column.
    EXPECT_EQ(layout.headerClicked(0).text(), QStringLiteral("ContactType ASC"));
}

struct SortRow {
    const char* name;
    QString stored;
    QString rebuilt;
    friend void PrintTo(const SortRow& row, std::ostream* os) { *os << row.name; }
};

// A stored sort is taken only when it names a grid column and a direction; anything else falls
// back to "Numero ASC". ContactNumber falls back too, because the grid has no such column.
const SortRow kSortRows[] = {
    {"Plain", "ContactName DESC", "ContactName DESC"},
    {"PaddedAsAClickWritesIt", "Phone  ASC ", "Phone ASC"},
    {"Injection", "Numero; DROP TABLE Contacts", "Numero ASC"},
    {"Subquery", "(SELECT EncryptedPCode FROM Employes) ASC", "Numero ASC"},
    {"UnknownColumn", "Password ASC", "Numero ASC"},
    {"KeyColumnNotInTheGrid", "ContactNumber ASC", "Numero ASC"},
    {"Empty", "", "Numero ASC"},
};

class StoredSortRows : public ::testing::TestWithParam<SortRow>
{
};

// The sort is rebuilt from known column names and never passed on as stored, because an ORDER BY
// cannot take a bound value.
TEST_P(StoredSortRows, RebuiltFromTheGridsColumns)
{
    core::SessionState session;
    ContactGridLayout layout(session);
    layout.setSortText(GetParam().stored);
    EXPECT_EQ(layout.sort().text(), GetParam().rebuilt);
}

QUORVANE_CASE_ROWS(StoredSortRows, kSortRows);

TEST_F(GridLayoutTest, CellTextsFollowTheLanguageTheTypeTableAndTheFirstNameColumn)
{
    core::Recordset rs(ContactListQuery::columns());
    // Starts with nulls in every column, so that only the cells set below can influence the texts.
    std::vector<FieldValue> values(size_t(ContactListQuery::columns().size()), FieldValue::null());
    values[0] = FieldValue(QStringLiteral("CLIENT"));
    values[3] = FieldValue(QStringLiteral("Madame"));
    values[4] = FieldValue(QStringLiteral(" Anne "));
    values[5] = FieldValue(QStringLiteral("Tremblay"));
    // 1900-01-01 stands for no date, and its cell must stay blank.
    values[20] = FieldValue(QStringLiteral("1900-01-01"));
    values[22] = FieldValue(0);
    rs.appendRow(values);
    const core::RowReader row(rs, 0);
    QList<core::ColumnSpec> specs = layout.columnSpecs();
    // The 35 grid columns and one more, number 35, which is carried along but not shown.
    ASSERT_EQ(specs.size(), 36);
    EXPECT_FALSE(specs[35].visible);
    // While the first name has no column of its own it is trimmed and set behind the name:
    // "Tremblay" and " Anne " give "Tremblay, Anne".
    EXPECT_EQ(specs[5].displayText(row, session.UiLanguage), QStringLiteral("Tremblay, Anne"));
    EXPECT_EQ(specs[0].displayText(row, session.UiLanguage), QStringLiteral("Customer"));
    EXPECT_EQ(specs[3].displayText(row, session.UiLanguage), QStringLiteral("Madame"));
    EXPECT_EQ(specs[20].displayText(row, session.UiLanguage), QString());
    EXPECT_EQ(specs[22].displayText(row, session.UiLanguage), QStringLiteral("Non"));

    // Column 4 now shows the first name, so the name cell drops it. The specs were taken before
    // the tick, which proves that they ask the layout at the moment of display.
    layout.setTicked(4, true);
    EXPECT_EQ(specs[5].displayText(row, session.UiLanguage), QStringLiteral("Tremblay"));
    session.UiLanguage = QStringLiteral("ENGLISH");
    EXPECT_EQ(specs[3].displayText(row, session.UiLanguage), QStringLiteral("Ms."));
    // A type that the session's table does not know is shown as it is stored.
    EXPECT_EQ(layout.contactTypeText(QStringLiteral("Elsewhere")), QStringLiteral("Elsewhere"));
}

} // namespace
