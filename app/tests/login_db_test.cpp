// Logging in through the login window on a real database: on PostgreSQL in "LAN" mode, on
// SQLite in local mode (this computer's own data file). New teams, refused logins and their
// growing wait, computer slots, rights on the menus, and hostile input.
#include "app/tests/database_login_fixture.h"
#include "contacts/contacts_session.h"

#include "core/frame/local_engine_setup.h"
#include "core/values/password_protection.h"
#include "core/values/value_routines.h"

#include <QDir>
#include <QFileInfo>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::testing::CurrentEngine;
using quorvane::testing::kTestComputer;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

// Login dates are compared as text in this form, for example 2024-01-01 10:00:00.
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Adds helpers that go through the login window, as a user would, and helpers that read or change
// the tables directly, so a test can prepare a state and then check what the window wrote.
class LoginDb : public quorvane::testing::DatabaseLoginFixture
{
protected:
    // Reads the first column of the first row, so it suits statements such as COUNT(*), which
    // return a row even on an empty table.
    qint64 count(const QString& sql, const QList<FieldValue>& params = {})
    {
        return query(sql, params).value(0, 0).toInteger();
    }
    // Success is reported through debug, which must change from "Test" to "OK". The ASSERT_ leaves
    // this helper and not the calling test.
    void exec(const QString& sql, const QList<FieldValue>& params = {})
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        checker->ExecuteSQL(envelope(SqlStatement(sql, params)), elapsed, QString(), debug);
        ASSERT_EQ(debug, QStringLiteral("OK")) << sql.toStdString();
    }

    // A new team through the window; the session is then its administrator's.
    void createTeam(const QString& team, const QString& user, const QString& password)
    {
        login(server, team, user, password);
        ASSERT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
        // A completed login leaves form null, which is why the next login has to fetch a window
        // again.
        ASSERT_FALSE(form);
    }

    // Logs in again from the main menu, as a user would.
    void loginAgain(const QString& team, const QString& user, const QString& password)
    {
        // Nothing is asserted here, because refused logins use this helper too; after a refusal
        // form still points to the open window, and messages hold the reason.
        main->menuLogin_Click();
        form = SplashForm::instance();
        login(server, team, user, password);
    }

    // With accessToAll at 0 the user depends on the computer slots; with 1 he does not. Team, user
    // and password are given in upper case by the tests, as the login turns what is typed into
    // upper case. The blanks around the names are there to be trimmed: the session must show
    // "Marie Curie".
    void addUser(const QString& team, const QString& user, const QString& password,
                 const QString& permissions, int accessToAll = 1,
                 const QString& activeUntil = QStringLiteral("2099-01-01"))
    {
        exec(
            QStringLiteral(
                "INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, EncryptedPCode, Actif, "
                "ActiveUntilDate, Permissions, AccessToAll, eFirstName, eContactName) "
                "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"),
            {team, user, team + QStringLiteral(" QuorMember ") + user, EncryptPCode(password, team),
             activeUntil, permissions, accessToAll, QStringLiteral(" Marie "),
             QStringLiteral(" Curie ")});
    }

    // UserType in Logins records how an attempt ended, for example "NewTeam", "LAN-ALL" or
    // "Invalid UserID/Password", so refusals can be counted as well as successes.
    qint64 loginRows(const QString& userType)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM Logins WHERE UserType = ?"), {userType});
    }
};

} // namespace

