// The data road on a real engine: batches, numbering, the error log and hostile values.
#include "core/data/database_probe.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"
#include "core/values/tick_counter.h"

#include "core/data/schema.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::RemoteTransport;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// GoogleTest builds a new fixture for each test, so each has its own test database and its own
// session. The helpers send their requests through session.dataServer, which means that checking
// the stored rows also exercises the reading side of the same road.
class DataRoad : public ::testing::Test
{
protected:
    // The helpers below take the prefix, the mode, the scramble table and the data server from the
    // session, so it has to be prepared before a test body starts.
    void SetUp() override { db.prepareSession(session); }

    // The envelope is packed from the session as it stands at the call. A test that replaces
    // session.RequestPrefix therefore sends its later requests to the new address without touching
    // the helpers.
    QString envelope(const SqlBatch& batch) const { return PackSQL(session, batch); }
    QString envelope(const SqlStatement& s) const { return PackSQL(session, s); }
    // An envelope around a body written by hand, in the session's mode.
    QString rawEnvelope(const QString& body) const
    {
        // The prefix goes in front as it is. Only the body depends on the mode: plain text for
        // "LAN", scrambled to hex otherwise. This lets a test send a body that the normal packing
        // would not produce.
        return session.RequestPrefix + (session.ConnectionMode == QLatin1String("LAN")
                                            ? body
                                            : ScrambleToHex(body, session.scrambleTable));
    }

    // debug works in both directions. On the way in it is the caller's label, which the error log
    // keeps as DebugInfo; on the way out it is "OK" or the error text. A test must set it again
    // before each call whose logged label matters. The answer is 1 for a committed batch and -2
    // for a failed one.
    int exec(const SqlBatch& batch, QString& debug)
    {
        int elapsed = 0;
        return session.dataServer->ExecuteSQL(envelope(batch), elapsed,
                                              QStringLiteral("TEAM QuorMember ME"), debug);
    }

    Recordset query(const SqlStatement& s)
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        // A failed read is reported here and the test goes on with an empty Recordset. EXPECT is
        // needed because the ASSERT macros return without a value and cannot be used in a function
        // that returns a Recordset.
        auto rs = session.dataServer->ReturnRs(envelope(s), elapsed, QString(), debug);
        EXPECT_EQ(debug, QStringLiteral("OK"));
        return rs.value_or(Recordset());
    }

    // Reads the first cell of the first row as an integer, so the statement has to select a single
    // number, as SELECT COUNT(*) does.
    int count(const QString& sql, const QList<FieldValue>& params = {})
    {
        return int(query(SqlStatement(sql, params)).value(0, 0).toInteger());
    }

    Recordset errorLog()
    {
        // Ordering by ID puts the rows in the order they were logged, so the last row belongs to
        // the latest failure. One test relies on this while the log grows across its cases.
        return query(SqlStatement(QStringLiteral("SELECT ContactNumber, DebugInfo, SQLstatement, "
                                                 "ErrorDescription FROM SQLerrorLog ORDER BY ID")));
    }
    // The error log's rows as one text, to compare two ways of making the same call.
    QString errorLogText()
    {
        // The bar after each cell keeps neighbouring values apart: "ab" and "c" give "ab|c|",
        // which cannot be taken for "a|bc|".
        QString text;
        const Recordset log = errorLog();
        for (int r = 0; r < log.rowCount(); ++r)
            for (int c = 0; c < log.columnCount(); ++c)
                text += log.value(r, c).toText() + QLatin1Char('|');
        return text;
    }

    // Members are destroyed in reverse order, so the session and its hold on the data server go
    // before the database they use. Swapping the two declarations would reverse that.
    TestDatabase db;
    SessionState session;
};

// Builds one insert for the team TEAM with all its values bound. The row's ID is left to the
// engine, so ORDER BY ID gives the rows back in the order they were inserted.
const SqlStatement insertTrx(const QString& number, const QString& name = QStringLiteral("x"))
{
    return SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                                       "ContactName) VALUES (?, ?, ?)"),
                        {QStringLiteral("TEAM"), number, name});
}

} // namespace

TEST_F(DataRoad, BatchRunsInOrderAndAFailureUndoesAllOfIt)
{
    QString debug = QStringLiteral("Contacts CmdSave");
    // The batch holds two statements and the answer is still 1: it tells that the batch was
    // committed, not how many statements or rows it had. The update finds A1 only if the insert
    // before it has already run.
    EXPECT_EQ(
        exec({insertTrx("A1"),
              SqlStatement(
                  QStringLiteral("UPDATE Transactions SET Status = ? WHERE Transaction_Number = ?"),
                  {QStringLiteral("Encaissé"), QStringLiteral("A1")})},
             debug),
        1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE Status = ?"),
                    {QStringLiteral("Encaissé")}),
              1);

    // Two statements and a final separator; the second fails: nothing stays.
    const QString body =
        EncodeBody(
            {insertTrx("B1"), SqlStatement(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"))}) +
        QLatin1String(kBatchSeparator);
    // The body is put together by hand so that it can end in a separator. That last separator must
    // not count as a third, empty statement that changes the outcome.
    int elapsed = 0;
    debug = QStringLiteral("Contacts CmdSave");
    EXPECT_EQ(session.dataServer->ExecuteSQL(rawEnvelope(body), elapsed,
                                             QStringLiteral("TEAM QuorMember ME"), debug),
              -2);
    // On failure the elapsed time carries the same -2 as the answer, so a negative time marks a
    // call that failed.
    EXPECT_EQ(elapsed, -2);
    // Statements are counted from 1: the insert of B1 is number 1 and the one on the missing table
    // is number 2. SQLno = 0 is what the later tests expect when the failure comes before the
    // first statement.
    EXPECT_TRUE(debug.startsWith(QStringLiteral("SQLno = 2 ErrorNo = "))) << debug.toStdString();
    EXPECT_TRUE(debug.contains(QStringLiteral(", ErrorMsg = "))) << debug.toStdString();
    // B1 ran without error before the second statement failed, so finding no such row shows that
    // the work already done was rolled back.
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE Transaction_Number = ?"),
              {QStringLiteral("B1")}),
        0);

    // The log row is there although the batch was undone, so logging must not be part of the
    // batch's own transaction. It holds the label that came in as DebugInfo and the text that went
    // out as ErrorDescription.
    const Recordset log = errorLog();
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, "ContactNumber").toText(), QStringLiteral("TEAM QuorMember ME"));
    EXPECT_EQ(log.value(0, "DebugInfo").toText(), QStringLiteral("Contacts CmdSave"));
    EXPECT_EQ(log.value(0, "SQLstatement").toText(),
              QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
    EXPECT_EQ(log.value(0, "ErrorDescription").toText(), debug);
}

