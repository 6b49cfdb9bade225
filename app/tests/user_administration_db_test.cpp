// The user window as an administrator uses it, through its real boxes and buttons, and the
// logins of the users it made: rights reaching the menus, computer slots, failed saves.
#include "admin/admin_usager_form.h"
#include "admin/form_change_password.h"
#include "admin/form_deleger.h"
#include "admin/form_set_role.h"
#include "admin/form_succursale.h"
#include "app/tests/database_login_fixture.h"

#include "core/ui/menu_permissions_hook.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::admin::AdminUsagerForm;
using quorvane::admin::FormChangePassword;
using quorvane::admin::FormDeleger;
using quorvane::admin::FormSetRole;
using quorvane::admin::FormSuccursale;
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

    // Writes behind the program's back, on the database the login uses.
    void execute(const QString& sql, const QList<FieldValue>& params = {})
    {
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
        if (!a)
            return nullptr;
        a->trigger();
        QApplication::processEvents();
        return qobject_cast<W*>(main->FindChildWindow(QString::fromLatin1(window)));
    }

    // Gives the profile names and saves, so that the user has a display name.
    void nameUser(AdminUsagerForm& w, const QString& id, const QString& first, const QString& last)
    {
        showUser(w, id);
        type(w.txtFirstName, first);
        type(w.TxtContactName, last);
        click(w, w.cmdSave);
    }

    // Runs `act` on the next modal dialog as soon as it shows.
    void whenModal(std::function<void(QWidget*)> act)
    {
        auto* timer = new QTimer(main.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, act]() {
            if (QWidget* modal = QApplication::activeModalWidget()) {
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
    type(w->txtNewPasswordCopy, QStringLiteral("SESAME2"));
    messages.clear();
    QTest::mouseClick(w->cmdSaveNewPassword, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Your password has been changed.")});
    processEvents();
    EXPECT_FALSE(main->FindChildWindow(QStringLiteral("FormChangePassword")));

    loginAgain(QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible()) << "the old password still opened the session";
    login(server, QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("sesame2"));
    EXPECT_TRUE(form.isNull() || !form->isVisible()) << texts().join('\n').toStdString();
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("BOSS"));
}

TEST_F(UserAdministration, ADelegationIsTakenOverInItsDaysAndRefusedOutsideThem)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
    nameUser(*w, QStringLiteral("BOSS"), QStringLiteral("Big"), QStringLiteral("Boss"));
    typeNewUser(*w, QStringLiteral("anne"), QStringLiteral("Anne"), QStringLiteral("Aubry"),
                QStringLiteral("pw"));
    click(*w, w->chkApprove);
    click(*w, w->cmdSave);
    ASSERT_EQ(w->TxtUserID->text(), QStringLiteral("ANNE"));

    auto* d = openFromMenu<FormDeleger>("menuDeleger", "FormDeleger");
    ASSERT_TRUE(d);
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
    EXPECT_EQ(employe("Delege0", "BOSS"), QString());
    type(d->txtEndDate[0], day(1));
    messages.clear();
    QTest::mouseClick(d->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(employe("Delege0", "BOSS"), QStringLiteral("ANNE"));
    EXPECT_EQ(employe("Delege0Start", "BOSS").left(10), day(-1));
    EXPECT_EQ(d->txtStartDate[0]->text(), day(-1));

    loginAgain(QStringLiteral("anne"), QStringLiteral("pw"));
    ASSERT_EQ(Session().CurrentUserID, QStringLiteral("ANNE"));
    const QString caption = main->windowTitle();
    auto* r = openFromMenu<FormSetRole>("menuSetRole", "FormSetRole");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->ComboDelege->count(), 2);
    EXPECT_EQ(r->ComboDelege->itemText(1), QStringLiteral("Big Boss"));
    EXPECT_FALSE(r->cmdSetRole->isVisible());
    r->ComboDelege->setCurrentIndex(1);
    EXPECT_TRUE(r->cmdSetRole->isVisible());
    EXPECT_EQ(r->txtEndDate->text(), day(1));

    // Ended since the list was read: refused when taken over, and nothing changes.
    execute(QStringLiteral("UPDATE Employes SET Delege0End = ? WHERE NoOrganisme = 'ACME' AND "
                           "UserID = 'BOSS'"),
            {day(-1)});
    messages.clear();
    QTest::mouseClick(r->cmdSetRole, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("This delegation is no longer in force.")});
    EXPECT_EQ(Session().RoleUserID, QStringLiteral("ANNE"));
    EXPECT_EQ(main->windowTitle(), caption);
    EXPECT_TRUE(main->FindChildWindow(QStringLiteral("FormSetRole")));
    EXPECT_TRUE(menuVisible("menuFiches"));

    execute(QStringLiteral("UPDATE Employes SET Delege0End = ? WHERE NoOrganisme = 'ACME' AND "
                           "UserID = 'BOSS'"),
            {day(0)});
    // Refused while a schedule chart is open; no window closes.
    {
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
    EXPECT_EQ(Session().RoleUserID, QStringLiteral("BOSS"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("ANNE"));
    EXPECT_EQ(main->windowTitle(),
              caption + QStringLiteral("  (replacing Big Boss to approve his/her Time Sheets). "));
    EXPECT_FALSE(main->FindChildWindow(QStringLiteral("FormSetRole")));
    EXPECT_FALSE(menuVisible("menuFiches"));
    EXPECT_FALSE(menuVisible("menuActivites"));
    EXPECT_TRUE(menuVisible("menuGesTemps"));

    // A delegation that starts tomorrow is not offered.
    loginAgain(QStringLiteral("anne"), QStringLiteral("pw"));
    execute(QStringLiteral("UPDATE Employes SET Delege0Start = ?, Delege0End = ? WHERE "
                           "NoOrganisme = 'ACME' AND UserID = 'BOSS'"),
            {day(1), day(3)});
    r = openFromMenu<FormSetRole>("menuSetRole", "FormSetRole");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ComboDelege->count(), 1);
    EXPECT_EQ(r->ComboDelege->itemText(0), QStringLiteral("There is nobody to replace"));
    EXPECT_FALSE(r->cmdSetRole->isVisible());
}

TEST_F(UserAdministration, ABranchIsChosenAndAnEmptyBranchListCanBeLeft)
{
    ASSERT_TRUE(createTeamAndOpenUsers());
    for (auto [numero, inactive] : {std::pair{"B2", 0}, {"B1", 0}, {"", 0}, {"B3", 1}})
        execute(QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, "
                               "ContactNumber, Inactive) VALUES ('ACME', 'Succursale', ?, ?, ?)"),
                {QString::fromLatin1(numero),
                 QStringLiteral("ACME Succursale ") + QString::fromLatin1(numero) +
                     QString::number(inactive),
                 inactive});
    Session().BranchContactType = QStringLiteral("Succursale");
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
        chooser->ComboSuccursale->setCurrentIndex(-1);
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
        chooser->ComboSuccursale->setCurrentIndex(0);
        QTest::mouseClick(chooser->cmdOK, Qt::LeftButton);
    });
    messages.clear();
    main->menuEntry(QStringLiteral("menuSuccursale"))->trigger();
    EXPECT_EQ(shown, (QStringList{"B1", "B2", "B3"}));
    EXPECT_EQ(selected, QStringLiteral("B2"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Please select a Branch, then try again.")});
    EXPECT_EQ(Session().SessionBranch, QStringLiteral("B1"));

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
    EXPECT_EQ(employe("Succursale", "BOSS"), QString());
}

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
    EXPECT_TRUE(contact("Name_Updated").startsWith(day(0).left(4)));
    EXPECT_EQ(contact("LastUpdatedBy"), QStringLiteral("BOSS"));

    // A box that saves at once leaves the contact row alone; the save button keeps it in step.
    execute(QStringLiteral("UPDATE Contacts SET Email = 'elsewhere' WHERE NoOrganisme = 'ACME' "
                           "AND ContactNumber = 'ACME QuorMember CARL'"));
    click(*w, w->CheckFactures);
    EXPECT_EQ(contact("Email"), QStringLiteral("elsewhere"));
    click(*w, w->CheckActif);
    click(*w, w->cmdSave);
    EXPECT_EQ(contact("Email"), QStringLiteral("carl@acme.test"));
    EXPECT_EQ(contact("Inactive"), QStringLiteral("1"));
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM Contacts WHERE ContactNumber = "
                                   "'ACME QuorMember CARL'"))
                  .value(0, 0)
                  .toInteger(),
              1);
}

