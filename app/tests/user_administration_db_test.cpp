// The user window as an administrator uses it, through its real boxes and buttons, and the
// logins of the users it made: rights reaching the menus, computer slots, failed saves.
#include "admin/branches/form_succursale.h"
#include "admin/delegation/form_deleger.h"
#include "admin/delegation/form_set_role.h"
#include "admin/password/form_change_password.h"
#include "admin/users/admin_usager_form.h"
#include "app/tests/database_login_fixture.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/forwarding_data_server.h"
#include "shared_windows/calendar/form_calendar.h"

#include "core/data/local_database_maintenance.h"
#include "core/testing/sounds_and_pointer.h"
#include "core/ui/menu_permissions_hook.h"
#include "core/values/date_refusal.h"
#include "core/values/deployment_settings.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::admin::AdminUsagerForm;
using quorvane::admin::FormChangePassword;
using quorvane::admin::FormDeleger;
using quorvane::admin::FormSetRole;
using quorvane::admin::FormSuccursale;
using quorvane::testing::CurrentEngine;
using quorvane::testing::FocusAfterKey;
using quorvane::testing::kTestComputer;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// Works the user window and the windows reached from the main menu with keys and clicks on a real
// test database, then checks the boxes on screen, the rows read back with SQL and the menus after
// another login. Each test begins by logging in as a new team, ACME, whose administrator is BOSS.
// UserAdministration holds the shared steps; UserWindow adds rows written with SQL and listed by a
// new search; the last two fixtures run one check in each language. Session() and messages are
// shared state: messages has to be cleared before the action whose texts are judged.
class UserAdministration : public quorvane::testing::DatabaseLoginFixture
{
protected:
    void SetUp() override
    {
        DatabaseLoginFixture::SetUp();
        // Needs main, so it comes after the base SetUp. From here on a change of rights is carried
        // to the menu entries, which the menuVisible checks rely on.
        app::ConnectMenuPermissions(*main);
    }

    void TearDown() override
    {
        // The hook belongs to the whole process and was connected to this test's main window, so
        // it is emptied before the base class takes its part down.
        SetMenuPermissionsHook({});
        DatabaseLoginFixture::TearDown();
    }

    QString employe(const QString& column, const QString& user)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the user is
        // bound. The answer comes as text, so a test that must tell a null from an empty text asks
        // query() itself.
        return query(QStringLiteral("SELECT %1 FROM Employes WHERE NoOrganisme = 'ACME' AND "
                                    "UserID = ?")
                         .arg(column),
                     {user})
            .value(0, 0)
            .toText();
    }

    // The new team's administrator, with the user window the login opened for him.
    AdminUsagerForm* createTeamAndOpenUsers()
    {
        login(server, QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
        // An ASSERT cannot stand in a function that returns a value. The failure is noted here,
        // and the caller checks the pointer it gets.
        EXPECT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
        return usersWindow();
    }
    AdminUsagerForm* usersWindow()
    {
        auto* w = qobject_cast<AdminUsagerForm*>(main->FindChildWindow("AdminUsagerForm"));
        // A window that has not read its list yet is activated first, so that the caller finds
        // users in it.
        if (w && w->logic().users().rowCount() == 0)
            w->activate();
        return w;
    }
    void openUsersFromMenu()
    {
        // For logins after the first: the window opens by itself for the new team's administrator,
        // and later tests steps reach it as a person would, by the menu.
        QAction* entry = main->menuEntry(QStringLiteral("menuAdminUsagers"));
        ASSERT_TRUE(entry && entry->isVisible());
        entry->trigger();
        QApplication::processEvents();
    }
    void loginAgain(const QString& user, const QString& password)
    {
        // The click brings up the login form again, so `form` is taken anew before login() types
        // into it. Pointers to windows from the earlier session are to be fetched again too.
        main->menuLogin_Click();
        form = SplashForm::instance();
        login(server, QStringLiteral("acme"), user, password);
    }

    // Types a new user ID and leaves the field, then fills the profile.
    void typeNewUser(AdminUsagerForm& w, const QString& id, const QString& first,
                     const QString& last, const QString& password)
    {
        type(w.TxtUserID, id);
        // The handler is called by hand, so that leaving the field does not depend on where the
        // keyboard focus is. It runs before the profile is typed, as it would for a person going
        // from box to box.
        w.TxtUserID_LostFocus();
        type(w.txtFirstName, first);
        type(w.TxtContactName, last);
        type(w.txtCodeSecret, password);
        type(w.txtCodeSecret2, password);
    }

    // The grid row that shows the user, as a person reads the grid.
    static int gridRow(AdminUsagerForm& w, const QString& id)
    {
        // The row number is good until the next sort or search, because it is looked up in the
        // grid's present order. A user who is not listed gives -1.
        const QAbstractItemModel* m = w.gridEmployee->model();
        for (int row = 0; row < m->rowCount(); ++row)
            if (m->index(row, 0).data().toString() == id)
                return row;
        return -1;
    }
    static void clickGridRow(AdminUsagerForm& w, int row)
    {
        // visualRect gives the cell's place inside the viewport, so the click is sent to the
        // viewport and not to the grid around it.
        QTest::mouseClick(
            w.gridEmployee->viewport(), Qt::LeftButton, {},
            w.gridEmployee->visualRect(w.gridEmployee->model()->index(row, 0)).center());
    }
    void showUser(AdminUsagerForm& w, const QString& id)
    {
        // The user has to be in the list already: a row written with SQL appears after the next
        // search. The last check proves that the click reached the right row, since a save writes
        // whichever user is shown.
        const int row = gridRow(w, id);
        ASSERT_GE(row, 0);
        clickGridRow(w, row);
        ASSERT_EQ(w.TxtUserID->text(), id);
    }

    // Writes behind the program's back, on the database the login uses.
    void execute(const QString& sql, const QList<FieldValue>& params = {})
    {
        // Goes through checker and not through the session's data server, so it works whatever a
        // test has put in the session's place. The debug text coming back as OK is the sign of
        // success.
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        checker->ExecuteSQL(envelope(SqlStatement(sql, params)), elapsed, QString(), debug);
        EXPECT_EQ(debug, QStringLiteral("OK")) << sql.toStdString();
    }

    // Chooses a main-menu entry as a person would; the window it opened, if any.
    template <class W> W* openFromMenu(const char* entry, const char* window)
    {
        QAction* a = main->menuEntry(QString::fromLatin1(entry));
        EXPECT_TRUE(a && a->isVisible()) << entry;
        // The entry is noted as a failure above; without this return the trigger would go through
        // a null pointer. A null result can also mean that the window did not open or is of
        // another class.
        if (!a)
            return nullptr;
        a->trigger();
        QApplication::processEvents();
        return qobject_cast<W*>(main->FindChildWindow(QString::fromLatin1(window)));
    }

    // Gives the profile names and saves, so that the user has a display name.
    void nameUser(AdminUsagerForm& w, const QString& id, const QString& first, const QString& last)
    {
        // The save is refused while the first and family names are empty, and a new team's
        // administrator has none. Tests that need his other saves, or his name in a list, name him
        // first.
        showUser(w, id);
        type(w.txtFirstName, first);
        type(w.TxtContactName, last);
        click(w, w.cmdSave);
    }

    // Runs `act` on the next modal dialog as soon as it shows.
    void whenModal(std::function<void(QWidget*)> act)
    {
        // Has to be called before the action that opens the dialog: a modal dialog runs its own
        // event loop and returns when it is closed, so the work must already be waiting on a timer
        // that fires inside that loop. The timer looks for the dialog every 10 ms and belongs to
        // main, so it goes with the window if no dialog ever shows.
        auto* timer = new QTimer(main.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act]() {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                // Stopped before act runs, because act sends events of its own and a second tick
                // would start it again on the same dialog.
                timer->stop();
                timer->deleteLater();
                act(modal);
            }
        });
        timer->start();
    }

    static QString day(int fromToday)
    {
        return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd"));
    }

    // Brings the button's tab to the front, as a person would, and clicks it.
    static void click(AdminUsagerForm& w, QAbstractButton* b)
    {
        // A button that stands on no tab leaves the current tab as it is.
        for (int tab = 0; tab < w.SSTab1->count(); ++tab)
            if (w.SSTab1->widget(tab)->isAncestorOf(b))
                w.SSTab1->setCurrentIndex(tab);
        QApplication::processEvents();
        // A check box or radio button reacts to clicks on its mark and its text, not on the blank
        // space its layout may give it. The click therefore goes 6 pixels from the left, on the
        // mark, instead of the middle.
        const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        QTest::mouseClick(b, Qt::LeftButton, {},
                          box ? QPoint(6, b->height() / 2) : b->rect().center());
        // What the click queued runs before the next action, as it does between a person's.
        QApplication::processEvents();
    }
};

} // namespace

// Follows one rights text from the boxes to the menus. Position by position, 11010 comes from the
// boxes of the profile; the sixth character, at index 5, holds the accounting rights, and the
// tenth, at index 9, those of one contact type. These are stored as a character of code 32 plus
// the sum of the rights, so a blank, code 32, means none.
TEST_F(UserAdministration, AnAddedUserLogsInAndSeesExactlyTheMenusHisRightsAllow)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->logic().users().rowCount(), 1);

    // An ID the login would refuse is refused here too.
    typeNewUser(*w, QStringLiteral("o'neil"), QStringLiteral("Ann"), QStringLiteral("O'Neil"),
                QStringLiteral("pw"));
    messages.clear();
    click(*w, w->cmdSave);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("A 'UserID' may not include blanks or special "
                                               "characters. Please correct this error then try "
                                               "again."));
    // The refused ID left no row: BOSS is still alone in the list.
    EXPECT_EQ(w->logic().users().rowCount(), 1);

    typeNewUser(*w, QStringLiteral("oneil"), QStringLiteral("  Ann "), QStringLiteral("O'Neil"),
                QStringLiteral("pw"));
    EXPECT_EQ(w->cmdSave->text(), QStringLiteral("ADD this new user"));
    // Ticked in advance for a new user. With the approval box ticked next, it gives the 11010
    // stored by the save.
    EXPECT_TRUE(w->chkTimeSheet->isChecked());
    click(*w, w->chkApprove);
    messages.clear();
    click(*w, w->cmdSave);
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    // The blanks typed around the name are gone from the row, and the ID typed as oneil is stored
    // in capitals.
    EXPECT_EQ(employe("eFirstName", "ONEIL"), QStringLiteral("Ann"));
    EXPECT_EQ(employe("Permissions", "ONEIL"), PadPermissions(QStringLiteral("11010")));
    // Encrypted from the password's capitals together with the team's name, though it was typed as
    // pw. That is why letter case does not count in a user's password.
    EXPECT_EQ(employe("EncryptedPCode", "ONEIL"),
              EncryptPCode(QStringLiteral("PW"), QStringLiteral("ACME")));
    EXPECT_EQ(w->cmdSave->text(), QStringLiteral("&Save these changes"));
    // After the save the box holds a fixed text in place of the password.
    EXPECT_EQ(w->txtCodeSecret->text(), admin::AdminUsagerFormLogic::kStoredPasswordPlaceholder);

    // An accounting box saves the shown user at once.
    click(*w, w->CheckFactures);
    // The new character lands right behind the five digits, without any press of the save button.
    EXPECT_EQ(employe("Permissions", "ONEIL"),
              PadPermissions(QStringLiteral("11010") + QChar(char16_t(32 + kAccountingInvoices))));
    // A contact-type right waits for the next save.
    w->SSTab1->setCurrentIndex(2);
    // Chooses the first contact category, whose types the rows of boxes then stand for.
    QTest::mouseClick(w->txtContactCategory[0], Qt::LeftButton);
    // Ticking the third box ticks the two before it as well. Together they make 1 + 2 + 4 = 7,
    // which the save stores as the character 32 + 7.
    click(*w, w->contactRightBoxes[0][2]);
    EXPECT_TRUE(w->contactRightBoxes[0][0]->isChecked());
    EXPECT_TRUE(w->contactRightBoxes[0][1]->isChecked());
    click(*w, w->cmdSave);
    EXPECT_EQ(PadPermissions(employe("Permissions", "ONEIL")).at(9), QChar(char16_t(32 + 7)));

    // The same user ID again is refused, and no second row appears.
    typeNewUser(*w, QStringLiteral("NEWCOMER"), QStringLiteral("Ann"), QStringLiteral("o'neil"),
                QStringLiteral("pw"));
    messages.clear();
    click(*w, w->cmdSave);
    ASSERT_EQ(messages.size(), 1u);
    // The ID NEWCOMER is free; what is already taken is the name, Ann O'Neil, found although it is
    // typed in another case.
    EXPECT_EQ(messages[0].text,
              QStringLiteral("This User Name already exists. His/her UserID is ONEIL"));

    loginAgain(QStringLiteral("oneil"), QStringLiteral("pw"));
    ASSERT_EQ(Session().CurrentUserID, QStringLiteral("ONEIL"))
        << texts().join(QLatin1Char('\n')).toStdString();
    // The menus below follow from the stored rights alone, since ONEIL never touched the user
    // window himself.
    EXPECT_TRUE(menuVisible("menuFiches"));
    EXPECT_TRUE(menuVisible("menuActivites"));
    EXPECT_TRUE(menuVisible("menuDeleger"));
    EXPECT_FALSE(menuVisible("menuGesTemps"));
    EXPECT_FALSE(menuVisible("menuAdminUsagers"));
    EXPECT_FALSE(menuVisible("menuGroupings"));
    EXPECT_TRUE(menuVisible("menuAccounting"));
    // One accounting right is enough to show the menu. Inside it, the entry whose right is given
    // is enabled and the other one is greyed, not hidden.
    EXPECT_TRUE(main->menuEntry(QStringLiteral("menuFactures"))->isEnabled());
    EXPECT_FALSE(main->menuEntry(QStringLiteral("menuCheques"))->isEnabled());
    EXPECT_FALSE(menuVisible("menuExportPayroll"));
}

