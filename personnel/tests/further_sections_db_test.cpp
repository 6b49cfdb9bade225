// The hierarchy, groupings and equipment sections and the skill ratings on a real engine,
// through their logic with screens of the test's own.
#include "activities/activity_tables.h"
#include "contacts/contact_tables.h"
#include "contacts/contacts_session.h"
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"
#include "personnel/equipment/equipment_section_logic.h"
#include "personnel/file/form_hr_logic.h"
#include "personnel/groupings/groupings_section_logic.h"
#include "personnel/hierarchy/hierarchy_section_logic.h"
#include "personnel/personnel_tables.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::personnel;
using core::FieldValue;
using core::MsgAnswer;
using core::Session;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// These four values repeat the number addContact composes: team, type and Numero joined by single
// blanks. ACME, Employé and E1 give ACME Employé E1. Change one side alone and the logic is handed
// a contact that no row holds.
const QString kTeam = QStringLiteral("ACME");
const QString kEmployee = QStringLiteral("ACME Employé E1");
const QString kBoss = QStringLiteral("ACME Client C1");
const QString kSupplier = QStringLiteral("ACME Fournisseur F1");

// Each recorded value keeps the last thing the logic showed, except opened, which grows with each
// card. A test can therefore check both which cards were opened and that a later step opened no
// further one.
struct HierarchyFake : HierarchyScreen {
    void showParents(const core::Recordset& rows) override { parentRows = rows.rowCount(); }
    void showTree(const HierarchyNode& t) override { top = t; }
    void highlightParentRow(int) override {}
    void setEraseEnabled(bool) override {}
    void showRelation(const QString& t) override { relation = t; }
    void showRelationRed(bool r) override { red = r; }
    void setButtonCaption(const QString& c) override { caption = c; }
    void openContactCard(const QString& n) override { opened << n; }
    void setBusy(bool) override {}
    // Starts at -1 so that a list not yet shown differs from an empty one, which gives 0.
    int parentRows = -1;
    HierarchyNode top;
    QString relation;
    bool red = false;
    QString caption;
    QStringList opened;
};

// Keeps the row count, the current row and whether the editors appeared. What the boxes hold is
// read from the logic itself, through text() and isRed(), so the box calls are left empty.
struct GroupingsFake : GroupingsScreen {
    void showGroupingRows(const core::Recordset& rows) override { count = rows.rowCount(); }
    void setCurrentGroupingRow(int row) override { current = row; }
    void showEditors() override { editors = true; }
    void showBox(const QString&, const QString&) override {}
    void showBoxRed(const QString&, bool) override {}
    void setBusy(bool) override {}
    int count = -1;
    int current = -1;
    bool editors = false;
};

struct EquipmentFake : EquipmentScreen {
    void showAssetRows(const core::Recordset& rows) override { count = rows.rowCount(); }
    void highlightAssetRow(int row) override { highlighted = row; }
    void setSaveCaption(const QString& c) override { caption = c; }
    void showBox(const QString&, const QString&) override {}
    void showBoxColour(const QString&, AssetBoxColour) override {}
    void focusBox(const QString&) override {}
    void setBusy(bool) override {}
    // Caption and address are joined with a bar, so one string comparison checks both.
    void showWebPage(const QString& c, const QString& u) override { pages << c + "|" + u; }
    int count = -1;
    // Starts at -2 because -1 is a value the logic itself sends when no row is to be highlighted,
    // as it does for an empty list.
    int highlighted = -2;
    QString caption;
    QStringList pages;
};

// Only the further sections asked for are recorded. The skill tests look at the database and at
// the contacts session instead, so the other calls have nothing to do.
struct HrFake : HrScreen {
    void showSectionList(const QStringList&) override {}
    void selectListItem(int) override {}
    void showSection(HrSection) override {}
    void showRows(HrSection, const core::Recordset&) override {}
    void highlightRow(HrSection, int) override {}
    void setSaveCaption(HrSection, const QString&) override {}
    void showText(const QString&, const QString&) override {}
    void showIndex(const QString&, int) override {}
    void showColour(const QString&, FieldColour) override {}
    void showCaptionRed(const QString&, bool) override {}
    void focusControl(const QString&) override {}
    void setBusy(bool) override {}
    void letEventsRun() override {}
    bool mirrorDefaultAddress(const QString&, const CardAddress&) override { return true; }
    void showFurtherSection(HrSection s) override { further << s; }
    QList<HrSection> further;
};

