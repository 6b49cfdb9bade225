// The login window before and around the database: input checks, keys, language, the server
// list, closing, and the attempts that end before a user's row is read.
#include "app/tests/login_fixture.h"
#include "purchasing/purchasing_session.h"

#include "core/frame/local_engine_setup.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>

using namespace quorvane;
using namespace quorvane::core;
using quorvane::testing::kTestComputer;

namespace
{

class LoginWindow : public quorvane::testing::LoginFixture
{
protected:
    // Closes the login window without its close handling, so that the next one starts afresh.
    void dropForm()
    {
        if (form)
            delete form->parentWidget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

struct InputCase {
    const char* name;
    const char* server;
    const char* team;
    const char* user;
    const char* password;
    const char* message;
    LoginField focus;
};

QWidget* fieldOf(SplashForm* f, LoginField field)
{
    switch (field) {
    case LoginField::Server:
        return f->ComboServerName;
    case LoginField::Team:
        return f->txtNoOrganisme;
    case LoginField::UserId:
        return f->TxtUserID;
    case LoginField::Password:
        return f->txtPassword;
    case LoginField::None:
        break;
    }
    return nullptr;
}

const QString kEnding = QStringLiteral(
    " may not include blanks or special characters. Please correct this error then try again.");

} // namespace

TEST_F(LoginWindow, EachInputCheckShowsItsMessageAndMovesTheFocus)
{
    // The order of the checks decides which message a box with several faults gets.
    const InputCase cases[] = {
        {"no server", "", "ACME", "BOSS", "PW", "Please enter a server name, then try again.",
         LoginField::Team},
        {"blank server", "   ", "", "", "", "Please enter a server name, then try again.",
         LoginField::Team},
        {"no team", "QUORTESTPC", "", "BOSS", "PW",
         "Please enter your 'Quor Name', then try again.", LoginField::Team},
        {"blank team", "QUORTESTPC", "   ", "BOSS", "PW",
         "Please enter your 'Quor Name', then try again.", LoginField::Team},
        {"no user", "QUORTESTPC", "ACME", "", "PW", "Please enter your UserID, then try again.",
         LoginField::UserId},
        {"no password", "QUORTESTPC", "ACME", "BOSS", "  ",
         "Please enter your password, then try again.", LoginField::Password},
        {"team with blank", "QUORTESTPC", "AC ME", "BOSS", "PW", "A 'Quor Name'", LoginField::Team},
        {"team with apostrophe", "QUORTESTPC", "O'HARA", "BOSS", "PW", "A 'Quor Name'",
         LoginField::Team},
        {"user with apostrophe", "QUORTESTPC", "ACME", "O'NEIL", "PW", "A 'UserID'",
         LoginField::Team},
        {"user with quote", "QUORTESTPC", "ACME", "BO\"SS", "PW", "A 'UserID'", LoginField::Team},
        {"password with quote", "QUORTESTPC", "ACME", "BOSS", "P\"W", "A password",
         LoginField::Team},
        {"password with blank", "QUORTESTPC", "ACME", "BOSS", "P W", "A password",
         LoginField::Team},
        {"every box empty", "", "", "", "", "Please enter a server name, then try again.",
         LoginField::Team},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        login(QString::fromUtf8(c.server), QString::fromUtf8(c.team), QString::fromUtf8(c.user),
              QString::fromUtf8(c.password));
        ASSERT_EQ(messages.size(), 1u);
        QString expected = QString::fromUtf8(c.message);
        if (expected.startsWith(QLatin1Char('A')))
            expected += kEnding;
        EXPECT_EQ(messages[0].text, expected);
        EXPECT_EQ(messages[0].icon, MsgIcon::Warning);
        EXPECT_EQ(messages[0].title, QStringLiteral("Quorvane"));
        EXPECT_EQ(QApplication::focusWidget(), fieldOf(form, c.focus));
        // Nothing of the attempt has begun.
        EXPECT_FALSE(Session().LoginPending);
        EXPECT_FALSE(Session().dataServer);
    }
    // Blanks-only boxes were emptied by the clean-up.
    EXPECT_TRUE(form->txtNoOrganisme->text().isEmpty());
}

TEST_F(LoginWindow, ChecksSpeakFrenchOnceTheFrenchButtonIsChosen)
{
    QTest::mouseClick(form->OptionFrench, Qt::LeftButton);
    EXPECT_EQ(Session().UiLanguage, QStringLiteral("FRENCH"));
    EXPECT_EQ(form->lblQuorName->text(), QStringLiteral("Nom de l'Équipe"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("LOGIN en cours avec l'appareil 'QUORTESTPC'"));
    EXPECT_EQ(Session().MonthNames[2], QStringLiteral("-02   Février"));
    EXPECT_EQ(
        Session().MsgInvalidDate,
        QStringLiteral("Cette date est invalide. Veuillez la corriger puis essayez à nouveau."));

    login(QString(), QStringLiteral("ACME"), QStringLiteral("BOSS"), QStringLiteral("PW"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Veuillez entrer un nom de serveur, puis essayez à nouveau."));
    login(kTestComputer, QStringLiteral("ACME"), QStringLiteral("L'AMI"), QStringLiteral("PW"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Un Code d'Usager ne peut pas inclure un espace ou un apostrophe. "
                             "Veuillez corriger cette erreur, puis essayez à nouveau."));

    QTest::mouseClick(form->OptionEnglish, Qt::LeftButton);
    EXPECT_EQ(form->lblQuorName->text(), QStringLiteral("Team Name"));
    EXPECT_EQ(Session().MonthNames[12], QStringLiteral("-12   December"));
}

TEST_F(LoginWindow, TypedLettersTurnUpperCaseAndEnterMovesOn)
{
    form->txtNoOrganisme->setFocus();
    QTest::keyClicks(form->txtNoOrganisme, QStringLiteral("acme"));
    EXPECT_EQ(form->txtNoOrganisme->text(), QStringLiteral("ACME"));
    QTest::keyClick(form->txtNoOrganisme, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->TxtUserID);

    typeKeys(form->TxtUserID, QStringLiteral("josé"));
    EXPECT_EQ(form->TxtUserID->text(), QStringLiteral("JOSÉ"));
    QTest::keyClicks(form->txtPassword, QStringLiteral("secret"));
    EXPECT_EQ(form->txtPassword->text(), QStringLiteral("SECRET"));

    // Enter in the password box neither logs in nor moves on.
    form->txtPassword->setFocus();
    messages.clear();
    QTest::keyClick(form->txtPassword, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->txtPassword);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Session().LoginPending);
}

TEST_F(LoginWindow, CleanUpFoldsAccentsAndShowsTheCleanedTexts)
{
    // An attempt refused by the reserved-team rule shows what the clean-up left in the boxes.
    DeploymentSettings::instance().set(QStringLiteral("ReservedTeamPrefixes"),
                                       QStringLiteral("ECOLE"));
    login(kTestComputer, QStringLiteral("  école  "), QStringLiteral(" rené "),
          QStringLiteral(" pw "));
    EXPECT_EQ(form->txtNoOrganisme->text(), QStringLiteral("ECOLE"));
    EXPECT_EQ(form->TxtUserID->text(), QStringLiteral("RENE"));
    EXPECT_EQ(form->txtPassword->text(), QStringLiteral("PW"));
}

TEST_F(LoginWindow, ReservedTeamIsRefusedAfterTheAttemptBegins)
{
    DeploymentSettings::instance().set(QStringLiteral("ReservedTeamPrefixes"),
                                       QStringLiteral("DEMO1,TRAINING,HOSTED"));
    DeploymentSettings::instance().set(QStringLiteral("DeveloperMachines"), QStringLiteral("QUOR"));
    login(kTestComputer, QStringLiteral("training7"), QStringLiteral("boss"), QStringLiteral("pw"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].text,
        QStringLiteral(
            "\r\nThis team name is reserved for another version of Quorvane. Please make another "
            "selection and try again."));
    EXPECT_EQ(messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(Session().LoginPending);
    EXPECT_EQ(Session().moduleState<quorvane::purchasing::PurchasingSession>().ItemCount, -1);
    // A development computer (named by its first four letters) shows the timing item.
    EXPECT_TRUE(menuVisible("menuMsec"));
    EXPECT_EQ(Session().TimingCaption, QStringLiteral("0 ms"));
    // The window was not closed; closing it now ends the program.
    ASSERT_TRUE(form);
    EXPECT_THROW(form->Form_QueryUnload(), ProgramEnded);
}

TEST_F(LoginWindow, ClosingBeforeAnyAttemptBringsBackTheStartPage)
{
    const LoginClosing c = form->logic().closing(QStringLiteral("quortestpc"));
    EXPECT_FALSE(c.endProgram);
    EXPECT_TRUE(c.showStartPage);
    EXPECT_TRUE(c.mainCaption.startsWith(QStringLiteral("[QUORTESTPC] ")));
}

TEST_F(LoginWindow, FirstActivationListsServersAndRemembersTheLastLogin)
{
    dropForm();
    QDir().mkpath(ProgramPath(QStringLiteral("MSDE2000")));
    DeploymentSettings::instance().set(QStringLiteral("HostedServers"),
                                       QStringLiteral("quorhost,QUORHOST2"));
    {
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.setValue(QStringLiteral("Login/Parameters"), QStringLiteral("FR"));
        s.setValue(QStringLiteral("Login/LastServer"), QStringLiteral("OTHERSERVER"));
        s.setValue(QStringLiteral("Login/LastTeam"), QStringLiteral("ACME"));
        s.setValue(QStringLiteral("Login/LastUserID"), QStringLiteral("BOSS"));
    }
    form = SplashForm::ShowLogin(main.get());
    EXPECT_TRUE(form->OptionFrench->isChecked());
    EXPECT_EQ(Session().UiLanguage, QStringLiteral("FRENCH"));
    ASSERT_EQ(form->ComboServerName->count(), 3);
    EXPECT_EQ(form->ComboServerName->itemText(0), QStringLiteral("QUORHOST"));
    EXPECT_EQ(form->ComboServerName->itemText(1), kTestComputer);
    EXPECT_EQ(form->ComboServerName->currentText(), QStringLiteral("OTHERSERVER"));
    EXPECT_FALSE(form->lblDemoVersion->isVisibleTo(form));
    EXPECT_EQ(form->txtNoOrganisme->text(), QStringLiteral("ACME"));
    EXPECT_EQ(form->TxtUserID->text(), QStringLiteral("BOSS"));
    EXPECT_EQ(QApplication::focusWidget(), form->txtPassword);

    // The evaluation notice belongs to the hosted server's entry.
    form->ComboServerName->setCurrentIndex(0);
    form->ComboServerName_Click(0);
    EXPECT_TRUE(form->lblDemoVersion->isVisibleTo(form));

    // A saved server equal to the last entry is not listed twice; no saved team: focus in the
    // team box.
    dropForm();
    clearLoginSettings();
    {
        QSettings s(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
        s.setValue(QStringLiteral("Login/LastServer"), QStringLiteral("quortestpc"));
    }
    form = SplashForm::ShowLogin(main.get());
    EXPECT_EQ(form->ComboServerName->count(), 2);
    EXPECT_EQ(form->ComboServerName->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->txtNoOrganisme);
}

TEST_F(LoginWindow, BuildLabelClickTogglesThePortSuffix)
{
    QTest::mouseClick(form->lblBuildDate, Qt::LeftButton);
    EXPECT_EQ(form->lblBuildDate->text(), QStringLiteral("60614:80"));
    QTest::mouseClick(form->lblBuildDate, Qt::LeftButton);
    EXPECT_EQ(form->lblBuildDate->text(), QStringLiteral("60614"));
}

TEST_F(LoginWindow, BrokenLocalDataFileEndsTheAttemptWithItsMessage)
{
    const QString file = LocalDataFile(QStringLiteral("QuorvaneDB"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    login(QStringLiteral("quortestpc"), QStringLiteral("ACME"), QStringLiteral("BOSS"),
          QStringLiteral("PW"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral(
        " The Quorvane database could not be attached. Quorvane login cannot continue.")))
        << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].icon, MsgIcon::Critical);
    EXPECT_TRUE(Session().LoginPending);
    EXPECT_FALSE(Session().LoggedIn);
    // The status box keeps its last status.
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->txtNewTeam->isVisibleTo(form));
    EXPECT_TRUE(form->txtNewTeam->toPlainText().contains(
        QStringLiteral("Quorvane is checking your configuration.")));
}

TEST_F(LoginWindow, ServerNameThatWouldRewriteTheConnectionIsRefused)
{
    login(QStringLiteral("host;port=1"), QStringLiteral("ACME"), QStringLiteral("BOSS"),
          QStringLiteral("PW"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("This server name holds a character that cannot be "
                                               "sent. Please correct it, then try again."));
    EXPECT_FALSE(Session().dataServer);
    EXPECT_EQ(QApplication::focusWidget(), form->ComboServerName);
}

TEST_F(LoginWindow, UnreachableDataServiceGivesUpThroughTheConnectionDialog)
{
    // Nothing listens on the discard port of this computer.
    login(QStringLiteral("127.0.0.1:9"), QStringLiteral("ACME"), QStringLiteral("BOSS"),
          QStringLiteral("PW"));
    EXPECT_EQ(Session().ConnectionMode, QStringLiteral("NET"));
    EXPECT_TRUE(Session().dataServer);
    ASSERT_FALSE(messages.empty());
    // Question A first in "NET" mode; the call gives up after a bounded number of repeats.
    EXPECT_TRUE(messages.front().text.startsWith(
        QStringLiteral("Your connection to the Quorvane server has been broken.")));
    EXPECT_LT(messages.size(), 40u);
    EXPECT_EQ(
        messages.back().text,
        QStringLiteral("The server did not answer. Please check the server name, then try again."));
    EXPECT_FALSE(Session().LoggedIn);
    EXPECT_TRUE(Session().LoginPending);
}