// Saving one's own row has to do three things at once: store the right, renew the rights held by
// the session, and pass them to the menus. The test looks at the last two without logging in
// again.
TEST_F(UserAdministration, AnAdministratorChangingHisOwnRightsSeesTheMenuFollowAtOnce)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    showUser(*w, QStringLiteral("BOSS"));
    // The last administrator keeps his right.
    EXPECT_FALSE(w->chkAdminUsagers->isEnabled());
    EXPECT_FALSE(menuVisible("menuAccounting"));
    // The new team's administrator has no names yet; the save asks for them first.
    type(w->txtFirstName, QStringLiteral("Big"));
    type(w->TxtContactName, QStringLiteral("Boss"));
    click(*w, w->cmdSave);
    messages.clear();
    // This box saves as soon as it is clicked, so the names had to be stored first or the click
    // would end in a refusal.
    click(*w, w->CheckCheques);
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->CheckCheques->isChecked());
    EXPECT_TRUE(w->CheckCheques->isVisible());
    EXPECT_TRUE(menuVisible("menuAccounting"));
    EXPECT_TRUE(main->menuEntry(QStringLiteral("menuCheques"))->isEnabled());
    // The session's own copy of the rights has changed too; code that asks the session and not the
    // menu gets the same answer.
    EXPECT_EQ(PermissionAt(Session().UserPermissions, kAccountingPosition),
              QChar(char16_t(32 + kAccountingCheques)));
}

// An accounting or procurement box differing from its saved value is red until a save takes it.
TEST_F(UserAdministration, ARightsBoxStaysRedWhileItsSaveIsRefused)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    showUser(*w, QStringLiteral("BOSS"));
    // The window marks an edited box with the property "changed", which stands here for the red
    // colour.
    const auto red = [](QCheckBox* b) { return b->property("changed").toBool(); };
    // The new team's administrator has no names yet: the save refuses, the tick stays marked.
    messages.clear();
    // The click tries to save at once and is refused, so the tick stays on screen without being
    // stored. The box beside it, which nobody touched, must not be marked.
    click(*w, w->CheckFactures);
    EXPECT_FALSE(messages.empty());
    EXPECT_TRUE(red(w->CheckFactures));
    EXPECT_FALSE(red(w->CheckCheques));
    // Back to its saved value, it is black again.
    click(*w, w->CheckFactures);
    EXPECT_FALSE(red(w->CheckFactures));

    type(w->txtFirstName, QStringLiteral("Big"));
    type(w->TxtContactName, QStringLiteral("Boss"));
    click(*w, w->cmdSave);
    messages.clear();
    // With the names stored the same kind of click goes through, and the mark disappears with the
    // save.
    click(*w, w->CheckCanIssuePO);
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->CheckCanIssuePO->isChecked());
    EXPECT_FALSE(red(w->CheckCanIssuePO)) << "saved, shown again in black";
}

// Goes through the life of a computer slot: a refused login notes the computer in it, the
// administrator ticks it, the login works, and clearing the slot brings the refusal back. After a
// refused login the session is still the administrator's, which is how the test tells a refusal.
TEST_F(UserAdministration, ASecondComputerIsAllowedFromItsSlot)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    typeNewUser(*w, QStringLiteral("roamer"), QStringLiteral("Rita"), QStringLiteral("Roamer"),
                QStringLiteral("pw"));
    click(*w, w->cmdSave);
    ASSERT_EQ(w->TxtUserID->text(), QStringLiteral("ROAMER"));
    // Only authorised computers: none yet.
    click(*w, w->OptionSecureAccess);
    // Access is now limited to ticked computers and no slot is ticked, so the next login has to
    // fail.
    EXPECT_EQ(employe("AccessToAll", "ROAMER"), QStringLiteral("0"));

    // Refused, yet not without a trace: the attempt writes this computer's number into the first
    // slot, where the administrator can find it.
    loginAgain(QStringLiteral("roamer"), QStringLiteral("pw"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("BOSS"));
    const QString machine = QString::number(Session().MachineNumber);
    EXPECT_EQ(employe("MachineID1", "ROAMER"), machine);

    loginAgain(QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(Session().LoggedIn);
    openUsersFromMenu();
    // Fetched again, because the window of the earlier login is not the one now open.
    w = usersWindow();
    ASSERT_TRUE(w);
    showUser(*w, QStringLiteral("ROAMER"));
    EXPECT_EQ(w->txtMachineID[0]->text(), machine);
    // The tick saves at once; the next login is the proof that it reached the row.
    click(*w, w->CheckAccessTo[0]);
    EXPECT_EQ(employe("AccessTo1", "ROAMER"), QStringLiteral("1"));

    loginAgain(QStringLiteral("roamer"), QStringLiteral("pw"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("ROAMER"));

    // Cleared, the slot forgets the computer and the login is refused again.
    loginAgain(QStringLiteral("boss"), QStringLiteral("secret"));
    openUsersFromMenu();
    w = usersWindow();
    ASSERT_TRUE(w);
    showUser(*w, QStringLiteral("ROAMER"));
    click(*w, w->CmdClear[0]);
    EXPECT_FALSE(w->CmdClear[0]->isVisible()) << "nothing left to clear";
    // Clearing empties the number and takes the tick away. A slot that kept its tick would let in
    // the next computer noted there.
    EXPECT_EQ(employe("MachineID1", "ROAMER"), QString());
    EXPECT_EQ(employe("AccessTo1", "ROAMER"), QStringLiteral("0"));
    loginAgain(QStringLiteral("roamer"), QStringLiteral("pw"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("BOSS"));
}

// A save that never reaches the database must leave three things as they were: the typed text, its
// mark as changed, and the stored row. The second press then has to succeed with the same edits,
// without any retyping.
TEST_F(UserAdministration, AFailedSaveKeepsTheEditsAndSaysSo)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    showUser(*w, QStringLiteral("BOSS"));
    type(w->txtEmail, QStringLiteral("boss@acme.test"));
    type(w->txtFirstName, QStringLiteral("Big"));
    type(w->TxtContactName, QStringLiteral("Boss"));
    ASSERT_TRUE(w->txtEmail->property("changed").toBool());

    // One try is enough here; further tries against a data server that is not there would fail in
    // the same way.
    Session().MaxRetries = 1;
    const auto working = Session().dataServer;
    // With no data server in the session the save cannot reach the database. The working one is
    // put back right after the click, so that the second save finds it.
    Session().dataServer.reset();
    messages.clear();
    click(*w, w->cmdSave);
    Session().dataServer = working;
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("The changes could not be saved. They are "
                                                   "still shown; please try again."));
    EXPECT_EQ(w->txtEmail->text(), QStringLiteral("boss@acme.test"));
    EXPECT_TRUE(w->txtEmail->property("changed").toBool());
    // Nothing was stored, although the box still shows the address.
    EXPECT_EQ(employe("eEmail", "BOSS"), QString());

    messages.clear();
    click(*w, w->cmdSave);
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(employe("eEmail", "BOSS"), QStringLiteral("boss@acme.test"));
    // The mark goes away with the save that stored the text, not with the attempt before it.
    EXPECT_FALSE(w->txtEmail->property("changed").toBool());
}

namespace
{
// The user's own row carried out, and its answer lost while `lose` is above zero: the writes of
// the user's contact row are answered.
class EmployesAnswerLost : public quorvane::core::testing::ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;
    // Lets the batch through and falsifies the answer afterwards, so the rows are committed while
    // the caller hears of a broken connection. That is the case in which a caller cannot know
    // whether its write took place.
    int ExecuteBatch(const SessionState& session, const SqlBatch& batch, int& ms,
                     const QString& contact, QString& debug) override
    {
        const int rows = ForwardingDataServer::ExecuteBatch(session, batch, ms, contact, debug);
        bool employes = false;
        // Recognised by the table's name with a blank before it, in whichever statement of the
        // batch it stands.
        for (const SqlStatement& st : batch)
            employes = employes || st.text.contains(QLatin1String(" Employes"));
        // A batch that failed by itself keeps its own answer and is not counted; what gets lost is
        // the answer to a write that worked.
        if (!employes || lose <= 0 || debug != QLatin1String("OK"))
            return rows;
        --lose;
        ms = -2;
        // 08006 is the SQLSTATE of a connection failure.
        debug = QStringLiteral("ErrorNo = 08006, ErrorMsg = the answer was lost after the commit");
        return -2;
    }
    // How many successful batches on Employes are still to lose their answer; each one lost takes
    // one off.
    int lose = 0;
};
} // namespace

// A user can be stored although the window never heard so. The window then may not say that the
// save failed, nor take its own row for somebody else's when the person presses again. Both cases
// below add a user under lost answers, edit the first name and expect one row with the new name.
TEST_F(UserAdministration, ANewUserWhoseEveryAnswerWasLostIsSettledBeforeTheNextSave)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    const auto road = Session().dataServer;
    auto losing = std::make_shared<EmployesAnswerLost>(road);
    // The service out of reach: every writing call refused before it reaches the database.
    auto service = std::make_shared<quorvane::core::testing::AnswerLosingServer>(losing);
    // The calls now pass through service, then losing, then the real road. Refusing in the outer
    // one means that nothing is written; losing the answer in the inner one means that everything
    // is.
    Session().dataServer = service;
    const int tries = Session().MaxRetries;
    // Two wrong things the window could say: that the user was not saved, although he was, or that
    // he already exists, when the row found is the one it has just written.
    const auto toldNotSaved = [this] {
        return texts().join('|').contains(QStringLiteral("could not be saved")) ||
               texts().join('|').contains(QStringLiteral("already exists"));
    };
    const auto rows = [this](const char* id) {
        return query(QStringLiteral("SELECT COUNT(*) FROM Employes WHERE UserID = ?"),
                     {QString::fromLatin1(id)})
            .value(0, 0)
            .toInteger();
    };
    const auto first = [&](const char* id) {
        // The ID is added to the family name so that the second user has a name of his own; with
        // the same name he would be refused as a double of the first.
        typeNewUser(*w, QString::fromLatin1(id), QStringLiteral("Ann"),
                    QStringLiteral("O'Neil") + QString::fromLatin1(id), QStringLiteral("pw"));
        // One more than the session's tries, so each repeat loses its answer too and the window is
        // left not knowing.
        losing->lose = tries + 1;
        messages.clear();
        click(*w, w->cmdSave);
        // The insert may have been sent several times, and still there is one row.
        EXPECT_EQ(rows(id), 1);
        EXPECT_TRUE(texts().join('|').contains(QStringLiteral("may have been stored")))
            << texts().join('|').toStdString();
        EXPECT_FALSE(toldNotSaved());
    };
    // What a settled save looks like: one row with the edited name, and the window no longer
    // adding a user but changing the one it shows.
    const auto storedAs = [&](const char* id, const char* firstName) {
        EXPECT_EQ(rows(id), 1);
        EXPECT_EQ(employe("eFirstName", QString::fromLatin1(id)), QString::fromLatin1(firstName));
        EXPECT_EQ(w->cmdSave->text(), QStringLiteral("&Save these changes"));
        EXPECT_EQ(w->TxtUserID->text(), QString::fromLatin1(id));
    };
    {
        SCOPED_TRACE("an edit and the button");
        first("ONEIL");
        // Edited while the first save is still uncertain, so the next press has to settle the
        // insert and store this change as well.
        type(w->txtFirstName, QStringLiteral("Anne"));
        messages.clear();
        click(*w, w->cmdSave);
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("ONEIL", "Anne");
    }
    {
        SCOPED_TRACE("the service down through the next press");
        first("ROY");
        type(w->txtFirstName, QStringLiteral("Anne"));
        // Far more than the calls one press makes, so all of them are refused and the question
        // stays open.
        service->down = 1000;
        messages.clear();
        click(*w, w->cmdSave);
        service->down = 0;
        // The press without a service neither added a row nor took the uncertain one away.
        EXPECT_EQ(rows("ROY"), 1);
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        EXPECT_FALSE(texts().isEmpty()) << "the person is told the save is still unknown";
        messages.clear();
        click(*w, w->cmdSave);
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("ROY", "Anne");
    }
    // The plain road is put back, so that what the fixture does afterwards meets neither wrapper.
    Session().dataServer = road;
}

