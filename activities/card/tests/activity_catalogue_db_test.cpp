// The catalogue's rules on a real engine, through its logic with a screen of the test's own:
// the list query, the save of changed fields, a failed save, participants and retiring.
#include "activities/card/activity_form_logic.h"
#include "activities/card/activity_store.h"
#include "activities/tests/activity_support.h"
#include "core/data/sql_data_server.h"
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

// The card as a person leaves it, and what the logic showed.
class CardScreen : public ActivityScreen
{
public:
    // Hands the logic the whole card, edited or not; what a save may write is told apart by
    // changedColumns(). Tests play the person by assigning to shown and changed directly.
    ActivityCard card() const override { return shown; }
    ChangedColumns changedColumns() const override { return changed; }
    void showCard(const ActivityCard& c, const CardLook& l) override
    {
        shown = c;
        look = l;
        // A card just shown carries no edits. A test must therefore fill changed after open(),
        // because whatever it set before is lost here.
        changed.clear();
        ++cardsShown;
    }
    void showNewCard(const QString& number) override
    {
        shown = ActivityCard();
        shown.number = number;
        // The number counts as an edit from the start. Tests append the other columns to this set;
        // assigning a new set would drop GroupNumber from the save.
        changed = {QStringLiteral("GroupNumber")};
    }
    void resetToBlack() override { changed.clear(); }
    void showList(const QList<ActivityRow>& r, const QString& c) override
    {
        rows = r;
        caption = c;
    }
    void setCurrentRow(int row) override { currentRow = row; }
    void showClientNames(const QStringList& names) override { clients = names; }
    void showParticipants(const QList<ParticipantLine>& l, const QString& leader) override
    {
        lines = l;
        shownLeader = leader;
    }
    // The index is not checked: line must be a position in the lines last given to
    // showParticipants().
    void setParticipantTick(int line, bool ticked) override { lines[line].ticked = ticked; }
    void setNewActivityMode(bool on) override { newMode = on; }
    QString askNewActivityNumber() override { return answer; }

    ActivityCard shown;
    CardLook look;
    ChangedColumns changed;
    QList<ActivityRow> rows;
    QString caption;
    int currentRow = -1;
    QStringList clients;
    QList<ParticipantLine> lines;
    QString shownLeader;
    bool newMode = false;
    QString answer;
    // Counts calls of showCard() alone, so an unchanged count proves that the logic did not redraw
    // the card over a person's edits.
    int cardsShown = 0;
};

