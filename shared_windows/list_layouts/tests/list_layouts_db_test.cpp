// The layout windows' rules on a real engine: saving and choosing layouts, who sees which, and
// what a stored layout may hold that the owner grid must not take as it stands.
#include "core/data/database_probe.h"
#include "core/data/schema.h"
#include "core/data/sql_data_server.h"
#include "core/testing/case_rows.h"
#include "core/testing/fake_data_server.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "shared_windows/list_layouts/form_list_layout_logic.h"
#include "shared_windows/list_layouts/list_layout_target.h"
#include "shared_windows/list_layouts_session.h"
#include "shared_windows/shared_windows_tables.h"

#include <gtest/gtest.h>
#include <memory>

using namespace quorvane;
using namespace quorvane::core;
using namespace quorvane::shared_windows;
using quorvane::testing::TestDatabase;

namespace
{

// What the window would show.
class FakeScreen : public FormListLayoutScreen
{
public:
    // The screen calls store what they are given, so a test can read the window's state without
    // any widgets. Calls that no test looks at do nothing.
    void showMode(ListLayoutMode m) override { mode = m; }
    void showLayouts(const Recordset& rs) override { listed = rs.rowCount(); }
    void clearCurrentLayout() override {}
    void showColumns(const QStringList& names, const QList<bool>& c) override
    {
        columns = names;
        checked = c;
    }
    // Assumes that showColumns has already filled the list; an index outside it is not allowed.
    void showColumnChecked(int column, bool c) override { checked[column] = c; }
    void clearCurrentColumn() override {}
    void showNameAndComment(const QString& n, const QString& c) override
    {
        name = n;
        comment = c;
    }
    void showPrivate(bool p) override { isPrivate = p; }
    void ResetToBlack() override { ++blackened; }
    void focusName() override {}
    void setWaitPointer(bool) override {}

    ListLayoutMode mode = ListLayoutMode::Add;
    // Starts at -1 so that a list never shown differs from an empty one, which gives 0.
    int listed = -1;
    QStringList columns;
    QList<bool> checked;
    QString name;
    QString comment;
    bool isPrivate = false;
    // Counts the calls instead of keeping a flag, so a test can show that no further call came
    // after a certain moment.
    int blackened = 0;
};

// An owner grid of `count` columns named Col0, Col1, ...: all shown, 1000 twips wide, in index
// order, sorted by Col0.
class FakeOwner : public ListLayoutTarget
{
public:
    explicit FakeOwner(int count)
    {
        for (int i = 0; i < count; ++i) {
            names.append(QStringLiteral("Col%1").arg(i));
            shown.append(true);
            grid.append(GridColumnLayout{1000, i});
        }
    }
    QStringList columnNames() const override { return names; }
    // value() gives false for a column outside the list, where plain indexing would not be
    // allowed.
    bool columnChecked(int c) const override { return shown.value(c); }
    void setColumnChecked(int c, bool on) override
    {
        shown[c] = on;
        ++ticks;
    }
    // The result is never nullopt here: a column outside the grid gives a default
    // GridColumnLayout.
    std::optional<GridColumnLayout> columnLayout(int c) const override { return grid.value(c); }
    QStringList sortWhitelist() const override { return names; }
    QString defaultSort() const override { return QStringLiteral("Col0 ASC"); }
    // The flag is copied before it is cleared, so a test can prove that it was set when the reset
    // was called. The ticks go into `applied` and not into `shown`, so the owner keeps its own
    // state when a layout is chosen.
    void ResetGridLayout(const QList<bool>& checked) override
    {
        ++resets;
        pendingAtReset = layout().LayoutPending;
        applied = checked;
        layout().LayoutPending = false;
    }
    // Reads the Contacts variables whatever kind of window is open, so pendingAtReset has a
    // meaning just in tests of the contact window.
    GridLayout& layout() const { return Session().moduleState<SharedWindowsSession>().Contacts; }

