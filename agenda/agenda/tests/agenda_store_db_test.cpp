// The agenda's statements on a real engine: what an entry writes and reads back, a change
// that keeps its activity, the team boundary of changes and erasures, and the person list.
#include "agenda/agenda/agenda_list.h"
#include "agenda/agenda/agenda_store.h"
#include "agenda/tests/agenda_database_fixture.h"
#include "core/data/row_reader.h"
#include "core/values/value_routines.h"

using namespace quorvane;
using namespace quorvane::agenda;
using core::FieldValue;

namespace
{

// Each test gets an entry from scheduleEntry and checks the outcome in two ways: through the
// store's own answers, and by reading the table directly through db->probe(), so that a mistake
// shared by the store's writing and reading would still show.
class AgendaStoreTest : public test_support::AgendaDatabase
{
protected:
    // Returned by value, so a test can move or strip its copy without touching the entry already
    // inserted. The values are picked to be awkward: an apostrophe, accents, square brackets and
    // blanks around the description.
    EntryToWrite scheduleEntry()
    {
        EntryToWrite e;
        e.contactNumber = person("ANN");
        e.start = QDateTime(QDate(2026, 6, 17), QTime(9, 15)); // a Wednesday
        e.end = QDateTime(QDate(2026, 6, 17), QTime(10, 35));
        e.schedule = true;
        e.activity = EntryActivity{QStringLiteral("Projet"), QStringLiteral("GP0012"),
                                   QStringLiteral("Toit [est]")};
        e.aboutNumber = QStringLiteral("ACME Client O'Hara");
        e.description = QStringLiteral("  Mesurer l'été  ");
        e.overtime = true;
        e.overtimeRate = 1.5;
        return e;
    }
    // Selects on RecordID alone, with no condition on team or on Deleted, so a test can still see
    // a row that the store itself would leave out.
    core::Recordset stored(qint64 id)
    {
        return db->probe().rows(QStringLiteral("SELECT * FROM TimeByDay WHERE RecordID = ?"),
                                {FieldValue(id)});
    }
    // Exactly 19 characters, the length to which LastUpdatedDate is cut when the two are compared.
    const QString writtenAt = QStringLiteral("2026-06-15 08:00:00");
};

TEST_F(AgendaStoreTest, InsertWritesTheEntryAndReadsBackItsKey)
{
    AgendaStore store(core::Session());
    const std::optional<qint64> id = store.insert(scheduleEntry(), writtenAt);
    // An ASSERT, not an EXPECT: the test has to stop here, because the next step dereferences the
    // optional.
    ASSERT_TRUE(id.has_value());
    const core::Recordset rs = stored(*id);
    ASSERT_EQ(rs.rowCount(), 1);
    const core::RowReader r(rs, 0);
    EXPECT_EQ(r.text(QStringLiteral("NoOrganisme")), QStringLiteral("ACME"));
    EXPECT_EQ(r.text(QStringLiteral("ActivityDate")).left(10), QStringLiteral("2026-06-17"));
    // The period starts on the Sunday on or before the entry: Wednesday the 17th gives Sunday the
    // 14th. Weekdays count from Sunday = 1, so Wednesday is 4.
    EXPECT_EQ(r.text(QStringLiteral("PeriodStart")).left(10), QStringLiteral("2026-06-14"));
    EXPECT_EQ(r.integer(QStringLiteral("ActivityWeekDay")), 4);
    // From 9:15 to 10:35 is 80 minutes; the duration is in hours with two decimals, 80 / 60 =
    // 1.333 kept as 1.33.
    EXPECT_DOUBLE_EQ(core::ParseNumber(r.value(QStringLiteral("ActivityMinutes"))), 80.0);
    EXPECT_DOUBLE_EQ(core::ParseNumber(r.value(QStringLiteral("ActivityDuration"))), 1.33);
    EXPECT_DOUBLE_EQ(core::ParseNumber(r.value(QStringLiteral("OvertimeRate"))), 1.5);
    EXPECT_TRUE(r.flag(QStringLiteral("ScheduledTime")));
    EXPECT_FALSE(r.flag(QStringLiteral("AgendaItem")));
    // The blanks around the description are gone, while its apostrophe and accents come back
    // unchanged.
    EXPECT_EQ(r.text(QStringLiteral("Description")), QStringLiteral("Mesurer l'été"));
    EXPECT_EQ(r.text(QStringLiteral("ActivityName")), QStringLiteral("Toit [est]"));
    EXPECT_EQ(r.text(QStringLiteral("ClientNumber")), QStringLiteral("ACME Client O'Hara"));
}

TEST_F(AgendaStoreTest, SearchReadsThePersonsEntriesInStartOrder)
{
    AgendaStore store(core::Session());
    // Inserted first although it starts a day after the agenda item, so rows returned in order of
    // insertion would fail the checks below.
    EntryToWrite later = scheduleEntry();
    EntryToWrite agendaItem = scheduleEntry();
    agendaItem.schedule = false;
    agendaItem.start = agendaItem.start.addDays(-1);
    agendaItem.end = agendaItem.end.addDays(-1);
    ASSERT_TRUE(store.insert(later, writtenAt));
    ASSERT_TRUE(store.insert(agendaItem, QStringLiteral("2026-06-15 08:00:01")));
    EntryToWrite other = scheduleEntry();
    // Same times and activity as ANN's entry but another person; the size of 2 below shows that it
    // is left out.
    other.contactNumber = person("BOB");
    ASSERT_TRUE(store.insert(other, QStringLiteral("2026-06-15 08:00:02")));

    const auto rows = store.search(person("ANN"));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2);
    EXPECT_TRUE((*rows)[0].agendaItem);
    // The entry was inserted with the type "Projet", yet an agenda item reads back without one; a
    // scheduled entry keeps it, as the list text of the second row shows.
    EXPECT_TRUE((*rows)[0].activityType.isEmpty());
    EXPECT_FALSE((*rows)[1].agendaItem);
    EXPECT_EQ((*rows)[1].listText, QStringLiteral("Projet - Toit [est] - Mesurer l'été"));
    EXPECT_DOUBLE_EQ((*rows)[1].overtimeRate, 1.5);
    EXPECT_EQ((*rows)[1].end, QDateTime(QDate(2026, 6, 17), QTime(10, 35)));
}

