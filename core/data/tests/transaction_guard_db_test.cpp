// The scoped transaction on a real engine: rolled back unless committed.
#include "core/data/pg_connection.h"
#include "core/data/sql_data_server.h"
#include "core/data/sql_dialect.h"
#include "core/data/sqlite_connection.h"
#include "core/data/transaction_guard.h"
#include "core/testing/test_database.h"

#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// GoogleTest makes a new fixture object for each test, so each one opens its own connection and
// creates Notes before its body runs. The CREATE has no IF NOT EXISTS, so the database must come
// without that table.
class Transaction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EngineError error;
        // The static_cast is not checked at run time: makeServer() must yield an object that
        // really is a SqlDataServer.
        conn = static_cast<SqlDataServer&>(*db.makeServer())
                   .openConnection(db.connectionString(), error);
        ASSERT_TRUE(conn) << error.message.toStdString();
        ASSERT_TRUE(conn->execText(QStringLiteral("CREATE TABLE Notes (Body TEXT)")));
    }

    // The guards get the same connection that insert() and count() use, which is what puts those
    // statements inside the guard's transaction.
    EngineConnection& direct() { return *conn; }

    Engine engine() const
    {
        return db.engine() == TestEngine::Postgres ? Engine::Postgres : Engine::Sqlite;
    }

    bool insert(const QString& body)
    {
        return conn->exec(
            SqlStatement(QStringLiteral("INSERT INTO Notes (Body) VALUES (?)"), {body}));
    }

    // Reads on the guard's own connection and would therefore see uncommitted rows too; call it
    // once the guard's scope has ended to learn what was kept.
    int count()
    {
        Recordset rs;
        // EXPECT rather than ASSERT, which only compiles in a function returning void.
        EXPECT_TRUE(conn->query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Notes")), rs) &&
                    !rs.isEmpty());
        return int(rs.value(0, 0).toInteger());
    }

    // Declared before conn so that it is destroyed after it: the connection closes while its
    // database still exists.
    TestDatabase db;
    std::unique_ptr<EngineConnection> conn;
};

} // namespace

