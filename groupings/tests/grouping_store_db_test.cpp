// The groupings window's statements on a real engine, through its logic with a screen of the
// test's own: the save, the new-grouping number check, members with their total, adding and
// removing, and the rights that let a contact type be listed.
#include "activities/tests/activity_support.h"
#include "core/testing/case_rows.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "groupings/grouping_store.h"
#include "groupings/groupings_form_logic.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::groupings;
using core::FieldValue;
using core::Session;
using quorvane::testing::TestDatabase;

namespace
{

// Stands in for the window: it keeps what the logic last showed, and record() hands the same
// fields back, so a test that changes shown acts as a user typing in the boxes. memberCount starts
// at -1 to tell members that were not shown yet from an empty list.
class RecordScreen : public GroupingsScreen
{
public:
    GroupingRecord record() const override { return shown; }
    void showRecord(const GroupingRecord& r) override
    {
        shown = r;
        red = false;
    }
    // Only the number and the name are filled in. The red mark stays on until a record is shown or
    // resetToBlack is called.
    void showNewRecord(const QString& number, const QString& name) override
    {
        shown = GroupingRecord{number, name, {}, {}, {}};
        red = true;
    }
    void resetToBlack() override { red = false; }
    void showList(const QList<GroupingRow>& r, SortColumn, bool) override { rows = r; }
    void setCurrentRow(int row) override { current = row; }
    void showMembers(const core::Recordset& m, const QString& t, const QString& c) override
    {
        memberCount = m.rowCount();
        total = t;
        caption = c;
    }
    void setAddPending(bool p) override { addRed = p; }
    // An empty answerNumber acts as a cancelled dialog; otherwise the test's number and name are
    // the user's answer.
    bool askNewGrouping(QString& number, QString& name) override
    {
        number = answerNumber;
        name = answerName;
        return !number.isEmpty();
    }

    GroupingRecord shown;
    bool red = false;
    bool addRed = false;
    QList<GroupingRow> rows;
    int current = -2;
    int memberCount = -1;
    QString total;
    QString caption;
    QString answerNumber;
    QString answerName;
};

const QString kTeam = QString::fromLatin1(activities::testing::kTeam);

// Gives each test a database of its own and a signed-in session. Each message is recorded and gets
// the same answer, Yes unless a test changes it, so questions are confirmed without further setup.
class Groupings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::ResetSession();
        activities::testing::RegisterTables();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(activities::testing::SignIn(*db));
        Session().SessionMachineID = QStringLiteral("4242");
        Session().CurrentWindowName = QStringLiteral("Groupings");
        setRights(9);
        core::SetMessageHandler([this](const core::MessageRequest& m) {
            messages << m.text;
            return answer;
        });
    }
    void TearDown() override { core::SetMessageHandler({}); }

    // The rights mask on the "Client" type slot (10), every other type without right.
    void setRights(int mask)
    {
        // The mask is set in a freshly padded string, so a call replaces the earlier rights
        // instead of adding to them.
        Session().UserPermissions = core::WithRightsChar(core::PadPermissions(QString()), 10, mask);
    }
    // The index has to be the slot that setRights writes; otherwise the contacts added by the
    // tests would be of a type without rights.
    QString clientType() const { return Session().ContactTypeNamesFr[10]; }

    // The ContactNumber column is built as team, type and number with blanks between, the same
    // form that contactNumber returns. Member rows find their contact by this text, so the two
    // must stay alike.
    void addContact(const QString& numero, const QString& name, const QString& type = QString())
    {
        const QString t = type.isEmpty() ? clientType() : type;
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                           "ContactNumber, ContactName, FirstName) VALUES (?, ?, ?, ?, ?, '')"),
            {kTeam, t, numero, kTeam + " " + t + " " + numero, name}));
    }
    QString contactNumber(const QString& numero) const
    {
        return kTeam + " " + clientType() + " " + numero;
    }
    void addGrouping(const QString& number, const QString& name,
                     const QString& end = QStringLiteral("2050-01-01"))
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, "
                           "IsGrouping, LastUpdatedBy) VALUES (?, ?, ?, ?, 1, 'SETUP')"),
            {kTeam, number, name, end}));
    }
    // Counts rows, not contacts, so a contact with two active rows in one grouping would show as
    // 2.
    int activeRows(const QString& contact, const QString& number)
    {
        return db->probe().count(
            QStringLiteral("GroupMembers"),
            QStringLiteral("ContactNumber = ? AND GroupNumber = ? AND Deleted = 0"),
            {contact, number});
    }

    std::unique_ptr<TestDatabase> db;
    QStringList messages;
    core::MsgAnswer answer = core::MsgAnswer::Yes;
};

