#pragma once

#include "core/data/connection_string.h"
#include "core/data/engine_connection.h"

#include <chrono>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;
struct pg_result;

namespace quorvane::core
{

// A connection to a PostgreSQL server through libpq: values travel as parameters of the
// extended protocol, statements stay prepared on the server (a bounded number, the least
// recently used closed), large results arrive row by row, a batch travels in one pipeline, and
// no wait is without end (statement and lock time limits on the server, TCP keepalives, and a
// limit on every wait for an answer).
class PgConnection : public EngineConnection
{
public:
    struct Settings {
        QString host;
        int port = 0;
        QString database;
        QString user;
        QString password;
        // Longest a statement may run, and wait for a lock, on the server.
        int statementTimeoutMs = 60000;
        int lockTimeoutMs = 10000;
        // Connections serve callers who do not trust each other (the data service): a login
        // role that can make itself more than a plain owner of its database is refused, at
        // the connection and again as each call ends, since it may be granted meanwhile.
        bool refusePrivilegedRole = false;

        // What a connection string names (server name as host when no Host is given, the
        // database name folded as PostgreSQL folds it, the limits it sets).
        static Settings from(const ConnectionString& cs);
    };

    // The planner and sort settings every session takes, each unless the server's administrator
    // set it for the server, the login role or the database, whose choice prevails.
    struct SessionSetting {
        const char* name;
        const char* value;
    };
    static constexpr SessionSetting kSessionSettingList[] = {
        {"jit", "off"}, {"plan_cache_mode", "force_custom_plan"}, {"work_mem", "16MB"}};
    // The same in the client library's options form, for the benchmarks' own connections.
    // A marked statement runs under the first, every other one under the second (the session's
    // own mode), each sent only where the session is not known to be in that mode already.
    static constexpr const char* kKeepPlans = "SET plan_cache_mode = force_generic_plan";
    static constexpr const char* kPlanEachRun = "SET plan_cache_mode = force_custom_plan";
    static constexpr const char* kSessionSettings =
        "-c jit=off -c plan_cache_mode=force_custom_plan -c work_mem=16MB";

    // One boolean: whether the session's login role, or a role it may take on, can do more than
    // own its database: a superuser, a role that may replicate, pass row security, read or
    // write the server's files or run its programs, read or write every table of every
    // database, end other sessions, or (before PostgreSQL 16) create roles, which there may
    // grant itself any of those.
    static constexpr const char* kPrivilegedRoleTest =
        "SELECT EXISTS (SELECT 1 FROM pg_roles r WHERE pg_has_role(session_user, r.oid, 'MEMBER') "
        "AND (r.rolsuper OR r.rolreplication OR r.rolbypassrls OR (r.rolcreaterole AND "
        "current_setting('server_version_num')::int < 160000) OR r.rolname IN "
        "('pg_read_server_files', 'pg_write_server_files', 'pg_execute_server_program', "
        "'pg_read_all_data', 'pg_write_all_data', 'pg_signal_backend')))";
    static constexpr const char* kPrivilegedRoleCode = "42501";
    // Turns the server's check for a vanished client on (servers from 14). The connection's own
    // limits came with it (its start-up options) and come back with RESET ALL; this check is
    // set again after it.
    static constexpr const char* kCheckInterval = "SET client_connection_check_interval = 250";

    static std::unique_ptr<PgConnection> open(const Settings& settings, EngineError& error);
    ~PgConnection() override;

    Engine engine() const override { return Engine::Postgres; }
    bool exec(const SqlStatement& statement, int* rows = nullptr) override;
    bool query(const SqlStatement& statement, Recordset& out) override;
    bool queryTwo(const SqlStatement& first, const SqlStatement& second, Recordset& firstOut,
                  Recordset& secondOut, int& failedAt) override;
    bool execBatch(const SqlBatch& batch, int& lastRows, int& failedAt) override;
    bool execBatchThenCommit(const SqlBatch& batch, int& lastRows, int& failedAt) override;
    bool execText(const QString& sql) override;
    QStringList columnsOf(const QString& table) override;
    bool isBroken() override;
    bool startResetSession() override;
    bool finishResetSession() override;
    // Starts the call's one deadline: every exchange of the call ends with it.
    void startCall() override;

    // Statements kept prepared on the server (the tests look at their bound).
    size_t preparedCount() const { return prepared_.size(); }
    // Exchanges with the server so far (each one a round trip), for the tests of batches.
    unsigned long exchanges() const { return exchanges_; }
    static constexpr size_t kPreparedLimit = 64;
    // Round trips to a server of every connection of this process so far: the times a
    // connection, having sent, waited for an answer (the tests of reads sent together).
    static unsigned long roundTripsOfProcess();

