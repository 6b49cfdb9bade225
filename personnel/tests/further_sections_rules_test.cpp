// The rules of the hierarchy, groupings and equipment sections that need no database: membership
// quantities, the rewriting of equipment links, and the skill ratings' fixed layout.
#include "personnel/equipment/asset_link.h"
#include "personnel/groupings/membership_quantity.h"
#include "personnel/sections/skill_ratings.h"

#include <gtest/gtest.h>

using namespace quorvane::personnel;
using quorvane::core::FieldValue;

namespace
{

TEST(MembershipQuantity, IsStoredWithTwoDecimalsRoundedOnTheTypedDigits)
{
    // Comma and dot both count as the decimal sign and a second one ends the number, so "3,5,7"
    // gives 3.50. Rounding works on the digits as typed: the nearest double to 1.005 lies just
    // below it and would give 1.00, while the digits give 1.01. Halves go away from zero, a result
    // of zero carries no minus sign, and the eighteen-digit entry is stored as 0.00.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"1,25", "1.25"},
        {"", "0.00"},
        {"7", "7.00"},
        {"1.005", "1.01"},
        {"abc", "0.00"},
        {"3,5,7", "3.50"},
        {"12abc", "12.00"},
        {"-1.005", "-1.01"},
        {"0.004", "0.00"},
        {"-0.004", "0.00"},
        {"9.995", "10.00"},
        {" 2 5,1 ", "25.10"},
        {"1.5e2", "150.00"},
        {"2.675", "2.68"},
        {"+.5", "0.50"},
        {"000042.1", "42.10"},
        {"123456789012345678", "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuantityTwoDecimals(QString::fromUtf8(c.typed)), QString::fromUtf8(c.stored))
            << c.typed;
}

TEST(MembershipQuantity, CellsShowZeroAndNullBlankAndTheBoxRewritesOnLeaving)
{
    // A zero shows as blank whether it arrives as a null, a number or the text "0.00". Other
    // values drop their trailing zeros, so 7.0 reads "7".
    EXPECT_EQ(QuantityCell(FieldValue::null(), ','), QString());
    EXPECT_EQ(QuantityCell(FieldValue(0.0), ','), QString());
    EXPECT_EQ(QuantityCell(FieldValue(QStringLiteral("0.00")), ','), QString());
    EXPECT_EQ(QuantityCell(FieldValue(2.5), ','), QStringLiteral("2,5"));
    EXPECT_EQ(QuantityCell(FieldValue(7.0), '.'), QStringLiteral("7"));

    EXPECT_EQ(QuantityOnLeaving(QStringLiteral("3,5"), '.'), QStringLiteral("3.5"));
    EXPECT_EQ(QuantityOnLeaving(QStringLiteral("12kg"), '.'), QStringLiteral("12"));
    EXPECT_EQ(QuantityOnLeaving(QStringLiteral("kg"), '.'), QStringLiteral("0"));
    // A box holding just spaces stays as it is, whereas "kg", which has text but no number,
    // becomes "0".
    EXPECT_EQ(QuantityOnLeaving(QStringLiteral("  "), '.'), QStringLiteral("  "));
}

TEST(AssetLinkRewriting, FollowsThePrefixesRootsAndFileTests)
{
    // The digit at the start of a link is the index into this array: "3//page.html" takes roots[3]
    // and gains the missing slash, while roots[1] already ends in a backslash and gains none.
    // roots[2] is empty, which is why "2//page" comes back untouched.
    const std::array<QString, 4> roots = {QString(), QStringLiteral("\\\\srv\\docs\\"), QString(),
                                          QStringLiteral("http://intra/wiki")};
    using K = AssetLink::Kind;
    // Longer than the limit on purpose: of these 120 characters 99 are kept after the prefix
    // "3//", and the root is added in front without counting towards the cut.
    const QString long120 = QString(120, QLatin1Char('a'));
    const struct {
        const char* name;
        QString typed;
        K kind;
        QString target;
        QString folder;
    } cases[] = {
        {"empty", QStringLiteral("   "), K::Nothing, QString(), QString()},
        {"web prefix before a drive path", QStringLiteral("wEbC:\\manuals\\x.pdf"), K::File,
         QStringLiteral("C:\\manuals\\x.pdf"), QStringLiteral("C:\\manuals\\")},
        {"root with a trailing separator", QStringLiteral("1\\\\guide.pdf"), K::File,
         QStringLiteral("\\\\srv\\docs\\guide.pdf"), QStringLiteral("\\\\srv\\docs\\")},
        {"root without a trailing separator", QStringLiteral("3//page.html"), K::Web,
         QStringLiteral("http://intra/wiki/page.html"), QString()},
        {"an empty root leaves the link as typed", QStringLiteral("2//page"), K::Web,
         QStringLiteral("2//page"), QString()},
        {"a drive path with slashes is an address", QStringLiteral("C:/x"), K::Web,
         QStringLiteral("C:/x"), QString()},
        {"two slashes name a share", QStringLiteral("//s/x"), K::File, QStringLiteral("\\\\s\\x"),
         QStringLiteral("\\\\s\\")},
        {"the 99-character cut", QStringLiteral("3//") + long120, K::Web,
         QStringLiteral("http://intra/wiki/") + long120.left(99), QString()},
        {"an address", QStringLiteral("https://example.org/a?b=1"), K::Web,
         QStringLiteral("https://example.org/a?b=1"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AssetLink l = RewriteAssetLink(c.typed, roots);
        EXPECT_EQ(l.kind, c.kind);
        EXPECT_EQ(l.target, c.target);
        EXPECT_EQ(l.workingFolder, c.folder);
    }
}

TEST(AssetLinkRewriting, FilesOpenAsSharesOrFilesAndProgramsAreRecognised)
{
    EXPECT_EQ(FileLinkUrl(QStringLiteral("\\\\srv\\docs\\a b.pdf")).toString(),
              QStringLiteral("smb://srv/docs/a b.pdf"));
    EXPECT_EQ(FileLinkUrl(QStringLiteral("C:\\manuals\\x.pdf")).toString(),
              QStringLiteral("file:///C:/manuals/x.pdf"));
    // A 260-character link naming a program.
    const QString program =
        QStringLiteral("C:\\") + QString(247, QLatin1Char('p')) + QStringLiteral("\\setup.EXE");
    // 3 for the drive, 247 for the folder and 10 for "\setup.EXE" make 260. The check keeps the
    // case at that length if the text is edited.
    ASSERT_EQ(program.size(), 260);
    // The ending decides, in either case of letters and however far along the path it stands. A
    // space after it does not hide it, and a path that ends in a separator names no program.
    EXPECT_TRUE(NamesAProgram(program));
    EXPECT_TRUE(NamesAProgram(QStringLiteral("\\\\srv\\tools\\run.sh")));
    EXPECT_TRUE(NamesAProgram(QStringLiteral("\\\\srv\\apps\\viewer.desktop ")));
    EXPECT_FALSE(NamesAProgram(QStringLiteral("\\\\srv\\docs\\manual.pdf")));
    EXPECT_FALSE(NamesAProgram(QStringLiteral("\\\\srv\\docs\\")));
}

TEST(SkillRatings, PackIntoTheFixedLayout)
{
    const QString blanks(67, QLatin1Char(' '));
    QString layout = blanks;
    // Positions 0, 16, 20 and 56 hold ratings and must survive the round trip. Positions 18, 39
    // and 60 lie between or after the ratings, so the marks put there below must come back as
    // blanks.
    layout[0] = QLatin1Char('2');
    layout[16] = QLatin1Char('0');
    layout[20] = QLatin1Char('1');
    layout[56] = QLatin1Char('x');
    QString separators = layout;
    separators[18] = QLatin1Char('#');
    separators[39] = QLatin1Char('#');
    separators[60] = QLatin1Char('#');
    const struct {
        const char* name;
        QString stored;
        QString packed;
    } cases[] = {
        {"empty", QString(), blanks},
        {"in layout", layout, layout},
        {"characters in the separators", separators, layout},
        {"over 67 characters", layout + QStringLiteral("tail"), layout},
        {"short", QStringLiteral("12"), QStringLiteral("12") + blanks.left(65)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unpacking and then packing brings a text of any length to 67 characters: "12" gains 65
        // blanks and "tail" is cut off.
        const QString packed = PackSkills(UnpackSkills(c.stored));
        EXPECT_EQ(packed.size(), 67);
        EXPECT_EQ(packed, c.packed);
    }
    SkillRatings r;
    r.own[3] = QStringLiteral("21");
    // The array index runs one ahead of the position, so own[3] lands at position 2. A cell has
    // room for one character, and the first of "21" is the one kept.
    EXPECT_EQ(PackSkills(r).at(2), QLatin1Char('2'));
}

} // namespace
