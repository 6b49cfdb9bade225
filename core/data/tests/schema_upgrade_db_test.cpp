// The upgrade of an older database on a real engine: columns added by a later layout,
// numbered steps run exactly once, all of it in one transaction.
#include "core/data/document_tables.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/data/sql_dialect.h"
#include "core/data/transaction_guard.h"
#include "core/data/upgrade_context.h"
#include "core/testing/test_database.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <vector>

using namespace quorvane::core;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// Most tests open a database with an older declaration through open(), open it again with a newer
// one, then look at the result through db.probe(). gtest builds a new fixture for each test, so db
// is not shared between them. In the document tests the older declaration is today's table altered
// in a few places, which leaves the alteration as the difference the upgrade has to settle.
class SchemaUpgrade : public ::testing::Test
{
protected:
    Engine engine() const
    {
        return db.engine() == TestEngine::Postgres ? Engine::Postgres : Engine::Sqlite;
    }

    // Brings the database up to `schema`, as opening it does; what went wrong, else "".
    std::string open(const Schema& schema, const QString& connectionTail = QString())
    {
        // connectionTail is pasted onto the connection string as it is, so it must bring its own
        // separator, as in ";Timeout=200". The connection belongs to this call and is released
        // when it returns; what a test reads afterwards is what the upgrade left in the database.
        EngineError error;
        std::unique_ptr<EngineConnection> c =
            static_cast<SqlDataServer&>(*db.makeServer())
                .openConnection(db.connectionString() + connectionTail, error);
        if (!c)
            return error.message.toStdString();
        return sql_dialect::ensureSchema(*c, schema).toStdString();
    }

    QVariant value(const QString& sql)
    {
        // The first cell of the first row. The check is an EXPECT because gtest's fatal assertions
        // cannot stand in a function that returns a value.
        const Recordset rs = db.probe().rows(sql);
        EXPECT_TRUE(db.probe().lastError().isEmpty() && !rs.isEmpty()) << sql.toStdString();
        return rs.value(0, 0).toVariant();
    }

    void exec(const QString& sql)
    {
        // Fails the test when the engine refuses the statement. Where a refusal is the expected
        // result the tests call db.probe().exec() themselves and compare what it returns.
        EXPECT_TRUE(db.probe().exec(sql))
            << sql.toStdString() << ": " << db.probe().lastError().toStdString();
    }

    bool indexExists(const char* name)
    {
        // PostgreSQL folds unquoted names to lower case in its catalogue, hence lower(); SQLite
        // keeps the spelling of the creating statement, so name must have the declared case.
        const QString sql =
            engine() == Engine::Postgres
                ? QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = lower('%1')")
                : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                 "name = '%1'");
        return value(sql.arg(QLatin1String(name))).toInt() > 0;
    }
    // Opens a database whose lines are declared as given, then upgrades it to the declared form.
    std::string upgradeFromOlderLines(const TableDecl& lines)
    {
        // Only the lines differ from today's form; the headers are declared as they are now. An
        // error of the first opening is returned like one of the second, so "" means that both
        // went through.
        Schema first(false);
        first.add(TransactionsTable());
        first.add(lines);
        if (const std::string error = open(first); !error.empty())
            return error;
        Schema second(false);
        RegisterDocumentTables(second);
        return open(second);
    }
    // Opens a database whose headers are declared as given, then upgrades it to the declared
    // form.
    std::string upgradeFromOlderHeaders(const TableDecl& headers)
    {
        Schema first(false);
        first.add(headers);
        first.add(TrxDetailTable());
        if (const std::string error = open(first); !error.empty())
            return error;
        Schema second(false);
        RegisterDocumentTables(second);
        return open(second);
    }
    // The engine's plan of a read, a line a step.
    QString planOf(const QString& sql, const QList<FieldValue>& values)
    {
        // EXPLAIN and EXPLAIN QUERY PLAN describe the plan without running the read. PostgreSQL
        // answers with one column and SQLite with id, parent, an unused one and the detail, so the
        // last column holds the text on both.
        const Recordset plan =
            db.probe().rows((engine() == Engine::Postgres ? QStringLiteral("EXPLAIN ")
                                                          : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                                sql,
                            values);
        QString text;
        for (int row = 0; row < plan.rowCount(); ++row)
            text += plan.value(row, plan.columnCount() - 1).toText() + QLatin1Char('\n');
        return text;
    }
    // How the engine holds the index: its creating statement.
    QString indexDefinition(const QString& name)
    {
        // PostgreSQL writes the definition anew from its catalogue, with folded names and casts,
        // while SQLite returns the CREATE INDEX text as it was run. The tests therefore look for
        // fragments, not for whole statements.
        const QString sql =
            engine() == Engine::Postgres
                ? QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = lower('%1')")
                : QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'");
        return value(sql.arg(name)).toString();
    }
    bool hasColumn(const QString& table, const QString& column)
    {
        // Also false when the probe has no engine connection.
        EngineConnection* c = db.probe().engineConnection();
        return c && c->columnsOf(table).contains(column, Qt::CaseInsensitive);
    }

    QList<int> stepsDone()
    {
        QList<int> n;
        // The ORDER BY sorts the numbers, so the list tells which steps are recorded, not the
        // order they ran in.
        const Recordset rs =
            db.probe().rows(QStringLiteral("SELECT Number FROM SchemaSteps ORDER BY Number"));
        EXPECT_TRUE(db.probe().lastError().isEmpty());
        for (int r = 0; r < rs.rowCount(); ++r)
            n.append(rs.value(r, 0).toVariant().toInt());
        return n;
    }

    // The first layout of the test's table.
    static void declareFirst(Schema& s)
    {
        s.add({"Widgets", {Id(), Txt("Label", 50), Int("Counter")}, {}});
    }
    // The second: a flag and a copy of the label, added by layout 2.
    static void declareSecond(Schema& s)
    {
        // The index stands on a column that layout 2 itself adds, so on an older table the column
        // has to be there before the index is made.
        s.add({"Widgets",
               {Id(), Txt("Label", 50), Int("Counter"), Flag("Checked").since(2),
                Txt("Caption", 50).since(2)},
               {Index("IX_Widgets_Caption", {"Caption"})}});
    }

    TestDatabase db;
};

} // namespace

TEST_F(SchemaUpgrade, OlderDatabaseGainsTheColumnsOfALaterLayout)
{
    Schema first(false);
    declareFirst(first);
    ASSERT_EQ(open(first), "");
    exec(QStringLiteral("INSERT INTO Widgets (Label) VALUES ('old row')"));
    EXPECT_EQ(value(QStringLiteral("SELECT Version FROM SchemaVersion")).toInt(), 1);

    Schema second(false);
    declareSecond(second);
    ASSERT_EQ(second.layout(), 2);
    ASSERT_EQ(open(second), "");
    EXPECT_TRUE(hasColumn("Widgets", "Checked"));
    EXPECT_TRUE(hasColumn("Widgets", "Caption"));
    // The row written before keeps its values and takes the new column's default.
    EXPECT_EQ(value(QStringLiteral("SELECT Label FROM Widgets")).toString(), "old row");
    EXPECT_EQ(value(QStringLiteral("SELECT Checked FROM Widgets")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Version FROM SchemaVersion")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT Fingerprint FROM SchemaVersion")).toString(),
              second.fingerprint());
}

TEST_F(SchemaUpgrade, NumberedStepsRunOnceInOrderAfterTheNewColumns)
{
    Schema first(false);
    declareFirst(first);
    ASSERT_EQ(open(first), "");
    // Counter starts at 0 and shows both the order and the number of the runs. Step 1 then step 2
    // gives (0 + 1) * 10 = 10; the other order would give 0 * 10 + 1 = 1, and a second run of both
    // (10 + 1) * 10 = 110.
    exec(QStringLiteral("INSERT INTO Widgets (Label, Counter) VALUES ('old row', 0)"));

    Schema second(false);
    declareSecond(second);
    // A rename: the new column is declared, the step copies the old one's values into it.
    second.addStep({1,
                    "Caption takes over from Label",
                    {SqlStatement("UPDATE Widgets SET Caption = Label, Counter = Counter + 1")},
                    {}});
    // A data fix that reads what the step before it did.
    second.addStep({2, "Counter doubled", {}, [](UpgradeContext& c) {
                        // A step may carry statements, as step 1 does, or a function. This one
                        // reads through the context of the running upgrade, so it sees the 1 that
                        // step 1 wrote and the column the layout added before the upgrade is
                        // committed.
                        const auto rs = c.query(SqlStatement("SELECT Counter FROM Widgets"));
                        // Returning false reports the step as failed, so the step doubles as a
                        // check on the state it starts from.
                        if (!rs || rs->rowCount() != 1 || !c.hasColumn("Widgets", "Caption"))
                            return false;
                        return c.exec(SqlStatement("UPDATE Widgets SET Counter = ?",
                                                   {rs->value(0, 0).toInteger() * 10}));
                    }});
    ASSERT_EQ(open(second), "");
    EXPECT_EQ(value(QStringLiteral("SELECT Caption FROM Widgets")).toString(), "old row");
    EXPECT_EQ(value(QStringLiteral("SELECT Counter FROM Widgets")).toInt(), 10);
    EXPECT_EQ(stepsDone(), QList<int>({1, 2}));

    // Opened again, and again after a later layout made the upgrade run once more.
    ASSERT_EQ(open(second), "");
    // The same steps under a new layout: Gadgets at since(3) makes the upgrade run once more, and
    // the steps are skipped because their numbers are in SchemaSteps. Counter staying at 10 shows
    // it.
    Schema third(false);
    declareSecond(third);
    for (const UpgradeStep& s : second.steps())
        third.addStep(s);
    third.add({"Gadgets", {Id(), Txt("Name", 20).since(3)}, {}});
    ASSERT_EQ(open(third), "");
    EXPECT_EQ(value(QStringLiteral("SELECT Counter FROM Widgets")).toInt(), 10);
    EXPECT_EQ(stepsDone(), QList<int>({1, 2}));
    EXPECT_EQ(value(QStringLiteral("SELECT Version FROM SchemaVersion")).toInt(), 3);
}

