#include "core/data/pg_connection.h"

#include "core/data/pq_api.h"
#include "core/data/utf8_text.h"

#include <cstdlib>
#include <cstring>

// A PostgreSQL connection between two callers: what a call left in the session undone, and a
// backend that outlived its call ended.
namespace quorvane::core
{

namespace
{
// The columns of the reset's last answer (see startResetSession).
constexpr const char* kResetCheckColumn = "quorvane_sql_prepared";
} // namespace

// Ends the connection's backend from a connection of its own, for a call that went on past its
// cancel; its link then breaks, and the call ends with it. False when the side connection could
// not be made or not ask (the role at its connection limit, say): the caller tries again.
bool PgConnection::endBackend()
{
    const int pid = conn_ ? pq().PQbackendPID(conn_) : 0;
    if (pid <= 0)
        return true;
    const std::string host = Utf8Text::encode(settings_.host);
    const std::string port = settings_.port > 0 ? std::to_string(settings_.port) : std::string();
    const std::string db = Utf8Text::encode(settings_.database);
    const std::string user = Utf8Text::encode(settings_.user);
    const std::string password = Utf8Text::encode(settings_.password);
    const char* keys[] = {
        "host",    "port", "dbname", "user", "password", "connect_timeout", "application_name",
        "options", nullptr};
    const char* values[] = {host.c_str(),     port.empty() ? nullptr : port.c_str(),
                            db.c_str(),       user.c_str(),
                            password.c_str(), "5",
                            "quorvane",       "-c statement_timeout=5000",
                            nullptr};
    pg_conn* side = pq().PQconnectdbParams(keys, values, 0);
    bool asked = false;
    if (side && pq().PQstatus(side) == CONNECTION_OK) {
        const std::string text = std::to_string(pid);
        const char* params[] = {text.c_str()};
        if (PGresult* r = pq().PQexecParams(side, "SELECT pg_terminate_backend($1::int)", 1,
                                            nullptr, params, nullptr, nullptr, 0)) {
            asked = pq().PQresultStatus(r) == PGRES_TUPLES_OK;
            pq().PQclear(r);
        }
    }
    pq().PQfinish(side);
    return asked;
}

bool PgConnection::startResetSession()
{
    if (!conn_)
        return false;
    if (resetSyncs_ > 0)
        return true;
    // DISCARD ALL would do the same but cannot run in the reset's one pipeline and would drop
    // the statements kept prepared; DISCARD SEQUENCES forgets what lastval() and currval()
    // would tell the next caller of another caller's rows.
    static const char* const kReset[] = {
        "SET SESSION AUTHORIZATION DEFAULT", "RESET ALL",    "CLOSE ALL",        "UNLISTEN *",
        "SELECT pg_advisory_unlock_all()",   "DISCARD TEMP", "DISCARD SEQUENCES"};
    // The call is over: what follows is the connection's own work. RESET ALL and the session's
    // settings put the plan mode back to the session's own; a reset that fails closes the
    // connection.
    inCall_ = false;
    planMode_ = PlanMode::Unknown;
    startExchange(true);
    // A transaction a statement opened itself ends first, on its own, so that the reset is not
    // part of it. An idle session has none to end, and a rollback there only draws a warning,
    // which the library would print on the program's error output at every call.
    int syncs = 1;
    if (pq().PQtransactionStatus(conn_) != PQTRANS_IDLE) {
        if (!sendText("ROLLBACK") || !sync())
            return false;
        syncs = 2;
    }
    for (const char* text : kReset)
        if (!sendText(text))
            return false;
    if (pq().PQserverVersion(conn_) >= 140000 && !sendText(kCheckInterval))
        return false;
    for (const std::string& set : sessionSets_)
        if (!sendText(set.c_str()))
            return false;
    // The statements a call prepared by name, or removed, would answer the next caller's
    // statements of those names; the role may have been granted more since the last look.
    static const std::string kCheck =
        std::string("SELECT (SELECT count(*) FROM pg_prepared_statements WHERE from_sql) AS ") +
        kResetCheckColumn + ", (SELECT count(*) FROM pg_prepared_statements WHERE NOT from_sql), ";
    const std::string check =
        kCheck + (settings_.refusePrivilegedRole ? "(" + std::string(kPrivilegedRoleTest) + ")"
                                                 : std::string("false"));
    if (!sendText(check.c_str()) || !sync())
        return false;
    resetSyncs_ = syncs;
    return true;
}

bool PgConnection::finishResetSession()
{
    if (!conn_)
        return false;
    const int expected = resetSyncs_;
    if (expected == 0)
        return true;
    resetSyncs_ = 0;
    // The connection may have waited longer than an answer's limit since the reset was sent.
    startExchange(true);
    bool ok = true;
    bool checked = false;
    // What the reset found: statements the call prepared or removed itself, and a role that has
    // become privileged.
    bool statementsTouched = false;
    bool privileged = false;
    for (int syncs = 0; syncs < expected && conn_;) {
        pg_result* r = next();
        if (!r) {
            if (!conn_ || pq().PQstatus(conn_) != CONNECTION_OK)
                return false;
            continue;
        }
        const ExecStatusType st = pq().PQresultStatus(r);
        if ((st == PGRES_FATAL_ERROR || st == PGRES_PIPELINE_ABORTED) && ok) {
            failFrom(r);
            ok = false;
        }
        if (st == PGRES_TUPLES_OK && pq().PQnfields(r) == 3 && pq().PQntuples(r) == 1 &&
            std::strcmp(pq().PQfname(r, 0), kResetCheckColumn) == 0) {
            checked = true;
            const long long fromSql = std::atoll(pq().PQgetvalue(r, 0, 0));
            const long long kept = std::atoll(pq().PQgetvalue(r, 0, 1));
            statementsTouched =
                fromSql != 0 || kept != (long long)(prepared_.size() + toClose_.size());
            privileged = pq().PQgetvalue(r, 0, 2)[0] == 't';
        }
        pq().PQclear(r);
        if (st == PGRES_PIPELINE_SYNC)
            ++syncs;
    }
    if (!ok || !conn_ || !checked)
        return false;
    if (privileged) {
        error_.code = QString::fromLatin1(kPrivilegedRoleCode);
        error_.message = QStringLiteral("The PostgreSQL role of the data service has been given "
                                        "more than the program needs.");
        return false;
    }
    if (statementsTouched) {
        // The program's own statements are prepared again as they come.
        prepared_.clear();
        recent_.clear();
        toClose_.clear();
        if (!sendText("DEALLOCATE ALL") || !sync())
            return false;
        drainToSync();
    }
    return ok && conn_;
}

// A reset still on its way is read before anything else goes out on the connection, so that
// its answers are not taken for those of the next statement. A session it could not reset is
// closed: the statement then fails as on any closed connection.
void PgConnection::settleReset()
{
    if (resetSyncs_ > 0 && !finishResetSession() && conn_) {
        pq().PQfinish(conn_);
        conn_ = nullptr;
    }
}

} // namespace quorvane::core
