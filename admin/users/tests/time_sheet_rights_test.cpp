// The two word lists of the time-management tab: how the rows encode, how a stored value reads
// back, and what a column can hold.
#include "admin/users/time_sheet_rights.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane::admin;
using VR = ViewerRight;

namespace
{

// Each case pairs the rows with the text they must encode to, and the same rows then serve as the
// expected answers when that text is read back.
struct CategoryCase {
    const char* name;
    QList<CategoryRow> rows;
    const char* encoded;
    // GoogleTest finds this by argument-dependent lookup and prints the case name in a failure
    // instead of the bytes of the struct.
    friend void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }
};

// An empty list leaves both the "all" and the "none" flag of the encoder true, and the third row
// fixes that "none" wins. The last row collects " Projet" and " Vente", which are trimmed and
// closed with one blank at each end.
const CategoryCase kCategoryCases[] = {
    {"EveryRowTickedAllowsEverything", {{"Projet", true}, {"Interne", true}}, ""},
    {"NoRowTickedAllowsNothing", {{"Projet", false}, {"Interne", false}}, "_NONE_"},
    {"AnEmptyListAllowsNothing", {}, "_NONE_"},
    {"SomeRowsListedInOrder",
     {{"Projet", true}, {"Interne", false}, {"Vente", true}},
     " Projet Vente "},
};

class Categories : public ::testing::TestWithParam<CategoryCase>
{
};

TEST_P(Categories, EncodeAndReadBack)
{
    const CategoryCase& c = GetParam();
    const QString encoded = EncodeActivityCategories(c.rows);
    EXPECT_EQ(encoded, QString::fromUtf8(c.encoded));
    if (c.rows.isEmpty())
        return;
    // In the first case the text is empty, so each name reads as ticked without being looked for.
    for (const CategoryRow& r : c.rows)
        EXPECT_EQ(CategoryAllowed(encoded, r.name), r.ticked) << r.name.toStdString();
}

QUORVANE_CASE_ROWS(Categories, kCategoryCases);

struct ViewerCase {
    const char* name;
    QList<ViewerRight> rights;
    const char* encoded;
    friend void PrintTo(const ViewerCase& c, std::ostream* os) { *os << c.name; }
};

const QStringList kApprovers = {"ANNE", "BOB", "CARL"};

// Only a full set of approve rights shrinks to the empty text; a single approve among other rights
// is written out, as in "$BOB".
const ViewerCase kViewerCases[] = {
    {"EveryApproverMayApprove", {VR::Approve, VR::Approve, VR::Approve}, ""},
    {"NobodyHasARight", {VR::None, VR::None, VR::None}, "_NONE_"},
    {"NoApproverAtAll", {}, "_NONE_"},
    {"EachRightHasItsMark", {VR::View, VR::Approve, VR::Authorize}, " ANNE $BOB +CARL "},
    {"NoRightIsLeftOut", {VR::None, VR::Authorize, VR::None}, " +BOB "},
};

class Viewers : public ::testing::TestWithParam<ViewerCase>
{
};

TEST_P(Viewers, EncodeAndReadBack)
{
    const ViewerCase& c = GetParam();
    // Takes as many approvers as the case has rights, so ids[i] exists for each i below; without
    // rights the loop does not run.
    const QStringList ids = kApprovers.mid(0, c.rights.size());
    const QString encoded = EncodeTimeSheetViewers(c.rights, ids);
    EXPECT_EQ(encoded, QString::fromUtf8(c.encoded));
    for (qsizetype i = 0; i < c.rights.size(); ++i)
        EXPECT_EQ(ViewerRightOf(encoded, ids[i]), c.rights[i]) << ids[i].toStdString();
}

QUORVANE_CASE_ROWS(Viewers, kViewerCases);

TEST(StoredLists, ArePaddedAndABlankListIsNull)
{
    EXPECT_EQ(StoredList(QStringLiteral(" Projet Vente "), false),
              QStringLiteral(" Projet Vente  "));
    EXPECT_EQ(StoredList(QStringLiteral(" anne $bob "), true), QStringLiteral(" ANNE $BOB  "));
    EXPECT_EQ(StoredList(QStringLiteral("_NONE_"), false), QStringLiteral(" _NONE_  "));
    EXPECT_EQ(StoredList(QStringLiteral("   "), true), std::nullopt);
    // A stored value reads back trimmed; a user who is not listed has no right.
    EXPECT_EQ(ViewerRightOf(QStringLiteral(" _NONE_  "), QStringLiteral("ANNE")), VR::None);
    EXPECT_FALSE(CategoryAllowed(QStringLiteral(" _NONE_  "), QStringLiteral("Projet")));
    // Names keep their case.
    EXPECT_FALSE(CategoryAllowed(QStringLiteral(" projet "), QStringLiteral("Projet")));
}

TEST(StoredLists, ALongerListThanItsColumnDoesNotFit)
{
    const QString word = QStringLiteral("ABCDEFGHI ");
    // 29 words of ten characters make 290, and seven more reach kViewersListLength exactly.
    const QString fits = word.repeated(29) + QStringLiteral("ABCDEFG"); // 297 characters
    // The outer blanks bring the text to 299 characters, but only the trimmed 297 are measured.
    EXPECT_TRUE(FitsColumn(QLatin1Char(' ') + fits + QLatin1Char(' '), kViewersListLength));
    // One letter more, 298 in all, is the shortest list refused.
    EXPECT_FALSE(FitsColumn(fits + QLatin1Char('X'), kViewersListLength));
    // One blank, 297 characters and two blanks come to 300.
    EXPECT_LE(StoredList(fits, true)->size(), 300);
}

} // namespace
