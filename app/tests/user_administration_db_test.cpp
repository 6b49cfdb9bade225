// The user window as an administrator uses it, through its real boxes and buttons, and the
// logins of the users it made: rights reaching the menus, computer slots, failed saves.
#include "admin/admin_usager_form.h"
#include "app/tests/database_login_fixture.h"

#include "core/ui/menu_permissions_hook.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTableView>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::admin::AdminUsagerForm;
using quorvane::testing::CurrentEngine;
using quorvane::testing::kTestComputer;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

class UserAdministration : public quorvane::testing::DatabaseLoginFixture
{
protected:
    void SetUp() override
    {
        DatabaseLoginFixture::SetUp();
        app::ConnectMenuPermissions(*main);
    }

    void TearDown() override
    {
        SetMenuPermissionsHook({});
        DatabaseLoginFixture::TearDown();
    }

    QString employe(const QString& column, const QString& user)
    {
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
        EXPECT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
        return usersWindow();
    }
    AdminUsagerForm* usersWindow()
    {
        auto* w = qobject_cast<AdminUsagerForm*>(main->FindChildWindow("AdminUsagerForm"));
        if (w && w->logic().users().rowCount() == 0)
            w->activate();
        return w;
    }
    void openUsersFromMenu()
    {
        QAction* entry = main->menuEntry(QStringLiteral("menuAdminUsagers"));
        ASSERT_TRUE(entry && entry->isVisible());
        entry->trigger();
        QApplication::processEvents();
    }
    void loginAgain(const QString& user, const QString& password)
    {
        main->menuLogin_Click();
        form = SplashForm::instance();
        login(server, QStringLiteral("acme"), user, password);
    }

    // Types a new user ID and leaves the field, then fills the profile.
    void typeNewUser(AdminUsagerForm& w, const QString& id, const QString& first,
                     const QString& last, const QString& password)
    {
        type(w.TxtUserID, id);
        w.TxtUserID_LostFocus();
        type(w.txtFirstName, first);
        type(w.TxtContactName, last);
        type(w.txtCodeSecret, password);
        type(w.txtCodeSecret2, password);
    }

    void showUser(AdminUsagerForm& w, const QString& id)
    {
        const int row = w.logic().rowOfUser(id);
        ASSERT_GE(row, 0);
        QTest::mouseClick(
            w.gridEmployee->viewport(), Qt::LeftButton, {},
            w.gridEmployee->visualRect(w.gridEmployee->model()->index(row, 0)).center());
        ASSERT_EQ(w.TxtUserID->text(), id);
    }

