// A writing call is applied once, whatever happens to its answer: its identity is recorded with
// the outcome in the call's own transaction and a repeat answers that outcome.
#include "core/data/data_server_identity.h"
#include "core/data/database_probe.h"
#include "core/data/pg_connection.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/data/sql_data_server_applied.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// GoogleTest makes a new fixture object for each test, so db and session start anew every time.
// The tests still keep to number prefixes of their own, since document() marks its rows with a
// LIKE on the prefix.
class AppliedOnce : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.prepareSession(session);
        session.CurrentWindowName = QStringLiteral("Test");
        session.UiLanguage = QStringLiteral("ENGLISH");
        session.MaxRetries = 3;
    }
    void TearDown() override
    {
        // The handler and the lifetime are set through free functions, not on the fixture, so they
        // would outlast the test. One test's handler writes to a local list by reference, which is
        // gone by the time the next test runs. The lifetime goes back to two days, 172800 seconds.
        SetMessageHandler({});
        applied_batches::SetLifetime(2 * 24 * 3600);
    }

    static SqlStatement insert(const QString& number)
    {
        return SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                           "Transaction_Number, Status) VALUES ('TEAM', ?, 'New')"),
                            {number});
    }
    // Two rows in, then both marked: the outcome is the last statement's two rows.
    static SqlBatch document(const QString& prefix)
    {
        return {insert(prefix + QStringLiteral("1")), insert(prefix + QStringLiteral("2")),
                SqlStatement(QStringLiteral("UPDATE Transactions SET Status = 'Saved' WHERE "
                                            "NoOrganisme = 'TEAM' AND Transaction_Number LIKE ?"),
                             {prefix + QStringLiteral("%")})};
    }

    // The identity is not an argument of ExecuteSQL: the scope object puts it in force, so it has
    // to live until the call returns. The result is the last statement's row count, or -2 on
    // failure; debug goes in as "Test" and comes back as "OK" or the failure's text.
    int exec(const BatchIdentity& id, const SqlBatch& batch, QString& debug)
    {
        const BatchIdentityScope scope(id);
        int elapsed = 0;
        debug = QStringLiteral("Test");
        return session.dataServer->ExecuteSQL(PackSQL(session, batch), elapsed, QString(), debug);
    }

    // Asked through the probe and not taken from a call's answer, so a test compares what was told
    // with what is stored.
    qint64 count(const QString& where)
    {
        return db.probe().count(QStringLiteral("Transactions"), where);
    }

    // Declared before the session, hence destroyed after it, as members go in reverse order.
    TestDatabase db;
    SessionState session;
};

} // namespace

TEST_F(AppliedOnce, ARepeatAnswersTheRecordedOutcomeAndRunsNothing)
{
    const BatchIdentity id = BatchIdentity::generate();
    QString debug;
    EXPECT_EQ(exec(id, document(QStringLiteral("A")), debug), 2);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    // The same call again, as after an answer lost on its way: the same outcome, nothing more.
    EXPECT_EQ(exec(id, document(QStringLiteral("A")), debug), 2);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    EXPECT_EQ(count(QStringLiteral("Transaction_Number LIKE 'A%'")), 2);
    // A new call with the same statements is a new call.
    EXPECT_EQ(exec(BatchIdentity::generate(), {insert(QStringLiteral("A3"))}, debug), 1);
    EXPECT_EQ(count(QStringLiteral("Transaction_Number LIKE 'A%'")), 3);
    // Reads and calls without an identity record nothing.
    EXPECT_EQ(exec(BatchIdentity(), {insert(QStringLiteral("A4"))}, debug), 1);
    // Four calls leave two records: the first call and its repeat share one, the A3 call has the
    // other, and A4 came without an identity.
    EXPECT_EQ(db.probe().count(QStringLiteral("AppliedBatches")), 2);
}

