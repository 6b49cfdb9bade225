// Billing marks on a real engine: every chosen entry marked in one transaction however many
// keys it takes, only the ticked values written, stamped at the server's time, nothing
// marked when any part of the marking fails, and on PostgreSQL no index entry written, in a
// new database as in one an older program made.
#include "activities/tests/activity_support.h"
#include "activities/time_tab/time_store.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/data/sql_dialect.h"
#include "core/values/messages.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::activities;
using namespace quorvane::activities::testing;
using core::FieldValue;
using core::Session;
using quorvane::testing::TestDatabase;

namespace
{

// Gives each test its own database, a signed-in session and a store on that session. Rows are set
// up and checked through db->probe(), so what a test sees does not depend on the store it is
// testing.
class TimeBilling : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session is shared by the whole process, so whatever an earlier test left in it goes
        // before anything is set.
        core::ResetSession();
        RegisterTables();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(SignIn(*db));
        // Messages are answered at once, so a call that fails does not wait for a person.
        core::SetMessageHandler([](const core::MessageRequest&) { return core::MsgAnswer::Ok; });
        Session().MaxRetries = 1;
        store = std::make_unique<TimeStore>(Session());
    }
    void TearDown() override
    {
        // The order matters: the store refers to the session, the connections belong to the server
        // the session holds, and the database goes last, when nothing uses it any more.
        store.reset();
        core::SetMessageHandler({});
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        core::ResetSession();
        db.reset();
    }

    // Entries of one team with the bill number and reference given; their keys.
    QList<qint64> entries(int count, const QString& team = QString::fromLatin1(kTeam))
    {
        // The recursion below runs i from 0 to count - 1, so a count of 3 gives three rows with
        // Billed 0, 1, 0. Its first row does not depend on the count, so count must be at least 1.
        QList<qint64> ids;
        // The highest key so far marks where the new rows begin; on an empty table COALESCE makes
        // it 0 and every row counts as new.
        const qint64 before =
            db->probe()
                .value(QStringLiteral("SELECT COALESCE(MAX(RecordID), 0) FROM TimeByDay"))
                .integer();
        // In one statement: a marking's tests take tens of thousands of entries.
        EXPECT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TimeByDay (NoOrganisme, ContactNumber, ActivityNumber, "
                           "ActivityDate, BillNumber, BillReference, Billed, LastUpdatedBy) "
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i + 1 < ?) SELECT ?, 'C', 'P0001', '2006-03-08', 'OLD', "
                           "'OLDREF', i % 2, 'SETUP' FROM n ORDER BY i"),
            {count, team}))
            << db->probe().lastError().toStdString();
        // The engine gives out the keys, so they are read back: those above the old highest, in
        // ascending order, which lets tests pick entries by position.
        const core::Recordset rs = db->probe().rows(
            QStringLiteral("SELECT RecordID FROM TimeByDay WHERE RecordID > ? AND NoOrganisme = ? "
                           "ORDER BY RecordID"),
            {before, team});
        for (int r = 0; r < rs.rowCount(); ++r)
            ids << rs.value(r, 0).integer();
        return ids;
    }
    // The condition is joined into the statement as text, and the values fill its question marks
    // in order. No team is added, so a mark that reached another team's entry would be counted
    // too.
    qint64 count(const QString& where, const QList<FieldValue>& values = {})
    {
        return db->probe()
            .value(QStringLiteral("SELECT COUNT(*) FROM TimeByDay WHERE ") + where, values)
            .integer();
    }

    // Declared before the store, so if both are still set when the fixture is destroyed, the store
    // goes first.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<TimeStore> store;
};

