// The groupings window offscreen: it opens on the grouping just before the first current one
// and lists its members with their total.
#include "activities/tests/activity_support.h"
#include "contacts/contacts_session.h"
#include "core/data/request_envelope.h"
#include "core/data/sql_data_server.h"
#include "core/testing/window_fixture.h"
#include "core/ui/entry_functions.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/rights_string.h"
#include "core/values/typed_number.h"
#include "groupings/groupings_form.h"
#include "groupings/groupings_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace quorvane;
using core::Session;

namespace
{

// Each test gets a new database, a signed-in session, the registered groupings module and a host
// that can open its windows. A window test first inserts its rows through db->probe(), then has
// the host open "GroupingsForm", drives the real widgets with synthetic mouse and key events, and
// compares what they show with what the probe reads back. Session() is global, so tests change
// rights in it before the window opens, and TearDown takes its data server away again.
class GroupingsWindow : public quorvane::testing::WindowFixture
{
protected:
    // The order matters: the tables are registered before the database is made, and signing in
    // needs that database. A failed ASSERT returns from here at once and gtest then skips the test
    // body but still runs TearDown, which therefore has to cope with a null host.
    void SetUp() override
    {
        WindowFixture::SetUp();
        activities::testing::RegisterTables();
        db = std::make_unique<quorvane::testing::TestDatabase>();
        ASSERT_TRUE(activities::testing::SignIn(*db));
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        groupings::RegisterModule(registry);
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    // Takes things down in the reverse order of SetUp: the windows go first, then this thread's
    // connections and the session's data server, and the database they were opened on goes last.
    void TearDown() override
    {
        host.reset();
        // Widgets released with deleteLater are destroyed only when their DeferredDelete event is
        // delivered. No event loop runs between tests, so without this call they could outlive the
        // database.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }
    // The name is derived from the number, so "NEXT" is stored as "Name NEXT", and each row
    // carries the amount 2.5. The ASSERT leaves only this helper: a failed insert marks the test
    // as failed, but the caller goes on.
    void addGrouping(const QString& number, const QString& end)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, "
                           "IsGrouping, Montant) VALUES ('ACME', ?, ?, ?, 1, 2.5)"),
            {number, QStringLiteral("Name ") + number, end}));
    }

    // Stores the short form, such as "CL001", in Numero and the full key built by number() in
    // ContactNumber. Membership rows refer to the full key.
    void addContact(const QString& numero, const QString& name)
    {
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral(
                "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                "ContactNumber, ContactName, FirstName) VALUES ('ACME', ?, ?, ?, ?, '')"),
            {type(), numero, number(numero), name}));
    }
    // This name hides the fixture's own type() helper for typing into a widget, so tests have to
    // call that one as WindowFixture::type.
    QString type() const { return Session().ContactTypeNamesFr[10]; }
    // Builds the full contact key from organisation, contact type and short number, separated by
    // single spaces: "CL001" becomes "ACME", the type name, then "CL001". Contacts, memberships
    // and the session's last contact must all use this same form to match.
    QString number(const QString& numero) const
    {
        return QStringLiteral("ACME ") + type() + QLatin1Char(' ') + numero;
    }
    // Types the number and name into the next new-grouping dialog and accepts it.
    void fillNextNewGrouping(const QString& number, const QString& name)
    {
        // Call this before the action that opens the dialog, because a modal dialog holds that
        // action until it closes. The timer fires inside the dialog's own event loop. If the
        // dialog never comes, the timer keeps polling until timerOwner is destroyed with the
        // fixture.
        auto* timer = new QTimer(&timerOwner);
        timer->setInterval(10);
        // The number and name are captured by value because this helper has returned long before
        // the timer fires. Another modal window, such as a message box, is left alone and the
        // polling goes on.
        QObject::connect(timer, &QTimer::timeout, timer, [timer, number, name] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("NewGroupingForm"))
                return;
            // Stopped before any typing, since the simulated input can process events and a second
            // tick would type into the dialog again. The timer is still running its own slot here,
            // hence deleteLater instead of delete.
            timer->stop();
            timer->deleteLater();
            QTest::keyClicks(find<QLineEdit>(modal, "TxtGroupNumber"), number);
            QTest::keyClicks(find<QLineEdit>(modal, "TxtGroupName"), name);
            QTest::mouseClick(find<QPushButton>(modal, "cmdAccept"), Qt::LeftButton);
        });
        timer->start();
    }
    // What the card leaves behind when it shows a contact.
    void showOnCard(const QString& numero, const QString& name)
    {
        // Writes straight into the contacts module's session state, with no card window open.
        // LastContactNumber takes the full key from number(), not the short one.
        auto& hand = Session().moduleState<contacts::ContactsSession>();
        hand.LastContactNumber = number(numero);
        hand.LastContactName = name;
    }
    // visualRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // grid itself. The row must be scrolled into view for the click to land on it.
    static void clickRow(QAbstractItemView* grid, int row, int column = 0)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // A file that cannot be opened gives an empty array. Splitting that yields a single empty
    // line, so a missing export fails the line count in the test instead of crashing it.
    static QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared before the host so that, even without TearDown, reverse destruction would drop the
    // windows before their database.
    std::unique_ptr<quorvane::testing::TestDatabase> db;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
    QObject timerOwner;
};