// Runs the real logic and store against a test database, with CardScreen in place of the window.
// SetUp signs in and adds the eight standard activities, A0001 to A0008, which is why the expected
// row counts below start from 8. Tests call firstActivation() to load the list, then open(), and
// read results back through the probe rather than through the logic.
class Catalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::ResetSession();
        RegisterTables();
        db = std::make_unique<TestDatabase>();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs; its
        // reset() calls accept pointers that were not filled yet.
        ASSERT_TRUE(SignIn(*db));
        // Set so that a save has a known machine to record; the save test looks for 4242 in the
        // MachineID column.
        Session().SessionMachineID = QStringLiteral("4242");
        // Records each text and answers Yes to a Yes/No question, so retiring goes ahead unless a
        // test installs a handler of its own.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages << r.text;
            return r.buttons == core::MsgButtons::YesNo ? core::MsgAnswer::Yes
                                                        : core::MsgAnswer::Ok;
        });
        AddStandardActivities(db->probe());
        store = std::make_unique<ActivityStore>(Session());
        logic = std::make_unique<ActivityFormLogic>(Session(), *store, screen);
    }
    void TearDown() override
    {
        // Taken down in reverse order of building: the logic refers to the store, and the store
        // was built on the session that is reset further down.
        logic.reset();
        store.reset();
        // The handler captured this fixture, so it is removed before the fixture is destroyed.
        core::SetMessageHandler({});
        // The connections and the session's server go before the database they lead to.
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        core::ResetSession();
        db.reset();
    }

    // Reads one column of the newest row with that number. The column name is put into the text
    // because a placeholder can stand only for a value. A missing row and a NULL column both come
    // back as null, so an isNull() check alone does not prove that the row exists.
    FieldValue stored(const QString& column, const QString& number)
    {
        const core::Recordset rs =
            db->probe().rows(QStringLiteral("SELECT %1 FROM Groups WHERE NoOrganisme = 'ACME' AND "
                                            "GroupNumber = ? ORDER BY RecordID DESC")
                                 .arg(column),
                             {number});
        return rs.rowCount() ? rs.value(0, 0) : FieldValue::null();
    }
    qint64 members(const QString& where, const QList<FieldValue>& values = {})
    {
        return db->probe().count(QStringLiteral("GroupMembers"), where, values);
    }
    // Finds a member's line by user ID. The separator is part of the match, so ANN would not be
    // found in a line starting with ANNE. The result is -1 for a member who is not listed, and
    // callers use it as an index, so the member must be on the list.
    int lineOf(const QString& userID) const
    {
        for (int i = 0; i < screen.lines.size(); ++i)
            if (screen.lines[i].text.startsWith(userID + QStringLiteral(" - ")))
                return i;
        return -1;
    }
    // Shows an activity by its number, found in the rows last given to the screen, so the list
    // must have been loaded first. A failure here returns from this helper only; the calling test
    // continues.
    void open(const QString& number)
    {
        for (const ActivityRow& r : screen.rows)
            if (r.number == number) {
                ASSERT_TRUE(logic->showRecord(r.recordID));
                return;
            }
        FAIL() << "not listed: " << number.toStdString();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ActivityStore> store;
    std::unique_ptr<ActivityFormLogic> logic;
    CardScreen screen;
    QStringList messages;
};

TEST_F(Catalogue, ListsOnlyTheTeamsCurrentActivitiesInEndDateOrder)
{
    AddActivity(db->probe(), "P2", "Later project", "Projet", "2027-01-01");
    AddActivity(db->probe(), "P1", "Earlier project", "Projet", "2026-01-01");
    // Left out because it belongs to another team, although it has the same end date as P1. The
    // grouping G1 below belongs to this team and is left out by its IsGrouping flag.
    AddActivity(db->probe(), "P3", "Other team's", "Projet", "2026-01-01", "OTHER");
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, IsGrouping) "
                       "VALUES ('ACME', 'G1', 'A grouping', 1)")));
    // The day is passed in, so the choice of the opened activity does not depend on the clock. Of
    // the twelve activities and groupings in the table, the eight standard ones, P1 and P2 remain:
    // 10 rows.
    logic->firstActivation(QDate(2026, 6, 15));
    ASSERT_EQ(screen.rows.size(), 10);
    // The standard activities carry no end date: they come first.
    EXPECT_EQ(screen.rows[0].number, QStringLiteral("A0001"));
    EXPECT_EQ(screen.rows[7].number, QStringLiteral("A0008"));
    EXPECT_EQ(screen.rows[8].number, QStringLiteral("P1"));
    EXPECT_EQ(screen.rows[9].number, QStringLiteral("P2"));
    EXPECT_EQ(screen.caption, QStringLiteral("List of all Activities."));
    // P1 ended before today and P2 has not: P1 is opened.
    EXPECT_EQ(screen.currentRow, 8);
    EXPECT_EQ(screen.shown.number, QStringLiteral("P1"));

    open("A0004");
    EXPECT_EQ(screen.shown.name, QStringLiteral("Vacation"));
    EXPECT_TRUE(screen.look.locked);
    EXPECT_TRUE(screen.look.noOvertime);
    EXPECT_TRUE(screen.look.expenseNote);
    EXPECT_EQ(screen.shown.colour, kDefaultActivityColour);
    // An open end date, stored as NULL, reaches the card as an empty text.
    EXPECT_EQ(screen.shown.endDate, QString());
}

