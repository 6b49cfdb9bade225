// The logged-in session of the test support, on both engines: the rows it leaves and the
// session it fills are those a completed login leaves, and the data road works on it.
#include "core/data/contact_type_table.h"
#include "core/data/database_probe.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/values/password_protection.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

class SessionBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetSession(); }
    void TearDown() override
    {
        SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        ResetSession();
    }

    TestDatabase db;
};

} // namespace

TEST_F(SessionBuilderTest, FillsTheSessionAsACompletedLoginDoes)
{
    QString rights = WithRightsChar(QStringLiteral("01011"), kAccountingPosition,
                                    kAccountingCheques | kAccountingInvoices);
    rights = WithRightsChar(rights, kProfilePosition, kProfileBillsTime);
    SessionBuilder builder(db);
    ASSERT_TRUE(builder.team(QStringLiteral("team1"))
                    .user(QStringLiteral("JDOE"))
                    .name(QStringLiteral("Jeanne"), QStringLiteral("Doe"))
                    .rights(rights)
                    .logIn())
        << builder.error().toStdString();

    const SessionState& s = Session();
    EXPECT_TRUE(s.LoggedIn);
    EXPECT_FALSE(s.LoginPending);
    EXPECT_EQ(s.CurrentTeam, QStringLiteral("TEAM1"));
    EXPECT_EQ(s.CurrentUserID, QStringLiteral("JDOE"));
    EXPECT_EQ(s.RoleUserID, QStringLiteral("JDOE"));
    EXPECT_EQ(s.UserContactNumber, QStringLiteral("TEAM1 QuorMember JDOE"));
    EXPECT_EQ(s.UserEContactNumber, s.UserContactNumber);
    EXPECT_EQ(s.UserFullName, QStringLiteral("Jeanne Doe"));
    EXPECT_EQ(s.UserNameLastFirst, QStringLiteral("Doe, Jeanne"));
    EXPECT_EQ(s.UserPermissions, PadPermissions(rights));
    EXPECT_EQ(s.UserPermissions.size(), kPermissionsLength);
    EXPECT_TRUE(s.HasAccountingRight);
    EXPECT_TRUE(s.CanBillTime);
    EXPECT_FALSE(s.HasProcurementRight);
    EXPECT_TRUE(s.HasTimeManagementRight);
    EXPECT_EQ(s.ConnectionMode, QStringLiteral("LAN"));
    ASSERT_TRUE(s.dataServer);
    EXPECT_FALSE(s.SessionMachineID.isEmpty());
    EXPECT_FALSE(s.DbServerName.isEmpty());
    EXPECT_TRUE(s.LoginDateTime.isValid());
    EXPECT_EQ(s.ContactTypeNames[kQuorMemberSlot], QStringLiteral("QuorMember"));

    DatabaseProbe& probe = db.probe();
    EXPECT_EQ(s.UserEmployeeID,
              probe
                  .value(QStringLiteral("SELECT ID FROM Employes WHERE NoOrganisme = ? AND "
                                        "UserID = ?"),
                         {QStringLiteral("TEAM1"), QStringLiteral("JDOE")})
                  .toInteger());
    EXPECT_EQ(s.TeamParametersID,
              probe
                  .value(QStringLiteral("SELECT ID FROM QuorParameters WHERE NoOrganisme = ?"),
                         {QStringLiteral("TEAM1")})
                  .toInteger());
    EXPECT_GT(s.UserEmployeeID, 0);
    // The login window would take the stored password form, and the journal has the session.
    EXPECT_EQ(probe.count(QStringLiteral("Employes"),
                          QStringLiteral("NoOrganisme = ? AND eContactNumber = ? AND Actif <> 0 "
                                         "AND EncryptedPCode = ?"),
                          {QStringLiteral("TEAM1"), s.UserContactNumber,
                           EncryptPCode(QStringLiteral("SECRET"), QStringLiteral("TEAM1"))}),
              1);
    EXPECT_EQ(probe.count(QStringLiteral("Logins"),
                          QStringLiteral("MachineID = ? AND LoginDate = ?"),
                          {s.SessionMachineID,
                           s.LoginDateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}),
              1);

    // The data road answers on the session.
    ServerCallRetry call(Session(), QStringLiteral("Count"));
    const auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT COUNT(*) FROM Employes WHERE NoOrganisme = ?"), {s.CurrentTeam}));
    ASSERT_TRUE(call.ok()) << call.status().debugInfo.toStdString();
    EXPECT_EQ(rs->value(0, 0).toInteger(), 1);
}