TEST_F(Transaction, CommittedWorkStays)
{
    {
        TransactionGuard t(direct());
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(insert("kept"));
        ASSERT_TRUE(t.commit());
        // An inactive guard sends no ROLLBACK from its destructor, so the row is still there after
        // the scope.
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(Transaction, LeavingTheScopeWithoutCommitUndoesTheWork)
{
    {
        TransactionGuard t(direct());
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(insert("a"));
        ASSERT_TRUE(insert("b"));
    }
    // Both rows went in without an error, so only the destructor's rollback can explain the zero.
    EXPECT_EQ(count(), 0);
    {
        TransactionGuard t(direct());
        ASSERT_TRUE(insert("c"));
        t.rollback();
        EXPECT_FALSE(t.active());
        // After a rollback, commit() returns false without sending COMMIT to the engine.
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(Transaction, SqliteTakesTheWriteLockAtTheStart)
{
    if (db.engine() != TestEngine::Sqlite)
        GTEST_SKIP() << "PostgreSQL locks rows, not the database";
    // Holds the database's write lock until the end of the test, since nothing commits it.
    TransactionGuard first(direct());
    ASSERT_TRUE(first.active());

    {
        EngineError error;
        // A second connection to the same database file, because the lock only shows between
        // connections.
        std::unique_ptr<SqliteConnection> other = SqliteConnection::open(
            db.folder() + QStringLiteral("/QuorvaneDB_Data.sqlite"), 50, error);
        ASSERT_TRUE(other);
        other->startCall();
        {
            // BEGIN IMMEDIATE fails here while first holds the lock. The constructor does not
            // throw, so callers must check active(). A plain BEGIN would succeed at this point and
            // fail only at the first write.
            TransactionGuard second(*other);
            EXPECT_FALSE(second.active());
            EXPECT_TRUE(second.error().isValid());
        }
    }
}

TEST_F(Transaction, ABatchAndItsCommitTravelInOneExchange)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "an exchange with a server: PostgreSQL only";
    auto* pg = dynamic_cast<PgConnection*>(conn.get());
    ASSERT_NE(pg, nullptr);
    // The last statement changes two rows while each insert changes one, so a row count of 2 can
    // only be the last statement's own; a sum would be 4.
    const SqlBatch batch = {
        SqlStatement(QStringLiteral("INSERT INTO Notes (Body) VALUES (?)"), {QStringLiteral("a")}),
        SqlStatement(QStringLiteral("INSERT INTO Notes (Body) VALUES (?)"), {QStringLiteral("b")}),
        SqlStatement(QStringLiteral("UPDATE Notes SET Body = Body || ?"), {QStringLiteral("!")})};
    {
        // Read before the guard exists, so the difference also covers its BEGIN: BEGIN, three
        // statements and COMMIT must share one exchange.
        const unsigned long before = pg->exchanges();
        TransactionGuard t(direct());
        int rows = 0;
        int failedAt = 0;
        ASSERT_TRUE(t.commitAfter(batch, rows, failedAt)) << t.error().message.toStdString();
        EXPECT_EQ(pg->exchanges() - before, 1u);
        EXPECT_EQ(rows, 2);
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(count(), 2);

    // A failing statement in the middle: its place is named and nothing of the batch stays,
    // the rows before it included.
    SqlBatch failing = batch;
    // Placed at index 1, between the two inserts; failedAt counts from zero, so 1 is expected
    // below.
    failing.insert(1, SqlStatement(QStringLiteral("INSERT INTO NoSuchTable VALUES (?)"), {1}));
    {
        TransactionGuard t(direct());
        int rows = 0;
        int failedAt = 0;
        EXPECT_FALSE(t.commitAfter(failing, rows, failedAt));
        EXPECT_EQ(failedAt, 1);
        // PostgreSQL's SQLSTATE for an undefined table.
        EXPECT_EQ(t.error().code, QStringLiteral("42P01"));
    }
    EXPECT_EQ(count(), 2);
    // The connection goes on after the rollback.
    EXPECT_TRUE(insert(QStringLiteral("c")));
    // The two rows of the first batch plus this one, so the failed batch added none.
    EXPECT_EQ(count(), 3);
}

TEST_F(Transaction, AFailedCommitIsNamedAsTheCommit)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "a check deferred to the commit: PostgreSQL only";
    ASSERT_TRUE(conn->execText(QStringLiteral("CREATE TABLE Links (Id INTEGER PRIMARY KEY, "
                                              "Target INTEGER)")));
    // A check deferred to the commit, so that only the commit fails.
    ASSERT_TRUE(conn->execText(QStringLiteral("ALTER TABLE Links ADD CONSTRAINT ck FOREIGN KEY "
                                              "(Target) REFERENCES Links (Id) DEFERRABLE "
                                              "INITIALLY DEFERRED")))
        << conn->error().message.toStdString();
    TransactionGuard t(direct());
    int rows = 0;
    int failedAt = 0;
    // Row 1 points at Id 99, which does not exist. The insert itself is accepted, and the foreign
    // key is checked only when COMMIT runs.
    EXPECT_FALSE(t.commitAfter(
        {SqlStatement(QStringLiteral("INSERT INTO Links (Id, Target) VALUES (?, ?)"), {1, 99})},
        rows, failedAt));
    // No statement of the batch failed, so the place is -1 and not an index; 23503 is the foreign
    // key violation.
    EXPECT_EQ(failedAt, -1);
    EXPECT_EQ(t.error().code, QStringLiteral("23503"));
}

// Runs of one insert reach the table as their statements would, row for row and in their order,
// each telling its one row, in one exchange with a server; a row that fails leaves nothing of the
// batch, and the failure is told within its run.
TEST_F(Transaction, RunsOfOneInsertStoreEveryRowInOrderInOneExchange)
{
    // NOT NULL on Seq is what lets the last part of the test have a row refused.
    ASSERT_TRUE(conn->execText(
        QStringLiteral("CREATE TABLE Rows (Seq INTEGER NOT NULL, Body TEXT, Other TEXT)")));
    const QString insert = QStringLiteral("INSERT INTO Rows (Seq, Body) VALUES (?, ?)");
    // Texts that a statement built of the rows' values would break on.
    const QString bodies[] = {QStringLiteral("l'été"), QStringLiteral("), (9, 'x')"),
                              QStringLiteral("?"), QString()};
    // Null on SQLite, where the test still runs but leaves out the count of exchanges.
    auto* pg = dynamic_cast<PgConnection*>(conn.get());
    int seq = 0;
    for (const int run : {1, 2, 5, 300, 341}) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(conn->execText(QStringLiteral("DELETE FROM Rows")));
        SqlBatch batch;
        QStringList expected;
        for (int i = 0; i < run; ++i) {
            const QString body = bodies[i % 4];
            // seq goes on from one run to the next: run 1 stores 1, run 2 stores 2 and 3, run 5
            // stores 4 to 8. The null body is bound as a null value and is expected to read back
            // as empty text.
            batch << SqlStatement(insert, {++seq, body.isNull() ? FieldValue() : FieldValue(body)});
            expected << QString::number(seq) + QLatin1Char('|') + body;
        }
        // Another statement between two runs of the same insert.
        batch.insert(
            run / 2,
            SqlStatement(QStringLiteral("INSERT INTO Rows (Seq, Other) VALUES (?, 'u')"), {0}));
        // Same index as in the batch, so both lists stay aligned: for a run of 5 it is 2, after
        // two rows. Body is not given, hence nothing after the bar.
        expected.insert(run / 2, QStringLiteral("0|"));
        const unsigned long before = pg ? pg->exchanges() : 0;
        TransactionGuard t(direct());
        int rows = 0;
        int failedAt = 0;
        ASSERT_TRUE(t.commitAfter(batch, rows, failedAt)) << t.error().message.toStdString();
        // The last statement's own count: one row, even if it was sent together with hundreds of
        // others.
        EXPECT_EQ(rows, 1);
        if (pg) {
            EXPECT_EQ(pg->exchanges() - before, 1u);
        }
        Recordset rs;
        // Seq = 0 is true for the other statement's row only, and DESC puts true first.
        ASSERT_TRUE(conn->query(
            SqlStatement(QStringLiteral("SELECT Seq, Body FROM Rows ORDER BY Seq = 0 DESC, Seq")),
            rs));
        QStringList stored;
        for (int r = 0; r < rs.rowCount(); ++r)
            stored << rs.value(r, 0).toText() + QLatin1Char('|') + rs.value(r, 1).toText();
        // The other statement's row first, then the run's rows in their order.
        expected.move(run / 2, 0);
        EXPECT_EQ(stored, expected);
    }

    // A row refused in the middle of a long run: nothing of the batch stays.
    ASSERT_TRUE(conn->execText(QStringLiteral("DELETE FROM Rows")));
    SqlBatch batch;
    // Row 150 has a null Seq, so 150 good rows precede the refused one and as many as 149 follow
    // it.
    for (int i = 0; i < 300; ++i)
        batch << SqlStatement(insert,
                              {i == 150 ? FieldValue() : FieldValue(i), QStringLiteral("b")});
    {
        TransactionGuard t(direct());
        int rows = 0;
        int failedAt = 0;
        EXPECT_FALSE(t.commitAfter(batch, rows, failedAt));
        // The place may be that of an earlier row in the run, up to the refused one, so a range is
        // checked and not the exact index.
        EXPECT_GE(failedAt, 0);
        EXPECT_LE(failedAt, 150);
    }
    Recordset rs;
    ASSERT_TRUE(conn->query(SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Rows")), rs));
    // Zero shows that the good rows ahead of the refused one went too.
    EXPECT_EQ(rs.value(0, 0).toInteger(), 0);
}