TEST_F(Catalogue, ANewTeamsCatalogueOpensOnItsStandardActivities)
{
    // A project that ended before today: no activity is current, the first one is opened.
    AddActivity(db->probe(), "PROJ1", "Old project", "Projet", "2025-03-01");
    logic->firstActivation(QDate(2026, 6, 15));
    // Eight standard activities and PROJ1. PROJ1 is last, as in the test above the dated projects
    // follow the undated activities, but no later project comes after it, so row 0 is opened
    // rather than row 8.
    ASSERT_EQ(screen.rows.size(), 9);
    EXPECT_EQ(screen.rows[0].number, QStringLiteral("A0001"));
    EXPECT_EQ(screen.rows[8].number, QStringLiteral("PROJ1"));
    EXPECT_EQ(screen.currentRow, 0);
    EXPECT_EQ(screen.shown.number, QStringLiteral("A0001"));
}

TEST_F(Catalogue, AnOlderDatabasesStandardActivitiesNeverSavedLoseTheirStoredEndDate)
{
    // As an older program wrote them: the stored form of no end date; A0002 was saved since.
    ASSERT_TRUE(db->probe().exec(QStringLiteral(
        "UPDATE Groups SET EndDate = '2050-01-01' WHERE GroupNumber IN ('A0001', 'A0002')")));
    // The colour is what marks A0002 as saved. It gets the same end date as A0001, and only A0001
    // is expected to lose it.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Groups SET GroupColor = 16777152 WHERE GroupNumber = 'A0002'")));
    // A0003 turned into a project: its number alone does not make it a standard activity.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Groups SET GroupType = 'Projet', EndDate = '2050-01-01' "
                       "WHERE GroupNumber = 'A0003'")));
    // Step 11 is struck from the list of steps done so that the upgrade has it to run again. An
    // empty text means success; comparing it as a string prints the error when there is one.
    ASSERT_EQ(db->upgradeFrom({"DELETE FROM SchemaSteps WHERE Number = 11"}).toStdString(), "");
    EXPECT_TRUE(stored("EndDate", "A0001").isNull());
    EXPECT_EQ(stored("EndDate", "A0002").toText(), QStringLiteral("2050-01-01"));
    EXPECT_EQ(stored("EndDate", "A0003").toText(), QStringLiteral("2050-01-01"));
}

TEST_F(Catalogue, SaveWritesOnlyTheChangedFieldsAndTheAlwaysWrittenColumns)
{
    // The starting values are chosen to betray an unwanted write: the uneven spaces of ' WEB  '
    // would not survive being encoded again, and LastUpdatedBy starts as SETUP so that the new
    // value can be told from it.
    ASSERT_TRUE(db->probe().exec(QStringLiteral(
        "INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, GroupType, Comment, "
        "PriceBuy, Code, EndDate, CreatedBy, LastUpdatedBy) VALUES ('ACME', 'P1', 'Old name', "
        "'Projet', 'Kept comment', 40, ' WEB  ', '', 'CREATOR', 'SETUP')")));
    // Another user changes the comment after this card was loaded: the save leaves it.
    logic->firstActivation(QDate(2026, 6, 15));
    open("P1");
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Groups SET Comment = 'Their comment' WHERE GroupNumber = 'P1'")));
    screen.shown.name = QString(60, QLatin1Char('N'));
    // The card still holds 'Kept comment' as loaded, but Comment is not in the set, so the stale
    // text must not reach the database.
    screen.changed = {QStringLiteral("GroupName")};
    EXPECT_EQ(logic->save(), SaveOutcome::Saved) << messages.join('\n').toStdString();

    // The name typed had 60 characters and is stored cut to 50, with no refusal.
    EXPECT_EQ(stored("GroupName", "P1").toText(), QString(50, QLatin1Char('N')));
    EXPECT_EQ(stored("Comment", "P1").toText(), QStringLiteral("Their comment"));
    EXPECT_DOUBLE_EQ(stored("PriceBuy", "P1").real(), 40.0);
    EXPECT_EQ(stored("Code", "P1").toText(), QStringLiteral(" WEB  "));
    EXPECT_EQ(stored("CreatedBy", "P1").toText(), QStringLiteral("CREATOR"));
    // Always written: the colour shown, the end date and the audit columns.
    EXPECT_EQ(stored("GroupColor", "P1").toInteger(), kDefaultActivityColour);
    // The stored form of no end date. The row began with an empty text and is given this date
    // although EndDate was not among the changed columns. Ten characters take the date and leave
    // out any time part.
    EXPECT_EQ(stored("EndDate", "P1").toText().left(10), QStringLiteral("2050-01-01"));
    EXPECT_EQ(stored("LastUpdatedBy", "P1").toText(), QStringLiteral("BOSS"));
    EXPECT_EQ(stored("MachineID", "P1").toText(), QStringLiteral("4242"));
    // The card shows the activity as reloaded.
    EXPECT_EQ(screen.shown.comment, QStringLiteral("Their comment"));
    EXPECT_FALSE(screen.newMode);
}

