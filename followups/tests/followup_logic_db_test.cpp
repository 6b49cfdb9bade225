// The follow-up window's rules on a real engine: the list and its filters, the topic history
// with its seen mark, and writing entries in one batch.
#include "core/data/insert.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/case_rows.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/tick_counter.h"
#include "followups/followup_form_logic.h"
#include "followups/followup_rules.h"
#include "followups/followup_screen.h"
#include "followups/followup_tables.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::followups;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// Frozen server time. The due dates below are relative to its day: kToday is its midnight,
// kYesterday one day earlier and kNextWeek seven days later.
const QDateTime kNow(QDate(2026, 6, 15), QTime(10, 15, 7));
const QString kToday = QStringLiteral("2026-06-15 00:00:00");
const QString kYesterday = QStringLiteral("2026-06-14 00:00:00");
const QString kNextWeek = QStringLiteral("2026-06-22 00:00:00");
// A due date this far ahead marks a topic as closed: the open list leaves it out and a list with
// includeClosed shows it. Closing a topic through save stores another far date, 2081-03-18.
const QString kClosed = QStringLiteral("2060-01-01 00:00:00");
// First and last name joined by a blank, as rows store them in ReferredToName and LastUpdatedBy.
// These texts must match the names given in SetUp, or no row would concern the user.
const QString kMe = QStringLiteral("Jean O'Doe");
const QString kMarie = QStringLiteral("Marie Curie");
const QString kPaul = QStringLiteral("Paul Dirac");

// Stands in for the window: it counts the calls the logic makes and keeps what it was handed, so
// that tests can check the display without a user interface.
struct FakeScreen : FollowUpScreen {
    int lists = 0;
    int histories = 0;
    int lamps = 0;
    // Empty until the logic reports an alert, which tells "not reported" apart from "reported as
    // off".
    std::optional<bool> alert;
    QStringList sent;
    // What askText returns, set by a test before it triggers the question.
    std::optional<QString> answer;
    void showList() override { ++lists; }
    void showHistory() override { ++histories; }
    void showAlert(bool a) override { alert = a; }
    void showLamps() override { ++lamps; }
    std::optional<QString> askText(const QString&, const QString&, const QString&) override
    {
        return answer;
    }
    // Collects the request addresses and sends nothing, so no test needs a relay.
    void sendNotices(const QStringList& urls) override { sent << urls; }
};