// The typed "2,5" is stored as 2.5, the blank end date is stored as 2050-01-01 and comes back
// blank, and a comment of 249 characters is kept whole. The apostrophe in the number must survive
// the insert and the caption.
TEST_F(Groupings, NewGroupingIsSavedAndShownWithItsFields)
{
    GroupingStore store(Session());
    RecordScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    screen.answerNumber = QStringLiteral("CLUB'1");
    screen.answerName = QStringLiteral("Le club");
    logic.firstActivation(QStringLiteral("2026-06-15")); // no grouping: the dialog at once
    ASSERT_TRUE(logic.pending());
    screen.shown.quantity = QStringLiteral("2,5");
    screen.shown.comment = QString(249, QLatin1Char('x'));
    ASSERT_TRUE(logic.save());
    EXPECT_FALSE(logic.pending());
    EXPECT_EQ(db->probe().count("Groups",
                                "GroupNumber = ? AND IsGrouping = 1 AND Montant = 2.5 "
                                "AND EndDate = '2050-01-01' AND LENGTH(Comment) = 249",
                                {"CLUB'1"}),
              1);
    EXPECT_EQ(screen.shown.number, "CLUB'1");
    EXPECT_EQ(screen.shown.endDate, ""); // no end date shows blank
    EXPECT_EQ(screen.caption, " Member list for Group 'CLUB'1' ");
}

TEST_F(Groupings, ANumberAnyRowCarriesIsRefusedEvenInsideTheInsert)
{
    activities::testing::AddActivity(db->probe(), "A0001", "Bureau", "Administration");
    addGrouping("OLD", "Retired");
    ASSERT_TRUE(db->probe().exec("UPDATE Groups SET Obsolete = 1 WHERE GroupNumber = 'OLD'"));
    addGrouping("G1", "First");
    GroupingStore store(Session());
    RecordScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-06-15"));
    // The three numbers belong to an activity, a retired grouping and a current one, and are typed
    // in lower case while the rows hold capitals. Each is refused at the first check, so the logic
    // does not become pending and only one message appears.
    for (const char* number : {"a0001", "old", "g1"}) {
        messages.clear();
        screen.answerNumber = QString::fromLatin1(number);
        screen.answerName = QStringLiteral("New");
        logic.newGrouping();
        EXPECT_FALSE(logic.pending()) << number;
        ASSERT_EQ(messages.size(), 1) << number;
        EXPECT_TRUE(messages[0].startsWith("This number already exists")) << number;
    }
    // Another user takes the number between the check and the save.
    screen.answerNumber = QStringLiteral("LATE");
    logic.newGrouping();
    ASSERT_TRUE(logic.pending());
    addGrouping("late", "Other user's");
    messages.clear();
    // The check in newGrouping has already passed, so only the insert itself can notice the other
    // user's row. The count below finds "late" when asked for "LATE", as the number is compared
    // without regard to case, and 1 means no second row was written.
    EXPECT_FALSE(logic.save());
    EXPECT_TRUE(logic.pending()); // still pending, never written over the one shown before
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = 'LATE'"), 1);
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = 'G1' AND GroupName = 'First'"), 1);
}