// The window has two steps, one frame each: the current password opens the second frame, and the
// second frame stores the new one. The login afterwards shows that the stored password really
// changed.
TEST_F(UserAdministration, APersonChangesHisPasswordThenLogsInWithTheNewOne)
{
    ASSERT_TRUE(createTeamAndOpenUsers());
    auto* w = openFromMenu<FormChangePassword>("menuPasswordChange", "FormChangePassword");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->FrameValidate->isVisible());
    EXPECT_FALSE(w->FrameNewPassword->isVisible());

    type(w->TxtCurrentPassword, QStringLiteral("wrong"));
    messages.clear();
    QTest::mouseClick(w->CmdValidate, Qt::LeftButton);
    // The message is the whole list of texts, so a second message box would fail the test as well.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("The entered password is invalid.")});
    EXPECT_FALSE(w->FrameNewPassword->isVisible());

    // Letter case does not count.
    type(w->TxtCurrentPassword, QStringLiteral("SeCrEt"));
    QTest::mouseClick(w->CmdValidate, Qt::LeftButton);
    ASSERT_TRUE(w->FrameNewPassword->isVisible());
    EXPECT_FALSE(w->FrameValidate->isVisible());

    type(w->txtNewPassword, QStringLiteral("sesame2"));
    type(w->txtNewPasswordCopy, QStringLiteral("sesame3"));
    messages.clear();
    QTest::mouseClick(w->cmdSaveNewPassword, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("The entered passwords are different. Please "
                                                  "correct this error then try again.")});
    // Differs from the first box by case alone and is taken as the same password, in keeping with
    // the check of the current one.
    type(w->txtNewPasswordCopy, QStringLiteral("SESAME2"));
    messages.clear();
    QTest::mouseClick(w->cmdSaveNewPassword, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Your password has been changed.")});
    // Lets the window's closing run to its end before it is looked for.
    processEvents();
    EXPECT_FALSE(main->FindChildWindow(QStringLiteral("FormChangePassword")));

    loginAgain(QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(form);
    // The session belongs to BOSS before and after, so it cannot tell whether the old password was
    // refused; the login form still being open does.
    EXPECT_TRUE(form->isVisible()) << "the old password still opened the session";
    login(server, QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("sesame2"));
    // A login that works hides the form or destroys it, and `form` turns null in the second case,
    // so both count as gone.
    EXPECT_TRUE(form.isNull() || !form->isVisible()) << texts().join('\n').toStdString();
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("BOSS"));
}

// BOSS hands his approvals to Anne for some days, and Anne takes them over. Both ends are tested:
// what the delegation window accepts and stores, and what the takeover checks again at the moment
// of the click, since the row may have changed after the list was read.
TEST_F(UserAdministration, ADelegationIsTakenOverInItsDaysAndRefusedOutsideThem)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    // The lists show people by first and family name, so BOSS needs them to appear as Big Boss in
    // Anne's window.
    nameUser(*w, QStringLiteral("BOSS"), QStringLiteral("Big"), QStringLiteral("Boss"));
    typeNewUser(*w, QStringLiteral("anne"), QStringLiteral("Anne"), QStringLiteral("Aubry"),
                QStringLiteral("pw"));
    click(*w, w->chkApprove);
    click(*w, w->cmdSave);
    ASSERT_EQ(w->TxtUserID->text(), QStringLiteral("ANNE"));

    auto* d = openFromMenu<FormDeleger>("menuDeleger", "FormDeleger");
    ASSERT_TRUE(d);
    // The invitation line and Anne: BOSS is not offered to himself.
    ASSERT_EQ(d->ComboDelege[0]->count(), 2);
    EXPECT_EQ(d->ComboDelege[0]->itemText(0), QStringLiteral("Select a User"));
    EXPECT_EQ(d->ComboDelege[0]->itemText(1), QStringLiteral("Anne Aubry"));
    d->ComboDelege[0]->setCurrentIndex(1);
    // A delegate without his last day is refused, and nothing is written.
    type(d->txtStartDate[0], QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyyMMdd")));
    messages.clear();
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("The start or end date for Anne Aubry is absent "
                                                  "or invalid. Please correct this error, then "
                                                  "try again.")});
    // The refusal came before any write, though the delegate had already been chosen in the box.
    EXPECT_EQ(employe("Delege0", "BOSS"), QString());
    type(d->txtEndDate[0], day(1));
    messages.clear();
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(employe("Delege0", "BOSS"), QStringLiteral("ANNE"));
    // Only the day is compared, the first ten characters of what is stored.
    EXPECT_EQ(employe("Delege0Start", "BOSS").left(10), day(-1));
    // Typed without hyphens as yyyyMMdd, the day is shown with them after the save.
    EXPECT_EQ(d->txtStartDate[0]->text(), day(-1));
    // Esc puts back the saved day and the saved delegate; Enter moves on as Tab does.
    d->txtEndDate[0]->setFocus();
    QTest::keyClicks(d->txtEndDate[0], QStringLiteral("9"));
    QTest::keyClick(d->txtEndDate[0], Qt::Key_Escape);
    EXPECT_EQ(d->txtEndDate[0]->text(), day(1));
    // Chosen but not saved, so Esc goes back to the invitation line at index 0.
    d->ComboDelege[1]->setCurrentIndex(1);
    QTest::keyClick(d->ComboDelege[1], Qt::Key_Escape);
    EXPECT_EQ(d->ComboDelege[1]->currentIndex(), 0);
    EXPECT_EQ(FocusAfterKey(d->ComboDelege[1], Qt::Key_Return), d->txtStartDate[1]);
    EXPECT_EQ(FocusAfterKey(d->txtStartDate[0], Qt::Key_Enter), d->txtEndDate[0]);
    // Past the hidden refresh button, which follows the last box in the chain.
    EXPECT_EQ(FocusAfterKey(d->txtEndDate[2], Qt::Key_Return), d->cmdSave);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();

    loginAgain(QStringLiteral("anne"), QStringLiteral("pw"));
    ASSERT_EQ(Session().CurrentUserID, QStringLiteral("ANNE"));
    // Kept now, to prove that the refusals below leave the title alone and that the takeover adds
    // its words behind it.
    const QString caption = main->windowTitle();
    auto* r = openFromMenu<FormSetRole>("menuSetRole", "FormSetRole");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->ComboDelege->count(), 2);
    EXPECT_EQ(r->ComboDelege->itemText(1), QStringLiteral("Big Boss"));
    EXPECT_FALSE(r->cmdSetRole->isVisible());
    r->ComboDelege->setCurrentIndex(1);
    // The button shows once somebody is chosen; with the first line selected there would be nobody
    // to replace.
    EXPECT_TRUE(r->cmdSetRole->isVisible());
    EXPECT_EQ(r->txtEndDate->text(), day(1));

    // Ended since the list was read: refused when taken over, and nothing changes.
    execute(QStringLiteral("UPDATE Employes SET Delege0End = ? WHERE NoOrganisme = 'ACME' AND "
                           "UserID = 'BOSS'"),
            {day(-1)});
    messages.clear();
    QTest::mouseClick(r->cmdSetRole, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("This delegation is no longer in force.")});
    // A refusal changes nothing: Anne still acts as herself, her title and menus are the same, and
    // the window stays open for another try.
    EXPECT_EQ(Session().RoleUserID, QStringLiteral("ANNE"));
    EXPECT_EQ(main->windowTitle(), caption);
    EXPECT_TRUE(main->FindChildWindow(QStringLiteral("FormSetRole")));
    EXPECT_TRUE(menuVisible("menuFiches"));

    // The last day counts: a delegation that ends today is in force again.
    execute(QStringLiteral("UPDATE Employes SET Delege0End = ? WHERE NoOrganisme = 'ACME' AND "
                           "UserID = 'BOSS'"),
            {day(0)});
    // Refused while a schedule chart is open; no window closes.
    {
        // An empty widget that bears the chart window's object name is enough to trigger the
        // refusal. It is destroyed at the end of this block, so the next press finds no chart
        // open.
        QWidget chart;
        chart.setObjectName(QStringLiteral("FormCedule"));
        chart.show();
        messages.clear();
        QTest::mouseClick(r->cmdSetRole, Qt::LeftButton);
        EXPECT_EQ(texts(), QStringList{QStringLiteral("Please close the 'Schedule' window, the  "
                                                      "try again.")});
        EXPECT_EQ(Session().RoleUserID, QStringLiteral("ANNE"));
        EXPECT_TRUE(main->FindChildWindow(QStringLiteral("FormSetRole")));
    }
    messages.clear();
    QTest::mouseClick(r->cmdSetRole, Qt::LeftButton);
    processEvents();
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    // The role and the user part ways here: the rights exercised are those of BOSS, while the
    // session still knows that Anne is at the keyboard.
    EXPECT_EQ(Session().RoleUserID, QStringLiteral("BOSS"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("ANNE"));
    EXPECT_EQ(main->windowTitle(),
              caption + QStringLiteral("  (replacing Big Boss to approve his/her Time Sheets). "));
    EXPECT_FALSE(main->FindChildWindow(QStringLiteral("FormSetRole")));
    // While she replaces somebody, the menus of her own work go away and time management appears.
    EXPECT_FALSE(menuVisible("menuFiches"));
    EXPECT_FALSE(menuVisible("menuActivites"));
    EXPECT_TRUE(menuVisible("menuGesTemps"));

    // A delegation that starts tomorrow is not offered.
    loginAgain(QStringLiteral("anne"), QStringLiteral("pw"));
    execute(QStringLiteral("UPDATE Employes SET Delege0Start = ?, Delege0End = ? WHERE "
                           "NoOrganisme = 'ACME' AND UserID = 'BOSS'"),
            {day(1), day(3)});
    // Fetched again, because the window used before closed with the takeover.
    r = openFromMenu<FormSetRole>("menuSetRole", "FormSetRole");
    ASSERT_TRUE(r);
    // With no delegation in force the list holds one line that says so, and the button stays
    // hidden.
    EXPECT_EQ(r->ComboDelege->count(), 1);
    EXPECT_EQ(r->ComboDelege->itemText(0), QStringLiteral("There is nobody to replace"));
    EXPECT_FALSE(r->cmdSetRole->isVisible());
}

