// The contact list's grouping command on a real engine: a new or an existing grouping, members
// already there or retired, refusals that write nothing and a failure that is not shown as
// success.
#include "activities/tests/activity_support.h"
#include "core/data/database_probe.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "groupings/grouping_from_contacts.h"
#include "groupings/grouping_store.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::groupings;
using core::Session;
using Outcome = GroupingFromContacts::Outcome;
using quorvane::testing::TestDatabase;

namespace
{

const QString kTeam = QString::fromLatin1(activities::testing::kTeam);

// Runs the command on a real database with the message boxes and the number dialog replaced by
// scripted answers. The counters and the message list record how far the command went, which is
// what the tests compare.
class GroupingFromList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::ResetSession();
        activities::testing::RegisterTables();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(activities::testing::SignIn(*db));
        Session().SessionMachineID = QStringLiteral("4242");
        Session().CurrentWindowName = QStringLiteral("Contacts");
        // Scripted answers are used up from the front, and once none is left the answer is Yes, so
        // a test that sets no answers confirms every question. An OkCancel request is answered
        // before the script is looked at and takes nothing from it.
        core::SetMessageHandler([this](const core::MessageRequest& m) {
            messages << m.text;
            // The connection-lost dialog is answered "try again" until the tries run out.
            if (m.buttons == core::MsgButtons::OkCancel)
                return core::MsgAnswer::Ok;
            if (answers.empty())
                return core::MsgAnswer::Yes;
            const core::MsgAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    }
    // The handler captures this fixture, so it must be replaced before the fixture is destroyed.
    void TearDown() override { core::SetMessageHandler({}); }

    // Each call builds its own store and command, with a lambda in the dialog's place. An empty
    // number makes the lambda return false, as a cancelled dialog does. The added count is copied
    // out because the command ends with this function.
    Outcome run(const QStringList& contacts)
    {
        GroupingStore store(Session());
        GroupingFromContacts command(Session(), store, [this](QString& n, QString& name) {
            ++dialogs;
            // The dialog changes the window name; the command puts it back.
            Session().CurrentWindowName = QStringLiteral("NewGrouping");
            n = number;
            name = groupName;
            return !n.isEmpty();
        });
        const Outcome o = command.run(contacts);
        added = command.added();
        return o;
    }
    // The condition is pasted into the statement while the group is bound, so a number with an
    // apostrophe such as CLUB'S can be counted. Without a second argument only current members
    // count.
    int members(const QString& group, const QString& where = QStringLiteral("Deleted = 0"))
    {
        return int(db->probe().count(QStringLiteral("GroupMembers"),
                                     QStringLiteral("GroupNumber = ? AND GroupType = "
                                                    "'_Grouping_' AND ") +
                                         where,
                                     {group}));
    }
    // Writes the row without the command, so a test can start from a current member (0) or a
    // retired one (1).
    void addMember(const QString& contact, const QString& group, int deleted)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, "
                           "GroupType, Deleted) VALUES (?, ?, ?, '_Grouping_', ?)"),
            {kTeam, contact, group, deleted}));
    }
    void addGrouping(const QString& group, int obsolete = 0, const QString& team = kTeam)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, "
                           "IsGrouping, Obsolete) VALUES (?, ?, 'Old', '2050-01-01', 1, ?)"),
            {team, group, obsolete}));
    }

    std::unique_ptr<TestDatabase> db;
    QStringList messages;
    std::vector<core::MsgAnswer> answers;
    // Both default texts hold an apostrophe, so a plain run also checks that quotes reach the
    // tables unchanged.
    QString number = QStringLiteral("CLUB'S");
    QString groupName = QStringLiteral("Le club d'Oka");
    int dialogs = 0;
    int added = 0;
};

TEST_F(GroupingFromList, ANewNumberMakesTheGroupingAndOneMemberPerContactAtOneStamp)
{
    Session().UserNameLastFirst = QStringLiteral("O'Neil, Anne");
    const QStringList contacts{kTeam + " Client C'1", kTeam + " Client C2", kTeam + " Client C3"};
    EXPECT_EQ(run(contacts), Outcome::Added);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(Session().CurrentWindowName, QStringLiteral("Contacts"));
    EXPECT_EQ(db->probe().count("Groups",
                                "NoOrganisme = ? AND GroupNumber = ? AND GroupName = ? AND "
                                "IsGrouping = 1 AND EndDate = '2050-01-01' AND CreatedBy = ? AND "
                                "Obsolete = 0 AND CreatedDate = LastUpdatedDate",
                                {kTeam, number, groupName, "O'Neil, Anne"}),
              1);
    EXPECT_EQ(members(number), 3);
    // Three member rows with one distinct LastUpdatedDate: the whole batch shares a stamp.
    EXPECT_EQ(
        db->probe().value("SELECT COUNT(DISTINCT LastUpdatedDate) FROM GroupMembers").toInteger(),
        1);
    EXPECT_EQ(db->probe().count("GroupMembers",
                                "ContactNumber = ? AND MachineID = '4242' AND "
                                "LastUpdatedBy = ? AND NoOrganisme = ?",
                                {contacts[0], Session().CurrentUserID, kTeam}),
              1);
    // Only the two questions were asked: sure, and nothing about an existing number.
    EXPECT_EQ(messages.size(), 1);
}

// C1 is current and is skipped, C2 has only a retired row and joins again, C3 is new: two are
// added and three current rows remain. The second message is the question about the existing
// number, answered Yes because the script is empty.
TEST_F(GroupingFromList, AnExistingNumberAddsOnlyContactsNotCurrentMembersOnYes)
{
    addGrouping(number);
    addMember(kTeam + " Client C1", number, 0);
    addMember(kTeam + " Client C2", number, 1); // retired: joins again
    EXPECT_EQ(run({kTeam + " Client C1", kTeam + " Client C2", kTeam + " Client C3"}),
              Outcome::Added);
    EXPECT_EQ(added, 2);
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = ?", {number}), 1);
    EXPECT_EQ(members(number), 3);
    ASSERT_EQ(messages.size(), 2);
}