// The activity carries the same number G1, so an update that went by the number alone would rename
// it too. The count on IsGrouping = 0 shows that it kept its name.
TEST_F(Groupings, UpdateAddressesOnlyTheGroupingShownInTheTeam)
{
    addGrouping("G1", "First");
    activities::testing::AddActivity(db->probe(), "G1", "Activity", "Administration");
    GroupingStore store(Session());
    RecordScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-06-15"));
    screen.shown.name = QStringLiteral("Renamed");
    screen.shown.endDate = QStringLiteral("2026-12-31");
    ASSERT_TRUE(logic.save());
    EXPECT_EQ(db->probe().count("Groups", "GroupName = 'Renamed' AND IsGrouping = 1 AND "
                                          "EndDate = '2026-12-31'"),
              1);
    EXPECT_EQ(db->probe().count("Groups", "GroupName = 'Activity' AND IsGrouping = 0"), 1);
    // Another team's row with the same key cannot be reached.
    Session().CurrentTeam = QStringLiteral("OTHER");
    // The record ID is still the one just saved and only the session's team differs, so the
    // refusal comes from the team.
    EXPECT_EQ(store.update(logic.shownRecordID(), screen.shown), WriteOutcome::Failed);
}

TEST_F(Groupings, AQuantityThatIsNotANumberHeldIsNeverWritten)
{
    addGrouping("G1", "First");
    GroupingStore store(Session());
    RecordScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-06-15"));
    // A letter among the digits, two decimal marks, a sign alone and a number of twenty digits.
    // Each has to fail in the update and in the insert, and the changed name must not be written
    // either: the record is refused whole, not saved with a zero quantity.
    for (const char* typed : {"8S.00", "1,2,5", "-", "99999999999999999999"}) {
        SCOPED_TRACE(typed);
        // A copy is changed, so the record on the screen stays the same for the next text.
        GroupingRecord r = screen.shown;
        r.quantity = QString::fromLatin1(typed);
        r.name = QStringLiteral("Changed");
        EXPECT_EQ(store.update(logic.shownRecordID(), r), WriteOutcome::Failed);
        r.number = QStringLiteral("G2");
        EXPECT_EQ(store.insert(r), WriteOutcome::Failed);
        EXPECT_EQ(db->probe().count("Groups", "GroupName = 'Changed' OR GroupNumber = 'G2'"), 0);
    }
}

TEST_F(Groupings, MembersTotalAddAndRemove)
{
    addGrouping("G1", "First");
    addContact("CL001", "Alpha");
    addContact("CL002", "Beta");
    GroupingStore store(Session());
    RecordScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-06-15"));
    // The only grouping is shown on activation, so its empty member list has already arrived: a
    // count of 0 and a blank total.
    EXPECT_EQ(screen.memberCount, 0);
    EXPECT_EQ(screen.total, "");
    ASSERT_TRUE(logic.addMember(contactNumber("CL001"), "Alpha"));
    ASSERT_TRUE(logic.addMember(contactNumber("CL002"), "Beta"));
    // The quantities are set behind the logic's back, so the members must be read again before the
    // total can follow: 0.1 and 0.1 make 0.2.
    ASSERT_TRUE(db->probe().exec("UPDATE GroupMembers SET Quantity = 0.1"));
    logic.refreshMembers();
    EXPECT_EQ(screen.memberCount, 2);
    // The blanks and the decimal mark of the shown total are evened out so that the comparison
    // rests on the number alone.
    EXPECT_EQ(screen.total.trimmed().replace(',', '.'), "0.2");
    // The same number in other letter case is already a member.
    messages.clear();
    EXPECT_FALSE(logic.addMember(contactNumber("cl001").toLower(), "Alpha"));
    // This is the second message. QList::value returns an empty string when there is none, so a
    // missing message fails the comparison instead of reading past the list.
    EXPECT_EQ(messages.value(1), "This contact already is a member of the selected group.");
    // Remove then add again: two rows, one of them active.
    ASSERT_TRUE(logic.removeMembers({contactNumber("CL001")}));
    EXPECT_EQ(screen.memberCount, 1);
    ASSERT_TRUE(logic.addMember(contactNumber("CL001"), "Alpha"));
    // Removing retires the row and keeps it, and adding again writes a new one: two rows for the
    // contact, one of them active.
    EXPECT_EQ(db->probe().count("GroupMembers", "ContactNumber = ?", {contactNumber("CL001")}), 2);
    EXPECT_EQ(activeRows(contactNumber("CL001"), "G1"), 1);
}