TEST_F(LoginDb, NewTeamIsCreatedAndItsAdministratorLogsIn)
{
    // The entries are typed in lower case and the team with an accent: "acmé" has to become ACME,
    // and "boss" BOSS, in the messages, the session and the rows.
    login(server.toLower(), QStringLiteral("acmé"), QStringLiteral("boss"),
          QStringLiteral("secret"));
    // Creating a team takes two questions and a welcome, hence three messages.
    ASSERT_EQ(messages.size(), 3u) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages[0].text,
              QStringLiteral("The Quor 'ACME' does not exist. Do you want to add it?"));
    EXPECT_EQ(messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(messages[1].text, QStringLiteral("Do you really want to add Quor 'ACME'."));
    EXPECT_EQ(messages[2].title, QStringLiteral("Quorvane welcomes you!"));
    EXPECT_TRUE(messages[2].text.startsWith(QStringLiteral(
        "WELCOME. You are now the Administrator of Quor 'ACME'. Your User ID is 'BOSS'.")));
    // The password is checked in upper case because that is the form it is encrypted in further
    // down.
    EXPECT_FALSE(messages[2].text.contains(QStringLiteral("SECRET")));

    // A reference and not a copy, so the checks after the second login read that login's values
    // through the same name.
    SessionState& s = Session();
    EXPECT_TRUE(s.LoggedIn);
    EXPECT_FALSE(s.LoginPending);
    EXPECT_FALSE(form);
    EXPECT_EQ(s.CurrentTeam, QStringLiteral("ACME"));
    EXPECT_EQ(s.CurrentUserID, QStringLiteral("BOSS"));
    EXPECT_EQ(s.RoleUserID, QStringLiteral("BOSS"));
    EXPECT_EQ(s.UserFullName, QStringLiteral("NONE"));
    // Five rights followed by blanks up to 150 characters: 5 + 145. The column is trimmed before
    // its own comparison below.
    EXPECT_EQ(s.UserPermissions, QStringLiteral("11111") + QString(145, QLatin1Char(' ')));
    EXPECT_EQ(s.ContactTypeNames[10], QStringLiteral("Client"));
    for (const char* menu :
         {"menuAdministration", "menuFiches", "menuActivites", "menuAdminUsagers"})
        EXPECT_TRUE(menuVisible(menu)) << menu;
    EXPECT_FALSE(menuVisible("menuAccounting"));
    EXPECT_TRUE(main->windowTitle().contains(QStringLiteral("ACME - Quorvane")));

    // One parameter row, one administrator and eight standard activities, with one time stamp.
    const Recordset team =
        query(QStringLiteral("SELECT ID, LastUpdatedBy, LastUpdatedDate FROM QuorParameters"));
    ASSERT_EQ(team.rowCount(), 1);
    EXPECT_EQ(s.TeamParametersID, team.value(0, QStringLiteral("ID")).toInteger());
    // Taken from the parameter row and compared with the administrator and the eight activities,
    // which shows that the whole team was written with a single time.
    const QString stamp = team.value(0, QStringLiteral("LastUpdatedDate")).toText();
    const Recordset admin = query(
        QStringLiteral("SELECT ID, NoOrganisme, UserID, eContactNumber, Permissions, "
                       "ActiveUntilDate, EncryptedPCode, AccessToAll, "
                       "Actif, LoginDate1, WindowsID1, MachineID1, LastUpdatedDate FROM Employes"));
    ASSERT_EQ(admin.rowCount(), 1);
    EXPECT_EQ(admin.value(0, QStringLiteral("eContactNumber")).toText(),
              QStringLiteral("ACME QuorMember BOSS"));
    EXPECT_EQ(admin.value(0, QStringLiteral("Permissions")).toText().trimmed(),
              QStringLiteral("11111"));
    EXPECT_EQ(admin.value(0, QStringLiteral("ActiveUntilDate")).toText(),
              QStringLiteral("2099-01-01"));
    EXPECT_EQ(admin.value(0, QStringLiteral("EncryptedPCode")).toText(),
              EncryptPCode(QStringLiteral("SECRET"), QStringLiteral("ACME")));
    EXPECT_EQ(admin.value(0, QStringLiteral("AccessToAll")).toInteger(), 1);
    EXPECT_EQ(admin.value(0, QStringLiteral("Actif")).toInteger(), 1);
    // Creating the team notes the computer's name and number here but leaves MachineID1 empty; the
    // slot is claimed at the next login.
    EXPECT_EQ(admin.value(0, QStringLiteral("WindowsID1")).toText(),
              kTestComputer + QLatin1Char(' ') + QString::number(s.MachineNumber));
    EXPECT_TRUE(admin.value(0, QStringLiteral("MachineID1")).toText().isEmpty());
    EXPECT_EQ(admin.value(0, QStringLiteral("LastUpdatedDate")).toText(), stamp);
    EXPECT_EQ(s.UserEmployeeID, admin.value(0, QStringLiteral("ID")).toInteger());
    const Recordset groups =
        query(QStringLiteral("SELECT GroupNumber, GroupName, GroupType, LastUpdatedDate, "
                             "IsGrouping FROM Groups ORDER BY GroupNumber"));
    ASSERT_EQ(groups.rowCount(), 8);
    EXPECT_EQ(groups.value(1, QStringLiteral("GroupName")).toText(),
              QStringLiteral("Formation Reçue"));
    // The rows are sorted by number, so index 7 is the eighth activity, A0008.
    EXPECT_EQ(groups.value(7, QStringLiteral("GroupNumber")).toText(), QStringLiteral("A0008"));
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(groups.value(r, QStringLiteral("GroupType")).toText(),
                  QStringLiteral("Administration"));
        EXPECT_EQ(groups.value(r, QStringLiteral("LastUpdatedDate")).toText(), stamp);
        EXPECT_EQ(groups.value(r, QStringLiteral("IsGrouping")).toInteger(), 0);
    }
    const Recordset journal =
        query(QStringLiteral("SELECT UserType, ContactNumber, NomLogiciel FROM Logins"));
    // The login that creates the team leaves a single journal row, not one for the creation and
    // another for the login.
    ASSERT_EQ(journal.rowCount(), 1);
    EXPECT_EQ(journal.value(0, QStringLiteral("UserType")).toText(), QStringLiteral("NewTeam"));
    EXPECT_EQ(journal.value(0, QStringLiteral("ContactNumber")).toText(),
              QStringLiteral("ACME - BOSS"));
    EXPECT_EQ(journal.value(0, QStringLiteral("NomLogiciel")).toText(), QStringLiteral("QZ 60614"));
    // Local mode keeps its data in a file on this computer, so there is a file to look for under
    // SQLite alone.
    if (CurrentEngine() == TestEngine::Sqlite) {
        EXPECT_TRUE(QFileInfo::exists(LocalDataFile(QStringLiteral("QuorvaneDB"))));
    }

    // The administrator's next login finds the row, takes the first computer slot and opens
    // the session with the rights decoded onto the menus.
    loginAgain(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(s.LoggedIn);
    EXPECT_FALSE(s.LoginPending);
    EXPECT_FALSE(form);
    // The administrator's row has no names. The "NONE" shown right after creation therefore gives
    // way to an empty full name, and last name, comma and first name shrink to a bare comma once
    // trimmed.
    EXPECT_EQ(s.UserFullName, QString());
    EXPECT_EQ(s.UserNameLastFirst, QStringLiteral(","));
    EXPECT_EQ(s.UserContactNumber, QStringLiteral("ACME QuorMember BOSS"));
    EXPECT_EQ(s.UserEContactNumber, s.UserContactNumber);
    EXPECT_EQ(s.TeamParametersID, team.value(0, QStringLiteral("ID")).toInteger());
    EXPECT_FALSE(s.DbServerName.isEmpty());
    EXPECT_TRUE(s.HasTimeManagementRight);
    EXPECT_TRUE(menuVisible("menuAdminUsagers"));
    const Recordset slot =
        query(QStringLiteral("SELECT MachineID1, LoginDate1, WindowsID1 FROM Employes"));
    // The number that was left empty at creation is now filled in, with the same date as the
    // session's login.
    EXPECT_EQ(slot.value(0, QStringLiteral("MachineID1")).toText(),
              QString::number(s.MachineNumber));
    EXPECT_EQ(slot.value(0, QStringLiteral("LoginDate1")).toText(),
              s.LoginDateTime.toString(kStampFormat));
    // The text has changed form too: the name is now followed by " - ", where creation wrote a
    // blank and the number.
    EXPECT_TRUE(slot.value(0, QStringLiteral("WindowsID1"))
                    .toText()
                    .startsWith(kTestComputer + QStringLiteral(" - ")));
    // A user with AccessToAll is journaled as "LAN-ALL"; one admitted through a slot appears as
    // "LAN-VPN" in the slot test below.
    EXPECT_EQ(loginRows(QStringLiteral("LAN-ALL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QuorParameters")), 1);

    // The values remembered for the next start are the normalized ones: "acme" was typed, ACME is
    // kept.
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    EXPECT_EQ(settings.value(QStringLiteral("Login/LastTeam")).toString(), QStringLiteral("ACME"));
    EXPECT_EQ(settings.value(QStringLiteral("Login/LastUserID")).toString(),
              QStringLiteral("BOSS"));
    EXPECT_EQ(settings.value(QStringLiteral("Login/LastServer")).toString(), server);
    EXPECT_EQ(settings.value(QStringLiteral("Login/Parameters")).toString(), QStringLiteral("EN"));
}

