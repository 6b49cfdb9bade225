#include "core/data/pg_connection.h"

#include "core/data/pg_values.h"
#include "core/data/pq_api.h"
#include "core/data/sql_dialect.h"
#include "core/data/utf8_text.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <poll.h>

namespace quorvane::core
{

namespace
{
std::atomic<unsigned long>& roundTrips()
{
    static std::atomic<unsigned long> n{0};
    return n;
}

// PostgreSQL's numbered placeholders for "?", leaving quoted texts, quoted names, dollar-quoted
// bodies and comments alone.
std::string numberedPlaceholders(const std::string& sql)
{
    std::string out;
    out.reserve(sql.size() + 16);
    int n = 0;
    const size_t len = sql.size();
    for (size_t i = 0; i < len; ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            const size_t end = sql.find(c, i + 1);
            const size_t stop = end == std::string::npos ? len : end + 1;
            out.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '-' && i + 1 < len && sql[i + 1] == '-') {
            const size_t end = sql.find('\n', i);
            const size_t stop = end == std::string::npos ? len : end;
            out.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '/' && i + 1 < len && sql[i + 1] == '*') {
            const size_t end = sql.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? len : end + 2;
            out.append(sql, i, stop - i);
            i = stop - 1;
        } else if (c == '$') {
            size_t j = i + 1;
            while (j < len && (std::isalnum(static_cast<unsigned char>(sql[j])) || sql[j] == '_'))
                ++j;
            if (j < len && sql[j] == '$' &&
                (j == i + 1 || !std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
                const std::string tag = sql.substr(i, j - i + 1);
                const size_t end = sql.find(tag, j + 1);
                const size_t stop = end == std::string::npos ? len : end + tag.size();
                out.append(sql, i, stop - i);
                i = stop - 1;
            } else {
                out.push_back(c);
            }
        } else if (c == '?') {
            out.push_back('$');
            out += std::to_string(++n);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

bool lostState(const char* sqlstate)
{
    if (!sqlstate)
        return false;
    const std::string s(sqlstate);
    return s.rfind("08", 0) == 0 || s == "57P01" || s == "57P02" || s == "57P03";
}

// How long a cancelled call may take to end before its backend is ended.
constexpr int kEndGraceMs = 1000;
constexpr int kEndRetryMs = 250;

} // namespace

PgConnection::Settings PgConnection::Settings::from(const ConnectionString& cs)
{
    Settings s;
    s.host = cs.host.isEmpty() ? cs.server.toLower() : cs.host;
    s.port = cs.port;
    // Database names are not case-sensitive for the program; PostgreSQL folds them.
    s.database = cs.database.toLower();
    s.user = cs.user;
    s.password = cs.password;
    if (cs.timeoutMs > 0)
        s.lockTimeoutMs = cs.timeoutMs;
    if (cs.statementTimeoutMs > 0)
        s.statementTimeoutMs = cs.statementTimeoutMs;
    return s;
}

std::unique_ptr<PgConnection> PgConnection::open(const Settings& s, EngineError& error)
{
    QString why;
    if (!Pq(&why)) {
        error.code = QStringLiteral("-1");
        error.message = QStringLiteral("the PostgreSQL client library cannot be loaded: ") + why;
        error.connectionLost = true;
        return nullptr;
    }
    // The client library reads each detail up to a NUL: "secret\0x" would log in as "secret".
    for (const QString* detail : {&s.host, &s.database, &s.user, &s.password}) {
        if (detail->contains(QChar(0))) {
            error.code = QStringLiteral("28P01");
            error.message = QStringLiteral("The connection details hold a NUL character; they "
                                           "are refused as a wrong password.");
            return nullptr;
        }
    }
    const std::string host = Utf8Text::encode(s.host);
    const std::string port = s.port > 0 ? std::to_string(s.port) : std::string();
    const std::string db = Utf8Text::encode(s.database);
    const std::string user = Utf8Text::encode(s.user);
    const std::string password = Utf8Text::encode(s.password);
    // No statement of the program gains from compiling its plan: JIT only adds its start-up time
    // to the large reads. A kept statement is planned for the values of each run: after five runs
    // the server would otherwise settle on one plan for any value, which reads a customer's
    // 20,000 lines among 3,000,000 in two and a half times the time of the plan made for them. The
    // client library reads PGOPTIONS only where no options are given, so the environment's come
    // first here, and the program's limits after them prevail. A list's sort keeps its rows in
    // memory: at the server's default of 4 MB, the sort of a customer's 20,000 invoice lines or
    // of a team's 50,000 items went to disk and took twice the time of the rest of the read.
    std::string options = qEnvironmentVariable("PGOPTIONS").trimmed().toStdString();
    if (!options.empty())
        options += ' ';
    options += "-c statement_timeout=" + std::to_string(s.statementTimeoutMs) +
               " -c lock_timeout=" + std::to_string(s.lockTimeoutMs);
    // Keepalives find a server that went away; the user timeout, one that stopped reading.
    const char* keys[] = {"host",
                          "port",
                          "dbname",
                          "user",
                          "password",
                          "connect_timeout",
                          "application_name",
                          "keepalives",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "tcp_user_timeout",
                          "options",
                          "client_encoding",
                          nullptr};
    const char* values[] = {host.c_str(),
                            port.empty() ? nullptr : port.c_str(),
                            db.c_str(),
                            user.c_str(),
                            password.c_str(),
                            "10",
                            "quorvane",
                            "1",
                            "30",
                            "10",
                            "3",
                            "60000",
                            options.c_str(),
                            "UTF8",
                            nullptr};
    pg_conn* conn = pq().PQconnectdbParams(keys, values, 0);
    if (!conn || pq().PQstatus(conn) != CONNECTION_OK) {
        error.code = QStringLiteral("-1");
        error.message = conn ? QString::fromUtf8(pq().PQerrorMessage(conn)).trimmed()
                             : QStringLiteral("out of memory");
        error.connectionLost = true;
        pq().PQfinish(conn);
        return nullptr;
    }
    // A batch goes to the server whole, its COMMIT included. Without this check a statement
    // still running when the client died would run on and commit a batch whose caller was told
    // it failed (and may send it again). Servers before 14 lack the setting.
    if (pq().PQserverVersion(conn) >= 140000) {
        if (PGresult* r = pq().PQexec(conn, kCheckInterval))
            pq().PQclear(r);
    }
    std::vector<std::string> sets = sessionSets(conn);
    for (const std::string& set : sets)
        if (PGresult* r = pq().PQexec(conn, set.c_str()))
            pq().PQclear(r);
    if (s.refusePrivilegedRole) {
        PGresult* r = pq().PQexec(conn, kPrivilegedRoleTest);
        const bool plain = r && pq().PQresultStatus(r) == PGRES_TUPLES_OK &&
                           pq().PQntuples(r) == 1 && pq().PQgetvalue(r, 0, 0)[0] == 'f';
        if (r)
            pq().PQclear(r);
        if (!plain) {
            error.code = QString::fromLatin1(kPrivilegedRoleCode);
            error.message = QStringLiteral(
                "The PostgreSQL role of the data service can do more than the program needs (a "
                "superuser, or one that can create roles, replicate, pass row security, or read "
                "or write the server's files or run its programs): nothing is served through "
                "it.");
            pq().PQfinish(conn);
            return nullptr;
        }
    }
    if (pq().PQsetnonblocking(conn, 1) != 0 || pq().PQenterPipelineMode(conn) != 1) {
        error.code = QStringLiteral("-1");
        error.message = QString::fromUtf8(pq().PQerrorMessage(conn)).trimmed();
        pq().PQfinish(conn);
        return nullptr;
    }
    std::unique_ptr<PgConnection> c(new PgConnection(conn, s));
    c->ownPlanMode_ = std::any_of(sets.begin(), sets.end(), [](const std::string& set) {
        return set.rfind("SET plan_cache_mode ", 0) == 0;
    });
    c->sessionSets_ = std::move(sets);
    return c;
}

// The program's session settings less those the administrator gave the server (its
// configuration file or command line), the role or the database (ALTER ROLE / ALTER DATABASE
// ... SET), as SET statements. The connection's start-up options
// would hide the administrator's choice, so they are set once the session has begun.
std::vector<std::string> PgConnection::sessionSets(pg_conn* conn)
{
    std::string names;
    for (const SessionSetting& setting : kSessionSettingList)
        names += std::string(names.empty() ? "'" : ", '") + setting.name + "'";
    const std::string text = "SELECT name FROM pg_settings WHERE name IN (" + names +
                             ") AND source IN ('configuration file', 'command line', 'database', "
                             "'user', 'database user')";
    std::vector<std::string> kept;
    if (PGresult* r = pq().PQexec(conn, text.c_str())) {
        if (pq().PQresultStatus(r) == PGRES_TUPLES_OK)
            for (int row = 0; row < pq().PQntuples(r); ++row)
                kept.emplace_back(pq().PQgetvalue(r, row, 0));
        pq().PQclear(r);
    }
    std::vector<std::string> sets;
    for (const SessionSetting& setting : kSessionSettingList)
        if (std::find(kept.begin(), kept.end(), setting.name) == kept.end())
            sets.push_back(std::string("SET ") + setting.name + " = '" + setting.value + "'");
    return sets;
}

PgConnection::PgConnection(pg_conn* conn, const Settings& settings)
    : conn_(conn), settings_(settings),
      answerLimitMs_(settings.statementTimeoutMs + settings.lockTimeoutMs + 15000),
      callLimitMs_(settings.statementTimeoutMs)
{
}

void PgConnection::startCall()
{
    inCall_ = true;
    callCancelAt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(callLimitMs_);
}

// Each exchange has the time of an answer and, within it, the time it may run on the server:
// within a call, what is left of the call's.
void PgConnection::startExchange(bool ownWork)
{
    const auto now = std::chrono::steady_clock::now();
    deadline_ = now + std::chrono::milliseconds(answerLimitMs_);
    cancelAt_ = inCall_ && !ownWork ? callCancelAt_ : now + std::chrono::milliseconds(callLimitMs_);
    cancelSent_ = false;
    ended_ = false;
}

void PgConnection::failTimeLimit()
{
    error_.code = QStringLiteral("57014");
    error_.message = QStringLiteral("The call ran past its time limit of %1 s and was ended.")
                         .arg(callLimitMs_ / 1000.0);
    // The call itself is what took the time: it is not a link to mend by trying again.
    error_.connectionLost = false;
}

PgConnection::~PgConnection()
{
    if (conn_)
        pq().PQfinish(conn_);
}

bool PgConnection::isBroken()
{
    return !conn_ || pq().PQstatus(conn_) != CONNECTION_OK;
}

void PgConnection::failLost(const QString& message)
{
    error_.code = QStringLiteral("-1");
    error_.message = message;
    error_.connectionLost = true;
    if (conn_) {
        pq().PQfinish(conn_);
        conn_ = nullptr;
    }
    prepared_.clear();
    recent_.clear();
    toClose_.clear();
    pendingBegin_ = false;
    beginSent_ = false;
    resetSyncs_ = 0;
    if (ended_)
        failTimeLimit();
}

void PgConnection::failFrom(pg_result* r)
{
    const char* state = r ? pq().PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    error_.code = state ? QString::fromLatin1(state) : QStringLiteral("-1");
    QString message =
        QString::fromUtf8(r ? pq().PQresultErrorMessage(r) : pq().PQerrorMessage(conn_));
    if (message.trimmed().isEmpty() && conn_)
        message = QString::fromUtf8(pq().PQerrorMessage(conn_));
    error_.message = message.trimmed();
    if (error_.message.isEmpty())
        error_.message = QStringLiteral("Unknown database error");
    error_.connectionLost = lostState(state) || (conn_ && pq().PQstatus(conn_) != CONNECTION_OK);
    if (ended_ || (cancelSent_ && error_.code == QLatin1String("57014")))
        failTimeLimit();
}

bool PgConnection::wait(bool forWrite)
{
    auto now = std::chrono::steady_clock::now();
    if (!cancelSent_ && now >= cancelAt_) {
        cancelSent_ = true;
        endAt_ = now + std::chrono::milliseconds(kEndGraceMs);
        if (PGcancel* cancel = pq().PQgetCancel(conn_)) {
            char why[256];
            pq().PQcancel(cancel, why, sizeof why);
            pq().PQfreeCancel(cancel);
        }
    }
    // A cancel can be caught (EXCEPTION WHEN query_canceled), and the server's own check for a
    // vanished client turned off: the backend is ended rather than left running with its locks.
    if (cancelSent_ && !ended_ && now >= endAt_) {
        ended_ = endBackend();
        now = std::chrono::steady_clock::now();
        // A side connection refused (the role at its connection limit while others close) is
        // tried again a moment later, within the answer's limit.
        if (!ended_)
            endAt_ = now + std::chrono::milliseconds(kEndRetryMs);
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - now).count();
    if (left <= 0) {
        failLost(QStringLiteral("The database server did not answer within %1 s.")
                     .arg(answerLimitMs_ / 1000));
        return false;
    }
    pollfd p{pq().PQsocket(conn_), short(POLLIN | (forWrite ? POLLOUT : 0)), 0};
    long long timeout = std::min<long long>(left, 1000);
    if (!cancelSent_ || !ended_) {
        const auto next = cancelSent_ ? endAt_ : cancelAt_;
        timeout = std::clamp<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count(), 1, timeout);
    }
    const int rc = ::poll(&p, 1, int(timeout));
    if (rc < 0 && errno != EINTR) {
        failLost(QStringLiteral("The connection to the database server failed."));
        return false;
    }
    return true;
}

bool PgConnection::flush()
{
    for (;;) {
        const int rc = pq().PQflush(conn_);
        if (rc == 0)
            return true;
        if (rc < 0) {
            failLost(QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed());
            return false;
        }
        if (!wait(true))
            return false;
        // Answers that arrive meanwhile are taken in, so that neither side waits on the other.
        if (!pq().PQconsumeInput(conn_)) {
            failLost(QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed());
            return false;
        }
    }
}

unsigned long PgConnection::roundTripsOfProcess()
{
    return roundTrips().load();
}

pg_result* PgConnection::next()
{
    // The first answer waited for after sending ends a round trip.
    if (awaiting_) {
        awaiting_ = false;
        roundTrips().fetch_add(1, std::memory_order_relaxed);
    }
    while (conn_ && pq().PQisBusy(conn_)) {
        if (!flush() || !wait(false))
            return nullptr;
        if (!pq().PQconsumeInput(conn_)) {
            failLost(QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed());
            return nullptr;
        }
    }
    return conn_ ? pq().PQgetResult(conn_) : nullptr;
}

void PgConnection::drainToSync()
{
    while (conn_) {
        pg_result* r = next();
        if (!r) {
            if (!conn_ || pq().PQstatus(conn_) != CONNECTION_OK)
                return;
            continue;
        }
        const ExecStatusType st = pq().PQresultStatus(r);
        pq().PQclear(r);
        if (st == PGRES_PIPELINE_SYNC)
            return;
        if (st == PGRES_FATAL_ERROR && pq().PQstatus(conn_) != CONNECTION_OK)
            return;
    }
}

bool PgConnection::outgoing(const SqlStatement& s, Outgoing& o)
{
    o.text = s.text;
    auto it = prepared_.find(s.text);
    if (it != prepared_.end()) {
        o.name = it->second.name;
        o.prepare = false;
        recent_.splice(recent_.begin(), recent_, it->second.use);
    } else {
        o.name = "q" + std::to_string(++counter_);
        o.prepare = true;
        o.sql = sql_dialect::withSqliteNullOrder(numberedPlaceholders(Utf8Text::encode(s.text)),
                                                 &Schema::instance());
    }
    o.values.resize(size_t(s.params.size()));
    o.isNull.assign(size_t(s.params.size()), 0);
    for (int i = 0; i < s.params.size(); ++i) {
        std::string& out = o.values[size_t(i)];
        out.clear();
        bool isNull = false;
        if (!pg_values::appendParameter(s.params[i], out, isNull)) {
            failNul();
            return false;
        }
        o.isNull[size_t(i)] = isNull ? 1 : 0;
    }
    return true;
}

void PgConnection::failNul()
{
    error_.code = QStringLiteral("-1");
    error_.message =
        QStringLiteral("A text value holds the character NUL, which the database cannot store.");
    error_.connectionLost = false;
}

bool PgConnection::send(const Outgoing& o)
{
    if (o.prepare && !pq().PQsendPrepare(conn_, o.name.c_str(), o.sql.c_str(), 0, nullptr)) {
        failLost(QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed());
        return false;
    }
    std::vector<const char*> values(o.values.size());
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = o.isNull[i] ? nullptr : o.values[i].c_str();
    if (!pq().PQsendQueryPrepared(conn_, o.name.c_str(), int(values.size()), values.data(), nullptr,
                                  nullptr, 0)) {
        failLost(QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed());
        return false;
    }
    return true;
}

bool PgConnection::sync()
{
    ++exchanges_;
    awaiting_ = true;
    if (!pq().PQpipelineSync(conn_)) {
        failLost(QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed());
        return false;
    }
    return flush();
}

void PgConnection::remember(const Outgoing& o)
{
    recent_.push_front(o.text);
    prepared_.emplace(o.text, Prepared{o.name, recent_.begin(), {}});
    while (prepared_.size() > kPreparedLimit) {
        auto old = prepared_.find(recent_.back());
        toClose_.push_back(old->second.name);
        prepared_.erase(old);
        recent_.pop_back();
    }
}

void PgConnection::forget(const QString& text)
{
    auto it = prepared_.find(text);
    if (it == prepared_.end())
        return;
    toClose_.push_back(it->second.name);
    recent_.erase(it->second.use);
    prepared_.erase(it);
}

// Statements dropped from the cache are closed on the server once no transaction is open
// (a close inside a failed transaction would be refused).
void PgConnection::closeForgotten()
{
    if (toClose_.empty() || !conn_ || pq().PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    std::vector<std::string> names;
    names.swap(toClose_);
    startExchange(true);
    for (const std::string& n : names) {
        const std::string sql = "DEALLOCATE " + n;
        if (!pq().PQsendQueryParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0)) {
            failLost(QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed());
            return;
        }
    }
    if (!sync())
        return;
    drainToSync();
}

bool PgConnection::sendText(const char* sql)
{
    if (!pq().PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0)) {
        failLost(QString::fromUtf8(pq().PQerrorMessage(conn_)).trimmed());
        return false;
    }
    return true;
}

// A transaction's BEGIN goes out ahead of its first statement, in the same exchange.
bool PgConnection::sendPendingBegin()
{
    if (!pendingBegin_)
        return true;
    pendingBegin_ = false;
    if (!sendText("BEGIN"))
        return false;
    beginSent_ = true;
    return true;
}

// Takes in the answer to a BEGIN sent ahead; false, with the error, when it failed (what
// followed it in the exchange is then answered as aborted).
bool PgConnection::readBegin()
{
    if (!beginSent_)
        return true;
    beginSent_ = false;
    pg_result* r = next();
    if (!r)
        return false;
    const bool ok = pq().PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        failFrom(r);
    pq().PQclear(r);
    next();
    return ok;
}

bool PgConnection::execText(const QString& sql)
{
    settleReset();
    if (!conn_) {
        failLost(QStringLiteral("The connection to the database server is closed."));
        return false;
    }
    // A transaction begins with its first statement, in the same exchange; one that ends before
    // any statement went out began nowhere but here.
    if (sql == QLatin1String("BEGIN")) {
        pendingBegin_ = true;
        return true;
    }
    if (pendingBegin_ && (sql == QLatin1String("ROLLBACK") || sql == QLatin1String("COMMIT"))) {
        pendingBegin_ = false;
        return true;
    }
    // Undoing a call's work is the connection's own, past the call's limit too.
    startExchange(sql == QLatin1String("ROLLBACK"));
    const std::string text = Utf8Text::encode(sql);
    // What the text runs (a function's own statements) is planned in the session's own mode. A
    // transaction's end runs as it is: after a failure within it nothing else would run. A
    // rollback, or a failure, may take back a mode set within the transaction.
    const bool ends =
        sql.startsWith(QLatin1String("COMMIT")) || sql.startsWith(QLatin1String("ROLLBACK"));
    bool ownModeSent = false;
    if (!ends && !sendOwnPlanMode(ownModeSent)) {
        planMode_ = PlanMode::Unknown;
        return false;
    }
    if (sql.startsWith(QLatin1String("ROLLBACK")))
        planMode_ = PlanMode::Unknown;
    if (!sendPendingBegin() || !sendText(text.c_str()) || !sync()) {
        planMode_ = PlanMode::Unknown;
        return false;
    }
    if (ownModeSent)
        drainToSync();
    bool ok = readBegin();
    if (!conn_)
        return false;
    for (;;) {
        pg_result* r = next();
        if (!r)
            break;
        const ExecStatusType st = pq().PQresultStatus(r);
        if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && ok) {
            failFrom(r);
            ok = false;
        }
        pq().PQclear(r);
    }
    drainToSync();
    if (!ok)
        planMode_ = PlanMode::Unknown;
    if (ok && sql.startsWith(QLatin1String("COMMIT")) | sql.startsWith(QLatin1String("ROLLBACK")))
        closeForgotten();
    return ok && conn_;
}

QStringList PgConnection::columnsOf(const QString& table)
{
    Recordset rs;
    QStringList names;
    if (!query(SqlStatement(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                           "WHERE table_schema = current_schema() AND "
                                           "table_name = ? ORDER BY ordinal_position"),
                            {table.toLower()}),
               rs))
        return names;
    for (int r = 0; r < rs.rowCount(); ++r)
        names.append(rs.value(r, 0).toText());
    return names;
}

} // namespace quorvane::core
