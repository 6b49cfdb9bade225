// What the user window accepts as a user ID.
#include "admin/users/user_id_rules.h"

#include <gtest/gtest.h>

using namespace quorvane::admin;

namespace
{

struct IdCase {
    const char* name;
    QString typed;
    bool accepted;
    QString stored;
};

class UserIDs : public ::testing::TestWithParam<IdCase>
{
};

TEST_P(UserIDs, AreTrimmedUpperCasedCutOrRefused)
{
    const IdCase& c = GetParam();
    EXPECT_EQ(IsAcceptableUserID(c.typed), c.accepted);
    // The stored form is compared for accepted IDs only, so the refused rows leave it empty.
    if (c.accepted) {
        EXPECT_EQ(NormalizedUserID(c.typed), c.stored);
    }
}

// "rené" is upper-cased first and loses its accent after that, because only the capitals È and É
// are replaced. Sixty letters are cut to fifty, not refused. The tab, the line break and the NUL
// stand inside the text, where trimming does not reach them; they are refused by their character
// category, as is U+200B.
INSTANTIATE_TEST_SUITE_P(
    Typed, UserIDs,
    ::testing::Values(
        IdCase{"Plain", "jdoe", true, "JDOE"}, IdCase{"Apostrophe", "o'neil", false, ""},
        IdCase{"DoubleQuote", "a\"b", false, ""}, IdCase{"InnerBlank", "ann lee", false, ""},
        IdCase{"OuterBlanks", "  annlee  ", true, "ANNLEE"},
        IdCase{"AccentedE", "rené", true, "RENE"},
        IdCase{"SixtyCharacters", QString(60, QLatin1Char('a')), true,
               QString(50, QLatin1Char('A'))},
        IdCase{"Empty", "", false, ""}, IdCase{"OnlyBlanks", "   ", false, ""},
        IdCase{"Nul", QStringLiteral("AB") + QChar(0) + QStringLiteral("C"), false, ""},
        IdCase{"Tab", "AB\tC", false, ""}, IdCase{"LineBreak", "AB\nC", false, ""},
        IdCase{"InvisibleFormat", QStringLiteral("AB") + QChar(0x200B), false, ""}),
    [](const auto& info) { return info.param.name; });

} // namespace