TEST_F(Catalogue, ChangedNumbersAndKeywordsAreStoredInTheirEncodedForms)
{
    AddActivity(db->probe(), "P1", "Project", "Projet");
    logic->firstActivation(QDate(2026, 6, 15));
    open("P1");
    screen.shown.code = QStringLiteral("  web  app ");
    // The rates are in the order buy, internal, sell. The comma is read as a decimal sign, so the
    // first is 12.5; the second is empty, which is allowed; the third is not a number and holds up
    // the whole save.
    screen.shown.rates = {QStringLiteral("12,5"), QString(), QStringLiteral("ten")};
    screen.shown.pourCent = QStringLiteral("13");
    screen.shown.startDate = QStringLiteral("2026-02-01");
    // EndDate is left out of the changed set below, yet it is written: a text that is no date is
    // stored as 2050-01-01, like an empty one.
    screen.shown.endDate = QStringLiteral("not a date");
    screen.shown.obsolete = true;
    screen.changed = {"Code",     "PriceBuy",  "PriceInternal", "PriceSell",
                      "PourCent", "StartDate", "Obsolete"};
    // A rate that is not a number is never stored as 0: nothing is written.
    EXPECT_EQ(logic->save(), SaveOutcome::Refused);
    // Code was valid and in the same changed set, so its absence shows that the refusal came
    // before any field was written.
    EXPECT_EQ(stored("Code", "P1").toText(), QString());
    // Only the bad rate is corrected. The refused save left the changed set alone, so the second
    // save still writes all the other fields.
    screen.shown.rates[2] = QString();
    ASSERT_EQ(logic->save(), SaveOutcome::Saved);
    // Keywords are stored with one space before and two after, whatever was typed around them, and
    // the inner spacing is kept: '  web  app ' becomes ' web  app  '.
    EXPECT_EQ(stored("Code", "P1").toText(), QStringLiteral(" web  app  "));
    EXPECT_DOUBLE_EQ(stored("PriceBuy", "P1").real(), 12.5);
    // A rate left empty reads back as 0, unlike the text 'ten', which was refused.
    EXPECT_DOUBLE_EQ(stored("PriceInternal", "P1").real(), 0.0);
    EXPECT_DOUBLE_EQ(stored("PriceSell", "P1").real(), 0.0);
    EXPECT_DOUBLE_EQ(stored("PourCent", "P1").real(), 13.0);
    EXPECT_EQ(stored("StartDate", "P1").toText().left(10), QStringLiteral("2026-02-01"));
    EXPECT_EQ(stored("EndDate", "P1").toText().left(10), QStringLiteral("2050-01-01"));
    EXPECT_EQ(stored("Obsolete", "P1").toInteger(), 1);
    // A finished activity stays listed; shown again with its keywords trimmed.
    EXPECT_EQ(screen.shown.code, QStringLiteral("web  app"));
    EXPECT_TRUE(screen.shown.obsolete);
}