// The rows go in out of date order, so the expected position has to come from the window's own
// sorting and not from the order of insertion.
TEST_F(GroupingsWindow, OpensOnTheRowBeforeTheFirstCurrentGrouping)
{
    addGrouping("PAST", "2000-01-01");
    addGrouping("NEXT", "2999-01-01");
    addGrouping("NONE", "2050-01-01");
    // The cast gives null both when no window was opened and when it is of another type, so the
    // ASSERT below covers both cases.
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    EXPECT_TRUE(w->windowTitle().startsWith("Group Management for Team "));
    EXPECT_EQ(w->gridGroups->rowCount(), 3);
    // By end date: PAST, NONE ("2050-01-01", never current), NEXT; the row before NEXT.
    EXPECT_EQ(w->TxtGroupNumber->text(), "NONE");
    // The decimal sign may be a comma or a point, so it is normalised before comparing. The stored
    // 2.5 is shown with two decimals.
    EXPECT_EQ(w->TxtMontant->text().replace(',', '.'), "2.50");
}

TEST_F(GroupingsWindow, AQuantityThatIsNotANumberIsRefusedAsTyped)
{
    addGrouping("NEXT", "2999-01-01");
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    // Sends the focus-out event directly, so the field's check runs without the real focus moving.
    // Messages are cleared first, so whatever is counted afterwards belongs to this one entry.
    const auto leave = [&](const QString& typed) {
        messages.clear();
        w->TxtMontant->setText(typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w->TxtMontant, &out);
        processEvents();
    };
    // The three cases are a number with two commas, a word and a lone sign. The ASSERT on the
    // count also guards the back() call, which needs at least one message.
    for (const char* typed : {"2,5,0", "deux", "-"}) {
        SCOPED_TRACE(typed);
        leave(QString::fromLatin1(typed));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages.back().text, core::MsgNotANumber(QString::fromLatin1(typed)));
        EXPECT_EQ(w->TxtMontant->text(), typed);
    }
    // A good entry straight after refused ones passes without a message, so a refusal leaves
    // nothing behind. The text stays "3" and is not rewritten as "3.00".
    leave(QStringLiteral("3"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->TxtMontant->text(), "3");
}

