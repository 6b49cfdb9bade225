// A batch's runs of one plain insert store every row as its own insert would, in the batch's
// order, on both engines; a row refused in a run takes the whole batch back. On PostgreSQL such
// a run travels as one insert over arrays of its values, planned once for the connection.
#include "core/data/database_probe.h"
#include "core/data/engine_connection.h"
#include "core/data/schema.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <iterator>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

class BatchInserts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.prepareSession(session);
        ASSERT_TRUE(db.probe().ensureSchema()) << db.probe().lastError().toStdString();
    }

    int run(const SqlBatch& batch, QString& debug)
    {
        int ms = 0;
        debug = QStringLiteral("Test");
        return session.dataServer->ExecuteBatch(session, batch, ms, QString(), debug);
    }

    // Every stored column of a team's rows, row after row in the order of their IDs.
    QStringList stored(const QString& team)
    {
        const Recordset rs = db.probe().rows(
            QStringLiteral("SELECT Transaction_Number, ContactName, ExchangeRate, Revision, "
                           "Trx_Date FROM Transactions WHERE NoOrganisme = ? ORDER BY ID"),
            {team});
        EXPECT_TRUE(db.probe().lastError().isEmpty()) << db.probe().lastError().toStdString();
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rs.columnCount(); ++c) {
                const FieldValue v = rs.value(r, c);
                // A real is compared by its exact value, not by how an engine writes it.
                row << (v.isNull()                           ? QStringLiteral("<null>")
                        : v.kind() == FieldValue::Kind::Real ? QString::number(v.real(), 'g', 17)
                                                             : v.toText());
            }
            out << row.join(QStringLiteral(" | "));
        }
        return out;
    }

    TestDatabase db;
    SessionState session;
};

const QString kInsert = QStringLiteral(
    "INSERT INTO Transactions (NoOrganisme, Transaction_Number, ContactName, ExchangeRate, "
    "Revision, Trx_Date) VALUES (?, ?, ?, ?, ?, ?)");

// Values that an array's text form would misread unless each is quoted and escaped whole.
struct Values {
    FieldValue name;
    FieldValue rate;
    FieldValue revision;
    FieldValue date;
};
const Values kValues[] = {
    {QStringLiteral("NULL"), 0.1, FieldValue(0), QStringLiteral("2026-12-29")},
    {QString(), -2.675, FieldValue(-1), QString()},
    {FieldValue::null(), FieldValue::null(), FieldValue::null(), FieldValue::null()},
    {QStringLiteral("  padded  "), 1e300, FieldValue(qint64(9223372036854775807LL)),
     QStringLiteral("2026-01-01 10:00:00")},
    {QStringLiteral("{a,b}"), 9007199254740993.0, FieldValue(qint64(-9223372036854775807LL)),
     QStringLiteral("{")},
    {QStringLiteral("\"quoted\", and \\\"escaped\\\""), 1234567.890123456, FieldValue(42),
     QStringLiteral("\\")},
    {QStringLiteral("back\\slash \\\\ end\\"), -1e-300, FieldValue(true), QStringLiteral("\"")},
    {QStringLiteral("Équipe Réseau çà œ Ελληνικά 中文 🙂"), 0.3333333333333333,
     FieldValue(7), QStringLiteral(",")},
    {QStringLiteral("line\r\nbreak\ttab'; DROP TABLE Transactions; --"), 120, FieldValue(1),
     QStringLiteral("}")},
    {QStringLiteral("a\"b,c}d{e NULL"), 2.5e15, FieldValue(2), QStringLiteral("NULL")},
};

SqlStatement row(const QString& team, int i)
{
    const Values& v = kValues[i % std::size(kValues)];
    return SqlStatement(kInsert, {team, QStringLiteral("N%1").arg(i, 4, 10, QLatin1Char('0')),
                                  v.name, v.rate, v.revision, v.date});
}

} // namespace

// Runs of every length the road splits a run into, and one of a single row, each stored as the
// same inserts sent one by one store it.
TEST_F(BatchInserts, ARunStoresEachRowAsItsOwnInsertWouldInTheBatchsOrder)
{
    for (const int rows : {2, 3, 10, 341}) {
        SCOPED_TRACE(rows);
        SqlBatch batch;
        for (int i = 0; i < rows; ++i)
            batch.append(row(QStringLiteral("RUN"), i));
        QString debug;
        ASSERT_EQ(run(batch, debug), 1) << debug.toStdString();
        for (int i = 0; i < rows; ++i) {
            const SqlStatement one = row(QStringLiteral("ONE"), i);
            ASSERT_TRUE(db.probe().exec(one.text, one.params))
                << i << ' ' << db.probe().lastError().toStdString();
        }
        const QStringList batched = stored(QStringLiteral("RUN"));
        ASSERT_EQ(batched.size(), rows);
        EXPECT_EQ(batched, stored(QStringLiteral("ONE")));
        // In the batch's order: each row's number is the one it was given in its turn.
        for (int i = 0; i < rows; ++i)
            ASSERT_TRUE(
                batched[i].startsWith(QStringLiteral("N%1 |").arg(i, 4, 10, QLatin1Char('0'))))
                << batched[i].toStdString();
        ASSERT_TRUE(db.probe().exec(QStringLiteral("DELETE FROM Transactions")));
    }
}