// The chooser is modal, so each visit is prepared with whenModal before the menu entry is
// triggered, and the results are read once the trigger has returned.
TEST_F(UserAdministration, ABranchIsChosenAndAnEmptyBranchListCanBeLeft)
{
    ASSERT_TRUE(createTeamAndOpenUsers());
    // Put in out of order, with an empty number and an inactive branch among them. The list has to
    // come out sorted as B1, B2, B3: the empty number is left out and the inactive branch is kept.
    for (auto [numero, inactive] : {std::pair{"B2", 0}, {"B1", 0}, {"", 0}, {"B3", 1}})
        execute(QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                               "ContactNumber, Inactive) VALUES ('ACME', 'Succursale', ?, ?, ?)"),
                {QString::fromLatin1(numero),
                 QStringLiteral("ACME Succursale ") + QString::fromLatin1(numero) +
                     QString::number(inactive),
                 inactive});
    Session().BranchContactType = QStringLiteral("Succursale");
    // The branch in force, which the chooser is expected to select when it opens.
    Session().SessionBranch = QStringLiteral("B2");

    QStringList shown;
    QString selected;
    whenModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<FormSuccursale*>(modal);
        ASSERT_TRUE(chooser);
        for (int i = 0; i < chooser->ComboSuccursale->count(); ++i)
            shown << chooser->ComboSuccursale->itemText(i);
        selected = chooser->ComboSuccursale->currentText();
        // Escape does not leave while there is a branch to choose.
        QTest::keyClick(chooser, Qt::Key_Escape);
        // First OK with nothing selected, which must give the message and keep the dialog open,
        // then OK with the first branch, which closes it. One message in the end shows that the
        // second press went through.
        chooser->ComboSuccursale->setCurrentIndex(-1);
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
        chooser->ComboSuccursale->setCurrentIndex(0);
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
    });
    messages.clear();
    // Returns after the dialog has closed, so shown and selected are filled by the next line.
    main->menuEntry(QStringLiteral("menuSuccursale"))->trigger();
    EXPECT_EQ(shown, (QStringList{"B1", "B2", "B3"}));
    EXPECT_EQ(selected, QStringLiteral("B2"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Please select a Branch, then try again.")});
    EXPECT_EQ(Session().SessionBranch, QStringLiteral("B1"));

    // The team has no contact of this type, so the list is empty. Escape must work now, or the
    // person could never leave the dialog.
    Session().BranchContactType = QStringLiteral("Fournisseur");
    whenModal([&](QWidget* modal) {
        auto* chooser = qobject_cast<FormSuccursale*>(modal);
        ASSERT_TRUE(chooser);
        EXPECT_EQ(chooser->ComboSuccursale->count(), 0);
        QTest::keyClick(chooser, Qt::Key_Escape);
    });
    messages.clear();
    main->menuEntry(QStringLiteral("menuSuccursale"))->trigger();
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(Session().SessionBranch, QStringLiteral("B1"));
    // The choice lives in the session; the user's own row is not touched by it.
    EXPECT_EQ(employe("Succursale", "BOSS"), QString());
}

// A user has a second row among the contacts, with the number "ACME QuorMember CARL". The save
// button writes both rows, while a box that saves at once writes the user's row alone, and the
// test tells the two apart by spoiling the contact's address in between.
TEST_F(UserAdministration, TheUsersOwnContactRowFollowsHisProfile)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    typeNewUser(*w, QStringLiteral("carl"), QStringLiteral("Carl"), QStringLiteral("D'Arcy"),
                QStringLiteral("pw"));
    type(w->txtEmail, QStringLiteral("carl@acme.test"));
    click(*w, w->cmdSave);
    const auto contact = [this](const char* column) {
        return query(QStringLiteral("SELECT %1 FROM Contacts WHERE NoOrganisme = 'ACME' AND "
                                    "ContactNumber = 'ACME QuorMember CARL'")
                         .arg(QLatin1String(column)))
            .value(0, 0)
            .toText();
    };
    EXPECT_EQ(contact("ContactType"), QStringLiteral("QuorMember"));
    EXPECT_EQ(contact("Numero"), QStringLiteral("CARL"));
    EXPECT_EQ(contact("ContactName"), QStringLiteral("D'Arcy"));
    EXPECT_EQ(contact("Email"), QStringLiteral("carl@acme.test"));
    EXPECT_EQ(contact("Inactive"), QStringLiteral("0"));
    // The year is enough here, so a run that crosses midnight does not fail on the day.
    EXPECT_TRUE(contact("Name_Updated").startsWith(day(0).left(4)));
    EXPECT_EQ(contact("LastUpdatedBy"), QStringLiteral("BOSS"));

    // A box that saves at once leaves the contact row alone; the save button keeps it in step.
    execute(QStringLiteral("UPDATE Contacts SET Email = 'elsewhere' WHERE NoOrganisme = 'ACME' "
                           "AND ContactNumber = 'ACME QuorMember CARL'"));
    click(*w, w->CheckFactures);
    // The spoiled address is still there, which proves that the box's own save left this row
    // alone.
    EXPECT_EQ(contact("Email"), QStringLiteral("elsewhere"));
    click(*w, w->CheckActif);
    click(*w, w->cmdSave);
    EXPECT_EQ(contact("Email"), QStringLiteral("carl@acme.test"));
    // The two rows say it in opposite ways: an unticked active box becomes Inactive = 1 on the
    // contact.
    EXPECT_EQ(contact("Inactive"), QStringLiteral("1"));
    // The later saves changed the contact row that was there instead of adding another.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE ContactNumber = "
                                   "'ACME QuorMember CARL'"))
                  .value(0, 0)
                  .toInteger(),
              1);
}

// The time-management tab keeps two lists in one text column each, categories and viewers. The
// test follows them through a change, back to "all", and up to a text that is too long.
TEST_F(UserAdministration, ActivityCategoriesAndViewersAreSavedAndAListTooLongIsRefused)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    // The types in use among the groups are what the category list offers.
    for (const char* type : {"Projet", "Interne"})
        execute(QStringLiteral("INSERT INTO Groups (NoOrganisme, IsGrouping, GroupType) VALUES "
                               "('ACME', 0, ?)"),
                {QString::fromLatin1(type)});
    typeNewUser(*w, QStringLiteral("anne"), QStringLiteral("Anne"), QStringLiteral("Aubry"),
                QStringLiteral("pw"));
    click(*w, w->chkApprove);
    click(*w, w->cmdSave);
    w->SSTab1->setCurrentIndex(4);
    processEvents();
    // Every category is allowed until the rights are saved.
    QStringList others;
    QListWidgetItem* interne = nullptr;
    for (int i = 0; i < w->ListActivityCategories->count(); ++i) {
        // The list may hold more categories than the two inserted, so the rest is gathered as
        // found instead of being counted.
        QListWidgetItem* item = w->ListActivityCategories->item(i);
        EXPECT_EQ(item->checkState(), Qt::Checked) << item->text().toStdString();
        if (item->text() == QLatin1String("Interne"))
            interne = item;
        else
            others << item->text();
    }
    ASSERT_TRUE(interne);
    ASSERT_TRUE(others.contains(QStringLiteral("Projet")));
    // The approvers are those of the window's first list: the administrator only.
    ASSERT_EQ(w->ListViewTime->count(), 1);
    EXPECT_TRUE(w->ListViewTime->item(0)->text().startsWith(QStringLiteral("     Approve     ")));

    // An edit of this list shows its reminder to save; the reminder disappears again when the
    // rights are saved.
    interne->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w->txtRightsToolTip->isVisible());
    // A click on the line itself moves the approver from one kind of right to the next, here from
    // Approve to Authorize.
    QTest::mouseClick(w->ListViewTime->viewport(), Qt::LeftButton, {},
                      w->ListViewTime->visualItemRect(w->ListViewTime->item(0)).center());
    EXPECT_TRUE(w->ListViewTime->item(0)->text().startsWith(QStringLiteral("     Authorize   ")));
    EXPECT_TRUE(w->txtAuthorizeTip->isVisible());
    messages.clear();
    click(*w, w->CmdSaveRights);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    // The ticked names are stored with blanks around them; with Projet as the only one left the
    // text would be " Projet  ".
    EXPECT_EQ(employe("ActivityCategories", "ANNE"),
              QLatin1Char(' ') + others.join(QLatin1Char(' ')) + QStringLiteral("  "));
    // The line changed above is kept as a sign and the user's ID, between blanks.
    EXPECT_EQ(employe("TimeSheetViewers", "ANNE"), QStringLiteral(" +BOSS  "));
    EXPECT_FALSE(w->txtRightsToolTip->isVisible());

    // Every category again: the stored list goes back to null, which every reader takes as all.
    click(*w, w->cmdSelectAll);
    click(*w, w->CmdSaveRights);
    // Asked through query() because the text alone would not tell null from an empty list, and
    // here the difference matters.
    EXPECT_TRUE(query(QStringLiteral("SELECT ActivityCategories FROM Employes WHERE NoOrganisme "
                                     "= 'ACME' AND UserID = 'ANNE'"))
                    .value(0, 0)
                    .isNull());

    // A list that its column cannot hold is refused whole, never cut.
    admin::TimeRightsEdit tooLong;
    // 12 characters repeated 30 times make 360. The logic is called directly, without going
    // through the list on screen.
    tooLong.viewers = QStringLiteral(" $ABCDEFGHIJ").repeated(30);
    messages.clear();
    EXPECT_EQ(w->logic().saveTimeRights(QStringLiteral("ANNE"), tooLong),
              admin::SaveOutcome::Refused);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The list of activity categories or "
                                                           "of who can view")));
    // Still the list of the last good save: the long one was not stored, not even in part.
    EXPECT_EQ(employe("TimeSheetViewers", "ANNE"), QStringLiteral(" +BOSS  "));
}

namespace
{

// Adds to the fixture above the means to start with a chosen set of users and to work the grid's
// headings. The rows are written with SQL, so the window does not know of them until it searches
// again, and openWithRows sees to that.
class UserWindow : public UserAdministration
{
protected:
    // A user written behind the window's back; the list shows him after its next search.
    void addRow(const QString& id, const QString& first, const QString& last,
                const QString& keywords = QString(), int active = 1,
                const QString& title = QStringLiteral("Monsieur"))
    {
        execute(QStringLiteral("INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, "
                               "eFirstName, eContactName, eSexe, eEmail, Groups, Actif, "
                               "ActiveUntilDate, Permissions) VALUES ('ACME', ?, ?, ?, ?, ?, ?, "
                               "?, ?, '2099-01-01', '11000')"),
                {id, QStringLiteral("ACME QuorMember ") + id, first, last, title,
                 id.toLower() + QStringLiteral("@acme.test"), keywords, active});
    }
    // The user window with the team's administrator named, and the rows above listed.
    AdminUsagerForm* openWithRows(const std::function<void()>& rows)
    {
        AdminUsagerForm* w = createTeamAndOpenUsers();
        if (!w)
            return nullptr;
        // BOSS gets his names and address with SQL, so that saves on him are not refused for lack
        // of a name.
        execute(QStringLiteral("UPDATE Employes SET eFirstName = 'Big', eContactName = 'Boss', "
                               "eEmail = 'boss@acme.test' WHERE UserID = 'BOSS'"));
        // The rows have to be written before the reset below, whose search is what brings them,
        // and the names just given to BOSS, into the list.
        rows();
        click(*w, w->cmdReset);
        return w;
    }
    static QString heading(AdminUsagerForm& w, int section)
    {
        return w.gridEmployee->model()->headerData(section, Qt::Horizontal).toString();
    }
    static void clickHeading(AdminUsagerForm& w, int section)
    {
        // The section is the model's column. Its place is asked for at each click, since it
        // changes when the grid scrolls.
        QHeaderView* h = w.gridEmployee->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
    }
    static void leave(QLineEdit* field)
    {
        field->setFocus();
        // Leaving as a person does, by tabbing on.
        QTest::keyClick(field, Qt::Key_Tab);
        processEvents();
    }
};

} // namespace

// The number of a row on screen and its place in the data part ways as soon as the grid is sorted.
// A click that used the wrong one would show, and then save, another user; hence each row is
// clicked under each heading in both directions.
TEST_F(UserWindow, AClickOnARowShowsThatRowsUserUnderEverySort)
{
    AdminUsagerForm* w = openWithRows([this] {
        // Family names sort the other way round from the user IDs.
        addRow(QStringLiteral("BOB"), QStringLiteral("Bob"), QStringLiteral("Zed"),
               QStringLiteral(" vente "));
        addRow(QStringLiteral("EVE"), QStringLiteral("Eve"), QStringLiteral("Adams"),
               QStringLiteral(" achat "), 1, QStringLiteral("Madame"));
        addRow(QStringLiteral("KIM"), QStringLiteral("kim"), QStringLiteral("moreau"), QString(), 0,
               QStringLiteral(" "));
    });
    ASSERT_TRUE(w);
    w->show();
    const QStringList headings = {"User ID",   "Active",    "Mr/Mr",        "First Name",
                                  "Last Name", "Key Words", "eMail address"};
    ASSERT_EQ(w->gridEmployee->model()->columnCount(), headings.size());
    for (int c = 0; c < headings.size(); ++c)
        EXPECT_EQ(heading(*w, c), headings[c]);
    const QAbstractItemModel* m = w->gridEmployee->model();
    ASSERT_EQ(m->rowCount(), 4);
    // The list opens in the order of the IDs: BOB, BOSS, EVE, KIM.
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("BOB"));
    EXPECT_EQ(m->index(0, 1).data().toString(), QStringLiteral("Yes"));
    // Titles and the active flag are shown as words: Monsieur becomes "Mr.", Madame "Ms.", and 0
    // becomes "No".
    EXPECT_EQ(m->index(0, 2).data().toString(), QStringLiteral("Mr."));
    EXPECT_EQ(m->index(2, 2).data().toString(), QStringLiteral("Ms."));
    EXPECT_EQ(m->index(3, 1).data().toString(), QStringLiteral("No"));

    for (int c = 0; c < headings.size(); ++c) {
        // The second click on the same heading turns its order round. Seven headings, two passes
        // and four rows make 56 clicks.
        for (int pass = 0; pass < 2; ++pass) {
            clickHeading(*w, c);
            for (int row = 0; row < m->rowCount(); ++row) {
                clickGridRow(*w, row);
                EXPECT_EQ(w->TxtUserID->text(), m->index(row, 0).data().toString())
                    << headings[c].toStdString() << " pass " << pass << " row " << row;
            }
        }
    }
    // The next search keeps the order of the last heading clicked: e-mail, descending.
    click(*w, w->cmdReset);
    // By address from the last to the first: kim, eve, boss, bob.
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("KIM"));
    EXPECT_EQ(m->index(3, 0).data().toString(), QStringLiteral("BOB"));
    // What a click showed is what a save writes: the clicked user, not another.
    clickGridRow(*w, 3);
    type(w->txtEmail, QStringLiteral("bob@elsewhere.test"));
    click(*w, w->cmdSave);
    EXPECT_EQ(employe("eEmail", "BOB"), QStringLiteral("bob@elsewhere.test"));
    // Eve's row is looked at as well, to show that the save went to one user.
    EXPECT_EQ(employe("eEmail", "EVE"), QStringLiteral("eve@acme.test"));
}