TEST_F(GroupingsWindow, ARefusedDateIsToldOnceWithItsFormsAndKeepsTheFocus)
{
    // The dates are shown to a user who may bill only.
    Session().UserPermissions = QLatin1Char('0') + Session().UserPermissions.mid(1);
    addGrouping("NEXT", "2999-01-01");
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    // Real modal boxes, which take the focus from the window while they are open.
    realMessageBoxes(&host->main());
    // The flag tells whether the message must list the accepted forms. "2025-02-30" is already
    // written in a proper form and only names a day that does not exist, so its message leaves
    // them out; the other two cannot be read as dates at all.
    const struct {
        const char* typed;
        bool forms;
    } bad[] = {{"12345", true}, {"2025-02-30", false}, {"demain", true}};
    for (QLineEdit* date : {w->txtEndDate, w->txtStartDate}) {
        SCOPED_TRACE(date->objectName().toStdString());
        ASSERT_TRUE(date->isVisible() && date->isEnabled());
        for (const auto& b : bad) {
            SCOPED_TRACE(b.typed);
            // Tab and Return are both tried because each makes the field check its text. Exactly
            // one message per press shows that the box taking the focus does not set off a second
            // check.
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
                messages.clear();
                ASSERT_TRUE(quorvane::testing::TypeOverAndPress(date, b.typed, key));
                ASSERT_EQ(messages.size(), 1u);
                EXPECT_EQ(messages[0].icon, core::MsgIcon::Critical);
                EXPECT_TRUE(messages[0].text.startsWith("Invalid date.") ||
                            messages[0].text.startsWith("Date invalide."));
                // Compares two truth values, so it fails as well when the forms are listed where
                // they should not be.
                EXPECT_EQ(messages[0].text.contains("yyyy-mm-dd") ||
                              messages[0].text.contains("aaaa-mm-jj"),
                          b.forms);
                EXPECT_EQ(date->text(), b.typed);
                EXPECT_EQ(QApplication::focusWidget(), date);
            }
        }
        // Corrected: written in full, nothing told.
        date->selectAll();
        // The refused text is still in the field and fully selected, so these digits replace it.
        // Leaving the field then turns "20270315" into "2027-03-15".
        QTest::keyClicks(date, "20270315");
        messages.clear();
        QTest::keyClick(date, Qt::Key_Tab);
        processEvents();
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(date->text(), "2027-03-15");
    }
}

// Radio buttons under one parent exclude each other by default, so the two pairs must be kept
// apart: a choice in one must not clear the other.
TEST_F(GroupingsWindow, TheWordsAndTheMembersOptionsAreTwoPairsThatSwitchBackAndForth)
{
    addGrouping("G2", "2999-01-01");
    // Both words on the grouping, so that either choice keeps it listed.
    ASSERT_TRUE(db->probe().exec(
        "UPDATE Groups SET GroupName = 'Le club de vente' WHERE GroupNumber = 'G2'"));
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    EXPECT_TRUE(w->OptionAnyGroups->isChecked());
    EXPECT_TRUE(w->OptionAnyMembers->isChecked());

    // A check box reacts only on its indicator and label. The click aims six pixels from the left
    // edge because the centre of a wide box can lie past the end of its label.
    QTest::mouseClick(w->CheckRegroupements, Qt::LeftButton, {},
                      QPoint(6, w->CheckRegroupements->height() / 2));
    WindowFixture::type(w->txtRegroupements, "club vente");
    processEvents();
    ASSERT_TRUE(w->OptionAllGroups->isVisible());
    // Starts from the default, "any", and goes to all, any and all again, so both directions are
    // covered. The pair ends on "all", and the checks after the loop and in the members loop below
    // rely on that.
    for (QRadioButton* o : {w->OptionAllGroups, w->OptionAnyGroups, w->OptionAllGroups}) {
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
        processEvents();
        EXPECT_TRUE(o->isChecked()) << o->objectName().toStdString();
        EXPECT_TRUE(w->OptionAnyMembers->isChecked()) << "the other pair stays";
    }
    EXPECT_FALSE(w->OptionAnyGroups->isChecked());

    QTest::mouseClick(w->CheckSelectionsMultiples, Qt::LeftButton, {},
                      QPoint(6, w->CheckSelectionsMultiples->height() / 2));
    processEvents();
    ASSERT_TRUE(w->OptionAllMembers->isVisible());
    for (QRadioButton* o : {w->OptionAllMembers, w->OptionAnyMembers}) {
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
        processEvents();
        EXPECT_TRUE(o->isChecked()) << o->objectName().toStdString();
        EXPECT_TRUE(w->OptionAllGroups->isChecked()) << "the words pair stays";
    }
}