TEST_F(TimeBilling, ManyKeysTakeSeveralStatementsOfOneBatch)
{
    const QList<qint64> ids = entries(2 * TimeStore::kKeysPerStatement + 7);
    BillingMark mark;
    mark.writeInvoice = true;
    mark.invoiceNumber = QStringLiteral("F-100");
    const core::SqlBatch batch =
        TimeStore::markBatch(ids, mark, QStringLiteral("ACME"), QStringLiteral("BOSS"),
                             QStringLiteral("M1"), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    // Two full statements and one for the 7 keys left over.
    ASSERT_EQ(batch.size(), 3);
    // Five parameters are not keys, so the last statement carries 5 + 7 = 12.
    EXPECT_EQ(batch.at(2).params.size(), 5 + 7);
    for (const core::SqlStatement& s : batch) {
        // Splitting the keys must not lose the team: a statement with keys alone would reach other
        // teams' entries.
        EXPECT_TRUE(s.text.contains(QLatin1String("NoOrganisme = ?")));
        EXPECT_LE(s.params.size(), TimeStore::kKeysPerStatement + 5);
    }
    // The batch above was only inspected; this call builds and runs its own from the session's
    // values.
    ASSERT_TRUE(store->markBilled(ids, mark));
    // Half the entries started with Billed = 1, so it is the bill number that tells a marked one.
    EXPECT_EQ(count(QStringLiteral("Billed = 1 AND BillNumber = 'F-100'")), ids.size());
    // The reference was not ticked: each keeps its own.
    EXPECT_EQ(count(QStringLiteral("BillReference = 'OLDREF'")), ids.size());
}

TEST_F(TimeBilling, OnlyTheTickedValuesAreWrittenWithTheServersTime)
{
    const QList<qint64> ids = entries(3);
    const QList<qint64> other = entries(2, QStringLiteral("OTHER"));
    Session().SessionMachineID = QStringLiteral("MACHINE-7");
    // A date far from the machine's own clock, so a stamp taken from that clock would fail the
    // check below.
    core::SyncServerClock(Session(), QDateTime(QDate(2031, 7, 4), QTime(10, 20, 30)));
    BillingMark mark;
    mark.writeReference = true;
    // Apostrophes, wildcards and dots are values like any other; the width is the column's.
    mark.reference = QStringLiteral(" l'%_..") + QString(60, QLatin1Char('x'));
    // The first and third entries and one of the other team: the call still succeeds though the
    // last key matches nothing in this team.
    ASSERT_TRUE(store->markBilled(QList<qint64>{ids.at(0), ids.at(2), other.at(0)}, mark));
    // The leading space goes first, then the 6 + 60 characters left are cut to 50: the 6 of the
    // prefix and 44 of the x. Cutting before trimming would leave only 43.
    const QString stored = QStringLiteral("l'%_..") + QString(44, QLatin1Char('x'));
    EXPECT_EQ(count(QStringLiteral("BillReference = ? AND Billed = 1 AND BillNumber = 'OLD' "
                                   "AND LastUpdatedBy = 'BOSS' AND MachineID = 'MACHINE-7'"),
                    {stored}),
              2);
    // Sixteen characters reach the minute. The clock was set at second 30, which leaves room for
    // the time the marking itself takes.
    EXPECT_EQ(db->probe()
                  .value(QStringLiteral("SELECT LastUpdatedDate FROM TimeByDay WHERE RecordID = ?"),
                         {ids.at(0)})
                  .toText()
                  .left(16),
              QStringLiteral("2031-07-04 10:20"));
    // Another team's entry is never marked, whatever key is given.
    EXPECT_EQ(count(QStringLiteral("NoOrganisme = 'OTHER' AND BillReference = 'OLDREF'")), 2);
    // The entry between the two chosen ones keeps its reference, so keys are matched one by one
    // and not as a range.
    EXPECT_EQ(count(QStringLiteral("RecordID = ? AND BillReference = 'OLDREF'"), {ids.at(1)}), 1);
}

TEST_F(TimeBilling, AFailureInAnyStatementMarksNothing)
{
    const QList<qint64> ids = entries(TimeStore::kKeysPerStatement + 10);
    BillingMark mark;
    mark.writeInvoice = true;
    mark.invoiceNumber = QStringLiteral("F-9");
    // The batch is built here and not by markBilled, so that one statement can be spoiled before
    // it runs. The first holds a full set of keys and is valid; the second holds the other 10.
    core::SqlBatch batch =
        TimeStore::markBatch(ids, mark, QStringLiteral("ACME"), QStringLiteral("BOSS"),
                             QStringLiteral("M"), QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    ASSERT_EQ(batch.size(), 2);
    // The last statement names a column that does not exist: the engine refuses it.
    batch[1].text.replace(QStringLiteral("Billed = 1"), QStringLiteral("NoSuchColumn = 1"));
    core::ServerCallRetry call(Session(), QStringLiteral("BillTime"));
    call.ExecuteSQL(batch);
    // This also proves the replacement above found its text: an unspoiled batch would have
    // succeeded.
    EXPECT_FALSE(call.ok());
    // The valid first statement alone would have marked kKeysPerStatement entries, so zero means
    // its work was undone with the rest.
    EXPECT_EQ(count(QStringLiteral("BillNumber = 'F-9'")), 0);
}

// PostgreSQL can leave the indexes alone when an update changes no indexed column and the row's
// page has room for the new version. The test fails if a column the marking writes becomes
// indexed, or if pages are left too full.
TEST_F(TimeBilling, OnPostgresAMarkKeepsEachEntryOnItsPageWithNoNewIndexEntry)
{
    if (db->engine() != quorvane::testing::TestEngine::Postgres)
        GTEST_SKIP() << "only PostgreSQL writes a new version of a changed row";
    // One activity's entries among those of nineteen others, as a team's weeks interleave them.
    constexpr int kEntries = 2000;
    // The series includes its upper end, hence kEntries - 1. With i % 20, activity P0 takes rows
    // 0, 20, 40 and so on, so each page has to hold new versions of only about one row in twenty.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, "
                       "ActivityDate, ActivityDateTime, ActivityNumber, ActivityType, "
                       "Description, ActivityMinutes, ActivityDuration, LastUpdatedBy) SELECT "
                       "'ACME', 'ACME QuorMember U' || (i % 30), '2026-03-01', '2026-03-04', "
                       "'2026-03-04 09:00:00', 'P' || (i % 20), 'Projet', 'Work', 60, 1.0, "
                       "'SETUP' FROM generate_series(0, ?) AS i"),
        {kEntries - 1}))
        << db->probe().lastError().toStdString();
    QList<qint64> ids;
    const core::Recordset rs = db->probe().rows(QStringLiteral(
        "SELECT RecordID FROM TimeByDay WHERE ActivityNumber = 'P0' ORDER BY RecordID"));
    for (int r = 0; r < rs.rowCount(); ++r)
        ids << rs.value(r, 0).integer();
    // 2000 / 20 = 100 entries; an empty list would let the comparisons below pass without marking
    // anything.
    ASSERT_EQ(ids.size(), kEntries / 20);
    // Both values are ticked, so the statements write every column a mark can choose.
    BillingMark mark;
    mark.writeInvoice = true;
    mark.writeReference = true;
    mark.invoiceNumber = QStringLiteral("F-200");
    mark.reference = QStringLiteral("March");
    // The marking's own statements, in a transaction whose counts the server gives at once.
    const core::SqlBatch batch =
        TimeStore::markBatch(ids, mark, QStringLiteral("ACME"), QStringLiteral("BOSS"),
                             QStringLiteral("M1"), QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
    ASSERT_TRUE(db->probe().exec(QStringLiteral("BEGIN")));
    for (const core::SqlStatement& st : batch)
        ASSERT_TRUE(db->probe().exec(st.text, st.params)) << db->probe().lastError().toStdString();
    // These functions count only the transaction under way on this connection, so they are read
    // before the COMMIT. The table's name is in lower case because PostgreSQL folds unquoted
    // names.
    const core::Recordset counts = db->probe().rows(
        QStringLiteral("SELECT pg_stat_get_xact_tuples_updated(CAST('timebyday' AS regclass)), "
                       "pg_stat_get_xact_tuples_hot_updated(CAST('timebyday' AS regclass))"));
    ASSERT_TRUE(db->probe().exec(QStringLiteral("COMMIT")));
    // The first column counts all updated rows, the second those whose new version needed no index
    // entry; both must be 100.
    EXPECT_EQ(counts.value(0, 0).integer(), ids.size());
    EXPECT_EQ(counts.value(0, 1).integer(), ids.size())
        << "every marked version stays beside the old one, so no index gains an entry";
    EXPECT_EQ(count(QStringLiteral("Billed = 1 AND BillNumber = 'F-200' AND BillReference = "
                                   "'March' AND ActivityNumber = 'P0'")),
              ids.size());
}

