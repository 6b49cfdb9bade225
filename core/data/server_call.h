#pragma once

#include "core/data/data_server.h"
#include "core/data/sql_statement.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace quorvane::core
{

struct SessionState;
class PendingSave;
class BatchIdentity;

// How one database call through ServerCallRetry ended.
struct CallStatus {
    bool ok = false;
    // "OK", or the last attempt's error text (what SQLerrorLog holds too).
    QString debugInfo;
    // The last attempt's milliseconds; -2 when every attempt failed.
    int elapsedMs = -2;
    // A writing call that failed without an answer saying what became of it: its work may
    // have been stored.
    bool outcomeUnknown = false;
};

// ServerCallRetry: the one way every window calls the data access. The label is
// CurrentWindowName, optionally followed by a blank and the step's short name. Up to
// MaxRetries attempts, the connection-lost dialog after each failed one, and the timing
// caption afterwards. A transport failure (or an envelope that cannot be built) shows the
// dialog and repeats the call without using an attempt, a bounded number of times, after a
// growing wait; a text the scrambler cannot carry fails the call once, without retries, and so
// does a statement the engine refused, shown once as what it is.
class ServerCallRetry
{
public:
    explicit ServerCallRetry(SessionState& session, const QString& step = QString());

    int ExecuteSQL(const SqlBatch& batch);
    int ExecuteSQL(const SqlStatement& statement) { return ExecuteSQL(SqlBatch{statement}); }
    // A document's save, through its pending save: the batch is kept with its identity while its
    // outcome is unknown (the person is then told the save may have been stored), and the
    // pending save is known once it has an answer. The editor settles a pending save first
    // (PendingSave::settleFirst); one still pending here is settled before anything goes, and
    // the batch is sent only if nothing of the earlier sending stands.
    int ExecuteSQL(const SqlBatch& batch, PendingSave& pending);
    // The same for a command whose row is read back by the query (a record's insert).
    std::optional<Recordset> ExecSQLReturnRs(const SqlStatement& command, const SqlStatement& query,
                                             PendingSave& pending);
    QString GetNextTransactionNumber(const QString& letter, const QString& team);
    std::optional<Recordset> ReturnRs(const SqlStatement& query);
    std::optional<Recordset> ExecSQLReturnRs(const SqlStatement& command,
                                             const SqlStatement& query);
    // The same under an identity the caller made, for a command whose row carries it (its
    // save key), so that the caller finds the row that command wrote among what the query read.
    std::optional<Recordset> ExecSQLReturnRs(const SqlStatement& command, const SqlStatement& query,
                                             const BatchIdentity& identity);
    // The first request of a login; returns the date-time the data access answered with.
    QDateTime ReturnTwoRs(const SqlStatement& query1, const SqlStatement& query2,
                          std::optional<Recordset>& rs1, std::optional<Recordset>& rs2);

    // An answer for which a new attempt cannot help (a refused duplicate key, say) ends the
    // tries at once, without the connection-lost dialog; the call then stands as failed.
    ServerCallRetry& endTriesOn(std::function<bool(const QString& debugInfo)> final)
    {
        final_ = std::move(final);
        return *this;
    }
    // The identity given to the call was sent before (a save sent again under its identity):
    // its first try too may wait on that earlier sending's locks.
    ServerCallRetry& sentBefore(bool sent = true)
    {
        sentBefore_ = sent;
        return *this;
    }

    const CallStatus& status() const { return status_; }
    bool ok() const { return status_.ok; }

    // Repeats of a transport failure allowed in one call before it is given up.
    static constexpr int kMaxTransportRepeats = 10;

private:
    friend class PendingSave;
    // Whether a pending save still pending is settled as leaving nothing, so that a new
    // sending may go; tells the person otherwise.
    bool settledBefore(PendingSave& pending);
    // The batch under that identity, for every attempt.
    int ExecuteSQL(const SqlBatch& batch, const BatchIdentity& identity);
    template <typename Op> void run(Op&& op);
    // For each sending of a writing call: whether it may follow an earlier sending of its
    // identity, which a lock it waits on may then belong to.
    bool nextSendingIsRepeat() { return sentBefore_ || sendings_++ > 0; }
    void finish(int elapsed, const QString& label, bool transportGivenUp,
                const QString& transportError);

    SessionState& session_;
    QString label_;
    CallStatus status_;
    std::function<bool(const QString&)> final_;
    bool sentBefore_ = false;
    int sendings_ = 0;
};

// Whether an attempt that answered with this error text may succeed when made again: a failure
// of the link to the engine, a restart, a deadlock; not a statement the engine refused.
bool FailureARetryCanMend(const QString& debugInfo);
// Whether the error text tells of a lock waited on past its limit (another session's): nothing
// was stored, and the person may try again in a moment.
bool FailureIsLockWait(const QString& debugInfo);

// Sets the mouse pointer back, plays the exclamation sound and asks the user; returns when
// the user agrees to try again and ends the program otherwise.
void ConnectionLost(SessionState& session);

// The server's clock: ServerClockBase plus the time since ServerClockTick, to the second.
QDateTime ServerNow(const SessionState& session);
// Re-synchronises the clock from a ServerConnectTime value (or any server date-time).
void SyncServerClock(SessionState& session, const QDateTime& serverTime);
// Takes ServerConnectTime from the first row of a recordset when it has that column.
void SyncServerClock(SessionState& session, const Recordset& rs);

// "Server = n ms, Cumul = m ms".
QString TimingCaption(int elapsedMs, qint32 cumulativeMs);

} // namespace quorvane::core