TEST_F(AgendaStoreTest, ChangeWithoutANewPickKeepsTheStoredActivity)
{
    AgendaStore store(core::Session());
    const std::optional<qint64> id = store.insert(scheduleEntry(), writtenAt);
    ASSERT_TRUE(id);
    EntryToWrite change = scheduleEntry();
    // An empty activity means that the user picked nothing new. The update must then leave the
    // stored activity columns alone instead of blanking them.
    change.activity.reset();
    change.description = QStringLiteral("moved");
    // Start and end both move by an hour, so the entry keeps its 80 minutes and now starts at
    // 10:15.
    change.start = change.start.addSecs(3600);
    change.end = change.end.addSecs(3600);
    ASSERT_TRUE(store.update(*id, change, QStringLiteral("2026-06-15 09:00:00")));
    const core::Recordset rs = stored(*id);
    const core::RowReader r(rs, 0);
    EXPECT_EQ(r.text(QStringLiteral("ActivityNumber")), QStringLiteral("GP0012"));
    EXPECT_EQ(r.text(QStringLiteral("Description")), QStringLiteral("moved"));
    EXPECT_EQ(r.text(QStringLiteral("ActivityDateTime")).left(16),
              QStringLiteral("2026-06-17 10:15"));
}

TEST_F(AgendaStoreTest, AnotherTeamsRowCanBeNeitherChangedNorErased)
{
    AgendaStore store(core::Session());
    const std::optional<qint64> id = store.insert(scheduleEntry(), writtenAt);
    ASSERT_TRUE(id);
    // The store was made before this line, so its team check has to follow the session's current
    // team and not one remembered at construction.
    core::Session().CurrentTeam = QStringLiteral("OTHER");
    EXPECT_FALSE(store.update(*id, scheduleEntry(), QStringLiteral("2026-06-15 09:00:00")));
    store.erase(*id, QStringLiteral("2026-06-15 09:00:00"));
    const core::Recordset before = stored(*id);
    const core::RowReader r(before, 0);
    EXPECT_FALSE(r.flag(QStringLiteral("Deleted")));
    // The 09:00 stamp passed to both calls must not have reached the row, which shows that neither
    // one wrote to it.
    EXPECT_EQ(r.text(QStringLiteral("LastUpdatedDate")).left(19), writtenAt);

    core::Session().CurrentTeam = QStringLiteral("ACME");
    EXPECT_TRUE(store.erase(*id, QStringLiteral("2026-06-15 09:00:00")));
    const core::Recordset after = stored(*id);
    // Erasing flags the row and keeps it in the table; the search is what then leaves it out.
    EXPECT_TRUE(core::RowReader(after, 0).flag(QStringLiteral("Deleted")));
    EXPECT_EQ(store.search(person("ANN"))->size(), 0);
}

