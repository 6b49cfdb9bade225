#include "core/data/sql_data_server.h"

#include "core/data/connection_string.h"
#include "core/data/insert.h"
#include "core/data/sql_dialect.h"
#include "core/data/transaction_guard.h"
#include "core/values/deployment_settings.h"
#include "core/values/tick_counter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <memory>
#include <optional>
#include <unordered_map>

namespace quorvane::core
{

QDateTime ZeroDateTime()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

namespace
{

constexpr int kStatementCacheSize = 64;
constexpr int kDefaultSqliteTimeoutMs = 5000;

// One kept connection: the database handle and its prepared statements.
struct Pooled {
    QString name;
    Engine engine = Engine::Sqlite;
    QHash<QString, std::shared_ptr<QSqlQuery>> statements;

    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }
};

// This thread's kept connections, by connection string. Closed when the thread ends.
struct ThreadPool {
    std::unordered_map<std::string, std::unique_ptr<Pooled>> byKey;

    void drop(const std::string& key)
    {
        auto it = byKey.find(key);
        if (it == byKey.end())
            return;
        const QString name = it->second->name;
        it->second->statements.clear();
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            if (db.isValid())
                db.close();
        }
        byKey.erase(it);
        QSqlDatabase::removeDatabase(name);
    }
    void dropAll()
    {
        while (!byKey.empty())
            drop(byKey.begin()->first);
    }
    ~ThreadPool() { dropAll(); }
};

ThreadPool& threadPool()
{
    thread_local ThreadPool pool;
    return pool;
}

// A failure turned into the texts of DebugInfo and the error log.
struct Failure {
    int sqlNo = 0;
    QString number;
    QString message;
    QString statement;
};