// Mask 1 lets the type be viewed but lacks the 8 that the member list also needs, so the list is
// empty. The duplicate check must therefore look at the member rows themselves; if it relied on
// the list, the contact would seem to be free to add.
TEST_F(Groupings, AMemberOfAHiddenTypeIsStillAlreadyAMember)
{
    addGrouping("G1", "First");
    addContact("CL001", "Alpha");
    GroupingStore store(Session());
    ASSERT_EQ(store.addMember(contactNumber("CL001"), "G1"), WriteOutcome::Written);
    setRights(1); // the grid hides the type now
    EXPECT_EQ(store.members("G1")->rowCount(), 0);
    EXPECT_EQ(store.addMember(contactNumber("CL001"), "G1"), WriteOutcome::Duplicate);
    // Two users' adds that both passed their check: the index keeps one active row.
    EXPECT_FALSE(db->probe().exec(
        "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType) "
        "VALUES (?, ?, 'G1', '_Grouping_')",
        {kTeam, contactNumber("CL001")}));
    EXPECT_EQ(activeRows(contactNumber("CL001"), "G1"), 1);
}

// The mask goes into the slot of the tests' contact type, and listed tells whether contacts of
// that type may then appear. The member list and the selection list each have a table of these
// rows.
struct MaskRow {
    const char* name;
    int mask;
    bool listed;
    friend void PrintTo(const MaskRow& r, std::ostream* os) { *os << r.name; }
};

// Only 9, which is 1 + 8, lists the type. 7 holds the view right without the 8, 8 lacks the view
// right, and 16 has neither.
const MaskRow kMaskRows[] = {
    {"None", 0, false},
    {"ViewOnly", 1, false},
    {"ViewChangeAdd", 7, false},
    {"FollowUpsWithoutView", 8, false},
    {"ViewAndFollowUps", 9, true},
    {"ChequesOnly", 16, false},
};

class GroupingMasks : public Groupings, public ::testing::WithParamInterface<MaskRow>
{
};

TEST_P(GroupingMasks, ListsATypeOnlyWithViewAndMaskEight)
{
    addGrouping("G1", "First");
    addContact("CL001", "Alpha");
    GroupingStore store(Session());
    // The member is added under the rights from SetUp, before the mask under test is set, so the
    // row exists in each case and only the reading can hide it.
    ASSERT_EQ(store.addMember(contactNumber("CL001"), "G1"), WriteOutcome::Written);
    setRights(GetParam().mask);
    auto rs = store.members("G1");
    // A read that finds nothing still gives a recordset with 0 rows, so a missing one means
    // failure and must not pass for a hidden type.
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->rowCount(), GetParam().listed ? 1 : 0);
}

QUORVANE_CASE_ROWS(GroupingMasks, kMaskRows);

TEST_F(Groupings, AContactRemovedByAnotherUserIsNotAdded)
{
    addGrouping("G1", "First");
    addContact("CL001", "Alpha");
    GroupingStore store(Session());
    RecordScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-06-15"));
    // The contact disappears after the window was opened, so the add has to find out when it
    // writes. It must leave no member row that points to a missing contact.
    ASSERT_TRUE(db->probe().exec("DELETE FROM Contacts"));
    messages.clear();
    EXPECT_FALSE(logic.addMember(contactNumber("CL001"), "Alpha"));
    EXPECT_EQ(messages.value(1), "The Member could not be added.");
    EXPECT_EQ(db->probe().count("GroupMembers"), 0);
}

