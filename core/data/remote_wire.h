#pragma once

#include "core/data/recordset.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace quorvane::core
{

// The HTTP wire format between RemoteDataServer and quorvane-dataserver.
//
// One operation is one HTTP POST to "/quorvane/v1/<Operation>" (SumValues, ExecuteSQL,
// GetNextTransactionNumber, ReturnRs, ExecSQLReturnRs, ReturnTwoRs) with the content type
// "application/x-quorvane-call". Every number is little-endian; a text is a u32 byte count
// followed by its UTF-8 bytes (any character, NUL included, travels as it is).
//
// Request body:  "QVQ1", u8 operation, u8 envelope count (0, 1 or 2), the envelopes as texts,
//                ContactNumber, DebugInfo (the caller's label).
// Response body: "QVA1", u8 operation, i32 ElapsedMSec, DebugInfo, i32 integer result
//                (ExecuteSQL, SumValues), text result (GetNextTransactionNumber), date-time
//                result (ReturnTwoRs), u8 recordset count, then each recordset slot.
// A recordset slot: u8 0 (none) or 1, u32 column count, the column names, u32 row count, then
//                the values row by row. A value: u8 kind, then
//                0 Empty, 1 Null: nothing; 2 Integer: i64; 3 Real: the 8 bytes of the IEEE
//                double; 4 DateTime: a date-time; 5 Text: a text; 6 Boolean: u8 0 or 1.
// A date-time: u8 0 (invalid) or 1, i64 Julian day, i32 milliseconds of the day, u8 time spec
//                (0 local time, 1 UTC, 2 offset from UTC), i32 offset in seconds.
//
// An answered operation is HTTP 200 with a response body, whether the operation succeeded or
// not (DebugInfo says which). 400 means the request body is malformed, 413 that it is over
// the service's size limit, 5xx that the service could not answer.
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
RemoteResponse DecodeRemoteResponse(const QByteArray& body);

} // namespace quorvane::core