// Fixture for tests that run the section logic against a real database under a logged-in Session.
// The inherited messages and answers stand for the person: questions take their reply from
// answers, and what was said is read back from messages or texts().
class FurtherSections : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The three modules register their tables in the one shared schema before the TestDatabase
        // is built. Keep that order, since the tests use tables of all three: Contacts, Groups,
        // GroupMembers, Inventory_WhereUsed and Assets.
        contacts::RegisterContactTables(core::Schema::instance());
        activities::RegisterActivityTables(core::Schema::instance());
        RegisterPersonnelTables(core::Schema::instance());
        db = std::make_unique<TestDatabase>();
        // Slots 10, 11 and 12 are also the indexes at which ContactTypeNames holds the client,
        // supplier and employee types, the three types of contact added below.
        QString rights = core::NewTeamAdministratorRights();
        for (int slot : {10, 11, 12})
            rights = core::WithRightsChar(rights, slot, 3);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // half-filled Session.
        ASSERT_TRUE(
            SessionBuilder(*db).team(kTeam).user(QStringLiteral("JDOE")).rights(rights).logIn());
        // The tests compare whole French messages and captions, so the language has to be set
        // before any section logic is built.
        Session().UiLanguage = QStringLiteral("FRENCH");
        addContact("Employé", "E1", "Jones", "Ann");
        // The client's name holds a blank, a dash and a blank, the same separator the tree puts
        // between number and name. A contact number taken by splitting the node's text would
        // therefore be unreliable, which the tree test relies on.
        addContact("Client", "C1", "Smith - Jones", "");
        addContact("Fournisseur", "F1", "Acier", "");
    }
    void TearDown() override
    {
        // The order matters. The opener may hold a lambda that refers to a finished test's locals,
        // so it goes first. The thread's connections are closed and the Session's server released
        // before the database they use is destroyed, and the base fixture is torn down last.
        core::SetUrlOpener({});
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    // An ASSERT in this helper returns from the helper alone, but the failure is still recorded as
    // fatal, so a failed insert during SetUp keeps the test body from running. Competences is left
    // out of the insert and stays null, which the skill tests count on.
    void addContact(const char* type, const char* numero, const char* name, const char* first)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, FirstName) VALUES (?, ?, ?, ?, ?, ?)"),
            {kTeam, QString::fromUtf8(type), QString::fromUtf8(numero),
             kTeam + ' ' + QString::fromUtf8(type) + ' ' + QString::fromUtf8(numero),
             QString::fromUtf8(name), QString::fromUtf8(first)}));
    }
    // Puts a contact on the card by writing the shared contacts state directly, with no card
    // window. The hierarchy logic takes the parent to add from here: the number decides which
    // contact it is, the name appears in the question.
    void showOnCard(const QString& number, const QString& name)
    {
        auto& hand = Session().moduleState<contacts::ContactsSession>();
        hand.LastContactNumber = number;
        hand.LastContactName = name;
    }
    // Counts through the probe and not through the logic under test. With no condition it counts
    // every row, including those marked Deleted, so a retired link still adds one.
    qint64 count(const QString& table, const QString& where = QString())
    {
        return db->probe().count(table, where);
    }
    std::unique_ptr<TestDatabase> db;
};

// ---- Hierarchy ----

