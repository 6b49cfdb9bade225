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