TEST_F(SchemaUpgrade, NewDatabaseRecordsTheStepsWithoutRunningThem)
{
    // A new database gets its tables in the current form at once, so there is no older data for a
    // step to change; the number is recorded all the same, so that a later upgrade does not run
    // it.
    Schema s(false);
    declareSecond(s);
    // Run on a new database, it would fail the opening.
    s.addStep({1, "Old form of the table", {SqlStatement("UPDATE NoSuchTable SET x = 1")}, {}});
    ASSERT_EQ(open(s), "");
    EXPECT_EQ(stepsDone(), QList<int>({1}));
}

TEST_F(SchemaUpgrade, AFailedStepUndoesTheWholeUpgrade)
{
    Schema first(false);
    declareFirst(first);
    ASSERT_EQ(open(first), "");

    Schema second(false);
    declareSecond(second);
    // Step 1 succeeds before step 2 fails, so there is work to take back: the columns of layout 2
    // are already in the table when the broken statement is reached.
    second.addStep({1, "Fine", {SqlStatement("UPDATE Widgets SET Counter = 5")}, {}});
    second.addStep({2, "Broken", {SqlStatement("UPDATE NoSuchTable SET x = 1")}, {}});
    EXPECT_NE(open(second), "");
    EXPECT_FALSE(hasColumn("Widgets", "Caption"));
    EXPECT_EQ(value(QStringLiteral("SELECT Version FROM SchemaVersion")).toInt(), 1);
    // SchemaSteps exists from the first opening and has no row even for step 1, so the next
    // opening must start from layout 1 again.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SchemaSteps")).toInt(), 0);

    // Mended, the next opening runs both.
    Schema mended(false);
    declareSecond(mended);
    mended.addStep({1, "Fine", {SqlStatement("UPDATE Widgets SET Counter = 5")}, {}});
    // Number 2 may return under another title: addStep() refuses that only within one Schema, and
    // the database has no record of the number.
    mended.addStep({2, "Mended", {SqlStatement("UPDATE Widgets SET Caption = 'x'")}, {}});
    ASSERT_EQ(open(mended), "");
    EXPECT_EQ(stepsDone(), QList<int>({1, 2}));
}

TEST_F(SchemaUpgrade, DocumentLinesMadeBeforeKeepUnitPricesToFourDecimals)
{
    // The lines as an older program declared them: the unit price an amount to the cent.
    Schema first(false);
    TableDecl old = TrxDetailTable();
    // The older form is today's declaration with one type turned back, so the price's precision is
    // the single difference.
    for (ColumnDecl& c : old.columns)
        if (c.name == QLatin1String("UnitPrice"))
            c.type = ColumnType::Money;
    first.add(TransactionsTable());
    first.add(old);
    ASSERT_EQ(open(first), "");
    exec(QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, UnitPrice) VALUES ('ACME', 1.5)"));

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    // The steps RegisterDocumentTables() brings, listed in full here and in
    // AnOlderDatabaseTakesSeveralChequesOfOneOrder; a newly registered step has to be added to
    // both lists. The numbers need not be consecutive.
    EXPECT_EQ(stepsDone(), QList<int>({1,  10, 30, 41, 43, 44, 46, 50, 59,  60,  61,  62,
                                       67, 68, 73, 74, 75, 76, 77, 78, 79,  80,  82,  83,
                                       85, 86, 87, 88, 90, 91, 96, 97, 101, 105, 108, 112}));
    exec(QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, UnitPrice) VALUES ('ACME', 12.3456)"));
    // Read as text so that the four decimals are compared digit by digit. The conditions > 10 and
    // < 10 tell the new row from the old; the old price is compared as a number, since an engine
    // may write 1.5 with trailing zeros.
    EXPECT_EQ(value(QStringLiteral("SELECT CAST(UnitPrice AS TEXT) FROM TrxDetail WHERE "
                                   "UnitPrice > 10"))
                  .toString(),
              "12.3456");
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("SELECT UnitPrice FROM TrxDetail WHERE UnitPrice < 10")).toDouble(),
        1.5)
        << "the rows written before keep their prices";
}

TEST_F(SchemaUpgrade, AnOlderDatabaseTakesSeveralChequesOfOneOrder)
{
    // The documents as an older program declared them: one key over every number but "C".
    Schema first(false);
    TableDecl old = TransactionsTable();
    // Turns the key's condition back: only the placeholder 'C' stood outside, so a cheque that
    // carries its order's number was held to be a second owner of it.
    for (IndexDecl& i : old.indexes)
        if (i.name == QLatin1String("UX_Transactions_Number"))
            i.where = QStringLiteral("Transaction_Number <> 'C'");
    first.add(old);
    first.add(TrxDetailTable());
    ASSERT_EQ(open(first), "");
    // %4 goes in without quotes of its own, so a caller passes either a quoted text or NULL.
    const QString row = QStringLiteral(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, Trx_Number, RecordType, "
        "Invoice_Number) VALUES ('ACME', '%1', '%2', '%3', %4)");
    exec(row.arg("PP-000040", "PP-000040", "PO", "'N/A'"));
    // Shows that the older key is in force before the upgrade; without this the later inserts
    // could pass for another reason.
    EXPECT_FALSE(db.probe().exec(row.arg("PP-000040", "CHQ-1", "AP", "'F-1'")))
        << "the older key refuses the order's cheque";

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    EXPECT_EQ(stepsDone(), QList<int>({1,  10, 30, 41, 43, 44, 46, 50, 59,  60,  61,  62,
                                       67, 68, 73, 74, 75, 76, 77, 78, 79,  80,  82,  83,
                                       85, 86, 87, 88, 90, 91, 96, 97, 101, 105, 108, 112}));
    EXPECT_TRUE(db.probe().exec(row.arg("PP-000040", "CHQ-1", "AP", "'F-1'")));
    EXPECT_TRUE(db.probe().exec(row.arg("PP-000040", "CHQ-2", "AP", "'F-2'")));
    EXPECT_TRUE(db.probe().exec(row.arg("PP-000040", "CHQ-3", "AP", "NULL")));
    // The order keeps its number after the change: a row of type XX with PP-000040 is still
    // refused, because it is the order's cheques that were let out of the key.
    EXPECT_FALSE(db.probe().exec(row.arg("PP-000040", "PP-000040", "XX", "'N/A'")))
        << "the order still owns its number";
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE RecordType = 'AP'")).toInt(),
        3);
}

TEST_F(SchemaUpgrade, TheHeadersKeyOfAnOlderDatabaseHoldsKeysAndStillRefusesANumberTwice)
{
    // The documents as an older program declared them: the key on the texts themselves.
    Schema first(false);
    TableDecl old = TransactionsTable();
    // The key keeps its name and its condition; only its columns go back to the bare texts. As the
    // name is the same in both forms, the index's definition is what tells whether it was built
    // again.
    for (IndexDecl& i : old.indexes)
        if (i.name == QLatin1String("UX_Transactions_Number"))
            i.columns =
                QStringList{QStringLiteral("NoOrganisme"), QStringLiteral("Transaction_Number")};
    first.add(old);
    first.add(TrxDetailTable());
    ASSERT_EQ(open(first), "");
    const QString row = QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                                       "RecordType) VALUES ('%1', '%2', '%3')");
    // Stored under the older key, so that building the new key has a row to take in; the first
    // three entries of kRows are refused because of it.
    exec(row.arg("ACME", "F0000000001", "AR"));

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    EXPECT_TRUE(indexDefinition(QStringLiteral("UX_Transactions_Number"))
                    .contains(QLatin1String("quor_key(")))
        << indexDefinition(QStringLiteral("UX_Transactions_Number")).toStdString();

    // In order: a team's number is its own whatever the case of either; the spoiled cheques
    // share their placeholder, and an order's cheques the order's number.
    const struct {
        const char* team;
        const char* number;
        const char* kind;
        bool stored;
    } kRows[] = {
        {"ACME", "F0000000001", "AR", false},
        {"acme", "f0000000001", "AR", false},
        {"Acme", "F0000000001", "PO", false},
        {"ACME", "F0000000002", "AR", true},
        {"OTHER", "F0000000001", "AR", true},
        {"ACME", "Réq-É1", "PO", true},
        {"ACME", "RÉQ-é1", "PO", false},
        {"ACME", "C", "AP", true},
        {"ACME", "C", "AP", true},
        {"ACME", "F0000000002", "AP", true},
        {"ACME", "f0000000002", "AP", true},
        {"ACME", "C0000000001", "AP", true},
        {"acme", "C0000000001", "AP", false},
    };
    // The entries run in order and each stored one counts for those after it. F0000000002 is taken
    // by an invoice and then accepted twice more for cheques that carry it, while C0000000001 is a
    // cheque's own number and is refused the second time, with the team in lower case. The
    // accented pair shows that the key folds É as well as plain letters.
    for (const auto& r : kRows)
        EXPECT_EQ(db.probe().exec(row.arg(r.team, QString::fromUtf8(r.number), r.kind)), r.stored)
            << r.team << ' ' << r.number << ' ' << r.kind;
}