    QStringList names;
    QList<bool> shown;
    QList<GridColumnLayout> grid;
    QList<bool> applied;
    int ticks = 0;
    int resets = 0;
    bool pendingAtReset = false;
};

class ListLayouts : public ::testing::Test
{
protected:
    // The tables are registered before ensureSchema runs, since the tests read and write
    // ListFormats directly. The server clock has a fixed base, so the run does not depend on
    // today's date. The message handler collects the texts and answers Yes to a yes-or-no
    // question, so no test waits for a person.
    void SetUp() override
    {
        ResetSession();
        RegisterSharedWindowsTables(Schema::instance());
        db = std::make_unique<TestDatabase>();
        SessionState& s = Session();
        db->prepareSession(s);
        ASSERT_TRUE(db->probe().ensureSchema()) << db->probe().lastError().toStdString();
        s.ServerClockBase = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        s.CurrentTeam = QStringLiteral("ACME");
        s.SessionMachineID = QStringLiteral("4242");
        signInAs(QStringLiteral("ANNE"));
        SetMessageHandler([this](const MessageRequest& r) {
            messages.append(r.text);
            return r.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
        });
    }
    // The message handler goes first because it captures this fixture. Connections and the
    // session's server are released before the database is destroyed.
    void TearDown() override
    {
        SetMessageHandler({});
        SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        ResetSession();
        db.reset();
    }

    // Gives a user without the administration right, for whom the contact window covers 25
    // columns. A test that needs 35 sets the last digit of the permissions to 1 before it opens
    // its window.
    static void signInAs(const QString& user, const QString& team = QStringLiteral("ACME"))
    {
        Session().CurrentTeam = team;
        Session().CurrentUserID = user;
        Session().UserPermissions = QStringLiteral("01110");
    }

