// The data road against a hostile environment: locks, odd stored numbers, failures after a
// commit, costly patterns, odd texts, many failures on one connection, file modes.
#include "core/data/data_server_identity.h"
#include "core/data/kept_plan.h"
#include "core/data/pending_save.h"
#include "core/data/pg_connection.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

class DataRoadBounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.prepareSession(session);
        session.CurrentWindowName = QStringLiteral("Bounds");
        SetMessageHandler([this](const MessageRequest& r) {
            dialogs.append(r.text);
            return r.buttons == MsgButtons::OkCancel ? MsgAnswer::Ok : MsgAnswer::Yes;
        });
    }
    void TearDown() override { SetMessageHandler({}); }

    void useConnectionString(const QString& cs)
    {
        session.RequestPrefix = ScrambleToHex(cs, session.scrambleTable) + QStringLiteral(";;");
    }

    int exec(const SqlBatch& batch, QString& debug)
    {
        int elapsed = 0;
        return session.dataServer->ExecuteSQL(PackSQL(session, batch), elapsed, QString(), debug);
    }

    std::optional<Recordset> read(const SqlStatement& s, QString& debug)
    {
        int elapsed = 0;
        return session.dataServer->ReturnRs(PackSQL(session, s), elapsed, QString(), debug);
    }

    Recordset query(const SqlStatement& s)
    {
        QString debug = QStringLiteral("Test");
        auto rs = read(s, debug);
        EXPECT_EQ(debug, QStringLiteral("OK"));
        return rs.value_or(Recordset());
    }

    // A second connection of its own to the same database.
    std::unique_ptr<EngineConnection> other()
    {
        EngineError error;
        auto c = static_cast<SqlDataServer&>(*session.dataServer)
                     .openConnection(db.connectionString(), error);
        EXPECT_TRUE(c) << error.message.toStdString();
        return c;
    }

    // The writing calls of the data road, each sending one row of Transactions.
    enum class WritingCall { Batch, Command, Number };
    static constexpr WritingCall kWritingCalls[] = {WritingCall::Batch, WritingCall::Command,
                                                    WritingCall::Number};
    static const char* name(WritingCall op)
    {
        return op == WritingCall::Batch     ? "a batch"
               : op == WritingCall::Command ? "a command"
                                            : "a number";
    }
    static SqlStatement lockedInsert()
    {
        return SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                           "Transaction_Number) VALUES (?, ?)"),
                            {QStringLiteral("TEAM"), QStringLiteral("L1")});
    }
    // One sending through the data access; its DebugInfo.
    QString write(WritingCall op)
    {
        QString debug = QStringLiteral("Test");
        int elapsed = 0;
        switch (op) {
        case WritingCall::Batch:
            exec({lockedInsert()}, debug);
            break;
        case WritingCall::Command:
            session.dataServer->ExecSQLReturnRs(PackSQL(session, lockedInsert()),
                                                PackSQL(session, SqlStatement("SELECT 1")), elapsed,
                                                QString(), debug);
            break;
        case WritingCall::Number:
            session.dataServer->GetNextTransactionNumber(
                PackSQL(session, SqlStatement(QStringLiteral("FTEAM"))), elapsed, QString(), debug);
            break;
        }
        return debug;
    }
    // Another session holds Transactions for writing until the returned connection ends its
    // transaction.
    std::unique_ptr<EngineConnection> holdTransactions()
    {
        auto lock = other();
        if (!lock)
            return lock;
        if (db.engine() == TestEngine::Postgres) {
            EXPECT_TRUE(lock->execText(QStringLiteral("BEGIN")));
            EXPECT_TRUE(
                lock->execText(QStringLiteral("LOCK TABLE Transactions IN EXCLUSIVE MODE")));
        } else {
            lock->startCall();
            EXPECT_TRUE(lock->execText(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        return lock;
    }

    TestDatabase db;
    SessionState session;
    QStringList dialogs;
};

} // namespace

TEST_F(DataRoadBounds, AStoredNumberOfAnotherFormDoesNotStopTheNumbering)
{
    QString debug = QStringLiteral("Test");
    ASSERT_EQ(exec({SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                                "Transaction_Number) VALUES (?, ?)"),
                                 {QStringLiteral("TEAM"), QStringLiteral("F9-REF-0001")}),
                    SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                                "Transaction_Number) VALUES (?, ?)"),
                                 {QStringLiteral("TEAM"), QStringLiteral("F0000000041")})},
                   debug),
              1);
    ServerCallRetry call(session, QStringLiteral("GetNext"));
    EXPECT_EQ(call.GetNextTransactionNumber(QStringLiteral("F"), QStringLiteral("TEAM")),
              QStringLiteral("F0000000042"));
    EXPECT_TRUE(call.ok()) << call.status().debugInfo.toStdString();
    EXPECT_EQ(call.GetNextTransactionNumber(QStringLiteral("F"), QStringLiteral("TEAM")),
              QStringLiteral("F0000000043"));
}

