// The request envelope, the scrambler and the value fitting of bound texts.
#include "core/data/request_envelope.h"
#include "core/values/session_state.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{
const ScrambleTable& table()
{
    static const ScrambleTable t = ScrambleTable::generate();
    return t;
}
} // namespace

TEST(Scrambler, IsItsOwnInverseAndKeepsLength)
{
    for (const QByteArray& text : {QByteArray(), QByteArray("a"),
                                   QByteArray("Server=HOST;Database=QuorvaneDB").repeated(40)}) {
        const QByteArray once = ScrambleText(text, table());
        EXPECT_EQ(once.size(), text.size());
        EXPECT_EQ(ScrambleText(once, table()), text);
    }
}

TEST(Scrambler, KeysRestartWithEveryBlockOf250)
{
    const QByteArray block(250, 'q');
    const QByteArray text = block + QByteArray("qrs");
    const QByteArray s = ScrambleText(text, table());
    // The 251st character is scrambled with the key of position 1.
    EXPECT_EQ(s.mid(250, 3), ScrambleText(QByteArray("qrs"), table()));
    EXPECT_EQ(s.left(250), ScrambleText(block, table()));
    // Texts sharing a start scramble to texts sharing that start.
    EXPECT_EQ(ScrambleText("SELECT a", table()).left(7), ScrambleText("SELECT b", table()).left(7));
}

TEST(Scrambler, RefusesWhatItCannotCarry)
{
    EXPECT_THROW(ScrambleText(QByteArray("a\0b", 3), table()), UncarriableText);
    // Plain ASCII is always carried with a generated table (its key bytes stay at or below 128).
    QByteArray ascii;
    for (int i = 0; i < 750; ++i)
        ascii.append(char(1 + i % 127));
    EXPECT_NO_THROW(ScrambleText(ascii, table()));
    // With key byte k at a position, the code 256 - k cannot be carried there.
    const int k = table().keyAt(1);
    if (k > 0) {
        EXPECT_THROW(ScrambleText(QByteArray(1, char(256 - k)), table()), UncarriableText);
    }
    EXPECT_THROW(UnscrambleHex(QStringLiteral("4G"), table()), UncarriableText);
}

TEST(Scrambler, TableRoundTripsAndRejectsBadTables)
{
    const auto again = ScrambleTable::fromHex(table().toHex());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->toHex(), table().toHex());
    EXPECT_FALSE(ScrambleTable::fromHex(QStringLiteral("00")).has_value());
    EXPECT_FALSE(
        ScrambleTable::fromHex(QString(512, QLatin1Char('0'))).has_value()); // names position 0
}

TEST(Envelope, HexFormAndThePrefix)
{
    EXPECT_EQ(ToHexForm(QByteArray("\n")), QStringLiteral("0A"));
    const QString cs = QStringLiteral("Server=HOST;Port=5432;Database=QuorvaneDB");
    const QString hex = ScrambleToHex(cs, table());
    EXPECT_EQ(hex.size(), cs.size() * 2);
    EXPECT_EQ(UnscrambleHex(hex, table()), cs);

    SessionState s;
    s.scrambleTable = table();
    s.RequestPrefix = hex + QStringLiteral(";;");
    s.ConnectionMode = QStringLiteral("LAN");
    const QString sql = QStringLiteral("SELECT * FROM Contacts WHERE NoOrganisme = ?");
    EXPECT_EQ(PackSQL(s, SqlStatement(sql)), s.RequestPrefix + sql);

    s.ConnectionMode = QStringLiteral("NET");
    const QString net = PackSQL(s, SqlStatement(sql, {QStringLiteral("L'ÉQUIPE")}));
    const QString body = net.mid(s.RequestPrefix.size());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$")).match(body).hasMatch());
    EXPECT_EQ(DecodeBody(UnscrambleHex(body, table())),
              SqlBatch{SqlStatement(sql, {QStringLiteral("L'ÉQUIPE")})});
}

TEST(Envelope, BodyCarriesStatementsAndTypedValues)
{
    const SqlBatch batch = {
        SqlStatement(QStringLiteral("INSERT INTO T (a, b, c, d, e, f) VALUES (?, ?, ?, ?, ?, ?)"),
                     {FieldValue(QStringLiteral("x>%!%<y,z'\"")), FieldValue(qint64(-42)),
                      FieldValue(2.5), FieldValue(true), FieldValue::null(),
                      FieldValue(QDateTime(QDate(2005, 3, 4), QTime(14, 5, 9)))}),
        SqlStatement(QStringLiteral("DELETE FROM nothing")),
    };
    EXPECT_EQ(DecodeBody(EncodeBody(batch)), batch);
    // Empty pieces (a trailing separator, two in a row) are skipped.
    EXPECT_EQ(DecodeBody(QStringLiteral("A>%!%<>%!%<B>%!%<")).size(), 2);
    EXPECT_TRUE(DecodeBody(QString()).isEmpty());
    EXPECT_THROW(DecodeBody(QStringLiteral("SELECT ?<%?%>X1")), std::invalid_argument);
}