// The keyword box, the any/all choice, the inactive box and the name box all shape the same
// search. Each step below changes one of them and reads the IDs listed; BOSS has no keywords, so
// he appears in none of the lists.
TEST_F(UserWindow, TheKeywordBoxFindsAnyOrAllWordsAndInactiveUsersFollowTheirBox)
{
    AdminUsagerForm* w = openWithRows([this] {
        addRow(QStringLiteral("ANN"), QStringLiteral("Ann"), QStringLiteral("Aubry"),
               QStringLiteral(" vente achat "));
        addRow(QStringLiteral("BOB"), QStringLiteral("Bob"), QStringLiteral("Brun"),
               QStringLiteral(" vente "));
        addRow(QStringLiteral("OLD"), QStringLiteral("Otto"), QStringLiteral("Old"),
               QStringLiteral(" vente "), 0);
    });
    ASSERT_TRUE(w);
    w->show();
    const auto listed = [w] {
        QStringList ids;
        for (int r = 0; r < w->gridEmployee->model()->rowCount(); ++r)
            ids << w->gridEmployee->model()->index(r, 0).data().toString();
        return ids;
    };
    // A part of a keyword finds it.
    type(w->TxtFindGroups, QStringLiteral("ven"));
    // With one word there is nothing to choose between any and all, so the two options stay
    // hidden.
    EXPECT_FALSE(w->OptionAllGroups->isVisible());
    click(*w, w->CmdFindGroups);
    EXPECT_EQ(listed(), (QStringList{"ANN", "BOB", "OLD"}));

    // Several blanks between the words and another case must not change what is found.
    type(w->TxtFindGroups, QStringLiteral("VENTE   achat"));
    EXPECT_TRUE(w->OptionAllGroups->isVisible());
    EXPECT_TRUE(w->OptionAnyGroups->isVisible());
    click(*w, w->CmdFindGroups);
    EXPECT_EQ(listed(), (QStringList{"ANN", "BOB", "OLD"})) << "any word, neither chosen";
    click(*w, w->OptionAllGroups);
    click(*w, w->CmdFindGroups);
    // ANN alone has both vente and achat.
    EXPECT_EQ(listed(), (QStringList{"ANN"}));
    click(*w, w->OptionAnyGroups);
    // The two options exclude each other, and this pair of checks shows that choosing one lets go
    // of the other.
    EXPECT_TRUE(w->OptionAnyGroups->isChecked());
    EXPECT_FALSE(w->OptionAllGroups->isChecked());
    click(*w, w->CmdFindGroups);
    EXPECT_EQ(listed(), (QStringList{"ANN", "BOB", "OLD"}));

    // Unticking the inactive box searches again at once, with the boxes as they stand.
    click(*w, w->CheckInclureInactifs);
    // OLD has the keyword but is inactive, so he leaves the list without a press of the search
    // button.
    EXPECT_EQ(listed(), (QStringList{"ANN", "BOB"}));
    // The name box empties the keyword box unless "and" is ticked.
    click(*w, w->CheckAnd);
    type(w->TxtFindName, QStringLiteral("BRU"));
    click(*w, w->cmdFindName);
    // With "and" ticked the name is searched among those the keywords find: BRU fits Brun, who has
    // vente.
    EXPECT_EQ(listed(), (QStringList{"BOB"}));
    EXPECT_FALSE(w->TxtFindGroups->text().isEmpty());
    click(*w, w->CheckAnd);
    type(w->TxtFindName, QStringLiteral("au"));
    click(*w, w->cmdFindName);
    // Without "and" the name search stands alone: it empties the keywords, which hides the any/all
    // options again.
    EXPECT_TRUE(w->TxtFindGroups->text().isEmpty());
    EXPECT_FALSE(w->OptionAllGroups->isVisible());
    EXPECT_EQ(listed(), (QStringList{"ANN"}));
}

// The window decodes the first part of the rights text into boxes and writes it anew from them;
// the rest has to pass through it unchanged, even characters that no box stands for. The stored
// text is compared before and after a save in which no box was touched.
TEST_F(UserWindow, ARightsTextShowsItsCascadesAndKeepsEveryCharacter)
{
    AdminUsagerForm* w = openWithRows([this] {
        addRow(QStringLiteral("ANN"), QStringLiteral("Ann"), QStringLiteral("Aubry"));
        // Every rights character from code 32 to 159 after the first eight positions.
        QString all = QStringLiteral("00010/?,");
        // 128 characters, codes 32 to 159, follow the first eight, which makes 136; the next
        // statement fills the last 14 places with '~' up to 150.
        for (int code = 32; code <= 159; ++code)
            all += QChar(char16_t(code));
        all += QString(150 - all.size(), QLatin1Char('~'));
        execute(QStringLiteral("UPDATE Employes SET Permissions = ? WHERE UserID = 'ANN'"), {all});
    });
    ASSERT_TRUE(w);
    w->show();
    showUser(*w, QStringLiteral("ANN"));
    EXPECT_TRUE(w->chkApprove->isChecked());
    EXPECT_TRUE(w->chkTimeSheet->isChecked()) << "approval brings time entry";
    EXPECT_TRUE(w->CheckBillsTime->isChecked());
    EXPECT_TRUE(w->OptionPayWhenApproved->isChecked()) << "the last bit decoded wins";
    EXPECT_FALSE(w->OptionPayWhenAuthorized->isChecked());
    // The sixth character '/' is 32 + 15 and the seventh '?' is 32 + 31, so the four accounting
    // boxes and the five procurement boxes are all ticked.
    for (QCheckBox* b : {w->CheckPostesGL, w->CheckCheques, w->CheckFactures, w->CheckEcritures,
                         w->CheckCanChangeItems, w->CheckCanAddItems, w->CheckCanIssuePO,
                         w->CheckCanReceiveItems, w->CheckCanInputPaymentRequests})
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();

    const QString before = employe("Permissions", "ANN");
    click(*w, w->cmdSave);
    const QString after = employe("Permissions", "ANN");
    // Everything after the first eight positions comes back character for character.
    EXPECT_EQ(after.mid(8), before.mid(8));
    // Two changes from 00010/?, are right: the second digit becomes 1, because approval brings
    // time entry, and the eighth character goes from ',' (32 + 12) to '%' (32 + 5), the form the
    // window itself writes for the options shown.
    EXPECT_EQ(after.left(8), QStringLiteral("01010/?%"));
}

// A save stores the rights text whole, its 150 positions with their blanks; a row stored
// shorter or longer reads as its first 150 positions, blanks filling the rest.
TEST_F(UserWindow, TheRightsTextIsStoredWholeWithItsBlanks)
{
    // Builds a text of the wanted length with its mark at the very end: for 150, five digits, 144
    // blanks and the mark.
    const auto rights = [](const QString& head, int length, QChar last) {
        QString p = head + QString(length - head.size() - 1, QLatin1Char(' '));
        return p + last;
    };
    // The mark shows what happens at the edge. At 149 a blank is added behind it, at 150 it is the
    // last position, and at 151 it lies outside the text and is dropped.
    const struct {
        const char* name;
        QString stored;
    } cases[] = {
        {"stored trimmed", QStringLiteral("11010")},
        {"149 characters", rights(QStringLiteral("11010"), 149, QLatin1Char('#'))},
        {"150 characters", rights(QStringLiteral("11010"), 150, QLatin1Char('#'))},
        {"151 characters", rights(QStringLiteral("11010"), 151, QLatin1Char('#'))},
    };
    AdminUsagerForm* w = openWithRows(
        [this] { addRow(QStringLiteral("ANN"), QStringLiteral("Ann"), QStringLiteral("Aubry")); });
    ASSERT_TRUE(w);
    w->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("UPDATE Employes SET Permissions = ? WHERE UserID = 'ANN'"),
                {c.stored});
        // The row was changed with SQL, so the list is read again before the user is shown;
        // otherwise the save would start from the rights of the case before.
        click(*w, w->cmdReset);
        showUser(*w, QStringLiteral("ANN"));
        EXPECT_TRUE(w->chkApprove->isChecked());
        EXPECT_FALSE(w->chkAdminUsagers->isChecked());
        click(*w, w->chkActivity);
        click(*w, w->cmdSave);
        // The activities box gives position 3; the rest is kept as read.
        const QString expected = QStringLiteral("11110") + PadPermissions(c.stored).mid(5);
        // The expected text goes through PadPermissions as well, which brings each of the four
        // stored forms to 150 positions before the first five are replaced.
        EXPECT_EQ(employe("Permissions", "ANN"), expected);
        EXPECT_EQ(employe("Permissions", "ANN").size(), 150);
    }
}

// A date can be typed short, is completed when the field is left, and is checked again by the
// save. The last part picks a day in the calendar window, which has to find its way into this
// field.
TEST_F(UserWindow, AnEndDateIsCompletedOrRefusedWhenLeftAndTakesThePickedDay)
{
    AdminUsagerForm* w = openWithRows([] {});
    ASSERT_TRUE(w);
    w->show();
    showUser(*w, QStringLiteral("BOSS"));
    w->SSTab1->setCurrentIndex(0);
    const int year = QDate::currentDate().year();

    // Month and day without a year: the current year is added.
    type(w->txtActiveUntilDate, QStringLiteral("0315"));
    leave(w->txtActiveUntilDate);
    EXPECT_EQ(w->txtActiveUntilDate->text(), QStringLiteral("%1-03-15").arg(year));

    const QString invalid =
        QStringLiteral("This date is invalid. Please correct it and try again.");
    // Three kinds of bad input: a day the month does not have, 29 February without a year, and a
    // text too short to be a date.
    for (const QString& typed :
         {QStringLiteral("20250230"), QStringLiteral("0229"), QStringLiteral("99")}) {
        // In a leap year 0229 is a good date, so it is left out then.
        if (typed == QLatin1String("0229") && QDate::isLeapYear(year))
            continue;
        messages.clear();
        type(w->txtActiveUntilDate, typed);
        leave(w->txtActiveUntilDate);
        ASSERT_FALSE(messages.empty()) << typed.toStdString();
        // A text in none of the forms read is told those forms.
        EXPECT_EQ(messages.back().text, core::DateRefusal(invalid, typed, false));
        // The refused text stays in the field for the person to correct.
        EXPECT_EQ(w->txtActiveUntilDate->text(), typed);
        // Saved anyway, it is refused again in the same words and the end date stays as stored.
        messages.clear();
        click(*w, w->cmdSave);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().text, core::DateRefusal(invalid, typed, false));
        EXPECT_EQ(employe("ActiveUntilDate", "BOSS").left(10), QStringLiteral("2099-01-01"));
    }

    // The date picker's day reaches the field, which marks it changed.
    type(w->txtActiveUntilDate, QString());
    shared_windows::FormCalendar* picker = shared_windows::ShowDatePicker(*main);
    ASSERT_TRUE(picker);
    // Set by hand, so that the picked day goes to the user window.
    Session().CurrentWindowName = QStringLiteral("AdminUsers");
    shared_windows::MoveDatePickerTo(*main, QStringLiteral("2031-05-01"));
    // The day 14 is never one of the days that a calendar page borrows from the month before or
    // after, so the text finds one day. Labels that are not shown are passed over.
    for (auto* p : picker->findChildren<QLabel*>())
        if (p->objectName().startsWith(QLatin1String("pnlDay")) &&
            p->text() == QLatin1String("14") && p->isVisibleTo(picker)) {
            QTest::mouseClick(p, Qt::LeftButton);
            break;
        }
    EXPECT_EQ(w->txtActiveUntilDate->text(), QStringLiteral("2031-05-14"));
    messages.clear();
    click(*w, w->cmdSave);
    EXPECT_EQ(employe("ActiveUntilDate", "BOSS").left(10), QStringLiteral("2031-05-14"));
}