// Fixture for the window's rules: three members of TEAM1 on a real engine, a frozen clock,
// collected messages and a fake screen. Tests put rows in with add, drive a FollowUpFormLogic as
// the window would, usually refresh, then open or start a topic, then save, and check its public
// state, the screen's counters and the table.
class FollowUpLogic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSession();
        // The settings are one shared instance, so a value left by another test, such as ticket
        // mode, would change the rules here. TearDown clears them again.
        DeploymentSettings::instance().clear();
        RegisterFollowUpTables(Schema::instance());
        db = std::make_unique<TestDatabase>();
        SetTickSource([] { return quint32(5000); });
        // Agrees to every question and records its text, so that save never waits and the messages
        // can be compared in order.
        SetMessageHandler([this](const MessageRequest& r) {
            messages << r.text;
            return r.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
        });
        // The user may follow up clients (slot 10), not suppliers (slot 11).
        rights = WithRightsChar(NewTeamAdministratorRights(), 10, kContactView | kContactFollowUps);
        logIn(QStringLiteral("JDOE"), QStringLiteral("Jean"), QStringLiteral("O'Doe"), rights);
        // The entry has blanks and empty pieces between its semicolons but holds two real
        // addresses. The final 1 means she wants copies.
        addMember(QStringLiteral("MCURIE"), QStringLiteral("Marie"), QStringLiteral("Curie"),
                  rights, QStringLiteral(" marie@x.org ;;; marie@y.org "), 1);
        // Paul differs from Marie on purpose: his rights lack the change made to slot 10, and his
        // 0 refuses copies although he has an address.
        addMember(QStringLiteral("PDIRAC"), QStringLiteral("Paul"), QStringLiteral("Dirac"),
                  NewTeamAdministratorRights(), QStringLiteral("paul@x.org"), 0);
    }
    void TearDown() override
    {
        // The handler captures the fixture, so it is removed before the fixture goes.
        SetMessageHandler({});
        SetTickSource({});
        // Closes the connections and drops the session's data server before db.reset() destroys
        // the database they use.
        SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        ResetSession();
        DeploymentSettings::instance().clear();
        db.reset();
    }

    // Returns void because ASSERT_TRUE requires it. A failure leaves this helper at once, so the
    // clock below is then not set.
    void logIn(const QString& user, const QString& first, const QString& last,
               const QString& permissions)
    {
        ASSERT_TRUE(SessionBuilder(*db).user(user).name(first, last).rights(permissions).logIn());
        Session().ServerClockBase = kNow;
        // Same value as the tick source in SetUp: zero ticks have passed, and the server's clock
        // stays at kNow.
        Session().ServerClockTick = 5000;
        Session().CurrentWindowName = QStringLiteral("FollowUps");
    }

    // Writes a colleague straight into TEAM1's Employes table, bypassing the logic under test. The
    // member counts as active until 2099, well past the frozen clock.
    void addMember(const QString& user, const QString& first, const QString& last,
                   const QString& permissions, const QString& email, int copies)
    {
        const SqlStatement s =
            Insert(QStringLiteral("Employes"), QStringLiteral("TEAM1"))
                .value(QStringLiteral("UserID"), user)
                .value(QStringLiteral("eContactNumber"), QStringLiteral("TEAM1 QuorMember ") + user)
                .value(QStringLiteral("eFirstName"), first)
                .value(QStringLiteral("eContactName"), last)
                .value(QStringLiteral("eEmail"), email)
                .value(QStringLiteral("EmailFollowUps"), copies)
                .value(QStringLiteral("Actif"), 1)
                .value(QStringLiteral("ActiveUntilDate"), "2099-01-01")
                .value(QStringLiteral("Permissions"), permissions);
        ASSERT_TRUE(db->probe().exec(s.text, s.params));
    }

    // One entry to insert. Tests fill it by position, as in {"ToMe", kMe, kMarie, kToday}, so the
    // order of these fields must not change. The defaults describe the newest, unseen entry of a
    // TEAM1 topic about no contact.
    struct Row {
        QString name;
        QString referred;
        QString by;
        QString due;
        QString contactNumber = {};
        QString contactType = QStringLiteral("_NA_");
        int last = 1;
        int seen = 0;
        QString team = QStringLiteral("TEAM1");
        // The whole stored key; when empty, add builds one from name.
        QString key = {};
    };
    // Inserts the row through the probe, with no check by the logic, so tests can also create
    // states that the window would not write.
    void add(const Row& r)
    {
        Insert ins(QStringLiteral("FollowUps"), r.team);
        // The prefix is a stamp of 19 characters and a blank, the same shape as a real key, so
        // SubjectName gives back the bare name.
        ins.value(QStringLiteral("FollowUpSubject"),
                  r.key.isEmpty() ? QStringLiteral("2026-06-01 09:00:00 ") + r.name : r.key)
            .value(QStringLiteral("FollowUpText"), QStringLiteral("text of ") + r.name)
            // A row without a due date holds null, as the closed rule reads it.
            .value(QStringLiteral("FollowUpDate"),
                   r.due.isNull() ? FieldValue::null() : FieldValue(r.due))
            .value(QStringLiteral("ReferredToName"), r.referred)
            .value(QStringLiteral("LastUpdatedBy"), r.by)
            .value(QStringLiteral("LastUpdatedDate"), "2026-06-01 09:00:00")
            .value(QStringLiteral("ContactType"), r.contactType)
            .value(QStringLiteral("LastFollowUp"), r.last)
            .value(QStringLiteral("SeenByReferredTo"), r.seen);
        // Left out, the column stays null, which is how a topic about nobody is stored. An empty
        // string would be a different value.
        if (!r.contactNumber.isEmpty())
            ins.value(QStringLiteral("ContactNumber"), r.contactNumber);
        const SqlStatement s = ins;
        ASSERT_TRUE(db->probe().exec(s.text, s.params));
    }

    // Names of the listed topics in alphabetical order, for tests that care about which rows
    // appear. A test of the list's own order must read rows() directly.
    QStringList listed(FollowUpFormLogic& logic)
    {
        QStringList names;
        for (int r = 0; r < logic.rows().rowCount(); ++r)
            names << rules::SubjectName(logic.rows().value(r, "FollowUpSubject").toText());
        names.sort();
        return names;
    }

    // Counts across all teams unless where says otherwise, which lets a test notice a write that
    // strayed into TEAM2.
    qint64 count(const QString& where, const QList<FieldValue>& values = {})
    {
        return db->probe()
            .value(QStringLiteral("SELECT COUNT(*) FROM FollowUps WHERE ") + where, values)
            .toInteger();
    }

    std::unique_ptr<TestDatabase> db;
    QString rights;
    QStringList messages;
    // The logic works on this very object, so it is a member of the fixture and outlives the logic
    // that a test creates.
    FakeScreen screen;
};

