// Ordered reads through the data road give the same rows in the same order on both engines,
// nulls in every ordered column included; on PostgreSQL an order by a row's number is read from
// its key rather than sorted, and a read marked to walk its index is planned with a table in
// memory's page cost, which its session has again once the read is over.
#include "core/data/database_probe.h"
#include "core/data/in_index_order.h"
#include "core/data/kept_plan.h"
#include "core/data/pg_connection.h"
#include "core/data/request_envelope.h"
#include "core/data/schema.h"
#include "core/testing/test_database.h"
#include "core/values/session_state.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

class OrderedRead : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.prepareSession(session);
        ASSERT_TRUE(db.probe().ensureSchema()) << db.probe().lastError().toStdString();
        // Every ordered column holds a null somewhere; documents 2 and 4 have lines, the others
        // none (their line's number is null in an outer join).
        struct Row {
            const char* number;
            FieldValue name;
            FieldValue date;
            FieldValue amount;
        };
        const Row rows[] = {
            {"D1", QStringLiteral("beta"), QStringLiteral("2024-02-01"), FieldValue::null()},
            {"D2", FieldValue::null(), QStringLiteral("2024-01-01"), FieldValue(5)},
            {"D3", QStringLiteral("Alpha"), FieldValue::null(), FieldValue(7)},
            {"D4", QStringLiteral("alpha"), QStringLiteral("2024-02-01"), FieldValue::null()},
            {"D5", FieldValue::null(), FieldValue::null(), FieldValue(5)},
        };
        for (const Row& r : rows)
            ASSERT_TRUE(db.probe().exec(
                QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                               "ContactName, Trx_Date, Trx_Amount) VALUES ('TEAM', ?, ?, ?, ?)"),
                {QString::fromLatin1(r.number), r.name, r.date, r.amount}))
                << db.probe().lastError().toStdString();
        for (const char* n : {"D4", "D2", "D4"})
            ASSERT_TRUE(db.probe().exec(
                QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, "
                               "Line_Number) VALUES ('TEAM', ?, 1)"),
                {QString::fromLatin1(n)}));
    }

    // The first column of every row, through the data road.
    QStringList read(const QString& sql)
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        const auto rs = session.dataServer->ReturnRs(
            PackSQL(session, SqlStatement(sql, {QStringLiteral("TEAM")})), elapsed, QString(),
            debug);
        EXPECT_EQ(debug, QStringLiteral("OK")) << sql.toStdString();
        QStringList out;
        for (int r = 0; rs && r < rs->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < rs->columnCount(); ++c)
                row << (rs->value(r, c).isNull() ? QStringLiteral("-") : rs->value(r, c).toText());
            out << row.join(QLatin1Char(' '));
        }
        return out;
    }

    TestDatabase db;
    SessionState session;
};

} // namespace

