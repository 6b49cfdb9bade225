/*
 * Turns requests and answers into bytes and back. Writer appends little-endian fields to a buffer
 * and Reader takes them off in the same order, throwing MalformedWire at the first that does not
 * fit, so the two must change together. A request is read whole; an answer is a marker, an
 * operation byte and tagged sections, which can be sent and read while rows are still being
 * fetched. RemoteAnswerWriter remembers how far it got and sends only new rows, while
 * RemoteAnswerReader holds back an unfinished section until its rest arrives and gives out the
 * result in finish().
 */
#include "core/data/remote_wire.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace quorvane::core
{

namespace
{

// The last character is the wire version (kRemoteWireVersion).
constexpr char kRequestMagic[] = "QVQ5";
constexpr char kResponseMagic[] = "QVA5";
// Raising kRemoteWireVersion without changing both markers stops the build. The version is a
// single digit here, so 9 is the last that fits.
static_assert(kRequestMagic[3] == '0' + kRemoteWireVersion &&
              kResponseMagic[3] == '0' + kRemoteWireVersion);

// The place of a name is the operation's number, which is also the byte sent on the wire.
// Reordering the names or putting one in between changes the meaning of messages.
const char* const kOperationNames[] = {
    "SumValues", "ExecuteSQL",      "GetNextTransactionNumber",
    "ReturnRs",  "ExecSQLReturnRs", "ReturnTwoRs",
};
constexpr int kOperationCount = int(sizeof(kOperationNames) / sizeof(kOperationNames[0]));

// The sections of an answer.
constexpr char kColumnsSection = 'C';
constexpr char kRowsSection = 'R';
constexpr char kEndSection = 'E';
// The largest room taken at once for a section still arriving: past it the buffer grows with
// what arrives, so that a length announced is not trusted with memory the answer never fills.
constexpr quint64 kReservedSectionBytes = quint64(64) << 20;

// Writes into a QByteArray or a std::string (which the HTTP service sends as it is).
template <typename Buffer> class Writer
{
public:
    // The cast serves both buffers, as QByteArray counts with a signed size and std::string with
    // an unsigned one.
    void raw(const char* data, qsizetype n)
    {
        if (n > 0)
            out_.append(data, decltype(out_.size())(n));
    }
    void u8(quint8 v) { out_.push_back(char(v)); }
    void u32(quint32 v)
    {
        v = qToLittleEndian(v);
        raw(reinterpret_cast<const char*>(&v), 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    void i64(qint64 v)
    {
        quint64 u = qToLittleEndian(quint64(v));
        raw(reinterpret_cast<const char*>(&u), 8);
    }
    // The length counts UTF-8 bytes, not characters: "é" is written as 2 and two bytes. A null
    // string is written like an empty one, as the length 0.
    void text(const QString& s)
    {
        const QByteArray b = s.toUtf8();
        u32(quint32(b.size()));
        raw(b.constData(), b.size());
    }
    // An invalid date-time takes one byte, a valid one 18: the mark, 8 for the day, 4 for the
    // milliseconds, 1 for the kind of time and 4 for the offset.
    void dateTime(const QDateTime& dt)
    {
        if (!dt.isValid()) {
            u8(0);
            return;
        }
        u8(1);
        // Day and time are the clock reading in the value's own kind of time, not converted. A
        // local time therefore reads the same on the other side, even in another zone.
        i64(dt.date().toJulianDay());
        i32(dt.time().msecsSinceStartOfDay());
        switch (dt.timeSpec()) {
        case Qt::LocalTime:
            u8(0);
            i32(0);
            break;
        case Qt::UTC:
            u8(1);
            i32(0);
            break;
        // A named time zone is sent like a fixed offset, with the offset in force at that moment;
        // its name is lost.
        default:
            u8(2);
            i32(dt.offsetFromUtc());
            break;
        }
    }
    // The kind byte must agree with the cases in Reader::value().
    void value(const FieldValue& v)
    {
        switch (v.kind()) {
        case FieldValue::Kind::Empty:
            u8(0);
            break;
        case FieldValue::Kind::Null:
            u8(1);
            break;
        case FieldValue::Kind::Integer:
            u8(2);
            i64(v.integer());
            break;
        case FieldValue::Kind::Real: {
            u8(3);
            const double d = v.real();
            quint64 bits;
            // The bits travel as an integer, so that values such as -0.0 or NaN arrive unchanged
            // and the byte order is handled by i64().
            std::memcpy(&bits, &d, 8);
            i64(qint64(bits));
            break;
        }
        case FieldValue::Kind::DateTime:
            u8(4);
            dateTime(v.dateTime());
            break;
        case FieldValue::Kind::Text:
            u8(5);
            text(v.text());
            break;
        case FieldValue::Kind::Boolean:
            u8(6);
            u8(v.boolean() ? 1 : 0);
            break;
        }
    }
    // A section: its tag, then the u64 count of its bytes, set by close().
    qsizetype open(char tag)
    {
        u8(quint8(tag));
        // A position rather than a pointer, since the buffer may move as it grows.
        const qsizetype at = qsizetype(out_.size());
        i64(0);
        return at;
    }
    void close(qsizetype at)
    {
        // The count leaves out its own eight bytes: with at = 10 and 30 bytes written, the section
        // holds 12.
        const quint64 n = qToLittleEndian(quint64(qsizetype(out_.size()) - at - 8));
        std::memcpy(out_.data() + at, &n, 8);
    }
    // Written even for a recordset without rows, so that the reader gets an empty recordset and
    // not a missing one.
    void columns(quint8 slot, const Recordset& rs)
    {
        const qsizetype at = open(kColumnsSection);
        u8(slot);
        u32(quint32(rs.columnCount()));
        for (const QString& c : rs.columns())
            text(c);
        close(at);
    }
    // The rows of the recordset after those already written (from), its store nearly as it
    // is: the client takes each part with one copy.
    void rows(quint8 slot, const Recordset& rs, WireProgress& from)
    {
        const Recordset::Packed p = rs.packed();
        const size_t width = size_t(rs.columnCount());
        // Nothing new means no section at all. The check also keeps a width of 0 from the division
        // below.
        if (width == 0 || p.values <= from.values)
            return;
        const size_t values = p.values - from.values;
        const size_t wide = p.wideCount - from.wide;
        const size_t textBytes = p.textBytes - from.text;
        const size_t others = p.others->size() - from.others;
        // Five bytes a value are enough even if each is an integer, with its kind byte and its
        // cell. The 24 for each other value is an estimate; longer ones only make the buffer grow.
        reserve(37 + qsizetype(values) * 5 + qsizetype(wide) * 8 + qsizetype(textBytes) +
                qsizetype(others) * 24);
        const qsizetype at = open(kRowsSection);
        u8(slot);
        // Only the new rows count: with 3 columns, 6 values already sent and 12 in the store, 6
        // values make 2 rows. The order of these counts is the one Reader::rows() expects.
        u32(quint32(values / width));
        u32(quint32(wide));
        i64(qint64(textBytes));
        u32(quint32(others));
        // The integers' count, known once they are gathered.
        const qsizetype integerCountAt = qsizetype(out_.size());
        u32(0);
        raw(reinterpret_cast<const char*>(p.kinds + from.values), qsizetype(values));
        // Only the integers' cells, gathered a piece at a time: each cell is stored, and the
        // place moves on past it when it is an integer's, without a branch for the kind.
        constexpr size_t kPiece = 1024;
        quint32 piece[kPiece];
        size_t integers = 0;
        for (size_t first = from.values; first < p.values; first += kPiece) {
            const size_t last = std::min(p.values, first + kPiece);
            size_t n = 0;
            for (size_t i = first; i < last; ++i) {
                // Integer, text, integer with the cells 7, 9 and 4: 7 is kept, 9 is stored in the
                // next place but n stays 1, and 4 overwrites it, leaving 7 and 4. n never passes i
                // - first, so the store stays within the piece.
                piece[n] = qToLittleEndian(p.cells[i]);
                n += p.kinds[i] == Recordset::kPackedInteger;
            }
            raw(reinterpret_cast<const char*>(piece), qsizetype(n) * 4);
            integers += n;
        }
        const quint32 count = qToLittleEndian(quint32(integers));
        std::memcpy(out_.data() + integerCountAt, &count, 4);
        // On a little-endian machine the array already has the layout of the wire and goes out in
        // one copy.
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            raw(reinterpret_cast<const char*>(p.wide + from.wide), qsizetype(wide) * 8);
        } else {
            for (size_t i = from.wide; i < p.wideCount; ++i)
                i64(qint64(p.wide[i]));
        }
        raw(p.text + from.text, qsizetype(textBytes));
        for (size_t i = from.others; i < p.others->size(); ++i)
            value((*p.others)[i]);
        close(at);
        // The next call goes on from here. All four places must move together, since cells, wide
        // values, text and other values are stored apart.
        from = {p.values, p.wideCount, p.textBytes, p.others->size()};
    }
    // What is left of both recordsets, then the end.
    void rest(const RemoteResponse& response, WireProgress (&progress)[2], bool (&described)[2])
    {
        const std::optional<Recordset>* answered[2] = {&response.rs1, &response.rs2};
        quint8 present = 0;
        for (int i = 0; i < 2; ++i) {
            if (!*answered[i])
                continue;
            // Slot 1 has bit 1 and slot 2 has bit 2, so an answer with only the second recordset
            // gives 2. A recordset whose rows were sent but which is missing from the response
            // gets no bit, and the reader then drops those rows.
            present |= quint8(1 << i);
            if (!described[i]) {
                columns(quint8(i + 1), **answered[i]);
                described[i] = true;
            }
            rows(quint8(i + 1), **answered[i], progress[i]);
        }
        const qsizetype at = open(kEndSection);
        // section() reads these fields in the same order.
        i32(response.elapsedMSec);
        text(response.debugInfo);
        i32(response.integerResult);
        text(response.textResult);
        dateTime(response.dateTimeResult);
        u8(present);
        close(at);
    }
    size_t size() const { return size_t(out_.size()); }
    const char* data() const { return out_.data(); }
    void clear() { out_.clear(); }
    Buffer take() { return std::move(out_); }

private:
    // Room taken at once where the size is known; appending never clears it first.
    void reserve(qsizetype more)
    {
        out_.reserve(decltype(out_.size())(qsizetype(out_.size()) + more));
    }

    Buffer out_;
};

// Reads one message; every length is checked against what is left before it is used.
class Reader
{
public:
    // Keeps a pointer to the message without copying it, so the bytes must outlive the reader.
    Reader(const char* data, size_t size) : p_(data), left_(qsizetype(size)) {}

    // The one place where bytes are used up; the other reads come through here. The result points
    // into the message itself.
    const char* raw(qsizetype n)
    {
        if (n < 0 || n > left_)
            throw MalformedWire("the message ends too early");
        const char* at = p_;
        p_ += n;
        left_ -= n;
        return at;
    }
    quint8 u8() { return quint8(*raw(1)); }
    quint32 u32() { return qFromLittleEndian<quint32>(raw(4)); }
    qint32 i32() { return qint32(u32()); }
    qint64 i64() { return qint64(qFromLittleEndian<quint64>(raw(8))); }
    QString text()
    {
        const quint32 n = u32();
        // Compared in 64 bits before the length is narrowed, so that a large one cannot turn
        // negative where qsizetype is 32 bits wide.
        if (qint64(n) > left_)
            throw MalformedWire("a text is longer than the message");
        const char* at = raw(qsizetype(n));
        QString s = decoder_(QByteArrayView(at, qsizetype(n)));
        if (decoder_.hasError())
            throw MalformedWire("a text is not UTF-8");
        return s;
    }
    QDateTime dateTime()
    {
        const quint8 valid = u8();
        if (valid == 0)
            return QDateTime();
        if (valid != 1)
            throw MalformedWire("a date-time is malformed");
        const QDate date = QDate::fromJulianDay(i64());
        const qint32 ms = i32();
        const quint8 spec = u8();
        const qint32 offset = i32();
        // 86400000 is the number of milliseconds in a day, so the last valid time is 86399999. The
        // offset is in seconds and may be up to one day either way.
        if (!date.isValid() || ms < 0 || ms >= 86400000 || spec > 2 || offset < -86400 ||
            offset > 86400)
            throw MalformedWire("a date-time is malformed");
        const QTime time = QTime::fromMSecsSinceStartOfDay(ms);
        if (spec == 0)
            return QDateTime(date, time, Qt::LocalTime);
        if (spec == 1)
            return QDateTime(date, time, Qt::UTC);
        return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    FieldValue value()
    {
        switch (u8()) {
        case 0:
            return FieldValue();
        case 1:
            return FieldValue::null();
        case 2:
            return FieldValue(i64());
        case 3: {
            const quint64 bits = quint64(i64());
            double d;
            std::memcpy(&d, &bits, 8);
            return FieldValue(d);
        }
        case 4: {
            const QDateTime dt = dateTime();
            // An invalid date-time is accepted in the end section but not as a cell, where an
            // absent value has its own kinds, 0 and 1.
            if (!dt.isValid())
                throw MalformedWire("a date value is not a date");
            return FieldValue(dt);
        }
        case 5:
            return FieldValue(text());
        case 6: {
            const quint8 b = u8();
            if (b > 1)
                throw MalformedWire("a boolean value is malformed");
            return FieldValue(b == 1);
        }
        default:
            throw MalformedWire("a value has an unknown kind");
        }
    }
    // The rows of a section appended to the recordset of their slot.
    void rows(Recordset& rs)
    {
        const quint32 rows = u32();
        const quint32 wideCount = u32();
        const qint64 textBytes = i64();
        const quint32 otherCount = u32();
        const quint32 integerCount = u32();
        // A kind byte a value, four bytes an integer; each part is within what is left.
        const qint64 values = qint64(rows) * qint64(rs.columnCount());
        // The product is taken in 64 bits and cannot overflow there. 10 rows of 3 columns need 30
        // kind bytes, so with only 20 left the section is refused before anything is read.
        if (rows > quint32(INT32_MAX) || values > left_)
            throw MalformedWire("a recordset holds more values than the message");
        const char* kinds = raw(qsizetype(values));
        // Dividing what is left avoids multiplying the announced count: with 11 bytes left, at
        // most 2 integers fit.
        if (qint64(integerCount) > values || qint64(integerCount) > left_ / 4)
            throw MalformedWire("a recordset holds more integers than the message");
        const char* integers = raw(qsizetype(integerCount) * 4);
        if (qint64(wideCount) > left_ / 8)
            throw MalformedWire("a recordset holds more wide values than the message");
        const char* wide = raw(qsizetype(wideCount) * 8);
        if (textBytes < 0 || textBytes > left_)
            throw MalformedWire("a recordset holds more text than the message");
        const char* texts = raw(qsizetype(textBytes));
        // Each takes at least its kind byte.
        if (qint64(otherCount) > left_)
            throw MalformedWire("a recordset holds more dates than the message");
        std::vector<FieldValue> others;
        // The check above bounds the count by the bytes left, so a false one cannot ask for an
        // arbitrary amount of room.
        others.reserve(otherCount);
        for (quint32 i = 0; i < otherCount; ++i)
            others.push_back(value());
        try {
            // Counts and contents that appendPacked rejects become MalformedWire, the one kind of
            // exception that writeBody and call() catch from the reader.
            rs.appendPacked(rows, kinds, integers, integerCount, wide, wideCount, texts,
                            size_t(textBytes), std::move(others));
        } catch (const std::invalid_argument& e) {
            throw MalformedWire(std::string("a recordset is malformed: ") + e.what());
        }
    }
    QStringList columns()
    {
        const quint32 columns = u32();
        // Each column name takes at least its four length bytes.
        if (qint64(columns) * 4 > left_)
            throw MalformedWire("a recordset names more columns than the message holds");
        QStringList names;
        names.reserve(qsizetype(columns));
        for (quint32 i = 0; i < columns; ++i)
            names.append(text());
        return names;
    }
    RemoteOperation operation()
    {
        const quint8 op = u8();
        // Checked before the cast, since the number is later used as an index into
        // kOperationNames.
        if (op >= kOperationCount)
            throw MalformedWire("the message names an unknown operation");
        return RemoteOperation(op);
    }
    void magic(const char* expected)
    {
        const char* m = raw(4);
        // Tells another version apart from a wholly different message: "QVA4" is reported as
        // version 4 against 5. Where a refusal carries this text, RemoteDataServer::call()
        // recognises it by the word "version".
        if (std::memcmp(m, expected, 3) == 0 && m[3] != expected[3] && m[3] >= '1' && m[3] <= '9')
            throw MalformedWire(std::string("the message is in version ") + m[3] +
                                " of the wire, this program reads version " + expected[3]);
        if (std::memcmp(m, expected, 4) != 0)
            throw MalformedWire("the message does not begin with its marker");
    }
    // Bytes left over mean that writer and reader disagree about the layout, even if each field
    // looked valid.
    void end()
    {
        if (left_ != 0)
            throw MalformedWire("the message has bytes after its end");
    }

private:
    const char* p_;
    qsizetype left_;
    // Stateless, so that a text ending in the middle of a character counts as an error and does
    // not carry over into the next text.
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

} // namespace

// Gives for example "/quorvane/v5/ReturnRs". The version in the path lets a service without these
// calls answer 404, which the client reports as another release.
QString RemoteOperationPath(RemoteOperation op)
{
    return QStringLiteral("/quorvane/v%1/").arg(kRemoteWireVersion) +
           QLatin1String(kOperationNames[int(op)]);
}

// The whole path must match exactly, case and version included; anything else gives nullopt.
std::optional<RemoteOperation> RemoteOperationFromPath(const QString& path)
{
    for (int i = 0; i < kOperationCount; ++i)
        if (path == RemoteOperationPath(RemoteOperation(i)))
            return RemoteOperation(i);
    return std::nullopt;
}

// Layout: marker, operation, number of envelopes, the envelopes, contact number, debug text, then
// the identity with its length in front. DecodeRemoteRequest accepts at most two envelopes and an
// identity of 0 or 16 bytes.
QByteArray EncodeRemoteRequest(const RemoteRequest& request)
{
    Writer<QByteArray> w;
    w.raw(kRequestMagic, 4);
    w.u8(quint8(request.operation));
    w.u8(quint8(request.envelopes.size()));
    for (const QString& e : request.envelopes)
        w.text(e);
    w.text(request.contactNumber);
    w.text(request.debugInfo);
    w.u8(quint8(request.identity.size()));
    w.raw(request.identity.constData(), request.identity.size());
    // The repeat mark exists only beside an identity; without one the decoder expects the message
    // to end here.
    if (!request.identity.isEmpty())
        w.u8(request.repeat ? 1 : 0);
    return w.take();
}

// Reads the fields in the order of EncodeRemoteRequest. Throws MalformedWire on the first one out
// of range, so a request is returned only when the whole body was understood.
RemoteRequest DecodeRemoteRequest(const QByteArray& body)
{
    Reader r(body.constData(), size_t(body.size()));
    r.magic(kRequestMagic);
    RemoteRequest request;
    request.operation = r.operation();
    const quint8 count = r.u8();
    if (count > 2)
        throw MalformedWire("the request holds too many envelopes");
    for (quint8 i = 0; i < count; ++i)
        request.envelopes.append(r.text());
    request.contactNumber = r.text();
    request.debugInfo = r.text();
    const quint8 identityBytes = r.u8();
    if (identityBytes != 0 && identityBytes != 16)
        throw MalformedWire("the request's identity is not 16 bytes long");
    request.identity = QByteArray(r.raw(identityBytes), identityBytes);
    if (identityBytes != 0) {
        const quint8 repeat = r.u8();
        if (repeat > 1)
            throw MalformedWire("the request's repeat mark is neither 0 nor 1");
        request.repeat = repeat == 1;
    }
    r.end();
    return request;
}

namespace
{

// Begins with no recordset described, so rest() writes the columns and all rows of each one
// present, then the end.
template <typename Buffer> Buffer encodeResponse(const RemoteResponse& response)
{
    Writer<Buffer> w;
    w.raw(kResponseMagic, 4);
    w.u8(quint8(response.operation));
    WireProgress progress[2];
    bool described[2] = {false, false};
    w.rest(response, progress, described);
    return w.take();
}

} // namespace

QByteArray EncodeRemoteResponse(const RemoteResponse& response)
{
    return encodeResponse<QByteArray>(response);
}

std::string EncodeRemoteResponseBytes(const RemoteResponse& response)
{
    return encodeResponse<std::string>(response);
}

RemoteResponse DecodeRemoteResponse(const QByteArray& body)
{
    return DecodeRemoteResponse(body.constData(), size_t(body.size()));
}

// Goes through the same reader as an answer arriving in pieces, so both ways apply the same
// checks.
RemoteResponse DecodeRemoteResponse(const char* data, size_t size)
{
    RemoteAnswerReader reader;
    reader.feed(data, size);
    return reader.finish();
}

// Holds the Writer, which is local to this file, so that the class can own one through a pointer.
struct RemoteAnswerWriter::Pieces {
    Writer<std::string> w;
};

// Marker and operation only wait in the buffer here; they go out with the first flush().
RemoteAnswerWriter::RemoteAnswerWriter(RemoteOperation op, Send send)
    : send_(std::move(send)), pieces_(std::make_unique<Pieces>())
{
    pieces_->w.raw(kResponseMagic, 4);
    pieces_->w.u8(quint8(op));
}

RemoteAnswerWriter::~RemoteAnswerWriter() = default;

// Sends the rows added since the last call, in slot 1. It must be given the same growing recordset
// each time, because progress_ holds positions in its store. A second recordset can only go out
// through finish().
void RemoteAnswerWriter::rowsRead(const Recordset& rs)
{
    if (!described_[0]) {
        pieces_->w.columns(1, rs);
        described_[0] = true;
    }
    pieces_->w.rows(1, rs, progress_[0]);
    flush();
}

// The response's first recordset must be the one given to rowsRead(), since its rest is written
// from where that stopped. Returns false if any send failed, not just the last.
bool RemoteAnswerWriter::finish(const RemoteResponse& response)
{
    pieces_->w.rest(response, progress_, described_);
    flush();
    return !failed_;
}

void RemoteAnswerWriter::flush()
{
    Writer<std::string>& w = pieces_->w;
    // After one failed send nothing more is sent, but the buffer is still emptied, so later rows
    // do not pile up in it.
    if (!failed_ && w.size() > 0 && !send_(w.data(), w.size()))
        failed_ = true;
    // The room stays for the next piece, which is likely as large.
    w.clear();
}

RemoteAnswerReader::RemoteAnswerReader() = default;
RemoteAnswerReader::~RemoteAnswerReader() = default;

void RemoteAnswerReader::feed(const char* data, size_t size)
{
    // With nothing waiting, sections are read straight from the caller's bytes and only an
    // unfinished tail is copied. Otherwise the new bytes must first be joined to that tail.
    if (pending_.empty()) {
        const size_t used = take(data, size);
        pending_.assign(data + used, size - used);
    } else {
        pending_.append(data, size);
        const size_t used = take(pending_.data(), pending_.size());
        pending_.erase(0, used);
    }
}

// Reads as many whole sections as the bytes hold and returns how many bytes they took. An
// unfinished section is left untouched for the next call.
size_t RemoteAnswerReader::take(const char* data, size_t size)
{
    size_t at = 0;
    if (!begun_) {
        // Four marker bytes and the operation; fewer are left waiting.
        if (size < 5)
            return 0;
        Reader r(data, 5);
        r.magic(kResponseMagic);
        response_.operation = r.operation();
        begun_ = true;
        at = 5;
    }
    while (at < size) {
        if (ended_)
            throw MalformedWire("the message has bytes after its end");
        // A section's head is 9 bytes: the tag and its 64-bit length.
        if (size - at < 9)
            break;
        const char tag = data[at];
        const quint64 length = qFromLittleEndian<quint64>(data + at + 1);
        // Subtracting on this side keeps a huge length from wrapping around in a sum. With size
        // 100 and at 5, up to 86 bytes fit, so a length of 90 waits for more.
        if (length > size - at - 9) {
            // data may point into pending_, which reserve() can move. Nothing may read it after
            // this, hence the break right below.
            if (pending_.capacity() < 9 + length)
                pending_.reserve(size_t(9 + std::min(length, kReservedSectionBytes)));
            break;
        }
        section(tag, data + at + 9, size_t(length));
        at += 9 + size_t(length);
    }
    return at;
}

// Takes one whole section. For each slot the columns must come once and before its rows; the end
// section settles which slots become part of the answer.
void RemoteAnswerReader::section(char tag, const char* data, size_t size)
{
    Reader r(data, size);
    if (tag == kEndSection) {
        response_.elapsedMSec = r.i32();
        response_.debugInfo = r.text();
        response_.integerResult = r.i32();
        response_.textResult = r.text();
        response_.dateTimeResult = r.dateTime();
        const quint8 present = r.u8();
        if (present > 3)
            throw MalformedWire("the answer names a recordset it cannot hold");
        // Each bit set must have a slot that was described: 2 without columns for slot 2 is
        // refused.
        for (int i = 0; i < 2; ++i)
            if ((present & (1 << i)) && !slots_[i])
                throw MalformedWire("the answer names a recordset it did not send");
        // The rows of a recordset not named here came from a read that failed after them.
        if (present & 1)
            response_.rs1 = std::move(slots_[0]);
        if (present & 2)
            response_.rs2 = std::move(slots_[1]);
        // A moved-from optional still counts as holding a value, so both are emptied here; this
        // also frees rows that the answer did not name.
        slots_[0].reset();
        slots_[1].reset();
        ended_ = true;
        r.end();
        return;
    }
    if (tag != kColumnsSection && tag != kRowsSection)
        throw MalformedWire("the message holds a part of an unknown kind");
    const quint8 slot = r.u8();
    if (slot != 1 && slot != 2)
        throw MalformedWire("a recordset slot is malformed");
    std::optional<Recordset>& rs = slots_[slot - 1];
    if (tag == kColumnsSection) {
        if (rs)
            throw MalformedWire("a recordset's columns come twice");
        rs.emplace(r.columns());
    } else {
        // The rows cannot be read without the columns, whose number tells how many kind bytes a
        // row takes.
        if (!rs)
            throw MalformedWire("a recordset's rows come before its columns");
        r.rows(*rs);
    }
    r.end();
}

// Succeeds only after the end section, with nothing left waiting, so an answer cut off between two
// sections is noticed too. The response is moved out, so this is called once.
RemoteResponse RemoteAnswerReader::finish()
{
    if (!begun_ || !ended_ || !pending_.empty())
        throw MalformedWire("the message ends too early");
    return std::move(response_);
}

} // namespace quorvane::core