TEST_F(DataRoadBounds, ACommandThatCommittedIsNotRunAgainWhenItsQueryFails)
{
    ServerCallRetry call(session, QStringLiteral("CmdSave"));
    const auto rs = call.ExecSQLReturnRs(
        SqlStatement(QStringLiteral("INSERT INTO SQLerrorLog (ContactNumber, DebugInfo) "
                                    "VALUES (?, ?)"),
                     {QStringLiteral("X1"), QStringLiteral("written once")}),
        SqlStatement(QStringLiteral("SELECT NoSuchColumn FROM Transactions")));
    EXPECT_FALSE(rs.has_value());
    EXPECT_FALSE(call.ok());
    EXPECT_EQ(query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM SQLerrorLog WHERE "
                                                "ContactNumber = ? AND DebugInfo = ?"),
                                 {QStringLiteral("X1"), QStringLiteral("written once")}))
                  .value(0, 0)
                  .toInteger(),
              1);
}

TEST_F(DataRoadBounds, ALockedTableEndsTheCallWithinItsLimit)
{
    constexpr int kLimitMs = 300;
    useConnectionString(db.connectionString() + QStringLiteral(";Timeout=%1").arg(kLimitMs));
    ASSERT_EQ(query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions"))).rowCount(),
              1);
    auto lock = holdTransactions();
    ASSERT_TRUE(lock);
    QElapsedTimer t;
    t.start();
    QString debug = QStringLiteral("Test");
    EXPECT_EQ(exec({SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                                "Transaction_Number) VALUES (?, ?)"),
                                 {QStringLiteral("TEAM"), QStringLiteral("L1")})},
                   debug),
              -2);
    // The call ends at its limit, the error log's row included; the bound leaves room for a
    // loaded machine and still tells a bounded wait from an engine's default one.
    EXPECT_LT(t.elapsed(), 5 * kLimitMs) << debug.toStdString();
    EXPECT_TRUE(debug.startsWith(db.engine() == TestEngine::Postgres
                                     ? QStringLiteral("SQLno = 1 ErrorNo = 55P03")
                                     : QStringLiteral("SQLno = 0 ErrorNo = 5")))
        << debug.toStdString();
    EXPECT_FALSE(FailureARetryCanMend(debug));
    // A writing call's first sending that waited on another session's lock is told as a lock
    // wait; a repeat may have waited on its own earlier sending, which may yet commit: that wait
    // is answered as one a retry mends. At the BEGIN (SQLite) as at a statement (PostgreSQL),
    // for a batch, a command with its read, and a number reservation.
    for (const WritingCall op : kWritingCalls) {
        for (const bool repeat : {false, true}) {
            SCOPED_TRACE(std::string(name(op)) + (repeat ? ", a repeat" : ", a first sending"));
            const BatchIdentityScope scope(BatchIdentity::generate(), repeat);
            debug = write(op);
            EXPECT_EQ(debug.contains(QLatin1String("ErrorNo = 40Q01")), repeat)
                << debug.toStdString();
            EXPECT_EQ(FailureARetryCanMend(debug), repeat) << debug.toStdString();
            EXPECT_EQ(FailureIsLockWait(debug), !repeat) << debug.toStdString();
        }
    }
    ASSERT_TRUE(lock->execText(QStringLiteral("ROLLBACK")));
    debug = QStringLiteral("Test");
    EXPECT_EQ(exec({SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                                "Transaction_Number) VALUES (?, ?)"),
                                 {QStringLiteral("TEAM"), QStringLiteral("L1")})},
                   debug),
              1);
}