TEST_F(SchemaUpgrade, TheLinesKeyOfAnOlderDatabaseHoldsKeysAndStillRefusesALineTwice)
{
    // The lines as an older program declared them: the key on the texts themselves, the kinds
    // it holds told by the kind's text.
    const QRegularExpression kindNamed(QStringLiteral("quor_key\\(('[^']*')\\)"));
    TableDecl old = TrxDetailTable();
    for (IndexDecl& i : old.indexes) {
        if (i.name != QLatin1String("UX_TrxDetail_NumberLine"))
            continue;
        // Undoes the keys in both forms they take here. An entry that starts with quor_key( loses
        // its wrapper: mid(9) skips the nine characters of "quor_key(" and chopped(1) the closing
        // bracket, so quor_key(NoOrganisme) becomes NoOrganisme. In an entry that holds keys
        // further inside, the kind's column and the quoted kinds are unwrapped in place, as
        // quor_key('GL') to 'GL'.
        for (QString& c : i.columns) {
            if (c.startsWith(QLatin1String("quor_key(")))
                c = c.mid(9).chopped(1);
            else
                c = c.replace(QLatin1String("quor_key(RecordType)"), QLatin1String("RecordType"))
                        .replace(kindNamed, QStringLiteral("\\1"));
        }
    }
    // A kind compared as a text, as PostgreSQL and SQLite write it back.
    const QRegularExpression kindByText(QStringLiteral("\\brecordtype\\s*(=|IN)\\s*\\(?'"),
                                        QRegularExpression::CaseInsensitiveOption);
    Schema first(false);
    first.add(TransactionsTable());
    first.add(old);
    ASSERT_EQ(open(first), "");
    // The definition before the upgrade is checked both ways, no key and a kind compared as text,
    // so that the opposite findings afterwards are due to the upgrade.
    const QString older = indexDefinition(QStringLiteral("UX_TrxDetail_NumberLine"));
    EXPECT_FALSE(older.contains(QLatin1String("quor_key("))) << older.toStdString();
    EXPECT_TRUE(older.contains(kindByText)) << older.toStdString();
    const QString line = QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, "
                                        "RecordType, Line_Number, Revision) VALUES ('%1', '%2', "
                                        "'%3', %4, %5)");
    // One journal line and one invoice line stored under the older key; four of the refusals below
    // repeat one of these two.
    exec(line.arg("ACME", "G0000001", "GL", "1", "0"));
    exec(line.arg("ACME", "F0000000001", "AR", "1", "0"));

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    const QString made = indexDefinition(QStringLiteral("UX_TrxDetail_NumberLine"));
    // The pattern asks for a key in each of the first three entries of the index. [^,]* cannot
    // cross a comma, so three keys in one entry would not satisfy it.
    EXPECT_TRUE(made.contains(QRegularExpression(
        QStringLiteral("^[^,]*quor_key\\([^,]*,[^,]*quor_key\\([^,]*,[^,]*quor_key\\("))))
        << made.toStdString();
    EXPECT_FALSE(made.contains(kindByText)) << made.toStdString();

    // In order: a document's line number is its own whatever the case of the team, the number
    // or the kind; an invoice's payments (revision -1) stand outside the key.
    const struct {
        const char* team;
        const char* number;
        const char* kind;
        const char* lineNumber;
        const char* revision;
        bool stored;
    } kRows[] = {
        {"ACME", "G0000001", "GL", "1", "0", false},
        {"acme", "g0000001", "gl", "1", "0", false},
        {"Acme", "G0000001", "Gl", "1", "0", false},
        {"ACME", "G0000001", "GL reversed", "1", "0", true},
        {"acme", "G0000001", "gl REVERSED", "1", "0", false},
        {"ACME", "G0000001", "GL", "2", "0", true},
        {"OTHER", "G0000001", "GL", "1", "0", true},
        {"ACME", "f0000000001", "ar", "1", "0", false},
        {"ACME", "F0000000001", "AR", "0", "-1", true},
        {"ACME", "F0000000001", "AR", "0", "-1", true},
        {"ACME", "Réq-É1", "AR", "1", "0", true},
        {"ACME", "RÉQ-é1", "AR", "1", "0", false},
    };
    for (const auto& r : kRows)
        EXPECT_EQ(db.probe().exec(line.arg(r.team, QString::fromUtf8(r.number), r.kind,
                                           r.lineNumber, r.revision)),
                  r.stored)
            << r.team << ' ' << r.number << ' ' << r.kind << ' ' << r.lineNumber;

    // A document's lines are found by its keys whatever the case it is named in.
    const Recordset found =
        db.probe().rows(QStringLiteral("SELECT COUNT(*) FROM TrxDetail WHERE %1 AND %2")
                            .arg(DocumentLinesCondition(), LineKindCondition()),
                        {QStringLiteral("acme"), QStringLiteral("g0000001"), QStringLiteral("gl")});
    ASSERT_TRUE(db.probe().lastError().isEmpty()) << db.probe().lastError().toStdString();
    EXPECT_EQ(found.value(0, 0).toVariant().toInt(), 2);
}

TEST_F(SchemaUpgrade, TheCurrentOrderLineKeyOfAnOlderDatabaseTellsTheKindByItsKey)
{
    // The lines as an older program declared them: the current order line's kinds told by the
    // kind's text.
    const QString name = QStringLiteral("UX_TrxDetail_CurrentOrderLine");
    TableDecl old = TrxDetailTable();
    for (IndexDecl& i : old.indexes)
        if (i.name == name)
            i.where = QStringLiteral("Obsolete = 0 AND RecordType IN ('PO', 'SH') AND "
                                     "Line_Number > 0");
    ASSERT_EQ(upgradeFromOlderLines(old), "");
    EXPECT_TRUE(stepsDone().contains(97));
    const QString made = indexDefinition(name);
    EXPECT_TRUE(made.contains(QLatin1String("quor_key("))) << made.toStdString();

    // In order: one current version of a numbered order line, whatever the case of its kind;
    // a superseded version, an unnumbered line or a line of another kind stands outside.
    const QString line = QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, "
                                        "RecordType, Line_Number, Obsolete) VALUES ('ACME', "
                                        "'PP-000001', '%1', %2, %3)");
    const struct {
        const char* kind;
        const char* lineNumber;
        const char* obsolete;
        bool stored;
    } kRows[] = {
        {"PO", "1", "0", true},  {"po", "1", "0", false}, {"SH", "1", "0", false},
        {"PO", "1", "-1", true}, {"PO", "1", "-1", true}, {"PO", "0", "0", true},
        {"PO", "0", "0", true},  {"Sh", "2", "0", true},  {"sH", "2", "0", false},
        {"AR", "2", "0", true},
    };
    for (const auto& r : kRows)
        EXPECT_EQ(db.probe().exec(line.arg(r.kind, r.lineNumber, r.obsolete)), r.stored)
            << r.kind << ' ' << r.lineNumber << ' ' << r.obsolete;
}