TEST_F(FurtherSections, TheAddRulesWriteOnlyANewParentShownOnTheCard)
{
    HierarchyFake screen;
    HierarchySectionLogic logic(Session(), screen);
    logic.setContact(kEmployee, QStringLiteral("Ann Jones"));
    // Switches the section to its list of parents. With no link picked, the button is in its
    // adding mode, as the caption shows.
    logic.OptionWhereUsed_Click();
    EXPECT_EQ(screen.caption, QStringLiteral("&Ajouter un Parent"));

    // The cases run in order on one database, so linksAfter is a running total: 0, 0, 0, then 1
    // once the parent is accepted, and still 1 after the duplicate. The last case depends on the
    // link written by the one before it; reordering them breaks the table.
    const struct {
        const char* name;
        QString cardNumber;
        MsgAnswer answer;
        qint64 linksAfter;
        const char* message;
    } cases[] = {
        {"no contact on the card", QString(), MsgAnswer::Yes, 0,
         "Veuillez afficher la fiche du Parent, puis essayez à nouveau."},
        {"the file's own contact in another case", kEmployee.toUpper(), MsgAnswer::Yes, 0,
         "Veuillez afficher la fiche du Parent, puis essayez à nouveau."},
        {"No to the question", kBoss, MsgAnswer::No, 0,
         "Voulez vous vraiment ajouter le Parent 'Smith - Jones'"},
        {"a new parent", kBoss, MsgAnswer::Yes, 1,
         "Voulez vous vraiment ajouter le Parent 'Smith - Jones'"},
        {"a live duplicate", kBoss, MsgAnswer::Yes, 1, "Ce parent existe déjà."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showOnCard(c.cardNumber, QStringLiteral("Smith - Jones"));
        messages.clear();
        // The refused cases are given a Yes as well. If the logic did ask its question there, the
        // link would be written and the count would show it, so a count of 0 proves the refusal
        // and not a negative answer.
        answers = {c.answer};
        logic.cmdResetWhereUsed_Click();
        EXPECT_EQ(count("Inventory_WhereUsed"), c.linksAfter);
        ASSERT_FALSE(messages.empty());
        // Only the last message is compared. For the new parent that is the question itself, which
        // shows that a successful add says nothing afterwards.
        EXPECT_EQ(messages.back().text, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(screen.parentRows, 1);

    // A retired link blocks nothing: the same parent comes back as a new row.
    logic.gridClicked();
    // A row counts as picked only when the change follows a click on the grid, hence the pair of
    // calls. Without gridClicked the erase button would stay disabled.
    logic.rowChanged(0, QStringLiteral("ContactName"));
    EXPECT_TRUE(logic.eraseEnabled());
    logic.cmdEraseWhereUsed_Click();
    EXPECT_EQ(screen.parentRows, 0);
    EXPECT_FALSE(logic.eraseEnabled());
    answers = {MsgAnswer::Yes};
    logic.cmdResetWhereUsed_Click();
    EXPECT_EQ(screen.parentRows, 1);
    // Erasing only marks the row Deleted. After erase and add there are two rows, one retired and
    // one live, so the old row was neither removed nor revived.
    EXPECT_EQ(count("Inventory_WhereUsed"), 2);
    EXPECT_EQ(count("Inventory_WhereUsed", "Deleted = 1"), 1);
}

// One button serves two purposes: it adds the contact on the card, or, while changeMode() holds,
// rewrites the relation of the picked link. The mode follows the text typed, compared with the
// relation that link has stored.
TEST_F(FurtherSections, TheTwoModeButtonChangesThePickedLinksRelationAndKeepsAFailedOneRed)
{
    showOnCard(kBoss, QStringLiteral("Smith - Jones"));
    HierarchyFake screen;
    HierarchySectionLogic logic(Session(), screen);
    logic.setContact(kEmployee, QStringLiteral("Ann Jones"));
    logic.OptionWhereUsed_Click();
    logic.relationEdited(QStringLiteral("Chef d'équipe"));
    answers = {MsgAnswer::Yes};
    logic.cmdResetWhereUsed_Click();
    ASSERT_EQ(logic.parents().rowCount(), 1);

    // A click on a cell that is already current only arms; the next change picks.
    logic.gridClicked();
    logic.rowChanged(0, QStringLiteral("Numero"));
    // Picking through the Numero column also opened the parent's card. The same list, still of one
    // entry, shows further down that a disarmed move opens nothing.
    EXPECT_EQ(screen.opened, QStringList{kBoss});
    EXPECT_EQ(screen.relation, QStringLiteral("Chef d'équipe"));
    EXPECT_FALSE(logic.changeMode());
    logic.relationEdited(QStringLiteral("Mentor"));
    EXPECT_TRUE(logic.changeMode());
    EXPECT_EQ(screen.caption, QStringLiteral("&Modifier la Relation"));
    // Only a trailing blank separates this text from the stored relation. The comparison ignores
    // it, so the button falls back to adding mode; a longer or different word would keep it in
    // change mode.
    logic.relationEdited(QStringLiteral("Chef d'équipe "));
    EXPECT_FALSE(logic.changeMode());
    logic.relationEdited(QStringLiteral("Mentor"));
    // Kept to prove that the reload after the change selects the same link again, leaving it ready
    // to be erased without a new click.
    const qint64 id = logic.selectedLinkID();
    logic.cmdResetWhereUsed_Click();
    EXPECT_EQ(logic.parents().value(0, "Item_WhereUsedType").toText(), QStringLiteral("Mentor"));
    EXPECT_FALSE(logic.changeMode());
    EXPECT_EQ(logic.selectedLinkID(), id);
    EXPECT_TRUE(logic.eraseEnabled());

    // A heading click disarms: a keyboard move then picks nothing.
    logic.headingClicked();
    logic.rowChanged(0, QStringLiteral("Numero"));
    EXPECT_EQ(screen.opened.size(), 1);

    // The link gone under the window: the change fails, says so and keeps the text, red.
    ASSERT_TRUE(db->probe().exec("DROP TABLE Inventory_WhereUsed"));
    logic.relationEdited(QStringLiteral("Tuteur"));
    messages.clear();
    // Replies are queued ahead for the questions the failing save may put, so the press runs to
    // its end with nobody there to answer.
    answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    logic.cmdResetWhereUsed_Click();
    EXPECT_TRUE(screen.red);
    EXPECT_TRUE(logic.changeMode());
    // The typed text must survive the failure and the mode must stay as it was, so that the person
    // can press again without retyping.
    EXPECT_EQ(logic.relation(), QStringLiteral("Tuteur"));
    EXPECT_TRUE(texts().join('|').contains(QStringLiteral("n'a pas pu être enregistré")));
}

// Two logic objects share one Session and one database but keep their own lists, which is how two
// windows on the same file behave. Each therefore can hold a picked link that the other has since
// retired.
TEST_F(FurtherSections, ALinkRetiredInAnotherWindowIsNeitherRetiredAgainNorChanged)
{
    showOnCard(kBoss, QStringLiteral("Smith - Jones"));
    HierarchyFake mine, theirs;
    HierarchySectionLogic first(Session(), mine), second(Session(), theirs);
    for (HierarchySectionLogic* l : {&first, &second}) {
        l->setContact(kEmployee, QStringLiteral("Ann Jones"));
        l->OptionWhereUsed_Click();
    }
    answers = {MsgAnswer::Yes};
    first.cmdResetWhereUsed_Click();
    // The second list was loaded before the link existed, so it is loaded again here; otherwise it
    // would have no row to pick.
    second.OptionWhereUsed_Click();
    for (HierarchySectionLogic* l : {&first, &second}) {
        ASSERT_EQ(l->parents().rowCount(), 1);
        l->gridClicked();
        l->rowChanged(0, QStringLiteral("ContactName"));
    }
    first.cmdEraseWhereUsed_Click();
    EXPECT_EQ(mine.parentRows, 0);

    // The second window still lists the link: changing its relation writes nothing.
    messages.clear();
    second.relationEdited(QStringLiteral("Mentor"));
    ASSERT_TRUE(second.changeMode());
    second.cmdResetWhereUsed_Click();
    // The whole list of messages is compared, which also shows that changing a relation asks no
    // question first, unlike adding a parent.
    EXPECT_EQ(texts(),
              QStringList{QStringLiteral("Le lien de parenté n'a pas pu être enregistré.")});
    EXPECT_TRUE(theirs.red);
    // The retired row is still in the table, so an update by ID alone would reach it. The
    // condition looks for exactly that: a Deleted row carrying the new relation.
    EXPECT_EQ(count("Inventory_WhereUsed", "Deleted = 1 AND Item_WhereUsedType = 'Mentor'"), 0);

    // Nor is it retired again; the list then shows it gone.
    messages.clear();
    second.cmdEraseWhereUsed_Click();
    EXPECT_EQ(texts(),
              QStringList{QStringLiteral("Le lien de parenté n'a pas pu être enregistré.")});
    EXPECT_EQ(theirs.parentRows, 0) << "the list shows the link gone";
}

TEST_F(FurtherSections, TreeNodesCarryTheirContactWhateverTheirText)
{
    HierarchyFake screen;
    HierarchySectionLogic logic(Session(), screen);
    // Item_Number holds the child and Item_WhereUsed the parent, so both rows hang under the
    // employee. The first has an empty relation and shows no brackets; the second shows its
    // relation in brackets between the number and the name.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Inventory_WhereUsed (NoOrganisme, IsAContact, Item_Number, Item_WhereUsed, "
        "Item_WhereUsedType) VALUES ('ACME', 1, ?, ?, ''), ('ACME', 1, ?, ?, 'Sous-traitant')",
        {kBoss, kEmployee, kSupplier, kEmployee}));
    // A type whose display name holds a blank.
    Session().ContactTypeNames[11] = QStringLiteral("Big Supplier");
    logic.setContact(kEmployee, QStringLiteral("Ann Jones"));
    logic.OptionBOM_Click();
    EXPECT_EQ(screen.top.contactNumber, kEmployee);
    EXPECT_EQ(screen.top.text, Session().ContactTypeNames[12] + QStringLiteral(" E1 - Ann Jones"));
    // Children are read when a node is expanded, using the contact number the node carries. The
    // supplier has no links below it, so expanding it gives an empty list.
    const QList<HierarchyNode> children = logic.expand(screen.top);
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0].text,
              Session().ContactTypeNames[10] + QStringLiteral(" C1 - Smith - Jones"));
    EXPECT_EQ(children[0].contactNumber, kBoss);
    EXPECT_EQ(children[1].text, QStringLiteral("Big Supplier F1  [Sous-traitant]  Acier"));
    EXPECT_EQ(children[1].contactNumber, kSupplier);
    EXPECT_TRUE(logic.expand(children[1]).isEmpty());
    // Big Supplier F1 has a blank inside its type and C1 - Smith - Jones a dash inside its name,
    // yet both clicks open the right card because the number comes from contactNumber and not from
    // the text.
    logic.nodeClicked(children[0]);
    logic.nodeClicked(children[1]);
    EXPECT_EQ(screen.opened, (QStringList{kBoss, kSupplier}));
}