// ---- The list ----

struct FilterRow {
    const char* name;
    ListFilters filters;
    // Number of the one contact to list; "" leaves the one-contact box unchecked.
    const char* contactOnly;
    // Value for MemberFollowUpTeams; "" leaves the setting unset.
    const char* memberTeams;
    // Must be in alphabetical order, as listed returns it.
    QStringList expected;
    // GoogleTest finds this by the argument's type and prints the case's name in a failure instead
    // of the struct's raw bytes.
    friend void PrintTo(const FilterRow& r, std::ostream* os) { *os << r.name; }
};

// Filters that bring in closed topics and search for the words, requiring all of them or just one.
ListFilters closedWith(const char* words, bool all)
{
    ListFilters f;
    f.includeClosed = true;
    f.searchWords = QString::fromUtf8(words);
    f.allWords = all;
    return f;
}

ListFilters future()
{
    ListFilters f;
    f.excludeFuture = true;
    return f;
}

// Expected names against the rows added in the test below. Plain filters keep what is to the user,
// by the user or to everyone, if open and allowed by the rights. One-contact mode drops the first
// condition and the future filter: ClientOther is between Paul and Marie and due next week, yet
// listed. "Alpha Zulu" finds L'Alpha Beta by one word but not by all. NoDate appears with closed
// topics, so a missing due date counts as closed.
const FilterRow kFilterRows[] = {
    {"ToOrByMe", {}, "", "", {"ByMe", "Client", "Everyone", "ToMe"}},
    {"ExcludeFuture", future(), "", "", {"Client", "Everyone", "ToMe"}},
    {"OneContact", {}, "TEAM1 Client 000123", "", {"Client", "ClientOther"}},
    {"OneContactIgnoresFuture", future(), "TEAM1 Client 000123", "", {"Client", "ClientOther"}},
    {"ClosedAnyWord", closedWith("Alpha Zulu", false), "", "", {"L'Alpha Beta"}},
    {"ClosedAllWordsMissing", closedWith("Alpha Zulu", true), "", "", {}},
    {"ClosedAllWords", closedWith("beta alpha", true), "", "", {"L'Alpha Beta"}},
    {"ClosedApostrophe", closedWith("L'Alpha", false), "", "", {"L'Alpha Beta"}},
    {"ClosedNoWords",
     closedWith("", false),
     "",
     "",
     {"ByMe", "Client", "Everyone", "L'Alpha Beta", "NoDate", "ToMe"}},
    {"MemberTeam", {}, "", "TEAM1", {"ByMe", "Client", "Everyone", "Member", "ToMe"}},
};

class ListFiltersOnEngine : public FollowUpLogic, public ::testing::WithParamInterface<FilterRow>
{
};

TEST_P(ListFiltersOnEngine, ListsWhatConcernsTheUser)
{
    const FilterRow& r = GetParam();
    add({"ToMe", kMe, kMarie, kToday});
    add({"ByMe", kMarie, kMe, kNextWeek});
    // "Tous" is the stored form of a referral to everybody; the window shows it as "All".
    add({"Everyone", QStringLiteral("Tous"), kMarie, kYesterday});
    // Between two other members, so no case lists it.
    add({"Others", kMarie, kPaul, kToday});
    add({"L'Alpha Beta", kMe, kMarie, kClosed});
    // A null QString makes add store a null due date.
    add({"NoDate", kMe, kMarie, QString()});
    // Its key is the transfer log's own subject. It is to and by the user and due today, yet no
    // case expects it, so the list must filter on that key.
    add({"Transfer", kMe, kMe, kToday, {}, "_NA_", 1, 0, "TEAM1", rules::TransferLogSubject()});
    add({"Client", kMe, kMarie, kToday, "TEAM1 Client 000123", "Client"});
    add({"ClientOther", kPaul, kMarie, kNextWeek, "TEAM1 Client 000123", "Client"});
    // Due today and to the user, but the user's rights do not allow follow-ups on suppliers.
    add({"Supplier", kMe, kMarie, kToday, "TEAM1 Fournisseur 000777", "Fournisseur"});
    // Listed only in the MemberTeam case, where the setting names the user's team.
    add({"Member", kMe, kMarie, kToday, "TEAM1 QuorMember MCURIE", "QuorMember"});
    // Not the newest entry of its topic, and the list shows newest entries.
    add({"Older", kMe, kMarie, kToday, {}, "_NA_", 0});
    add({"OtherTeam", kMe, kMarie, kToday, {}, "_NA_", 1, 0, "TEAM2"});
    if (*r.memberTeams)
        DeploymentSettings::instance().set(QStringLiteral("MemberFollowUpTeams"),
                                           QString::fromUtf8(r.memberTeams));

    FollowUpFormLogic logic(Session(), screen);
    logic.filters = r.filters;
    // Reads the first character: the terminating zero of "" means unchecked.
    logic.contactOnlyChecked = *r.contactOnly != 0;
    logic.contactOnlyNumber = QString::fromUtf8(r.contactOnly);
    logic.refresh();
    EXPECT_EQ(listed(logic), r.expected);
    EXPECT_EQ(screen.lists, 1);
}
QUORVANE_CASE_ROWS(ListFiltersOnEngine, kFilterRows);