TEST_F(SchemaUpgrade, AnOlderDatabasesLedgerIndexesHoldTheLinesThatNameTheSidesAccount)
{
    // The lines as an older program declared them: every line in both sides' ledger indexes.
    const QStringList names{QStringLiteral("IX_TrxDetail_TeamDebitDate"),
                            QStringLiteral("IX_TrxDetail_TeamCreditDate")};
    TableDecl old = TrxDetailTable();
    // An index without a condition holds every row. The names stay, so only the definition can
    // show that the upgrade built these indexes again.
    for (IndexDecl& i : old.indexes)
        if (names.contains(i.name))
            i.where.clear();
    ASSERT_EQ(upgradeFromOlderLines(old), "");
    EXPECT_TRUE(stepsDone().contains(105));
    for (const QString& name : names) {
        const QString made = indexDefinition(name);
        EXPECT_TRUE(made.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive))
            << made.toStdString();
    }
    // A side's lines are found by the account whatever its case; a line that names no account
    // on a side is not among that side's lines.
    exec(QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                        "Line_Number, DebitGLAccount, CreditGLAccount, DebitAmount, CreditAmount) "
                        "VALUES ('ACME', 'G1', 'GL', 1, 'Ba-1000', '', 5, 0), ('ACME', 'G1', 'GL', "
                        "2, '', 'ba-1000', 0, 5), ('ACME', 'G1', 'GL', 3, NULL, NULL, 0, 0)"));
    // Of the three lines above, one names the account on its debit side, one on its credit side
    // and one on neither. It is stored as Ba-1000 and ba-1000 and asked for in another case each
    // time.
    const struct {
        const char* column;
        const char* account;
        int lines;
    } kCases[] = {
        {"DebitGLAccount", "BA-1000", 1},
        {"CreditGLAccount", "Ba-1000", 1},
        {"DebitGLAccount", "5000", 0},
    };
    for (const auto& c : kCases) {
        const QString column = QStringLiteral("TrxDetail.") + QLatin1String(c.column);
        // A partial index serves a read only when the read's own condition implies the index's, so
        // AccountNamedCondition() stands beside the equality of keys. This test checks the counts,
        // not the plan.
        const Recordset rs = db.probe().rows(
            QStringLiteral("SELECT COUNT(*) FROM TrxDetail WHERE quor_key(TrxDetail.NoOrganisme) "
                           "= quor_key(?) AND quor_key(%1) = quor_key(?) AND %2")
                .arg(column, AccountNamedCondition(column)),
            {QStringLiteral("acme"), QString::fromLatin1(c.account)});
        ASSERT_TRUE(db.probe().lastError().isEmpty()) << db.probe().lastError().toStdString();
        EXPECT_EQ(rs.value(0, 0).toVariant().toInt(), c.lines) << c.column << ' ' << c.account;
    }
}

TEST_F(SchemaUpgrade, LinesAnOlderBuildStoredTwiceAreKeptMarkedAndTheKeyRefusesAThirdCopy)
{
    // The lines as an older program declared them: no key, no mark.
    Schema first(false);
    TableDecl old = TrxDetailTable();
    // Without the CopyOfLine column and with a plain index in place of the unique key, the older
    // table accepts the same line any number of times.
    old.columns.removeIf([](const ColumnDecl& c) { return c.name == QLatin1String("CopyOfLine"); });
    for (IndexDecl& i : old.indexes)
        if (i.name == QLatin1String("UX_TrxDetail_NumberLine"))
            i = Index("IX_TrxDetail_TeamNumberLine",
                      {"NoOrganisme", "Transaction_Number", "RecordType", "Line_Number"});
    first.add(TransactionsTable());
    first.add(old);
    ASSERT_EQ(open(first), "");
    const QString line = QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, "
                                        "RecordType, Line_Number, Revision) VALUES ('ACME', '%1', "
                                        "'%2', %3, %4)");
    // An invoice's two lines stored twice, a cheque line three times, a journal line with its
    // reversal stored twice; two payments of one invoice, an order's line, and the lines of two
    // cheques that carry an order's number.
    for (int copy = 0; copy < 2; ++copy) {
        // Five lines stored twice make ten rows, and the eight single inserts after the loop bring
        // the total to the 18 checked below.
        exec(line.arg("F0000000001", "AR", "1", "0"));
        exec(line.arg("F0000000001", "AR", "2", "0"));
        exec(line.arg("G1", "GL", "1", "0"));
        exec(line.arg("G1", "GL reversed", "1", "0"));
        exec(line.arg("F0000000001", "AR", "0", "-1"));
    }
    exec(line.arg("PP-000040", "PO", "1", "0"));
    exec(line.arg("PP-000040", "AP", "1", "0"));
    exec(line.arg("PP-000040", "AP", "1", "0"));
    exec(line.arg("F0000000001", "AR", "1", "-1"));
    exec(line.arg("C0000000001", "AP", "1", "0"));
    exec(line.arg("C0000000001", "AP", "1", "0"));
    exec(line.arg("C0000000001", "AP", "1", "0"));
    exec(line.arg("C0000000001", "AP", "2", "0"));

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    EXPECT_FALSE(indexExists("IX_TrxDetail_TeamNumberLine")) << "its successor holds the key";
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TrxDetail")).toInt(), 18)
        << "nothing is deleted";
    // Each copy names the first row of its line; the first rows, payments and orders are lines.
    const Recordset marked = db.probe().rows(QStringLiteral(
        "SELECT d.Transaction_Number, d.RecordType, d.Line_Number FROM TrxDetail d JOIN TrxDetail "
        "f ON f.ID = d.CopyOfLine AND f.Transaction_Number = d.Transaction_Number AND "
        "f.RecordType = d.RecordType AND f.Line_Number = d.Line_Number AND f.ID < d.ID AND "
        "f.CopyOfLine = 0 ORDER BY d.ID"));
    // The join keeps a marked row only if it points at a lower ID with the same number, kind and
    // line that is itself unmarked. The third copy of the cheque line therefore names the first
    // row, not the second. The two AP lines under PP-000040 are absent: that number is the
    // order's, not theirs.
    QStringList copies;
    for (int r = 0; r < marked.rowCount(); ++r)
        copies << marked.value(r, 0).toText() + QLatin1Char(' ') + marked.value(r, 1).toText() +
                      QLatin1Char(' ') + marked.value(r, 2).toText();
    EXPECT_EQ(copies, QStringList({"F0000000001 AR 1", "F0000000001 AR 2", "G1 GL 1",
                                   "G1 GL reversed 1", "C0000000001 AP 1", "C0000000001 AP 1"}));
    // Also six, like the joined rows, so no mark points at something other than the first row of
    // its line.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TrxDetail WHERE CopyOfLine <> 0")).toInt(),
              6);
    // The Description recorded for step 50 is more than a title: it reports how many copies the
    // step marked and on which lines.
    const QString report =
        value(QStringLiteral("SELECT Description FROM SchemaSteps WHERE Number = 50")).toString();
    EXPECT_TRUE(report.contains(QLatin1String("6 copies of lines kept and marked")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QLatin1String("C0000000001 AP line 1"))) << report.toStdString();

    // From now on the key refuses another copy, and leaves payments and new lines be.
    const struct {
        const char* number;
        const char* kind;
        const char* lineNumber;
        const char* revision;
        bool stored;
    } kInserts[] = {
        {"F0000000001", "AR", "1", "0", false}, {"C0000000001", "AP", "2", "0", false},
        {"G1", "GL reversed", "1", "0", false}, {"F0000000001", "AR", "3", "0", true},
        {"F0000000001", "AR", "0", "-1", true}, {"F0000000002", "AR", "1", "0", true},
        {"PP-000040", "PO", "2", "0", true},    {"PP-000040", "AP", "1", "0", true},
        {"F0000000001", "AR", "1", "-1", true},
    };
    for (const auto& i : kInserts)
        EXPECT_EQ(db.probe().exec(line.arg(i.number, i.kind, i.lineNumber, i.revision)), i.stored)
            << i.number << ' ' << i.kind << ' ' << i.lineNumber;
}

TEST_F(SchemaUpgrade, AnOlderDatabaseLosesTheHeadersIndexesThatOthersServeInTheirStead)
{
    // The documents as an older program declared them: indexes on the first columns of the
    // register's and of the header's, and one on the invoice or cheque number's text.
    const struct {
        const char* dropped;
        QStringList columns;
        const char* longer;
    } kOlder[] = {
        {"IX_Transactions_TeamType",
         {"NoOrganisme", "RecordType", "Status"},
         "IX_Transactions_TeamStatusKeyNumberKey"},
        {"IX_Transactions_TeamStatusNumber",
         {"NoOrganisme", "RecordType", "Status", "Trx_Number", "Transaction_Number"},
         "IX_Transactions_TeamStatusKeyNumberKey"},
        {"IX_Transactions_TeamBank",
         {"NoOrganisme", "RecordType", "Status", "BankAccountGL"},
         "IX_Transactions_TeamStatusKeyNumberKey"},
        {"IX_Transactions_TeamNumber",
         {"NoOrganisme", "Transaction_Number"},
         "IX_Transactions_TeamNumberHeader"},
        {"IX_Transactions_TrxNumber",
         {"NoOrganisme", "Trx_Number"},
         "IX_Transactions_TeamTrxNumberKey"},
    };
    Schema first(false);
    TableDecl headers = TransactionsTable();
    // The older indexes are added to today's declaration, not put in place of anything. dropped
    // and columns give the index to lose, longer the one that must remain to serve its reads.
    for (const auto& o : kOlder)
        headers.indexes << Index(QString::fromLatin1(o.dropped), o.columns);
    first.add(headers);
    first.add(TrxDetailTable());
    ASSERT_EQ(open(first), "");
    // Needed before the upgrade: an index that had not been made in the first place would also be
    // absent afterwards.
    for (const auto& o : kOlder)
        ASSERT_TRUE(indexExists(o.dropped)) << o.dropped;

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    for (const auto& o : kOlder) {
        EXPECT_FALSE(indexExists(o.dropped)) << o.dropped;
        EXPECT_TRUE(indexExists(o.longer)) << o.longer;
    }
}