TEST_F(LoginDb, RefusedLoginWritesItsRowAndWaitsLongerEachTime)
{
    createTeam(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    // Waits recorded while the team was created must not count among those of the refusals.
    waits.clear();
    std::vector<int> expected;
    int pleaseWait = 0;
    for (int attempt = 1; attempt <= 8; ++attempt) {
        SCOPED_TRACE(attempt);
        // Comparing the size before and after shows whether this very attempt waited, as waits
        // gathers those of all attempts.
        const size_t before = waits.size();
        loginAgain(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("wrong"));
        ASSERT_TRUE(form);
        const bool waited = waits.size() > before;
        // The first refusal costs nothing; the waiting begins with the second.
        EXPECT_EQ(waited, attempt > 1);
        // A wait above 5000 ms is announced first. Of the seven waits, 8000, 16000 and 32000 pass
        // that mark, so attempts 6, 7 and 8 show the message, which makes pleaseWait 3.
        if (waited && waits.back() > 5000) {
            ASSERT_GE(messages.size(), 1u);
            EXPECT_EQ(messages.front().text, QStringLiteral("Please Wait"));
            EXPECT_EQ(messages.front().icon, MsgIcon::None);
            ++pleaseWait;
        }
        EXPECT_EQ(messages.back().text,
                  QStringLiteral(
                      "This team already exists, however your 'User ID' and/or your 'Password' is "
                      "invalid. Please correct this, then try again."));
        EXPECT_EQ(messages.back().icon, MsgIcon::Information);
        EXPECT_EQ(QApplication::focusWidget(), form->TxtUserID);
        EXPECT_TRUE(Session().LoginPending);
    }
    // The wait doubles from 500 ms: attempt n waits 500 times 2 to the power n - 2, so attempt 2
    // gives 500 and attempt 8 gives 500 x 64 = 32000.
    EXPECT_EQ(waits, (std::vector<int>{500, 1000, 2000, 4000, 8000, 16000, 32000}));
    EXPECT_EQ(pleaseWait, 3);
    EXPECT_EQ(loginRows(QStringLiteral("Invalid UserID/Password")), 8);
    // The former session's values stay; closing the window now ends the program.
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("BOSS"));
    EXPECT_THROW(form->Form_QueryUnload(), ProgramEnded);
}