TEST_F(FollowUpLogic, FirstRefreshReadsTheMembersWithTheListAndSortsByReferral)
{
    add({"A", kMe, kMarie, kNextWeek});
    add({"B", kPaul, kMe, kYesterday});
    add({"C", kMarie, kMe, kNextWeek});
    add({"D", kMarie, kMe, kYesterday});
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    // Marie, Paul and the user, who is a member too. Fatal, because the entries are indexed next.
    ASSERT_EQ(logic.members.size(), 3u);
    EXPECT_EQ(logic.members[0].fullName, kMarie);
    // The outer blanks are gone, but the empty pieces remain; they are dropped when notices are
    // sent.
    EXPECT_EQ(logic.members[0].email, QStringLiteral("marie@x.org ;;; marie@y.org"));
    EXPECT_EQ(logic.members[1].email, QStringLiteral("-")); // Paul wants no copies
    EXPECT_EQ(logic.listReferralChoices().last(), QStringLiteral("All"));
    EXPECT_EQ(listed(logic).size(), 4);

    logic.headingClicked(QStringLiteral("ReferredToName"));
    EXPECT_FALSE(logic.filters.descending);
    logic.refresh();
    // Read in list order, as listed would sort the names and hide the result.
    QStringList order;
    for (int r = 0; r < logic.rows().rowCount(); ++r)
        order << rules::SubjectName(logic.rows().value(r, "FollowUpSubject").toText());
    // Ascending by referred name: Jean (A), Marie (D, C), Paul (B). Marie's two rows fall back on
    // the due date, so yesterday's D comes before next week's C.
    EXPECT_EQ(order, (QStringList{"A", "D", "C", "B"}));
    // A second click on the same heading turns the direction around.
    logic.headingClicked(QStringLiteral("ReferredToName"));
    EXPECT_TRUE(logic.filters.descending);
}

TEST_F(FollowUpLogic, RowsDueTodayAndUnreadForTheUserRaiseTheAlert)
{
    add({"Mine", kMe, kMarie, kToday});
    FollowUpFormLogic logic(Session(), screen);
    logic.WindowActivated = true;
    logic.refresh();
    EXPECT_TRUE(logic.alertRaised());
    // Checks that the screen was told, not just that the logic knows.
    EXPECT_EQ(screen.alert, std::optional<bool>(true));
    const RowReader row(logic.rows(), 0);
    EXPECT_TRUE(logic.isDueAndUnread(row));
    EXPECT_TRUE(logic.isDueCellRed(row));
    // The row is referred to the user, so the cell names its author instead.
    EXPECT_EQ(logic.referralCell(row), QStringLiteral("by: ") + kMarie);
    EXPECT_EQ(logic.subjectCell(row), QStringLiteral("Mine"));
    EXPECT_EQ(logic.dueDateCell(row), QStringLiteral("2026-06-15"));
}

// ---- The topic ----