TEST_F(OrderedRead, NullsStandWhereSqlitePutsThemInEveryKind)
{
    struct Case {
        const char* order;
        QStringList rows;
    };
    const QString select = QStringLiteral("SELECT t.Transaction_Number FROM Transactions t WHERE "
                                          "t.NoOrganisme = ? ORDER BY ");
    const Case cases[] = {
        {"ID", {"D1", "D2", "D3", "D4", "D5"}},
        {"t.ID DESC", {"D5", "D4", "D3", "D2", "D1"}},
        // Names compare without regard to case: the tie goes to the row's number.
        {"ContactName, ID", {"D2", "D5", "D3", "D4", "D1"}},
        {"ContactName DESC, ID DESC", {"D1", "D4", "D3", "D5", "D2"}},
        {"Trx_Date, Trx_Amount DESC, ID", {"D3", "D5", "D2", "D1", "D4"}},
        {"Trx_Amount, ID DESC", {"D4", "D1", "D5", "D2", "D3"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(select + QString::fromLatin1(c.order)), c.rows) << c.order;

    // A line's number on the outer side of a join is null for a document without lines.
    EXPECT_EQ(read(QStringLiteral("SELECT t.Transaction_Number, d.ID FROM Transactions t LEFT JOIN "
                                  "TrxDetail d ON d.Transaction_Number = t.Transaction_Number AND "
                                  "d.NoOrganisme = t.NoOrganisme WHERE t.NoOrganisme = ? ORDER BY "
                                  "d.ID DESC, t.ID")),
              QStringList({"D4 3", "D2 2", "D4 1", "D1 -", "D3 -", "D5 -"}));
    EXPECT_EQ(read(QStringLiteral("SELECT t.Transaction_Number FROM Transactions t LEFT JOIN "
                                  "TrxDetail d ON d.Transaction_Number = t.Transaction_Number AND "
                                  "d.NoOrganisme = t.NoOrganisme WHERE t.NoOrganisme = ? ORDER BY "
                                  "d.ID, t.ID DESC")),
              QStringList({"D5", "D3", "D1", "D4", "D2", "D4"}));
    // A column named like the key but computed may be null.
    EXPECT_EQ(read(QStringLiteral("SELECT CASE WHEN Trx_Amount = 5 THEN NULL ELSE ID END AS ID, "
                                  "Transaction_Number FROM Transactions WHERE NoOrganisme = ? "
                                  "ORDER BY ID, Transaction_Number")),
              QStringList({"- D2", "- D5", "1 D1", "3 D3", "4 D4"}));
}

TEST_F(OrderedRead, AnOrderByTheRowsNumberIsReadFromTheKey)
{
    if (db.engine() != TestEngine::Postgres)
        GTEST_SKIP() << "PostgreSQL's plans";
    // Sorting made as dear as it can be: a plan that still sorts could not do without it.
    EngineConnection* c = db.probe().engineConnection();
    ASSERT_TRUE(c && c->execText(QStringLiteral("SET enable_sort = off")));
    const auto plan = [&](const QString& order) {
        Recordset rs;
        EXPECT_TRUE(c->query(SqlStatement(QStringLiteral("EXPLAIN (COSTS OFF) SELECT ID, "
                                                         "ContactName FROM Transactions ") +
                                          order),
                             rs));
        QString text;
        for (int r = 0; r < rs.rowCount(); ++r)
            text += rs.value(r, 0).toText() + QLatin1Char('\n');
        return text;
    };
    EXPECT_FALSE(plan(QStringLiteral("ORDER BY ID")).contains(QLatin1String("Sort")));
    EXPECT_FALSE(plan(QStringLiteral("ORDER BY ID DESC LIMIT 2")).contains(QLatin1String("Sort")));
    // A column that may hold nulls keeps its nulls' place, and with no index in that order the
    // rows are sorted.
    EXPECT_TRUE(plan(QStringLiteral("ORDER BY ContactName")).contains(QLatin1String("Sort")));
}

TEST_F(OrderedRead, AReadMarkedToWalkItsIndexKeepsItsRowsAndTheSessionsPageCost)
{
    // The mark is a comment: through the data road the rows come as they do without it.
    const QString sql = QStringLiteral("SELECT t.Transaction_Number FROM Transactions t WHERE "
                                       "t.NoOrganisme = ? ORDER BY ContactName, ID");
    EXPECT_EQ(read(InIndexOrder(SqlStatement(sql)).text), read(sql));
    if (db.engine() != TestEngine::Postgres)
        return;

    EngineConnection* c = db.probe().engineConnection();
    ASSERT_TRUE(c);
    const SqlStatement cost(QStringLiteral("SELECT current_setting('random_page_cost')"));
    const auto pageCost = [&](const SqlStatement& s) {
        Recordset rs;
        EXPECT_TRUE(c->query(s, rs)) << c->error().message.toStdString();
        return rs.rowCount() == 1 ? rs.value(0, 0).toText() : QString();
    };
    const QString own = pageCost(cost);
    ASSERT_NE(own, QStringLiteral("1.1"));
    // Again and again, so that the read is also made from its prepared statement.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pageCost(InIndexOrder(cost)), QStringLiteral("1.1"));
        EXPECT_EQ(pageCost(cost), own);
    }
    // A read that fails gives the session its cost back all the same.
    Recordset rs;
    EXPECT_FALSE(c->query(
        InIndexOrder(SqlStatement(QStringLiteral("SELECT NoSuchColumn FROM Transactions"))), rs));
    EXPECT_EQ(pageCost(cost), own);
    // And one stopped on its way for an answer too large: the server is told to stop sending.
    c->setAnswerLimit(64 * 1024);
    EXPECT_FALSE(c->query(InIndexOrder(SqlStatement(QStringLiteral(
                              "SELECT repeat('x', 100) FROM generate_series(1, 100000)"))),
                          rs));
    EXPECT_EQ(c->error().code, QLatin1String(EngineConnection::kAnswerTooLarge));
    c->setAnswerLimit(size_t(-1));
    EXPECT_EQ(pageCost(cost), own);
    // So does one within a transaction, which ends either way with the session's cost.
    for (const char* end : {"COMMIT", "ROLLBACK"}) {
        ASSERT_TRUE(c->execText(QStringLiteral("BEGIN")));
        EXPECT_EQ(pageCost(InIndexOrder(cost)), QStringLiteral("1.1"));
        EXPECT_EQ(pageCost(cost), own);
        ASSERT_TRUE(c->execText(QString::fromLatin1(end)));
        EXPECT_EQ(pageCost(cost), own);
    }
}

// A read marked to keep its plan gives the rows it gives unmarked; on PostgreSQL it runs with
// the plan made once without its values, as runs of plain inserts do, and the session plans
// every other statement with its values again afterwards, also where the read or the batch
// failed.
TEST_F(OrderedRead, AReadMarkedToKeepItsPlanIsPlannedOnceAndTheSessionPlansEachRunAfterIt)
{
    const QString sql = QStringLiteral("SELECT t.Transaction_Number FROM Transactions t WHERE "
                                       "t.NoOrganisme = ? ORDER BY Transaction_Number");
    EXPECT_EQ(read(KeptPlan(InIndexOrder(SqlStatement(sql))).text), read(sql));
    EXPECT_EQ(read(InIndexOrder(KeptPlan(SqlStatement(sql))).text), read(sql));
    if (db.engine() != TestEngine::Postgres)
        return;

    EngineConnection* c = db.probe().engineConnection();
    ASSERT_TRUE(c);
    const auto text = [&](const SqlStatement& s) {
        Recordset rs;
        EXPECT_TRUE(c->query(s, rs)) << c->error().message.toStdString();
        return rs.rowCount() == 1 ? rs.value(0, 0).toText() : QString();
    };
    const SqlStatement mode(QStringLiteral("SELECT current_setting('plan_cache_mode')"));
    const QString own = QStringLiteral("force_custom_plan");
    ASSERT_EQ(text(mode), own);
    // How each prepared text of the road was planned, generic and custom runs.
    const auto runs = [&](const QString& like) {
        return text(SqlStatement(QStringLiteral("SELECT generic_plans || ' ' || custom_plans FROM "
                                                "pg_prepared_statements WHERE statement LIKE ?"),
                                 {like}));
    };
    const SqlStatement one(QStringLiteral("SELECT count(*) FROM Transactions WHERE NoOrganisme = ? "
                                          "AND Transaction_Number > ?"),
                           {QStringLiteral("TEAM"), QStringLiteral("D2")});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(text(KeptPlan(one)), QStringLiteral("3"));
        EXPECT_EQ(text(mode), own);
        EXPECT_EQ(text(one), QStringLiteral("3"));
    }
    EXPECT_EQ(runs(QStringLiteral("/* kept plan */ SELECT count(*)%")), QStringLiteral("3 0"));
    EXPECT_EQ(runs(QStringLiteral("SELECT count(*)%")), QStringLiteral("0 3"));

    // A failed read, and one within a transaction either way.
    Recordset rs;
    EXPECT_FALSE(c->query(KeptPlan(SqlStatement(QStringLiteral("SELECT 1 / (count(*) - count(*)) "
                                                               "FROM Transactions"))),
                          rs));
    EXPECT_EQ(text(mode), own);
    for (const char* end : {"COMMIT", "ROLLBACK"}) {
        ASSERT_TRUE(c->execText(QStringLiteral("BEGIN")));
        EXPECT_EQ(text(KeptPlan(mode)), QStringLiteral("force_generic_plan"));
        EXPECT_EQ(text(mode), own);
        ASSERT_TRUE(c->execText(QString::fromLatin1(end)));
        EXPECT_EQ(text(mode), own);
    }

    // A batch: its plain inserts are planned once, a marked statement among them too, and the
    // session's mode is back when it ends, committed or failed.
    const QString insert = QStringLiteral(
        "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, Line_Number) VALUES (?, ?, ?)");
    const auto batch = [&](int lines, bool failing) {
        SqlBatch b;
        for (int k = 0; k < lines; ++k)
            b << SqlStatement(insert, {QStringLiteral("TEAM"), QStringLiteral("B1"), 10 + k});
        b << KeptPlan(SqlStatement(QStringLiteral("UPDATE TrxDetail SET Line_Number = "
                                                  "Line_Number + 0 WHERE NoOrganisme = ?"),
                                   {QStringLiteral("TEAM")}));
        if (failing)
            b << SqlStatement(QStringLiteral("SELECT 1 / 0"));
        b << SqlStatement(QStringLiteral("UPDATE TrxDetail SET Line_Number = Line_Number WHERE "
                                         "NoOrganisme = ?"),
                          {QStringLiteral("NONE")});
        return b;
    };
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "committed");
        int last = 0;
        int failedAt = 0;
        ASSERT_TRUE(c->execText(QStringLiteral("BEGIN")));
        EXPECT_EQ(c->execBatchThenCommit(batch(5, failing), last, failedAt), !failing);
        if (failing) {
            EXPECT_EQ(failedAt, 6);
            ASSERT_TRUE(c->execText(QStringLiteral("ROLLBACK")));
        }
        EXPECT_EQ(text(mode), own);
    }
    EXPECT_EQ(text(SqlStatement(QStringLiteral("SELECT count(*) FROM TrxDetail WHERE "
                                               "Transaction_Number = 'B1'"))),
              QStringLiteral("5"));
    // The five lines went as one insert over arrays of their values, planned once.
    const QString generic = runs(QStringLiteral(
        "INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, Line_Number) SELECT * FROM "
        "unnest(%"));
    EXPECT_TRUE(generic.contains(QLatin1Char(' '))) << generic.toStdString();
    EXPECT_FALSE(generic.startsWith(QLatin1Char('0'))) << generic.toStdString();
    EXPECT_TRUE(generic.endsWith(QLatin1String(" 0"))) << generic.toStdString();

    // Reads marked to keep their plan one after another, as the pages of a list, set the mode
    // once: each takes one exchange with the server. The session's own mode is set again ahead
    // of any other statement, and after a rollback, which takes back a mode set within its
    // transaction, or a failed read, the next marked read sets its mode again.
    auto* pg = dynamic_cast<PgConnection*>(c);
    ASSERT_TRUE(pg);
    const QString kept = QStringLiteral("force_generic_plan");
    const SqlStatement page(QStringLiteral("SELECT count(*) FROM Transactions WHERE NoOrganisme = "
                                           "? AND Transaction_Number >= ?"),
                            {QStringLiteral("TEAM"), QStringLiteral("D3")});
    const QString pageText = QStringLiteral(
        "SELECT count(*) FROM Transactions WHERE NoOrganisme = $1 AND Transaction_Number >= $2");
    ASSERT_EQ(text(mode), own);
    const unsigned long before = pg->exchanges();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(text(KeptPlan(page)), QStringLiteral("3"));
    EXPECT_EQ(pg->exchanges() - before, 4u);
    EXPECT_EQ(text(mode), own);
    EXPECT_EQ(text(page), QStringLiteral("3"));
    EXPECT_EQ(runs(QStringLiteral("/* kept plan */ ") + pageText), QStringLiteral("4 0"));
    EXPECT_EQ(runs(pageText), QStringLiteral("0 1"));
    ASSERT_TRUE(c->execText(QStringLiteral("BEGIN")));
    EXPECT_EQ(text(KeptPlan(mode)), kept);
    ASSERT_TRUE(c->execText(QStringLiteral("ROLLBACK")));
    EXPECT_EQ(text(KeptPlan(mode)), kept);
    EXPECT_EQ(text(mode), own);
    EXPECT_FALSE(c->query(KeptPlan(SqlStatement(QStringLiteral("SELECT 1 / (count(*) - count(*)) "
                                                               "FROM Transactions"))),
                          rs));
    EXPECT_EQ(text(KeptPlan(mode)), kept);
    EXPECT_EQ(text(KeptPlan(page)), QStringLiteral("3"));
    EXPECT_EQ(runs(QStringLiteral("/* kept plan */ ") + pageText), QStringLiteral("5 0"));
    // A text run as it stands runs in the session's own mode.
    ASSERT_TRUE(
        c->execText(QStringLiteral("DO $$ BEGIN IF current_setting('plan_cache_mode') <> "
                                   "'force_custom_plan' THEN RAISE 'kept'; END IF; END $$")));
    EXPECT_EQ(text(mode), own);
}