TEST_F(SessionBuilderTest, TeamValuesAndNamesComeFromTheTeamRow)
{
    SessionBuilder builder(db);
    ASSERT_TRUE(
        builder
            .rights(
                WithRightsChar(NewTeamAdministratorRights(), kProfilePosition, kProfileAllBranches))
            .branch(QStringLiteral("NORD"))
            .french()
            .teamValue(QStringLiteral("SuccursalesContactType"), QStringLiteral(" Succursale "))
            .teamValue(QStringLiteral("EmployerNumber"), QStringLiteral("E-123"))
            .teamValue(QStringLiteral("AccountingPeriodEnd"), QStringLiteral("2024-03-31"))
            .teamValue(TeamContactTypeColumn(kQuorMemberSlot), QStringLiteral("Collègue"))
            .logIn())
        << builder.error().toStdString();
    const SessionState& s = Session();
    EXPECT_EQ(s.BranchContactType, QStringLiteral("Succursale"));
    EXPECT_EQ(s.TeamEmployerNumber, QStringLiteral("E-123"));
    EXPECT_EQ(s.TeamAccountingPeriodEnd, QStringLiteral("2024-03-31"));
    EXPECT_EQ(s.SessionBranch, QStringLiteral("NORD"));
    EXPECT_EQ(s.ContactTypeNames[kQuorMemberSlot], QStringLiteral("Collègue"));
    EXPECT_TRUE(s.CanViewAllBranches);
}

TEST_F(SessionBuilderTest, ASecondSessionKeepsTheTeamRowAndRenewsTheUsersRights)
{
    ASSERT_TRUE(SessionBuilder(db)
                    .rights(WithRightsChar(NewTeamAdministratorRights(), kAccountingPosition,
                                           kAccountingGLAccounts))
                    .logIn());
    const int teamId = Session().TeamParametersID;
    const int employeeId = Session().UserEmployeeID;
    EXPECT_TRUE(Session().HasAccountingRight);

    SessionBuilder again(db);
    ASSERT_TRUE(again.rights(BasicProfile()).logIn()) << again.error().toStdString();
    EXPECT_EQ(Session().TeamParametersID, teamId);
    EXPECT_EQ(Session().UserEmployeeID, employeeId);
    EXPECT_EQ(Session().UserPermissions, BasicProfile());
    EXPECT_FALSE(Session().HasAccountingRight);
    DatabaseProbe& probe = db.probe();
    EXPECT_EQ(probe.count(QStringLiteral("QuorParameters")), 1);
    EXPECT_EQ(probe.count(QStringLiteral("Employes")), 1);
    EXPECT_EQ(probe
                  .value(QStringLiteral("SELECT Permissions FROM Employes WHERE NoOrganisme = ?"),
                         {QStringLiteral("TEAM1")})
                  .toText(),
              BasicProfile());

    // Another team's user stands beside them, on a row of its own.
    ASSERT_TRUE(SessionBuilder(db).team(QStringLiteral("TEAM2")).logIn());
    EXPECT_NE(Session().TeamParametersID, teamId);
    EXPECT_EQ(probe.count(QStringLiteral("Employes"), QStringLiteral("UserID = ?"),
                          {QStringLiteral("JDOE")}),
              2);
}

TEST_F(SessionBuilderTest, AnUndeclaredColumnFailsAndLeavesTheSessionAsItWas)
{
    SessionBuilder builder(db);
    EXPECT_FALSE(builder.userValue(QStringLiteral("NoSuchColumn"), 1).logIn());
    EXPECT_TRUE(builder.error().contains(QStringLiteral("Employes.NoSuchColumn")))
        << builder.error().toStdString();
    EXPECT_FALSE(Session().LoggedIn);
    EXPECT_FALSE(Session().dataServer);
    EXPECT_EQ(db.probe().count(QStringLiteral("Employes")), 0);
}