// A row the key refuses (the team's number again, in another case), anywhere in a run, takes the
// whole batch back, and the road says a statement failed.
TEST_F(BatchInserts, ARowRefusedInARunLeavesNothingOfTheBatch)
{
    const struct {
        const char* what;
        int at;
        FieldValue name;
        const char* number;
    } kCases[] = {
        {"the number again", 300, QStringLiteral("x"), "n0001"},
        {"the number again, first row", 0, QStringLiteral("x"), "N0299"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        SqlBatch batch;
        for (int i = 0; i < 320; ++i)
            batch.append(row(QStringLiteral("RUN"), i));
        batch[c.at].params[1] = QString::fromLatin1(c.number);
        batch[c.at].params[2] = c.name;
        QString debug;
        EXPECT_NE(run(batch, debug), 1);
        EXPECT_TRUE(debug.startsWith(QStringLiteral("SQLno = "))) << debug.toStdString();
        EXPECT_EQ(stored(QStringLiteral("RUN")), QStringList());
    }
}

// On PostgreSQL a run goes as inserts over arrays whose one text is planned once for the
// connection; a run into a table the program does not declare goes as before.
TEST_F(BatchInserts, ARunTravelsAsOneInsertOverArraysPlannedOnce)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "PostgreSQL only";
    EngineConnection* c = db.probe().engineConnection();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->execText(QStringLiteral("CREATE TABLE Undeclared (N INTEGER, T TEXT)")));
    {
        // A text the server cannot store is refused before anything is sent.
        SqlBatch refused;
        for (int i = 0; i < 50; ++i)
            refused.append(row(QStringLiteral("RUN"), i));
        refused[30].params[2] = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        int lastRows = 0;
        int failedAt = -1;
        EXPECT_FALSE(c->execBatch(refused, lastRows, failedAt));
        EXPECT_EQ(failedAt, 0);
        EXPECT_TRUE(c->error().message.contains(QLatin1String("NUL")))
            << c->error().message.toStdString();
    }
    SqlBatch batch;
    for (int i = 0; i < 1000; ++i)
        batch.append(row(QStringLiteral("RUN"), i));
    for (int i = 0; i < 20; ++i)
        batch.append(SqlStatement(QStringLiteral("INSERT INTO Undeclared (N, T) VALUES (?, ?)"),
                                  {FieldValue(i), QStringLiteral("t%1").arg(i)}));
    for (int round = 0; round < 2; ++round) {
        int lastRows = 0;
        int failedAt = 0;
        ASSERT_TRUE(c->execBatch(batch, lastRows, failedAt)) << c->error().message.toStdString();
        for (SqlStatement& s : batch)
            s.params[1] = s.params[1].toText() + QStringLiteral("x");
    }
    Recordset rs;
    ASSERT_TRUE(
        c->query(SqlStatement(QStringLiteral(
                     "SELECT statement, generic_plans, custom_plans FROM "
                     "pg_prepared_statements WHERE statement LIKE 'INSERT INTO Transactions%' OR "
                     "statement LIKE 'INSERT INTO Undeclared%' "
                     "ORDER BY statement")),
                 rs))
        << c->error().message.toStdString();
    QStringList arrays;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString text = rs.value(r, 0).toText();
        if (text.contains(QLatin1String("unnest(")))
            arrays << text + QStringLiteral(": ") + rs.value(r, 1).toText() + QLatin1Char(' ') +
                          rs.value(r, 2).toText();
        else
            EXPECT_TRUE(text.startsWith(QLatin1String("INSERT INTO Undeclared")))
                << text.toStdString();
    }
    ASSERT_EQ(arrays.size(), 1) << arrays.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(arrays[0].contains(QLatin1String("CAST($3 AS CITEXT[])")))
        << arrays[0].toStdString();
    EXPECT_TRUE(arrays[0].endsWith(QLatin1String(": 2 0"))) << arrays[0].toStdString();
    EXPECT_EQ(stored(QStringLiteral("RUN")).size(), 2000);
}