TEST_F(Catalogue, ANewActivityWithNumberNameAndTypeTakesTheDefaults)
{
    logic->firstActivation(QDate(2026, 6, 15));
    // Stands for the number dialog: askNewActivityNumber() returns this text at once.
    screen.answer = QStringLiteral("GP00012");
    logic->newActivity();
    ASSERT_TRUE(screen.newMode);
    screen.shown.name = QStringLiteral("Web site");
    // Spaces around the type are trimmed before it is checked and stored; a space inside it is
    // refused, as the next test shows.
    screen.shown.type = QStringLiteral("  Projet ");
    screen.changed << QStringLiteral("GroupName") << QStringLiteral("GroupType");
    ASSERT_EQ(logic->save(), SaveOutcome::Saved) << messages.join('\n').toStdString();

    EXPECT_EQ(stored("GroupType", "GP00012").toText(), QStringLiteral("Projet"));
    EXPECT_EQ(stored("EndDate", "GP00012").toText().left(10), QStringLiteral("2050-01-01"));
    EXPECT_EQ(stored("GroupColor", "GP00012").toInteger(), kDefaultActivityColour);
    EXPECT_EQ(stored("CreatedBy", "GP00012").toText(), QStringLiteral("BOSS"));
    // A date and a time to the second: 10 characters, a separator and 8 more make 19.
    EXPECT_EQ(stored("CreatedDate", "GP00012").toText().size(), 19);
    EXPECT_EQ(stored("IsGrouping", "GP00012").toInteger(), 0);
    // A column that was not edited is left NULL on a new row rather than stored as an empty text.
    EXPECT_TRUE(stored("Comment", "GP00012").isNull());
    EXPECT_FALSE(screen.newMode);
    EXPECT_EQ(screen.shown.number, QStringLiteral("GP00012"));
    EXPECT_EQ(screen.rows.size(), 9);
}

TEST_F(Catalogue, TypeChecksRefuseTheSaveBeforeAnythingIsWritten)
{
    AddActivity(db->probe(), "P1", "Project", "Projet");
    logic->firstActivation(QDate(2026, 6, 15));
    open("P1");
    screen.shown.type = QStringLiteral("Two words");
    screen.changed = {QStringLiteral("GroupType")};
    EXPECT_EQ(logic->save(), SaveOutcome::Refused);
    // The type is still wrong, yet the second message is about the name: the name is checked
    // first, and a save stops at its first refusal.
    screen.shown.name = QStringLiteral("  ");
    EXPECT_EQ(logic->save(), SaveOutcome::Refused);
    EXPECT_EQ(messages, QStringList({"An Activity Type may not include spaces. Please remove the "
                                     "spaces, then try again.",
                                     "Please enter the Activity Name, then try again."}));
    // Every completed save writes LastUpdatedBy, so finding SETUP still there proves that no
    // update took place.
    EXPECT_EQ(stored("LastUpdatedBy", "P1").toText(), QStringLiteral("SETUP"));
    // The card is now valid, so this refusal comes from the user alone.
    Session().CurrentUserID = QStringLiteral("READONLY");
    screen.shown.name = QStringLiteral("Fine");
    screen.shown.type = QStringLiteral("Projet");
    EXPECT_EQ(logic->save(), SaveOutcome::Refused);
    EXPECT_EQ(stored("LastUpdatedBy", "P1").toText(), QStringLiteral("SETUP"));
}