TEST_F(FollowUpLogic, HistoryOfALongTopicAndTheSeenMarkOnce)
{
    for (int i = 0; i < 150; ++i) {
        // The last of the 150 entries is the one referred to the user and the one with the newest
        // mark; the others go to Marie.
        Row r{"Budget", i == 149 ? kMe : kMarie, kMarie, kToday};
        r.last = i == 149 ? 1 : 0;
        // add gives all rows the same LastUpdatedDate, so the statement after it moves the row
        // just inserted, found by the highest RecordID, to i minutes past midnight. Entry 149 ends
        // at 02:29.
        add(r);
        // Distinct times, the newest last.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("UPDATE FollowUps SET LastUpdatedDate = ? WHERE RecordID = "
                           "(SELECT MAX(RecordID) FROM FollowUps)"),
            {QDateTime(QDate(2026, 1, 1), QTime(0, 0))
                 .addSecs(60 * i)
                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}));
    }
    FollowUpFormLogic logic(Session(), screen);
    logic.WindowActivated = true;
    logic.refresh();
    // Of the 150 entries the list shows the newest alone.
    ASSERT_EQ(logic.rows().rowCount(), 1);
    logic.openTopic(0);
    // The history stops at 100 entries, and the caption counts those shown, not those stored.
    EXPECT_EQ(logic.history.EntryCount(), 100);
    EXPECT_EQ(logic.caption, QStringLiteral("100 follow-ups - 'Budget'"));
    // Entry 0 is the newest: no other entry is referred to the user.
    EXPECT_EQ(logic.history.entry(0).ReferredTo, kMe);
    // The newest was written by Marie: the next entry goes back to her.
    EXPECT_EQ(logic.editor.referral, kMarie);
    // Opening the topic marks one row as seen, the newest, and leaves the older entries as they
    // were.
    EXPECT_EQ(count(QStringLiteral("SeenByReferredTo = 1")), 1);

    // Read again: the mark is there, nothing more is written.
    logic.refresh();
    // The topic is still due today, but with the seen mark stored it no longer raises the alert.
    EXPECT_FALSE(logic.alertRaised());
    logic.openTopic(0);
    EXPECT_EQ(count(QStringLiteral("SeenByReferredTo = 1")), 1);
}

TEST_F(FollowUpLogic, TheReadOnlyUserLeavesNoSeenMark)
{
    add({"Budget", kMe, kMarie, kToday});
    // The entry is unseen and referred to the same name, so the user ID is what has to prevent the
    // mark.
    Session().CurrentUserID = QStringLiteral("READONLY");
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    logic.openTopic(0);
    EXPECT_EQ(count(QStringLiteral("SeenByReferredTo = 1")), 0);
}

TEST_F(FollowUpLogic, ASeenMarkNeverReachesAnotherTeamsRow)
{
    add({"Budget", kMe, kMarie, kToday});
    // Same key, names and due date as the row above. The team is the sole difference, so an update
    // that left it out would mark both.
    add({"Budget", kMe, kMarie, kToday, {}, "_NA_", 1, 0, "TEAM2"});
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    logic.openTopic(0);
    // The history read keeps to the team as well, or it would hold two entries.
    EXPECT_EQ(logic.history.EntryCount(), 1);
    EXPECT_EQ(count(QStringLiteral("SeenByReferredTo = 1 AND NoOrganisme = ?"), {"TEAM2"}), 0);
}

TEST_F(FollowUpLogic, ReferralChoicesFollowTheRightsOnTheContactsType)
{
    add({"Client", kMe, kMarie, kToday, "TEAM1 Client 000123", "Client"});
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    logic.openTopic(0);
    // Paul has no follow-up right on clients.
    EXPECT_EQ(logic.editor.referralChoices, (QStringList{kMarie, kMe}));
    // The caption takes the last part of "TEAM1 Client 000123" as the contact's number, and a
    // single entry reads as "First follow-up".
    EXPECT_EQ(logic.caption, QStringLiteral("First follow-up - 'Client' - Client: '000123' "));
}

// ---- Writing ----

TEST_F(FollowUpLogic, SaveChecksRunInTheirOrder)
{
    // Ticket mode makes a code compulsory, which adds a check to the sequence below.
    DeploymentSettings::instance().set(QStringLiteral("TicketModeTeams"), QStringLiteral("TEAM1"));
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    logic.newTopic();
    // Several things are wrong at this point, namely date, message, code and topic. Each step
    // below repairs one, and the next save must complain about the next in line.
    logic.editor.dueText = QStringLiteral("31/02");
    EXPECT_FALSE(logic.save());
    logic.editor.dueText = QStringLiteral("2026-06-20");
    EXPECT_FALSE(logic.save());
    logic.draftChanged(QStringLiteral("Call back"));
    EXPECT_FALSE(logic.save());
    // Closing the topic needs no message but still a code in ticket mode.
    logic.dueCheckClicked(false);
    // The message is emptied again, yet the next complaint is about the code, since an entry
    // without a due date needs no text.
    logic.draftChanged(QString());
    EXPECT_FALSE(logic.save());
    logic.editor.status = QStringLiteral("Open");
    EXPECT_FALSE(logic.save());
    // One message per refused save: a save stops at its first failing check. The code is asked for
    // twice, once with a due date and once without.
    EXPECT_EQ(messages, (QStringList{
                            "The 'due date' check box is checked, but the next follow up date "
                            "is invalid.",
                            "Please enter a follow up message, then try again.",
                            "Please enter a code, then try again.",
                            "Please enter a code, then try again.",
                            "Please enter a follow up topic, then try again.",
                        }));
    EXPECT_EQ(count(QStringLiteral("1 = 1")), 0);
}