TEST_F(UserAdministration, ActivityCategoriesAndViewersAreSavedAndAListTooLongIsRefused)
{
    AdminUsagerForm* w = createTeamAndOpenUsers();
    ASSERT_TRUE(w);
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

    interne->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(w->txtRightsToolTip->isVisible());
    QTest::mouseClick(w->ListViewTime->viewport(), Qt::LeftButton, {},
                      w->ListViewTime->visualItemRect(w->ListViewTime->item(0)).center());
    EXPECT_TRUE(w->ListViewTime->item(0)->text().startsWith(QStringLiteral("     Authorize   ")));
    EXPECT_TRUE(w->txtAuthorizeTip->isVisible());
    messages.clear();
    click(*w, w->CmdSaveRights);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(employe("ActivityCategories", "ANNE"),
              QLatin1Char(' ') + others.join(QLatin1Char(' ')) + QStringLiteral("  "));
    EXPECT_EQ(employe("TimeSheetViewers", "ANNE"), QStringLiteral(" +BOSS  "));
    EXPECT_FALSE(w->txtRightsToolTip->isVisible());

    // Every category again: the stored list goes back to null, which every reader takes as all.
    click(*w, w->cmdSelectAll);
    click(*w, w->CmdSaveRights);
    EXPECT_TRUE(query(QStringLiteral("SELECT ActivityCategories FROM Employes WHERE NoOrganisme "
                                     "= 'ACME' AND UserID = 'ANNE'"))
                    .value(0, 0)
                    .isNull());

    // A list that its column cannot hold is refused whole, never cut.
    admin::TimeRightsEdit tooLong;
    tooLong.viewers = QStringLiteral(" $ABCDEFGHIJ").repeated(30);
    messages.clear();
    EXPECT_EQ(w->logic().saveTimeRights(QStringLiteral("ANNE"), tooLong),
              admin::SaveOutcome::Refused);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("The list of activity categories or "
                                                           "of who can view")));
    EXPECT_EQ(employe("TimeSheetViewers", "ANNE"), QStringLiteral(" +BOSS  "));
}