// A long batch runs at the engine's pace and still commits whole or not at all: the last of
// 100,000 inserts fails when it runs (a row identity taken), and none of them stays.
TEST_F(DataRoad, AHundredThousandInsertsWhoseLastFailsLeaveNothing)
{
    if (RemoteTransport())
        GTEST_SKIP() << "the data service refuses a request this large before it runs any of it";
    constexpr int kRows = 100000;
    SqlBatch batch;
    batch.reserve(kRows);
    // The loop stops at 99,999, which makes the statement added after it number 100,000, the
    // number the error text must name.
    for (int i = 1; i < kRows; ++i)
        batch.append(insertTrx(QStringLiteral("L%1").arg(i)));
    // This copies the row L1 together with its ID, which that row already holds. The statement is
    // well formed and its tables exist, so it can fail only when it runs, after all the other
    // inserts.
    batch.append(SqlStatement(
        QStringLiteral("INSERT INTO Transactions (ID, NoOrganisme, Transaction_Number) SELECT ID, "
                       "NoOrganisme, Transaction_Number FROM Transactions WHERE "
                       "Transaction_Number = ?"),
        {QStringLiteral("L1")}));
    QString debug = QStringLiteral("Bulk");
    EXPECT_EQ(exec(batch, debug), -2);
    EXPECT_TRUE(debug.startsWith(QStringLiteral("SQLno = 100000 "))) << debug.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 0);

    // Without its failing end the same batch commits whole.
    batch.removeLast();
    debug = QStringLiteral("Bulk");
    EXPECT_EQ(exec(batch, debug), 1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), kRows - 1);
}

TEST_F(DataRoad, EmptyEnvelopeCommitsNothingAndAnswersOk)
{
    QString debug = QStringLiteral("Test");
    int elapsed = 0;
    // The prefix alone is an envelope with an empty body. The answer is 0 rather than 1, yet debug
    // says "OK" and the time is not negative, so a caller can tell "nothing to do" from both
    // success and failure.
    EXPECT_EQ(session.dataServer->ExecuteSQL(session.RequestPrefix, elapsed, QString(), debug), 0);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    EXPECT_GE(elapsed, 0);
}

TEST_F(DataRoad, ErrorLogCutsItsColumnsAndKeepsApostrophes)
{
    const QString label = QStringLiteral("L'étiquette ").repeated(6); // 72 characters
    QString failing;
    if (db.engine() == TestEngine::Postgres) {
        // The engine quotes the bad value in its message, which makes the text long.
        failing = QStringLiteral("SELECT CAST(? AS INTEGER) /* it's %1 */")
                      .arg(QString(1100, QLatin1Char('x')));
    } else {
        // Here the long text is the name of a table that does not exist. The engine repeats it in
        // its message, so both the statement and the error text exceed the widths checked below,
        // and the doubled apostrophe has to survive in the logged statement.
        failing = QStringLiteral("SELECT 'it''s' FROM t%1").arg(QString(1100, QLatin1Char('x')));
    }
    QString debug = label;
    int elapsed = 0;
    // The PostgreSQL statement has one placeholder and gets one value of 600 characters, "l'a" 200
    // times, which is no integer. The SQLite statement has no placeholder, so its list must stay
    // empty.
    const SqlStatement s(failing, db.engine() == TestEngine::Postgres
                                      ? QList<FieldValue>{QStringLiteral("l'a").repeated(200)}
                                      : QList<FieldValue>{});
    EXPECT_EQ(
        session.dataServer->ExecuteSQL(envelope(s), elapsed, QStringLiteral("O'Brien"), debug), -2);
    // The last check compares the log with the first 500 characters of this text. With a shorter
    // message it would pass even if nothing had been cut, so the test stops here in that case.
    ASSERT_GT(debug.size(), 500);

    const Recordset log = errorLog();
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.value(0, "ContactNumber").toText(), QStringLiteral("O'Brien"));
    // The label has 72 characters and 50 are kept. The cut is counted in characters, not bytes, as
    // the accented letters in it would otherwise shift the end.
    EXPECT_EQ(log.value(0, "DebugInfo").toText(), label.left(50));
    EXPECT_EQ(log.value(0, "SQLstatement").toText(), failing.left(1000));
    EXPECT_EQ(log.value(0, "ErrorDescription").toText(), debug.left(500));
}