TEST_F(FurtherSections, TheReadOnlyUserBrowsesButWritesNothing)
{
    // Only the user's name is changed; the rights given in SetUp stay. The refusals below
    // therefore come from the name READONLY and not from a missing right.
    Session().CurrentUserID = QStringLiteral("READONLY");
    showOnCard(kBoss, QStringLiteral("Smith - Jones"));
    HierarchyFake h;
    HierarchySectionLogic hierarchy(Session(), h);
    hierarchy.setContact(kEmployee, QString());
    hierarchy.OptionWhereUsed_Click();
    // A valid parent is on the card, so the add would otherwise go as far as its question. What
    // stops it here is the read-only user.
    hierarchy.cmdResetWhereUsed_Click();
    hierarchy.cmdEraseWhereUsed_Click();
    GroupingsFake g;
    GroupingsSectionLogic groupings(Session(), g);
    groupings.show(kEmployee);
    groupings.cmdSaveGroupings_Click();
    EquipmentFake e;
    EquipmentSectionLogic equipment(Session(), e);
    equipment.show(kEmployee, QStringLiteral("Employé"));
    equipment.boxEdited(EquipmentSectionLogic::kAssetName, QStringLiteral("Laptop"));
    equipment.cmdSaveAsset_Click();
    HrFake hr;
    FormHRLogic file(Session(), hr);
    file.TxtContactNumber = kEmployee;
    file.Form_Load();
    file.UpdateSkills();
    // The counts cover the whole tables, and Competences is null for each contact added in SetUp,
    // so a write by any of the sections would show.
    EXPECT_EQ(count("Inventory_WhereUsed"), 0);
    EXPECT_EQ(count("Assets"), 0);
    EXPECT_EQ(count("Contacts", "Competences IS NOT NULL"), 0);
    int notices = 0;
    for (const auto& m : messages)
        notices += m.text.contains(QStringLiteral("READONLY"));
    // Adding, erasing, the grouping save and the equipment save; the skills say nothing.
    EXPECT_EQ(notices, 4) << texts().join('|').toStdString();
}

// ---- Groupings ----

class Groupings : public FurtherSections
{
protected:
    // Adds groups and memberships to the base data. Three groupings should be listed, and each of
    // the other rows breaks one condition: obsolete group, other team, not a grouping, retired
    // membership, or a membership of another type.
    void SetUp() override
    {
        FurtherSections::SetUp();
        const auto group = [this](const char* team, const char* number, int grouping,
                                  int obsolete) {
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, IsGrouping, Obsolete, "
                "StatusCode) VALUES (?, ?, ?, ?, ?, 'GRP')",
                {QString::fromLatin1(team), QString::fromLatin1(number),
                 QStringLiteral("G ") + QString::fromLatin1(number), grouping, obsolete}));
        };
        group("ACME", "10", 1, 0);
        group("ACME", "9", 1, 0);
        group("ACME", "00002", 1, 0);
        group("ACME", "OLD", 1, 1);
        group("ZETA", "Z1", 1, 0);
        group("ACME", "ACT", 0, 0);
        // Quantity is passed as a FieldValue so that one helper can store a number, a zero or a
        // null. Each membership belongs to the employee.
        const auto member = [this](const char* team, const char* number, const char* type,
                                   int deleted, const FieldValue& quantity) {
            ASSERT_TRUE(db->probe().exec(
                "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, "
                "Deleted, StatusCode, Quantity) VALUES (?, ?, ?, ?, ?, 'm', ?)",
                {QString::fromLatin1(team), kEmployee, QString::fromLatin1(number),
                 QString::fromLatin1(type), deleted, quantity}));
        };
        // The three live quantities are 2.5, null and 0. Null and 0 are both shown blank, so the
        // cells alone do not tell them apart.
        member("ACME", "10", "_Grouping_", 0, 2.5);
        member("ACME", "9", "_Grouping_", 0, FieldValue::null());
        member("ACME", "00002", "_Grouping_", 0, 0.0);
        member("ACME", "10", "_Grouping_", 1, 1.0);
        member("ACME", "OLD", "_Grouping_", 0, 1.0);
        member("ZETA", "Z1", "_Grouping_", 0, 1.0);
        member("ACME", "ACT", "Projet", 0, 1.0);
        // An activity membership with the grouping's number.
        member("ACME", "10", "Projet", 0, 4.0);
    }
    // Reads one column of a live membership. Number 10 occurs three times for the employee, so the
    // number is not enough: Deleted = 0 leaves out the retired row and the type separates the
    // grouping from the activity.
    QString stored(const char* column, const char* number, const char* type = "_Grouping_")
    {
        return db->probe()
            .value(QStringLiteral("SELECT ") + QString::fromLatin1(column) +
                       QStringLiteral(" FROM GroupMembers WHERE GroupNumber = ? AND GroupType = ? "
                                      "AND Deleted = 0"),
                   {QString::fromLatin1(number), QString::fromLatin1(type)})
            .toText();
    }
};