TEST_F(AppliedOnce, TheSameIdentityWithAnotherBatchIsRefusedOnce)
{
    const BatchIdentity id = BatchIdentity::generate();
    QString debug;
    ASSERT_EQ(exec(id, document(QStringLiteral("B")), debug), 2);
    // The identity alone does not make a repeat. Answering the recorded 2 here would tell the
    // caller that C1 was saved when it never ran, so a differing batch gets -2 and an error
    // instead.
    EXPECT_EQ(exec(id, {insert(QStringLiteral("C1"))}, debug), -2);
    EXPECT_TRUE(debug.contains(QLatin1String("ErrorNo = QI409"))) << debug.toStdString();
    EXPECT_TRUE(debug.contains(QLatin1String("refused")));
    EXPECT_EQ(count(QStringLiteral("Transaction_Number = 'C1'")), 0);
    // Sending the same pair again would meet the same record, so the failure has to be classed as
    // one that no retry mends.
    EXPECT_FALSE(FailureARetryCanMend(debug));

    // A reservation or a command under an identity already applied is refused the same way.
    {
        const BatchIdentityScope scope(id);
        int elapsed = 0;
        debug = QStringLiteral("Test");
        // A refused reservation answers an empty number, and a refused command below an empty
        // optional, so neither can be taken for a result.
        EXPECT_EQ(
            session.dataServer->GetNextTransactionNumber(
                PackSQL(session, SqlStatement(QStringLiteral("FTEAM"))), elapsed, QString(), debug),
            QString());
        EXPECT_TRUE(debug.contains(QLatin1String("QI409"))) << debug.toStdString();
        debug = QStringLiteral("Test");
        EXPECT_FALSE(session.dataServer
                         ->ExecSQLReturnRs(PackSQL(session, insert(QStringLiteral("C2"))),
                                           PackSQL(session, SqlStatement("SELECT 1")), elapsed,
                                           QString(), debug)
                         .has_value());
        EXPECT_TRUE(debug.contains(QLatin1String("QI409"))) << debug.toStdString();
    }
    // C covers the two refused inserts. F covers the reservation, which stores a row under the
    // number it gives out, so a number used up despite the refusal would show here.
    EXPECT_EQ(count(QStringLiteral("Transaction_Number LIKE 'C%' OR Transaction_Number LIKE "
                                   "'F%'")),
              0);
}

TEST_F(AppliedOnce, ARepeatedCommandOnlyReadsAndARepeatedReservationGivesItsNumber)
{
    const BatchIdentity id = BatchIdentity::generate();
    // One scope spans both attempts, which makes the second a repeat of the first. A scope opened
    // inside the loop with a generated identity would make two separate calls.
    const BatchIdentityScope scope(id);
    for (int attempt = 0; attempt < 2; ++attempt) {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        const auto rs = session.dataServer->ExecSQLReturnRs(
            PackSQL(session, insert(QStringLiteral("D1"))),
            PackSQL(session, SqlStatement("SELECT COUNT(*) FROM Transactions")), elapsed, QString(),
            debug);
        ASSERT_TRUE(rs.has_value()) << debug.toStdString();
        // The first attempt inserts D1 and counts 1. The second passes over the insert but still
        // runs the SELECT, so it counts 1 again; a second D1 would make it 2.
        EXPECT_EQ(rs->value(0, 0).toInteger(), 1);
    }
    // The reservation needs an identity of its own: the outer one already stands for the command
    // above and would be refused. This scope takes over while the outer one is still alive.
    const BatchIdentityScope numbering(BatchIdentity::generate());
    QStringList numbers;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        numbers.append(session.dataServer->GetNextTransactionNumber(
            PackSQL(session, SqlStatement(QStringLiteral("FTEAM"))), elapsed, QString(), debug));
        EXPECT_EQ(debug, QStringLiteral("OK"));
    }
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("F0000000001"), QStringLiteral("F0000000001")}));
    // The reservation stores its number as a row, so a second run would have left F0000000002
    // beside the first.
    EXPECT_EQ(count(QStringLiteral("Transaction_Number LIKE 'F%'")), 1);
}