// Through the call discipline, a first sending held by another session's lock is told once as
// a lock wait: not as a broken connection, not as a save that may have been stored, and the
// save is not kept pending.
TEST_F(DataRoadBounds, AFirstSendingThatWaitsOnAnotherSessionsLockIsToldAsALockWait)
{
    constexpr int kLimitMs = 300;
    useConnectionString(db.connectionString() + QStringLiteral(";Timeout=%1").arg(kLimitMs));
    session.MaxRetries = 3;
    // The session's connection is open and its database laid out before the lock is taken.
    ASSERT_EQ(query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions"))).rowCount(),
              1);
    auto lock = holdTransactions();
    ASSERT_TRUE(lock);
    for (const WritingCall op : kWritingCalls) {
        SCOPED_TRACE(name(op));
        dialogs.clear();
        ServerCallRetry call(session, QStringLiteral("Save"));
        PendingSave pending;
        switch (op) {
        case WritingCall::Batch:
            EXPECT_EQ(call.ExecuteSQL(SqlBatch{lockedInsert()}, pending), -2);
            EXPECT_FALSE(pending.isPending());
            break;
        case WritingCall::Command:
            EXPECT_FALSE(call.ExecSQLReturnRs(lockedInsert(), SqlStatement("SELECT 1")));
            break;
        case WritingCall::Number:
            EXPECT_EQ(call.GetNextTransactionNumber(QStringLiteral("F"), QStringLiteral("TEAM")),
                      QString());
            break;
        }
        EXPECT_FALSE(call.ok());
        EXPECT_FALSE(call.status().outcomeUnknown) << call.status().debugInfo.toStdString();
        ASSERT_EQ(dialogs.size(), 1) << dialogs.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dialogs[0].contains(QLatin1String("in use by another user")) ||
                    dialogs[0].contains(QLatin1String("utilisées par un autre usager")))
            << dialogs[0].toStdString();
    }
    ASSERT_TRUE(lock->execText(QStringLiteral("ROLLBACK")));
    // Once the lock is gone, the same press stores the row.
    dialogs.clear();
    ServerCallRetry call(session, QStringLiteral("Save"));
    PendingSave pending;
    EXPECT_EQ(call.ExecuteSQL(SqlBatch{lockedInsert()}, pending), 1);
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(QLatin1Char('|')).toStdString();
}