TEST_F(GroupingsWindow, APersonGathersTwoGroupingsCommonMembersIntoANewOne)
{
    Session().UserPermissions = core::WithRightsChar(core::PadPermissions(QString()), 10, 9);
    addGrouping("G2", "2999-01-01");
    addContact("CL001", "Alpha");
    addContact("CL002", "Beta");
    addContact("CL003", "Gamma");
    // G2 gets Alpha and Gamma. CLUB later gets Alpha and Beta, so Alpha is the one contact in
    // both.
    for (const char* numero : {"CL001", "CL003"})
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType) "
            "VALUES ('ACME', ?, 'G2', '_Grouping_')",
            {number(QString::fromLatin1(numero))}));
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    ASSERT_EQ(w->TxtGroupNumber->text(), "G2");
    EXPECT_EQ(w->gridParticipants->model()->rowCount(), 2);

    // A new grouping, saved.
    fillNextNewGrouping("club", "Le club");
    // This click returns only once the prepared timer has filled in and accepted the dialog. The
    // typed "club" comes back in capitals as "CLUB"; it reaches the table with the save below.
    QTest::mouseClick(w->CmdNewActivity, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(w->TxtGroupNumber->text(), "CLUB");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(db->probe().count("Groups", "GroupNumber = 'CLUB' AND IsGrouping = 1"), 1);
    EXPECT_EQ(w->FrameParticipants->title(), " Member list for Group 'CLUB' ");

    // Two contacts from the card.
    showOnCard("CL001", "Alpha");
    // The button adds whichever contact the session last recorded, so showOnCard has to run before
    // each click.
    QTest::mouseClick(w->cmdAddContact, Qt::LeftButton);
    showOnCard("CL002", "Beta");
    QTest::mouseClick(w->cmdAddContact, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(w->gridParticipants->model()->rowCount(), 2);
    EXPECT_TRUE(w->lblQuantityTotal->isVisible());

    // Both groupings chosen, their common members listed, and a grouping made of them.
    QTest::mouseClick(w->CheckSelectionsMultiples, Qt::LeftButton);
    processEvents();
    // With several groupings selectable, the member list stays hidden until some are chosen.
    EXPECT_FALSE(w->FrameParticipants->isVisible());
    EXPECT_FALSE(w->cmdCreateGroup->isHidden());
    ASSERT_EQ(w->gridGroups->rowCount(), 2);
    // Plain clicks add up in this mode: the second one must not drop the first row, or no common
    // members could be worked out.
    clickRow(w->gridGroups, 0);
    clickRow(w->gridGroups, 1);
    QTest::mouseClick(w->OptionAllMembers, Qt::LeftButton);
    processEvents();
    ASSERT_TRUE(w->FrameParticipants->isVisible());
    EXPECT_EQ(w->FrameParticipants->title(), " Member list for selected Groups ");
    // One row can only be the intersection: each grouping alone has two members, and the two
    // together have three, Alpha, Beta and Gamma.
    ASSERT_EQ(w->gridParticipants->model()->rowCount(), 1);
    EXPECT_EQ(w->gridParticipants->model()->index(0, 2).data().toString(), "Alpha");

    messages.clear();
    fillNextNewGrouping("BOTH", "In both");
    // Unlike CmdNewActivity, this command stores the grouping and its members without a press on
    // CmdSave. It also switches multiple selection off and shows the new grouping.
    QTest::mouseClick(w->cmdCreateGroup, Qt::LeftButton);
    processEvents();
    EXPECT_FALSE(w->CheckSelectionsMultiples->isChecked());
    ASSERT_EQ(w->TxtGroupNumber->text(), "BOTH");
    EXPECT_EQ(db->probe().count("GroupMembers", "GroupNumber = 'BOTH' AND ContactNumber = ?",
                                {number("CL001")}),
              1);
    EXPECT_EQ(w->gridParticipants->model()->rowCount(), 1);

    // Exported, then written as a page.
    messages.clear();
    QTest::mouseClick(w->cmdExportMembers, Qt::LeftButton);
    processEvents();
    const QString exportFolder = programFolder() + "/ACME/BOSS/Export/";
    // Three pieces are expected: the heading line, one member, and the empty piece after the final
    // line break.
    const QList<QByteArray> lines = fileBytes(exportFolder + "Members.csv").split('\n');
    ASSERT_EQ(lines.size(), 3) << texts().join('\n').toStdString();
    EXPECT_TRUE(lines[1].contains("\"BOTH\",\"\",\"0.00\""));
    // value(1) gives an empty string when there is no second message, so a missing one fails the
    // comparison without an index error.
    EXPECT_EQ(texts().value(1), "Export done. No errors found. The name of the exported file is '" +
                                    exportFolder + "Members.csv'.");
    QTest::mouseClick(w->cmdHTML, Qt::LeftButton);
    processEvents();
    // The file name takes in the frame's title with its leading and trailing space, hence the two
    // spaces after the dash and the one before ".htm".
    const QByteArray page =
        fileBytes(programFolder() + "/ACME/BOSS/Groups/ACME -  Member list for Group 'BOTH' .htm");
    EXPECT_TRUE(page.contains("Alpha"));
}

// A save pressed while another session holds the groupings for writing is told that the data
// is in use and that the group was not saved: no broken connection, no save that may have been
// stored, nothing stored; the same press once the other session is done stores the grouping.
TEST_F(GroupingsWindow, ASavePressedWhileAnotherSessionHoldsTheDataIsToldTheDataIsInUse)
{
    Session().UserPermissions = core::WithRightsChar(core::PadPermissions(QString()), 10, 9);
    // The session's requests get a connection string with a timeout of their own. The lock below
    // is held by this same thread, which cannot release it until the click on save returns, so the
    // waiting save has to give up by itself.
    Session().RequestPrefix =
        core::ScrambleToHex(db->connectionString() + QStringLiteral(";Timeout=300"),
                            Session().scrambleTable) +
        QStringLiteral(";;");
    addGrouping("G2", "2999-01-01");
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    ASSERT_EQ(w->TxtGroupNumber->text(), "G2");
    fillNextNewGrouping("club", "Le club");
    QTest::mouseClick(w->CmdNewActivity, Qt::LeftButton);
    processEvents();
    ASSERT_EQ(w->TxtGroupNumber->text(), "CLUB");

    // Another session holds the groupings for writing.
    core::EngineError error;
    // A connection of its own, apart from the ones the window's requests use, so that its
    // transaction really stands in the way of the save.
    auto holder = static_cast<core::SqlDataServer&>(*Session().dataServer)
                      .openConnection(db->connectionString(), error);
    ASSERT_TRUE(holder) << error.message.toStdString();
    // In PostgreSQL an EXCLUSIVE table lock stops writers but still lets plain reads through. The
    // other engine's BEGIN EXCLUSIVE locks the database as a whole, not one table.
    if (db->engine() == quorvane::testing::TestEngine::Postgres) {
        ASSERT_TRUE(holder->execText("BEGIN"));
        ASSERT_TRUE(holder->execText("LOCK TABLE Groups IN EXCLUSIVE MODE"));
    } else {
        holder->startCall();
        ASSERT_TRUE(holder->execText("BEGIN EXCLUSIVE"));
    }
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    // The lock told as such, then the window's own word that the group was not saved.
    const QStringList told = texts();
    ASSERT_EQ(told.size(), 2) << told.join('|').toStdString();
    EXPECT_EQ(told[0], "The data is in use by another user; please try again in a moment.");
    EXPECT_EQ(told[1], "The Group could not be saved. Your changes are kept.");
    // The lock must be gone before the second press. The count of 0 that follows shows that the
    // refused save left nothing behind.
    ASSERT_TRUE(holder->execText("ROLLBACK"));
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = 'CLUB'"), 0);

    // Nothing is typed again: the window still holds the new grouping, so pressing the same button
    // is enough.
    messages.clear();
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = 'CLUB' AND IsGrouping = 1"), 1)
        << texts().join('|').toStdString();
}

// The design shared with the activity window carries activity controls: they stand below the
// window's visible area, filled with the grouping shown, and only the Tab key reaches them.
TEST_F(GroupingsWindow, ActivityControlsStayOutOfSightWithinReachOfTab)
{
    // A user who may bill time.
    Session().UserPermissions = QLatin1Char('0') + Session().UserPermissions.mid(1);
    // The code is stored with spaces around it and shown without them, as "C1". Billable is -1,
    // which still has to show as ticked. Obsolete is left to the column's default.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, IsGrouping, Code, "
        "StartDate, PourCent, TimeAccounting, Billable) VALUES ('ACME', 'CLUB', 'Club', "
        "'2050-01-01', 1, ' C1 ', '2020-02-03', 40, 1, -1)"));
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    ASSERT_EQ(w->TxtGroupNumber->text(), "CLUB");

    const char* const below[] = {"LblCode",
                                 "TxtCode",
                                 "lblEndDate",
                                 "txtStartDate",
                                 "lblPourCent",
                                 "txtPourCent",
                                 "CheckObsolete",
                                 "CheckForfait",
                                 "CheckBillable",
                                 "lblClientName",
                                 "txtClientName",
                                 "cmdRefreshClientName",
                                 "cmdEraseClientName",
                                 "ComboClientNames",
                                 "CmdExportGroups",
                                 "CmdCancel",
                                 "cmdReset"};
    // isVisible is true for a control that is shown but placed outside its parent's area, so the
    // position is checked as well: a top edge at or beyond the window's height is out of sight.
    for (const char* name : below) {
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(control) << name;
        EXPECT_TRUE(control->isVisible()) << name;
        EXPECT_GE(control->y(), w->height()) << name;
    }
    // These two are hidden outright, which also takes them out of the Tab order.
    for (const char* name : {"CmdShowDetails", "cmdImportMembers"})
        EXPECT_TRUE(w->findChild<QWidget*>(QString::fromLatin1(name))->isHidden()) << name;

    // Filled from the grouping shown, none of them red.
    EXPECT_EQ(w->TxtCode->text(), "C1");
    EXPECT_EQ(w->txtStartDate->text(), "2020-02-03");
    EXPECT_EQ(w->txtPourCent->text(), "40");
    EXPECT_FALSE(w->CheckObsolete->isChecked());
    EXPECT_TRUE(w->CheckForfait->isChecked());
    EXPECT_TRUE(w->CheckBillable->isChecked());
    EXPECT_TRUE(w->TxtCode->styleSheet().isEmpty());

    // Tab from the remark goes on to them.
    host->main().activateWindow();
    // A widget reports hasFocus only while its window is the active one, so the main window is
    // made active before the focus is set.
    QApplication::setActiveWindow(&host->main());
    w->TxtComment->setFocus();
    processEvents();
    ASSERT_TRUE(w->TxtComment->hasFocus());
    QStringList reached;
    // Each Tab goes to whichever widget has the focus at that moment. The limit of 80 ends the
    // loop if the focus circles without ever reaching cmdReset.
    for (int i = 0; i < 80 && !reached.contains("cmdReset"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    // Only the names are checked, not the order in which they were reached. Labels are left out of
    // this list.
    for (const char* name : {"TxtCode", "txtStartDate", "txtPourCent", "CheckObsolete",
                             "CheckForfait", "CheckBillable", "cmdRefreshClientName",
                             "cmdEraseClientName", "CmdExportGroups", "cmdReset"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name)))
            << name << " not reached: " << reached.join(' ').toStdString();
    EXPECT_FALSE(reached.contains("CmdShowDetails"));

    // Edits mark them; Esc takes the saved value back; a save writes none of them.
    w->TxtCode->setFocus();
    // The style sheet serves as the sign of an edit: empty while the value is the saved one,
    // filled once it differs.
    QTest::keyClicks(w->TxtCode, "X");
    EXPECT_FALSE(w->TxtCode->styleSheet().isEmpty());
    QTest::keyClick(w->TxtCode, Qt::Key_Escape);
    EXPECT_EQ(w->TxtCode->text(), "C1");
    EXPECT_TRUE(w->TxtCode->styleSheet().isEmpty());
    w->TxtCode->setText("NEW");
    QTest::mouseClick(w->CheckObsolete, Qt::LeftButton);
    EXPECT_FALSE(w->CheckObsolete->styleSheet().isEmpty());
    w->txtPourCent->setText("150");
    // The focus goes in and out again because the value is checked on leaving the field, where 150
    // is brought down to 100.
    w->txtPourCent->setFocus();
    w->TxtGroupName->setFocus();
    EXPECT_EQ(w->txtPourCent->text(), "100");
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    // The window now shows "NEW", 100 and a ticked box, yet the row must still hold ' C1 ' with
    // its spaces, 40 and 0.
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = 'CLUB' AND Code = ' C1 ' AND PourCent = "
                                          "40 AND Obsolete = 0"),
              1);
}

