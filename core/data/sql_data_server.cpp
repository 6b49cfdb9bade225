#include "core/data/sql_data_server.h"

#include "core/data/connection_string.h"
#include "core/data/data_server_identity.h"
#include "core/data/insert.h"
#include "core/data/sql_data_server_applied.h"
#include "core/data/sql_data_server_connections.h"
#include "core/data/sql_dialect.h"
#include "core/data/transaction_guard.h"
#include "core/values/session_state.h"
#include "core/values/tick_counter.h"

#include <QCryptographicHash>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace quorvane::core
{

QDateTime ZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

namespace
{

// Whether this thread's last ExecSQLReturnRs committed its command.
thread_local bool lastCommandCommitted = false;

// A failure turned into the texts of DebugInfo and the error log.
struct Failure {
    int sqlNo = 0;
    QString number;
    QString message;
    QString statement;
};

Failure fromError(const EngineError& e, const QString& statement, int sqlNo = 0)
{
    Failure f;
    f.sqlNo = sqlNo;
    f.number = e.code.isEmpty() ? QStringLiteral("-1") : e.code;
    QString msg = e.message.trimmed();
    if (msg.isEmpty())
        msg = QStringLiteral("Unknown database error");
    f.message = msg;
    f.statement = statement;
    return f;
}

Failure requestFailure(const QString& message)
{
    Failure f;
    f.number = QStringLiteral("-1");
    f.message = message;
    return f;
}

QString errorText(const Failure& f)
{
    return QStringLiteral("ErrorNo = %1, ErrorMsg = %2").arg(f.number, f.message);
}

} // namespace

// The common frame of one operation: envelope, connection, timing, outcome.
class SqlDataServer::Call
{
public:
    Call(const Options& options, int& elapsed, const QString& contactNumber, QString& debugInfo)
        : options_(options), elapsed_(elapsed), contactNumber_(contactNumber),
          debugInfo_(debugInfo), label_(debugInfo)
    {
        elapsed_ = -2;
    }

    ~Call()
    {
        // Whatever the call left open is rolled back before the connection serves another.
        transaction_.reset();
        release();
    }

    // Takes an envelope apart; false with a failure when it is malformed.
    bool unpack(const QString& envelope, QString& body)
    {
        const qsizetype sep = envelope.indexOf(QLatin1String(";;"));
        if (sep < 0) {
            failure_ = requestFailure(QStringLiteral("The request holds no connection part."));
            return false;
        }
        try {
            const QString cs = UnscrambleHex(envelope.left(sep), options_.table);
            if (connectionString_.isNull())
                connectionString_ = cs;
        } catch (const std::exception& e) {
            failure_ = requestFailure(
                QStringLiteral("The connection part of the request does not decode: %1")
                    .arg(QString::fromUtf8(e.what())));
            return false;
        }
        body = envelope.mid(sep + 2);
        return true;
    }

    bool decode(const QString& body, SqlBatch& batch)
    {
        // Counted before anything is built: a batch of many small statements takes far more
        // memory taken apart than its bytes.
        if (options_.maxBatchStatements > 0 &&
            body.count(QLatin1String(kBatchSeparator)) >= options_.maxBatchStatements) {
            failure_ = requestFailure(
                QStringLiteral("The request holds more statements than the %1 a call may send.")
                    .arg(options_.maxBatchStatements));
            return false;
        }
        try {
            batch = DecodeBody(body);
            return true;
        } catch (const std::exception& e) {
            failure_ = requestFailure(
                QStringLiteral("The request is malformed: %1").arg(QString::fromUtf8(e.what())));
            return false;
        }
    }

    void startClock() { start_ = TickCount(); }

    EngineConnection* open()
    {
        if (conn_)
            return conn_.get();
        key_ = connectionString_.toStdString();
        while (std::unique_ptr<EngineConnection> kept = KeptEngineConnections().take(key_)) {
            // The reset the last call sent is read here; a session it could not reset is
            // closed, and the next kept one or a new one serves.
            if (!kept->isBroken() && kept->finishResetSession()) {
                conn_ = std::move(kept);
                conn_->startCall();
                conn_->setAnswerLimit(options_.maxAnswerBytes);
                return conn_.get();
            }
        }

        // Only a new connection needs the string's parts.
        const ConnectionString cs = ConnectionString::parse(connectionString_);
        EngineError error;
        std::unique_ptr<EngineConnection> conn = OpenEngine(options_, cs, error);
        if (!conn) {
            failure_ = fromError(error, QString());
            openFailed_ = true;
            return nullptr;
        }
        const QString schemaError = sql_dialect::ensureSchema(*conn);
        if (!schemaError.isEmpty()) {
            failure_ = requestFailure(QStringLiteral("The database could not be prepared: ") +
                                      schemaError);
            openFailed_ = true;
            return nullptr;
        }
        conn->startCall();
        conn->setAnswerLimit(options_.maxAnswerBytes);
        conn_ = std::move(conn);
        return conn_.get();
    }

    // Hands the connection back for the next call; a broken one is closed instead.
    void release()
    {
        if (!conn_)
            return;
        if (options_.resetSessions && !conn_->startResetSession()) {
            conn_.reset();
            return;
        }
        KeptEngineConnections().give(key_, std::move(conn_));
    }

    EngineConnection& conn() { return *conn_; }

    bool begin()
    {
        transaction_.reset();
        transaction_.emplace(conn());
        if (!transaction_->active()) {
            failure_ = fromError(transaction_->error(), QString());
            transaction_.reset();
            return false;
        }
        return true;
    }

    bool commit()
    {
        if (!transaction_ || !transaction_->commit()) {
            failure_ = fromError(transaction_ ? transaction_->error() : EngineError(), QString(),
                                 failure_.sqlNo);
            return false;
        }
        transaction_.reset();
        return true;
    }

    // Undoes the open transaction, if any.
    void rollback() { transaction_.reset(); }

    // Binds and runs one statement (kept prepared by the connection).
    bool run(const SqlStatement& s, int sqlNo, int* rows = nullptr)
    {
        if (!conn().exec(s, rows)) {
            failure_ = fromError(conn().error(), s.text, sqlNo);
            return false;
        }
        return true;
    }

    // Runs a batch; on a failure, failure() names the failing statement and its number.
    bool runBatch(const SqlBatch& batch, int& rows)
    {
        int failedAt = -1;
        if (!conn().execBatch(batch, rows, failedAt)) {
            if (failedAt == EngineConnection::kTransactionNotBegun) {
                failure_ = fromError(conn().error(), QString(), 0);
                return false;
            }
            const int at = std::clamp(failedAt, 0, int(batch.size()) - 1);
            failure_ = fromError(conn().error(), batch.value(at).text, at + 1);
            return false;
        }
        return true;
    }

    // Runs a batch and commits it, in one exchange where the engine allows; on a failure,
    // failure() names the failing statement and its number (0 when the transaction did not
    // begin, the batch's size when the commit failed).
    bool runBatchThenCommit(const SqlBatch& batch, int& rows)
    {
        int failedAt = -1;
        if (transaction_ && transaction_->commitAfter(batch, rows, failedAt)) {
            transaction_.reset();
            return true;
        }
        const EngineError error = transaction_ ? transaction_->error() : EngineError();
        if (failedAt == EngineConnection::kTransactionNotBegun)
            failure_ = fromError(error, QString(), 0);
        else if (failedAt < 0)
            failure_ = fromError(error, QString(), int(batch.size()));
        else {
            const int at = std::clamp(failedAt, 0, int(batch.size()) - 1);
            failure_ = fromError(error, batch.value(at).text, at + 1);
        }
        return false;
    }

    bool query(const SqlStatement& s, std::optional<Recordset>& out, RowSink* rows = nullptr)
    {
        Recordset rs;
        conn().setRowSink(rows);
        const bool read = conn().query(s, rs);
        conn().setRowSink(nullptr);
        if (!read) {
            failure_ = fromError(conn().error(), s.text);
            return false;
        }
        out = std::move(rs);
        return true;
    }

    // Two queries in one exchange where the engine allows; a failure names the failing one.
    bool queryTwo(const SqlStatement& first, const SqlStatement& second,
                  std::optional<Recordset>& firstOut, std::optional<Recordset>& secondOut)
    {
        Recordset one;
        Recordset two;
        int failedAt = 0;
        if (!conn().queryTwo(first, second, one, two, failedAt)) {
            failure_ = fromError(conn().error(), failedAt == 0 ? first.text : second.text);
            return false;
        }
        firstOut = std::move(one);
        secondOut = std::move(two);
        return true;
    }

    Engine engine() const { return conn_->engine(); }

    enum class Once { Applied, Repeated, Failed };
    // Runs a batch in the open transaction with the record of its identity and commits. A batch
    // whose identity is recorded (earlier, or by a sending that committed while this one waited
    // on its locks) leaves nothing of its own and gives the recorded outcome in rows and text.
    Once applyOnce(const BatchIdentity& id, qint64 digest, const SqlBatch& batch, int& rows,
                   QString* text = nullptr)
    {
        std::optional<applied_batches::Record> record;
        // SQLite holds the write lock from the beginning: a known identity runs nothing at all.
        if (engine() == Engine::Sqlite) {
            if (!applied_batches::Find(conn(), id, record)) {
                failure_ = fromError(conn().error(), QString());
                return Once::Failed;
            }
            if (record)
                return repeated(*record, digest, rows, text);
        }
        int recordRows = 0;
        if (runBatch(batch, rows)) {
            if (runBatchThenCommit(
                    {applied_batches::Insert(id, digest, rows, text ? *text : QString())},
                    recordRows))
                return Once::Applied;
            // The record goes with the commit: to the caller its failure is the commit's.
            failure_.sqlNo = int(batch.size());
        }
        // On PostgreSQL a repeat runs until it meets the first sending's record or its rows.
        rollback();
        if (!conn_ || conn_->isBroken() || conn_->error().connectionLost)
            return Once::Failed;
        const Failure failed = failure_;
        if (!applied_batches::Find(conn(), id, record) || !record) {
            failure_ = failed;
            markLockWait();
            return Once::Failed;
        }
        return repeated(*record, digest, rows, text);
    }

    // A repeat sending that waited past the lock wait may have waited on an earlier sending of
    // the same call that is still running and may yet commit: it is answered as a failure a
    // retry can mend, and the retry then finds that sending's record. The first sending of a
    // call has no earlier one: what it waited on is another session's lock, told as such.
    void markLockWait()
    {
        if (CurrentBatchIsRepeat() && applied_batches::IsLockWait(failure_.number))
            failure_.number = QString::fromLatin1(applied_batches::kEarlierSendingCode);
    }

    // The outcome of an applied identity, or the refusal of a call that is not the one applied.
    Once repeated(const applied_batches::Record& record, qint64 digest, int& rows, QString* text)
    {
        rollback();
        if (record.digest != digest) {
            failure_ = Failure{0, QString::fromLatin1(applied_batches::kIdentityTakenCode),
                               QStringLiteral("The request carries the identity of another "
                                              "request, already applied; it is refused."),
                               QString()};
            return Once::Failed;
        }
        rows = int(record.outcome);
        if (text)
            *text = record.outcomeText;
        return Once::Repeated;
    }

    // After a call that recorded an identity has its answer, outside any transaction: when a
    // pass is due, the connection goes to the clearing thread, which hands it back to the kept
    // ones afterwards, and the call returns without waiting for it.
    void clearOldRecordsLater()
    {
        if (!conn_ || conn_->isBroken() || !applied_batches::ClearingDue(key_))
            return;
        // Held through a shared box, as the pass is copied around before it runs.
        auto conn = std::make_shared<std::unique_ptr<EngineConnection>>(std::move(conn_));
        applied_batches::ClearLater([conn, key = key_, reset = options_.resetSessions] {
            EngineConnection& c = **conn;
            // What the call changed in its session is undone before the pass runs in it.
            if (reset && (!c.startResetSession() || !c.finishResetSession()))
                return;
            // The clearing is the road's own work, with a time of its own.
            c.startCall();
            applied_batches::ClearOld(c);
            KeptEngineConnections().give(key, std::move(*conn));
        });
    }

    void succeed()
    {
        elapsed_ = int(TicksBetween(start_, TickCount()));
        debugInfo_ = QStringLiteral("OK");
    }

    // Sets DebugInfo, writes the error-log row and drops a connection that may be broken.
    void fail(bool withSqlNo)
    {
        rollback();
        const QString text =
            withSqlNo ? QStringLiteral("SQLno = %1 %2").arg(failure_.sqlNo).arg(errorText(failure_))
                      : errorText(failure_);
        debugInfo_ = text;
        elapsed_ = -2;
        const bool lost = conn_ && (conn_->isBroken() || conn_->error().connectionLost);
        logError(text);
        if (lost)
            conn_.reset();
        else
            release();
    }

    Failure& failure() { return failure_; }

private:
    void logError(const QString& text)
    {
        if (connectionString_.isEmpty())
            return;
        // A connection that just failed to open would fail again (and wait again on a lock).
        if (!conn_ && openFailed_)
            return;
        if (!conn_) {
            const Failure kept = failure_;
            const bool opened = open() != nullptr;
            failure_ = kept;
            if (!opened)
                return;
        }
        if (conn().isBroken())
            return;
        // The row has its own time, after a call that used all of its own.
        conn().startCall();
        const SqlStatement row =
            Insert("SQLerrorLog")
                .value("LastUpdatedDate",
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .value("ContactNumber", contactNumber_)
                .value("DebugInfo", label_)
                .value("SQLstatement", failure_.statement)
                .value("ErrorDescription", text);
        conn().exec(row); // a failure to write the log is ignored
    }

    const Options& options_;
    int& elapsed_;
    const QString& contactNumber_;
    QString& debugInfo_;
    const QString label_;
    QString connectionString_;
    std::string key_;
    std::unique_ptr<EngineConnection> conn_;
    bool openFailed_ = false;
    Failure failure_;
    quint32 start_ = 0;
    // Declared last: it rolls back before anything else of the call goes.
    std::optional<TransactionGuard> transaction_;
};

namespace
{
std::atomic<quint64>& callsServed()
{
    static std::atomic<quint64> n{0};
    return n;
}
} // namespace

quint64 SqlDataServer::CallsServed()
{
    return callsServed().load();
}

SqlDataServer::SqlDataServer(Options options) : options_(std::move(options)) {}

std::unique_ptr<EngineConnection> SqlDataServer::openConnection(const QString& connectionString,
                                                                EngineError& error) const
{
    return OpenEngine(options_, ConnectionString::parse(connectionString), error);
}

bool SqlDataServer::LastCommandCommitted() const
{
    return lastCommandCommitted;
}

size_t SqlDataServer::keptConnectionCount()
{
    return KeptEngineConnections().count();
}

void SqlDataServer::setKeptConnectionLimit(size_t limit)
{
    KeptEngineConnections().setLimit(limit);
}

void SqlDataServer::closeThreadConnections()
{
    // A clearing pass under way hands its connection back when it ends: it is closed too.
    applied_batches::WaitForClearing(60000);
    KeptEngineConnections().closeAll();
}

int SqlDataServer::ExecuteSQL(const QString& strSQL, int& ElapsedMSec, const QString& ContactNumber,
                              QString& DebugInfo)
{
    Call call(options_, ElapsedMSec, ContactNumber, DebugInfo);
    callsServed().fetch_add(1, std::memory_order_relaxed);
    QString body;
    SqlBatch batch;
    if (!call.unpack(strSQL, body) || !call.decode(body, batch)) {
        call.fail(true);
        return -2;
    }
    return execute(call, batch);
}

int SqlDataServer::execute(Call& call, const SqlBatch& batch)
{
    call.startClock();
    const BatchIdentity& id = CurrentBatchIdentity();
    if (!call.open() || !call.begin()) {
        call.failure().sqlNo = 0;
        call.markLockWait();
        call.fail(true);
        return -2;
    }
    int rows = 0;
    if (id.isNull() || batch.isEmpty()) {
        if (!call.runBatchThenCommit(batch, rows)) {
            call.fail(true);
            return -2;
        }
    } else {
        if (call.applyOnce(id, applied_batches::DigestOf('B', batch), batch, rows) ==
            Call::Once::Failed) {
            call.fail(true);
            return -2;
        }
    }
    if (rows < 0)
        rows = 0;
    call.succeed();
    if (!id.isNull() && !batch.isEmpty())
        call.clearOldRecordsLater();
    return rows;
}

namespace
{

// Whether the envelope would hand the statements back exactly as they are: a statement text
// holding a marker would be cut apart, an empty one without values would be skipped, and a
// date-time would come back to the second in local time. Raises UncarriableText for a NUL in a
// text value, as writing the envelope does.
bool carriedAsIs(const SqlBatch& batch)
{
    bool asIs = true;
    for (const SqlStatement& s : batch) {
        if ((s.text.isEmpty() && s.params.isEmpty()) ||
            s.text.contains(QLatin1String(kBatchSeparator)) ||
            s.text.contains(QLatin1String(kValueMarker)))
            asIs = false;
        for (const FieldValue& v : s.params) {
            if (v.isDateTime())
                asIs = false;
            else if (v.isText())
                CheckStorableText(v.text());
        }
    }
    return asIs;
}

// Whether the session writes its envelopes as they are ("LAN" mode) behind a prefix that is the
// connection part and its end mark, nothing after.
bool asIsPrefix(const SessionState& session)
{
    const QString& prefix = session.RequestPrefix;
    return session.ConnectionMode == QLatin1String("LAN") &&
           prefix.indexOf(QLatin1String(";;")) == prefix.size() - 2;
}

} // namespace

int SqlDataServer::ExecuteBatch(const SessionState& session, const SqlBatch& batch,
                                int& ElapsedMSec, const QString& ContactNumber, QString& DebugInfo)
{
    const QString& prefix = session.RequestPrefix;
    if (!asIsPrefix(session) || !carriedAsIs(batch))
        return DataServer::ExecuteBatch(session, batch, ElapsedMSec, ContactNumber, DebugInfo);
    Call call(options_, ElapsedMSec, ContactNumber, DebugInfo);
    callsServed().fetch_add(1, std::memory_order_relaxed);
    QString body;
    if (!call.unpack(prefix, body)) {
        call.fail(true);
        return -2;
    }
    return execute(call, batch);
}

QString SqlDataServer::GetNextTransactionNumber(const QString& strParms, int& ElapsedMSec,
                                                const QString& ContactNumber, QString& DebugInfo)
{
    Call call(options_, ElapsedMSec, ContactNumber, DebugInfo);
    callsServed().fetch_add(1, std::memory_order_relaxed);
    QString body;
    if (!call.unpack(strParms, body)) {
        call.fail(false);
        return QString();
    }
    const QString letter = body.left(1);
    // Trimmed as the stored team codes are, so that the highest number and the new row agree.
    const QString team = SqlText(FieldValue(body.mid(1, 99)), 99);
    if (letter.isEmpty() || team.isEmpty()) {
        call.failure() =
            requestFailure(QStringLiteral("The numbering request names no letter and team."));
        call.fail(false);
        return QString();
    }
    call.startClock();
    if (!call.open()) {
        call.fail(false);
        return QString();
    }

    // A repeat of a reservation whose answer was lost gives the number it reserved.
    const BatchIdentity& id = CurrentBatchIdentity();
    const qint64 digest = applied_batches::DigestOf('N', {SqlStatement(letter + team)});
    // The unique index on (team, number) backs the lock: a clash is retried a few times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!call.begin()) {
            call.markLockWait();
            call.fail(false);
            return QString();
        }
        if (call.engine() == Engine::Postgres) {
            const QByteArray digest = QCryptographicHash::hash(
                (team.toUpper() + QLatin1Char('|') + letter.toUpper()).toUtf8(),
                QCryptographicHash::Sha256);
            qint64 key = 0;
            memcpy(&key, digest.constData(), sizeof key);
            if (!call.run(SqlStatement(QStringLiteral("SELECT pg_advisory_xact_lock(?)"),
                                       {FieldValue(key)}),
                          0)) {
                call.markLockWait();
                call.fail(false);
                return QString();
            }
        }
        if (!id.isNull()) {
            std::optional<applied_batches::Record> record;
            if (!applied_batches::Find(call.conn(), id, record)) {
                call.failure() = fromError(call.conn().error(), QString());
                call.markLockWait();
                call.fail(false);
                return QString();
            }
            QString number;
            int rows = 0;
            if (record && call.repeated(*record, digest, rows, &number) == Call::Once::Failed) {
                call.markLockWait();
                call.fail(false);
                return QString();
            }
            if (record) {
                call.succeed();
                return number;
            }
        }
        std::optional<Recordset> max;
        // Only numbers of the reserved form count: another stored value of the same letter
        // ("F9-REF-0001") must not stop the numbering. The team's numbers of the letter are
        // read highest first from the header's index, which holds the team's and the number's
        // keys; PostgreSQL keeps those in their bytes' order, which its pattern operators
        // compare and order by. A letter and ten digits order alike as texts and as keys.
        const bool pg = call.engine() == Engine::Postgres;
        const SqlStatement maxQuery(
            QStringLiteral("SELECT Transaction_Number FROM Transactions WHERE "
                           "quor_key(NoOrganisme) = quor_key(?) AND quor_key(Transaction_Number) "
                           "%1 quor_key(?) AND quor_key(Transaction_Number) %2 quor_key(?) AND "
                           "LENGTH(Transaction_Number) = 11 AND %3 ORDER BY "
                           "quor_key(Transaction_Number) %4 LIMIT 1")
                .arg(
                    pg ? QStringLiteral("~>=~") : QStringLiteral(">="),
                    pg ? QStringLiteral("~<~") : QStringLiteral("<"),
                    sql_dialect::tenDigitsTest(call.engine(), QStringLiteral("Transaction_Number")),
                    pg ? QStringLiteral("USING ~>~ NULLS LAST") : QStringLiteral("DESC")),
            {team, letter + QLatin1Char('0'), letter + QLatin1Char(':')});
        if (!call.query(maxQuery, max)) {
            call.markLockWait();
            call.fail(false);
            return QString();
        }
        QString highest = max->isEmpty() ? QString() : max->value(0, 0).toText();
        if (highest.isEmpty())
            highest = QStringLiteral("00000000000");
        const qint64 next = highest.mid(1, 10).toLongLong() + 1;
        const QString number = letter + QStringLiteral("%1").arg(next, 10, 10, QLatin1Char('0'));
        if (!call.run(Insert("Transactions", team)
                          .value("Transaction_Number", number)
                          .value("Status", "Deleted"),
                      0)) {
            const bool clash = attempt < 4;
            if (clash) {
                call.rollback();
                continue;
            }
            call.markLockWait();
            call.fail(false);
            return QString();
        }
        if (!id.isNull() && !call.run(applied_batches::Insert(id, digest, 0, number), 0)) {
            call.markLockWait();
            call.fail(false);
            return QString();
        }
        if (!call.commit()) {
            call.markLockWait();
            call.fail(false);
            return QString();
        }
        call.succeed();
        return number;
    }
    call.markLockWait();
    call.fail(false);
    return QString();
}