TEST_F(FollowUpLogic, ANewTopicAndAnEntryKeepOneNewestEntry)
{
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    logic.newTopic();
    // 11 characters and 49 letters make 60. The key has room for 30 after its 20-character stamp,
    // so the cut falls in the run of letters, after both apostrophes.
    const QString subject = QStringLiteral("L'an d'été ") + QString(49, QLatin1Char('s'));
    ASSERT_EQ(subject.size(), 60);
    logic.editor.subjectName = subject;
    logic.editor.referral = kMarie;
    // Far beyond what is stored: the save must succeed and keep the first part, not fail on the
    // length.
    logic.draftChanged(QString(100000, QLatin1Char('t')));
    ASSERT_TRUE(logic.save()) << messages.join(QLatin1Char('\n')).toStdString();

    const Recordset rs = db->probe().rows(QStringLiteral(
        "SELECT FollowUpSubject, FollowUpText, FollowUpDate, ReferredToName, ContactNumber, "
        "ContactType, LastFollowUp, LastUpdatedBy, LastUpdatedDate FROM FollowUps"));
    ASSERT_EQ(rs.rowCount(), 1);
    const QString key = rs.value(0, "FollowUpSubject").toText();
    // Key from the server clock, cut to 50 with the apostrophes intact.
    EXPECT_EQ(key, (QStringLiteral("2026-06-15 10:15:07 ") + subject).left(50));
    // 500 of the 100000 characters are kept.
    EXPECT_EQ(rs.value(0, "FollowUpText").toText().size(), 500);
    // The test set no due date, so a new topic is due today by default.
    EXPECT_EQ(rs.value(0, "FollowUpDate").toText(), kToday);
    // A topic about nobody has a null number and the type "_NA_".
    EXPECT_TRUE(rs.value(0, "ContactNumber").isNull());
    EXPECT_EQ(rs.value(0, "ContactType").toText(), QStringLiteral("_NA_"));
    EXPECT_EQ(rs.value(0, "LastUpdatedBy").toText(), kMe);
    EXPECT_EQ(rs.value(0, "LastUpdatedDate").toText(), QStringLiteral("2026-06-15 10:15:07"));
    EXPECT_EQ(logic.history.EntryCount(), 1);
    // mid(20) skips the stamp and its blank, leaving the subject as it was cut for the key.
    EXPECT_EQ(logic.caption, QStringLiteral("List of the last 1 follow ups about '") + key.mid(20) +
                                 QStringLiteral("'"));

    // A second entry without a due date closes the topic; "All" is stored as "Tous".
    logic.dueCheckClicked(false);
    logic.editor.referral = QStringLiteral("All");
    ASSERT_TRUE(logic.save());
    // Still one newest entry: writing the second took the mark from the first.
    EXPECT_EQ(count(QStringLiteral("LastFollowUp = 1")), 1);
    // The due date of a closed topic is derived from the clock: 2026-06-15 10:15:07 plus 20000
    // days is 2081-03-18 10:15:07.
    EXPECT_EQ(count(QStringLiteral("LastFollowUp = 1 AND ReferredToName = ? AND FollowUpDate = ?"),
                    {"Tous", "2081-03-18 10:15:07"}),
              1);
    EXPECT_EQ(logic.history.EntryCount(), 2);
    // The far date is shown as a word, and the entry just written comes first.
    EXPECT_EQ(logic.history.entry(0).DueDate, QStringLiteral("Closed"));
}