TEST_F(LoginDb, InactiveOrExpiredAccountsAreRefusedLikeAWrongPassword)
{
    createTeam(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    // Worked out from today's date, so the account has expired on whatever day the test runs.
    const QString yesterday =
        QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    // OLD stays active and has just its date against it, while GONE keeps a date far ahead and is
    // switched off below. Each refusal therefore has one possible cause.
    addUser(QStringLiteral("ACME"), QStringLiteral("OLD"), QStringLiteral("PW"),
            QStringLiteral("11000"), 1, yesterday);
    addUser(QStringLiteral("ACME"), QStringLiteral("GONE"), QStringLiteral("PW"),
            QStringLiteral("11000"));
    exec(QStringLiteral("UPDATE Employes SET Actif = 0 WHERE UserID = 'GONE'"));
    for (const char* user : {"old", "gone"}) {
        loginAgain(QStringLiteral("acme"), QString::fromLatin1(user), QStringLiteral("pw"));
        ASSERT_FALSE(messages.empty());
        // The message is the one for a wrong password, so the user isn't told that the account
        // exists but is closed.
        EXPECT_TRUE(messages.back().text.startsWith(QStringLiteral("This team already exists")))
            << user;
    }
    EXPECT_EQ(loginRows(QStringLiteral("Invalid UserID/Password")), 2);
}

TEST_F(LoginDb, TheRightPasswordFollowedByANulIsAWrongPassword)
{
    createTeam(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    const QChar nul(0);
    // Three shapes: one NUL at the end, a NUL with a letter behind it, and twenty NULs. A
    // comparison that stopped at the first NUL would take all three for "secret".
    for (const QString& typed :
         {QStringLiteral("secret") + nul, QStringLiteral("secret") + nul + QStringLiteral("x"),
          QStringLiteral("secret") + QString(20, nul)}) {
        // The length names the case in a failure report, since NULs don't print: 7, 8 and 26.
        SCOPED_TRACE(typed.size());
        // Pasted: no key types a NUL.
        main->menuLogin_Click();
        form = SplashForm::instance();
        ASSERT_TRUE(form);
        type(form->ComboServerName->lineEdit(), server);
        type(form->txtNoOrganisme, QStringLiteral("acme"));
        type(form->TxtUserID, QStringLiteral("boss"));
        form->txtPassword->setText(typed);
        // Proves that the box kept the NULs; had it dropped them, the test would be sending the
        // right password.
        ASSERT_EQ(form->txtPassword->text(), typed);
        messages.clear();
        QTest::mouseClick(form->cmdAccept, Qt::LeftButton);
        // Carries out pending deletions, so that a window closed by an accepted login would
        // already be gone. The form still being there then means the login was refused.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(form);
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.back().text.startsWith(QStringLiteral("This team already exists")));
    }
    EXPECT_EQ(loginRows(QStringLiteral("Invalid UserID/Password")), 3);
    // Typed into the window still open from the last refusal: the right password must work after
    // three wrong ones.
    login(server, QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    EXPECT_TRUE(Session().LoggedIn);
    EXPECT_FALSE(form);
}

TEST_F(LoginDb, DecliningTheNewTeamWritesOneRowAndNothingElse)
{
    // The first script says no to the first question; the second says yes, then no when asked to
    // confirm. Both must end the same way.
    for (const std::vector<MsgAnswer>& script :
         {std::vector<MsgAnswer>{MsgAnswer::No},
          std::vector<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No}}) {
        answers.assign(script.begin(), script.end());
        login(server, QStringLiteral("newco"), QStringLiteral("boss"), QStringLiteral("pw"));
        EXPECT_EQ(messages.back().text,
                  QStringLiteral("Please select another Quor, then try again."));
        EXPECT_EQ(QApplication::focusWidget(), form->txtNoOrganisme);
    }
    // One row for each of the two scripts, and the total below shows that nothing else was
    // journaled.
    EXPECT_EQ(loginRows(QStringLiteral("Declines Team Create")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logins")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QuorParameters")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Employes")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Groups")), 0);
    EXPECT_FALSE(Session().LoggedIn);
    // Declining is not a wrong password, so it doesn't start the growing wait.
    EXPECT_TRUE(waits.empty());
}

