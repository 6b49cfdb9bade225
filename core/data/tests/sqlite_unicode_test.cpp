// The data file's text order: the table-driven comparison orders exactly as the string-based
// one that built the indexes of existing files, so no index needs rebuilding.
#include "core/data/sqlite_unicode.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

// The comparison the data files were built with.
int previousOrder(const QString& a, const QString& b)
{
    const int c = a.toCaseFolded().compare(b.toCaseFolded());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int sign(int v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

const QStringList& hardCases()
{
    static const QStringList cases = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("  "),
        QStringLiteral("\t"),
        QStringLiteral("a"),
        QStringLiteral("A"),
        QStringLiteral("à"),
        QStringLiteral("À"),
        QStringLiteral("é"),
        QStringLiteral("É"),
        QStringLiteral("e"),
        QStringLiteral("E"),
        QStringLiteral("Équipe"),
        QStringLiteral("equipe"),
        QStringLiteral("œuvre"),
        QStringLiteral("Œuvre"),
        QStringLiteral("oeuvre"),
        QStringLiteral("æ"),
        QStringLiteral("Æ"),
        QStringLiteral("ﬁ"),
        QStringLiteral("fi"),
        QStringLiteral("ß"),
        QStringLiteral("ss"),
        QStringLiteral("SS"),
        QStringLiteral("ẞ"),
        QStringLiteral("i"),
        QStringLiteral("I"),
        QStringLiteral("ı"),
        QStringLiteral("İ"),
        QStringLiteral("Σ"),
        QStringLiteral("σ"),
        QStringLiteral("ς"),
        QStringLiteral("Ж"),
        QStringLiteral("ж"),
        QStringLiteral("Ա"),
        QStringLiteral("ա"),
        QStringLiteral("Ǆ"),
        QStringLiteral("ǅ"),
        QStringLiteral("ǆ"),
        QStringLiteral("µ"),
        QStringLiteral("μ"),
        QStringLiteral("K"),
        QStringLiteral("k"),
        QStringLiteral("Å"),
        QStringLiteral("å"),
        QStringLiteral("ÿ"),
        QStringLiteral("Ÿ"),
        QString::fromUtf8("\xF0\x90\x90\x80"), // Deseret capital
        QString::fromUtf8("\xF0\x90\x90\xA8"), // its small letter
        QString::fromUtf8("\xF0\x9F\x98\x80"),
        QStringLiteral("\uFFFD"),
        QStringLiteral("\uFEFF"),
        QStringLiteral("Tremblay"),
        QStringLiteral("tremblay "),
        QStringLiteral("Bélanger"),
        QStringLiteral("BÉLANGER"),
        QStringLiteral("belanger"),
        QStringLiteral("z"),
        QStringLiteral("Z"),
        QStringLiteral("0"),
        QStringLiteral("10"),
        QStringLiteral("9"),
    };
    return cases;
}

} // namespace

TEST(SqliteTextOrder, OrdersEveryPairOfHardCasesAsBefore)
{
    for (const QString& a : hardCases()) {
        const QByteArray ua = a.toUtf8();
        for (const QString& b : hardCases()) {
            const QByteArray ub = b.toUtf8();
            EXPECT_EQ(sign(sqlite_unicode::compare(ua.constData(), int(ua.size()), ub.constData(),
                                                   int(ub.size()))),
                      previousOrder(a, b))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
}

// The comparison takes a short way while both texts are ASCII; a common ASCII start, in any
// case, before a hard case must lead to the same order as the hard cases alone.
TEST(SqliteTextOrder, OrdersHardCasesAfterACommonAsciiStartAsBefore)
{
    for (const QString& a : hardCases()) {
        const QByteArray ua = QStringLiteral("Client numero ").append(a).toUtf8();
        for (const QString& b : hardCases()) {
            const QString tb = QStringLiteral("CLIENT NUMERO ") + b;
            const QByteArray ub = tb.toUtf8();
            EXPECT_EQ(sign(sqlite_unicode::compare(ua.constData(), int(ua.size()), ub.constData(),
                                                   int(ub.size()))),
                      previousOrder(QString::fromUtf8(ua), tb))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
}

TEST(SqliteTextOrder, OrdersEveryBasicPlaneLetterAgainstItsCapitalAsBefore)
{
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const QString a = QString::fromUcs4(&c, 1);
        const QString b = a.toUpper() + QStringLiteral("x");
        const QByteArray ua = a.toUtf8();
        const QByteArray ub = b.toUtf8();
        ASSERT_EQ(sign(sqlite_unicode::compare(ua.constData(), int(ua.size()), ub.constData(),
                                               int(ub.size()))),
                  previousOrder(a, b))
            << unsigned(c);
    }
}

struct LikeCase {
    const char* name;
    const char16_t* pattern;
    const char16_t* text;
    char16_t escape;
    bool match;
};

class SqliteLike : public ::testing::TestWithParam<LikeCase>
{
};

TEST_P(SqliteLike, MatchesAsTheRecursiveMatcherDid)
{
    const LikeCase c = GetParam();
    const std::u16string p(c.pattern);
    const std::u16string t(c.text);
    EXPECT_EQ(
        sqlite_unicode::likeMatch(p.data(), long(p.size()), t.data(), long(t.size()), c.escape),
        c.match);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, SqliteLike,
    ::testing::Values(LikeCase{"EmptyBoth", u"", u"", 0, true},
                      LikeCase{"PercentMatchesEmpty", u"%", u"", 0, true},
                      LikeCase{"Exact", u"abc", u"abc", 0, true},
                      LikeCase{"Shorter", u"ab", u"abc", 0, false},
                      LikeCase{"Underscore", u"a_c", u"abc", 0, true},
                      LikeCase{"UnderscoreNeedsOne", u"a_", u"a", 0, false},
                      LikeCase{"Infix", u"%bc%", u"abcd", 0, true},
                      LikeCase{"Suffix", u"%cd", u"abcd", 0, true},
                      LikeCase{"BacktracksAfterPartialMatch", u"%aab", u"aaab", 0, true},
                      LikeCase{"ManyPercents", u"%a%a%a%a%b", u"aaaaaaaaaaaaaaaaaaaa", 0, false},
                      LikeCase{"EscapedPercent", u"10!%", u"10%", u'!', true},
                      LikeCase{"EscapedPercentIsLiteral", u"10!%", u"100", u'!', false},
                      LikeCase{"EscapeAtEndIsLiteral", u"a!", u"a!", u'!', true},
                      LikeCase{"EscapedUnderscoreAfterPercent", u"%!_x", u"ab_x", u'!', true}),
    [](const auto& info) { return std::string(info.param.name); });