// An empty choice counts as success. The two entries are there so that a statement run without its
// key condition would show.
TEST_F(TimeBilling, NoKeysWritesNothing)
{
    entries(2);
    BillingMark mark;
    mark.writeInvoice = true;
    EXPECT_TRUE(store->markBilled({}, mark));
    EXPECT_EQ(count(QStringLiteral("BillNumber = 'OLD'")), 2);
}

// Works without the fixture because it chooses the schema itself: it creates the database as an
// older program would, adds a row, opens it again with today's schema, then checks indexes,
// recorded steps, page filling and the row.
TEST(TimeEntriesUpgrade, AnOlderDatabaseGetsTheTimeIndexesOfTodayAndRoomOnNewPages)
{
    TestDatabase db;
    const bool pg = db.engine() == quorvane::testing::TestEngine::Postgres;
    // Each call makes a connection of its own, as a program starting up would, and returns the
    // error text of the connection or of the schema work; an empty text means success.
    const auto open = [&db](const core::Schema& schema) {
        core::EngineError error;
        std::unique_ptr<core::EngineConnection> c =
            static_cast<core::SqlDataServer&>(*db.makeServer())
                .openConnection(db.connectionString(), error);
        return c ? core::sql_dialect::ensureSchema(*c, schema).toStdString()
                 : error.message.toStdString();
    };
    core::Schema program(false);
    timesheets::RegisterTimeTables(program);
    // The entries as older programs declared them: the billed flag indexed, the time tab's
    // indexes without the row's number, then the activity's with it but on the texts, every
    // page filled.
    core::Schema first(false);
    // A copy, so the changes below leave today's declaration in program as it is.
    core::TableDecl old = program.require(QStringLiteral("TimeByDay"));
    old.fillFactor = 0;
    const QStringList day{"NoOrganisme", "Deleted", "AgendaItem", "ActivityDate", "ContactNumber"};
    QStringList activityDay = day, typeDay = day;
    // Position 1 puts the column right after the team: NoOrganisme, ActivityNumber, Deleted,
    // AgendaItem, ActivityDate, ContactNumber.
    activityDay.insert(1, QStringLiteral("ActivityNumber"));
    typeDay.insert(1, QStringLiteral("ActivityType"));
    // Must come before the additions: IX_TimeByDay_TeamActivityDayRow ends in DayRow too and would
    // be removed with today's indexes.
    old.indexes.removeIf([](const core::IndexDecl& i) { return i.name.endsWith("DayRow"); });
    old.indexes << core::Index(QStringLiteral("IX_TimeByDay_TeamBilled"), {"NoOrganisme", "Billed"})
                << core::Index(QStringLiteral("IX_TimeByDay_TeamActivityDay"), activityDay)
                << core::Index(QStringLiteral("IX_TimeByDay_TeamTypeDay"), typeDay)
                << core::Index(QStringLiteral("IX_TimeByDay_TeamActivityDayRow"),
                               activityDay + QStringList{"RecordID"});
    first.add(old);
    ASSERT_EQ(open(first), "");
    ASSERT_TRUE(db.probe().exec(QStringLiteral(
        "INSERT INTO TimeByDay (NoOrganisme, ActivityNumber, Billed) VALUES ('ACME', 'P1', 1)")));
    // Gives the team indexes as one sorted line in lower case, since SQLite keeps the declared
    // case and PostgreSQL does not, so one expected text serves both engines.
    const auto indexes = [&] {
        const core::Recordset rs = db.probe().rows(
            pg ? QStringLiteral("SELECT indexname FROM pg_indexes WHERE tablename = 'timebyday' "
                                "AND indexname LIKE 'ix_timebyday_team%' ORDER BY indexname")
               : QStringLiteral("SELECT lower(name) FROM sqlite_master WHERE type = 'index' AND "
                                "tbl_name = 'TimeByDay' AND name LIKE 'IX_TimeByDay_Team%' "
                                "ORDER BY lower(name)"));
        QStringList names;
        for (int r = 0; r < rs.rowCount(); ++r)
            names << rs.value(r, 0).toText();
        return names.join(QLatin1Char(' '));
    };
    // Confirms the starting point: the four indexes added above beside four that today's schema
    // also has. Without it, the check after the upgrade could pass on a database that never had
    // the old ones.
    ASSERT_EQ(indexes().toStdString(),
              "ix_timebyday_teamactivity ix_timebyday_teamactivityday "
              "ix_timebyday_teamactivitydayrow ix_timebyday_teambilled ix_timebyday_teamday "
              "ix_timebyday_teamdayhours ix_timebyday_teamtypeday ix_timebyday_teamweek");

    // The same database opened with today's schema: the four old indexes must be dropped, not just
    // joined by the two new ones.
    ASSERT_EQ(open(program), "");
    EXPECT_EQ(indexes().toStdString(),
              "ix_timebyday_teamactivity ix_timebyday_teamactivitykeydayrow "
              "ix_timebyday_teamday ix_timebyday_teamdayhours ix_timebyday_teamtypedayrow "
              "ix_timebyday_teamweek");
    // The database keeps its own record of the steps applied, and all three must be in it.
    EXPECT_EQ(
        db.probe()
            .value(QStringLiteral("SELECT COUNT(*) FROM SchemaSteps WHERE Number IN (71, 72, 98)"))
            .integer(),
        3);
    // Only PostgreSQL has this setting. It governs how full pages are packed from then on and does
    // not rearrange rows already stored.
    if (pg) {
        EXPECT_EQ(db.probe()
                      .value(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM "
                                            "pg_class WHERE relname = 'timebyday'"))
                      .toText(),
                  QStringLiteral("fillfactor=90"));
    }
    // The row written before the upgrade must come through with its billed flag and activity,
    // though the index on that flag is gone.
    EXPECT_EQ(db.probe()
                  .value(QStringLiteral("SELECT COUNT(*) FROM TimeByDay WHERE Billed = 1 AND "
                                        "ActivityNumber = 'P1'"))
                  .integer(),
              1);
}

} // namespace