TEST_F(AppliedOnce, SendingsOfOneCallAtTheSameMomentApplyItOnce)
{
    // The sendings are the database's first calls: on PostgreSQL their sessions also meet
    // while the first of them lays the database out.
    const BatchIdentity id = BatchIdentity::generate();
    SqlBatch batch = document(QStringLiteral("E"));
    // Numbers 3 to 199 add 197 inserts to the two already there, 199 in all. They go in at the
    // front so that the UPDATE stays last and its row count, 199, remains the outcome.
    for (int i = 3; i < 200; ++i)
        batch.insert(0, insert(QStringLiteral("E%1").arg(i)));
    // Packed once, before the threads start, so all sendings carry the very same text and differ
    // in nothing the digest could see.
    const QString envelope = PackSQL(session, batch);
    constexpr int kSendings = 6;
    // Both vectors have their full size before a thread starts and each thread writes just its own
    // element, so no lock is needed and no growth moves the elements. They are read after the
    // joins.
    std::vector<int> rows(kSendings, 0);
    std::vector<QString> debugs(kSendings);
    std::vector<std::thread> threads;
    for (int t = 0; t < kSendings; ++t) {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            // Every sending but one follows another of its identity.
            const BatchIdentityScope scope(id, t > 0);
            int elapsed = 0;
            debugs[size_t(t)] = QStringLiteral("Test");
            rows[size_t(t)] =
                session.dataServer->ExecuteSQL(envelope, elapsed, QString(), debugs[size_t(t)]);
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < kSendings; ++t) {
        EXPECT_EQ(debugs[size_t(t)], QStringLiteral("OK")) << t << debugs[size_t(t)].toStdString();
        EXPECT_EQ(rows[size_t(t)], 199) << t;
    }
    EXPECT_EQ(count(QStringLiteral("Transaction_Number LIKE 'E%'")), 199);
}

TEST_F(AppliedOnce, ACommitWhoseAnswerIsLostIsToldSavedAndStoredOnce)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "the link to a PostgreSQL server";
    QStringList asked;
    // Stands in for the person at the screen: it keeps the text of each message and answers Ok, so
    // the retry can go on without a dialog.
    SetMessageHandler([&](const MessageRequest& r) {
        asked.append(r.text);
        return MsgAnswer::Ok;
    });
    PgConnection::loseAnswersAfterCommit(1);
    // No identity scope is opened in this test, so the identity that ties the second sending to
    // the first has to come from the retry object itself.
    ServerCallRetry call(session, QStringLiteral("Save"));
    const int rows = call.ExecuteSQL(document(QStringLiteral("G")));
    // The setting belongs to the class and not to one connection, so it is put back before the
    // checks; a loss left armed would strike a later test.
    PgConnection::loseAnswersAfterCommit(0);
    EXPECT_TRUE(call.ok()) << call.status().debugInfo.toStdString();
    // The rows were committed before the answer was lost, so this 2 is the recorded outcome given
    // to the second sending.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(count(QStringLiteral("Transaction_Number LIKE 'G%'")), 2);
    // The person was told the connection broke, then the save went through.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains(QLatin1String("has been broken")));
}

