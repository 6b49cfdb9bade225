// Who is listed in the time-sheet window and with which right on the person's sheets.
#include "core/testing/case_rows.h"
#include "time/sheets/sheet_rights.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace quorvane::timesheets;
using quorvane::core::FieldValue;

namespace
{

// One case, in which BOB looks at the sheets of personID, whose own list of viewers is viewers. A
// row that is not listed leaves right empty, because the test then asks for no right. PrintTo
// makes a failure show the row's name instead of the bytes of the struct.
struct RightRow {
    const char* name;
    const char* personID;
    FieldValue viewers;
    bool flag;
    bool listed;
    const char* right; // the right when listed
    friend void PrintTo(const RightRow& row, std::ostream* os) { *os << row.name; }
};

// Rows for ANN check what another person's list gives BOB, and rows for BOB what he gets on his
// own sheet. The owner changes the answer: with the flag, an empty list keeps BOB off ANN's sheets
// but gives him Approve on his own. Spaces around the words do not count, and a word must match
// the whole ID, so BOBBY gives BOB nothing.
const RightRow kRightRows[] = {
    {"NullListApprovesWithTheFlag", "ANN", FieldValue::null(), true, true, "Approve"},
    {"NullListWithoutTheFlagIsNotListed", "ANN", FieldValue::null(), false, false, ""},
    {"EmptyListIsForHimselfAlone", "ANN", FieldValue(""), true, false, ""},
    {"BlankListIsForHimselfAlone", "ANN", FieldValue("   "), true, false, ""},
    {"NoneListIsForHimselfAlone", "ANN", FieldValue("_NONE_"), true, false, ""},
    {"IdAloneViews", "ANN", FieldValue(" BOB  "), true, true, "View"},
    {"PlusAuthorizes", "ANN", FieldValue(" +BOB  "), true, true, "Authorize"},
    {"DollarApproves", "ANN", FieldValue(" $BOB  "), true, true, "Approve"},
    {"DollarWinsOverPlus", "ANN", FieldValue(" $BOB +BOB  "), true, true, "Approve"},
    {"LowerCaseListMatches", "ANN", FieldValue(" $bob  "), true, true, "Approve"},
    {"LongerIdIsAnotherWord", "ANN", FieldValue(" $BOBBY +BOBBY BOBBY  "), true, false, ""},
    {"OwnSheetSigns", "BOB", FieldValue(" CAROL  "), true, true, "Sign"},
    {"OwnEmptyListApprovesWithTheFlag", "BOB", FieldValue(""), true, true, "Approve"},
    {"OwnNullListApprovesWithTheFlag", "BOB", FieldValue::null(), true, true, "Approve"},
    {"OwnListNamingHimAuthorizes", "BOB", FieldValue(" +BOB  "), false, true, "Authorize"},
    {"OwnNoneListSigns", "BOB", FieldValue("_NONE_"), true, true, "Sign"},
    {"WithoutTheFlagOnlyHimself", "BOB", FieldValue(""), false, true, "Sign"},
};

class SheetRightRows : public ::testing::TestWithParam<RightRow>
{
};

TEST_P(SheetRightRows, ListAndRight)
{
    const RightRow& row = GetParam();
    // Role and logged-in user are the same person here, written in lower case while most rows use
    // upper case, so the matches also check that case is ignored.
    const SheetRights rights(QStringLiteral("bob"), QStringLiteral("bob"), row.flag);
    const ViewerEntry person{QString::fromLatin1(row.personID), row.viewers};
    EXPECT_EQ(rights.isListed(person), row.listed);
    if (row.listed) {
        EXPECT_EQ(SheetRightText(rights.rightOn(person)), QString::fromLatin1(row.right));
    }
}

QUORVANE_CASE_ROWS(SheetRightRows, kRightRows);

TEST(SheetRights, TheRoleDecidesTheListAndTheRights)
{
    // BOB acts in CAROL's role: the list and the rights are hers.
    const SheetRights rights(QStringLiteral("CAROL"), QStringLiteral("BOB"), true);
    EXPECT_TRUE(rights.isListed({QStringLiteral("ANN"), FieldValue(" $CAROL  ")}));
    EXPECT_FALSE(rights.isListed({QStringLiteral("ANN"), FieldValue(" $BOB  ")}));
    EXPECT_EQ(rights.rightOn({QStringLiteral("CAROL"), FieldValue(" DAN  ")}), SheetRight::Sign);
    // Without the flag the logged-in user alone is listed.
    const SheetRights plain(QStringLiteral("CAROL"), QStringLiteral("BOB"), false);
    EXPECT_TRUE(plain.isListed({QStringLiteral("bob"), FieldValue::null()}));
    EXPECT_FALSE(plain.isListed({QStringLiteral("CAROL"), FieldValue::null()}));
}

TEST(SheetRights, FlagIsTheFourthCharacter)
{
    // 0111 has its 1 in fourth place. 1110 has a 0 there despite three leading ones, and 111 is
    // too short to have a fourth character, which counts as no flag.
    EXPECT_TRUE(HasTimeSheetViewingFlag("0111"));
    EXPECT_FALSE(HasTimeSheetViewingFlag("1110"));
    EXPECT_FALSE(HasTimeSheetViewingFlag("111"));
}

} // namespace
