#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

namespace quorvane::core
{

struct SessionState;

// Raised by a DataServer whose transport failed before the operation could answer (the remote
// service did not reply, or there is no data-access object). The operations themselves never
// raise: database failures come back as text in DebugInfo.
class TransportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The data-access interface that every window reaches through ServerCallRetry. Each operation
// takes its envelope(s); ElapsedMSec is -2 on entry and the call's milliseconds on success;
// ContactNumber only reaches the error log; DebugInfo holds the caller's label on entry and
// "OK" or the error text on return.
class DataServer
{
public:
    virtual ~DataServer() = default;

    virtual int SumValues() { return 7; }

    // Runs one statement or a batch in one transaction; rows affected by the last statement,
    // 0 when nothing ran, -2 after a failure.
    virtual int ExecuteSQL(const QString& strSQL, int& ElapsedMSec, const QString& ContactNumber,
                           QString& DebugInfo) = 0;

    // ExecuteSQL of the envelope the session would write for batch. By default the envelope is
    // written and handed to ExecuteSQL; a data access in this process may run the statements
    // as they are instead, with the same outcome, when nothing in them would be changed by
    // the envelope. Raises UncarriableText, as writing the envelope does, for a text that
    // cannot travel.
    virtual int ExecuteBatch(const SessionState& session, const SqlBatch& batch, int& ElapsedMSec,
                             const QString& ContactNumber, QString& DebugInfo);

    // strParms' body is the prefix letter followed by the team code; the reserved number, or
    // the empty text after a failure.
    virtual QString GetNextTransactionNumber(const QString& strParms, int& ElapsedMSec,
                                             const QString& ContactNumber, QString& DebugInfo) = 0;

    // nullopt after a failure.
    virtual std::optional<Recordset> ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                              const QString& ContactNumber, QString& DebugInfo) = 0;

    // ReturnRs of the envelope the session would write for query, in the way ExecuteBatch
    // stands for ExecuteSQL: by default the envelope is written and handed to ReturnRs.
    virtual std::optional<Recordset> ReturnQuery(const SessionState& session,
                                                 const SqlStatement& query, int& ElapsedMSec,
                                                 const QString& ContactNumber, QString& DebugInfo);

    // Runs execSQL (one command, committed), then returns the rows of rsetSQL.
    virtual std::optional<Recordset> ExecSQLReturnRs(const QString& execSQL, const QString& rsetSQL,
                                                     int& ElapsedMSec, const QString& ContactNumber,
                                                     QString& DebugInfo) = 0;

    // Whether the last ExecSQLReturnRs of this thread committed its command, even if its query
    // then failed: a new attempt must not run the command again.
    virtual bool LastCommandCommitted() const { return false; }

    // Both recordsets, or neither: after a failure RSet1 and RSet2 are left as passed and the
    // result is the zero date-time (1899-12-30 00:00:00). Otherwise the present time of the
    // machine that runs the data access.
    virtual QDateTime ReturnTwoRs(const QString& strSQL1, const QString& strSQL2,
                                  std::optional<Recordset>& RSet1, std::optional<Recordset>& RSet2,
                                  int& ElapsedMSec, const QString& ContactNumber,
                                  QString& DebugInfo) = 0;
};

// 1899-12-30 00:00:00, the date-time 0.
QDateTime ZeroDateTime();

} // namespace quorvane::core