TEST_F(FollowUpLogic, AnEntryMovesTheNewestMarkOfItsOwnTopicOnly)
{
    // One key, three topics: about nobody, about a contact, and in another team.
    const QString key = QStringLiteral("2026-06-01 09:00:00 Budget");
    Row nobody{"Budget", kMe, kMarie, kToday};
    nobody.key = key;
    add(nobody);
    // Same key and team, so the contact number alone tells this topic from the first.
    Row contact = nobody;
    contact.contactNumber = QStringLiteral("TEAM1 Clients CL1");
    add(contact);
    Row other = nobody;
    other.team = QStringLiteral("TEAM2");
    add(other);

    FollowUpFormLogic logic(Session(), screen);
    logic.WindowActivated = true;
    logic.refresh();
    // The two topics of TEAM1 are separate rows despite their common key; TEAM2's is not read.
    ASSERT_EQ(logic.rows().rowCount(), 2);
    // Looks for the topic about nobody by its null number, as the order of the two rows is not
    // part of this test.
    const int row = logic.rows().value(0, "ContactNumber").isNull() ? 0 : 1;
    logic.openTopic(row);
    logic.editor.referral = kMarie;
    logic.draftChanged(QStringLiteral("next step"));
    ASSERT_TRUE(logic.save()) << messages.join(QLatin1Char('\n')).toStdString();

    // The null number has to be matched with IS NULL: in SQL a comparison with = is not true for
    // null, so a parameter would find nothing.
    EXPECT_EQ(count(QStringLiteral("LastFollowUp = 1 AND ContactNumber IS NULL AND "
                                   "NoOrganisme = 'TEAM1' AND FollowUpText = 'next step'")),
              1);
    EXPECT_EQ(count(QStringLiteral("LastFollowUp = 1 AND ContactNumber = 'TEAM1 Clients CL1'")), 1);
    EXPECT_EQ(count(QStringLiteral("LastFollowUp = 1 AND NoOrganisme = 'TEAM2'")), 1);
    // One mark for each of the three topics. The table now holds four rows, and the first topic's
    // old entry is the one without a mark.
    EXPECT_EQ(count(QStringLiteral("LastFollowUp = 1")), 3);
    logic.refresh();
    EXPECT_EQ(logic.rows().rowCount(), 2) << "neither topic disappears from the list";
}

TEST_F(FollowUpLogic, AFailedSaveKeepsTheDraftAndTellsTheUser)
{
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    logic.newTopic();
    logic.editor.subjectName = QStringLiteral("Budget");
    logic.editor.referral = kMarie;
    logic.draftChanged(QStringLiteral("Call back"));
    // Dropped after the list was read and the draft filled, so that the save is the step that
    // fails.
    ASSERT_TRUE(db->probe().exec(QStringLiteral("DROP TABLE FollowUps")));
    // Limits the retries, which could not succeed anyway.
    Session().MaxRetries = 1;
    EXPECT_FALSE(logic.save());
    // Looks among all messages, as the failing statement may have shown others.
    EXPECT_TRUE(messages.contains(
        QStringLiteral("This follow-up could not be saved. Your text is still on screen.")));
    // Everything needed for another try is still there: the text, the empty history and the
    // new-topic mode. No notice goes out for an entry that was not stored.
    EXPECT_EQ(logic.DraftText, QStringLiteral("Call back"));
    EXPECT_EQ(logic.history.EntryCount(), 0);
    EXPECT_TRUE(logic.NewTopicMode);
    EXPECT_TRUE(screen.sent.isEmpty());
}

TEST_F(FollowUpLogic, NoticesGoToEachAddressOfTheReferredMemberWhenDueToday)
{
    // Set before the logic is created. The address is just the front of the expected text, as the
    // fake screen sends nothing.
    DeploymentSettings::instance().set(QStringLiteral("MailRelayPageUrl"),
                                       QStringLiteral("http://relay/sendEmail.asp"));
    DeploymentSettings::instance().set(QStringLiteral("RelayUnknownSender"),
                                       QStringLiteral("nobody@relay"));
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    logic.newTopic();
    logic.editor.subjectName = QStringLiteral("Budget");
    logic.editor.referral = kMarie;
    // Holds a percent sign, blanks and an ampersand, all of which would damage a query string if
    // left as they are.
    logic.draftChanged(QStringLiteral("50% & more"));
    ASSERT_TRUE(logic.save());
    // One request for each of Marie's two addresses; the empty pieces of her entry give none. The
    // due date was not touched, so it is today, which a notice requires.
    ASSERT_EQ(screen.sent.size(), 2);
    // "50% & more" becomes 50%25%20%26%20more: the percent signs of the escapes are not escaped
    // again. The apostrophe in O'Doe stays, the subject comes without its stamp, and the sender's
    // address falls back on RelayUnknownSender.
    EXPECT_EQ(screen.sent[0],
              QStringLiteral("http://relay/sendEmail.asp?EmailTo=Marie%20Curie&EmailSubject=Budget"
                             "&EmailBody=50%25%20%26%20more&EmailFrom=Jean%20O'Doe"
                             "&EmailToURL=marie%40x.org&EmailFromURL=nobody%40relay"));
    EXPECT_TRUE(screen.sent[1].contains(QStringLiteral("EmailToURL=marie%40y.org")));

    // Due later, to everybody, to oneself, or to a member who wants none: nothing.
    screen.sent.clear();
    logic.editor.referral = kMarie;
    // One day after the frozen clock, so the entry is saved but nobody is notified yet.
    logic.editor.dueText = QStringLiteral("2026-06-16");
    logic.draftChanged(QStringLiteral("later"));
    ASSERT_TRUE(logic.save());
    // Everybody, the user and Paul, whose copies are off. Each save must still succeed; just the
    // notice is withheld.
    for (const QString& to : {QStringLiteral("All"), kMe, kPaul}) {
        logic.editor.referral = to;
        logic.draftChanged(QStringLiteral("now"));
        ASSERT_TRUE(logic.save());
    }
    EXPECT_TRUE(screen.sent.isEmpty());
}

