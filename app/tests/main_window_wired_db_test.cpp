// The main window with every module wired in as the program wires it.
#include "app/program_setup.h"
#include "core/frame/tests/frame_fixture.h"
#include "core/testing/test_database.h"

#include "core/data/logins_journal.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/values/rights_string.h"
#include "core/values/tick_counter.h"

#include <QRegularExpression>

using namespace quorvane;
using namespace quorvane::core;

namespace
{

class WiredMainWindow : public quorvane::testing::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        app::SetUpProgram();
        db = std::make_unique<quorvane::testing::TestDatabase>();
    }
    void TearDown() override
    {
        SetTickSource({});
        FrameFixture::TearDown();
        SqlDataServer::closeThreadConnections();
        db.reset();
    }

    // What a login leaves in the session before it applies the rights.
    void logIn(const QString& permissions)
    {
        SessionState& s = Session();
        db->prepareSession(s);
        s.CurrentTeam = QStringLiteral("TEAM1");
        s.CurrentUserID = QStringLiteral("JDOE");
        s.UserContactNumber = QStringLiteral("TEAM1 QuorMember JDOE");
        s.UserPermissions = core::PadPermissions(permissions);
        s.SessionMachineID = QStringLiteral("[jdoe\\PC-7] 0A1B2C3D4E5F /12345");
        s.LoginDateTime = QDateTime(QDate(2024, 3, 5), QTime(9, 15, 30));
        SetTickSource([] { return quint32(1000); });
        s.ServerClockBase = QDateTime(QDate(2024, 3, 5), QTime(18, 0, 0));
        s.ServerClockTick = 1000;
        s.LoginPending = false;
        s.LoggedIn = true;
        main->ApplySessionMenus();
    }

    std::unique_ptr<quorvane::testing::TestDatabase> db;
};

} // namespace

TEST_F(WiredMainWindow, MenusFollowTheRightsOfTheSession)
{
    startMain();
    QString p = QStringLiteral("01011");
    p = core::WithRightsChar(p, core::kAccountingPosition,
                             core::kAccountingCheques | core::kAccountingJournalEntries);
    p = core::WithRightsChar(p, core::kProcurementPosition, core::kProcurementReceiving);
    logIn(p);
    EXPECT_EQ(main->menuEntry(QStringLiteral("menuFiches"))->text(), QStringLiteral("Contacts"));
    for (const char* e :
         {"menuFiches", "menuAdministration", "menuActivites", "menuDeleger", "menuAdminUsagers",
          "menuGroupings", "menuAccounting", "menuShipping", "menuLine1", "menuExportPayroll"})
        EXPECT_TRUE(menuVisible(e)) << e;
    for (const char* e :
         {"menuGesTemps", "menuRegroupements", "menuPO", "menuInventory", "menuSuccursale"})
        EXPECT_FALSE(menuVisible(e)) << e;
    EXPECT_TRUE(menuEnabled("menuCheques"));
    EXPECT_TRUE(menuEnabled("menuEcritures"));
    EXPECT_FALSE(menuEnabled("menuFactures"));
    EXPECT_TRUE(Session().HasAccountingRight);
    EXPECT_TRUE(Session().HasProcurementRight);

    // A second login as the basic profile applies the rights afresh.
    logIn(core::BasicProfile());
    EXPECT_FALSE(menuVisible("menuFiches"));
    EXPECT_FALSE(menuVisible("menuAccounting"));
    EXPECT_TRUE(menuVisible("menuGesTemps"));
    EXPECT_FALSE(Session().HasAccountingRight);
}

TEST_F(WiredMainWindow, TimingItemShowsEachDataCall)
{
    startMain();
    logIn(core::NewTeamAdministratorRights());
    Session().CurrentWindowName = QStringLiteral("Contacts");
    choose("menuMsec");
    ASSERT_EQ(main->menuEntry(QStringLiteral("menuMsec"))->text(), QStringLiteral("0 ms"));

    ServerCallRetry call(Session(), QStringLiteral("Count"));
    ASSERT_TRUE(call.ReturnRs(SqlStatement(QStringLiteral("SELECT COUNT(*) AS N FROM Logins"))));
    const int ms = call.status().elapsedMs;
    EXPECT_GE(ms, 0);
    EXPECT_EQ(main->menuEntry(QStringLiteral("menuMsec"))->text(),
              QStringLiteral("Server = %1 ms, Cumul = %1 ms").arg(ms));
    // Hidden or shown, the caption is kept up to date.
    EXPECT_FALSE(menuVisible("menuMsec"));
}

TEST_F(WiredMainWindow, LogOffStampsTheSessionsJournalRow)
{
    startMain();
    logIn(core::NewTeamAdministratorRights());
    const SessionState& s = Session();
    {
        ServerCallRetry call(Session(), QStringLiteral("Update Logins/Employes"));
        call.ExecuteSQL(
            NewLoginStatement({s.LoginDateTime, s.SessionMachineID, QStringLiteral("60614:80"),
                               QStringLiteral("PC-7 12345"), QStringLiteral("LAN-VPN"),
                               QStringLiteral("TEAM1 - JDOE")}));
        ASSERT_TRUE(call.ok());
    }
    answerNextDialog(QStringLiteral("CmdYes"));
    EXPECT_TRUE(main->close());
    EXPECT_EQ(dialogsAnswered, 1);

    DatabaseProbe& probe = db->probe();
    const Recordset q = probe.rows(QStringLiteral("SELECT NomLogiciel, LogoffDate FROM Logins"));
    ASSERT_TRUE(probe.lastError().isEmpty()) << probe.lastError().toStdString();
    ASSERT_GE(q.rowCount(), 1);
    EXPECT_EQ(q.value(0, 0).toText(), QStringLiteral("QZ 60614:80"));
    EXPECT_EQ(q.value(0, 1).toText(), QStringLiteral("2024-03-05 18:00:00"));
    EXPECT_EQ(q.rowCount(), 1);
}

TEST_F(WiredMainWindow, OnlyTheGLAccountsRightOpensTheChartOfAccounts)
{
    startMain();
    logIn(core::WithRightsChar(QStringLiteral("11111"), core::kAccountingPosition,
                               core::kAccountingCheques | core::kAccountingInvoices));
    EXPECT_TRUE(menuVisible("menuAccounting"));
    EXPECT_FALSE(menuEnabled("menuGLaccounts"));

    logIn(core::WithRightsChar(QStringLiteral("11111"), core::kAccountingPosition,
                               core::kAccountingGLAccounts));
    ASSERT_TRUE(menuEnabled("menuGLaccounts"));
    choose("menuGLaccounts");
    QWidget* w = main->FindChildWindow(QStringLiteral("PostesGLForm"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("GL Accounts for team TEAM1"));
    EXPECT_TRUE(messages.empty());
}