TEST_F(SchemaUpgrade, AnOlderDatabasesCoveringLineIndexesHoldTheirLastColumnsApartOnPostgres)
{
    // The lines as an older program declared them: every column of those indexes in order.
    TableDecl old = TrxDetailTable();
    QStringList covering;
    for (IndexDecl& i : old.indexes) {
        if (i.included.isEmpty())
            continue;
        covering << i.name;
        // Columns an index only carries are moved to the end of its ordinary ones, which gives the
        // older form. Emptying included afterwards keeps them from being declared twice.
        i.columns += i.included;
        i.included.clear();
    }
    // Counts the indexes of TrxDetailTable() that declare included columns; the number has to
    // follow when one is added or removed.
    ASSERT_EQ(covering.size(), 3);
    ASSERT_EQ(upgradeFromOlderLines(old), "");
    for (const QString& name : covering) {
        const QString made = indexDefinition(name);
        // SQLite has no INCLUDE clause, so there the carried columns stay among the index's own;
        // the check after this one makes sure that they are held on both engines.
        EXPECT_EQ(made.contains(QLatin1String(" INCLUDE (")), engine() == Engine::Postgres)
            << made.toStdString();
        EXPECT_TRUE(made.contains(QLatin1String("DebitAmount"), Qt::CaseInsensitive) ||
                    made.contains(QLatin1String("GLaccountName"), Qt::CaseInsensitive))
            << made.toStdString();
    }
}

TEST_F(SchemaUpgrade, AnOlderDatabasesRegisterIndexFindsTheTeamAndTheTypeByTheirKeys)
{
    // The headers as an older program declared them: the register's index led by the team's
    // text, its keys alone, without the contact type's key.
    const QString name = QStringLiteral("IX_Transactions_TeamStatusKeyNumberKey");
    TableDecl old = TransactionsTable();
    // Three changes make the older form: the first column is the bare team text, the last entry is
    // gone, and nothing is carried beside the keys. removeLast() relies on the contact type's key
    // being last in today's declaration; the assertion on typeKey below would tell if it were not.
    for (IndexDecl& i : old.indexes)
        if (i.name == name) {
            i.columns.first() = QStringLiteral("NoOrganisme");
            i.columns.removeLast();
            i.included.clear();
        }
    Schema first(false);
    first.add(old);
    first.add(TrxDetailTable());
    ASSERT_EQ(open(first), "");
    // PostgreSQL writes the key of a CITEXT column as quor_key((noorganisme)::text).
    const QRegularExpression teamKey(QStringLiteral("quor_key\\(\\(?noorganisme"),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression typeKey(QStringLiteral("quor_key\\(\\(?contacttype"),
                                     QRegularExpression::CaseInsensitiveOption);
    ASSERT_FALSE(indexDefinition(name).contains(teamKey));
    ASSERT_FALSE(indexDefinition(name).contains(typeKey));

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    EXPECT_TRUE(stepsDone().contains(87));
    EXPECT_TRUE(stepsDone().contains(96));
    const QString made = indexDefinition(name);
    EXPECT_TRUE(made.contains(teamKey)) << made.toStdString();
    EXPECT_TRUE(made.contains(typeKey)) << made.toStdString();
    // PostgreSQL holds what the lists show beside the keys; SQLite keeps the keys alone.
    EXPECT_EQ(made.contains(QLatin1String(" INCLUDE (")), engine() == Engine::Postgres)
        << made.toStdString();
    EXPECT_EQ(made.contains(QLatin1String("ContactName"), Qt::CaseInsensitive),
              engine() == Engine::Postgres)
        << made.toStdString();
}

TEST_F(SchemaUpgrade, AnOlderDatabasesDayAndContactHeaderIndexesHoldKeys)
{
    // The headers as an older program declared them: the index by day led by the team's text,
    // one on the contact's text alone, and the contact's index ordered on the kind's and the
    // number's texts after its two keys.
    TableDecl old = TransactionsTable();
    // Two indexes are turned back in place and a third, on the contact alone, is added further
    // down. In the contact's index the kind and the number stand as bare texts behind two keys,
    // and the shown columns are ordinary ones, so included has to be emptied or they would be
    // declared twice.
    for (IndexDecl& i : old.indexes) {
        if (i.name == QLatin1String("IX_Transactions_Date"))
            i.columns.first() = QStringLiteral("NoOrganisme");
        if (i.name == QLatin1String("IX_Transactions_ContactKeyHeader")) {
            i.columns = {"quor_key(NoOrganisme)",
                         "quor_key(ContactNumber)",
                         "RecordType",
                         "Transaction_Number",
                         "Status",
                         "Trx_Number",
                         "Trx_Date",
                         "Trx_Cashed_Date",
                         "Succursale",
                         "ContactName",
                         "NoOrganisme",
                         "ContactNumber",
                         "Invoice_Total",
                         "Trx_Amount"};
            i.included.clear();
        }
    }
    old.indexes << Index(QStringLiteral("IX_Transactions_Contact"),
                         {QStringLiteral("ContactNumber")});
    Schema first(false);
    first.add(old);
    first.add(TrxDetailTable());
    ASSERT_EQ(open(first), "");
    ASSERT_TRUE(indexExists("IX_Transactions_Contact"));
    // Every earlier step already done, as in a database the last release laid out: what follows
    // is these indexes' own steps' work alone.
    for (const int done : {1,  10, 30, 41, 43, 44, 46, 50, 59, 60, 61, 62, 67, 68,
                           73, 74, 75, 76, 77, 78, 79, 80, 82, 83, 85, 86, 87})
        ASSERT_TRUE(db.probe().exec(QStringLiteral("INSERT INTO SchemaSteps (Number, Description, "
                                                   "DoneDate) VALUES (?, 'done', "
                                                   "'2026-12-01 00:00:00')"),
                                    {FieldValue(done)}));
    // PostgreSQL writes the key of a CITEXT column as quor_key((noorganisme)::text).
    const auto key = [](const char* column) {
        // Builds the pattern for one column's key. The optional bracket covers the cast form, so
        // one pattern fits both SQLite's quor_key(NoOrganisme) and PostgreSQL's
        // quor_key((noorganisme)::text).
        return QRegularExpression(QStringLiteral("quor_key\\(\\(?") + QLatin1String(column),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    // Both definitions are checked before the upgrade; if the older form already held these keys,
    // the checks at the end would pass without any work done.
    ASSERT_FALSE(
        indexDefinition(QStringLiteral("IX_Transactions_Date")).contains(key("noorganisme")));
    ASSERT_FALSE(indexDefinition(QStringLiteral("IX_Transactions_ContactKeyHeader"))
                     .contains(key("recordtype")));

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    for (const int step : {90, 91, 101})
        EXPECT_TRUE(stepsDone().contains(step)) << step;
    EXPECT_FALSE(indexExists("IX_Transactions_Contact"));
    const QString byDay = indexDefinition(QStringLiteral("IX_Transactions_Date"));
    EXPECT_TRUE(byDay.contains(key("noorganisme"))) << byDay.toStdString();
    const QString contact = indexDefinition(QStringLiteral("IX_Transactions_ContactKeyHeader"));
    // Four keys are expected: team and contact, which the older form had, and kind and number,
    // which it held as texts.
    for (const char* column : {"noorganisme", "contactnumber", "recordtype", "transaction_number"})
        EXPECT_TRUE(contact.contains(key(column))) << column << ": " << contact.toStdString();
    // PostgreSQL holds the shown columns beside the keys; SQLite keeps them in the index.
    EXPECT_EQ(contact.contains(QLatin1String(" INCLUDE (")), engine() == Engine::Postgres)
        << contact.toStdString();
    // Unlike the register's index, this one carries the contact's name on SQLite too, as an
    // ordinary index column.
    EXPECT_TRUE(contact.contains(QLatin1String("ContactName"), Qt::CaseInsensitive))
        << contact.toStdString();
}

TEST_F(SchemaUpgrade, AnOlderDatabasesTaxItemAndReferenceLineIndexesHoldKeys)
{
    // The lines as an older program declared them: those indexes on the texts themselves.
    TableDecl old = TrxDetailTable();
    QStringList keyed;
    for (IndexDecl& i : old.indexes) {
        // The prefix takes in the team's three tax indexes; with the item's and the reference's
        // that makes the five counted below.
        if (!i.name.startsWith(QLatin1String("IX_TrxDetail_TeamTax")) &&
            i.name != QLatin1String("IX_TrxDetail_TeamItem") &&
            i.name != QLatin1String("IX_TrxDetail_TeamReference"))
            continue;
        keyed << i.name;
        for (QString& c : i.columns)
            if (c.startsWith(QLatin1String("quor_key(")))
                c = c.mid(9).chopped(1);
    }
    ASSERT_EQ(keyed.size(), 5);
    ASSERT_EQ(upgradeFromOlderLines(old), "");
    for (const QString& name : keyed) {
        const QString made = indexDefinition(name);
        // Two keys, the team's and that of the column the index is for. The count runs over the
        // whole definition, so a key in the index's condition would raise it.
        EXPECT_EQ(made.count(QLatin1String("quor_key(")), 2) << made.toStdString();
    }
}

TEST_F(SchemaUpgrade, AnOlderDatabasesLineIndexesGiveWayToThoseOnKeys)
{
    // The lines as an older program declared them, with the indexes a newer one gave up.
    TableDecl old = TrxDetailTable();
    const struct {
        const char* name;
        QStringList columns;
    } kDropped[] = {
        {"IX_TrxDetail_TeamAccount", {"NoOrganisme", "DebitGLAccount"}},
        {"IX_TrxDetail_TeamCredit", {"NoOrganisme", "CreditGLAccount"}},
        {"IX_TrxDetail_TeamAccountsKind",
         {"NoOrganisme", "DebitGLAccount", "CreditGLAccount", "RecordType", "EffectiveDate"}},
    };
    // The given-up indexes are put back in the older declaration only; the second opening uses
    // today's, and the database must come out of it without them.
    for (const auto& d : kDropped)
        old.indexes << Index(QLatin1String(d.name), d.columns);
    // And those a newer one keeps on keys, in their older form on the texts.
    const struct {
        const char* name;
        int keys;
    } kKeyed[] = {
        {"IX_TrxDetail_TeamJournalDate", 1}, {"IX_TrxDetail_TeamKindDate", 2},
        {"IX_TrxDetail_TeamDebitDate", 2},   {"IX_TrxDetail_TeamCreditDate", 2},
        {"IX_TrxDetail_TeamDate", 1},
    };
    // Only the indexes named in kKeyed are turned back to texts. Their keys number is how many
    // quor_key( the columns must hold again after the upgrade.
    for (IndexDecl& i : old.indexes)
        for (const auto& k : kKeyed)
            if (i.name == QLatin1String(k.name))
                for (QString& c : i.columns)
                    if (c.startsWith(QLatin1String("quor_key(")))
                        c = c.mid(9).chopped(1);
    ASSERT_EQ(upgradeFromOlderLines(old), "");
    for (const auto& d : kDropped)
        EXPECT_FALSE(indexExists(d.name)) << d.name;
    for (const auto& k : kKeyed) {
        // The keys among the index's columns, not in the condition of the lines it holds.
        const QString made = indexDefinition(QLatin1String(k.name));
        // Cuts the definition at its condition, because a partial index may use quor_key( there
        // too. With no WHERE, indexOf() gives -1 and left(-1) returns the whole text, so a full
        // index is counted as it stands.
        const QString columns =
            made.left(made.indexOf(QLatin1String(" WHERE "), 0, Qt::CaseInsensitive));
        EXPECT_EQ(columns.count(QLatin1String("quor_key(")), k.keys) << made.toStdString();
    }
}

TEST_F(SchemaUpgrade, AnOlderDatabasesTaxItemAndContactLineIndexesLeaveOutTheLinesThatNameNone)
{
    // The lines as an older program declared them: every line in those indexes.
    const QStringList partial{"IX_TrxDetail_TeamTax1",        "IX_TrxDetail_TeamTax2",
                              "IX_TrxDetail_TeamTax3",        "IX_TrxDetail_Contact",
                              "IX_TrxDetail_ContactLineKeys", "IX_TrxDetail_TeamItem"};
    TableDecl old = TrxDetailTable();
    for (IndexDecl& i : old.indexes)
        if (partial.contains(i.name))
            i.where.clear();
    ASSERT_EQ(upgradeFromOlderLines(old), "");
    for (const QString& name : partial) {
        const QString made = indexDefinition(name);
        // The older form had its condition cleared, so IS NOT NULL in the definition comes from
        // the index the upgrade built.
        EXPECT_TRUE(made.contains(QLatin1String("IS NOT NULL"), Qt::CaseInsensitive))
            << made.toStdString();
    }
    // A journal line stands in none of them; an invoice line that names its tax account and an
    // order line that names its item and supplier stand in theirs.
    exec(QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                        "Line_Number, DebitGLAccount) VALUES ('ACME', 'G1', 'GL', 1, '5000')"));
    exec(QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                        "Line_Number, Tax1GLaccount) VALUES ('ACME', 'F1', 'AR', 1, '2300')"));
    // The reads below ask for this item as vis-10 and the team as acme, so they go by the keys.
    // Each repeats IS NOT NULL: the planner may use a partial index only if the read's condition
    // implies the index's.
    exec(QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                        "Line_Number, Item_Number, ContactNumber) VALUES ('ACME', 'PP-1', 'PO', 1, "
                        "'VIS-10', 'ACME Supplier S1')"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TrxDetail WHERE quor_key(NoOrganisme) = "
                                   "quor_key('acme') AND quor_key(Tax1GLaccount) = "
                                   "quor_key('2300') AND Tax1GLaccount IS NOT NULL"))
                  .toInt(),
              1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TrxDetail WHERE quor_key(NoOrganisme) = "
                                   "quor_key('acme') AND quor_key(Item_Number) = "
                                   "quor_key('vis-10') AND Item_Number IS NOT NULL"))
                  .toInt(),
              1);
}