TEST(Envelope, SqlTextTrimsAndCutsAndBoolToBit)
{
    EXPECT_EQ(SqlText(QStringLiteral("  l'été  "), 4), QStringLiteral("l'ét"));
    EXPECT_EQ(SqlText(FieldValue::null(), 10), QString());
    EXPECT_EQ(SqlText(QStringLiteral("\tkeep tabs "), 20), QStringLiteral("\tkeep tabs"));
    EXPECT_EQ(BoolToBit(Qt::PartiallyChecked), 1);
    EXPECT_EQ(BoolToBit(Qt::Unchecked), 0);
    EXPECT_EQ(BoolToBit(FieldValue(false)), 0);
    EXPECT_EQ(BoolToBit(FieldValue(0)), 0);
    EXPECT_EQ(BoolToBit(FieldValue::null()), 1);
    EXPECT_EQ(BoolToBit(FieldValue(true)), 1);
}

// What a hostile client could send in place of the hexadecimal form: each is refused rather
// than read as some other byte.
struct BadHex {
    const char* name;
    const char* hex;
};

class UnscrambleRefuses : public ::testing::TestWithParam<BadHex>
{
};

TEST_P(UnscrambleRefuses, Form)
{
    EXPECT_THROW(UnscrambleHex(QString::fromUtf8(GetParam().hex), table()), UncarriableText);
}

INSTANTIATE_TEST_SUITE_P(Hex, UnscrambleRefuses,
                         ::testing::Values(BadHex{"OddLength", "414"}, BadHex{"Signed", "-1"},
                                           BadHex{"PlusSign", "+F41"},
                                           BadHex{"LeadingBlank", " F41"},
                                           BadHex{"TrailingBlank", "41F "},
                                           BadHex{"Prefix", "0x41"}, BadHex{"NotADigit", "4G"},
                                           BadHex{"FullWidthDigit", "４1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Envelope, LowerCaseHexStillDecodes)
{
    const QString hex = ScrambleToHex(QStringLiteral("Server=A;Database=B"), table());
    EXPECT_EQ(UnscrambleHex(hex.toLower(), table()), QStringLiteral("Server=A;Database=B"));
}

struct BadValue {
    const char* name;
    const char* values;
};

class DecodeBodyRefuses : public ::testing::TestWithParam<BadValue>
{
};

TEST_P(DecodeBodyRefuses, Value)
{
    const QString body = QStringLiteral("SELECT ?<%?%>") + QString::fromUtf8(GetParam().values);
    EXPECT_THROW(DecodeBody(body), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DecodeBodyRefuses,
    ::testing::Values(BadValue{"IntegerWithBlank", "I 5"}, BadValue{"IntegerWithPlus", "I+5"},
                      BadValue{"IntegerHex", "I0x10"}, BadValue{"IntegerEmpty", "I"},
                      BadValue{"IntegerTooLarge", "I99999999999999999999"},
                      BadValue{"RealWithBlank", "R1.5 "}, BadValue{"RealComma", "R1,5"},
                      BadValue{"DateWithZone", "D2006-05-01T10:00:00Z"},
                      BadValue{"DateNotADate", "D2006-13-01T10:00:00"},
                      BadValue{"TextBadPercent", "Tab%4"}, BadValue{"TextRawBlank", "Ta b"},
                      BadValue{"TextNotUtf8", "T%FF%FE"}, BadValue{"NullWithTail", "Nx"},
                      BadValue{"EmptyValue", "I1,"}, BadValue{"UnknownTag", "Q12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Envelope, EveryValueKindRoundTripsThroughTheBody)
{
    const SqlBatch batch{SqlStatement(
        QStringLiteral("SELECT ?, ?, ?, ?, ?, ?, ?, ?"),
        {FieldValue(qint64(-9223372036854775807LL - 1)), FieldValue(-0.1), FieldValue(1e300),
         FieldValue(true), FieldValue::null(),
         FieldValue(QDateTime(QDate(2006, 5, 1), QTime(23, 59, 58))),
         FieldValue(QStringLiteral("l'été, 🙂 %41 <%?%>")), FieldValue(QString())})};
    EXPECT_EQ(DecodeBody(EncodeBody(batch)), batch);
}
