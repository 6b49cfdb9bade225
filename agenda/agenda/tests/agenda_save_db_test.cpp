// The save command on a real engine: repeated additions, the question and its bound, the
// read-only user, a change without a new pick and a failed write that is not shown as saved.
#include "agenda/agenda/agenda_list.h"
#include "agenda/agenda/agenda_save_flow.h"
#include "agenda/agenda/agenda_store.h"
#include "agenda/tests/agenda_database_fixture.h"

using namespace quorvane;
using namespace quorvane::agenda;
using core::FieldValue;

namespace
{

// Runs the whole save path against a database: a request goes through the flow, which asks or
// refuses through the message handler, writes through the store and updates the list. Tests then
// compare the messages, the stored rows and the list.
class AgendaSave : public test_support::AgendaDatabase
{
protected:
    void SetUp() override
    {
        AgendaDatabase::SetUp();
        // The handler records each text and answers at once, so no test waits for a user. It
        // captures this fixture, so it may only be called while the fixture lives.
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.append(r.text);
            // Only a yes/no question gets the configured answer; plain notices are acknowledged
            // with Ok.
            return r.buttons == core::MsgButtons::YesNo ? answer : core::MsgAnswer::Ok;
        });
    }

    // A complete, valid addition starting on Monday 2004-05-03, from 09:00 to 10:30. The count
    // stays text, as typed, so tests can pass something that is not a number.
    SaveRequest weekly(const char* count)
    {
        SaveRequest r;
        r.fields.startDate = QStringLiteral("2004-05-03");
        r.fields.endDate = QStringLiteral("2004-05-03");
        r.fields.startHour = QStringLiteral("09");
        r.fields.startMinutes = QStringLiteral("00");
        r.fields.endHour = QStringLiteral("10");
        r.fields.endMinutes = QStringLiteral("30");
        r.fields.comment = QStringLiteral("Weekly site visit");
        r.contactNumber = person("ANN");
        r.reuse = true;
        r.countText = QString::fromLatin1(count);
        r.unitText = QStringLiteral("weeks");
        return r;
    }

    // Unlike storedDays, this adds no condition on Deleted, so a check for zero also fails on rows
    // that were written and then marked deleted.
    qint64 stored(const QString& where = QString())
    {
        return db->probe().count(QStringLiteral("TimeByDay"), where);
    }

    QStringList storedDays()
    {
        const core::Recordset rs = db->probe().rows(QStringLiteral(
            "SELECT ActivityDateTime FROM TimeByDay WHERE Deleted = 0 ORDER BY ActivityDateTime"));
        QStringList out;
        // The first 16 characters keep the date, hour and minutes, as in 2004-05-03 09:00, and
        // drop whatever follows.
        for (int i = 0; i < rs.rowCount(); ++i)
            out << rs.value(i, 0).toText().left(16);
        return out;
    }

    core::MsgAnswer answer = core::MsgAnswer::Yes;
    AgendaList list;
    AgendaStore store{core::Session()};
    // Members are initialised in declaration order, so the flow must stay below the store and the
    // list it is given. It works on this same list, which is why tests can read the saved entries
    // from it.
    AgendaSaveFlow flow{core::Session(), store, list};
};

TEST_F(AgendaSave, ThreeWeeksFromAMondayAskOnceAndWriteThree)
{
    const SaveOutcome out = flow.save(weekly("3"));
    EXPECT_EQ(out.result, SaveResult::Written);
    EXPECT_EQ(out.writtenCount, 3);
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Do you really want to make this addition for 3 consecutive weeks?")});
    EXPECT_EQ(storedDays(),
              (QStringList{QStringLiteral("2004-05-03 09:00"), QStringLiteral("2004-05-10 09:00"),
                           QStringLiteral("2004-05-17 09:00")}));
    ASSERT_EQ(list.rows().size(), 3);
    // Of the three new records the first occurrence is the one handed back, with the ID it got on
    // being stored.
    EXPECT_EQ(out.heldRecordID, list.rows()[0].recordID);
    EXPECT_GT(out.heldRecordID, 0);
}