// Members of several groupings: G1 {A, B}, G2 {A, C}, G3 {B}.
class Selections : public Groupings
{
protected:
    void SetUp() override
    {
        // The base setup comes first, since it opens the database and signs in, and the rows below
        // need both.
        Groupings::SetUp();
        for (const char* g : {"G1", "G2", "G3"})
            addGrouping(g, g);
        addContact("CL001", "Alpha");
        addContact("CL002", "Beta");
        addContact("CL003", "Gamma");
        member("CL001", "G1");
        member("CL002", "G1");
        member("CL001", "G2");
        member("CL003", "G2");
        member("CL002", "G3");
        // A retired row of C in G1.
        member("CL003", "G1", 1);
    }
    void member(const char* numero, const char* group, int deleted = 0)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, "
            "Deleted) VALUES (?, ?, ?, '_Grouping_', ?)",
            {kTeam, contactNumber(numero), QString::fromLatin1(group), deleted}));
    }
    // Keeps the recordset's order, so a comparison checks the sorting as well as the contacts. A
    // failed read gives an empty list.
    QStringList numeros(const std::optional<core::Recordset>& rs)
    {
        QStringList out;
        if (rs)
            for (int r = 0; r < rs->rowCount(); ++r)
                out << rs->value(r, QStringLiteral("Numero")).toText();
        return out;
    }
};

// With all set, a contact must be an active member of each grouping named; otherwise one is
// enough. The expected numbers stand in the order of the contacts' names.
struct SelectionRow {
    const char* name;
    QStringList groupings;
    bool all;
    QStringList listed;
    friend void PrintTo(const SelectionRow& r, std::ostream* os) { *os << r.name; }
};

// CL001 is in G1 and G2: it is listed once for any of the two and is the only one for all of them.
// CL003 is active in G2 but retired in G1, so it does not count for both. Naming G3 twice is
// asking for one grouping; if it counted as two, CL002 could not meet it.
const SelectionRow kSelectionRows[] = {
    {"AnyOfTwo", {"G1", "G2"}, false, {"CL001", "CL002", "CL003"}},
    {"AllOfTwo", {"G1", "G2"}, true, {"CL001"}},
    // B has two rows in G1 and none in G2: two rows are not two groupings.
    {"AllCountsGroupingsNotRows", {"G2", "G1"}, true, {"CL001"}},
    {"AllOfOneIsAnyOfOne", {"G1"}, true, {"CL001", "CL002"}},
    {"AnyOfOne", {"G1"}, false, {"CL001", "CL002"}},
    {"NumbersInOtherCase", {"g1", "G3"}, true, {"CL002"}},
    {"TheSameGroupingTwice", {"G3", "G3"}, true, {"CL002"}},
};

class SelectionRows : public Selections, public ::testing::WithParamInterface<SelectionRow>
{
};

TEST_P(SelectionRows, ListsEachContactOnceByName)
{
    // A second active row of B in G1, as an older writer may have left it.
    ASSERT_TRUE(db->probe().exec("DROP INDEX UX_GroupMembers_Active"));
    // The index refuses a second active row for the same member, so this insert works only after
    // the drop. CL002 now has two active rows in G1: a count of rows would take it for a member of
    // two groupings and list it under AllOfTwo.
    member("CL002", "G1");
    GroupingStore store(Session());
    const SelectionRow& r = GetParam();
    EXPECT_EQ(numeros(store.selection(r.groupings, r.all)), r.listed);
}

QUORVANE_CASE_ROWS(SelectionRows, kSelectionRows);

// Here the view right is enough: 1 and 7 list the type, which the member list refuses without the
// 8. Masks 8 and 16 hold no view right and still list nothing.
const MaskRow kSelectionMaskRows[] = {
    {"None", 0, false},
    {"ViewOnly", 1, true},
    {"ViewChangeAdd", 7, true},
    {"FollowUpsWithoutView", 8, false},
    {"ViewAndFollowUps", 9, true},
    {"ChequesOnly", 16, false},
};