// Which rows the team's unique key on the document number holds: the documents that own their
// number, not the cheques that carry the number of the order they pay.
TEST_F(SchemaUpgrade, TheDocumentNumberKeyHoldsTheNumbersDocumentsOwn)
{
    Schema schema(false);
    RegisterDocumentTables(schema);
    ASSERT_EQ(open(schema), "");
    struct Case {
        const char *name, *number, *firstType, *secondType;
        bool secondLetIn;
    };
    // Each case has a number of its own, so no row left by one case decides another. A null type
    // is a reserved number, which competes with the documents that own numbers. AP goes both ways:
    // two cheques of the C series collide, while cheques under a PP or F number carry another
    // document's number and are let in.
    const Case cases[] = {
        {"two orders", "PP-000001", "PO", "PO", false},
        {"an order and its reservation", "PP-000002", "PO", "XX", false},
        {"an order and a row of another type", "PP-000003", "PO", "AR", false},
        {"an order and a left reservation", "PP-000004", "PO", nullptr, false},
        {"two invoices", "F0000000001", "AR", "AR", false},
        {"two cheques of the series", "C0000000001", "AP", "AP", false},
        {"a cheque and a reserved number", "C0000000002", nullptr, "AP", false},
        {"an order and its cheque", "PP-000005", "PO", "AP", true},
        {"two cheques of an order", "PP-000006", "AP", "AP", true},
        {"two cheques of an invoice", "F0000000002", "AP", "AP", true},
        {"two spoiled cheques", "C", "AP", "AP", true},
    };
    const QString row = QStringLiteral(
        "INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType) VALUES (?, ?, ?)");
    // A null pointer becomes a null field, not an empty text.
    const auto type = [](const char* t) {
        return t ? FieldValue(QString::fromLatin1(t)) : FieldValue();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QString::fromLatin1(c.number);
        ASSERT_TRUE(db.probe().exec(row, {QStringLiteral("ACME"), number, type(c.firstType)}));
        EXPECT_EQ(db.probe().exec(row, {QStringLiteral("ACME"), number, type(c.secondType)}),
                  c.secondLetIn);
        // The other team gets one row for the number in each case, and it goes in even where
        // ACME's second was refused: uniqueness is per team.
        EXPECT_TRUE(db.probe().exec(row, {QStringLiteral("OTHER"), number, type(c.secondType)}))
            << "another team's number";
    }

    // A refusal meets its batch whether or not the row it names is one the key holds.
    const auto run = [&](const SqlStatement& st) { return db.probe().exec(st.text, st.params); };
    // The row is a cheque under an order's number, so the unique key does not hold it. The refusal
    // must find it all the same.
    exec(QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, RecordType, "
                        "Trx_Number) VALUES ('ACME', 'PP-000007', 'AP', 'CHQ-9')"));
    // The statement itself fails when a row meets the condition and succeeds when none does, so a
    // batch that contains it meets the failure. CHQ-9 is stored and CHQ-8 is not.
    EXPECT_FALSE(run(RefuseDocumentBatchIf(QStringLiteral("ACME"), QStringLiteral("Trx_Number = ?"),
                                           {QStringLiteral("CHQ-9")})));
    EXPECT_TRUE(run(RefuseDocumentBatchIf(QStringLiteral("ACME"), QStringLiteral("Trx_Number = ?"),
                                          {QStringLiteral("CHQ-8")})));
    // The reverse: it fails when no such document is found. PP-000099 is not stored; PP-000001 was
    // stored as PO by the first case above, so the check after this one needs that case to have
    // run.
    EXPECT_FALSE(run(RefuseDocumentBatchUnless(QStringLiteral("ACME"), QStringLiteral("PP-000099"),
                                               QStringLiteral("RecordType = 'PO'"), {})));
    EXPECT_TRUE(
        run(RefuseDocumentBatchUnless(QStringLiteral("ACME"), QStringLiteral("PP-000001"),
                                      QStringLiteral("RecordType = ?"), {QStringLiteral("PO")})));
    // Neither refusal may leave a row of its own behind; one with a null type would pass for a
    // reserved number.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Transactions WHERE RecordType IS NULL "
                                   "AND Transaction_Number IN ('PP-000007', 'PP-000099')"))
                  .toInt(),
              0);
}