    // Brings the button's tab to the front, as a person would, and clicks it.
    static void click(AdminUsagerForm& w, QAbstractButton* b)
    {
        for (int tab = 0; tab < w.SSTab1->count(); ++tab)
            if (w.SSTab1->widget(tab)->isAncestorOf(b))
                w.SSTab1->setCurrentIndex(tab);
        QApplication::processEvents();
        const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        QTest::mouseClick(b, Qt::LeftButton, {},
                          box ? QPoint(6, b->height() / 2) : b->rect().center());
    }
};

} // namespace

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
    EXPECT_EQ(w->logic().users().rowCount(), 1);

    typeNewUser(*w, QStringLiteral("oneil"), QStringLiteral("  Ann "), QStringLiteral("O'Neil"),
                QStringLiteral("pw"));
    EXPECT_EQ(w->cmdSave->text(), QStringLiteral("ADD this new user"));
    EXPECT_TRUE(w->chkTimeSheet->isChecked());
    click(*w, w->chkApprove);
    messages.clear();
    click(*w, w->cmdSave);
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(employe("eFirstName", "ONEIL"), QStringLiteral("Ann"));
    EXPECT_EQ(employe("Permissions", "ONEIL"), QStringLiteral("11010"));
    EXPECT_EQ(employe("EncryptedPCode", "ONEIL"),
              EncryptPCode(QStringLiteral("PW"), QStringLiteral("ACME")));
    EXPECT_EQ(w->cmdSave->text(), QStringLiteral("&Save these changes"));
    EXPECT_EQ(w->txtCodeSecret->text(), admin::AdminUsagerFormLogic::kStoredPasswordPlaceholder);

    // An accounting box saves the shown user at once.
    click(*w, w->CheckFactures);
    EXPECT_EQ(employe("Permissions", "ONEIL"),
              QStringLiteral("11010") + QChar(char16_t(32 + kAccountingInvoices)));
    // A contact-type right waits for the next save.
    click(*w, w->txtContactCategory[0]);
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
    EXPECT_EQ(messages[0].text,
              QStringLiteral("This User Name already exists. His/her UserID is ONEIL"));

    loginAgain(QStringLiteral("oneil"), QStringLiteral("pw"));
    ASSERT_EQ(Session().CurrentUserID, QStringLiteral("ONEIL"))
        << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(menuVisible("menuFiches"));
    EXPECT_TRUE(menuVisible("menuActivites"));
    EXPECT_TRUE(menuVisible("menuDeleger"));
    EXPECT_FALSE(menuVisible("menuGesTemps"));
    EXPECT_FALSE(menuVisible("menuAdminUsagers"));
    EXPECT_FALSE(menuVisible("menuGroupings"));
    EXPECT_TRUE(menuVisible("menuAccounting"));
    EXPECT_TRUE(main->menuEntry(QStringLiteral("menuFactures"))->isEnabled());
    EXPECT_FALSE(main->menuEntry(QStringLiteral("menuCheques"))->isEnabled());
    EXPECT_FALSE(menuVisible("menuExportPayroll"));
}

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
    click(*w, w->CheckCheques);
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->CheckCheques->isChecked());
    EXPECT_TRUE(w->CheckCheques->isVisible());
    EXPECT_TRUE(menuVisible("menuAccounting"));
    EXPECT_TRUE(main->menuEntry(QStringLiteral("menuCheques"))->isEnabled());
    EXPECT_EQ(PermissionAt(Session().UserPermissions, kAccountingPosition),
              QChar(char16_t(32 + kAccountingCheques)));
}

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
    EXPECT_EQ(employe("AccessToAll", "ROAMER"), QStringLiteral("0"));

    loginAgain(QStringLiteral("roamer"), QStringLiteral("pw"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("BOSS"));
    const QString machine = QString::number(Session().MachineNumber);
    EXPECT_EQ(employe("MachineID1", "ROAMER"), machine);

    loginAgain(QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(Session().LoggedIn);
    openUsersFromMenu();
    w = usersWindow();
    ASSERT_TRUE(w);
    showUser(*w, QStringLiteral("ROAMER"));
    EXPECT_EQ(w->txtMachineID[0]->text(), machine);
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
    EXPECT_EQ(employe("MachineID1", "ROAMER"), QString());
    EXPECT_EQ(employe("AccessTo1", "ROAMER"), QStringLiteral("0"));
    loginAgain(QStringLiteral("roamer"), QStringLiteral("pw"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("BOSS"));
}

TEST_F(UserAdministration, AFailedSaveKeepsTheEditsAndSaysSo)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    showUser(*w, QStringLiteral("BOSS"));
    type(w->txtEmail, QStringLiteral("boss@acme.test"));
    type(w->txtFirstName, QStringLiteral("Big"));
    type(w->TxtContactName, QStringLiteral("Boss"));
    ASSERT_TRUE(w->txtEmail->property("changed").toBool());

    Session().MaxRetries = 1;
    const auto working = Session().dataServer;
    Session().dataServer.reset();
    messages.clear();
    click(*w, w->cmdSave);
    Session().dataServer = working;
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("The changes could not be saved. They are "
                                                   "still shown; please try again."));
    EXPECT_EQ(w->txtEmail->text(), QStringLiteral("boss@acme.test"));
    EXPECT_TRUE(w->txtEmail->property("changed").toBool());
    EXPECT_EQ(employe("eEmail", "BOSS"), QString());

    messages.clear();
    click(*w, w->cmdSave);
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(employe("eEmail", "BOSS"), QStringLiteral("boss@acme.test"));
    EXPECT_FALSE(w->txtEmail->property("changed").toBool());
}