TEST_F(Groupings, ListsLiveGroupingsByTextAndSavesExactQuantities)
{
    GroupingsFake screen;
    GroupingsSectionLogic logic(Session(), screen);
    ASSERT_TRUE(logic.show(kEmployee));
    QStringList numbers;
    for (int r = 0; r < logic.rows().rowCount(); ++r)
        numbers << logic.rows().value(r, "GroupNumber").toText();
    // The order is that of text: 00002, then 10, then 9. Sorting by number would give 2, 9, 10.
    // The row indexes used below rest on this, row 1 being group 10.
    EXPECT_EQ(numbers, (QStringList{"00002", "10", "9"}));
    EXPECT_EQ(logic.rows().value(1, "MemberStatusCode").toText(), QStringLiteral("m"));
    EXPECT_EQ(logic.quantityCell(0), QString());
    EXPECT_EQ(logic.quantityCell(2), QString());
    EXPECT_FALSE(logic.quantityCell(1).isEmpty());

    // Nothing is saved before a row of this list is loaded.
    logic.cmdSaveGroupings_Click();
    EXPECT_EQ(stored("StatusCode", "10"), QStringLiteral("m"));

    logic.rowChanged(1);
    EXPECT_TRUE(screen.editors);
    EXPECT_EQ(logic.selectedGroupNumber(), QStringLiteral("10"));
    // The cases share one row and run in order. A comma is read as the decimal sign, so 1,25 gives
    // 1.25, and an empty box gives 0. The text 1.005 rounds up to 1.01, although the nearest
    // double lies just under 1.005 and plain binary rounding would give 1.00. The two last texts
    // leave that 1.01 in place.
    const struct {
        const char* typed;
        double stored;
    } quantities[] = {{"1,25", 1.25},
                      {"", 0},
                      {"7", 7},
                      // What is not a number is never written: the last quantity stays.
                      {"1.005", 1.01},
                      {"kg", 1.01},
                      {"3,5,7", 1.01}};
    for (const auto& q : quantities) {
        SCOPED_TRACE(q.typed);
        logic.boxEdited(GroupingsSectionLogic::kQuantityBox, QString::fromUtf8(q.typed));
        // Leading blanks are dropped and the rest is cut to 50 characters: the nine of O'Neil é
        // with its final blank, then 41 of the 60 x. The apostrophe and the accent must arrive
        // unchanged.
        logic.boxEdited(GroupingsSectionLogic::kStatusBox,
                        QStringLiteral("  O'Neil é ") + QString(60, QLatin1Char('x')));
        logic.cmdSaveGroupings_Click();
        // Both sides are brought to two decimals, so the comparison does not depend on how the
        // engine writes a number as text.
        EXPECT_EQ(core::FormatAmount(FieldValue(stored("Quantity", "10"))),
                  QString::number(q.stored, 'f', 2));
        EXPECT_EQ(stored("StatusCode", "10"),
                  (QStringLiteral("O'Neil é ") + QString(60, QLatin1Char('x'))).left(50));
        // The saved row stays current after each save, which lets the next case type into the
        // boxes without picking the row again.
        EXPECT_EQ(screen.current, 1);
    }
    // The activity's row of the same number is left alone.
    EXPECT_EQ(core::FormatAmount(FieldValue(stored("Quantity", "10", "Projet"))),
              QStringLiteral("4.00"));
    EXPECT_EQ(stored("StatusCode", "10", "Projet"), QStringLiteral("m"));

    // Another contact shown: the membership loaded from the former list is not saved.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, Deleted, "
        "Quantity) VALUES ('ACME', ?, '10', '_Grouping_', 0, 5)",
        {kBoss}));
    ASSERT_TRUE(logic.show(kBoss));
    ASSERT_EQ(logic.rows().rowCount(), 1);
    // Both contacts are members of group 10, so a save that kept the number from the former list
    // would find a row for either of them. The final count looks for 99 in the whole table and
    // would catch a write to either contact.
    logic.boxEdited(GroupingsSectionLogic::kQuantityBox, QStringLiteral("99"));
    logic.cmdSaveGroupings_Click();
    EXPECT_EQ(db->probe().count("GroupMembers", "Quantity = 99"), 0);
}