// A call that catches its cancel has its backend ended from a connection of its own; when the
// role is at its connection limit, that connection is tried again until another one closes.
TEST_F(DataRoadBounds, ABackendThatOutlivesItsCancelIsEndedOnceTheRoleHasRoomAgain)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "SQLite runs no procedure of a call's own";
    const QString role =
        QStringLiteral("quorvane_limited_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(db.probe().exec(
        QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'limited-pw' CONNECTION LIMIT 2").arg(role)));
    const auto endRole = [&] {
        db.probe().exec(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                       "WHERE usename = '%1'")
                            .arg(role));
    };
    PgConnection::Settings settings =
        PgConnection::Settings::from(ConnectionString::parse(db.connectionString()));
    settings.user = role;
    settings.password = QStringLiteral("limited-pw");
    settings.statementTimeoutMs = 1000;
    settings.lockTimeoutMs = 1000;
    EngineError error;
    std::unique_ptr<PgConnection> call = PgConnection::open(settings, error);
    ASSERT_TRUE(call) << error.message.toStdString();
    std::unique_ptr<PgConnection> holder = PgConnection::open(settings, error);
    ASSERT_TRUE(holder) << error.message.toStdString();
    // The role's other connection closes a while after the first try to end the backend.
    std::thread closer([&] {
        QThread::msleep(3000);
        holder.reset();
    });
    QElapsedTimer t;
    t.start();
    call->startCall();
    const bool ran = call->exec(SqlStatement(QStringLiteral(
        "DO $$ BEGIN PERFORM set_config('client_connection_check_interval', '0', false); LOOP "
        "BEGIN PERFORM pg_sleep(10); EXCEPTION WHEN query_canceled THEN NULL; END; END LOOP; "
        "END $$")));
    const qint64 took = t.elapsed();
    closer.join();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(call->error().message.contains(QLatin1String("time limit")))
        << call->error().message.toStdString();
    // Ended a moment after the room came back (about 3.3 s), well before the answer's own
    // limit of 17 s.
    EXPECT_LT(took, 10000);
    const QString stillRunning = QStringLiteral(
        "SELECT COUNT(*) FROM pg_stat_activity WHERE query LIKE '%WHEN query_canceled%' AND "
        "pid <> pg_backend_pid()");
    // An ended backend leaves the server's list of sessions a moment after it was told to end.
    qint64 running = db.probe().value(stillRunning).toInteger();
    for (int i = 0; i < 50 && running != 0; ++i) {
        QThread::msleep(100);
        running = db.probe().value(stillRunning).toInteger();
    }
    EXPECT_EQ(running, 0);
    call.reset();
    endRole();
    for (int i = 0; i < 50 && !db.probe().exec(QStringLiteral("DROP ROLE %1").arg(role)); ++i)
        QThread::msleep(100);
}

// On both engines: SQLite interrupts a statement at its limit as PostgreSQL cancels one.
TEST_F(DataRoadBounds, AStatementOverItsTimeLimitFails)
{
    useConnectionString(db.connectionString() + QStringLiteral(";Statement Timeout=200"));
    QString debug = QStringLiteral("Test");
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(read(SqlStatement(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                                  "SELECT x + 1 FROM c) SELECT COUNT(*) FROM c")),
                      debug)
                     .has_value());
    // Without the limit the statement never ends: the bound leaves room for a loaded machine.
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_TRUE(debug.startsWith(db.engine() == TestEngine::Postgres
                                     ? QStringLiteral("ErrorNo = 57014")
                                     : QStringLiteral("ErrorNo = 9, ErrorMsg = The call was "
                                                      "stopped at its time limit of 200 ms.")))
        << debug.toStdString();
    // The connection serves the next statement.
    debug = QStringLiteral("Test");
    EXPECT_TRUE(read(SqlStatement(QStringLiteral("SELECT 1")), debug).has_value());
}

TEST_F(DataRoadBounds, LikeTakesLinearTimeAndRefusesOverlongPatterns)
{
    QString debug = QStringLiteral("Test");
    ASSERT_EQ(
        exec({SqlStatement(
                 QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                "Transaction_Number, ContactName) VALUES (?, ?, ?)"),
                 {QStringLiteral("TEAM"), QStringLiteral("P1"), QString(40, QLatin1Char('a'))})},
             debug),
        1);
    const QString costly = QStringLiteral("%a%a%a%a%a%a%a%a%a%a%b");
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE "
                                                "ContactName LIKE ?"),
                                 {costly}))
                  .value(0, 0)
                  .toInteger(),
              0);
    // Milliseconds when linear; a backtracking match of this pattern over forty letters takes
    // minutes. The bound leaves room for a loaded machine.
    EXPECT_LT(t.elapsed(), 10000);
    if (db.engine() == TestEngine::Sqlite) {
        debug = QStringLiteral("Test");
        EXPECT_FALSE(read(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE "
                                                      "ContactName LIKE ?"),
                                       {QString(2 * 1024 * 1024, QLatin1Char('%'))}),
                          debug)
                         .has_value());
        EXPECT_TRUE(debug.contains(QStringLiteral("LIKE or GLOB pattern too complex")))
            << debug.left(200).toStdString();
    }
}