// One way to stop the command. The expected counts tell where it stopped: no dialog means it ended
// before the number was asked for, two messages mean it reached the question about an existing
// number.
struct StopRow {
    const char* name;
    bool readOnly;
    QStringList contacts;
    std::vector<core::MsgAnswer> answers;
    const char* number;
    bool existing;
    int dialogs;
    int messages;
};

class GroupingStops : public GroupingFromList, public ::testing::WithParamInterface<StopRow>
{
};

TEST_P(GroupingStops, NothingIsWritten)
{
    const StopRow& row = GetParam();
    if (row.readOnly)
        Session().CurrentUserID = QStringLiteral("READONLY");
    if (row.existing)
        addGrouping(QStringLiteral("TAKEN"));
    answers = row.answers;
    number = QString::fromLatin1(row.number);
    EXPECT_EQ(run(row.contacts), Outcome::Stopped);
    EXPECT_EQ(dialogs, row.dialogs);
    EXPECT_EQ(messages.size(), row.messages) << messages.join('|').toStdString();
    // TAKEN is left out because the test itself may have added it; a row with another number could
    // only come from the command.
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber <> 'TAKEN'"), 0);
    EXPECT_EQ(db->probe().count("GroupMembers"), 0);
}

const QStringList kOne{QStringLiteral("ACME Client C1")};
using A = core::MsgAnswer;

// DialogCancelled has no scripted answer, so the first question gets Yes and the empty number then
// cancels: one dialog, one message. ExistingNumberDeclined goes one step further, with Yes to the
// first question, TAKEN found in the table and No to the second, hence two messages.
INSTANTIATE_TEST_SUITE_P(
    Refusals, GroupingStops,
    ::testing::Values(
        StopRow{"ReadOnlyUser", true, kOne, {}, "G1", false, 0, 1},
        StopRow{"NoContactChosen", false, {}, {}, "G1", false, 0, 1},
        StopRow{"NotSure", false, kOne, {A::No}, "G1", false, 0, 1},
        StopRow{"DialogCancelled", false, kOne, {}, "", false, 1, 1},
        StopRow{"ExistingNumberDeclined", false, kOne, {A::Yes, A::No}, "TAKEN", true, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The only contact is already a current member, so both questions are asked and answered Yes, yet
// nothing is left to add. The outcome differs from Stopped, and no third message follows.
TEST_F(GroupingFromList, EveryContactAlreadyAMemberWritesNothingAndSaysNothingMore)
{
    addGrouping(number);
    addMember(kTeam + " Client C1", number, 0);
    EXPECT_EQ(run({kTeam + " Client C1"}), Outcome::NothingNew);
    EXPECT_EQ(members(number), 1);
    EXPECT_EQ(messages.size(), 2);
}

// OLD is a retired grouping and A0100 an activity, and both bring up the second question, whose No
// stops the command. ELSEWHERE belongs to another team only, so it counts as free and a row of the
// same number is made for this team.
TEST_F(GroupingFromList, RetiredGroupingsAndActivitiesCountAsExistingButOtherTeamsDoNot)
{
    addGrouping(QStringLiteral("OLD"), 1);
    activities::testing::AddActivity(db->probe(), QStringLiteral("A0100"), QStringLiteral("Act"),
                                     QStringLiteral("Projet"));
    addGrouping(QStringLiteral("ELSEWHERE"), 0, QStringLiteral("OTHER"));
    for (const char* n : {"OLD", "A0100"}) {
        messages.clear();
        answers = {A::Yes, A::No};
        number = QString::fromLatin1(n);
        EXPECT_EQ(run(kOne), Outcome::Stopped) << n;
        EXPECT_EQ(messages.size(), 2) << n;
    }
    // The last pass used up both scripted answers, so the confirmation below gets Yes.
    messages.clear();
    number = QStringLiteral("ELSEWHERE");
    EXPECT_EQ(run(kOne), Outcome::Added);
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = 'ELSEWHERE' AND NoOrganisme = ?", {kTeam}),
              1);
    EXPECT_EQ(messages.size(), 1);
}

// The number is cut from 60 to 50 characters and the name from 120 to 100. The member row has to
// carry the cut number as well, or it would not belong to the grouping just made.
TEST_F(GroupingFromList, ALongNumberAndNameAreCutToTheirColumns)
{
    number = QString(60, QLatin1Char('N'));
    groupName = QString(120, QLatin1Char('x'));
    EXPECT_EQ(run(kOne), Outcome::Added);
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = ? AND LENGTH(GroupName) = 100",
                                {QString(50, QLatin1Char('N'))}),
              1);
    EXPECT_EQ(members(QString(50, QLatin1Char('N'))), 1);
}

TEST_F(GroupingFromList, AFailedCallIsReportedAndNothingIsShownAsDone)
{
    // The members' table gone: the grouping is made, but its members cannot be read or added.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("DROP TABLE GroupMembers")));
    EXPECT_EQ(run(kOne), Outcome::Failed);
    EXPECT_EQ(added, 0);
    ASSERT_FALSE(messages.isEmpty());
    // Other messages may come before the failure is reported, so only the last one is checked, in
    // either language.
    EXPECT_TRUE(messages.last().contains(QStringLiteral("Nothing was added")) ||
                messages.last().contains(QStringLiteral("Rien n'a été ajouté")))
        << messages.last().toStdString();
}

} // namespace