Failure fromError(const QSqlError& e, const QString& statement, int sqlNo = 0)
{
    Failure f;
    f.sqlNo = sqlNo;
    f.number =
        e.nativeErrorCode().isEmpty() ? QString::number(-int(e.type()) - 1) : e.nativeErrorCode();
    QString msg = e.databaseText().trimmed();
    if (msg.isEmpty())
        msg = e.driverText().trimmed();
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

    Pooled* open()
    {
        if (pooled_)
            return pooled_;
        const ConnectionString cs = ConnectionString::parse(connectionString_);
        key_ = connectionString_.toStdString();
        ThreadPool& pool = threadPool();
        auto it = pool.byKey.find(key_);
        if (it != pool.byKey.end()) {
            QSqlDatabase db = it->second->db();
            if (db.isOpen()) {
                pooled_ = it->second.get();
                return pooled_;
            }
            pool.drop(key_);
        }

        auto p = std::make_unique<Pooled>();
        p->name = QStringLiteral("quorvane-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
        const bool sqlite = cs.driver == QLatin1String("QSQLITE") ||
                            (cs.driver.isEmpty() && !options_.localServerName.isEmpty() &&
                             cs.server.compare(options_.localServerName, Qt::CaseInsensitive) == 0);
        p->engine = sqlite ? Engine::Sqlite : Engine::Postgres;
        QSqlDatabase db = QSqlDatabase::addDatabase(
            sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), p->name);
        if (sqlite) {
            QString file = cs.file;
            if (file.isEmpty()) {
                if (QFileInfo(cs.database).isAbsolute())
                    file = cs.database;
                else if (options_.localDatabaseFile)
                    file = options_.localDatabaseFile(cs.database);
                else
                    file =
                        ProgramPath(QStringLiteral("MSDE2000/Data/%1_Data.MDF").arg(cs.database));
            }
            QDir().mkpath(QFileInfo(file).absolutePath());
            db.setDatabaseName(file);
            db.setConnectOptions(
                QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1")
                    .arg(cs.timeoutMs > 0 ? cs.timeoutMs : kDefaultSqliteTimeoutMs));
        } else {
            db.setHostName(cs.host.isEmpty() ? cs.server.toLower() : cs.host);
            if (cs.port > 0)
                db.setPort(cs.port);
            // Database names are not case-sensitive for the program; PostgreSQL folds them.
            db.setDatabaseName(cs.database.toLower());
            db.setUserName(cs.user);
            db.setPassword(cs.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=quorvane"));
        }
        db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        const auto dropNew = [&]() {
            const QString name = p->name;
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        };
        if (!db.open()) {
            failure_ = fromError(db.lastError(), QString());
            dropNew();
            return nullptr;
        }
        if (sqlite) {
            if (!sql_dialect::prepareSqliteConnection(db)) {
                failure_ = requestFailure(
                    QStringLiteral("The SQLite driver gives no access to its handle."));
                db.close();
                dropNew();
                return nullptr;
            }
            QSqlQuery pragma(db);
            pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
            pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
        const QString schemaError = sql_dialect::ensureSchema(p->engine, db);
        if (!schemaError.isEmpty()) {
            failure_ = requestFailure(QStringLiteral("The database could not be prepared: ") +
                                      schemaError);
            db.close();
            dropNew();
            return nullptr;
        }
        pooled_ = p.get();
        pool.byKey.emplace(key_, std::move(p));
        return pooled_;
    }

    bool begin()
    {
        transaction_.reset();
        transaction_.emplace(pooled_->db(), pooled_->engine);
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
            failure_ = fromError(transaction_ ? transaction_->error() : QSqlError(), QString(),
                                 failure_.sqlNo);
            return false;
        }
        transaction_.reset();
        return true;
    }

    // Undoes the open transaction, if any.
    void rollback() { transaction_.reset(); }

    // Prepares (or takes from the cache), binds and runs one statement.
    QSqlQuery* run(const SqlStatement& s, int sqlNo)
    {
        auto& cache = pooled_->statements;
        std::shared_ptr<QSqlQuery> q = cache.value(s.text);
        if (!q) {
            q = std::make_shared<QSqlQuery>(pooled_->db());
            q->setForwardOnly(true);
            if (!q->prepare(s.text)) {
                failure_ = fromError(q->lastError(), s.text, sqlNo);
                return nullptr;
            }
            if (cache.size() >= kStatementCacheSize)
                cache.clear();
            cache.insert(s.text, q);
        }
        for (int i = 0; i < s.params.size(); ++i)
            q->bindValue(i, s.params[i].toVariant());
        if (!q->exec()) {
            failure_ = fromError(q->lastError(), s.text, sqlNo);
            cache.remove(s.text);
            return nullptr;
        }
        return q.get();
    }

    bool query(const SqlStatement& s, std::optional<Recordset>& out)
    {
        QSqlQuery* q = run(s, 0);
        if (!q)
            return false;
        const QSqlRecord rec = q->record();
        QStringList columns;
        columns.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            columns.append(rec.fieldName(i));
        Recordset rs(columns);
        if (q->size() > 0)
            rs.reserveRows(q->size());
        const int n = int(columns.size());
        while (q->next()) {
            for (int i = 0; i < n; ++i)
                rs.appendValue(FieldValue::fromVariant(q->value(i)));
        }
        if (q->lastError().isValid()) {
            failure_ = fromError(q->lastError(), s.text);
            q->finish();
            return false;
        }
        q->finish();
        out = std::move(rs);
        return true;
    }

    Engine engine() const { return pooled_->engine; }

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
        logError(text);
        if (pooled_) {
            QSqlDatabase db = pooled_->db();
            const bool lost = !db.isOpen() || db.lastError().type() == QSqlError::ConnectionError ||
                              (engine() == Engine::Postgres && !isAlive());
            pooled_ = nullptr;
            if (lost)
                threadPool().drop(key_);
        }
    }

    Failure& failure() { return failure_; }

private:
    bool isAlive()
    {
        QSqlQuery q(pooled_->db());
        return q.exec(QStringLiteral("SELECT 1"));
    }

    void logError(const QString& text)
    {
        if (connectionString_.isEmpty())
            return;
        if (!pooled_) {
            const Failure kept = failure_;
            const bool opened = open() != nullptr;
            failure_ = kept;
            if (!opened)
                return;
        }
        QSqlDatabase db = pooled_->db();
        if (!db.isOpen())
            return;
        const SqlStatement row =
            Insert("SQLerrorLog")
                .value("LastUpdatedDate",
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .value("ContactNumber", contactNumber_)
                .value("DebugInfo", label_)
                .value("SQLstatement", failure_.statement)
                .value("ErrorDescription", text);
        QSqlQuery q(db);
        if (!q.prepare(row.text))
            return;
        for (const FieldValue& v : row.params)
            q.addBindValue(v.toVariant());
        q.exec(); // a failure to write the log is ignored
    }

    const Options& options_;
    int& elapsed_;
    const QString& contactNumber_;
    QString& debugInfo_;
    const QString label_;
    QString connectionString_;
    std::string key_;
    Pooled* pooled_ = nullptr;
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

void SqlDataServer::closeThreadConnections()
{
    threadPool().dropAll();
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
    call.startClock();
    if (!call.open() || !call.begin()) {
        call.failure().sqlNo = 0;
        call.fail(true);
        return -2;
    }
    int rows = 0;
    int sqlNo = 0;
    for (const SqlStatement& s : batch) {
        ++sqlNo;
        QSqlQuery* q = call.run(s, sqlNo);
        if (!q) {
            call.fail(true);
            return -2;
        }
        rows = q->numRowsAffected();
        if (rows < 0)
            rows = 0;
        q->finish();
    }
    call.failure().sqlNo = sqlNo;
    if (!call.commit()) {
        call.fail(true);
        return -2;
    }
    call.succeed();
    return rows;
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

    // The unique index on (team, number) backs the lock: a clash is retried a few times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!call.begin()) {
            call.fail(false);
            return QString();
        }
        if (call.engine() == Engine::Postgres) {
            const QByteArray digest = QCryptographicHash::hash(
                (team.toUpper() + QLatin1Char('|') + letter.toUpper()).toUtf8(),
                QCryptographicHash::Sha256);
            qint64 key = 0;
            memcpy(&key, digest.constData(), sizeof key);
            QSqlQuery* lock = call.run(
                SqlStatement(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {FieldValue(key)}),
                0);
            if (!lock) {
                call.fail(false);
                return QString();
            }
            lock->finish();
        }
        std::optional<Recordset> max;
        const SqlStatement maxQuery(
            QStringLiteral("SELECT MAX(Transaction_Number) FROM Transactions WHERE NoOrganisme = ? "
                           "AND Transaction_Number >= ? AND Transaction_Number < ? "
                           "AND LENGTH(Transaction_Number) = 11"),
            {team, letter + QLatin1Char('0'), letter + QLatin1Char(':')});
        if (!call.query(maxQuery, max)) {
            call.fail(false);
            return QString();
        }
        QString highest = max->value(0, 0).toText();
        if (highest.isEmpty())
            highest = QStringLiteral("00000000000");
        const qint64 next = highest.mid(1, 10).toLongLong() + 1;
        const QString number = letter + QStringLiteral("%1").arg(next, 10, 10, QLatin1Char('0'));
        QSqlQuery* ins = call.run(Insert("Transactions", team)
                                      .value("Transaction_Number", number)
                                      .value("Status", "Deleted"),
                                  0);
        if (!ins) {
            const bool clash = attempt < 4;
            if (clash) {
                call.rollback();
                continue;
            }
            call.fail(false);
            return QString();
        }
        ins->finish();
        if (!call.commit()) {
            call.fail(false);
            return QString();
        }
        call.succeed();
        return number;
    }
    call.fail(false);
    return QString();
}

std::optional<Recordset> SqlDataServer::ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                                 const QString& ContactNumber, QString& DebugInfo)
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
    if (!call.open() || !call.query(batch.value(0), rs)) {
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
            call.fail(false);
            return std::nullopt;
        }
        QSqlQuery* q = call.run(whole, 0);
        if (!q) {
            call.fail(false);
            return std::nullopt;
        }
        q->finish();
        if (!call.commit()) {
            call.fail(false);
            return std::nullopt;
        }
    }
    std::optional<Recordset> rs;
    if (!call.query(query.value(0), rs)) {
        call.fail(false);
        return std::nullopt;
    }
    call.succeed();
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
    if (!call.open() || !call.query(q1.value(0), rs1) || !call.query(q2.value(0), rs2)) {
        call.fail(false);
        return ZeroDateTime();
    }
    RSet1 = std::move(rs1);
    RSet2 = std::move(rs2);
    call.succeed();
    return QDateTime::currentDateTime();
}

} // namespace quorvane::core