TEST_F(AppliedOnce, OldRecordsAreClearedAndAnOlderDatabaseGainsTheTable)
{
    // An older database: no record table, and the layout it was made with.
    QString debug;
    EXPECT_EQ(exec(BatchIdentity(), {insert(QStringLiteral("H0"))}, debug), 1);
    // A kept connection has already passed its layout check. Closing it makes the next call open a
    // new one, which compares the fingerprint and adds the table again.
    SqlDataServer::closeThreadConnections();
    ASSERT_TRUE(db.probe().exec(QStringLiteral("DROP TABLE AppliedBatches")));
    ASSERT_TRUE(db.probe().exec(QStringLiteral("UPDATE SchemaVersion SET Fingerprint = 'older'")));
    EXPECT_EQ(exec(BatchIdentity::generate(), {insert(QStringLiteral("H1"))}, debug), 1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    EXPECT_EQ(db.probe().count(QStringLiteral("AppliedBatches")), 1);

    // Records past their lifetime go with the next call that records one.
    for (int i = 0; i < 1200; ++i)
        ASSERT_TRUE(db.probe().exec(
            QStringLiteral("INSERT INTO AppliedBatches (IdentityHigh, IdentityLow, BatchDigest, "
                           "Outcome, AppliedDate) VALUES (?, ?, 0, 1, '2020-01-01 00:00:00')"),
            {FieldValue(qint64(i)), FieldValue(qint64(i))}));
    // With one hour as the lifetime, the records of 2020 are far past it while H1's, just made, is
    // not.
    applied_batches::SetLifetime(3600);
    EXPECT_EQ(exec(BatchIdentity::generate(), {insert(QStringLiteral("H2"))}, debug), 1);
    // The pass runs on its own thread, so a count taken at once could still find old records.
    // Afterwards two remain, those of H1 and H2.
    ASSERT_TRUE(applied_batches::WaitForClearing(20000));
    EXPECT_EQ(db.probe().count(QStringLiteral("AppliedBatches")), 2);
}

// The clearing pass runs after the call has its answer, on a thread of its own: a pass that
// waits on a record another session holds does not hold the person's save.
TEST_F(AppliedOnce, TheClearingPassRunsAfterTheAnswerAndDoesNotHoldTheCall)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "on SQLite a session holding a record holds the one write lock the save "
                        "needs itself";
    constexpr int kLockWaitMs = 4000;
    // The lock wait travels in the connection string, so the session's prefix is made again with
    // it. It bounds how long a pass stuck on a held record waits, which gives the timing below
    // something to be measured against.
    session.RequestPrefix =
        ScrambleToHex(db.connectionString() + QStringLiteral(";Timeout=%1").arg(kLockWaitMs),
                      session.scrambleTable) +
        QStringLiteral(";;");
    QString debug;
    // The first call lays the database out and may start a pass of its own. Both are over before
    // the old records go in, so the timed call pays for neither.
    ASSERT_EQ(exec(BatchIdentity::generate(), {insert(QStringLiteral("C0"))}, debug), 1);
    ASSERT_TRUE(applied_batches::WaitForClearing(20000));
    // The shift puts i into the top six bits of IdentityHigh, which spreads the records over the
    // whole range of the key. Six bits tell 64 values apart, so the fifty stay distinct.
    for (int i = 1; i <= 50; ++i)
        ASSERT_TRUE(db.probe().exec(
            QStringLiteral("INSERT INTO AppliedBatches (IdentityHigh, IdentityLow, BatchDigest, "
                           "Outcome, AppliedDate) VALUES (?, ?, 0, 1, '2020-01-01 00:00:00')"),
            {FieldValue(qint64(i) << 58), FieldValue(qint64(i))}));
    EngineError error;
    auto holder = static_cast<SqlDataServer&>(*session.dataServer)
                      .openConnection(db.connectionString(), error);
    ASSERT_TRUE(holder) << error.message.toStdString();
    // Row locks last until their transaction ends. Without BEGIN the SELECT would commit by itself
    // and let the records go at once.
    ASSERT_TRUE(holder->execText(QStringLiteral("BEGIN")));
    ASSERT_TRUE(holder->execText(QStringLiteral(
        "SELECT * FROM AppliedBatches WHERE AppliedDate < '2021-01-01' FOR UPDATE")));
    applied_batches::SetLifetime(3600);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(exec(BatchIdentity::generate(), {insert(QStringLiteral("C1"))}, debug), 1);
    // Taken before anything else runs. A save that sat out the lock wait would need 4000 ms, so
    // the bound of 2000 ms tells the two cases apart and leaves room for a slow machine.
    const qint64 took = t.elapsed();
    EXPECT_EQ(debug, QStringLiteral("OK"));
    // The pass waits for the held records up to the lock wait; the save does not.
    EXPECT_LT(took, kLockWaitMs / 2);
    // Releases the records first, so that the pass can get through them while the next line waits
    // for it.
    ASSERT_TRUE(holder->execText(QStringLiteral("ROLLBACK")));
    ASSERT_TRUE(applied_batches::WaitForClearing(20000));
    EXPECT_EQ(count(QStringLiteral("Transaction_Number = 'C1'")), 1);
}

