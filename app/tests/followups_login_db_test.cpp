// A person logs in, the follow-up window opens with its list, writes a topic referred to a
// second user, who logs in on the same database and finds it red, with the alert raised.
#include "app/tests/database_login_fixture.h"

#include "core/ui/recordset_model.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"
#include "followups/followup_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace quorvane;
using namespace quorvane::core;

namespace
{

// Adds what a story with two people needs on top of the login fixture: direct writes to the
// database, ready-made user rows, and a login that can follow an earlier one in the same program
// run.
class FollowUpsAtLogin : public quorvane::testing::DatabaseLoginFixture
{
protected:
    // The outcome comes back through debug, which goes in as "Test" and must come out as "OK". A
    // failed ASSERT_ returns from this helper alone, so the test itself carries on and shows the
    // SQL text in its report.
    void exec(const QString& sql, const QList<FieldValue>& params = {})
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        checker->ExecuteSQL(envelope(SqlStatement(sql, params)), elapsed, QString(), debug);
        ASSERT_EQ(debug, QStringLiteral("OK")) << sql.toStdString();
    }
    // Writes a user who can log in at once: active, with an end date far ahead and AccessToAll
    // set. The password is encrypted together with the team code, so the row works for ACME and
    // for the password that logInAs types.
    void addUser(const QString& user, const QString& first, const QString& last)
    {
        exec(QStringLiteral(
                 "INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, EncryptedPCode, "
                 "Actif, ActiveUntilDate, Permissions, AccessToAll, eFirstName, eContactName) "
                 "VALUES (?, ?, ?, ?, 1, ?, ?, 1, ?, ?)"),
             {QStringLiteral("ACME"), user, QStringLiteral("ACME QuorMember ") + user,
              EncryptPCode(QStringLiteral("secret"), QStringLiteral("ACME")),
              QStringLiteral("2099-01-01"), NewTeamAdministratorRights(), first, last});
    }
    void logInAs(const QString& user)
    {
        // The first login uses the window the fixture already holds. Once a session is open, the
        // menu has to load a new one, and form must point to it before login() types into it.
        if (Session().LoggedIn) {
            main->menuLogin_Click();
            form = SplashForm::instance();
        }
        login(server, QStringLiteral("ACME"), user, QStringLiteral("secret"));
        ASSERT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
        processEvents();
    }
    // qobject_cast gives null for a window of another type, so callers assert the result before
    // using it.
    followups::FollowUpForm* followUps() const
    {
        return qobject_cast<followups::FollowUpForm*>(
            main->FindChildWindow(QStringLiteral("FollowUpForm")));
    }
};

} // namespace

TEST_F(FollowUpsAtLogin, ATopicReferredToASecondUserShowsRedWithTheAlert)
{
    // The team and its administrator, then two named users.
    login(server, QStringLiteral("ACME"), QStringLiteral("BOSS"), QStringLiteral("secret"));
    ASSERT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
    // The apostrophe is deliberate test data: the name travels through a bound parameter here,
    // then has to come back whole in the window title, in LastUpdatedBy and in the second user's
    // list.
    addUser(QStringLiteral("JDOE"), QStringLiteral("Jean"), QStringLiteral("O'Doe"));
    addUser(QStringLiteral("MCURIE"), QStringLiteral("Marie"), QStringLiteral("Curie"));

    logInAs(QStringLiteral("JDOE"));
    followups::FollowUpForm* w = followUps();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->frameListe->isVisible());
    EXPECT_TRUE(w->FollowUpGrid->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Follow-up Topics for Jean O'Doe"));
    EXPECT_EQ(w->model().rowCount(), 0);

    QTest::mouseClick(w->CmdAddFollowUp, Qt::LeftButton);
    ASSERT_TRUE(w->FrameHistorique->isVisible());
    EXPECT_TRUE(w->txtSubjectName->isVisible());
    type(w->txtSubjectName, QStringLiteral("Budget d'été"));
    w->TxtTalk[0]->setFocus();
    QTest::keyClicks(w->TxtTalk[0], QStringLiteral("Please call the client back."));
    w->ComboReferredTo->setCurrentText(QStringLiteral("Marie Curie"));
    // Emptied here so that the check after the click covers the save alone and not messages left
    // by the logins.
    messages.clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(messages.empty()) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("List of the last 1 follow ups")));

    const Recordset rows = query(QStringLiteral(
        "SELECT FollowUpSubject, ReferredToName, LastUpdatedBy, LastFollowUp FROM FollowUps"));
    // The stored subject has other text in front of the typed one, so the subject check compares
    // just its end, leading space included.
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_TRUE(
        rows.value(0, "FollowUpSubject").toText().endsWith(QStringLiteral(" Budget d'été")));
    EXPECT_EQ(rows.value(0, "ReferredToName").toText(), QStringLiteral("Marie Curie"));
    EXPECT_EQ(rows.value(0, "LastUpdatedBy").toText(), QStringLiteral("Jean O'Doe"));

    // Back to the list: the author's own topic is listed, black.
    QTest::mouseClick(w->CmdChercher, Qt::LeftButton);
    EXPECT_TRUE(w->frameListe->isVisible());
    ASSERT_EQ(w->model().rowCount(), 1);
    EXPECT_FALSE(w->lblAlertMe->isVisible());

    logInAs(QStringLiteral("MCURIE"));
    // The pointer from JDOE's session is replaced before any use; the window belonging to MCURIE's
    // login has to be looked up again.
    w = followUps();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->model().rowCount(), 1);
    EXPECT_EQ(w->model().data(w->model().index(0, 0), Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));
    // The same column reads differently for the person referred to: the row holds "Marie Curie",
    // but her list shows who sent the topic.
    const int referred = w->model().columnOf(QStringLiteral("ReferredToName"));
    EXPECT_EQ(w->model().data(w->model().index(0, referred)).toString(),
              QStringLiteral("by: Jean O'Doe"));
    EXPECT_TRUE(w->lblAlertMe->isVisible());
    // Copies of one QIcon share a cacheKey, so this tells which icon is set without comparing
    // pixels.
    EXPECT_EQ(main->windowIcon().cacheKey(), followups::FollowUpForm::AlertIcon().cacheKey());

    // Opening the topic marks it seen; back on the list the row is black and the alert gone.
    w->FollowUpGrid->setFocus();
    const int due = w->model().columnOf(QStringLiteral("FollowUpDate"));
    // visualRect gives viewport coordinates, and a table view takes its mouse clicks on the
    // viewport, so the click goes there and not to the grid itself.
    const QRect cell = w->FollowUpGrid->visualRect(w->model().index(0, due));
    QTest::mouseClick(w->FollowUpGrid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(w->FrameHistorique->isVisible());
    // The author typed into TxtTalk[0]; once saved and reopened, the text is expected one box
    // further on.
    EXPECT_EQ(w->TxtTalk[1]->toPlainText(), QStringLiteral("Please call the client back."));
    QTest::mouseClick(w->CmdChercher, Qt::LeftButton);
    EXPECT_FALSE(w->lblAlertMe->isVisible());
    EXPECT_EQ(main->windowIcon().cacheKey(), followups::FollowUpForm::NormalIcon().cacheKey());
    EXPECT_EQ(
        query(QStringLiteral("SELECT SeenByReferredTo FROM FollowUps")).value(0, 0).toInteger(), 1);
}