TEST_F(Groupings, AFailedSaveKeepsWhatWasTypedAndSaysSo)
{
    GroupingsFake screen;
    GroupingsSectionLogic logic(Session(), screen);
    ASSERT_TRUE(logic.show(kEmployee));
    logic.rowChanged(0);
    logic.boxEdited(GroupingsSectionLogic::kQuantityBox, QStringLiteral("12"));
    // The table goes after the row is loaded, so the load succeeds and only the save meets the
    // error.
    ASSERT_TRUE(db->probe().exec("DROP TABLE GroupMembers"));
    answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    logic.cmdSaveGroupings_Click();
    EXPECT_EQ(logic.text(GroupingsSectionLogic::kQuantityBox), QStringLiteral("12"));
    EXPECT_TRUE(logic.isRed(GroupingsSectionLogic::kQuantityBox));
    EXPECT_TRUE(texts().join('|').contains(QStringLiteral("n'ont pas pu être enregistrés")));
}

// ---- Equipment ----

TEST_F(FurtherSections, AnItemIsAddedThenChangedInOneRowFoundByItsKey)
{
    EquipmentFake screen;
    EquipmentSectionLogic logic(Session(), screen);
    // A fixed today supplies the year that a short date leaves out: 0315 is read as month 03, day
    // 15 and becomes 2026-03-15.
    logic.setToday([] { return QDate(2026, 6, 1); });
    logic.show(kEmployee, QStringLiteral("Employé"));
    EXPECT_EQ(screen.count, 0);
    EXPECT_EQ(screen.caption, QStringLiteral("&Ajouter"));
    EXPECT_EQ(screen.highlighted, -1);

    // Two items saved within the same second: each save finds its own row.
    for (const char* name : {"Écran d'O'Brien", "Clavier"}) {
        // After a save the logic is in change mode on the saved row. Without this reset the second
        // name would overwrite the first item instead of adding another.
        logic.cmdResetAsset_Click();
        logic.boxEdited(EquipmentSectionLogic::kAssetName, QString::fromUtf8(name));
        logic.boxEdited(EquipmentSectionLogic::kWarranty, QStringLiteral("0315"));
        ASSERT_TRUE(logic.warrantyLeft());
        EXPECT_EQ(logic.text(EquipmentSectionLogic::kWarranty), QStringLiteral("2026-03-15"));
        logic.cmdSaveAsset_Click();
        EXPECT_FALSE(logic.adding());
        EXPECT_EQ(screen.caption, QStringLiteral("&Modifier"));
        // The highlighted row must carry the name just saved. Had the save looked for its row by
        // time, the two items could be mistaken for each other.
        EXPECT_EQ(logic.rows().value(screen.highlighted, "AssetName").toText(),
                  QString::fromUtf8(name));
    }
    const qint64 id = logic.selectedAssetID();
    logic.boxEdited(EquipmentSectionLogic::kWarranty, QString());
    // Type 600 characters and 500 are stored; the text is cut and the save goes through.
    logic.boxEdited(EquipmentSectionLogic::kDescription, QString(600, QLatin1Char('d')));
    logic.cmdSaveAsset_Click();
    EXPECT_EQ(logic.selectedAssetID(), id);
    EXPECT_EQ(count("Assets"), 2);
    // No date is stored empty, shown blank and sorted after every dated item.
    EXPECT_EQ(db->probe().value("SELECT WarrantyEndDate FROM Assets WHERE ID = ?", {id}).toText(),
              QString());
    EXPECT_EQ(db->probe()
                  .value("SELECT LENGTH(AssetDescription) FROM Assets WHERE ID = ?", {id})
                  .toInteger(),
              500);
    ASSERT_EQ(logic.rows().rowCount(), 2);
    // The item just changed has lost its date and comes second, after the one still dated
    // 2026-03-15. It keeps its ID, so it was updated in place.
    EXPECT_EQ(logic.rows().value(1, "ID").toInteger(), id);
    EXPECT_EQ(EquipmentSectionLogic::warrantyCell(logic.rows().value(1, "WarrantyEndDate")),
              QString());
    // The date 1900-01-01 is also shown as a blank cell, the same as an empty one.
    EXPECT_EQ(EquipmentSectionLogic::warrantyCell(FieldValue(QStringLiteral("1900-01-01"))),
              QString());

    // A fresh showing arms row loading without emptying the boxes; a heading click disarms.
    logic.show(kEmployee, QStringLiteral("Employé"));
    logic.headingClicked();
    logic.cellChanged(0);
    // The ID is still that of the second item, although row 0 holds the first: the change after a
    // heading click loaded nothing. The click on the grid below arms the list again, and the same
    // call then loads row 0.
    EXPECT_EQ(logic.selectedAssetID(), id);
    logic.gridClicked();
    logic.cellChanged(0);
    EXPECT_EQ(logic.text(EquipmentSectionLogic::kAssetName), QString::fromUtf8("Écran d'O'Brien"));
}