TEST_F(Catalogue, AFailedSaveKeepsTheEditsOnTheCardAndSaysSo)
{
    AddActivity(db->probe(), "P1", "Project", "Projet");
    logic->firstActivation(QDate(2026, 6, 15));
    open("P1");
    // Another member retires the activity meanwhile: the update finds no current row.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("UPDATE Groups SET IsGrouping = 1, Obsolete = 1 WHERE GroupNumber = 'P1'")));
    // Taken after open(), so that any later difference could come only from the save.
    const int shownBefore = screen.cardsShown;
    screen.shown.name = QStringLiteral("Renamed");
    screen.changed = {QStringLiteral("GroupName")};
    EXPECT_EQ(logic->save(), SaveOutcome::Failed);
    EXPECT_EQ(messages.last(), QStringLiteral("The Activity could not be saved. Your changes are "
                                              "still on the screen; please try again."));
    // Showing the card again would have replaced the name and emptied the changed set, and the
    // person could not simply press Save again.
    EXPECT_EQ(screen.cardsShown, shownBefore);
    EXPECT_EQ(screen.shown.name, QStringLiteral("Renamed"));
    EXPECT_TRUE(screen.changed.contains(QStringLiteral("GroupName")));
    EXPECT_EQ(stored("GroupName", "P1").toText(), QStringLiteral("Project"));
}

TEST_F(Catalogue, ParticipantsAreTheMembersWhoMayWorkOnTheTypeAndTicksShowWhatIsStored)
{
    AddActivity(db->probe(), "P1", "Project", "Projet");
    AddMember(db->probe(), "ANN", "Ann", "Lee", FieldValue::null());
    AddMember(db->probe(), "BOB", "Bob", "Lee", QStringLiteral(" Projet Contrat "));
    // ' Projets ' begins like the wanted type but is another word. Bob's list matches on the whole
    // word Projet, so Cat stays out.
    AddMember(db->probe(), "CAT", "Cat", "Lee", QStringLiteral(" Projets "));
    AddMember(db->probe(), "DAN", "Dan", "Lee", QStringLiteral("_NONE_"));
    AddMember(db->probe(), "EVE", "Eve", "Lee", QString(), 0);
    AddMember(db->probe(), "FAY", "Fay", "Lee", QString(), 1, "2020-01-01");
    logic->firstActivation(QDate(2026, 6, 15));
    open("P1");
    QStringList shown;
    for (const ParticipantLine& l : screen.lines)
        shown << l.text;
    // BOSS stands before BOB because the order follows the names, Big before Bob, and not the user
    // IDs.
    EXPECT_EQ(shown, QStringList({"ANN - Ann Lee", "BOSS - Big Boss", "BOB - Bob Lee"}));

    const int ann = lineOf("ANN");
    logic->participantChanged(ann, true);
    EXPECT_TRUE(screen.lines[ann].ticked);
    // Clearing a tick marks the row as deleted and does not remove it, which the counts below rely
    // on.
    logic->participantChanged(ann, false);
    EXPECT_FALSE(screen.lines[ann].ticked);
    logic->participantChanged(ann, true);
    EXPECT_TRUE(screen.lines[ann].ticked);
    // The first row stays retired; a new one holds the participation.
    EXPECT_EQ(members("ContactNumber = ? AND Deleted = 1", {ContactOf("ANN")}), 1);
    EXPECT_EQ(members("ContactNumber = ? AND Deleted = 0 AND GroupNumber = 'P1' AND "
                      "GroupType = 'Projet'",
                      {ContactOf("ANN")}),
              1);

    // Read-only: the box goes back to what is stored and nothing is written.
    Session().CurrentUserID = QStringLiteral("READONLY");
    const int bob = lineOf("BOB");
    logic->participantChanged(bob, true);
    EXPECT_FALSE(screen.lines[bob].ticked);
    // No condition on Deleted here: even a row added and then retired would be counted.
    EXPECT_EQ(members("ContactNumber = ?", {ContactOf("BOB")}), 0);

    // Shown again: the stored state.
    Session().CurrentUserID = QStringLiteral("BOSS");
    // Opening again rebuilds the lines from the database, so the positions are looked up afresh
    // instead of reusing ann and bob.
    open("P1");
    EXPECT_TRUE(screen.lines[lineOf("ANN")].ticked);
    EXPECT_FALSE(screen.lines[lineOf("BOB")].ticked);
}