std::optional<Recordset> SqlDataServer::ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                                 const QString& ContactNumber, QString& DebugInfo)
{
    return ReturnRs(strSQL, ElapsedMSec, ContactNumber, DebugInfo, nullptr);
}

std::optional<Recordset> SqlDataServer::ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                                 const QString& ContactNumber, QString& DebugInfo,
                                                 RowSink* rows)
{
    Call call(options_, ElapsedMSec, ContactNumber, DebugInfo);
    callsServed().fetch_add(1, std::memory_order_relaxed);
    QString body;
    SqlBatch batch;
    if (!call.unpack(strSQL, body) || !call.decode(body, batch)) {
        call.fail(false);
        return std::nullopt;
    }
    call.startClock();
    std::optional<Recordset> rs;
    if (!call.open() || !call.query(batch.value(0), rs, rows)) {
        call.fail(false);
        return std::nullopt;
    }
    call.succeed();
    return rs;
}

std::optional<Recordset> SqlDataServer::ReturnQuery(const SessionState& session,
                                                    const SqlStatement& query, int& ElapsedMSec,
                                                    const QString& ContactNumber,
                                                    QString& DebugInfo)
{
    const QString& prefix = session.RequestPrefix;
    if (!asIsPrefix(session) || !carriedAsIs(SqlBatch{query}))
        return DataServer::ReturnQuery(session, query, ElapsedMSec, ContactNumber, DebugInfo);
    Call call(options_, ElapsedMSec, ContactNumber, DebugInfo);
    callsServed().fetch_add(1, std::memory_order_relaxed);
    QString body;
    if (!call.unpack(prefix, body)) {
        call.fail(false);
        return std::nullopt;
    }
    call.startClock();
    std::optional<Recordset> rs;
    if (!call.open() || !call.query(query, rs)) {
        call.fail(false);
        return std::nullopt;
    }
    call.succeed();
    return rs;
}