TEST_F(DataRoad, DocumentNumbersStartAtOneAndGrowFromTheHighest)
{
    ServerCallRetry call(session, QStringLiteral("GetNext InvoiceNumber"));
    // With no number stored yet, each letter starts its own series at 1, padded to ten digits
    // after the letter.
    EXPECT_EQ(call.GetNextTransactionNumber(QStringLiteral("F"), QStringLiteral("TEAM")),
              QStringLiteral("F0000000001"));
    EXPECT_EQ(call.GetNextTransactionNumber(QStringLiteral("C"), QStringLiteral("TEAM")),
              QStringLiteral("C0000000001"));
    QString debug;
    // Three rows that each try to mislead the numbering: F at 41 for TEAM, a higher G at 99 for
    // the same team, and F at 500 for another team.
    exec({insertTrx("F0000000041"), insertTrx("G0000000099"),
          SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number) "
                                      "VALUES ('OTHER', 'F0000000500')"))},
         debug);
    ASSERT_EQ(debug, QStringLiteral("OK"));
    // TEAM gets 42: the highest F number of that team is 41, and neither the 99 of another letter
    // nor the 500 of another team counts. The rows below 41 that are missing are not filled in.
    EXPECT_EQ(call.GetNextTransactionNumber(QStringLiteral("F"), QStringLiteral("TEAM")),
              QStringLiteral("F0000000042"));
    EXPECT_EQ(call.GetNextTransactionNumber(QStringLiteral("F"), QStringLiteral("OTHER")),
              QStringLiteral("F0000000501"));

    // Asking for a number stores a row at once, and that row is what keeps the number from being
    // given out again. It carries the status "Deleted" and no record type until a caller fills it
    // in.
    const Recordset row =
        query(SqlStatement(QStringLiteral("SELECT NoOrganisme, Status, RecordType FROM "
                                          "Transactions WHERE Transaction_Number = ?"),
                           {QStringLiteral("F0000000042")}));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.value(0, "Status").toText(), QStringLiteral("Deleted"));
    EXPECT_TRUE(row.value(0, "RecordType").isNull());
}

// Run by the next test in eight processes at once: reserves numbers and prints them.
TEST(ReserveWorker, Reserve)
{
    const QString prefix = qEnvironmentVariable("QUORVANE_RESERVE_PREFIX");
    // In an ordinary run of the whole program the variable is not set, and the worker must step
    // aside instead of connecting with an empty prefix.
    if (prefix.isEmpty())
        GTEST_SKIP() << "only run as a worker process";
    SessionState s;
    // The table is taken from the optional without a check, so the variable has to hold a valid
    // hex table. The parent test writes it with toHex().
    s.scrambleTable = *ScrambleTable::fromHex(qEnvironmentVariable("QUORVANE_RESERVE_TABLE"));
    s.ConnectionMode = QStringLiteral("LAN");
    s.RequestPrefix = prefix;
    SqlDataServer::Options o;
    o.table = s.scrambleTable;
    o.sqliteFolders = {qEnvironmentVariable("QUORVANE_RESERVE_FOLDER")};
    s.dataServer = std::make_shared<SqlDataServer>(o);
    const int n = qEnvironmentVariableIntValue("QUORVANE_RESERVE_COUNT");
    for (int i = 0; i < n; ++i) {
        ServerCallRetry call(s, QStringLiteral("Worker"));
        const QString number =
            call.GetNextTransactionNumber(QStringLiteral("C"), QStringLiteral("TEAM"));
        // A failed reservation ends the worker at once with a non-zero exit code and fewer lines
        // than asked for, and the parent test checks both.
        ASSERT_TRUE(call.ok()) << call.status().debugInfo.toStdString();
        // The parent recognises its lines by the word NUMBER and the space after it. GoogleTest
        // prints its own progress on the same output, so the mark must stay the same on both
        // sides.
        printf("NUMBER %s\n", qPrintable(number));
    }
    fflush(stdout);
}

TEST_F(DataRoad, ConcurrentSessionsNeverReserveTheSameNumber)
{
    if (RemoteTransport())
        GTEST_SKIP()
            << "the workers run in-process; the service's own test runs 50 clients at once";
    // Lay out the schema first, as the first login would.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 0);
    // 8 processes of 200 reservations each give 1,600 numbers, all drawn from the one series C of
    // the one team TEAM, so the workers compete for the same next number.
    constexpr int kProcesses = 8;
    constexpr int kEach = 200;
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int i = 0; i < kProcesses; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANE_RESERVE_PREFIX"), session.RequestPrefix);
        env.insert(QStringLiteral("QUORVANE_RESERVE_TABLE"), TestDatabase::table().toHex());
        env.insert(QStringLiteral("QUORVANE_RESERVE_COUNT"), QString::number(kEach));
        env.insert(QStringLiteral("QUORVANE_RESERVE_FOLDER"), db.folder());
        p->setProcessEnvironment(env);
        // Each worker is this same program, with a filter that picks the single worker test. The
        // filter must match that test's name exactly: if it matched nothing, no number would be
        // printed and the total below would be 0.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ReserveWorker.Reserve")});
        workers.push_back(std::move(p));
    }
    QSet<QString> numbers;
    int total = 0;
    for (auto& p : workers) {
        // All workers are already running at this point, so waiting for them in turn does not put
        // them in sequence. The limit of 240,000 ms, four minutes, applies to each wait.
        ASSERT_TRUE(p->waitForFinished(240000));
        // A worker's failed check is printed on its standard output, among its numbers.
        QByteArray report = p->readAllStandardError();
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            if (line.startsWith("NUMBER ")) {
                // "NUMBER " is 7 characters long, so mid(7) leaves the number itself.
                numbers.insert(QString::fromLatin1(line.mid(7)));
                ++total;
            } else {
                report += line + '\n';
            }
        }
        EXPECT_EQ(p->exitCode(), 0) << report.toStdString();
    }
    EXPECT_EQ(total, kProcesses * kEach);
    // total counts printed lines while the set keeps each number once. A number given to two
    // workers would leave total at 1,600 and make the set smaller.
    EXPECT_EQ(numbers.size(), kProcesses * kEach);
    // Numbering starts at 1 in an empty table, so 1,600 reservations that skip nothing end at
    // 1600.
    EXPECT_TRUE(numbers.contains(QStringLiteral("C0000001600")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), kProcesses * kEach);
}