TEST_F(LoginDb, TheUserTestOnlyProvesTheConnection)
{
    // The user code "test" gets its answer before any team is looked up: ACME does not exist here,
    // yet no question about adding it appears.
    login(server, QStringLiteral("acme"), QStringLiteral("test"), QStringLiteral("pw"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].text,
        QStringLiteral("La connexion avec le serveur a été faite avec succès. Entrez un autre "
                       "code d'usager et son mot de passe pour continuer."));
    EXPECT_TRUE(form->TxtUserID->text().isEmpty());
    EXPECT_TRUE(form->txtPassword->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->TxtUserID);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logins")), 0);
    // Neither a journal row nor a delay is left behind, so the real login that follows starts from
    // nothing.
    EXPECT_EQ(form->logic().loginDelayMs(), 0);
}

TEST_F(LoginDb, AUserWithFewerRightsSeesFewerMenus)
{
    createTeam(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    addUser(QStringLiteral("ACME"), QStringLiteral("CLERK"), QStringLiteral("PW"),
            QStringLiteral("11000"));

    // The administrator goes first so that the menus are known to be showing; the clerk's login
    // then has to hide them, not merely leave them hidden.
    loginAgain(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(Session().LoggedIn);
    EXPECT_TRUE(menuVisible("menuFiches"));
    EXPECT_TRUE(menuVisible("menuAdminUsagers"));
    EXPECT_TRUE(menuVisible("menuActivites"));

    loginAgain(QStringLiteral("acme"), QStringLiteral("clerk"), QStringLiteral("pw"));
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(Session().LoggedIn);
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("CLERK"));
    // The names were stored with blanks on both sides and must come out trimmed in both orders.
    EXPECT_EQ(Session().UserFullName, QStringLiteral("Marie Curie"));
    EXPECT_EQ(Session().UserNameLastFirst, QStringLiteral("Curie, Marie"));
    EXPECT_FALSE(Session().HasTimeManagementRight);
    EXPECT_FALSE(menuVisible("menuFiches"));
    EXPECT_FALSE(menuVisible("menuAdminUsagers"));
    EXPECT_FALSE(menuVisible("menuActivites"));
    // This menu stays although HasTimeManagementRight is false, so it can't be used to test for
    // that right.
    EXPECT_TRUE(menuVisible("menuGesTemps"));
    EXPECT_TRUE(menuVisible("menuAdministration"));
}

TEST_F(LoginDb, EachLoginLoadsAFreshWindowWithTheTeamAndUserLastUsed)
{
    createTeam(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    loginAgain(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(Session().LoggedIn);
    // Fetches the window anew at each call, because every click on the menu may have replaced it.
    // The focus is expected in the password box, the one box that is still empty.
    const auto expectRemembered = [&] {
        form = SplashForm::instance();
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->txtNoOrganisme->text(), QStringLiteral("ACME"));
        EXPECT_EQ(form->TxtUserID->text(), QStringLiteral("BOSS"));
        EXPECT_TRUE(form->txtPassword->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), form->txtPassword);
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // LOGIN again at once, before the event loop has come back to delete the last window.
        main->menuLogin_Click();
        expectRemembered();
        type(form->txtPassword, QStringLiteral("secret"));
        QTest::mouseClick(form->cmdAccept, Qt::LeftButton);
        ASSERT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
        // The window is hidden but not yet deleted, since no deferred deletion has run. The next
        // round's menu click therefore meets a closed window that still exists.
        EXPECT_FALSE(form->isVisible());
    }
    // LOGIN while the window is on screen with other boxes typed: a new window is loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->menuLogin_Click();
    form = SplashForm::instance();
    // Typed but never accepted, so these must not be remembered: the next window has to offer ACME
    // and BOSS again.
    type(form->txtNoOrganisme, QStringLiteral("OTHER"));
    type(form->TxtUserID, QStringLiteral("SOMEONE"));
    main->menuLogin_Click();
    expectRemembered();
}

TEST_F(LoginDb, ComputerSlotsDecideWhereAUserMayLogIn)
{
    createTeam(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    // The last argument turns AccessToAll off, without which the slots would not matter.
    addUser(QStringLiteral("ACME"), QStringLiteral("ROAMER"), QStringLiteral("PW"),
            QStringLiteral("11000"), 0);
    // Slot 1 remembers another computer; slot 2 is free and not allowed.
    exec(QStringLiteral(
        "UPDATE Employes SET MachineID1 = '12345', AccessTo1 = 1 WHERE UserID = 'ROAMER'"));

    loginAgain(QStringLiteral("acme"), QStringLiteral("roamer"), QStringLiteral("pw"));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(
        messages.back().text,
        QStringLiteral(
            "This 'User ID' is not available on this computer. Your access rights are set by your "
            "Quor Administrator. Please contact him if you require changes."));
    // A refusal leaves the former session's user in place while the login stays pending.
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("BOSS"));
    EXPECT_TRUE(Session().LoginPending);
    EXPECT_EQ(loginRows(QStringLiteral("Invalid MachineID")), 1);
    // The refused computer is recorded in the free slot, for an administrator to allow.
    EXPECT_EQ(query(QStringLiteral("SELECT MachineID2 FROM Employes WHERE UserID = 'ROAMER'"))
                  .value(0, 0)
                  .toText(),
              QString::number(Session().MachineNumber));

    // Does what an administrator would: allows the slot in which the refused login recorded this
    // computer. The same entries then get in.
    exec(QStringLiteral("UPDATE Employes SET AccessTo2 = 1 WHERE UserID = 'ROAMER'"));
    loginAgain(QStringLiteral("acme"), QStringLiteral("roamer"), QStringLiteral("pw"));
    EXPECT_TRUE(Session().LoggedIn);
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("ROAMER"));
    EXPECT_EQ(loginRows(QStringLiteral("LAN-VPN")), 1);

    // Six allowed slots of other computers: refused, and no slot is overwritten.
    addUser(QStringLiteral("ACME"), QStringLiteral("FULL"), QStringLiteral("PW"),
            QStringLiteral("11000"), 0);
    // arg(n) replaces every %1 in the text, so n = 3 sets MachineID3, AccessTo3 and LoginDate3.
    // The computers are numbered 901 to 906.
    for (int n = 1; n <= 6; ++n) {
        exec(QStringLiteral("UPDATE Employes SET MachineID%1 = ?, AccessTo%1 = 1, LoginDate%1 = "
                            "'2024-01-01 10:00:00' "
                            "WHERE UserID = 'FULL'")
                 .arg(n),
             {QString::number(900 + n)});
    }
    loginAgain(QStringLiteral("acme"), QStringLiteral("full"), QStringLiteral("pw"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("ROAMER"));
    EXPECT_EQ(loginRows(QStringLiteral("Invalid MachineID")), 2);
    // Checks the first and the last slot, the likeliest ones to be reused by a program that looked
    // for room in a full row.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM Employes WHERE UserID = 'FULL' AND MachineID1 = '901' "
                  "AND MachineID6 = '906'")),
              1);
}