class SelectionMasks : public Selections, public ::testing::WithParamInterface<MaskRow>
{
};

TEST_P(SelectionMasks, ListsATypeWithAnyRightThatIncludesView)
{
    setRights(GetParam().mask);
    GroupingStore store(Session());
    const auto rs = store.selection({"G1", "G2"}, false);
    ASSERT_TRUE(rs);
    // G1 and G2 together have three contacts, all of the one type whose rights change, so the list
    // holds all three or none.
    EXPECT_EQ(rs->rowCount(), GetParam().listed ? 3 : 0);
}

QUORVANE_CASE_ROWS(SelectionMasks, kSelectionMaskRows);

// Members whose compared columns hold other letter cases (the team code, the contact number,
// the grouping's number and type, the contact type) or nulls: listed alike on both engines,
// by name then first name without regard to case, empty names first; a member row without a
// contact number stands for no contact.
TEST_F(Groupings, MembersInOtherCaseAndWithNullsListAlikeOnBothEngines)
{
    addGrouping("G1", "First");
    // The name is a FieldValue so that it can be null, and the type is passed in so that its
    // letter case can vary. The contact number itself is written in its usual case; the member
    // rows carry the variants.
    const auto contact = [&](const QString& numero, const FieldValue& name, const QString& first,
                             const QString& type) {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                           "ContactNumber, ContactName, FirstName) VALUES (?, ?, ?, ?, ?, ?)"),
            {kTeam, type, numero, contactNumber(numero), name, first}));
    };
    const auto member = [&](const FieldValue& contactNumber, const QString& team,
                            const QString& group, const QString& type) {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, "
                           "GroupType, Deleted) VALUES (?, ?, ?, ?, 0)"),
            {team, contactNumber, group, type}));
    };
    const QString type = clientType();
    contact("CL1", QStringLiteral("alpha"), QStringLiteral("Zed"), type);
    contact("CL2", QStringLiteral("ÉMILE"), QStringLiteral(""), type.toUpper());
    contact("CL3", FieldValue::null(), QStringLiteral("Nameless"), type);
    contact("CL4", QStringLiteral("ALPHA"), QStringLiteral("bob"), type.toLower());
    contact("CL5", QStringLiteral("Beta"), QStringLiteral(""), type);
    contact("CL6", QStringLiteral("émile"), QStringLiteral("Ann"), type);
    member(contactNumber("CL1"), kTeam, "G1", "_Grouping_");
    // This row differs in case in four columns at once: contact number, team, grouping number and
    // type. If one of them were compared exactly, CL2 would be missing from the list.
    member(contactNumber("CL2").toLower(), kTeam.toLower(), "g1", "_GROUPING_");
    member(contactNumber("CL3"), kTeam, "G1", "_grouping_");
    member(contactNumber("CL4").toUpper(), kTeam, "G1", "_Grouping_");
    member(contactNumber("CL5"), kTeam, "g1", "_Grouping_");
    member(contactNumber("CL6"), kTeam, "G1", "_Grouping_");
    member(FieldValue::null(), kTeam, "G1", "_Grouping_");
    // Another team's row of the same contact stays out.
    member(contactNumber("CL5"), QStringLiteral("OTHER"), "G1", "_Grouping_");

    // CL3 has a null name and comes first. CL4 and CL1 tie on "alpha", so the first names decide,
    // "bob" before "Zed". After "Beta" the two spellings of "émile" tie as well, and the empty
    // first name of CL2 goes before "Ann".
    const QStringList byName{"CL3", "CL4", "CL1", "CL5", "CL2", "CL6"};
    GroupingStore store(Session());
    const auto numeros = [](const std::optional<core::Recordset>& rs) {
        QStringList out;
        if (rs)
            for (int r = 0; r < rs->rowCount(); ++r)
                out << rs->value(r, QStringLiteral("Numero")).toText();
        return out;
    };
    EXPECT_EQ(numeros(store.members("g1")), byName);
    EXPECT_EQ(numeros(store.selection({"G1"}, false)), byName);
    // Both spellings name one grouping. If they counted as two, no contact would be a member of
    // all and the list would be empty.
    EXPECT_EQ(numeros(store.selection({"g1", "G1"}, true)), byName);
    const auto all = store.selection({"G1"}, true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->value(0, QStringLiteral("HitCount")).toInteger(), 1);
}