// The System tab's save has two kinds of trouble: a bad date stops it before anything is written,
// while a password that cannot be kept is reported and the rest is saved all the same. Both happen
// here, one after the other, on the same boxes.
TEST_F(UserWindow, TeamSettingsKeepTheEmployerNumberAsTypedAndRefuseABadPeriodEnd)
{
    AdminUsagerForm* w = openWithRows([] {});
    ASSERT_TRUE(w);
    w->show();
    // The restore button of the local database's panel only explains how a backup is put back.
    auto* restore = w->findChild<QPushButton*>(QStringLiteral("cmdRestore"));
    ASSERT_TRUE(restore);
    EXPECT_TRUE(w->FrameAdministration->isAncestorOf(restore));
    messages.clear();
    // click() works on a button that is not on screen, and this one stands in a frame that opens
    // with the panel's own login.
    restore->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(messages[0].text.startsWith(
        QStringLiteral("A database cannot be restored while it is in use.")));
    const auto parameter = [this](const char* column) {
        return query(QStringLiteral("SELECT %1 FROM QuorParameters WHERE NoOrganisme = 'ACME'")
                         .arg(QLatin1String(column)))
            .value(0, 0)
            .toText();
    };
    w->SSTab1->setCurrentIndex(5);
    // The blanks are part of the value: the number has to come back exactly as typed, in the row
    // and in the session.
    type(w->txtEmployerNumber, QStringLiteral(" 12 345 "));
    type(w->txtAccountingPeriodEnd, QStringLiteral("20250230"));
    messages.clear();
    click(*w, w->cndSaveWebValues);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text,
              QStringLiteral("This date is invalid. Please correct it and try again."));
    // The employer number was good, but the bad date held back the whole save.
    EXPECT_EQ(parameter("EmployerNumber"), QString()) << "nothing saved";

    type(w->txtAccountingPeriodEnd, QStringLiteral("0331"));
    // No CredentialKey in the tests' deployment: a typed FTP password cannot be kept.
    type(w->txtFTP_RootURL, QStringLiteral("ftp.acme.test"));
    type(w->txtFTPUserID, QStringLiteral("docs"));
    type(w->txtFTPPassword, QStringLiteral("hidden"));
    messages.clear();
    click(*w, w->cndSaveWebValues);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The FTP password cannot be kept")));
    // Stored in spite of the message about the password.
    EXPECT_EQ(parameter("EmployerNumber"), QStringLiteral(" 12 345 "));
    EXPECT_EQ(Session().TeamEmployerNumber, QStringLiteral(" 12 345 "));
    EXPECT_EQ(parameter("AccountingPeriodEnd"),
              QStringLiteral("%1-03-31").arg(QDate::currentDate().year()));
    // Nothing follows the last bar, where the password typed as "hidden" must not appear.
    EXPECT_TRUE(parameter("FTP_BDD1").endsWith(QLatin1Char('|')));
    EXPECT_TRUE(Session().DocFtpPassword.isEmpty());
}

// A shared folder needs no FTP account: the System tab keeps it, and the next login hands it to
// the document commands; a shared folder that is not there is refused when typed.
TEST_F(UserWindow, TheSystemTabKeepsASharedFolderWithoutAnFtpAccount)
{
    QTemporaryDir share;
    ASSERT_TRUE(share.isValid());
    AdminUsagerForm* w = openWithRows([] {});
    ASSERT_TRUE(w);
    w->show();
    w->SSTab1->setCurrentIndex(5);
    // A path inside a folder that does exist, so the missing last part is the reason for the
    // refusal.
    const QString missing = share.path() + QStringLiteral("/absent");
    type(w->txtFTP_RootURL, missing);
    messages.clear();
    click(*w, w->cndSaveWebValues);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("The shared folder '%1' does not exist on this "
                                               "computer. Please correct its address, then try "
                                               "again.")
                                    .arg(missing));
    // The person is taken back to the box to correct, and the session has not taken the address
    // over.
    EXPECT_TRUE(w->txtFTP_RootURL->hasFocus());
    EXPECT_TRUE(Session().DocFtpRootURL.isEmpty());

    type(w->txtFTP_RootURL, share.path());
    // The account boxes are emptied, since a shared folder has to be accepted without them.
    type(w->txtFTPUserID, QString());
    type(w->txtFTPPassword, QString());
    messages.clear();
    click(*w, w->cndSaveWebValues);
    EXPECT_TRUE(messages.empty()) << messages[0].text.toStdString();
    // With no account, the text holds the team, the folder in brackets and a bar with nothing
    // after it.
    EXPECT_EQ(query(QStringLiteral("SELECT FTP_BDD1 FROM QuorParameters WHERE NoOrganisme = "
                                   "'ACME'"))
                  .value(0, 0)
                  .toText(),
              QStringLiteral("ACME[") + share.path() + QStringLiteral("]|"));
    // The session is filled from the stored row at login, so this shows that the text can be read
    // back as well as written.
    loginAgain(QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(Session().LoggedIn);
    EXPECT_EQ(Session().DocFtpRootURL, share.path());
    EXPECT_TRUE(Session().DocFtpUserID.isEmpty());
}

// This computer's database panel: a login against the data file's own administrator password
// (first the deployment's setting, never shown), then its operations and the password's change.
TEST_F(UserWindow, TheLocalDatabasePanelOpensOnlyWithItsAdministratorPassword)
{
    // The password of the first opening. Once the panel has been opened, a file beside the data
    // file holds its own record of the password, and that one decides from then on.
    DeploymentSettings::instance().set(QStringLiteral("DefaultDbAdminPassword"),
                                       QStringLiteral("Local-Admin 1"));
    ASSERT_TRUE(openWithRows([] {}));
    // The test computer's name stands for the machine's: on SQLite the engine is this computer's.
    const auto openUsers = [this] {
        // The window is made anew by each login, so this is also how the test checks that an
        // opened panel is closed again the next time.
        loginAgain(QStringLiteral("boss"), QStringLiteral("secret"));
        if (CurrentEngine() == TestEngine::Sqlite)
            Session().DbServerName = Session().ComputerName;
        openUsersFromMenu();
        AdminUsagerForm* users = usersWindow();
        if (users)
            users->show();
        return users;
    };
    AdminUsagerForm* w = openUsers();
    ASSERT_TRUE(w);
    w->SSTab1->setCurrentIndex(5);
    processEvents();
    if (CurrentEngine() == TestEngine::Postgres) {
        // The engine is on another computer: no frame at all.
        for (QGroupBox* f : {w->FramePassword, w->FrameAdministration, w->FrameChangePassword})
            EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
        return;
    }
    const QString hashFile =
        LocalAdminPasswordFile(ProgramPath(QStringLiteral("MSDE2000/Data/QuorvaneDB_Data.MDF")));
    // A file left by an earlier run would decide in place of the setting, so it is removed before
    // the first try.
    QFile::remove(hashFile);
    ASSERT_TRUE(w->FramePassword->isVisible());
    EXPECT_FALSE(w->FrameAdministration->isVisible());
    EXPECT_TRUE(w->txtPassword->text().isEmpty()) << "never filled in advance";
    EXPECT_EQ(w->txtPassword->echoMode(), QLineEdit::Password);

    const QString refused =
        QStringLiteral("Invalid Password, correct it and try again. Passwords are case sensitive.");
    // The right password with a null character behind it: a comparison that stopped at that
    // character would let it through.
    const QString withNul = QStringLiteral("Local-Admin 1") + QChar(u'\0');
    // Wrong by case, empty, far too long, right but for the character at its end, and right as far
    // as it goes.
    const QString wrong[] = {QStringLiteral("local-admin 1"), QString(),
                             QString(10000, QLatin1Char('L')), withNul, QStringLiteral("Local")};
    for (const QString& typed : wrong) {
        SCOPED_TRACE(typed.left(20).toStdString());
        // Set directly and not typed, so that the null character and the 10000 letters arrive
        // exactly as they are.
        w->txtPassword->setText(typed);
        messages.clear();
        click(*w, w->cmdConnectToDatabase);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, refused);
        EXPECT_EQ(messages[0].title, QStringLiteral("Login Failed"));
        EXPECT_EQ(messages[0].icon, MsgIcon::Critical);
        EXPECT_TRUE(w->FramePassword->isVisible());
        EXPECT_FALSE(w->FrameAdministration->isVisible());
        // The refused text stays in the box, unlike the accepted one, which is cleared.
        EXPECT_EQ(w->txtPassword->text(), typed);
    }
    // Blanks around the password do not count, whereas letter case does.
    type(w->txtPassword, QStringLiteral("  Local-Admin 1 "));
    messages.clear();
    click(*w, w->cmdConnectToDatabase);
    EXPECT_TRUE(messages.empty());
    ASSERT_TRUE(w->FrameAdministration->isVisible());
    EXPECT_FALSE(w->FramePassword->isVisible());
    EXPECT_TRUE(w->txtPassword->text().isEmpty());
    // Written by the opening that has just succeeded. It may not hold the password in clear, and
    // neither the group nor others may read it.
    QFile stored(hashFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().contains("Local-Admin"));
    EXPECT_EQ(stored.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    messages.clear();
    click(*w, w->cmdBackup);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Database BackUp complete"));
    EXPECT_TRUE(QFileInfo::exists(ProgramPath(QStringLiteral("MSDE2000/Data/QuorvaneDBbackUp"))));

    // The change: Enter moves on, different or empty passwords are refused.
    click(*w, w->cmdShowChangePassword);
    ASSERT_TRUE(w->FrameChangePassword->isVisible());
    EXPECT_FALSE(w->FrameAdministration->isVisible());
    // Here case counts, unlike in a user's own password: Nouveau and nouveau are two passwords.
    // Blanks alone count as empty.
    const struct {
        const char* typed;
        const char* confirmed;
        const char* message;
    } refusals[] = {
        {"Nouveau", "nouveau",
         "The passwords are not identical. Please correct them and try again."},
        {"  ", "", "The new password cannot be empty. Please type it and try again."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.typed);
        w->txtNewPassword->setFocus();
        type(w->txtNewPassword, QString::fromLatin1(r.typed));
        QTest::keyClick(w->txtNewPassword, Qt::Key_Return);
        EXPECT_TRUE(w->txtConfirmNewPassword->hasFocus());
        type(w->txtConfirmNewPassword, QString::fromLatin1(r.confirmed));
        QTest::keyClick(w->txtConfirmNewPassword, Qt::Key_Return);
        EXPECT_TRUE(w->cmdChangePassword->hasFocus());
        messages.clear();
        click(*w, w->cmdChangePassword);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QString::fromLatin1(r.message));
        EXPECT_EQ(messages[0].title, QStringLiteral("Database Administration"));
        // After a refusal the frame stays open with its boxes, so the person can correct them.
        EXPECT_TRUE(w->FrameChangePassword->isVisible());
    }
    click(*w, w->CmdCancelChangePassword);
    EXPECT_TRUE(w->FrameAdministration->isVisible());
    click(*w, w->cmdShowChangePassword);
    // The blanks around the first one are dropped before the comparison, so the two are equal; the
    // box shows the trimmed form afterwards.
    type(w->txtNewPassword, QStringLiteral(" Nouveau 2 "));
    type(w->txtConfirmNewPassword, QStringLiteral("Nouveau 2"));
    messages.clear();
    click(*w, w->cmdChangePassword);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Password has been reset."));
    EXPECT_EQ(messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(w->FrameAdministration->isVisible());
    EXPECT_EQ(w->txtNewPassword->text(), QStringLiteral("Nouveau 2"));

    // Opened again, the window has forgotten the password: the new one opens the panel, the
    // setting's no longer does.
    w = openUsers();
    ASSERT_TRUE(w);
    w->SSTab1->setCurrentIndex(5);
    processEvents();
    ASSERT_TRUE(w->FramePassword->isVisible());
    // The setting still holds this password, but the changed one has taken its place for good.
    type(w->txtPassword, QStringLiteral("Local-Admin 1"));
    messages.clear();
    click(*w, w->cmdConnectToDatabase);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, refused);
    type(w->txtPassword, QStringLiteral("Nouveau 2"));
    messages.clear();
    click(*w, w->cmdConnectToDatabase);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(w->FrameAdministration->isVisible());
    messages.clear();
    click(*w, w->cmdShrink);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Database Shrink complete"));
    // The settings outlive the test, so the password is taken out again.
    DeploymentSettings::instance().set(QStringLiteral("DefaultDbAdminPassword"), QString());
}