// A page whose length its text ends with: the same rows, nulls and every kind of value included,
// and an answer larger than the connection's limit fails as too large however few its rows.
TEST_F(OrderedRead, APageOfAWrittenLengthComesWithItsRowsAndItsAnswerLimit)
{
    const QString sql =
        QStringLiteral("SELECT t.Transaction_Number, t.ContactName, t.Trx_Date, t.Trx_Amount FROM "
                       "Transactions t WHERE t.NoOrganisme = ? ORDER BY t.Transaction_Number");
    const QStringList all = read(sql);
    ASSERT_GE(all.size(), 3);
    EXPECT_EQ(read(sql + QStringLiteral(" LIMIT 3")), all.mid(0, 3));
    EXPECT_EQ(read(sql + QStringLiteral(" LIMIT 1000")), all);
    EXPECT_EQ(read(sql + QStringLiteral(" LIMIT 2 OFFSET 1")), all.mid(1, 2));
    if (db.engine() != TestEngine::Postgres)
        return;
    EngineConnection* c = db.probe().engineConnection();
    ASSERT_TRUE(c);
    c->setAnswerLimit(64 * 1024);
    Recordset rs;
    EXPECT_FALSE(c->query(SqlStatement(QStringLiteral("SELECT repeat('x', 100) FROM "
                                                      "generate_series(1, 100000) LIMIT 1000")),
                          rs));
    EXPECT_EQ(c->error().code, QLatin1String(EngineConnection::kAnswerTooLarge));
    c->setAnswerLimit(size_t(-1));
    EXPECT_TRUE(c->query(SqlStatement(QStringLiteral("SELECT repeat('x', 100) FROM "
                                                     "generate_series(1, 100000) LIMIT 1000")),
                         rs));
    EXPECT_EQ(rs.rowCount(), 1000);
}