TEST_F(DataRoad, HostileTextValuesArriveIntact)
{
    // Each value could break one layer if it were pasted into text: quotes and comment signs for
    // SQL, backslashes for escaping, letters outside Latin-1 for encoding. The sixth one holds the
    // envelope's own marks, including the batch mark, the parameter mark and the double semicolon
    // that ends the prefix.
    const QStringList values = {
        QStringLiteral("O'Brien's \"shop\""),
        QStringLiteral("'; DROP TABLE Transactions; --"),
        QStringLiteral("back\\slash \\' \\\\ end\\"),
        QStringLiteral("Équipe Réseau çà ÿ œ"),
        QStringLiteral("Ελληνικά 中文 русский 🙂"),
        QStringLiteral("a>%!%<b<%?%>c,N;;d"),
        QStringLiteral("line\r\nbreak\ttab"),
        QString(10000, QLatin1Char('z')) + QStringLiteral("'"),
    };
    SqlBatch batch;
    for (int i = 0; i < values.size(); ++i)
        batch.append(insertTrx(QStringLiteral("H%1").arg(i), values[i]));
    QString debug;
    EXPECT_EQ(exec(batch, debug), 1);
    ASSERT_EQ(debug, QStringLiteral("OK"));
    const Recordset rs = query(SqlStatement(
        QStringLiteral("SELECT Transaction_Number, ContactName FROM Transactions ORDER BY ID")));
    ASSERT_EQ(rs.rowCount(), values.size());
    // The column is asked for in lower case although the query spells it ContactName, so the
    // lookup by name has to ignore case as well.
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(rs.value(i, "contactname").toText(), values[i]) << i;
    // The table is still there and still whole.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ContactName = ?"),
                    {values[1]}),
              1);
}

TEST_F(DataRoad, TextComparesWithoutRegardToCaseAccentedLettersIncluded)
{
    QString debug;
    exec({insertTrx("T1", QStringLiteral("Équipe Réseau")),
          insertTrx("T2", QStringLiteral("alpha")), insertTrx("T3", QStringLiteral("Beta"))},
         debug);
    ASSERT_EQ(debug, QStringLiteral("OK"));
    // The stored "Équipe Réseau" and the value searched for differ in the case of every letter,
    // the accented ones included. A comparison that folds only A to Z would find nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ContactName = ?"),
                    {QStringLiteral("éQUIPE RÉSEAU")}),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE ContactName LIKE ?"),
                    {QStringLiteral("%résEAU%")}),
              1);
    EXPECT_EQ(
        count(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE UPPER(ContactName) = ?"),
              {QStringLiteral("ÉQUIPE RÉSEAU")}),
        1);
    // A comparison by character code would put "Beta" first, because capital B comes before small
    // a. Here "alpha" has to lead.
    const Recordset sorted = query(
        SqlStatement(QStringLiteral("SELECT ContactName FROM Transactions ORDER BY ContactName")));
    ASSERT_EQ(sorted.rowCount(), 3);
    EXPECT_EQ(sorted.value(0, 0).toText(), QStringLiteral("alpha"));
    EXPECT_EQ(sorted.value(1, 0).toText(), QStringLiteral("Beta"));
    // One parameter row per team, whatever the case of the code.
    exec({insertTrx("U1")}, debug);
    // Team and number differ from the TEAM and U1 row just stored in nothing but case, so the
    // engine must refuse the second row as a duplicate.
    exec({SqlStatement(
             QStringLiteral(
                 "INSERT INTO Transactions (NoOrganisme, Transaction_Number) VALUES (?, ?)"),
             {QStringLiteral("team"), QStringLiteral("u1")})},
         debug);
    EXPECT_NE(debug, QStringLiteral("OK"));
}