// Clicking a heading asks whether the person is an expert and then uncovers the box that makes
// category and type names editable. The second half renames one category and two types in one
// save, one of them to a name already in use.
TEST_F(UserWindow, ExpertModeRenamesTypesAndTheRightsGridsShowTheirHeadings)
{
    AdminUsagerForm* w = openWithRows([] {});
    ASSERT_TRUE(w);
    w->show();
    w->SSTab1->setCurrentIndex(2);
    processEvents();
    // The headings stand on the grid itself.
    const QStringList headings = {"    Can     View", "Can Modify", "    Can     ADD",
                                  "Follow Ups"};
    for (int b = 0; b < headings.size(); ++b) {
        EXPECT_EQ(w->lblRightHeading[b]->text(), headings[b]);
        EXPECT_TRUE(w->lblRightHeading[b]->isVisible());
    }
    EXPECT_EQ(w->lblCategoryHeading->text(), QStringLiteral("Contact Category"));
    EXPECT_EQ(w->lblTypeHeading->text(), QStringLiteral("Contact Type"));

    // Asked first; No leaves the box hidden.
    answers.push_back(MsgAnswer::No);
    messages.clear();
    QTest::mouseClick(w->lblCategoryHeading, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Are you an expert user?"));
    EXPECT_FALSE(w->CheckExpert->isVisible());
    answers.push_back(MsgAnswer::Yes);
    QTest::mouseClick(w->lblCategoryHeading, Qt::LeftButton);
    ASSERT_TRUE(w->CheckExpert->isVisible());
    click(*w, w->CheckExpert);
    EXPECT_FALSE(w->txtContactCategory[0]->isReadOnly());
    // Category 0: nine type names are editable, the users' own type is not.
    int editable = 0;
    // Counts the editors on screen, as only those can be used.
    for (QLineEdit* e : w->txtContactType)
        editable += e->isVisible();
    EXPECT_EQ(editable, 9);
    // The users' own type is the one at index 6; the program finds its users' contact rows by that
    // name.
    EXPECT_FALSE(w->txtContactType[6]->isVisible());

    // The same ten editors now stand for the types of category 1: the first is type 20 and the
    // second type 21, as the columns read below show.
    QTest::mouseClick(w->txtContactCategory[1], Qt::LeftButton);
    type(w->txtContactType[0], QStringLiteral("Vendeurs"));
    // Takes the name of type 12, of another category, so the clash is found across categories.
    type(w->txtContactType[1], Session().ContactTypeNames[12]);
    type(w->txtContactCategory[1], QStringLiteral("Ventes"));
    messages.clear();
    click(*w, w->CmdSaveContacts);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("' already exists.")));
    const core::Recordset names = query(QStringLiteral(
        "SELECT ContactType20, ContactType21, ContactCat1 FROM QuorParameters WHERE NoOrganisme "
        "= 'ACME'"));
    EXPECT_EQ(names.value(0, 0).toText(), QStringLiteral("Vendeurs"));
    // The name in use was refused by itself; the two good names of the same save were stored.
    EXPECT_EQ(names.value(0, 1).toText(), QString());
    EXPECT_EQ(names.value(0, 2).toText(), QStringLiteral("Ventes"));
    EXPECT_EQ(Session().ContactTypeNames[20], QStringLiteral("Vendeurs"));
    // The read-only label and the session follow at once, without another login.
    EXPECT_EQ(w->lblContactType[0]->text(), QStringLiteral(" Vendeurs"));
}

// The procurement boxes stay hidden until the note is double-clicked, and a second double click
// hides them again. Ticking one saves at once, into the seventh character of the rights text.
TEST_F(UserWindow, TheProcurementFrameOpensOnTheNoteAndGrantsItsRights)
{
    AdminUsagerForm* w = openWithRows(
        [this] { addRow(QStringLiteral("ANN"), QStringLiteral("Ann"), QStringLiteral("Aubry")); });
    ASSERT_TRUE(w);
    w->show();
    showUser(*w, QStringLiteral("ANN"));
    w->SSTab1->setCurrentIndex(3);
    processEvents();
    EXPECT_FALSE(w->FrameBeta->isVisible());
    QTest::mouseDClick(w->lblToolTip, Qt::LeftButton);
    ASSERT_TRUE(w->FrameBeta->isVisible());
    click(*w, w->CheckCanIssuePO);
    // Index 6 goes from a blank to 32 + 4.
    EXPECT_EQ(employe("Permissions", "ANN").at(6), QChar(char16_t(32 + 4)));
    QTest::mouseDClick(w->lblToolTip, Qt::LeftButton);
    EXPECT_FALSE(w->FrameBeta->isVisible());
}

namespace
{

// What a new team's chief reads, in the language chosen on the login window: the welcome names
// the window that opens; that window's notes, headings and captions name him and the computers.
class ChiefsFirstWindow : public UserWindow
{
protected:
    void check(bool french)
    {
        ASSERT_TRUE(form);
        // The language is chosen before the login, so that the welcome and the window it opens are
        // both made in it.
        QTest::mouseClick(french ? form->OptionFrench : form->OptionEnglish, Qt::LeftButton);
        AdminUsagerForm* w = createTeamAndOpenUsers();
        ASSERT_TRUE(w);
        const QString window =
            french ? QStringLiteral("Gestion des Usagers") : QStringLiteral("Manage Users");
        EXPECT_EQ(w->windowTitle(), window);
        // The welcome came up during the login, among other messages perhaps, so it is searched
        // for by its first word in either language.
        const auto welcome = std::find_if(messages.begin(), messages.end(), [](const auto& m) {
            return m.text.startsWith(QStringLiteral("BIENVENUE")) ||
                   m.text.startsWith(QStringLiteral("WELCOME"));
        });
        ASSERT_NE(welcome, messages.end());
        // The title in quotes, exactly as the window bears it: if the two were worded apart, the
        // welcome would send the chief to a window he cannot find.
        EXPECT_EQ(welcome->text.count(QLatin1Char('\'') + window + QLatin1Char('\'')), 2)
            << welcome->text.toStdString();

        w->show();
        processEvents();
        EXPECT_TRUE(w->TxtTip->isVisible());
        EXPECT_TRUE(w->TxtTip->isReadOnly());
        EXPECT_TRUE(w->TxtTip->toPlainText().startsWith(
            french ? QStringLiteral(" Pour AJOUTER un nouvel usager, entrez un 'Code d'Usager' \n")
                   : QStringLiteral(" To ADD a user, enter a new 'user ID' press <enter>, then\n")))
            << w->TxtTip->toPlainText().toStdString();

        // The chief has no names yet: the accounting tab names him by his user ID.
        showUser(*w, QStringLiteral("BOSS"));
        EXPECT_EQ(w->FrameAcctRights->title(),
                  french ? QStringLiteral("Lorsque BOSS fait un clic sur 'Comptabilité' sur la "
                                          "barre de menu, il peut: ")
                         : QStringLiteral("When BOSS clics on 'Accounting' on the menu bar, he "
                                          "can: "));

        w->SSTab1->setCurrentIndex(1);
        processEvents();
        EXPECT_TRUE(w->Label7->isVisible());
        EXPECT_TRUE(w->Label7->text().startsWith(
            french ? QStringLiteral("  En activant la Sécurité VPN pour cet usager")
                   : QStringLiteral("  If you activate VPN Security for this user")));
        const QStringList headings =
            french
                ? QStringList{"Dernier login tenté le", "VPN Machine ID",
                              "Nom Windows de l'ordinateur"}
                : QStringList{"Last LOGIN attempts on", "VPN Machine ID", "Windows computer name"};
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(w->lblVPN[c]->text(), headings[c]);
            EXPECT_TRUE(w->lblVPN[c]->isVisible());
        }

        // The refund options under their two lead-in labels; the re-use box's tip.
        w->SSTab1->setCurrentIndex(4);
        processEvents();
        EXPECT_EQ(w->Label1->text(),
                  french ? QStringLiteral("Remboursement des frais réclamés par cet usager sur ses "
                                          "Feuilles de Temps.")
                         : QStringLiteral("Refund of expenses entered on Time Sheets"));
        EXPECT_EQ(w->Label4->text(),
                  french ? QStringLiteral("     On génère un chèque    'À Émettre' lorsqu'on")
                         : QStringLiteral("Generate a 'ToBeIssued' check when his/her"));
        for (QWidget* label : {w->Label1, w->Label4}) {
            // Shown, and above the options they introduce, whatever the layout makes of the exact
            // distances.
            EXPECT_TRUE(label->isVisible());
            EXPECT_LT(label->y(), w->OptionPayWhenApproved->y());
        }
        EXPECT_EQ(w->CheckReuse->toolTip(),
                  french ? QStringLiteral(" Cochez pour ajouter un usager qui aura les même droits "
                                          "que l'usager actuel. ")
                         : QStringLiteral(" Check here to add a new user that has the same rights "
                                          "as the current user. "));

        // The employer number's caption resets the server time and shows or hides its entry.
        w->SSTab1->setCurrentIndex(5);
        processEvents();
        EXPECT_EQ(w->lblShowElapsed->text(), french ? QStringLiteral("Numéro d'Employeur")
                                                    : QStringLiteral("Employer Number"));
        QAction* timing = main->menuEntry(QStringLiteral("menuMsec"));
        ASSERT_TRUE(timing);
        // Taken as found, because the check is that each click turns it round, whichever way it
        // stood.
        const bool shown = timing->isVisible();
        // A value that is certainly not zero, so that the reset can be seen.
        Session().CumulativeServerMs = 1234;
        QTest::mouseClick(w->lblShowElapsed, Qt::LeftButton);
        EXPECT_EQ(Session().CumulativeServerMs, 0);
        EXPECT_EQ(timing->text(), QStringLiteral("0 ms"));
        EXPECT_EQ(timing->isVisible(), !shown);
        QTest::mouseClick(w->lblShowElapsed, Qt::LeftButton);
        // The second click puts the entry back as it was.
        EXPECT_EQ(timing->isVisible(), shown);
    }
};

} // namespace

TEST_F(ChiefsFirstWindow, InFrench)
{
    check(true);
}

TEST_F(ChiefsFirstWindow, InEnglish)
{
    check(false);
}

// The red colour means that a computer is refused, which can be the case only where access is
// limited to ticked slots. The marks must therefore change with the mode as well as with the
// ticks.
TEST_F(UserWindow, ComputersThatMayNotLogInAreRedOnlyInTheAuthorisedComputersMode)
{
    AdminUsagerForm* w = openWithRows([this] {
        addRow(QStringLiteral("ANN"), QStringLiteral("Ann"), QStringLiteral("Aubry"));
        // One slot is filled and five are empty, while access is open to all computers.
        execute(QStringLiteral("UPDATE Employes SET MachineID1 = '123456', WindowsID1 = "
                               "'PC1 - ann', AccessToAll = 1 WHERE UserID = 'ANN'"));
    });
    ASSERT_TRUE(w);
    w->show();
    showUser(*w, QStringLiteral("ANN"));
    w->SSTab1->setCurrentIndex(1);
    processEvents();
    // True when the number, the Windows name and the date of the slot are all marked.
    const auto refused = [w](int slot) {
        return w->txtMachineID[slot]->property("refused").toBool() &&
               w->txtWindowsID[slot]->property("refused").toBool() &&
               w->txtLastLoginDate[slot]->property("refused").toBool();
    };
    for (int n = 0; n < 6; ++n)
        EXPECT_FALSE(refused(n)) << n;
    // Switching to the authorised computers saves at once and shows every unticked slot red.
    click(*w, w->OptionSecureAccess);
    EXPECT_EQ(employe("AccessToAll", "ANN"), QStringLiteral("0"));
    // The empty slots turn red like the filled one, since none of them is ticked.
    for (int n = 0; n < 6; ++n)
        EXPECT_TRUE(refused(n)) << n;
    click(*w, w->CheckAccessTo[0]);
    EXPECT_EQ(employe("AccessTo1", "ANN"), QStringLiteral("1"));
    EXPECT_FALSE(refused(0));
    // The tick clears its own slot and leaves the one beside it red.
    EXPECT_TRUE(refused(1));
    // Back in the open mode the ticks no longer count, so no slot is red, ticked or not.
    click(*w, w->OptionAccessToAll);
    for (int n = 0; n < 6; ++n)
        EXPECT_FALSE(refused(n)) << n;
}

// The money columns of the contact-type rights follow the team's rights, and a tick of an
// accounting box moves no box under the pointer, in either language.
class MoneyColumns : public UserWindow
{
protected:
    void check(bool french)
    {
        ASSERT_TRUE(form);
        QTest::mouseClick(french ? form->OptionFrench : form->OptionEnglish, Qt::LeftButton);
        AdminUsagerForm* w = openWithRows([this] {
            addRow(QStringLiteral("ANN"), QStringLiteral("Ann"), QStringLiteral("Aubry"));
        });
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(),
                  french ? QStringLiteral("Gestion des Usagers") : QStringLiteral("Manage Users"));
        w->show();
        showUser(*w, QStringLiteral("ANN"));
        // Brings the contact tab to the front before it looks, so each later step has to choose
        // its own tab again. The four values are the headings 4 to 6 and the box under the last of
        // them.
        const auto columns = [&] {
            w->SSTab1->setCurrentIndex(2);
            processEvents();
            return QList<bool>{
                w->lblRightHeading[4]->isVisible(), w->lblRightHeading[5]->isVisible(),
                w->lblRightHeading[6]->isVisible(), w->contactRightBoxes[0][6]->isVisible()};
        };
        // Nobody holds an accounting or procurement right: no money column.
        EXPECT_EQ(columns(), (QList<bool>{false, false, false, false}));