TEST_F(SchemaUpgrade, AnOlderIndexHoldingARowsNumberIsBuiltAgainInTheOrderReadsAskFor)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "only PostgreSQL places an index column's nulls";
    Schema first(false);
    declareFirst(first);
    ASSERT_EQ(open(first), "");
    // The form an older program gave such an index.
    exec(QStringLiteral(
        "CREATE INDEX IX_Widgets_LabelRow ON Widgets (Label NULLS FIRST, ID NULLS FIRST)"));
    exec(QStringLiteral("INSERT INTO Widgets (Label) VALUES ('kept')"));

    Schema second(false);
    second.add({"Widgets",
                {Id(), Txt("Label", 50), Int("Counter")},
                {Index("IX_Widgets_LabelRow", {"Label", "ID"}),
                 Index("IX_Widgets_Counter", {"Counter"})}});
    // Schema without an argument brings the program's own steps. Step 20 alone is taken from it,
    // so the test's table goes through the real step and no other is recorded.
    const Schema program;
    for (const UpgradeStep& s : program.steps())
        if (s.number == 20)
            second.addStep(s);
    ASSERT_EQ(open(second), "");
    EXPECT_EQ(stepsDone(), QList<int>({20}));
    // Index names are given in lower case because PostgreSQL folded them when the indexes were
    // made; the query here does not fold them itself.
    const auto definition = [this](const char* index) {
        return value(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE indexname = '%1'")
                         .arg(QString::fromLatin1(index)))
            .toString();
    };
    // Label may be null and keeps NULLS FIRST; ID is an identity and holds no nulls, so it stands
    // in the default order, which PostgreSQL leaves out of the definition.
    EXPECT_TRUE(
        definition("ix_widgets_labelrow").endsWith(QLatin1String("(label NULLS FIRST, id)")))
        << definition("ix_widgets_labelrow").toStdString();
    EXPECT_TRUE(definition("ix_widgets_counter").endsWith(QLatin1String("(counter NULLS FIRST)")));
    EXPECT_EQ(value(QStringLiteral("SELECT Label FROM Widgets")).toString(), "kept");
}

TEST_F(SchemaUpgrade, SessionsOpeningANewDatabaseAtOnceWaitForTheOneLayingItOut)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "sessions of a database server take turns";
    // A first session holds the turn longer than the others wait for a lock (a loaded server
    // laying out the whole schema): they wait for it and find the database laid out.
    EngineError error;
    std::unique_ptr<EngineConnection> first =
        static_cast<SqlDataServer&>(*db.makeServer()).openConnection(db.connectionString(), error);
    ASSERT_TRUE(first) << error.message.toStdString();
    // Held in an optional so that turn.reset() can end the transaction at a chosen moment, before
    // the end of the scope; ending it is what releases the advisory lock. first is declared
    // earlier and so outlives the guard.
    std::optional<TransactionGuard> turn(std::in_place, *first);
    // pg_advisory_xact_lock() keeps out only the sessions that ask for the same number, so this
    // one has to be equal to the one the schema's layout asks for.
    ASSERT_TRUE(first->exec(SqlStatement(QStringLiteral("SELECT pg_advisory_xact_lock(7345120)"))));
    Schema s(false);
    declareSecond(s);
    // Sized once before the threads start, so the elements do not move. Each thread writes the one
    // at its own i, captured by value, and the test reads them after join(), so these need no
    // lock.
    std::vector<std::string> errors(4);
    std::vector<std::thread> sessions;
    // Between the start and the joins there must be no ASSERT: its early return would destroy
    // threads that are still joinable, which ends the whole process through std::terminate.
    for (size_t i = 0; i < errors.size(); ++i)
        sessions.emplace_back([&, i] { errors[i] = open(s, QStringLiteral(";Timeout=200")); });
    // Longer than the lock wait the sessions are given through ";Timeout=200", so a session that
    // gave up after its ordinary wait would come back with an error.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    turn.reset();
    for (std::thread& t : sessions)
        t.join();
    for (size_t i = 0; i < errors.size(); ++i)
        EXPECT_EQ(errors[i], "") << i;
    EXPECT_TRUE(hasColumn("Widgets", "Caption"));
    // One row: the sessions that came later found the record and did not add their own.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM SchemaVersion")).toInt(), 1);
}