struct OddText {
    const char* name;
    QString text;
    bool storable; // a lone surrogate is no character: PostgreSQL's strict UTF-8 refuses it
};

class OddTexts : public DataRoadBounds, public ::testing::WithParamInterface<OddText>
{
};

TEST_P(OddTexts, RoundTripExactly)
{
    const OddText c = GetParam();
    QString debug = QStringLiteral("Test");
    const SqlBatch insert{SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                                      "Transaction_Number, ContactName) VALUES "
                                                      "(?, ?, ?)"),
                                       {QStringLiteral("TEAM"), QStringLiteral("T1"), c.text})};
    if (!c.storable) {
        // Refused before it is sent, on both engines, as a NUL is: one clear error.
        EXPECT_THROW(exec(insert, debug), UncarriableText);
        return;
    }
    ASSERT_EQ(exec(insert, debug), 1) << debug.toStdString();
    const Recordset rs = query(
        SqlStatement(QStringLiteral("SELECT ContactName FROM Transactions WHERE NoOrganisme = ?"),
                     {QStringLiteral("TEAM")}));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(0, 0).text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OddTexts,
    ::testing::Values(OddText{"LeadingByteOrderMark", QString(QChar(0xFEFF)) + "abc", true},
                      OddText{"LeadingReversedMark", QString(QChar(0xFFFE)) + "abc", true},
                      OddText{"LoneHighSurrogate", QStringLiteral("a") + QChar(0xD800) + "b",
                              false},
                      OddText{"LoneLowSurrogate", QString(QChar(0xDC00)), false},
                      OddText{"SurrogatePair", QString::fromUtf8("x\xF0\x9F\x98\x80y"), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataRoadBounds, ANulInATextIsOneClearError)
{
    ServerCallRetry call(session, QStringLiteral("CmdSave"));
    EXPECT_EQ(call.ExecuteSQL(SqlStatement(
                  QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                                 "ContactName) VALUES (?, ?, ?)"),
                  {QStringLiteral("TEAM"), QStringLiteral("N1"), QStringLiteral("a") + QChar(0)})),
              -2);
    EXPECT_FALSE(call.ok());
    // The one message that the text cannot be sent, no connection-lost notices.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0].contains(QStringLiteral("cannot be sent"))) << dialogs[0].toStdString();
}

TEST_F(DataRoadBounds, FailuresLeaveNoPreparedStatementBehind)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "PostgreSQL keeps prepared statements on the server";
    // Each batch prepares two new statements; the second fails when it runs.
    for (int i = 0; i < 300; ++i) {
        QString debug = QStringLiteral("Test");
        EXPECT_EQ(exec({SqlStatement(QStringLiteral("UPDATE Transactions SET ContactName = ? "
                                                    "WHERE ID = %1")
                                         .arg(i),
                                     {QStringLiteral("x")}),
                        SqlStatement(QStringLiteral("SELECT CAST(? AS INTEGER) + %1").arg(i),
                                     {QStringLiteral("not a number")})},
                       debug),
                  -2);
    }
    const qint64 kept =
        query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements")))
            .value(0, 0)
            .toInteger();
    EXPECT_LE(kept, qint64(70));
}