std::optional<Recordset> SqlDataServer::ExecSQLReturnRs(const QString& execSQL,
                                                        const QString& rsetSQL, int& ElapsedMSec,
                                                        const QString& ContactNumber,
                                                        QString& DebugInfo)
{
    Call call(options_, ElapsedMSec, ContactNumber, DebugInfo);
    callsServed().fetch_add(1, std::memory_order_relaxed);
    lastCommandCommitted = false;
    QString execBody;
    QString rsetBody;
    SqlBatch command;
    SqlBatch query;
    if (!call.unpack(execSQL, execBody) || !call.unpack(rsetSQL, rsetBody) ||
        !call.decode(execBody, command) || !call.decode(rsetBody, query)) {
        call.fail(false);
        return std::nullopt;
    }
    call.startClock();
    if (!call.open()) {
        call.fail(false);
        return std::nullopt;
    }
    if (!command.isEmpty()) {
        // One command, not split at the batch separator.
        const SqlStatement whole = command.size() == 1 ? command.first() : SqlStatement(execBody);
        if (!call.begin()) {
            call.markLockWait();
            call.fail(false);
            return std::nullopt;
        }
        int rows = 0;
        const BatchIdentity& id = CurrentBatchIdentity();
        const bool done = id.isNull() ? call.runBatchThenCommit({whole}, rows)
                                      : call.applyOnce(id, applied_batches::DigestOf('C', {whole}),
                                                       {whole}, rows) != Call::Once::Failed;
        if (!done) {
            call.fail(false);
            return std::nullopt;
        }
        lastCommandCommitted = true;
    }
    std::optional<Recordset> rs;
    if (!call.query(query.value(0), rs)) {
        call.fail(false);
        return std::nullopt;
    }
    call.succeed();
    if (!command.isEmpty() && !CurrentBatchIdentity().isNull())
        call.clearOldRecordsLater();
    return rs;
}

QDateTime SqlDataServer::ReturnTwoRs(const QString& strSQL1, const QString& strSQL2,
                                     std::optional<Recordset>& RSet1,
                                     std::optional<Recordset>& RSet2, int& ElapsedMSec,
                                     const QString& ContactNumber, QString& DebugInfo)
{
    Call call(options_, ElapsedMSec, ContactNumber, DebugInfo);
    callsServed().fetch_add(1, std::memory_order_relaxed);
    QString body1;
    QString body2;
    SqlBatch q1;
    SqlBatch q2;
    if (!call.unpack(strSQL1, body1) || !call.unpack(strSQL2, body2) || !call.decode(body1, q1) ||
        !call.decode(body2, q2)) {
        call.fail(false);
        return ZeroDateTime();
    }
    call.startClock();
    std::optional<Recordset> rs1;
    std::optional<Recordset> rs2;
    if (!call.open() || !call.queryTwo(q1.value(0), q2.value(0), rs1, rs2)) {
        call.fail(false);
        return ZeroDateTime();
    }
    RSet1 = std::move(rs1);
    RSet2 = std::move(rs2);
    call.succeed();
    return QDateTime::currentDateTime();
}

} // namespace quorvane::core