// A word index is made where the server's trigrams are there or the role may add them, and left
// out where the role may not: the layout still succeeds and the words are still found.
TEST_F(SchemaUpgrade, AWordIndexIsMadeWhereTheRoleMayAddTrigramsAndLeftOutWhereItMayNot)
{
    if (engine() != Engine::Postgres)
        GTEST_SKIP() << "only PostgreSQL keeps a word index";
    // Roles belong to the whole server, not to one database, so the process id keeps test runs on
    // the same server apart.
    const QString role =
        QStringLiteral("quorvane_words_%1").arg(QCoreApplication::applicationPid());
    exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
    exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'plain-pw'").arg(role));
    // CREATE on the schema lets the role make tables and indexes, but adding an extension needs
    // rights on the database itself, which it is not given. That is why citext is installed
    // beforehand through the probe.
    exec(QStringLiteral("GRANT CREATE, USAGE ON SCHEMA public TO %1").arg(role));
    Schema words(false);
    words.add({"Widgets", {Id(), Txt("Label", 50)}, {Trigram("IX_Widgets_LabelWords", "Label")}});
    const auto count = [this](const QString& sql) { return value(sql).toInt(); };
    const QString indexed =
        QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE indexname = 'ix_widgets_labelwords'");
    const QString installed =
        QStringLiteral("SELECT COUNT(*) FROM pg_extension WHERE extname = 'pg_trgm'");
    struct Case {
        const char* what;
        QString user;
        QString password;
        int index;
    };
    // The order matters: extensions outlive the DROP TABLE between the cases, so if the owner went
    // first pg_trgm would already be there for the role. index is the expected count both of the
    // index and of the extension.
    const Case cases[] = {
        {"a role that may not create in the database", role, QStringLiteral("plain-pw"), 0},
        {"the database's owner", QStringLiteral("postgres"), TestDatabase::pgPassword(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away the tables and the records of the layout, so that ensureSchema() lays out
        // everything again under the user of this case.
        exec(QStringLiteral("DROP TABLE IF EXISTS Widgets, SchemaVersion, SchemaSteps"));
        // The replacements count on the string naming the postgres user and its password in just
        // this spelling. If it did not, replace() would change nothing and the first case would
        // run as the owner.
        QString cs = db.connectionString();
        cs.replace(QStringLiteral("User ID=postgres"), QStringLiteral("User ID=") + c.user);
        cs.replace(QStringLiteral("Password=") + TestDatabase::pgPassword(),
                   QStringLiteral("Password=") + c.password);
        EngineError error;
        std::unique_ptr<EngineConnection> conn =
            static_cast<SqlDataServer&>(*db.makeServer()).openConnection(cs, error);
        ASSERT_TRUE(conn) << error.message.toStdString();
        ASSERT_EQ(sql_dialect::ensureSchema(*conn, words).toStdString(), "");
        EXPECT_EQ(count(indexed), c.index);
        EXPECT_EQ(count(installed), c.index);
        // The labels are padded with a space at both ends, so the pattern "% word %" finds a word
        // even when it is first or last and does not match part of a longer one.
        ASSERT_TRUE(conn->exec(SqlStatement(
            QStringLiteral("INSERT INTO Widgets (Label) VALUES (' golf Été '), (' minigolf ')"))));
        Recordset rs;
        ASSERT_TRUE(conn->query(SqlStatement(QStringLiteral("SELECT Label FROM Widgets WHERE "
                                                            "quor_key(Label) LIKE quor_key(?) "
                                                            "ESCAPE '!'"),
                                             {QStringLiteral("% éTÉ %")}),
                                rs))
            << conn->error().message.toStdString();
        // The search goes by quor_key() on both sides, so éTÉ finds Été, and it gives the one row
        // with or without the word index.
        EXPECT_EQ(rs.rowCount(), 1);
    }
    // PostgreSQL refuses to drop a role that still owns objects or holds granted rights, so DROP
    // OWNED comes first.
    exec(QStringLiteral("DROP OWNED BY %1 CASCADE").arg(role));
    exec(QStringLiteral("DROP ROLE %1").arg(role));
}

TEST_F(SchemaUpgrade, AnOlderDatabasesHeaderIndexFindsTheTeamAndNumberByTheirKeys)
{
    // The headers as an older program declared them: the header's index on the texts alone.
    const QString name = QStringLiteral("IX_Transactions_TeamNumberHeader");
    TableDecl old = TransactionsTable();
    // Replaces the whole declaration of the index, so what it carries beside its keys goes as well
    // as the keys.
    for (IndexDecl& i : old.indexes)
        if (i.name == name)
            i = Index(name, {"NoOrganisme", "Transaction_Number", "Invoice_Number", "Status",
                             "Trx_Date", "Trx_Cashed_Date", "BankAccountGL", "RecordType"});
    Schema first(false);
    first.add(old);
    first.add(TrxDetailTable());
    ASSERT_EQ(open(first), "");
    ASSERT_EQ(indexDefinition(name).count(QLatin1String("quor_key(")), 0);

    Schema second(false);
    RegisterDocumentTables(second);
    ASSERT_EQ(open(second), "");
    EXPECT_TRUE(stepsDone().contains(88));
    const QString made = indexDefinition(name);
    EXPECT_EQ(made.count(QLatin1String("quor_key(")), 2) << made.toStdString();
    EXPECT_EQ(made.contains(QLatin1String(" INCLUDE (")), engine() == Engine::Postgres)
        << made.toStdString();

    // Ten teams of 300 headers, each with one line; the reads below name the team and the number
    // in another case than they were stored in.
    const bool pg = engine() == Engine::Postgres;
    // For n from 1 to 3000 the team is n % 10 and the number is n padded to ten digits: 2003 gives
    // Team3 and F0000002003. SQLite pads with substr(..., -10), the last ten characters. The table
    // is empty before, so the reads below count on a row's identity being equal to its n.
    exec(pg ? QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, Status) "
                             "SELECT 'Team' || (n % 10), 'F' || lpad(n::text, 10, '0'), 'Deleted' "
                             "FROM generate_series(1, 3000) n")
            : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                             "WHERE n < 3000) INSERT INTO Transactions (NoOrganisme, "
                             "Transaction_Number, Status) SELECT 'Team' || (n % 10), 'F' || "
                             "substr('0000000000' || n, -10), 'Deleted' FROM s"));
    exec(QStringLiteral("INSERT INTO TrxDetail (NoOrganisme, Transaction_Number, RecordType, "
                        "Line_Number, Revision) SELECT NoOrganisme, Transaction_Number, 'GL', 1, 0 "
                        "FROM Transactions"));
    // The planner chooses by the statistics ANALYZE gathers; without them the checks on the index
    // used would rest on guesses about the tables.
    exec(QStringLiteral("ANALYZE"));
    // values fill the placeholders in the order they stand in sql. With the team given, the join
    // condition takes one before the two of DocumentLinesCondition(), hence three values; with
    // LinesTeam::OfLines the team comes from the line and two are enough.
    const struct {
        const char* what;
        QString sql;
        QList<FieldValue> values;
        QVariant first;
    } kReads[] = {
        {"a header by its team and number",
         QStringLiteral("SELECT ID FROM Transactions WHERE ") + DocumentHeaderCondition(),
         {QStringLiteral("TEAM7"), QStringLiteral("f0000000007")},
         QVariant(7)},
        {"a line's header under the team",
         QStringLiteral("SELECT h.ID FROM TrxDetail d JOIN Transactions h ON ") +
             HeaderOfLinesCondition(QStringLiteral("h"), QStringLiteral("d")) +
             QStringLiteral(" WHERE %1 ORDER BY h.ID")
                 .arg(DocumentLinesCondition(QStringLiteral("d"))),
         {QStringLiteral("team3"), QStringLiteral("TEAM3"), QStringLiteral("F0000002003")},
         QVariant(2003)},
        {"a line's header under the line's team",
         QStringLiteral("SELECT h.ID FROM TrxDetail d JOIN Transactions h ON ") +
             HeaderOfLinesCondition(QStringLiteral("h"), QStringLiteral("d"), LinesTeam::OfLines) +
             QStringLiteral(" WHERE %1 ORDER BY h.ID")
                 .arg(DocumentLinesCondition(QStringLiteral("d"))),
         {QStringLiteral("TEAM5"), QStringLiteral("f0000001005")},
         QVariant(1005)},
    };
    // Each read has to find its one row and do so through the index under test. The row alone
    // could also come from a scan of the whole table, so the plan is searched for the index's
    // name, without regard to case since PostgreSQL folds it.
    for (const auto& r : kReads) {
        const Recordset rows = db.probe().rows(r.sql, r.values);
        ASSERT_EQ(rows.rowCount(), 1) << r.what << ": " << db.probe().lastError().toStdString();
        EXPECT_EQ(rows.value(0, 0).toVariant().toInt(), r.first.toInt()) << r.what;
        const QString text = planOf(r.sql, r.values);
        EXPECT_TRUE(text.contains(name, Qt::CaseInsensitive)) << r.what << '\n'
                                                              << text.toStdString();
    }
}

TEST_F(SchemaUpgrade, AnOlderDatabasesContactHeaderIndexHoldsTheHeadersThatNameAContact)
{
    // The headers as an older program declared them: every header in the contact's index.
    const QStringList names{QStringLiteral("IX_Transactions_ContactKeyHeader")};
    TableDecl old = TransactionsTable();
    // Clearing the condition puts the headers without a contact into the index too; its columns
    // and name stay as declared.
    for (IndexDecl& i : old.indexes)
        if (names.contains(i.name))
            i.where.clear();
    ASSERT_EQ(upgradeFromOlderHeaders(old), "");
    EXPECT_TRUE(stepsDone().contains(112));
    for (const QString& name : names) {
        const QString made = indexDefinition(name);
        EXPECT_TRUE(made.contains(QLatin1String("IS NOT NULL"), Qt::CaseInsensitive))
            << made.toStdString();
    }

    // Ten teams of 300 headers; one in ten names a contact, the others none. The reads name the
    // team and the contact in another case than they were stored in, and each engine finds them
    // from the index that holds the headers that name one.
    const bool pg = engine() == Engine::Postgres;
    // A header names a contact when n % 100 is below 10, and the contact is Client followed by n /
    // 100 in whole numbers. For Client7 that is n from 700 to 709, and of these only 703 is in
    // Team3, hence the one row expected. n / 100 reaches 30 at most, so Client99 has none.
    exec(pg ? QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number, "
                             "RecordType, ContactNumber, Trx_Number, Obsolete) SELECT 'Team' || (n "
                             "% 10), 'F' || n, 'AR', CASE WHEN n % 100 < 10 THEN 'Client' || (n / "
                             "100) END, CASE WHEN n % 100 < 10 THEN 'No' || n END, 0 FROM "
                             "generate_series(1, 3000) n")
            : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s "
                             "WHERE n < 3000) INSERT INTO Transactions (NoOrganisme, "
                             "Transaction_Number, RecordType, ContactNumber, Trx_Number, Obsolete) "
                             "SELECT 'Team' || (n % 10), 'F' || n, 'AR', CASE WHEN n % 100 < 10 "
                             "THEN 'Client' || (n / 100) END, CASE WHEN n % 100 < 10 THEN 'No' || "
                             "n END, 0 FROM s"));
    exec(QStringLiteral("ANALYZE"));
    const struct {
        const char* what;
        QString sql;
        QList<FieldValue> values;
        const char* index;
        int rows;
    } kReads[] = {
        {"a contact's documents of a kind",
         QStringLiteral("SELECT ID FROM Transactions WHERE ") + ContactDocumentsCondition() +
             QStringLiteral(" AND ") + ContactDocumentKindCondition(),
         {QStringLiteral("TEAM3"), QStringLiteral("CLIENT7"), QStringLiteral("ar")},
         "IX_Transactions_ContactKeyHeader",
         1},
        {"a contact no header names",
         QStringLiteral("SELECT ID FROM Transactions WHERE ") + ContactDocumentsCondition() +
             QStringLiteral(" AND ") + ContactDocumentKindCondition(),
         {QStringLiteral("TEAM3"), QStringLiteral("CLIENT99"), QStringLiteral("ar")},
         "IX_Transactions_ContactKeyHeader",
         0},
    };
    for (const auto& r : kReads) {
        const Recordset rows = db.probe().rows(r.sql, r.values);
        // One read is expected to give no rows, and a failed read could look the same, so the
        // error is checked before the count.
        ASSERT_TRUE(db.probe().lastError().isEmpty())
            << r.what << ": " << db.probe().lastError().toStdString();
        EXPECT_EQ(rows.rowCount(), r.rows) << r.what;
        // The read for a contact that no header names must use the index as well, so finding
        // nothing does not cost a scan of the table.
        const QString text = planOf(r.sql, r.values);
        EXPECT_TRUE(text.contains(QLatin1String(r.index), Qt::CaseInsensitive))
            << r.what << '\n'
            << text.toStdString();
    }
}