// When the answer to a commit is lost, the logic cannot know whether the row exists. It must find
// that out before the next save: a plain insert would make a second row, and a message that
// nothing was saved would be wrong.
TEST_F(FurtherSections, AnItemWhoseEveryAnswerWasLostIsSettledBeforeItsNextSave)
{
    // Each save's commit is carried out; more answers are lost than a press has tries, and the
    // service may be down through the next press.
    const auto road = Session().dataServer;
    // Wraps the real server, so statements do reach the database. lose makes answers disappear and
    // down makes the service unreachable, each for the number given.
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    Session().dataServer = losing;
    const int tries = Session().MaxRetries;
    EquipmentFake screen;
    EquipmentSectionLogic logic(Session(), screen);
    logic.setToday([] { return QDate(2026, 6, 1); });
    logic.show(kEmployee, QStringLiteral("Employé"));
    // Looks for the message that states the item was not saved. It must not appear in these
    // scenes, because the row is in the table.
    const auto toldNotSaved = [this] {
        return texts().join('|').contains(QStringLiteral("n'a pas pu être enregistré"));
    };
    // The name goes straight into the SQL text, so use it only with names that hold no apostrophe.
    const auto named = [this](const char* name) {
        return count("Assets", QStringLiteral("AssetName = '%1'").arg(QString::fromUtf8(name)));
    };
    // Brings about the uncertain state: the row Perceuse is stored, while the person is told only
    // that it may have been. It expects an empty Assets table, which is why the scenes before the
    // last end by deleting the rows.
    const auto first = [&] {
        logic.cmdResetAsset_Click();
        logic.boxEdited(EquipmentSectionLogic::kAssetName, QStringLiteral("Perceuse"));
        losing->lose = tries + 1;
        messages.clear();
        logic.cmdSaveAsset_Click();
        EXPECT_EQ(count("Assets"), 1);
        EXPECT_TRUE(texts().join('|').contains(QStringLiteral("peut-être été mémorisée")))
            << texts().join('|').toStdString();
        EXPECT_FALSE(toldNotSaved());
    };
    // What must hold once the doubt is settled: one row, under the latest name, with the logic in
    // change mode on that row's own ID.
    const auto storedAs = [&](const char* name) {
        EXPECT_EQ(count("Assets"), 1);
        EXPECT_EQ(named(name), 1);
        EXPECT_FALSE(logic.adding());
        EXPECT_EQ(screen.caption, QStringLiteral("&Modifier"));
        EXPECT_EQ(db->probe().value("SELECT ID FROM Assets").toInteger(), logic.selectedAssetID());
    };
    {
        SCOPED_TRACE("an edit and the button");
        first();
        // The name changes between the two presses, so the stored row cannot be recognised by what
        // the boxes now hold. One row named Scie shows that the earlier row was found and updated.
        logic.boxEdited(EquipmentSectionLogic::kAssetName, QStringLiteral("Scie"));
        messages.clear();
        logic.cmdSaveAsset_Click();
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("Scie");
        ASSERT_TRUE(db->probe().exec("DELETE FROM Assets"));
    }
    {
        SCOPED_TRACE("the service down through the next press");
        first();
        logic.boxEdited(EquipmentSectionLogic::kAssetName, QStringLiteral("Scie"));
        // Far more than a press can use up, so the service stays away for the whole press. The
        // doubt has to outlast it, and the press after it settles the item.
        losing->down = 1000;
        messages.clear();
        logic.cmdSaveAsset_Click();
        losing->down = 0;
        EXPECT_EQ(count("Assets"), 1);
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        EXPECT_FALSE(texts().isEmpty()) << "the person is told the save is still unknown";
        messages.clear();
        logic.cmdSaveAsset_Click();
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("Scie");
        ASSERT_TRUE(db->probe().exec("DELETE FROM Assets"));
    }
    {
        SCOPED_TRACE("a new item in the same window");
        first();
        // Starting a new item must cut the tie with the unsettled one. Scie then becomes a second
        // row and Perceuse keeps its name; were the tie kept, Perceuse would be renamed and only
        // one row would remain.
        logic.cmdResetAsset_Click();
        EXPECT_TRUE(logic.adding());
        logic.boxEdited(EquipmentSectionLogic::kAssetName, QStringLiteral("Scie"));
        logic.cmdSaveAsset_Click();
        EXPECT_EQ(count("Assets"), 2);
        EXPECT_EQ(named("Perceuse"), 1);
        EXPECT_EQ(named("Scie"), 1);
        EXPECT_EQ(screen.count, 2);
    }
    Session().dataServer = road;
}

TEST_F(FurtherSections, AWarrantyThatIsNoDateIsRefusedOnLeavingAndOnSaving)
{
    EquipmentFake screen;
    EquipmentSectionLogic logic(Session(), screen);
    logic.show(kEmployee, QStringLiteral("Employé"));
    // One text has a month 13, the other a 31 February, so both the form and the calendar are
    // checked.
    for (const char* typed : {"2026-13-01", "31/02"}) {
        SCOPED_TRACE(typed);
        messages.clear();
        logic.boxEdited(EquipmentSectionLogic::kWarranty, QString::fromUtf8(typed));
        EXPECT_FALSE(logic.warrantyLeft());
        logic.cmdSaveAsset_Click();
        // Leaving the box and pressing the button are counted together: the two refusals give one
        // message, not two.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  QStringLiteral("Cette date est invalide. Veuillez la corriger puis essayez à "
                                 "nouveau."));
        EXPECT_EQ(count("Assets"), 0);
    }
}