TEST_F(GroupingsWindow, AUserWhoMayNotBillSeesNeitherDatesNorActivityFlags)
{
    Session().UserPermissions = QLatin1Char('1') + Session().UserPermissions.mid(1);
    addGrouping("CLUB", "2050-01-01");
    auto* w = qobject_cast<groupings::GroupingsForm*>(host->ShowChildWindow("GroupingsForm"));
    ASSERT_TRUE(w);
    w->activate();
    processEvents();
    // isHidden reports a control's own hidden state, so it holds even if a parent is not shown.
    // The list type is spelled out because the controls are of different classes.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             w->txtEndDate, w->lblStartDate, w->TxtMontant, w->lblMontant, w->txtStartDate,
             w->txtPourCent, w->CheckObsolete, w->CheckForfait, w->CheckBillable, w->txtClientName,
             w->cmdRefreshClientName, w->CmdExportGroups})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // The code keeps its place below the visible area.
    EXPECT_TRUE(w->TxtCode->isVisible());
}

// The contact window's create-group command reaches this module by name; it asks through the
// one new-grouping dialog.
TEST_F(GroupingsWindow, TheContactWindowsCreateGroupCommandAsksThroughTheNewGroupingDialog)
{
    Session().UserPermissions = core::WithRightsChar(core::PadPermissions(QString()), 10, 9);
    addContact("CL001", "Alpha");
    addContact("CL002", "Beta");
    fillNextNewGrouping("golf", "Golf");
    // No groupings window is open here: the command is looked up by its registered name and given
    // the host and the full contact keys. The call blocks in the dialog, so the timer had to be
    // set up first.
    const QVariantMap answer =
        core::Entries()
            .call("AddContactsToGrouping", *host,
                  {{"ContactNumbers", QStringList{number("CL002"), number("CL001")}}})
            .toMap();
    EXPECT_EQ(answer.value("Outcome").toString(), "Added");
    EXPECT_EQ(answer.value("Added").toInt(), 2);
    EXPECT_EQ(db->probe().count("Groups", "GroupNumber = 'GOLF' AND GroupName = 'Golf' AND "
                                          "IsGrouping = 1"),
              1);
    // Both memberships are in the table as soon as the call returns, with no separate save.
    EXPECT_EQ(db->probe().count("GroupMembers", "GroupNumber = 'GOLF' AND Deleted = 0"), 2);
}

} // namespace