TEST_F(DataRoadBounds, TheDataFileAndItsFolderAreTheOwnersOnly)
{
    if (db.engine() != TestEngine::Sqlite)
        GTEST_SKIP() << "SQLite only";
    const QString file = db.folder() + QStringLiteral("/new/place/Data.sqlite");
    useConnectionString(QStringLiteral("Server=TESTHOST;Driver=QSQLITE;Database=") + file);
    query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions")));
    struct stat st {
    };
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(QFile::encodeName(db.folder() + QStringLiteral("/new")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(
        ::stat(QFile::encodeName(db.folder() + QStringLiteral("/new/place")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DataRoadBounds, KeptConnectionsAreBounded)
{
    if (db.engine() != TestEngine::Sqlite)
        GTEST_SKIP() << "SQLite files make many databases cheaply";
    // Eight by default; a service keeps as many as it has serving threads.
    for (const size_t limit : {size_t(8), size_t(12), size_t(8)}) {
        SqlDataServer::setKeptConnectionLimit(limit);
        SqlDataServer::closeThreadConnections();
        for (int i = 0; i < 20; ++i) {
            useConnectionString(
                QStringLiteral("Server=TESTHOST;Driver=QSQLITE;Database=%1/db%2.sqlite")
                    .arg(db.folder())
                    .arg(i));
            query(SqlStatement(QStringLiteral("SELECT 1")));
        }
        EXPECT_EQ(SqlDataServer::keptConnectionCount(), limit);
    }
}

TEST_F(DataRoadBounds, TheEnvironmentsServerOptionsReachANewConnectionUnderTheRoadsLimits)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "PostgreSQL's start-up options";
    // The data service sets its idle-transaction limit this way; a limit of the road's own,
    // named there too, is still the road's.
    const QByteArray before = qgetenv("PGOPTIONS");
    qputenv("PGOPTIONS", "-c idle_in_transaction_session_timeout=4321 -c statement_timeout=1");
    auto c = other();
    qputenv("PGOPTIONS", before);
    ASSERT_TRUE(c);
    Recordset rs;
    ASSERT_TRUE(c->query(SqlStatement(QStringLiteral(
                             "SELECT current_setting('idle_in_transaction_session_timeout'), "
                             "current_setting('statement_timeout')")),
                         rs));
    EXPECT_EQ(rs.value(0, 0).toText(), QStringLiteral("4321ms"));
    EXPECT_NE(rs.value(0, 1).toText(), QStringLiteral("1ms"));
}

// A session reset goes out as a call ends and is read when the connection serves again: what
// the call changed is gone, and the reset's answers are never taken for a statement's, whether
// the connection is taken back from the kept ones or used straight away.
TEST_F(DataRoadBounds, AResetSentAtTheEndOfACallUndoesItsSessionBeforeTheNext)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "SQLite's sessions keep nothing a call may change";
    auto c = other();
    ASSERT_TRUE(c);
    const SqlStatement settings(QStringLiteral(
        "SELECT current_setting('statement_timeout'), to_regclass('pg_temp.left_behind') IS NULL"));
    Recordset rs;
    ASSERT_TRUE(c->query(settings, rs));
    const QString timeout = rs.value(0, 0).toText();
    ASSERT_TRUE(c->execText(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS reset_probe_seq")));
    // A call may also leave a transaction of its own open: the reset ends it first. Where the
    // session is idle, the server has nothing to warn of, so the program's error output stays
    // quiet however many calls the service serves.
    for (const bool readFirst : {true, false}) {
        for (const bool leftOpen : {false, true}) {
            SCOPED_TRACE(std::string(readFirst ? "read first" : "read with the next") +
                         (leftOpen ? ", a transaction left open" : ""));
            if (leftOpen) {
                ASSERT_TRUE(c->execText(QStringLiteral("BEGIN")));
            }
            ASSERT_TRUE(c->execText(QStringLiteral("SET statement_timeout = 1234")));
            ASSERT_TRUE(c->execText(QStringLiteral("CREATE TEMPORARY TABLE left_behind (x INT)")));
            ASSERT_TRUE(c->execText(QStringLiteral("SELECT nextval('reset_probe_seq')")));
            ::testing::internal::CaptureStderr();
            ASSERT_TRUE(c->startResetSession());
            if (readFirst) {
                ASSERT_TRUE(c->finishResetSession());
            }
            // The next statement's own rows, not the reset's answers.
            const bool read = c->query(settings, rs);
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string());
            ASSERT_TRUE(read) << c->error().message.toStdString();
            ASSERT_EQ(rs.rowCount(), 1);
            EXPECT_EQ(rs.value(0, 0).toText(), timeout);
            EXPECT_TRUE(rs.value(0, 1).boolean());
            // The number another caller's insert drew is not told to the next one.
            EXPECT_FALSE(c->query(SqlStatement(QStringLiteral("SELECT lastval()")), rs));
            EXPECT_TRUE(c->error().message.contains(QLatin1String("lastval")))
                << c->error().message.toStdString();
            EXPECT_TRUE(c->finishResetSession());
        }
    }
}

// The planner and sort settings the road gives its sessions yield to those the administrator
// set for the login role or the database, on a new connection and after each reset.
TEST_F(DataRoadBounds, TheAdministratorsRoleAndDatabaseSettingsPrevailOverTheRoads)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "PostgreSQL's role and database settings";
    const QString role = QStringLiteral("quorvane_set_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(
        db.probe().exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'plain-pw'").arg(role)));
    ASSERT_TRUE(db.probe().exec(QStringLiteral("ALTER ROLE %1 SET plan_cache_mode = "
                                               "'auto'")
                                    .arg(role)));
    ASSERT_TRUE(db.probe().exec(QStringLiteral("ALTER ROLE %1 SET jit = on").arg(role)));
    ASSERT_TRUE(db.probe().exec(
        QStringLiteral("ALTER DATABASE %1 SET work_mem = '7MB'").arg(db.pgDatabaseName())));
    struct Case {
        QString user;
        QString password;
        QString jit;
        QString planCacheMode;
    };
    const Case cases[] = {
        {QStringLiteral("postgres"), TestDatabase::pgPassword(), QStringLiteral("off"),
         QStringLiteral("force_custom_plan")},
        {role, QStringLiteral("plain-pw"), QStringLiteral("on"), QStringLiteral("auto")},
    };
    const SqlStatement settings(
        QStringLiteral("SELECT current_setting('jit'), current_setting('plan_cache_mode'), "
                       "current_setting('work_mem')"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user.toStdString());
        QString cs = db.connectionString();
        cs.replace(QStringLiteral("User ID=postgres"), QStringLiteral("User ID=") + c.user);
        cs.replace(QStringLiteral("Password=") + TestDatabase::pgPassword(),
                   QStringLiteral("Password=") + c.password);
        EngineError error;
        auto conn = static_cast<SqlDataServer&>(*session.dataServer).openConnection(cs, error);
        ASSERT_TRUE(conn) << error.message.toStdString();
        for (const bool afterReset : {false, true}) {
            SCOPED_TRACE(afterReset ? "after a reset" : "new connection");
            if (afterReset) {
                ASSERT_TRUE(conn->execText(QStringLiteral("SET work_mem = '1MB'")));
                ASSERT_TRUE(conn->execText(QStringLiteral("SET jit = off")));
                ASSERT_TRUE(conn->startResetSession());
                ASSERT_TRUE(conn->finishResetSession());
            }
            Recordset rs;
            ASSERT_TRUE(conn->query(settings, rs)) << conn->error().message.toStdString();
            ASSERT_EQ(rs.rowCount(), 1);
            EXPECT_EQ(rs.value(0, 0).toText(), c.jit);
            EXPECT_EQ(rs.value(0, 1).toText(), c.planCacheMode);
            EXPECT_EQ(rs.value(0, 2).toText(), QStringLiteral("7MB"));
            // A read marked to keep its plan takes the road's way of planning only where the
            // road chose the session's.
            ASSERT_TRUE(conn->query(KeptPlan(settings), rs));
            EXPECT_EQ(rs.value(0, 1).toText(),
                      c.user == role ? c.planCacheMode : QStringLiteral("force_generic_plan"));
            ASSERT_TRUE(conn->query(settings, rs));
            EXPECT_EQ(rs.value(0, 1).toText(), c.planCacheMode);
        }
    }
    db.probe().exec(QStringLiteral("DROP ROLE %1").arg(role));
}
