// The wire format of the remote data access: every value kind comes back exactly, and a
// message that is cut, lies about its lengths or holds a recordset whose parts do not hold
// together is refused.
#include "core/data/remote_wire.h"
#include "core/testing/case_rows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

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

// A long list of mixed kinds: the integers' cells travel alone, gathered in pieces, and every
// other cell is rebuilt from the kinds.
TEST(RemoteWire, ALongListOfMixedKindsComesBackValueForValue)
{
    Recordset rs(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    for (int row = 0; row < 3000; ++row) {
        const int k = row % 7;
        rs.appendRow({k == 0   ? FieldValue::null()
                      : k == 1 ? FieldValue(qint64(row) << 40)
                      : k == 2 ? FieldValue(QStringLiteral("texte %1").arg(row))
                               : FieldValue(qint64(-row)),
                      row % 3 == 0 ? FieldValue(row * 0.5) : FieldValue(QString(row % 200, 'x')),
                      row % 5 == 0 ? FieldValue(row % 2 == 0) : FieldValue(qint64(row))});
    }
    RemoteResponse in;
    in.operation = RemoteOperation::ReturnRs;
    in.rs1 = rs;
    const QByteArray wire = EncodeRemoteResponse(in);
    const RemoteResponse out = DecodeRemoteResponse(wire);
    ASSERT_TRUE(out.rs1);
    ASSERT_EQ(out.rs1->rowCount(), 3000);
    for (int row = 0; row < 3000; ++row)
        for (int c = 0; c < 3; ++c)
            ASSERT_EQ(out.rs1->value(row, c), rs.value(row, c)) << row << "," << c;
    EXPECT_EQ(EncodeRemoteResponse(out), wire);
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
    // A writing call's identity, and whether it may have been sent before.
    for (const bool repeat : {false, true}) {
        in.identity = QByteArray(16, '\x5A');
        in.repeat = repeat;
        const RemoteRequest written = DecodeRemoteRequest(EncodeRemoteRequest(in));
        EXPECT_EQ(written.identity, in.identity);
        EXPECT_EQ(written.repeat, repeat);
    }
    QByteArray marked = EncodeRemoteRequest(in);
    marked[marked.size() - 1] = 2;
    EXPECT_THROW(DecodeRemoteRequest(marked), MalformedWire);
}

TEST(RemoteWire, EveryCutOfAMessageIsRefused)
{
    const QByteArray whole = EncodeRemoteResponse(sample());
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_THROW(DecodeRemoteResponse(whole.left(n)), MalformedWire) << n;
    EXPECT_THROW(DecodeRemoteResponse(whole + 'x'), MalformedWire);
}

// Whatever one changed byte makes of an answer, the reader refuses it or hands out an answer
// that the message holds whole: no more values and no longer texts than its bytes could carry,
// every value readable (under a memory checker: without a read out of bounds), and an answer
// of its own, which written again reads back the same. A change to the message's marker is
// refused.
TEST(RemoteWire, NoChangedByteIsReadBeyondTheMessage)
{
    const QByteArray whole = EncodeRemoteResponse(sample());
    const auto sameRecordset = [](const std::optional<Recordset>& a,
                                  const std::optional<Recordset>& b) {
        if (a.has_value() != b.has_value())
            return false;
        if (!a)
            return true;
        if (a->columns() != b->columns() || a->rowCount() != b->rowCount())
            return false;
        for (int row = 0; row < a->rowCount(); ++row)
            for (int c = 0; c < a->columnCount(); ++c)
                if (a->value(row, c).kind() != b->value(row, c).kind() ||
                    a->value(row, c).toText() != b->value(row, c).toText())
                    return false;
        return true;
    };
    std::vector<qsizetype> accepted;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        for (const quint8 v :
             {quint8(0), quint8(0xFF), quint8(whole[i] ^ 0x80), quint8(whole[i] + 1)}) {
            QByteArray b = whole;
            b[i] = char(v);
            std::optional<RemoteResponse> read;
            try {
                read = DecodeRemoteResponse(b);
            } catch (const MalformedWire&) {
                continue;
            }
            accepted.push_back(i);
            const RemoteResponse& r = *read;
            for (const auto* rs : {&r.rs1, &r.rs2}) {
                if (!*rs)
                    continue;
                // A value takes one byte at least, a text no more bytes than the message has.
                EXPECT_LE(qint64((*rs)->rowCount()) * (*rs)->columnCount(), whole.size()) << i;
                for (int row = 0; row < (*rs)->rowCount(); ++row)
                    for (int c = 0; c < (*rs)->columnCount(); ++c)
                        EXPECT_LE((*rs)->value(row, c).toText().toUtf8().size(), whole.size())
                            << i << ": " << row << "," << c;
            }
            EXPECT_LE(r.debugInfo.toUtf8().size(), whole.size()) << i;
            const RemoteResponse again = DecodeRemoteResponse(EncodeRemoteResponse(r));
            EXPECT_EQ(again.operation, r.operation) << i;
            EXPECT_EQ(again.elapsedMSec, r.elapsedMSec) << i;
            EXPECT_EQ(again.debugInfo, r.debugInfo) << i;
            EXPECT_EQ(again.dateTimeResult, r.dateTimeResult) << i;
            EXPECT_TRUE(sameRecordset(again.rs1, r.rs1)) << i;
            EXPECT_TRUE(sameRecordset(again.rs2, r.rs2)) << i;
        }
    }
    // The marker: "QVA" and the wire's version.
    for (const qsizetype frame : {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(3)})
        EXPECT_EQ(std::count(accepted.begin(), accepted.end(), frame), 0) << frame;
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

TEST(RemoteWire, TextsArriveAsTheRecordsetHandsThemOut)
{
    Recordset rs(QStringList{QStringLiteral("T")});
    // A lone surrogate (kept, as in-process), a long text (a two-byte length), bytes an engine
    // may hold that are not UTF-8 (read as U+FFFD, as in-process).
    rs.appendRow({FieldValue(QString(QChar(0xD800)) + QStringLiteral("x"))});
    rs.appendRow({FieldValue(QString(300, QChar(0xE9)))});
    rs.appendUtf8("a\xff\xc3", 3);
    rs.appendUtf8("\xed\xa0\x80", 3);
    RemoteResponse r;
    r.operation = RemoteOperation::ReturnRs;
    r.rs1 = rs;
    const RemoteResponse out = DecodeRemoteResponse(EncodeRemoteResponse(r));
    ASSERT_TRUE(out.rs1);
    ASSERT_EQ(out.rs1->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(out.rs1->value(row, 0), rs.value(row, 0)) << row;
        const char* a = nullptr;
        const char* b = nullptr;
        size_t na = 0;
        size_t nb = 0;
        ASSERT_TRUE(rs.textBytesAt(row, 0, a, na) && out.rs1->textBytesAt(row, 0, b, nb));
        EXPECT_EQ(std::string(a, na), std::string(b, nb)) << row;
    }
    EXPECT_EQ(out.rs1->value(2, 0).text(), QStringLiteral("a\uFFFD\uFFFD"));
    EXPECT_EQ(EncodeRemoteResponseBytes(r), EncodeRemoteResponse(r).toStdString());
}

TEST(RemoteWire, AnotherVersionOfTheWireIsNamedAsSuch)
{
    RemoteRequest q;
    q.operation = RemoteOperation::SumValues;
    QByteArray older = EncodeRemoteRequest(q);
    older[3] = '1';
    try {
        DecodeRemoteRequest(older);
        ADD_FAILURE() << "an older request was read";
    } catch (const MalformedWire& e) {
        EXPECT_NE(std::string(e.what()).find("version 1"), std::string::npos) << e.what();
    }
    RemoteResponse r;
    QByteArray newer = EncodeRemoteResponse(r);
    newer[3] = char('0' + kRemoteWireVersion + 1);
    EXPECT_THROW(DecodeRemoteResponse(newer), MalformedWire);
}

namespace
{

// A ReturnRs answer with one recordset of three columns given part by part, as a hostile or
// broken service could send it.
struct PartsRow {
    const char* name;
    quint32 rows;
    std::vector<quint8> kinds;
    // The cells of the integers alone.
    std::vector<quint32> integers;
    std::vector<quint64> wide;
    std::string text;
    // Each as a value: kind byte, then its bytes.
    std::string others;
    bool accepted;
    friend void PrintTo(const PartsRow& row, std::ostream* os) { *os << row.name; }
};

// Little-endian bytes of the wire, for answers made by hand.
struct Bytes {
    std::string b;
    void u8(quint8 v) { b.push_back(char(v)); }
    void u32(quint32 v)
    {
        for (int i = 0; i < 4; ++i)
            b.push_back(char((v >> (8 * i)) & 0xFF));
    }
    void u64(quint64 v)
    {
        for (int i = 0; i < 8; ++i)
            b.push_back(char((v >> (8 * i)) & 0xFF));
    }
    void text(const char* t)
    {
        u32(quint32(std::strlen(t)));
        b += t;
    }
    // A section: its tag, its length, its bytes.
    void section(char tag, const Bytes& body)
    {
        u8(quint8(tag));
        u64(body.b.size());
        b += body.b;
    }
    QByteArray bytes() const { return QByteArray(b.data(), qsizetype(b.size())); }
};

Bytes answerHead()
{
    Bytes a;
    a.b = "QVA5";
    a.u8(quint8(RemoteOperation::ReturnRs));
    return a;
}

Bytes columnsOf(quint8 slot)
{
    Bytes c;
    c.u8(slot);
    c.u32(3);
    c.text("A");
    c.text("B");
    c.text("C");
    return c;
}

Bytes endNaming(quint8 present)
{
    Bytes e;
    e.u32(0);     // ElapsedMSec
    e.text("OK"); // DebugInfo
    e.u32(0);     // integer result
    e.text("");   // text result
    e.u8(0);      // no date-time
    e.u8(present);
    return e;
}

QByteArray answerWith(const PartsRow& p)
{
    Bytes a = answerHead();
    a.section('C', columnsOf(1));
    Bytes r;
    r.u8(1);
    r.u32(p.rows);
    r.u32(quint32(p.wide.size()));
    r.u64(p.text.size());
    r.u32(quint32(p.others.empty() ? 0 : 1));
    r.u32(quint32(p.integers.size()));
    for (quint8 k : p.kinds)
        r.u8(k);
    for (quint32 c : p.integers)
        r.u32(c);
    for (quint64 w : p.wide)
        r.u64(w);
    r.b += p.text;
    r.b += p.others;
    a.section('R', r);
    a.section('E', endNaming(1));
    return a.bytes();
}

// Kinds: 0 Empty, 1 Null, 2 Integer, 3 Real, 4 Text, 5 Other, 6 WideInteger, 7 WideText.
const PartsRow kPartsRows[] = {
    {"WellFormed", 1, {2, 4, 3}, {7}, {0x3FF8000000000000ull}, std::string("\3abc"), "", true},
    {"LoneSurrogate", 1, {4, 4, 1}, {}, {}, std::string("\3\xed\xa0\x80\0", 5), "", true},
    {"Dates", 1, {5, 2, 2}, {1, 2}, {}, "", std::string("\6\1", 2), true},
    {"UnknownKind", 1, {2, 9, 2}, {0, 0}, {}, "", "", false},
    {"IntegersFewer", 1, {2, 2, 2}, {0, 0}, {}, "", "", false},
    {"IntegersLeftOver", 1, {1, 2, 2}, {5, 0, 0}, {}, "", "", false},
    {"IntegersBeyondTheValues", 1, {2, 2, 2}, {0, 0, 0, 0}, {}, "", "", false},
    {"TextPastItsBuffer",
     1,
     {4, 2, 2},
     {0, 0},
     {},
     std::string("\x7f"
                 "abc"),
     "",
     false},
    {"EndlessLength", 1, {4, 2, 2}, {0, 0}, {}, std::string(12, '\xff'), "", false},
    // Read as the recordset reads any stored bytes, U+FFFD for each that is not UTF-8.
    {"NotUtf8", 1, {4, 2, 2}, {0, 0}, {}, std::string("\2\xc3\x28"), "", true},
    {"TextLeftOver", 1, {4, 2, 2}, {0, 0}, {}, std::string("\1a\1b"), "", false},
    {"WideBeyond", 1, {3, 3, 2}, {0}, {1}, "", "", false},
    {"WideLeftOver", 1, {3, 2, 2}, {0, 0}, {1, 2}, "", "", false},
    // A text beyond 4 GB names its offset in the side table, which must be where it starts.
    {"WideTextElsewhere", 1, {7, 2, 2}, {0, 0}, {1}, std::string("\1a"), "", false},
    {"WideText", 1, {7, 2, 2}, {0, 0}, {0}, std::string("\1a"), "", true},
    {"OtherBeyond", 1, {5, 5, 2}, {0}, {}, "", std::string("\6\1", 2), false},
    {"OtherOfAnotherKind",
     1,
     {5, 2, 2},
     {0, 0},
     {},
     "",
     std::string("\2\0\0\0\0\0\0\0\0", 9),
     false},
    {"MoreRowsThanSent", 2, {2, 2, 2}, {0, 0, 0}, {}, "", "", false},
    {"RowsBeyondAnyMessage", 0x7FFFFFFF, {2, 2, 2}, {0, 0, 0}, {}, "", "", false},
};

class RemoteWireParts : public ::testing::TestWithParam<PartsRow>
{
};

} // namespace

TEST_P(RemoteWireParts, TakesOnlyPartsThatHoldTogether)
{
    const PartsRow& p = GetParam();
    const QByteArray answer = answerWith(p);
    if (!p.accepted) {
        EXPECT_THROW(DecodeRemoteResponse(answer), MalformedWire);
        return;
    }
    const RemoteResponse r = DecodeRemoteResponse(answer);
    ASSERT_TRUE(r.rs1);
    ASSERT_EQ(r.rs1->rowCount(), 1);
    // The store goes on again as it came, and reads as the same values appended afresh do.
    EXPECT_EQ(EncodeRemoteResponse(r), answer);
    Recordset copy(r.rs1->columns());
    for (int c = 0; c < 3; ++c)
        copy.appendValue(r.rs1->value(0, c));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(copy.value(0, c), r.rs1->value(0, c)) << c;
}

QUORVANE_CASE_ROWS(RemoteWireParts, kPartsRows);

namespace
{

RemoteResponse longList(int rows)
{
    Recordset rs(QStringList{QStringLiteral("n"), QStringLiteral("t"), QStringLiteral("r")});
    for (int row = 0; row < rows; ++row)
        rs.appendRow({row % 4 == 0 ? FieldValue(qint64(row) << 40) : FieldValue(qint64(row)),
                      row % 9 == 0 ? FieldValue::null() : FieldValue(QString(row % 50, 'y')),
                      row % 6 == 0 ? FieldValue(row % 2 == 0) : FieldValue(row * 0.25)});
    RemoteResponse r;
    r.operation = RemoteOperation::ReturnRs;
    r.debugInfo = QStringLiteral("OK");
    r.rs1 = std::move(rs);
    return r;
}

void expectSameRows(const Recordset& a, const Recordset& b)
{
    ASSERT_EQ(a.columns(), b.columns());
    ASSERT_EQ(a.rowCount(), b.rowCount());
    for (int row = 0; row < a.rowCount(); ++row)
        for (int c = 0; c < a.columnCount(); ++c)
            ASSERT_EQ(a.value(row, c), b.value(row, c)) << row << "," << c;
}

// The rows as a service sends them while it reads: told in pieces of the growing recordset,
// then the end. Returns the pieces as they were handed to the transport.
std::vector<std::string> sentWhileRead(const RemoteResponse& whole, int piece,
                                       const RemoteResponse& outcome)
{
    std::vector<std::string> sent;
    RemoteAnswerWriter writer(whole.operation, [&](const char* d, size_t n) {
        sent.emplace_back(d, n);
        return true;
    });
    Recordset growing(whole.rs1->columns());
    for (int row = 0; row < whole.rs1->rowCount(); ++row) {
        growing.appendRowsFrom(*whole.rs1, row, 1);
        if ((row + 1) % piece == 0)
            writer.rowsRead(growing);
    }
    RemoteResponse end = outcome;
    if (end.rs1)
        end.rs1 = growing;
    EXPECT_TRUE(writer.finish(end));
    return sent;
}

} // namespace

// An answer sent in pieces while the rows are read reads as the same answer sent whole, however
// the transport cuts its bytes; a piece is read as soon as it is whole.
TEST(RemoteWire, AnAnswerSentWhileItsRowsAreReadReadsAsTheWholeOne)
{
    const RemoteResponse whole = longList(2000);
    const std::vector<std::string> pieces = sentWhileRead(whole, 300, whole);
    ASSERT_GT(pieces.size(), 5u);
    std::string bytes;
    for (const std::string& p : pieces)
        bytes += p;

    // Every cut of the bytes in two, and the pieces as they were sent.
    for (size_t cut = 0; cut <= bytes.size(); cut += 997) {
        RemoteAnswerReader reader;
        reader.feed(bytes.data(), cut);
        reader.feed(bytes.data() + cut, bytes.size() - cut);
        const RemoteResponse out = reader.finish();
        ASSERT_TRUE(out.rs1) << cut;
        expectSameRows(*out.rs1, *whole.rs1);
        EXPECT_EQ(out.debugInfo, QStringLiteral("OK"));
    }
    RemoteAnswerReader reader;
    for (const std::string& p : pieces)
        reader.feed(p.data(), p.size());
    RemoteResponse out = reader.finish();
    ASSERT_TRUE(out.rs1);
    expectSameRows(*out.rs1, *whole.rs1);
    // The same answer, as a whole, in one section of rows.
    EXPECT_LT(EncodeRemoteResponse(out).size(), qsizetype(bytes.size()));
    expectSameRows(*DecodeRemoteResponse(EncodeRemoteResponse(out)).rs1, *whole.rs1);

    // Byte by byte, and cut short anywhere: never an answer.
    RemoteAnswerReader slow;
    for (char c : bytes.substr(0, 4000))
        slow.feed(&c, 1);
    EXPECT_THROW(slow.finish(), MalformedWire);
}

// A read that fails after some of its rows went out answers without them.
TEST(RemoteWire, RowsSentOfAReadThatThenFailedCountForNothing)
{
    const RemoteResponse whole = longList(1000);
    RemoteResponse failed;
    failed.operation = RemoteOperation::ReturnRs;
    failed.elapsedMSec = -2;
    failed.debugInfo = QStringLiteral("ErrorNo = -4, ErrorMsg = too large");
    std::string bytes;
    for (const std::string& p : sentWhileRead(whole, 200, failed))
        bytes += p;
    const RemoteResponse out = DecodeRemoteResponse(bytes.data(), bytes.size());
    EXPECT_FALSE(out.rs1);
    EXPECT_FALSE(out.rs2);
    EXPECT_EQ(out.debugInfo, failed.debugInfo);
    EXPECT_EQ(out.elapsedMSec, -2);
}

// Sections out of their order, or not of a known kind, are refused.
TEST(RemoteWire, SectionsOutOfTheirOrderAreRefused)
{
    // No rows: their count, the wide count, the text bytes, the others and the integers.
    Bytes rowsPart;
    rowsPart.u8(1);
    rowsPart.u32(0);
    rowsPart.u32(0);
    rowsPart.u64(0);
    rowsPart.u32(0);
    rowsPart.u32(0);
    const auto build = [&](const std::vector<std::pair<char, Bytes>>& sections) {
        Bytes a = answerHead();
        for (const auto& [tag, body] : sections)
            a.section(tag, body);
        return a.bytes();
    };
    Bytes longer = columnsOf(1);
    longer.u8(0);
    Bytes slot3 = columnsOf(3);
    // Well formed: columns, rows, end.
    EXPECT_NO_THROW(
        DecodeRemoteResponse(build({{'C', columnsOf(1)}, {'R', rowsPart}, {'E', endNaming(1)}})));
    for (const QByteArray& bad : {
             build({{'R', rowsPart}, {'C', columnsOf(1)}, {'E', endNaming(1)}}),
             build({{'C', columnsOf(1)}, {'C', columnsOf(1)}, {'E', endNaming(1)}}),
             build({{'C', columnsOf(1)}, {'E', endNaming(3)}}),
             build({{'C', columnsOf(1)}, {'E', endNaming(4)}}),
             build({{'C', slot3}, {'E', endNaming(0)}}),
             build({{'X', columnsOf(1)}, {'E', endNaming(1)}}),
             build({{'C', longer}, {'E', endNaming(1)}}),
             build({{'E', endNaming(0)}, {'C', columnsOf(1)}}),
             build({{'C', columnsOf(1)}}),
         })
        EXPECT_THROW(DecodeRemoteResponse(bad), MalformedWire);
}
