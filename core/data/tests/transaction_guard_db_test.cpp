// The scoped transaction on a real engine: rolled back unless committed.
#include "core/data/sql_dialect.h"
#include "core/data/transaction_guard.h"
#include "core/testing/test_database.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

class Transaction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSqlQuery q(db.probe().connection());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Notes (Body TEXT)")));
    }

    Engine engine() const
    {
        return db.engine() == TestEngine::Postgres ? Engine::Postgres : Engine::Sqlite;
    }

    bool insert(const QString& body)
    {
        QSqlQuery q(db.probe().connection());
        q.prepare(QStringLiteral("INSERT INTO Notes (Body) VALUES (?)"));
        q.addBindValue(body);
        return q.exec();
    }

    int count()
    {
        QSqlQuery q(db.probe().connection());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM Notes")) && q.next());
        return q.value(0).toInt();
    }

    TestDatabase db;
};

} // namespace

TEST_F(Transaction, CommittedWorkStays)
{
    {
        TransactionGuard t(db.probe().connection(), engine());
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(insert("kept"));
        ASSERT_TRUE(t.commit());
        EXPECT_FALSE(t.active());
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(Transaction, LeavingTheScopeWithoutCommitUndoesTheWork)
{
    {
        TransactionGuard t(db.probe().connection(), engine());
        ASSERT_TRUE(t.active());
        ASSERT_TRUE(insert("a"));
        ASSERT_TRUE(insert("b"));
    }
    EXPECT_EQ(count(), 0);
    {
        TransactionGuard t(db.probe().connection(), engine());
        ASSERT_TRUE(insert("c"));
        t.rollback();
        EXPECT_FALSE(t.active());
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(count(), 0);
}

TEST_F(Transaction, SqliteTakesTheWriteLockAtTheStart)
{
    if (db.engine() != TestEngine::Sqlite)
        GTEST_SKIP() << "PostgreSQL locks rows, not the database";
    TransactionGuard first(db.probe().connection(), engine());
    ASSERT_TRUE(first.active());

    const QString name = QStringLiteral("second-writer");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(db.folder() + QStringLiteral("/QuorvaneDB_Data.sqlite"));
        other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
        ASSERT_TRUE(other.open());
        {
            TransactionGuard second(other, Engine::Sqlite);
            EXPECT_FALSE(second.active());
            EXPECT_TRUE(second.error().isValid());
        }
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
}