TEST_F(Selections, ANewGroupingOfTheListIsWrittenWholeOrNotAtAll)
{
    GroupingStore store(Session());
    RecordScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-06-15"));
    // The selection list is shown first, as the window would have it when its contacts are turned
    // into a new grouping.
    ASSERT_TRUE(logic.showSelections({"G1", "G2"}, false));
    ASSERT_EQ(logic.selectionList().rowCount(), 3);

    // Answered with a number any row of the team carries: refused, nothing written.
    screen.answerNumber = QStringLiteral("g3");
    screen.answerName = QStringLiteral("Copy");
    messages.clear();
    EXPECT_FALSE(logic.createFromSelection({contactNumber("CL001")}, false));
    EXPECT_EQ(messages.value(1),
              "This number already exists. Please select another number, then try again.");
    EXPECT_FALSE(logic.creating());

    // A member the batch cannot write (the same contact twice, which the index refuses) undoes
    // the grouping too.
    screen.answerNumber = QStringLiteral("NEW");
    messages.clear();
    // The grouping and the first CL001 row could be written by themselves; it is the second CL001
    // that fails. Zero rows in both tables show that the earlier writes are undone with it.
    EXPECT_FALSE(
        logic.createFromSelection({contactNumber("CL001"), contactNumber("CL001")}, false));
    EXPECT_EQ(messages.value(1), "The new Group could not be created. Nothing was saved.");
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = 'NEW'"), 0);
    EXPECT_EQ(db->probe().count("GroupMembers", "GroupNumber = 'NEW'"), 0);

    messages.clear();
    // NEW can be used again because the failed attempt left no row that carries it. The answered
    // name "Copy" is still set from above.
    ASSERT_TRUE(logic.createFromSelection(
        {contactNumber("CL001"), contactNumber("CL002"), contactNumber("CL003")}, false));
    EXPECT_EQ(messages.value(0), "Do you really want add ALL these members to a new group?");
    EXPECT_EQ(db->probe().count("Groups",
                                "GroupNumber = 'NEW' AND GroupName = 'Copy' AND IsGrouping = 1 "
                                "AND EndDate = '2050-01-01' AND NoOrganisme = ?",
                                {kTeam}),
              1);
    EXPECT_EQ(db->probe().count("GroupMembers",
                                "GroupNumber = 'NEW' AND Deleted = 0 AND GroupType = '_Grouping_'"),
              3);
    // After the write the logic moves on to the new grouping and shows its members, so the screen
    // holds 3 without a refresh by the test.
    EXPECT_EQ(logic.shownNumber(), "NEW");
    EXPECT_EQ(screen.memberCount, 3);
}

TEST_F(Selections, MemberSelectionWithNothingChosenIsRefusedBeforeAnyQuestion)
{
    GroupingStore store(Session());
    RecordScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-06-15"));
    messages.clear();
    EXPECT_FALSE(logic.createFromSelection({}, true));
    // The whole list is compared, so a question asked before the refusal would make the test fail.
    EXPECT_EQ(messages, QStringList{"Please select at least one Member, then try again"});
    Session().CurrentUserID = QStringLiteral("READONLY");
    // A contact is chosen this time, so it is the read-only user that stops the command.
    EXPECT_FALSE(logic.createFromSelection({contactNumber("CL001")}, true));
    // The three groupings are those from SetUp; neither call added one.
    EXPECT_EQ(db->probe().count("Groups"), 3);
}

} // namespace