TEST_F(AppliedOnce, RecordsAreStampedAndClearedByTheDatabaseServersClock)
{
    // On PostgreSQL the server's clock is put fourteen hours from the process's, so that a stamp
    // or a clearing by the process's clock shows (a data file's clock is the process's own).
    DatabaseProbe* probe = &db.probe();
    std::unique_ptr<DatabaseProbe> shifted;
    if (db.engine() == TestEngine::Postgres) {
        ASSERT_TRUE(db.probe().exec(
            QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET timezone = %L', "
                           "current_database(), 'Pacific/Kiritimati'); END $$")));
        // A database's setting reaches sessions opened after it. Hence the thread's connections
        // are closed and a new probe is made, as the old probe's session keeps the former zone.
        SqlDataServer::closeThreadConnections();
        shifted = std::make_unique<DatabaseProbe>(db.connectionString());
        probe = shifted.get();
    }
    QString debug;
    ASSERT_EQ(exec(BatchIdentity::generate(), {insert(QStringLiteral("S1"))}, debug), 1);
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    if (shifted) {
        const QDateTime server = QDateTime::fromString(
            probe->value(QStringLiteral("SELECT quor_now()")).toText().left(19), format);
        ASSERT_TRUE(server.isValid());
        // With both clocks within an hour of each other, the checks below would pass whichever
        // clock made the stamp, so the test stops here instead.
        ASSERT_GT(std::abs(server.secsTo(QDateTime::currentDateTime())), 3600)
            << "the server's clock is the process's";
    }
    const auto serverNow = [&] {
        // The first 19 characters are the date and time to the second, without fraction or zone.
        // Marking the result as UTC leaves its digits alone and keeps the process's own zone and
        // its clock changes out of the differences.
        QDateTime t = QDateTime::fromString(
            probe->value(QStringLiteral("SELECT quor_now()")).toText().left(19), format);
        t.setTimeSpec(Qt::UTC);
        return t;
    };
    QDateTime stamped = QDateTime::fromString(
        probe->value(QStringLiteral("SELECT AppliedDate FROM AppliedBatches")).toText().left(19),
        format);
    stamped.setTimeSpec(Qt::UTC);
    // S1's is the one record so far, so the query needs no condition. Five seconds allow for the
    // time between stamp and check, while a stamp from the other clock would be more than an hour
    // off.
    EXPECT_LE(std::abs(stamped.secsTo(serverNow())), 5) << stamped.toString().toStdString();
    // Records a day and three days old by the server's clock, with a lifetime of two days:
    // the older alone goes.
    const QDateTime now = serverNow();
    for (const auto& [id, days] : {std::pair{1, 1}, std::pair{2, 3}})
        ASSERT_TRUE(probe->exec(
            QStringLiteral("INSERT INTO AppliedBatches (IdentityHigh, IdentityLow, BatchDigest, "
                           "Outcome, AppliedDate) VALUES (?, ?, 0, 1, ?)"),
            {FieldValue(qint64(id)), FieldValue(qint64(id)),
             FieldValue(now.addDays(-days).toString(format))}));
    applied_batches::SetLifetime(2 * 24 * 3600);
    ASSERT_EQ(exec(BatchIdentity::generate(), {insert(QStringLiteral("S2"))}, debug), 1);
    ASSERT_TRUE(applied_batches::WaitForClearing(20000));
    EXPECT_EQ(probe->count(QStringLiteral("AppliedBatches"), QStringLiteral("IdentityLow = 1")), 1);
    EXPECT_EQ(probe->count(QStringLiteral("AppliedBatches"), QStringLiteral("IdentityLow = 2")), 0);
}