TEST_F(Catalogue, ATickOfAnotherMemberMeanwhileIsShownAndOneClearRetiresEveryRow)
{
    AddActivity(db->probe(), "P1", "Project", "Projet");
    AddMember(db->probe(), "ANN", "Ann", "Lee");
    logic->firstActivation(QDate(2026, 6, 15));
    open("P1");
    const int ann = lineOf("ANN");
    ASSERT_FALSE(screen.lines[ann].ticked);
    // Another member ticked Ann meanwhile; ticking her here too adds a second row.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, "
                       "GroupType) VALUES ('ACME', ?, 'P1', 'Projet')"),
        {ContactOf("ANN")}));
    logic->participantChanged(ann, true);
    // The row inserted by hand names no Deleted value and is counted all the same, as the column
    // defaults to 0.
    EXPECT_EQ(members("Deleted = 0"), 2);
    // A person sees one box however many rows stand behind it. If the clear retired just one of
    // the two, Ann would still be a participant when the card is next shown.
    logic->participantChanged(ann, false);
    EXPECT_FALSE(screen.lines[ann].ticked);
    EXPECT_EQ(members("Deleted = 0"), 0);
    EXPECT_EQ(members("Deleted = 1"), 2);
}

TEST_F(Catalogue, ARetiredActivityLeavesTheListAndItsNumberIsNotReused)
{
    AddActivity(db->probe(), "P1", "Project", "Projet");
    AddMember(db->probe(), "ANN", "Ann", "Lee");
    logic->firstActivation(QDate(2026, 6, 15));
    open("P1");
    logic->participantChanged(lineOf("ANN"), true);

    // Drops what earlier steps may have said, so that the list can be compared as a whole.
    messages.clear();
    ASSERT_TRUE(logic->retire(QDate(2026, 6, 15)));
    EXPECT_EQ(messages, QStringList({"Do you really want to delete this Activity?"}));
    EXPECT_EQ(stored("IsGrouping", "P1").toInteger(), 1);
    EXPECT_EQ(stored("Obsolete", "P1").toInteger(), 1);
    // Retiring sets its two flags without recording who last updated the activity, unlike a save.
    EXPECT_EQ(stored("LastUpdatedBy", "P1").toText(), QStringLiteral("SETUP"));
    EXPECT_EQ(screen.rows.size(), 8);
    // Its participants stay as they were.
    EXPECT_EQ(members("Deleted = 0 AND GroupNumber = 'P1'"), 1);

    // The number would bring the former participants back: refused.
    messages.clear();
    // P1 is no longer among the listed rows, so the refusal has to come from what the database
    // still holds.
    screen.answer = QStringLiteral("P1");
    logic->newActivity();
    EXPECT_FALSE(screen.newMode);
    EXPECT_EQ(messages, QStringList({"This number belongs to a deleted Activity or to its "
                                     "participants. Please select another number, then try "
                                     "again."}));
    // A listed number is refused as existing.
    messages.clear();
    screen.answer = QStringLiteral("A0001");
    logic->newActivity();
    EXPECT_FALSE(screen.newMode);
    EXPECT_EQ(messages, QStringList({"This activity number already exists. Please select "
                                     "another number, then try again."}));
    // A standard activity cannot be retired.
    open("A0001");
    // The handler would answer Yes, so false here means the activity itself was refused and not
    // the question.
    EXPECT_FALSE(logic->retire(QDate(2026, 6, 15)));
    EXPECT_EQ(stored("IsGrouping", "A0001").toInteger(), 0);
}

TEST_F(Catalogue, AnsweringNoToTheRetireQuestionWritesNothing)
{
    AddActivity(db->probe(), "P1", "Project", "Projet");
    logic->firstActivation(QDate(2026, 6, 15));
    open("P1");
    // Replaces the handler of SetUp, which would answer Yes. TearDown removes this one as well.
    core::SetMessageHandler([](const core::MessageRequest&) { return core::MsgAnswer::No; });
    EXPECT_FALSE(logic->retire(QDate(2026, 6, 15)));
    EXPECT_EQ(stored("IsGrouping", "P1").toInteger(), 0);
}

} // namespace