    // Tests: the next n commits of this process after the first passFirst ones are carried out
    // by the server, then their connection is closed before the answer is taken in, as when
    // the link breaks there.
    static void loseAnswersAfterCommit(int n, int passFirst = 0);

private:
    struct Prepared {
        std::string name;
        std::list<QString>::iterator use;
        // The size of its last result, the room the next one takes at once.
        Recordset::Room room;
    };
    // One statement ready to send: its prepared name, whether it must be prepared first, and its
    // values as text.
    struct Outgoing {
        std::string name;
        std::string sql;
        bool prepare = false;
        QString text;
        std::vector<std::string> values;
        std::vector<char> isNull;
    };

    // One read on its way: what goes before and after it, and the statement itself.
    struct Read {
        Outgoing o;
        std::vector<const char*> before;
        std::vector<const char*> after;
    };

    PgConnection(pg_conn* conn, const Settings& settings);
    bool openExchange();
    bool readOut(const SqlStatement& s, Read& read);
    bool sendRead(const Read& read);
    bool sendTwo(const SqlStatement& first, const SqlStatement& second, Recordset& firstOut,
                 Recordset& secondOut, int& failedAt);
    bool takeRead(const SqlStatement& s, const Read& read, Recordset& result);
    static std::vector<std::string> sessionSets(pg_conn* conn);
    // ownWork: the connection's own work between calls (a reset), which has its own time.
    void startExchange(bool ownWork = false);
    bool endBackend();
    void failTimeLimit();
    bool pipeline(const SqlBatch& batch, int& lastRows, int& failedAt, bool commit);
    bool sendText(const char* sql);
    bool setCheckInterval();
    bool sendPendingBegin();
    bool readBegin();
    bool readSetting(int& failedAt, int at);
    bool outgoing(const SqlStatement& s, Outgoing& out);
    // A run of one plain insert's rows as one insert over arrays, one a column (see pg_batch).
    bool arrayOutgoing(const SqlBatch& batch, int first, int rows, const QString& text,
                       Outgoing& out);
    void failNul();
    bool send(const Outgoing& o);
    bool sync();
    bool flush();
    bool wait(bool forWrite);
    pg_result* next();
    void failFrom(pg_result* r);
    void failLost(const QString& message);
    void drainToSync();
    void forget(const QString& text);
    void remember(const Outgoing& o);
    void closeForgotten();
    void settleReset();

    pg_conn* conn_;
    Settings settings_;
    // The SET statements of the session settings the administrator left to the program, sent
    // again after each reset.
    std::vector<std::string> sessionSets_;
    // Whether the road chose the session's plan cache mode (the administrator did not): then a
    // statement marked to keep its plan is run with the plan made once without its values.
    bool ownPlanMode_ = false;
    // The plan cache mode the session is in, as far as the connection knows: the session's own
    // (plan each run), the kept plans', or not known (after a failure or a rollback, which may
    // have taken a SET back, and after a reset). A run of marked reads, such as a list read
    // page after page, then sends the mode once rather than twice a page.
    enum class PlanMode { EachRun, Kept, Unknown };
    PlanMode planMode_ = PlanMode::EachRun;
    // The SET that puts the session in the mode a statement needs, or null where it is there.
    const char* planModeFor(bool keep);
    bool sendOwnPlanMode(bool& sent);
    int answerLimitMs_;
    std::chrono::steady_clock::time_point deadline_{};
    // A call still running at its limit is cancelled on the server, whatever the statements did
    // to the session's own limit (a SET statement_timeout = 0, say); one that goes on after the
    // cancel (a cancel caught in PL/pgSQL) has its backend ended from a connection of its own a
    // moment later. Outside a call each exchange has the limit to itself.
    int callLimitMs_;
    bool inCall_ = false;
    std::chrono::steady_clock::time_point callCancelAt_{};
    std::chrono::steady_clock::time_point cancelAt_{};
    std::chrono::steady_clock::time_point endAt_{};
    bool cancelSent_ = false;
    bool ended_ = false;
    std::unordered_map<QString, Prepared> prepared_;
    std::list<QString> recent_;
    std::vector<std::string> toClose_;
    unsigned long counter_ = 0;
    unsigned long exchanges_ = 0;
    bool awaiting_ = false;
    // BEGIN waits to travel with the first statement of the transaction, and sent but not yet
    // answered.
    bool pendingBegin_ = false;
    bool beginSent_ = false;
    // A session reset sent and not yet read (see startResetSession): the syncs its answers end
    // with, one or two where a rollback went first; none while no reset is on its way.
    int resetSyncs_ = 0;
};

} // namespace quorvane::core