TEST_F(AppliedOnce, AnOlderRecordTableIsKeyedOnTheIdentityAndKeepsItsRecords)
{
    const BatchIdentity id = BatchIdentity::generate();
    QString debug;
    EXPECT_EQ(exec(id, document(QStringLiteral("K")), debug), 2);
    SqlDataServer::closeThreadConnections();
    // The form an older program gave the table: a row number and indexes of its own.
    const bool pg = db.engine() == TestEngine::Postgres;
    // The order matters: the rows are copied before their table is dropped, and the copy then
    // takes its name. CREATE TABLE AS carries over rows but no key. Without step 40 and with a
    // foreign fingerprint, the next call takes the database for an older one and upgrades it.
    for (const char* sql :
         {"CREATE TABLE OlderRecords AS SELECT * FROM AppliedBatches", "DROP TABLE AppliedBatches",
          "ALTER TABLE OlderRecords RENAME TO AppliedBatches",
          "CREATE UNIQUE INDEX UX_AppliedBatches_Identity ON AppliedBatches (IdentityHigh, "
          "IdentityLow)",
          "CREATE INDEX IX_AppliedBatches_Date ON AppliedBatches (AppliedDate)",
          "DELETE FROM SchemaSteps WHERE Number = 40",
          "UPDATE SchemaVersion SET Fingerprint = 'older'"})
        ASSERT_TRUE(db.probe().exec(QString::fromLatin1(sql))) << sql;
    // The upgrade keeps the record: the repeat answers it and runs nothing.
    EXPECT_EQ(exec(id, document(QStringLiteral("K")), debug), 2);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    EXPECT_EQ(count(QStringLiteral("Transaction_Number LIKE 'K%'")), 2);
    EXPECT_EQ(db.probe().count(QStringLiteral("AppliedBatches")), 1);
    EXPECT_EQ(db.probe().count(QStringLiteral("SchemaSteps"), QStringLiteral("Number = 40")), 1);
    // Counts what is left of the older form, so 0 means a full upgrade. On PostgreSQL that is an
    // index other than the primary key's. On SQLite it is an index with SQL text of its own (those
    // SQLite makes for a key have none) or a table that still has row numbers.
    const Recordset indexes = db.probe().rows(
        pg ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE tablename = 'appliedbatches' "
                            "AND NOT indexdef LIKE 'CREATE UNIQUE INDEX %pkey%'")
           : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE tbl_name = "
                            "'AppliedBatches' AND ((type = 'index' AND sql IS NOT NULL) OR "
                            "(type = 'table' AND sql NOT LIKE '%WITHOUT ROWID%'))"));
    ASSERT_FALSE(indexes.isEmpty());
    EXPECT_EQ(indexes.value(0, 0).toInteger(), 0);
}

TEST_F(AppliedOnce, ACallThatLiftsItsOwnLimitIsStillEndedAtTheLimit)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "the SQLite statement limit is the data road's own";
    SqlDataServer::Options o;
    o.table = TestDatabase::table();
    SqlDataServer server(o);
    const QString prefix =
        ScrambleToHex(db.connectionString() + QStringLiteral(";Statement Timeout=1500"),
                      TestDatabase::table()) +
        QStringLiteral(";;");
    QElapsedTimer timer;
    timer.start();
    int elapsed = 0;
    QString debug = QStringLiteral("Test");
    // The first statement switches off the server's own limit, so the sleep would last its 20
    // seconds unless the data server ends the call itself.
    EXPECT_EQ(server.ExecuteSQL(prefix + EncodeBody({SqlStatement("SET statement_timeout = 0"),
                                                     SqlStatement("SELECT pg_sleep(20)")}),
                                elapsed, QString(), debug),
              -2);
    // Well above the limit of 1500 ms and well below the 20 seconds of the sleep, so it shows
    // which of the two ended the call.
    EXPECT_LT(timer.elapsed(), 8000);
    EXPECT_TRUE(debug.contains(QLatin1String("time limit"))) << debug.toStdString();
    // The connection serves the next call.
    debug = QStringLiteral("Test");
    EXPECT_EQ(server.ExecuteSQL(prefix + EncodeBody({insert(QStringLiteral("J1"))}), elapsed,
                                QString(), debug),
              1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
}