// Numbers come back as they were stored, on both engines: the forms the server writes are read
// by hand where that is exact, and by the C library otherwise.
TEST_F(DataRoad, StoredNumbersReadBackExactly)
{
    // The table is made and filled through the probe, not through the data server, so the values
    // under test pass through the data road on their way back only.
    ASSERT_TRUE(db.probe().exec(
        QStringLiteral("CREATE TABLE NumberProbe (N INTEGER, R DOUBLE PRECISION, I BIGINT)")))
        << db.probe().lastError().toStdString();
    // Whole numbers, fractions without an exact binary form, very large and very small exponents.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold: the literal itself becomes
    // 9007199254740992, and that is the value expected back.
    const double reals[] = {0,
                            120,
                            1.5,
                            0.1,
                            -2.675,
                            1e-7,
                            1e300,
                            -1e-300,
                            123456789012345,
                            1234567.890123456,
                            0.3333333333333333,
                            2.5e15,
                            9007199254740993.0,
                            -42};
    // 2147483648 is one more than a signed 32-bit integer holds, and the last entry is the largest
    // 64-bit one. The negative end stops one short of the smallest, since that number cannot be
    // written as a plain literal.
    const qint64 integers[] = {0,
                               -1,
                               450,
                               2147483648LL,
                               -9223372036854775807LL,
                               999999999999999999LL,
                               9223372036854775807LL};
    // One counter runs through both loops: the 14 reals take 0 to 13 and the 7 integers 14 to 20.
    // Sorting by N then gives the rows in the order of the two arrays, which the checks below rely
    // on.
    int n = 0;
    for (const double r : reals)
        ASSERT_TRUE(db.probe().exec(QStringLiteral("INSERT INTO NumberProbe (N, R) VALUES (?, ?)"),
                                    {FieldValue(n++), FieldValue(r)}));
    for (const qint64 i : integers)
        ASSERT_TRUE(db.probe().exec(QStringLiteral("INSERT INTO NumberProbe (N, I) VALUES (?, ?)"),
                                    {FieldValue(n++), FieldValue(i)}));
    const Recordset rs =
        query(SqlStatement(QStringLiteral("SELECT R, I FROM NumberProbe ORDER BY N")));
    ASSERT_EQ(rs.rowCount(), n);
    int row = 0;
    for (const double r : reals) {
        SCOPED_TRACE(row);
        const FieldValue v = rs.value(row++, 0);
        // A whole number such as 120 may come back as either kind of number, so only its being a
        // number is required. Its value must then match exactly, with no tolerance.
        EXPECT_TRUE(v.isNumber());
        EXPECT_EQ(v.real(), r);
    }
    for (const qint64 i : integers) {
        SCOPED_TRACE(row);
        const FieldValue v = rs.value(row++, 1);
        // The kind matters here. A double has 53 bits of precision, so reading 9223372036854775807
        // through one would turn it into 9223372036854775808.
        EXPECT_EQ(v.kind(), FieldValue::Kind::Integer);
        EXPECT_EQ(v.integer(), i);
    }
}