TEST_F(FollowUpLogic, EmailSettingsUpdateOnlyTheUsersOwnRow)
{
    FollowUpFormLogic logic(Session(), screen);
    logic.refresh();
    logic.emailCheckClicked(true);
    // The blanks around the address must be gone both in the logic and in the table.
    screen.answer = QStringLiteral("  jean@x.org ");
    logic.emailAddressClicked();
    EXPECT_EQ(logic.OwnEmailAddress, QStringLiteral("jean@x.org"));
    screen.answer = QStringLiteral("  ");
    logic.emailAddressClicked();
    // Sorted by user, so row 0 is the user's own and rows 1 and 2 are Marie and Paul, who must
    // keep their 1 and 0.
    const Recordset rs = db->probe().rows(
        QStringLiteral("SELECT UserID, eEmail, EmailFollowUps FROM Employes ORDER BY UserID"));
    ASSERT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.value(0, "UserID").toText(), QStringLiteral("JDOE"));
    EXPECT_EQ(rs.value(0, "eEmail").toText(), QStringLiteral("jean@x.org"));
    EXPECT_EQ(rs.value(0, "EmailFollowUps").toInteger(), 1);
    EXPECT_EQ(rs.value(1, "EmailFollowUps").toInteger(), 1);
    EXPECT_EQ(rs.value(2, "EmailFollowUps").toInteger(), 0);
}

TEST_F(FollowUpLogic, TheRedLampRefreshesAndClearsTheOneContactMode)
{
    // Neither to nor by the user, so it is listed in one-contact mode and not otherwise. That
    // difference shows below whether the mode is still on.
    add({"Client", kPaul, kMarie, kNextWeek, "TEAM1 Client 000123", "Client"});
    FollowUpFormLogic logic(Session(), screen);
    logic.contactOnlyChecked = true;
    logic.contactOnlyNumber = QStringLiteral("TEAM1 Client 000123");
    logic.refreshBoxClicked(true);
    logic.refresh();
    // One lamp for each minute, four in all, with no refresh yet.
    for (int minute = 1; minute <= 4; ++minute) {
        logic.tick();
        EXPECT_EQ(logic.lampsLit, minute);
    }
    // The colour depends on the lamp's position: green for the first, yellow by the third.
    EXPECT_EQ(FollowUpFormLogic::LampColour(1, true), QColor(0, 255, 0));
    EXPECT_EQ(FollowUpFormLogic::LampColour(3, true), QColor(255, 255, 0));
    const int lists = screen.lists;
    // The fifth minute refreshes the list once and puts the lamps out, so the count starts again.
    logic.tick();
    EXPECT_EQ(screen.lists, lists + 1);
    EXPECT_EQ(logic.lampsLit, 0);
    // The list just read kept its filter; the box is clear for the next one.
    EXPECT_EQ(listed(logic), QStringList{"Client"});
    EXPECT_FALSE(logic.contactOnlyChecked);
    // With the box cleared, the client topic no longer concerns the user and the list is empty.
    logic.refresh();
    EXPECT_TRUE(listed(logic).isEmpty());

    // With the history pane on screen the lamps fill up and stay lit.
    add({"Mine", kMe, kMarie, kToday});
    logic.refresh();
    // Opening a topic brings up the history pane, which holds back the automatic refresh.
    logic.openTopic(0);
    const int before = screen.lists;
    // Ten minutes are twice what a refresh takes, yet the lamps stop at five and no list is read
    // while the user works on a topic.
    for (int minute = 0; minute < 10; ++minute)
        logic.tick();
    EXPECT_EQ(logic.lampsLit, 5);
    EXPECT_EQ(screen.lists, before);
}

} // namespace
