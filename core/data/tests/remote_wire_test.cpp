// The wire format of the remote data access: every value kind comes back exactly, and a
// message that is cut or lies about its lengths is refused.
#include "core/data/remote_wire.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace quorvane::core;

namespace
{
RemoteResponse sample()
{
    Recordset rs(QStringList{QStringLiteral("Texte"), QStringLiteral("n"), QStringLiteral("r"),
                             QStringLiteral("d"), QStringLiteral("b")});
    rs.appendRow({FieldValue(QStringLiteral("l'été 中文 🙂 \r\n")),
                  FieldValue(qint64(INT64_MIN)), FieldValue(0.1),
                  FieldValue(QDateTime(QDate(2006, 5, 1), QTime(10, 0, 0, 123))),
                  FieldValue(true)});
    rs.appendRow({FieldValue(QString(QChar(0)) + QStringLiteral("nul")), FieldValue::null(),
                  FieldValue(-std::numeric_limits<double>::denorm_min()),
                  FieldValue(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC)), FieldValue()});
    rs.appendRow(
        {FieldValue(QString()), FieldValue(qint64(INT64_MAX)), FieldValue(-0.0),
         FieldValue(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::OffsetFromUTC, -5 * 3600)),
         FieldValue(false)});
    RemoteResponse r;
    r.operation = RemoteOperation::ReturnTwoRs;
    r.elapsedMSec = 17;
    r.debugInfo = QStringLiteral("OK");
    r.dateTimeResult = QDateTime(QDate(2006, 5, 1), QTime(9, 8, 7));
    r.rs1 = rs;
    r.rs2 = Recordset(QStringList{QStringLiteral("empty")});
    return r;
}
} // namespace

TEST(RemoteWire, ResponseRoundTripsEveryValueKindExactly)
{
    const RemoteResponse in = sample();
    const RemoteResponse out = DecodeRemoteResponse(EncodeRemoteResponse(in));
    EXPECT_EQ(out.operation, in.operation);
    EXPECT_EQ(out.elapsedMSec, 17);
    EXPECT_EQ(out.dateTimeResult, in.dateTimeResult);
    ASSERT_TRUE(out.rs1 && out.rs2);
    EXPECT_EQ(out.rs1->columns(), in.rs1->columns());
    ASSERT_EQ(out.rs1->rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < in.rs1->columnCount(); ++c) {
            const FieldValue& a = in.rs1->value(r, c);
            const FieldValue& b = out.rs1->value(r, c);
            EXPECT_EQ(a.kind(), b.kind()) << r << "," << c;
            EXPECT_EQ(a, b) << r << "," << c;
            if (a.kind() == FieldValue::Kind::Real) {
                EXPECT_EQ(std::signbit(a.real()), std::signbit(b.real()));
            }
            if (a.isDateTime()) {
                EXPECT_EQ(a.dateTime().timeSpec(), b.dateTime().timeSpec());
                EXPECT_EQ(a.dateTime().offsetFromUtc(), b.dateTime().offsetFromUtc());
            }
        }
    }
    EXPECT_EQ(out.rs2->rowCount(), 0);
    EXPECT_EQ(out.rs2->columns(), QStringList{QStringLiteral("empty")});
}

TEST(RemoteWire, RequestRoundTrips)
{
    RemoteRequest in;
    in.operation = RemoteOperation::ExecSQLReturnRs;
    in.envelopes = {QStringLiteral("AB;;CD"), QString()};
    in.contactNumber = QStringLiteral("TEAM QuorMember É");
    in.debugInfo = QStringLiteral("Contacts CmdSave");
    const RemoteRequest out = DecodeRemoteRequest(EncodeRemoteRequest(in));
    EXPECT_EQ(out.operation, in.operation);
    EXPECT_EQ(out.envelopes, in.envelopes);
    EXPECT_EQ(out.contactNumber, in.contactNumber);
    EXPECT_EQ(out.debugInfo, in.debugInfo);
}

TEST(RemoteWire, EveryCutOfAMessageIsRefused)
{
    const QByteArray whole = EncodeRemoteResponse(sample());
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_THROW(DecodeRemoteResponse(whole.left(n)), MalformedWire) << n;
    EXPECT_THROW(DecodeRemoteResponse(whole + 'x'), MalformedWire);
}

TEST(RemoteWire, LyingLengthsAndKindsAreRefused)
{
    RemoteRequest r;
    r.operation = RemoteOperation::ReturnRs;
    r.envelopes = {QStringLiteral("x")};
    QByteArray b = EncodeRemoteRequest(r);
    QByteArray huge = b;
    huge[6] = char(0xff); // the envelope's length
    huge[9] = char(0x7f);
    EXPECT_THROW(DecodeRemoteRequest(huge), MalformedWire);
    QByteArray op = b;
    op[4] = char(42);
    EXPECT_THROW(DecodeRemoteRequest(op), MalformedWire);
    QByteArray notUtf8 = b;
    notUtf8[10] = char(0xff);
    EXPECT_THROW(DecodeRemoteRequest(notUtf8), MalformedWire);
    EXPECT_THROW(DecodeRemoteRequest(QByteArray("QVA1")), MalformedWire);
}