TEST_F(DataRoad, CommandThenQueryAndTwoQueries)
{
    int elapsed = 0;
    QString debug = QStringLiteral("Test");
    // The command must be complete before the query runs, since the query is expected to see the
    // row E1 that it inserted.
    auto rs = session.dataServer->ExecSQLReturnRs(
        envelope(insertTrx("E1", QStringLiteral("first"))),
        envelope(SqlStatement(QStringLiteral(
            "SELECT ContactName, quor_now() AS ServerConnectTime FROM Transactions"))),
        elapsed, QString(), debug);
    ASSERT_EQ(debug, QStringLiteral("OK"));
    ASSERT_TRUE(rs.has_value());
    EXPECT_EQ(rs->value(0, "CONTACTNAME").toText(), QStringLiteral("first"));
    EXPECT_EQ(rs->value(0, "ServerConnectTime").toText().size(), 19);

    // An empty command only runs the query.
    rs = session.dataServer->ExecSQLReturnRs(
        session.RequestPrefix,
        envelope(SqlStatement(QStringLiteral("SELECT COUNT(*) AS n FROM Transactions"))), elapsed,
        QString(), debug);
    ASSERT_TRUE(rs.has_value());
    EXPECT_EQ(rs->value(0, "n").toInteger(), 1);

    // Either read failing fails the call, which names it and leaves both results untouched.
    const QString good = QStringLiteral("SELECT * FROM Transactions");
    const QString bad = QStringLiteral("SELECT * FROM Missing");
    const QString bothBad = QStringLiteral("SELECT NoSuchColumn FROM Transactions");
    // Three cases: the second read fails, the first fails, and both fail. In the last one the
    // first statement is the one to be named, which shows that the reads are judged in order.
    const struct {
        QString first, second, named;
        const char* told; // in the engine's message
    } failing[] = {{good, bad, bad, "missing"},
                   {bad, good, bad, "missing"},
                   {bothBad, bad, bothBad, "nosuchcolumn"}};
    std::optional<Recordset> one;
    std::optional<Recordset> two;
    for (const auto& c : failing) {
        // One result starts with a recognisable column and the other empty. In the first case the
        // first read succeeds, and even then its rows must not reach the caller, because the call
        // as a whole fails.
        one = Recordset(QStringList{QStringLiteral("untouched")});
        two.reset();
        debug = QStringLiteral("Splash Select");
        const QDateTime when = session.dataServer->ReturnTwoRs(envelope(SqlStatement(c.first)),
                                                               envelope(SqlStatement(c.second)),
                                                               one, two, elapsed, QString(), debug);
        EXPECT_EQ(when, ZeroDateTime());
        EXPECT_EQ(elapsed, -2);
        ASSERT_TRUE(one.has_value());
        EXPECT_TRUE(one->hasColumn(QStringLiteral("untouched")));
        EXPECT_FALSE(two.has_value());
        EXPECT_TRUE(debug.startsWith(QStringLiteral("ErrorNo = ")));
        // The log is not cleared between the cases, so the row of this call is the last one.
        const Recordset log = errorLog();
        EXPECT_EQ(log.value(log.rowCount() - 1, "SQLstatement").toText(), c.named)
            << c.first.toStdString();
        EXPECT_TRUE(debug.contains(QLatin1String(c.told), Qt::CaseInsensitive))
            << debug.toStdString();
    }

    debug = QStringLiteral("Splash Select");
    const QDateTime ok = session.dataServer->ReturnTwoRs(
        envelope(SqlStatement(QStringLiteral("SELECT ContactName FROM Transactions"))),
        envelope(SqlStatement(QStringLiteral("SELECT quor_server_name() AS DBServerName"))), one,
        two, elapsed, QString(), debug);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    // A successful call returns the current time, where a failed one returns ZeroDateTime(). Five
    // seconds leave room for a slow run.
    EXPECT_LE(qAbs(ok.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(one->rowCount(), 1);
    EXPECT_FALSE(two->value(0, "DBServerName").toText().isEmpty());
}

TEST_F(DataRoad, MalformedRequestsFailClearly)
{
    int elapsed = 0;
    QString debug = QStringLiteral("Test");
    // No separator marks off a connection part, so there is nothing to connect to. The failure
    // comes before any statement, hence SQLno = 0.
    EXPECT_EQ(session.dataServer->ExecuteSQL(QStringLiteral("no connection part"), elapsed,
                                             QString(), debug),
              -2);
    EXPECT_TRUE(debug.startsWith(QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = ")))
        << debug.toStdString();

    debug = QStringLiteral("Test");
    // "ZZ" is not hex, so the prefix cannot be unscrambled. ReturnRs runs a single query, and its
    // error text has no SQLno part.
    EXPECT_FALSE(
        session.dataServer->ReturnRs(QStringLiteral("ZZ;;SELECT 1"), elapsed, QString(), debug)
            .has_value());
    EXPECT_TRUE(debug.startsWith(QStringLiteral("ErrorNo = -1, ErrorMsg = ")))
        << debug.toStdString();

    debug = QStringLiteral("Test");
    // The prefix is the session's own and valid; it is the parameter part of the body that cannot
    // be read. The request must be refused as malformed instead of being run with a guessed value.
    EXPECT_EQ(session.dataServer->ExecuteSQL(rawEnvelope(QStringLiteral("SELECT ?<%?%>Q12")),
                                             elapsed, QString(), debug),
              -2);
    EXPECT_TRUE(debug.contains(QStringLiteral("malformed"))) << debug.toStdString();
}

TEST_F(DataRoad, UnreachableServerAnswersWithSqlNoZero)
{
    if (RemoteTransport())
        GTEST_SKIP() << "the service connects only to the databases it serves; its own test covers "
                        "an unknown one";
    // Both addresses fail without depending on the network: a port on the local machine where no
    // server is expected, and a file in a folder that cannot be created under /proc.
    const QString cs =
        db.engine() == TestEngine::Postgres
            ? QStringLiteral(
                  "Server=LOCALHOST;Host=127.0.0.1;Port=1;User ID=x;Password=y;Database=none")
            : QStringLiteral("Server=X;Driver=QSQLITE;Database=/proc/no/such/folder/file.sqlite");
    // exec packs its envelope with the session's prefix, so the prefix has to be replaced before
    // the call.
    session.RequestPrefix = ScrambleToHex(cs, session.scrambleTable) + QStringLiteral(";;");
    QString debug = QStringLiteral("Test");
    int elapsed = 0;
    EXPECT_EQ(exec({insertTrx("Z1")}, debug), -2);
    EXPECT_TRUE(debug.startsWith(QStringLiteral("SQLno = 0 ErrorNo = "))) << debug.toStdString();
    EXPECT_FALSE(session.dataServer
                     ->ReturnRs(envelope(SqlStatement(QStringLiteral("SELECT 1"))), elapsed,
                                QString(), debug)
                     .has_value());
}

TEST_F(DataRoad, LockedSqliteFileFailsAndRecovers)
{
    if (RemoteTransport())
        GTEST_SKIP() << "the lock wait is the service's setting, not the client's";
    if (db.engine() != TestEngine::Sqlite)
        GTEST_SKIP() << "SQLite only";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 0);
    // The shorter Timeout keeps the test from sitting out the usual wait for the lock. The count
    // above comes first because the schema has to be laid out before the file is locked.
    session.RequestPrefix = ScrambleToHex(db.connectionString() + QStringLiteral(";Timeout=200"),
                                          session.scrambleTable) +
                            QStringLiteral(";;");
    DatabaseProbe& lock = db.probe();
    ASSERT_TRUE(lock.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << lock.lastError().toStdString();
    QString debug = QStringLiteral("Test");
    EXPECT_EQ(exec({insertTrx("L1")}, debug), -2);
    // 5 is SQLite's code for a busy database. SQLno = 0 shows that the call failed before its
    // first statement was reached.
    EXPECT_TRUE(debug.startsWith(QStringLiteral("SQLno = 0 ErrorNo = 5"))) << debug.toStdString();
    ASSERT_TRUE(lock.exec(QStringLiteral("ROLLBACK")));
    debug = QStringLiteral("Test");
    // The same insert passes once the lock is released, so the failed attempt left neither a row
    // L1 nor a connection that cannot be used again.
    EXPECT_EQ(exec({insertTrx("L1")}, debug), 1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
}

TEST_F(DataRoad, ServerGoingAwayInTheMiddleOfABatchLeavesNothing)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "PostgreSQL only";
    QString debug = QStringLiteral("Test");
    // The second statement makes the server end the very connection it runs on. M1 has been
    // executed by then but not committed, and M2 is never reached.
    EXPECT_EQ(exec({insertTrx("M1"),
                    SqlStatement(QStringLiteral("SELECT pg_terminate_backend(pg_backend_pid())")),
                    insertTrx("M2")},
                   debug),
              -2);
    EXPECT_TRUE(debug.startsWith(QStringLiteral("SQLno = 2 "))) << debug.toStdString();
    // The next call opens a new connection and sees nothing of the batch.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 0);
    debug = QStringLiteral("Test");
    EXPECT_EQ(exec({insertTrx("M3")}, debug), 1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
}

TEST_F(DataRoad, ElapsedTimeIsRightAcrossTheTickCounterWrap)
{
    if (RemoteTransport())
        GTEST_SKIP() << "the tick counter is the service's";
    quint32 tick = 0xFFFFFF00u;
    SetTickSource([&]() {
        const quint32 now = tick;
        tick += 200; // each reading is 200 ms after the last
        return now;
    });
    QString debug = QStringLiteral("Test");
    int elapsed = 0;
    session.dataServer->ReturnRs(envelope(SqlStatement(QStringLiteral("SELECT 1"))), elapsed,
                                 QString(), debug);
    // The lambda refers to the local variable tick, so it must be removed before the test returns.
    // The checks come afterwards, so that a failing one cannot leave it in place.
    SetTickSource({});
    EXPECT_EQ(debug, QStringLiteral("OK"));
    // The time is exactly one step of 200, so the two readings it is taken from follow each other
    // directly.
    EXPECT_EQ(elapsed, 200);
}

TEST_F(DataRoad, SchemaVersionIsRecorded)
{
    const Recordset rs =
        query(SqlStatement(QStringLiteral("SELECT Version, Fingerprint FROM SchemaVersion")));
    // Reading the table through the data server is enough to find the version in place. There must
    // be a single row, so recording it again may not add a second.
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.value(0, "Version").toInteger(), kSchemaVersion);
    // The data service declares every module's tables, this test only the core's.
    if (!RemoteTransport()) {
        EXPECT_EQ(rs.value(0, "Fingerprint").toText(), Schema::instance().fingerprint());
    }
}

// A batch handed over as statements gives what its envelope gives: the same answer, the same
// DebugInfo, the same error-log row, the same rows kept, whether it runs as it is or its
// statements need the envelope's own reading (a marker inside a statement's text, a date-time).
TEST_F(DataRoad, BatchAsStatementsAnswersAsItsEnvelope)
{
    const SqlStatement bad(QStringLiteral("INSERT INTO NoSuchTable VALUES (?)"), {FieldValue(1)});
    // When an envelope is read, its body is cut at the batch mark. This one statement would become
    // two broken pieces, the first ending in 'a and the second starting with b. The direct call
    // has to give the same outcome.
    const SqlStatement markerInText(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                                   "Transaction_Number, Reason) VALUES "
                                                   "('TEAM', 'M1', 'a>%!%<b')"));
    const SqlStatement dated(
        QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                       "LastUpdatedDate) VALUES (?, ?, ?)"),
        {QStringLiteral("TEAM"), QStringLiteral("D1"),
         FieldValue(QDateTime(QDate(2006, 5, 1), QTime(10, 20, 30, 456)))});
    const struct {
        const char* name;
        SqlBatch batch;
    } cases[] = {
        {"all run", {insertTrx("A1"), insertTrx("A2", QStringLiteral("Élodie"))}},
        {"second fails", {insertTrx("B1"), bad, insertTrx("B2")}},
        {"marker in a statement", {insertTrx("C1"), markerInText}},
        {"date-time value", {dated}},
        {"empty statement skipped", {SqlStatement(), insertTrx("E1")}},
    };
    // The elapsed time differs from run to run, so just its sign is kept: failed calls give -2 and
    // therefore false.
    struct Outcome {
        int rows;
        QString debug;
        bool timed;
        QString kept;
        QString log;
    };
    // Collects what one call left behind and then empties both tables, so the second way starts
    // from the same state as the first. The rows and the log have to be read before the deletes.
    const auto outcome = [&](int rows, const QString& debug, int elapsed) {
        Outcome o{rows, debug, elapsed >= 0, QString(), QString()};
        // The date is read for D1 alone, because that is the row whose date the test sets. For the
        // other rows the column comes back as null and cannot make two runs differ.
        const Recordset trx = query(SqlStatement(QStringLiteral(
            "SELECT Transaction_Number, Reason, CASE WHEN Transaction_Number = 'D1' THEN "
            "LastUpdatedDate END FROM Transactions ORDER BY ID")));
        for (int r = 0; r < trx.rowCount(); ++r)
            for (int c = 0; c < trx.columnCount(); ++c)
                o.kept += trx.value(r, c).toText() + QLatin1Char('|');
        o.log = errorLogText();
        int e = 0;
        QString d = QStringLiteral("Clean");
        session.dataServer->ExecuteSQL(
            envelope(SqlBatch{SqlStatement(QStringLiteral("DELETE FROM Transactions")),
                              SqlStatement(QStringLiteral("DELETE FROM SQLerrorLog"))}),
            e, QString(), d);
        EXPECT_EQ(d, QStringLiteral("OK"));
        return o;
    };
    for (const auto& c : cases) {
        int elapsed = 0;
        QString debug = QStringLiteral("Contacts CmdSave");
        const int viaEnvelope = session.dataServer->ExecuteSQL(
            envelope(c.batch), elapsed, QStringLiteral("TEAM QuorMember ME"), debug);
        const Outcome expected = outcome(viaEnvelope, debug, elapsed);
        // The first call has replaced the label with its answer. Without this line the second call
        // would log that answer as its DebugInfo and the two logs would differ.
        debug = QStringLiteral("Contacts CmdSave");
        const int direct = session.dataServer->ExecuteBatch(
            session, c.batch, elapsed, QStringLiteral("TEAM QuorMember ME"), debug);
        const Outcome got = outcome(direct, debug, elapsed);
        EXPECT_EQ(got.rows, expected.rows) << c.name;
        EXPECT_EQ(got.debug, expected.debug) << c.name;
        EXPECT_EQ(got.timed, expected.timed) << c.name;
        EXPECT_EQ(got.kept, expected.kept) << c.name;
        EXPECT_EQ(got.log, expected.log) << c.name;
    }
    // A NUL, or half of a surrogate pair, is refused before anything runs, as writing the
    // envelope refuses it; a whole pair passes.
    for (const QChar bad : {QChar(0), QChar(0xD83D), QChar(0xDE00)}) {
        // Each character stands between two letters, so 0xD83D has no second half after it and
        // 0xDE00 no first half before it.
        const SqlBatch nul{insertTrx("N1", QStringLiteral("a") + bad + QStringLiteral("b"))};
        int elapsed = 0;
        QString debug = QStringLiteral("Contacts CmdSave");
        EXPECT_THROW(envelope(nul), UncarriableText);
        EXPECT_THROW(session.dataServer->ExecuteBatch(session, nul, elapsed, QString(), debug),
                     UncarriableText);
    }
    // outcome() emptied the table after the last case, so a row found here could come only from a
    // refused batch.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Transactions")), 0);
    // These four bytes are the UTF-8 form of the character whose two halves are refused one by one
    // above. The literal is split before b because b is a hex digit and would otherwise be read as
    // part of the last escape.
    EXPECT_NO_THROW(envelope({insertTrx("N2", QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                                "b"))}));
}

// A query handed over as a statement reads what its envelope reads: the same rows and values,
// the same DebugInfo and error-log row, run as it is or through the envelope's own reading.
TEST_F(DataRoad, QueryAsStatementAnswersAsItsEnvelope)
{
    QString setUp;
    ASSERT_EQ(exec({insertTrx("Q1", QStringLiteral("Élodie O'Neil")), insertTrx("Q2")}, setUp), 1);
    // The first placeholder is the selected Echo column and the second, where there is one,
    // belongs to the condition. The first value of each list therefore comes back in the result,
    // which shows how its type travelled.
    const auto reason = [](const char* tail, const QList<FieldValue>& values) {
        return SqlStatement(QStringLiteral("SELECT Transaction_Number, Reason, ? AS Echo FROM "
                                           "Transactions WHERE ") +
                                QLatin1String(tail),
                            values);
    };
    const struct {
        const char* name;
        SqlStatement query;
        // Tells whether a result is expected at all. Comparing the two ways would also pass if
        // both failed, so this is what holds the good cases to an answer.
        bool answers;
    } cases[] = {
        {"bound text",
         reason("Reason = ? ORDER BY ID", {FieldValue(7), QStringLiteral("élodie o'neil")}), true},
        {"null and number",
         reason("Transaction_Number = ? ORDER BY ID", {FieldValue::null(), QStringLiteral("Q2")}),
         true},
        {"date-time value",
         reason("Transaction_Number > ? ORDER BY ID",
                {FieldValue(QDateTime(QDate(2006, 5, 1), QTime(10, 20, 30, 456))),
                 QStringLiteral("Q")}),
         true},
        // The envelope cuts the text at its batch mark: both ways fail alike.
        {"marker in the text", reason("Reason <> 'a>%!%<b' ORDER BY ID", {FieldValue(1.5)}), false},
        {"refused", SqlStatement(QStringLiteral("SELECT * FROM NoSuchTable")), false},
    };
    // Joins the debug text, the column names with their values, and the error log into one string.
    // It then empties the log, so a row left by the first way cannot show up in the text of the
    // second. Transactions stays as it is, since the queries do not change it.
    const auto text = [&](const std::optional<Recordset>& rs, const QString& debug) {
        QString t = debug + QLatin1Char('#');
        if (rs)
            for (int r = 0; r < rs->rowCount(); ++r)
                for (int c = 0; c < rs->columnCount(); ++c)
                    t += rs->columns().at(c) + QLatin1Char('=') + rs->value(r, c).toText() +
                         QLatin1Char('|');
        t += errorLogText();
        QString cleared;
        exec({SqlStatement(QStringLiteral("DELETE FROM SQLerrorLog"))}, cleared);
        return t;
    };
    for (const auto& c : cases) {
        int elapsed = 0;
        QString debug = QStringLiteral("Contacts Find");
        const auto viaEnvelope = session.dataServer->ReturnRs(
            envelope(c.query), elapsed, QStringLiteral("TEAM QuorMember ME"), debug);
        // The text has to be taken before the direct call, because debug is used again and the log
        // must be empty by then.
        const QString expected = text(viaEnvelope, debug);
        debug = QStringLiteral("Contacts Find");
        const auto direct = session.dataServer->ReturnQuery(
            session, c.query, elapsed, QStringLiteral("TEAM QuorMember ME"), debug);
        EXPECT_EQ(text(direct, debug), expected) << c.name;
        EXPECT_EQ(direct.has_value(), c.answers) << c.name;
    }
}