TEST_F(FurtherSections, LinksOpenDocumentsAndPagesButNeverPrograms)
{
    Session().TeamWebRoots[1] = QStringLiteral("\\\\srv\\docs\\");
    QList<QUrl> opened;
    // Collects the addresses instead of starting anything, and returns true as an opener that
    // succeeded. It refers to a local list, so it must not outlive the test; TearDown clears it.
    core::SetUrlOpener([&opened](const QUrl& u) {
        opened << u;
        return true;
    });
    EquipmentFake screen;
    EquipmentSectionLogic logic(Session(), screen);
    const auto open = [&](const QString& link) {
        logic.boxEdited(EquipmentSectionLogic::kUrl, link);
        logic.txtAssetURL_DblClick();
    };
    // A link may start with the number of a web root. Here 1 is replaced by the root set above,
    // and the resulting share path is opened as an smb address. The link starting with 2 goes to
    // the screen as a page, and the blank one opens nothing.
    open(QStringLiteral("1\\\\guide.pdf"));
    open(QStringLiteral("2//page"));
    open(QStringLiteral("  "));
    messages.clear();
    // The link is 256 characters long and .exe are its last four, so only a check of the full text
    // recognises the program.
    open(QStringLiteral("//srv/tools/") + QString(240, QLatin1Char('p')) + QStringLiteral(".exe"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("smb://srv/docs/guide.pdf"));
    EXPECT_EQ(screen.pages,
              QStringList{QStringLiteral("Base de Savoir pour l'Équipe ACME|2//page")});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Ce lien mène à un programme, qui n'est pas lancé d'ici."));
}

// ---- Skill ratings ----

TEST_F(FurtherSections, SkillsAreWrittenOnlyIntoTheirOwnContactAndOnlyWhenTheyChanged)
{
    auto& hand = Session().moduleState<contacts::ContactsSession>();
    // The stored ratings are a text of 67 characters. In odd, position 0 holds a rating and
    // position 18, a separator, holds a character that does not belong there; writing the text in
    // its layout turns that one back into a blank.
    const QString blanks(67, QLatin1Char(' '));
    QString odd = blanks;
    odd[0] = QLatin1Char('2');
    odd[18] = QLatin1Char('#');
    HrFake screen;
    FormHRLogic file(Session(), screen);
    const auto openFile = [&](const QString& number) {
        file.TxtContactNumber = number;
        file.Form_Load();
        file.Form_Activate();
        file.UpdateSkills();
    };
    const auto competences = [&](const QString& number) {
        return db->probe()
            .value("SELECT Competences FROM Contacts WHERE ContactNumber = ?", {number})
            .toText();
    };

    // The card showed nothing yet: one write of 67 blanks, then nothing more.
    openFile(kEmployee);
    EXPECT_EQ(competences(kEmployee), blanks);
    EXPECT_EQ(hand.LastContactSkills, blanks);
    EXPECT_EQ(hand.LastContactSkillsOwner, kEmployee);
    // Plants a marker behind the logic's back. It survives the next call only if UpdateSkills sees
    // that nothing changed since its last write and sends nothing.
    ASSERT_TRUE(db->probe().exec("UPDATE Contacts SET Competences = 'x' WHERE ContactNumber = ?",
                                 {kEmployee}));
    file.UpdateSkills();
    EXPECT_EQ(competences(kEmployee), QStringLiteral("x"));

    // The card shows another contact whose text has a character in a separator: its ratings
    // are never written into the file's contact, nor anywhere.
    hand.LastContactSkills = odd;
    // Only the owner differs from the file's contact here. Further down the same text is written
    // once the owner is the employee, so it is the owner that decides.
    hand.LastContactSkillsOwner = kBoss;
    file.Form_Activate();
    file.UpdateSkills();
    EXPECT_EQ(competences(kEmployee), QStringLiteral("x"));
    EXPECT_EQ(competences(kBoss), QString());

    // The file's own ratings are rewritten in the layout, with the team's audit stamp.
    hand.LastContactSkillsOwner = kEmployee;
    file.Form_Activate();
    file.UpdateSkills();
    QString packed = odd;
    packed[18] = QLatin1Char(' ');
    EXPECT_EQ(competences(kEmployee), packed);
    EXPECT_EQ(db->probe()
                  .value("SELECT LastUpdatedBy FROM Contacts WHERE ContactNumber = ?", {kEmployee})
                  .toText(),
              QStringLiteral("JDOE"));

    // A failed write leaves LastContactSkills as it was, so that the next call sends it again.
    hand.LastContactSkills = odd;
    file.Form_Activate();
    // Clears the ratings first, so that the packed text found at the end can only come from the
    // repeated write.
    ASSERT_TRUE(db->probe().exec("UPDATE Contacts SET Competences = NULL"));
    // Renamed, not dropped: the write fails, yet the rows come back afterwards for the second
    // attempt to reach.
    ASSERT_TRUE(db->probe().exec("ALTER TABLE Contacts RENAME TO ContactsAway"));
    answers = {MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes};
    file.UpdateSkills();
    EXPECT_EQ(hand.LastContactSkills, odd);
    ASSERT_TRUE(db->probe().exec("ALTER TABLE ContactsAway RENAME TO Contacts"));
    // Called again with no Form_Activate in between. The ratings kept from the failed call are
    // enough, and after success LastContactSkills takes the cleaned text.
    file.UpdateSkills();
    EXPECT_EQ(competences(kEmployee), packed);
    EXPECT_EQ(hand.LastContactSkills, packed);
}

TEST_F(FurtherSections, ASectionSwitchWritesTheSkillsBeforeShowingTheSection)
{
    HrFake screen;
    FormHRLogic file(Session(), screen);
    file.TxtContactNumber = kEmployee;
    file.Form_Load();
    file.Form_Activate();
    // The entry is looked up by its caption, so the test does not depend on its place in the list.
    // indexOf gives -1 when the caption is absent, and the assertion stops the test before that is
    // passed on as a row.
    const int at = int(file.listItems().indexOf(QStringLiteral("Hiérarchie")));
    ASSERT_GE(at, 0);
    file.ListHR_Click(at);
    EXPECT_EQ(screen.further, QList<HrSection>{HrSection::Hierarchy});
    // Competences starts out null for the contacts added in SetUp, and this test makes no
    // UpdateSkills call of its own. The one filled row shows that the ratings were written on the
    // way to the Hierarchy section.
    EXPECT_EQ(count("Contacts", "Competences IS NOT NULL"), 1);
}

} // namespace