TEST_F(AgendaStoreTest, PersonListAppliesEachViewerListAsWholeWords)
{
    // The expected result fits ANN as the viewer. She and EVE both have an empty list, but ANN
    // still sees herself while EVE stays hidden; BOB's null list is open to everybody.
    addEmployee(QStringLiteral("ACME"), QStringLiteral("ANN"), QStringLiteral("Ann"),
                FieldValue(QString()));
    addEmployee(QStringLiteral("ACME"), QStringLiteral("BOB"), QStringLiteral("Bob"),
                FieldValue::null());
    addEmployee(QStringLiteral("ACME"), QStringLiteral("CAT"), QStringLiteral("Cat"),
                FieldValue(QStringLiteral(" +ANN ")));
    // "JOANNA" contains "ANN", so a plain substring match would wrongly list DAN.
    addEmployee(QStringLiteral("ACME"), QStringLiteral("DAN"), QStringLiteral("Dan"),
                FieldValue(QStringLiteral(" JOANNA ")));
    addEmployee(QStringLiteral("ACME"), QStringLiteral("EVE"), QStringLiteral("Eve"),
                FieldValue(QString()));
    // FAY's null list would let everybody see her, but she belongs to another team and must not
    // appear.
    addEmployee(QStringLiteral("OTHER"), QStringLiteral("FAY"), QStringLiteral("Fay"),
                FieldValue::null());
    AgendaStore store(core::Session());
    const auto people = store.persons(QDate(2026, 6, 15));
    ASSERT_TRUE(people.has_value());
    QStringList ids;
    for (const AgendaPerson& p : *people)
        ids << p.userID;
    EXPECT_EQ(ids,
              (QStringList{QStringLiteral("ANN"), QStringLiteral("BOB"), QStringLiteral("CAT")}));
    EXPECT_EQ((*people)[0].contactNumber, QStringLiteral("ACME QUORMEMBER ANN"));
}

TEST_F(AgendaStoreTest, StickyNoteIsStoredOnTheUsersOwnRow)
{
    const qint64 id = addEmployee(QStringLiteral("ACME"), QStringLiteral("ANN"),
                                  QStringLiteral("Ann"), FieldValue::null());
    // The statement takes no employee argument, so the row it changes comes from the session; this
    // has to be set before the statement is made.
    core::Session().UserEmployeeID = int(id);
    core::ServerCallRetry call(core::Session());
    AgendaStore store(core::Session());
    // The store only composes the statement; running it, and knowing whether it worked, is up to
    // the retry object. The note is expected back trimmed, with its apostrophe intact.
    call.ExecuteSQL(store.stickyNoteStatement(QStringLiteral("  call O'Hara  ")));
    ASSERT_TRUE(call.ok());
    EXPECT_EQ(db->probe().value(QStringLiteral("SELECT YellowSticker FROM Employes WHERE ID = ?"),
                                {FieldValue(id)}),
              FieldValue(QStringLiteral("call O'Hara")));
}

} // namespace