TEST_F(AgendaSave, NoWritesNothing)
{
    answer = core::MsgAnswer::No;
    // The question comes before the first write, so answering No leaves nothing to undo in either
    // the table or the list.
    EXPECT_EQ(flow.save(weekly("3")).result, SaveResult::Cancelled);
    EXPECT_EQ(stored(), 0);
    EXPECT_TRUE(list.rows().isEmpty());
}

TEST_F(AgendaSave, TooManyRepetitionsAreRefusedBeforeTheQuestion)
{
    EXPECT_EQ(flow.save(weekly("100000")).result, SaveResult::Refused);
    // A single message proves that the refusal replaced the question and did not follow it.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].startsWith(QStringLiteral("The number of repetitions must be at most")));
    EXPECT_EQ(stored(), 0);
}

TEST_F(AgendaSave, CountTypedAsTextWritesTheFirstOccurrenceOnly)
{
    // Text that is not a number reads as a count of 0, which still yields the entry itself. The
    // save therefore succeeds with one row.
    const SaveOutcome out = flow.save(weekly("three"));
    EXPECT_EQ(out.result, SaveResult::Written);
    EXPECT_EQ(storedDays(), QStringList{QStringLiteral("2004-05-03 09:00")});
}

TEST_F(AgendaSave, ReadOnlyUserGetsTheNoticeForEachOccurrenceAndNothingIsWritten)
{
    // The flow was built before this assignment, so it has to take the user from the live session
    // at the time of saving.
    core::Session().CurrentUserID = QStringLiteral("READONLY");
    flow.save(weekly("2"));
    EXPECT_EQ(messages.size(), 3); // the question, then one notice per occurrence
    EXPECT_EQ(stored(), 0);
}

TEST_F(AgendaSave, ScheduleEntryNeedsAPickOnlyWhenAdded)
{
    SaveRequest r = weekly("2");
    r.reuse = false;
    // This turns the request into a schedule entry, which needs an activity when added; the
    // request has none yet, so the first save is refused.
    r.fields.pickerShown = true;
    EXPECT_EQ(flow.save(r).result, SaveResult::Refused);
    EXPECT_EQ(messages.back(), QStringLiteral("Please select an Activity, then trys again."));
    r.activity =
        EntryActivity{QStringLiteral("Projet"), QStringLiteral("GP7"), QStringLiteral("Roof")};
    const SaveOutcome added = flow.save(r);
    ASSERT_EQ(added.result, SaveResult::Written);

    SaveRequest change = r;
    change.fields.addMode = false;
    change.editedRecordID = added.heldRecordID;
    // The change is sent without an activity. The save must then keep the stored GP7 and not blank
    // it, and the list text must still show the type and name of the earlier pick.
    change.activity.reset();
    change.fields.comment = QStringLiteral("Roof, second look");
    EXPECT_EQ(flow.save(change).result, SaveResult::Written);
    EXPECT_EQ(
        db->probe().value(QStringLiteral("SELECT ActivityNumber FROM TimeByDay WHERE RecordID = ?"),
                          {FieldValue(added.heldRecordID)}),
        FieldValue(QStringLiteral("GP7")));
    EXPECT_EQ(list.rows()[0].listText, QStringLiteral("Projet - Roof - Roof, second look"));
}

TEST_F(AgendaSave, FailedChangeIsReportedAndTheListKeepsTheStoredEntry)
{
    SaveRequest r = weekly("2");
    r.reuse = false;
    const SaveOutcome added = flow.save(r);
    ASSERT_EQ(added.result, SaveResult::Written);
    // The row left the team meanwhile: the change touches nothing and must not look saved.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("UPDATE TimeByDay SET NoOrganisme = 'ELSE'")));
    SaveRequest change = r;
    change.fields.addMode = false;
    change.editedRecordID = added.heldRecordID;
    change.fields.comment = QStringLiteral("changed");
    // An update that matches no row is not an SQL error, so the flow has to notice that nothing
    // was changed in order to report Failed.
    EXPECT_EQ(flow.save(change).result, SaveResult::Failed);
    EXPECT_EQ(messages.back(),
              QStringLiteral("The entry could not be saved. What you typed is still on screen; "
                             "please try again."));
    // The list takes the new text only after a successful write, so it still agrees with what was
    // last saved.
    EXPECT_EQ(list.rows()[0].description, QStringLiteral("Weekly site visit"));
}

} // namespace