        // Each tick of an accounting box saves at once; the boxes stay under the pointer.
        w->SSTab1->setCurrentIndex(3);
        processEvents();
        const QList<QCheckBox*> boxes = {w->CheckPostesGL, w->CheckCheques, w->CheckFactures,
                                         w->CheckEcritures};
        // Measured against the window and not the parent, so a frame that moves with its boxes
        // inside is noticed too.
        QList<QPoint> places;
        for (QCheckBox* b : boxes)
            places << b->mapTo(w, QPoint(0, 0));
        for (QCheckBox* b : boxes) {
            // Clicked directly instead of through click(), so that the places are compared with
            // nothing else having touched the tab.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
            processEvents();
            EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
            // All four places are compared after each tick, because the save shows the user again
            // and could lay the frame out anew.
            for (int i = 0; i < boxes.size(); ++i)
                EXPECT_EQ(boxes[i]->mapTo(w, QPoint(0, 0)), places[i])
                    << "after " << b->objectName().toStdString();
        }
        // The four boxes together: 1 + 2 + 4 + 8 = 15.
        EXPECT_EQ(employe("Permissions", "ANN").at(5), QChar(char16_t(32 + 15)));

        // Now a user holds accounting rights: cheques and invoices show, orders do not, also after
        // the contact-type rights are saved.
        EXPECT_EQ(columns(), (QList<bool>{true, true, false, false}));
        click(*w, w->contactRightBoxes[1][0]);
        click(*w, w->CmdSaveContacts);
        EXPECT_EQ(columns(), (QList<bool>{true, true, false, false}));
        // The Documents category never shows them.
        QTest::mouseClick(w->txtContactCategory[7], Qt::LeftButton);
        // The rights have not changed; the category alone hides the columns, and choosing another
        // one is needed before the next look.
        EXPECT_EQ(columns(), (QList<bool>{false, false, false, false}));
        QTest::mouseClick(w->txtContactCategory[0], Qt::LeftButton);

        // A procurement right brings the orders column.
        w->SSTab1->setCurrentIndex(3);
        processEvents();
        // Opens the frame that holds the procurement boxes; without it there would be nothing to
        // click.
        QTest::mouseDClick(w->lblToolTip, Qt::LeftButton);
        click(*w, w->CheckCanIssuePO);
        EXPECT_EQ(columns(), (QList<bool>{true, true, true, true}));
    }
};

TEST_F(MoneyColumns, InFrench)
{
    check(true);
}

TEST_F(MoneyColumns, InEnglish)
{
    check(false);
}

// Every box of the profile and of the System tab: an edit is undone by Esc, back to the value
// shown or saved last, and Enter moves on as Tab does; the user id takes capitals as typed.
TEST_F(UserWindow, EscPutsBackTheSavedValueAndEnterMovesOnInEveryBox)
{
    AdminUsagerForm* w = openWithRows([] {});
    ASSERT_TRUE(w);
    w->show();
    showUser(*w, QStringLiteral("BOSS"));
    // The boxes of the first tab. They are worked with keys, so that tab has to be in front when
    // the list is used.
    const QList<QLineEdit*> profile = {
        w->TxtUserID,         w->txtFirstName,   w->TxtContactName,
        w->txtEmail,          w->txtCodeSecret2, w->txtCodeSecret,
        w->txtEmployeeNumber, w->txtGroups,      w->txtActiveUntilDate};
    const QList<QLineEdit*> system = {
        w->txtWebRoot[0], w->txtWebRoot[1],  w->txtWebRoot[2],     w->txtFTP_RootURL,
        w->txtFTPUserID,  w->txtFTPPassword, w->txtEmployerNumber, w->txtAccountingPeriodEnd};
    // txtBDDName is kept out of sight, where no person reaches it.
    // Each box edited key by key, then Esc: the text it showed comes back, black again.
    const auto escapeEach = [&](const QList<QLineEdit*>& boxes, const char* when) {
        // The text is read before the edit and expected back after Esc. An ASSERT in here leaves
        // this lambda, not the test.
        for (QLineEdit* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString() + " " + when);
            const QString before = box->text();
            box->setFocus();
            box->end(false);
            // Two characters in and one taken out again leaves an edit that is neither the old
            // text nor the last key alone, so Esc has to go back to the kept value and not just
            // one step.
            QTest::keyClicks(box, QStringLiteral("12"));
            ASSERT_NE(box->text(), before);
            EXPECT_TRUE(box->property("changed").toBool());
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_EQ(box->text(), before);
            EXPECT_FALSE(box->property("changed").toBool());
        }
    };
    const auto enterEach = [&](const QList<QLineEdit*>& boxes) {
        for (QLineEdit* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            // Enter is held against Tab instead of a fixed neighbour, so a change in the order of
            // the boxes does not break the check. The first comparison makes sure that the focus
            // moved at all.
            QWidget* byTab = FocusAfterKey(box, Qt::Key_Tab);
            QWidget* byEnter = FocusAfterKey(box, Qt::Key_Return);
            EXPECT_NE(byEnter, box);
            EXPECT_EQ(byEnter, byTab);
        }
    };
    w->SSTab1->setCurrentIndex(0);
    QApplication::processEvents();
    type(w->txtActiveUntilDate, QStringLiteral("2031-05-14"));
    click(*w, w->cmdSave);
    messages.clear();
    escapeEach(profile, "after a show");
    enterEach(profile);
    // CheckActif takes Enter alone: it moves on and leaves the box as it was.
    EXPECT_EQ(FocusAfterKey(w->CheckActif, Qt::Key_Return),
              FocusAfterKey(w->CheckActif, Qt::Key_Tab));
    EXPECT_TRUE(w->CheckActif->isChecked());

    // New values are saved so that the second round starts from another base: Esc must now give
    // back "Grand" and not the name shown when the user was opened.
    type(w->txtFirstName, QStringLiteral("Grand"));
    type(w->txtEmail, QStringLiteral("grand@acme.test"));
    type(w->txtGroups, QStringLiteral("chef"));
    type(w->txtActiveUntilDate, QStringLiteral("2032-01-31"));
    click(*w, w->cmdSave);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(employe("eFirstName", "BOSS"), QStringLiteral("Grand"));
    EXPECT_EQ(w->txtFirstName->text(), QStringLiteral("Grand"));
    escapeEach(profile, "after a save");

    w->SSTab1->setCurrentIndex(5);
    QApplication::processEvents();
    // Tried before anything is saved on this tab, then again after the save, in the same two
    // rounds as the profile.
    escapeEach(system, "after a show");
    enterEach(system);
    type(w->txtWebRoot[0], QStringLiteral("https://acme.test/"));
    type(w->txtEmployerNumber, QStringLiteral("778"));
    type(w->txtAccountingPeriodEnd, QStringLiteral("2025-03-31"));
    click(*w, w->cndSaveWebValues);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(w->txtEmployerNumber->text(), QStringLiteral("778"));
    escapeEach(system, "after a save");
}

// Typing and pasting go different ways: keys are turned into capitals one by one, while a pasted
// text is left as it is. The second half checks that a click into a date box selects the whole
// date, ready to be typed over.
TEST_F(UserWindow, TheUserIdTakesCapitalsAsTypedAndPastedTextAsItIsAndDatesSelectWhole)
{
    AdminUsagerForm* w = openWithRows([] {});
    ASSERT_TRUE(w);
    w->show();
    showUser(*w, QStringLiteral("BOSS"));
    w->SSTab1->setCurrentIndex(0);
    QApplication::processEvents();
    w->TxtUserID->setFocus();
    w->TxtUserID->end(false);
    typeKeys(w->TxtUserID, QString::fromUtf8("é-b7"));
    // The accented letter is raised as well, and the hyphen and the digit pass unchanged.
    EXPECT_EQ(w->TxtUserID->text(), QString::fromUtf8("BOSSÉ-B7"));
    EXPECT_TRUE(w->TxtUserID->property("changed").toBool());
    QTest::keyClick(w->TxtUserID, Qt::Key_Escape);
    EXPECT_EQ(w->TxtUserID->text(), QStringLiteral("BOSS"));

    quorvane::testing::PasteOver(w->TxtUserID, QString::fromUtf8("jean-émile"));
    EXPECT_EQ(w->TxtUserID->text(), QString::fromUtf8("jean-émile"));
    QTest::keyClick(w->TxtUserID, Qt::Key_Escape);
    EXPECT_EQ(w->TxtUserID->text(), QStringLiteral("BOSS"));

    // A date box clicked into has its whole text selected, on both tabs.
    type(w->txtActiveUntilDate, QStringLiteral("2031-05-14"));
    // The focus is put elsewhere first, because the selection comes with entering the box; a click
    // in a box that already has the focus would not test it.
    w->txtFirstName->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(w->txtActiveUntilDate, Qt::LeftButton, {},
                      w->txtActiveUntilDate->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(w->txtActiveUntilDate->selectedText(), QStringLiteral("2031-05-14"));
    w->SSTab1->setCurrentIndex(5);
    QApplication::processEvents();
    type(w->txtAccountingPeriodEnd, QStringLiteral("2025-03-31"));
    w->txtEmployerNumber->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(w->txtAccountingPeriodEnd, Qt::LeftButton, {},
                      w->txtAccountingPeriodEnd->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(w->txtAccountingPeriodEnd->selectedText(), QStringLiteral("2025-03-31"));
}

// A tab opened, the time-management lists read and a save that passed its checks play their
// sound and keep the hourglass while they reach the database; a refused save plays only its
// refusal's sound.
TEST_F(UserWindow, TabsListsAndSavesSoundAndShowTheHourglassWhileTheyWork)
{
    AdminUsagerForm* w = openWithRows([] {});
    ASSERT_TRUE(w);
    w->show();
    showUser(*w, QStringLiteral("BOSS"));
    core::testing::RecordedSounds sounds;
    // Wraps the session's data server and notes at each call whether the hourglass was on, so a
    // call made before it appears or after it goes is seen.
    auto road = std::make_shared<core::testing::PointerWatchingRoad>(Session().dataServer);
    Session().dataServer = road;
    const QString tick = QString::fromLatin1(kSoundDefault);
    // From the first call made under the hourglass to the last, it stays.
    const auto busyToTheEnd = [&] {
        // Calls before the first busy one are allowed, such as those of the checks, and none may
        // follow without the hourglass: {false, true, true} passes and {true, false, true} does
        // not. With no busy call at all indexOf gives -1 and the answer is false.
        const int first = road->busyAtCalls.indexOf(true);
        return first >= 0 && !road->busyAtCalls.mid(first).contains(false);
    };
    QTabBar* tabs = w->SSTab1->tabBar();
    // The first tab comes last: it is in front when the loop starts, and a click on it then would
    // open nothing.
    for (int tab : {5, 4, 0}) {
        SCOPED_TRACE(tab);
        sounds.clear();
        road->busyAtCalls.clear();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        QApplication::processEvents();
        ASSERT_EQ(w->SSTab1->currentIndex(), tab);
        EXPECT_EQ(sounds.played(), QStringList{tick});
        // The time-management tab reads the activity categories once, under the hourglass.
        if (tab == 4) {
            EXPECT_EQ(road->busyAtCalls, QList<bool>{true});
        }
        // Null when no override is left, so each hourglass put up was also taken down.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    type(w->txtFirstName, QString());
    sounds.clear();
    road->busyAtCalls.clear();
    click(*w, w->cmdSave);
    EXPECT_EQ(texts().last(),
              QStringLiteral("Please enter a first name and a family name, then try again."));
    EXPECT_EQ(sounds.played(), QStringList{QString::fromLatin1(kSoundExclamation)});
    // Calls as such are not forbidden here; what may not happen is the hourglass for a save that
    // its checks turned away.
    EXPECT_FALSE(road->busyAtCalls.contains(true));

    type(w->txtFirstName, QStringLiteral("Grand"));
    messages.clear();
    sounds.clear();
    road->busyAtCalls.clear();
    click(*w, w->cmdSave);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(employe("eFirstName", "BOSS"), QStringLiteral("Grand"));
    EXPECT_EQ(sounds.played(), QStringList{tick});
    EXPECT_TRUE(busyToTheEnd()) << road->busyAtCalls.size();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The search reads the list under the hourglass.
    road->busyAtCalls.clear();
    click(*w, w->cmdFindName);
    ASSERT_FALSE(road->busyAtCalls.isEmpty());
    // Stricter than for the save: the search has no checks of its own to make first, so not one
    // call may come without the hourglass.
    EXPECT_FALSE(road->busyAtCalls.contains(false));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The time-management tab's own save writes under the hourglass too.
    click(*w, w->CheckBillsTime);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(4).center());
    QApplication::processEvents();
    messages.clear();
    road->busyAtCalls.clear();
    click(*w, w->CmdSaveRights);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    // Without this an empty list would pass the next check, although nothing had been written.
    ASSERT_FALSE(road->busyAtCalls.isEmpty());
    EXPECT_FALSE(road->busyAtCalls.contains(false));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