TEST_F(LoginDb, TeamCreatedFromALaterLoginGetsItsOwnRightsAndMenus)
{
    createTeam(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    // Every accounting bit: the accounting character is the one of code 32 + 15.
    exec(QStringLiteral("UPDATE Employes SET Permissions = ? WHERE UserID = 'BOSS'"),
         {QStringLiteral("11111") + QChar(32 + 15)});
    // The rights are decoded at login, so the changed row takes effect now. The sixth character
    // has code 47, which is 15 above the blank and sets the four lowest bits.
    loginAgain(QStringLiteral("acme"), QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(Session().HasAccountingRight);
    ASSERT_TRUE(menuVisible("menuAccounting"));
    // Stands for something a module remembered during the first team's session; the new team must
    // not inherit it.
    Session().moduleState<quorvane::contacts::ContactsSession>().LastContactNumber =
        QStringLiteral("ACME Client CT001");
    const int formerId = Session().UserEmployeeID;

    loginAgain(QStringLiteral("beta"), QStringLiteral("chief"), QStringLiteral("pw2"));
    ASSERT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Session().CurrentTeam, QStringLiteral("BETA"));
    EXPECT_EQ(Session().CurrentUserID, QStringLiteral("CHIEF"));
    EXPECT_FALSE(Session().HasAccountingRight);
    EXPECT_FALSE(menuVisible("menuAccounting"));
    EXPECT_TRUE(menuVisible("menuAdminUsagers"));
    EXPECT_TRUE(
        Session().moduleState<quorvane::contacts::ContactsSession>().LastContactNumber.isEmpty());
    // The session must hold the new administrator's row, not the id kept from BOSS, or later work
    // would be tied to a user of another team.
    EXPECT_NE(Session().UserEmployeeID, formerId);
    EXPECT_EQ(Session().UserEmployeeID,
              query(QStringLiteral("SELECT ID FROM Employes WHERE UserID = 'CHIEF'"))
                  .value(0, 0)
                  .toInteger());
    // The server's name, as the next login would read it, so that the user window that opens
    // after the team is made offers what this computer's database allows.
    EXPECT_EQ(Session().DbServerName,
              quorvane::core::NullToEmptyTrim(
                  query(QStringLiteral("SELECT quor_server_name()")).value(0, 0))
                  .left(20));
}

TEST_F(LoginDb, AParameterRowLeftByAnEarlierAttemptIsNotDoubled)
{
    exec(QStringLiteral(
        "INSERT INTO QuorParameters (NoOrganisme, LastUpdatedBy) VALUES ('GAMMA', 'EARLIER')"));
    // The id of the leftover row, which the new team has to take over instead of adding a second
    // one.
    const qint64 id =
        query(QStringLiteral("SELECT ID FROM QuorParameters")).value(0, 0).toInteger();
    createTeam(QStringLiteral("gamma"), QStringLiteral("boss"), QStringLiteral("pw"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM QuorParameters")), 1);
    EXPECT_EQ(Session().TeamParametersID, id);
    // The parameter row alone does not make the team complete: its administrator is still created.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Employes WHERE NoOrganisme = 'GAMMA'")),
              1);
}

TEST_F(LoginDb, LongIdsAreKeptAndPathCharactersRefused)
{
    // Both codes are 60 characters long and are cut to 50. The journal's contact number then holds
    // 50 + 3 + 50 = 103 characters, and must not be cut further.
    const QString longTeam = QString(60, QLatin1Char('T'));
    const QString longUser = QStringLiteral("U") + QString(59, QLatin1Char('X'));
    createTeam(longTeam, longUser, QStringLiteral("pw"));
    EXPECT_EQ(Session().CurrentTeam, longTeam.left(50));
    EXPECT_EQ(Session().CurrentUserID, longUser.left(50));
    EXPECT_EQ(query(QStringLiteral("SELECT ContactNumber FROM Logins")).value(0, 0).toText(),
              longTeam.left(50) + QStringLiteral(" - ") + longUser.left(50));

    // A team code that would name folders is refused as an invalid entry: no team is made,
    // and nothing of it becomes a path inside the program folder.
    for (const QString& pathTeam : {QStringLiteral("../X/..\\Y:Z"), QStringLiteral("X/Z"),
                                    QStringLiteral("X\\Z"), QStringLiteral("X..Z")}) {
        loginAgain(pathTeam, QStringLiteral("boss"), QStringLiteral("pw"));
        ASSERT_FALSE(messages.empty()) << pathTeam.toStdString();
        // Either of two wordings is accepted, as the message depends on which characters the entry
        // contains.
        EXPECT_TRUE(texts().first().contains(QLatin1String("special characters")) ||
                    texts().first().contains(QLatin1String("apostrophe")))
            << texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Session().CurrentTeam, longTeam.left(50));
        if (form)
            form->close();
    }
    // The one row is that of the long code, so none of the four refused codes made a team.
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) FROM QuorParameters")).value(0, 0).toInteger(),
              1);
    // The refused codes contain X or Z, while the long team code is all T. A folder named after
    // the accepted team would therefore not trip this check.
    for (const QString& entry :
         QDir(programFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        EXPECT_FALSE(entry.contains(QLatin1Char('X')) || entry.contains(QLatin1Char('Z')))
            << entry.toStdString();
}

TEST_F(LoginDb, AServerThatDoesNotAnswerEndsTheAttemptAfterTheRetries)
{
    // This part of the connection string is stored scrambled, so its replacement goes through
    // ScrambleToHex with the test database's table. It points to port 1 on this computer, where no
    // database is expected to answer.
    DeploymentSettings::instance().set(
        QStringLiteral("ConnectionStringMiddle"),
        ScrambleToHex(
            QStringLiteral("Host=127.0.0.1;Port=1;User ID=nobody;Password=none;Database="),
            TestDatabase::table()));
    login(QStringLiteral("deadserver"), QStringLiteral("acme"), QStringLiteral("boss"),
          QStringLiteral("pw"));
    // Three OK/Cancel messages for the tries, then the final one that ends the attempt.
    ASSERT_EQ(messages.size(), 4u) << texts().join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(messages[size_t(i)].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(
        messages[3].text,
        QStringLiteral("The server did not answer. Please check the server name, then try again."));
    // The focus goes to the server name, the entry the message asks the user to check.
    EXPECT_EQ(QApplication::focusWidget(), form->ComboServerName);
    EXPECT_FALSE(Session().LoggedIn);
    EXPECT_TRUE(Session().LoginPending);
    // The count is read from the test's own database, which the failed attempt must not have
    // touched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Logins")), 0);
}