    // A window of that kind, shown by its owner and activated.
    std::unique_ptr<FormListLayoutLogic> open(FakeOwner& owner,
                                              ListLayoutKind kind = ListLayoutKind::Contacts)
    {
        // Loading comes before attaching and activating, as when an owner shows its window. The
        // logic is handed the owner's address, so the owner must live longer; tests declare it
        // first. Windows opened in one test share one FakeScreen, which shows whatever the latest
        // call left there.
        auto logic = std::make_unique<FormListLayoutLogic>(kind, Session(), screen);
        logic->Form_Load();
        logic->attach(&owner);
        logic->Form_Activate();
        return logic;
    }
    // A click on a row of the list.
    static void choose(FormListLayoutLogic& logic, int row)
    {
        // The click has to come before the row change: it permits the next change to load a
        // layout, and without it the change is ignored.
        logic.gridLists_RowClick();
        logic.gridLists_RowChange(row);
    }
    // Finds a row by name, so a test need not rely on the order of the list. Gives -1 for a name
    // that is not listed, and the first row where a name occurs twice.
    int rowOf(const FormListLayoutLogic& logic, const QString& name) const
    {
        const Recordset& rs = logic.layouts();
        for (int r = 0; r < rs.rowCount(); ++r) {
            if (rs.value(r, "ListName").toText() == name)
                return r;
        }
        return -1;
    }
    QStringList listedNames(const FormListLayoutLogic& logic) const
    {
        QStringList out;
        for (int r = 0; r < logic.layouts().rowCount(); ++r)
            out.append(logic.layouts().value(r, "ListName").toText());
        return out;
    }
    // A layout row written behind the windows' back.
    void storeRow(const QString& name, const FieldValue& checked, const FieldValue& widths,
                  const FieldValue& orders, const FieldValue& sort, int isPrivate = 0,
                  const QString& type = QStringLiteral("Contacts"),
                  const QString& team = QStringLiteral("ACME"),
                  const QString& author = QStringLiteral("ACME QuorMember ANNE"))
    {
        // Writes straight to the table, so a test can store NULL, short lists or texts that the
        // window itself would not write. The author is the team, the word QuorMember and the user
        // in one text, the form a saved layout has too.
        const bool stored = db->probe().exec(
            QStringLiteral("INSERT INTO ListFormats (NoOrganisme, ListType, ContactNumber, "
                           "ListName, ListChecked, ListWidths, ListOrders, ListSortSequence, "
                           "IsPrivate, Deleted) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            {team, type, author, name, checked, widths, orders, sort, isPrivate});
        // A failed ASSERT in a helper leaves the helper but not the test, so the test goes on
        // without the row after reporting the failure.
        ASSERT_TRUE(stored) << db->probe().lastError().toStdString();
    }
    GridLayout& contacts() { return Session().moduleState<SharedWindowsSession>().Contacts; }

    std::unique_ptr<TestDatabase> db;
    FakeScreen screen;
    QStringList messages;
};

TEST_F(ListLayouts, ASavedLayoutComesBackIntoTheOwnersGridAndAModifyRenamesThatRow)
{
    FakeOwner owner(25);
    // Column 3 is hidden, columns 0 and 2 swap places, and three widths differ from the usual
    // 1000. Column 24 is the last one covered, so its width of 90 shows that the range includes
    // its end.
    owner.shown[3] = false;
    owner.grid[0] = {2400, 2};
    owner.grid[2] = {725, 0};
    owner.grid[24] = {90, 24};
    auto window = open(owner);
    EXPECT_EQ(screen.listed, 0);
    EXPECT_EQ(window->mode(), ListLayoutMode::Add);
    EXPECT_EQ(Session().CurrentWindowName, QStringLiteral("ListContacts"));
    window->ListColumns_ItemCheck(3, false); // the user unticks it here too
    // The sort to be saved is taken from the shared variables, not asked of the owner, whose own
    // order is Col0 ASC.
    contacts().SortSequence = QStringLiteral("Col7 DESC");

    // The leading blanks are dropped on saving. The apostrophe must come back unchanged, so the
    // name has to reach the database as a value and not as part of the statement.
    ASSERT_TRUE(
        window->cmdSave_Click(QStringLiteral("  Anne's list"), QStringLiteral("for calls"), false));
    EXPECT_EQ(screen.listed, 1);
    EXPECT_EQ(window->mode(), ListLayoutMode::Add);
    const Recordset stored = db->probe().rows(
        QStringLiteral("SELECT ListName, ListChecked, ListWidths, ListOrders, ListSortSequence, "
                       "ContactNumber, LastUpdatedBy, MachineID FROM ListFormats"));
    ASSERT_EQ(stored.rowCount(), 1);
    EXPECT_EQ(stored.value(0, "ListName").toText(), QStringLiteral("Anne's list"));
    EXPECT_EQ(stored.value(0, "ContactNumber").toText(), QStringLiteral("ACME QuorMember ANNE"));
    EXPECT_EQ(stored.value(0, "LastUpdatedBy").toText(), QStringLiteral("ANNE"));
    EXPECT_EQ(stored.value(0, "MachineID").toText(), QStringLiteral("4242"));
    // Each entry is a blank and a number, the first one's blank included.
    EXPECT_EQ(stored.value(0, "ListChecked").toText().split(' ', Qt::SkipEmptyParts).size(), 25);
    // Entries stand in column order, so the 0 in fourth place is column 3. The widths below follow
    // the same rule: 2400 for column 0, 1000 for column 1 and 725 for column 2.
    EXPECT_TRUE(stored.value(0, "ListChecked").toText().startsWith(QStringLiteral(" 1 1 1 0 1")));
    EXPECT_TRUE(
        stored.value(0, "ListWidths").toText().startsWith(QStringLiteral(" 2400 1000 725")));
    EXPECT_TRUE(stored.value(0, "ListOrders").toText().startsWith(QLatin1Char(' ')));
    EXPECT_EQ(stored.value(0, "ListSortSequence").toText(), QStringLiteral("Col7 DESC"));

    // Another day: everything shown again, another order; the layout puts it back.
    FakeOwner later(25);
    // Emptied so that the widths, positions and sort checked below can come from nowhere but the
    // stored row.
    contacts() = GridLayout{};
    auto again = open(later);
    ASSERT_EQ(screen.listed, 1);
    choose(*again, 0);
    EXPECT_EQ(again->mode(), ListLayoutMode::Modify);
    EXPECT_EQ(screen.name, QStringLiteral("Anne's list"));
    EXPECT_EQ(screen.comment, QStringLiteral("for calls"));
    EXPECT_EQ(later.resets, 1);
    // The flag is already set when the owner is asked to reset, which is what keeps a real grid
    // from replacing the layout's sort while it is being applied.
    EXPECT_TRUE(later.pendingAtReset);
    EXPECT_FALSE(later.applied[3]);
    EXPECT_TRUE(later.applied[4]);
    EXPECT_EQ(later.ticks, 0) << "a layout is not copied to the owner item by item";
    EXPECT_EQ(contacts().ColumnTable[0].width, 2400);
    EXPECT_EQ(contacts().ColumnTable[0].order, 2);
    EXPECT_EQ(contacts().ColumnTable[24].width, 90);
    EXPECT_EQ(contacts().SortSequence, QStringLiteral("Col7 DESC"));

    // The chosen row is still the current one, so this save updates it; a window in Add mode would
    // have inserted a second row.
    ASSERT_TRUE(again->cmdSave_Click(QStringLiteral("Calls"), QStringLiteral("for calls"), false));
    const Recordset renamed =
        db->probe().rows(QStringLiteral("SELECT ListName, ContactNumber FROM ListFormats"));
    ASSERT_EQ(renamed.rowCount(), 1) << "a modify makes no copy";
    EXPECT_EQ(renamed.value(0, "ListName").toText(), QStringLiteral("Calls"));
}

TEST_F(ListLayouts, APrivateLayoutIsListedForItsAuthorOnlyAndAModifyKeepsTheAuthor)
{
    FakeOwner owner(25);
    auto anne = open(owner);
    // Each save puts the window back into Add mode, so the three calls insert three rows and the
    // repeated name is not taken for a change. The two rows stored directly differ from them in
    // one respect each, the team and the list type, and must not appear.
    ASSERT_TRUE(anne->cmdSave_Click(QStringLiteral("Mine"), QString(), true));
    ASSERT_TRUE(anne->cmdSave_Click(QStringLiteral("Ours"), QString(), false));
    ASSERT_TRUE(anne->cmdSave_Click(QStringLiteral("Ours"), QString(), false));
    storeRow(QStringLiteral("Theirs"), " 1", " 1", " 0", "", 0, "Contacts", "OTHERTEAM",
             "OTHERTEAM QuorMember ANNE");
    storeRow(QStringLiteral("Times"), " 1", " 1", " 0", "", 0, "TimeWorked");
    EXPECT_EQ(listedNames(*anne), (QStringList{"Mine", "Ours", "Ours"}))
        << "the same name twice is two layouts";

    // Bob is in the same team, so he sees Anne's shared layouts but not her private one. He may
    // also change a shared one, yet the row keeps Anne as its author, which decides who sees it
    // should it become private.
    signInAs(QStringLiteral("BOB"));
    auto bob = open(owner);
    EXPECT_EQ(listedNames(*bob), (QStringList{"Ours", "Ours"}));
    choose(*bob, 0);
    EXPECT_FALSE(screen.isPrivate);
    ASSERT_TRUE(bob->cmdSave_Click(QStringLiteral("Ours, by Bob"), QString(), false));
    EXPECT_EQ(db->probe()
                  .value(QStringLiteral("SELECT ContactNumber FROM ListFormats WHERE ListName = ?"),
                         {QStringLiteral("Ours, by Bob")})
                  .toText(),
              QStringLiteral("ACME QuorMember ANNE"));

    signInAs(QStringLiteral("ANNE"));
    auto anneAgain = open(owner);
    // Looked up by name, because Bob's renaming may have changed the order of the list.
    choose(*anneAgain, rowOf(*anneAgain, QStringLiteral("Mine")));
    EXPECT_TRUE(screen.isPrivate) << "a private layout ticks the private box";
}

TEST_F(ListLayouts, AModifyCannotReachAnotherTeamsRow)
{
    storeRow(QStringLiteral("Theirs"), " 1", " 1", " 0", "", 0, "Contacts", "OTHERTEAM",
             "OTHERTEAM QuorMember ANNE");
    storeRow(QStringLiteral("Ours"), " 1", " 1", " 0", "");
    FakeOwner owner(25);
    auto window = open(owner);
    choose(*window, 0);
    const qint64 theirs =
        db->probe()
            .value(QStringLiteral("SELECT ID FROM ListFormats WHERE ListName = ?"),
                   {QStringLiteral("Theirs")})
            .toInteger();
    ListFormatStore store(Session());
    ListFormatRecord record;
    record.name = QStringLiteral("Taken");
    // The store reports success although no row was changed: the result says that the statement
    // ran, not that it found a row. The name read back afterwards is what proves that the other
    // team's layout was left alone.
    ASSERT_TRUE(store.modify(theirs, record));
    EXPECT_EQ(db->probe()
                  .value(QStringLiteral("SELECT ListName FROM ListFormats WHERE ID = ?"), {theirs})
                  .toText(),
              QStringLiteral("Theirs"));
}

struct SortRow {
    const char* name;
    ListLayoutKind kind;
    const char* stored;
    const char* expected;
    friend void PrintTo(const SortRow& row, std::ostream* os) { *os << row.name; }
};

// A stored sort is accepted when its parts are column names of the owner with a plain direction,
// and it is then written again with the owner's own spelling: "col3 asc, COL4 desc" becomes "Col3
// ASC, Col4 DESC". Anything else, even with a known column in front, gives the default Col0 ASC as
// a whole. For the time-worked grid an empty sort or ContactName is first replaced by eContactName
// ASC.
const SortRow kSortRows[] = {
    {"OwnColumnKept", ListLayoutKind::Contacts, " Col3 DESC ", "Col3 DESC"},
    {"OwnColumnsAnyCase", ListLayoutKind::Contacts, "col3 asc, COL4 desc", "Col3 ASC, Col4 DESC"},
    {"StatementAfterTheName", ListLayoutKind::Contacts, "Col3; DROP TABLE ListFormats; --",
     "Col0 ASC"},
    {"Subquery", ListLayoutKind::Contacts, "(SELECT EncryptedPCode FROM Employes) ASC", "Col0 ASC"},
    {"CommentedDirection", ListLayoutKind::Contacts, "Col3 /* */ DESC", "Col0 ASC"},
    {"ColumnOfAnotherList", ListLayoutKind::Contacts, "Password ASC", "Col0 ASC"},
    {"Empty", ListLayoutKind::Contacts, "", "Col0 ASC"},
    {"TimeByPersonWhenEmpty", ListLayoutKind::TimeWorked, "", "eContactName ASC"},
    {"TimeByPersonForContactName", ListLayoutKind::TimeWorked, " ContactName ASC ",
     "eContactName ASC"},
    {"TimeKeepsAnotherSort", ListLayoutKind::TimeWorked, "Col2 DESC", "Col2 DESC"},
};

// Takes the database and helpers from ListLayouts and adds the parameter, so a row of the table
// runs against a fresh fixture.
class StoredSorts : public ListLayouts, public ::testing::WithParamInterface<SortRow>
{
};

TEST_P(StoredSorts, AreRebuiltFromTheOwnersColumns)
{
    const SortRow& row = GetParam();
    const ListLayoutFamily& family = ListLayoutFamily::of(row.kind);
    // Stored under the list type of the kind being tested; under another type the window would not
    // list the row.
    storeRow(QStringLiteral("Sorted"), " 1", " 1", " 0", QString::fromUtf8(row.stored), 0,
             family.listType);
    FakeOwner owner(52);
    // Puts eContactName among the owner's sortable columns. Without it, the sort by person would
    // not be found there and the owner's default would be used.
    owner.names[51] = QStringLiteral("eContactName");
    auto window = open(owner, row.kind);
    ASSERT_EQ(window->layouts().rowCount(), 1);
    choose(*window, 0);
    EXPECT_EQ(SharedGridLayout(row.kind).SortSequence, QString::fromUtf8(row.expected));
    // The stored text was never run as a statement: the table is still there with its one row.
    EXPECT_EQ(db->probe().value(QStringLiteral("SELECT COUNT(*) FROM ListFormats")).toInteger(), 1);
}

QUORVANE_CASE_ROWS(StoredSorts, kSortRows);

TEST_F(ListLayouts, AShortLayoutLeavesTheLastColumnsAndALongOneAppliesItsFirstEntries)
{
    // Written by an administrator (35 columns), read by a user with 25.
    QString wide, wideWidths;
    // Column i gets the width 100 + i, so a width tells which entry it came from: 124 must be
    // column 24. The ticks are off except for column 30, which lies outside the 25 columns of an
    // ordinary user.
    for (int i = 0; i < 35; ++i) {
        wide += i == 30 ? QStringLiteral(" 1") : QStringLiteral(" 0");
        wideWidths += QStringLiteral(" %1").arg(100 + i);
    }
    storeRow(QStringLiteral("A wide"), wide, wideWidths, QString(), "");
    storeRow(QStringLiteral("B short"), " 0 0", " 500 abc 7.9", " 4 -3", "");
    storeRow(QStringLiteral("C null"), FieldValue(), FieldValue(), FieldValue(), FieldValue());

    FakeOwner owner(35);
    auto window = open(owner);
    ASSERT_EQ(window->lastColumn(), 24);
    choose(*window, rowOf(*window, QStringLiteral("A wide")));
    EXPECT_EQ(window->columnsChecked().mid(0, 25), QList<bool>(25, false));
    EXPECT_TRUE(window->columnsChecked()[30]) << "beyond the user's columns: as it was";
    EXPECT_EQ(contacts().ColumnTable[24].width, 124);

    // The lists are shorter than the grid, and the columns they do not reach keep what the wide
    // layout left. Column 2 stays unticked and column 3 keeps 103, while the widths " 500 abc 7.9"
    // give 500, 0 and 7. A negative position such as -3 is stored as it stands.
    choose(*window, rowOf(*window, QStringLiteral("B short")));
    EXPECT_FALSE(window->columnsChecked()[1]);
    EXPECT_FALSE(window->columnsChecked()[2]) << "ran out: kept from the layout before";
    EXPECT_EQ(contacts().ColumnTable[0].width, 500);
    EXPECT_EQ(contacts().ColumnTable[1].width, 0) << "no number";
    EXPECT_EQ(contacts().ColumnTable[2].width, 7) << "fraction dropped";
    EXPECT_EQ(contacts().ColumnTable[3].width, 103);
    EXPECT_EQ(contacts().ColumnTable[1].order, -3);

    // NULL lists hold no entries, so ticks, widths and positions stay as they were. The owner is
    // still reset, for the third time, and the missing sort becomes its default.
    choose(*window, rowOf(*window, QStringLiteral("C null")));
    EXPECT_EQ(owner.resets, 3);
    EXPECT_EQ(contacts().ColumnTable[0].width, 500);
    EXPECT_EQ(contacts().SortSequence, QStringLiteral("Col0 ASC"));

    // An administrator covers 35 columns.
    Session().UserPermissions = QStringLiteral("01111");
    auto admin = open(owner);
    EXPECT_EQ(admin->lastColumn(), 34);
    choose(*admin, rowOf(*admin, QStringLiteral("A wide")));
    // The owner still shows all its columns, because FakeOwner's reset does not touch `shown`. The
    // unticked column 29 therefore comes from the layout and proves that entries past 24 are now
    // read.
    EXPECT_FALSE(admin->columnsChecked()[29]);
    EXPECT_TRUE(admin->columnsChecked()[30]);
    // The same row is modified, and its list is written with one entry for each of the columns 0
    // to 34.
    ASSERT_TRUE(admin->cmdSave_Click(QStringLiteral("A wide"), QString(), false));
    EXPECT_EQ(db->probe()
                  .value(QStringLiteral("SELECT ListChecked FROM ListFormats WHERE ListName = ?"),
                         {QStringLiteral("A wide")})
                  .toText()
                  .split(' ', Qt::SkipEmptyParts)
                  .size(),
              35);
}

TEST_F(ListLayouts, OnlyAClickInTheListChoosesALayout)
{
    storeRow(QStringLiteral("First"), " 0", " 1", " 0", "");
    storeRow(QStringLiteral("Second"), " 1", " 1", " 0", "");
    FakeOwner owner(25);
    auto window = open(owner);

    window->gridLists_RowChange(1); // filling the list, or a key
    EXPECT_EQ(owner.resets, 0);
    EXPECT_EQ(window->mode(), ListLayoutMode::Add);

    // The heading click takes back the permission given by the row click, so the row change that
    // follows, as after sorting the list, loads nothing.
    window->gridLists_RowClick();
    window->gridLists_HeaderClick();
    window->gridLists_RowChange(0);
    EXPECT_EQ(owner.resets, 0) << "a click on the heading loads nothing";

    choose(*window, 1);
    EXPECT_EQ(owner.resets, 1);
    // The permission was used up by the load before, so moving on with the keyboard leaves the
    // chosen layout in place.
    window->gridLists_RowChange(0);
    EXPECT_EQ(owner.resets, 1) << "one click, one layout";

    // Reading the list again also withdraws a click that has not been used, since filling the list
    // can itself change the current row.
    window->gridLists_RowClick();
    window->ReadLists();
    window->gridLists_RowChange(0);
    EXPECT_EQ(owner.resets, 1) << "refreshing the list loads nothing";
    EXPECT_EQ(screen.name, QStringLiteral("Second"));
}

TEST_F(ListLayouts, WithoutItsOwnerALayoutStaysInTheSharedVariables)
{
    storeRow(QStringLiteral("Hidden"), " 0 1", " 300 400", " 1 0", "Col1 DESC");
    FakeOwner owner(25);
    auto window = open(owner);
    // From here on the window holds no owner. A chosen layout is still written to the shared
    // variables, where it can be found later, but no grid is reset.
    window->detach();
    choose(*window, 0);
    EXPECT_EQ(owner.resets, 0);
    EXPECT_EQ(contacts().SortSequence, QStringLiteral("Col1 DESC"));
    EXPECT_EQ(contacts().ColumnTable[1].width, 400);
    // A tick without an owner must be accepted quietly and must not reach the grid that was
    // attached before.
    window->ListColumns_ItemCheck(1, false);
    EXPECT_EQ(owner.ticks, 0);
}

TEST_F(ListLayouts, TickingAColumnTicksItInTheOwnersList)
{
    FakeOwner owner(25);
    auto window = open(owner);
    window->ListColumns_ItemCheck(5, false);
    EXPECT_FALSE(owner.shown[5]);
    // Exactly one call: taking over the owner's ticks when the window opens must not send them
    // back to it.
    EXPECT_EQ(owner.ticks, 1);
}

struct NameRow {
    const char* name;
    ListLayoutKind kind;
    bool saved;
    friend void PrintTo(const NameRow& row, std::ostream* os) { *os << row.name; }
};

// The time-sheet window is the one kind whose family does not require a name.
const NameRow kNameRows[] = {
    {"Contacts", ListLayoutKind::Contacts, false},
    {"GroupMembers", ListLayoutKind::GroupMembers, false},
    {"TimeSheets", ListLayoutKind::TimeSheets, true},
    {"TimeWorked", ListLayoutKind::TimeWorked, false},
};

class BlankNames : public ListLayouts, public ::testing::WithParamInterface<NameRow>
{
};

TEST_P(BlankNames, AreRefusedExceptByTheTimeSheetWindow)
{
    // 52 columns, so that one owner can serve the four kinds, whose last columns differ.
    FakeOwner owner(52);
    auto window = open(owner, GetParam().kind);
    // The name is blanks and not empty, so it has to be trimmed before it is judged. The return
    // value and the number of rows must agree: refused means false and nothing stored.
    EXPECT_EQ(window->cmdSave_Click(QStringLiteral("   "), QString(), false), GetParam().saved);
    EXPECT_EQ(db->probe().value(QStringLiteral("SELECT COUNT(*) FROM ListFormats")).toInteger(),
              GetParam().saved ? 1 : 0);
    if (!GetParam().saved) {
        // Comparing the whole list also proves that the refusal is reported once and without
        // further messages.
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral(
                      "Please enter the name of this presentation format, then try again.")});
    }
}

QUORVANE_CASE_ROWS(BlankNames, kNameRows);

TEST_F(ListLayouts, TheReadOnlyUserSavesNothing)
{
    FakeOwner owner(25);
    // The permissions are the same as for the other users, so the refusal can come only from the
    // user ID. It has to be set before the window opens.
    signInAs(QStringLiteral("READONLY"));
    auto window = open(owner);
    EXPECT_FALSE(window->cmdSave_Click(QStringLiteral("Mine"), QString(), false));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(db->probe().value(QStringLiteral("SELECT COUNT(*) FROM ListFormats")).toInteger(), 0);
}

TEST_F(ListLayouts, AFailedSaveKeepsTheLayoutOnScreenAndSaysSo)
{
    storeRow(QStringLiteral("Kept"), " 1", " 1", " 0", "");
    FakeOwner owner(25);
    auto window = open(owner);
    choose(*window, 0);
    // Both counts are taken after the layout was chosen, since loading it may already have called
    // the screen.
    const int blackened = screen.blackened;
    const int listed = screen.listed;
    Session().MaxRetries = 1;
    // The server is exchanged after the layout has been read, so the save is what fails. The
    // database itself stays in place for TearDown.
    Session().dataServer = std::make_shared<core::testing::FakeDataServer>(); // answers nothing
    messages.clear();
    EXPECT_FALSE(window->cmdSave_Click(QStringLiteral("Renamed"), QString(), false));
    EXPECT_EQ(window->mode(), ListLayoutMode::Modify) << "not reset as after a save";
    EXPECT_EQ(screen.blackened, blackened) << "the edits stay marked";
    EXPECT_EQ(screen.listed, listed);
    ASSERT_FALSE(messages.isEmpty());
    // Just the last message is compared, because the failed data call may report something of its
    // own first.
    EXPECT_EQ(messages.last(),
              QStringLiteral("This presentation format could not be saved. Please try again."));
}

} // namespace
