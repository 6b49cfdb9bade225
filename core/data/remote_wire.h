#pragma once

#include "core/data/recordset.h"
#include "core/data/row_sink.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace quorvane::core
{

// The HTTP wire format between RemoteDataServer and quorvane-dataserver, version 5
// (kRemoteWireVersion), which both the path and the messages' markers carry, so that a client
// and a service of different versions refuse each other's messages with a clear word instead
// of misreading them.
//
// One operation is one HTTP POST to "/quorvane/v5/<Operation>" (SumValues, ExecuteSQL,
// GetNextTransactionNumber, ReturnRs, ExecSQLReturnRs, ReturnTwoRs) with the content type
// "application/x-quorvane-call". Every number is little-endian; a text is a u32 byte count
// followed by its UTF-8 bytes (any character, NUL included, travels as it is).
//
// Request body:  "QVQ5", u8 operation, u8 envelope count (0, 1 or 2), the envelopes as texts,
//                ContactNumber, DebugInfo (the caller's label), u8 identity length (0, or 16
//                for a writing call) and the identity's bytes (BatchIdentity), followed
//                where there is one by u8 1 when it may have been sent before, else 0.
// Response body: "QVA5", u8 operation, then sections, each a u8 tag, the u64 count of its
//                bytes and those bytes, so that a reader can take each one as it arrives:
//   'C' a recordset's columns: u8 slot (1 or 2), u32 column count, the column names;
//   'R' rows of a recordset, after those of its earlier sections: u8 slot, u32 row count,
//       u32 wide count, u64 text bytes, u32 other count, u32 integer count, then the rows'
//       store nearly as the recordset holds it (recordset.h): the kind bytes (one a value, row
//       by row), the u32 cells of the integers alone (every other value's cell follows from
//       the kinds), the u64 wide values, the text bytes (each text a length of seven bits a
//       byte, then its bytes as the recordset holds them), and the other values (date-times
//       and booleans). The reader checks that these parts hold together before it takes them,
//       so that the copy reads exactly as the original;
//   'E' the end, last: i32 ElapsedMSec, DebugInfo, i32 integer result (ExecuteSQL, SumValues),
//       text result (GetNextTransactionNumber), date-time result (ReturnTwoRs), u8 the
//       recordsets answered (bit 0 the first, bit 1 the second). Rows sent for a recordset it
//       does not name (a read that failed after they went out) count for nothing.
//                A slot's columns come before its rows, once.
// A value: u8 kind, then 0 Empty, 1 Null: nothing; 2 Integer: i64; 3 Real: the 8 bytes of
//                the IEEE double; 4 DateTime: a date-time; 5 Text: a text; 6 Boolean: u8 0 or 1.
// A date-time: u8 0 (invalid) or 1, i64 Julian day, i32 milliseconds of the day, u8 time spec
//                (0 local time, 1 UTC, 2 offset from UTC), i32 offset in seconds.
//
// An answered operation is HTTP 200 with a response body, whether the operation succeeded or
// not (DebugInfo says which). 400 means the request body is malformed (or of another version
// of the wire), 413 that it is over the service's size limit, 5xx that the service could not
// answer. The service sends a ReturnRs answer in chunks while it reads the rows.
inline constexpr int kRemoteWireVersion = 5;

enum class RemoteOperation : quint8 {
    SumValues = 0,
    ExecuteSQL,
    GetNextTransactionNumber,
    ReturnRs,
    ExecSQLReturnRs,
    ReturnTwoRs,
};

// The URL path of an operation, and the operation of a path (nullopt when unknown).
QString RemoteOperationPath(RemoteOperation op);
std::optional<RemoteOperation> RemoteOperationFromPath(const QString& path);
inline constexpr char kRemoteContentType[] = "application/x-quorvane-call";

// Raised by the decoders for a body that is not exactly one well-formed message.
class MalformedWire : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct RemoteRequest {
    RemoteOperation operation = RemoteOperation::SumValues;
    QStringList envelopes;
    QString contactNumber;
    QString debugInfo;
    // Empty, or BatchIdentity::kBytes bytes.
    QByteArray identity;
    // The identity may have been sent before (CurrentBatchIsRepeat).
    bool repeat = false;
};

struct RemoteResponse {
    RemoteOperation operation = RemoteOperation::SumValues;
    qint32 elapsedMSec = -2;
    QString debugInfo;
    qint32 integerResult = 0;
    QString textResult;
    QDateTime dateTimeResult;
    std::optional<Recordset> rs1;
    std::optional<Recordset> rs2;
};

QByteArray EncodeRemoteRequest(const RemoteRequest& request);
RemoteRequest DecodeRemoteRequest(const QByteArray& body);
QByteArray EncodeRemoteResponse(const RemoteResponse& response);
// The same bytes in the form the HTTP service sends without another copy.
std::string EncodeRemoteResponseBytes(const RemoteResponse& response);
RemoteResponse DecodeRemoteResponse(const QByteArray& body);
RemoteResponse DecodeRemoteResponse(const char* data, size_t size);

// How far a recordset's parts have been written.
struct WireProgress {
    size_t values = 0;
    size_t wide = 0;
    size_t text = 0;
    size_t others = 0;
};

// Writes an answer a piece at a time and hands each piece to send as soon as it is made: the
// rows of a read while the engine reads the rest (as the RowSink of the first recordset), then
// whatever is left once the call is done. The pieces together are the bytes
// EncodeRemoteResponse makes of the same answer, but for the rows' split into sections.
class RemoteAnswerWriter : public RowSink
{
public:
    // False when the bytes could not be sent; nothing more is sent then.
    using Send = std::function<bool(const char* data, size_t size)>;
    RemoteAnswerWriter(RemoteOperation op, Send send);
    ~RemoteAnswerWriter() override;
    RemoteAnswerWriter(const RemoteAnswerWriter&) = delete;
    RemoteAnswerWriter& operator=(const RemoteAnswerWriter&) = delete;

    // The first recordset's rows read since the last piece.
    void rowsRead(const Recordset& rs) override;
    // The rest of the answer; its first recordset, when there is one, is the one whose rows
    // went out. False when some piece could not be sent.
    bool finish(const RemoteResponse& response);

private:
    void flush();

    Send send_;
    struct Pieces;
    std::unique_ptr<Pieces> pieces_;
    WireProgress progress_[2];
    bool described_[2] = {false, false};
    bool failed_ = false;
};

// Reads an answer from its bytes as they arrive, each section as soon as it is whole, without
// holding more of the bytes than the section still arriving.
class RemoteAnswerReader
{
public:
    RemoteAnswerReader();
    ~RemoteAnswerReader();
    // MalformedWire as soon as the bytes so far cannot begin an answer.
    void feed(const char* data, size_t size);
    // The answer, once all of it came; MalformedWire when it did not.
    RemoteResponse finish();

private:
    size_t take(const char* data, size_t size);
    void section(char tag, const char* data, size_t size);

    std::string pending_;
    bool begun_ = false;
    bool ended_ = false;
    RemoteResponse response_;
    std::optional<Recordset> slots_[2];
};

} // namespace quorvane::core
