#include "app/program_setup.h"
// The login's rules against a scripted data server: what it asks, in which order, and what it
// does with the answers.
#include "core/frame/data_server_factory.h"
#include "core/frame/login_texts.h"
#include "core/frame/splash_form_logic.h"
#include "core/testing/fake_data_server.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::core::testing::FakeDataServer;
using Op = FakeDataServer::Op;

namespace
{

class FakeFactory : public DataServerFactory
{
public:
    explicit FakeFactory(std::shared_ptr<FakeDataServer> server) : server_(std::move(server)) {}
    std::shared_ptr<DataServer> make(const QString& mode, const QString& connectionText,
                                     const SessionState&) override
    {
        modes.append(mode);
        connections.append(connectionText);
        return server_;
    }
    QStringList modes;
    QStringList connections;

private:
    std::shared_ptr<FakeDataServer> server_;
};

Recordset rows(const QStringList& columns, const std::vector<std::vector<FieldValue>>& values)
{
    Recordset rs(columns);
    for (const auto& r : values)
        rs.appendRow(r);
    return rs;
}

FakeDataServer::Answer withRows(Recordset rs1, std::optional<Recordset> rs2 = std::nullopt)
{
    FakeDataServer::Answer a;
    a.rs1 = std::move(rs1);
    a.rs2 = std::move(rs2);
    return a;
}

FakeDataServer::Answer failing(const char* error)
{
    FakeDataServer::Answer a;
    a.result = QString::fromLatin1(error);
    return a;
}

const QStringList kUserCols = {QStringLiteral("ID"),          QStringLiteral("UserID"),
                               QStringLiteral("Permissions"), QStringLiteral("AccessToAll"),
                               QStringLiteral("MachineID1"),  QStringLiteral("AccessTo1"),
                               QStringLiteral("LoginDate1")};

class LoginLogic : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The login writes to the tables of several modules.
        quorvane::app::SetUpProgram();
        ResetSession();
        DeploymentSettings::instance().clear();
        Session().MaxRetries = 1;
        SplashFormLogic::SetComputerNameSource([] { return QStringLiteral("DESK7"); });
        SplashFormLogic::SetWaiter([](int) {});
        SetMessageHandler([this](const MessageRequest& r) {
            messages.append(r.text);
            return r.buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
        });
        logic.load();
    }
    void TearDown() override
    {
        SetMessageHandler({});
        SplashFormLogic::SetWaiter({});
        SplashFormLogic::SetComputerNameSource({});
        Session().dataServer.reset();
        ResetSession();
    }

    LoginResult login(const char* user = "BOB")
    {
        LoginInputs in;
        in.serverName = QStringLiteral("srv1");
        in.team = QStringLiteral("acme");
        in.userId = QString::fromLatin1(user);
        in.password = QStringLiteral("secret");
        in.french = false;
        return logic.accept(in);
    }
    QStringList texts() const
    {
        QStringList t;
        for (const FakeDataServer::Call& c : server->calls())
            t.append(c.statements.isEmpty() ? QString() : c.statements.first().text);
        return t;
    }

    // The calls of a login whose team exists and whose password is wrong.
    void expectRefusedPassword()
    {
        server
            ->expect(Op::ReturnTwoRs, QStringLiteral("FROM Employes"),
                     withRows(Recordset(kUserCols), Recordset({QStringLiteral("ID")})))
            .expect(Op::ReturnRs, QStringLiteral("COUNT(*)"),
                    withRows(rows({QStringLiteral("UserCount")}, {{FieldValue(2)}})))
            .expect(Op::ExecuteSQL, QStringLiteral("INSERT INTO Logins"));
    }

    std::shared_ptr<FakeDataServer> server = std::make_shared<FakeDataServer>();
    std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>(server);
    SplashFormLogic logic{Session(), nullptr, factory};
    QStringList messages;
};

} // namespace

// The wait after refusals belongs to the server, team and user for the program's life: a new
// login window waits as long, another user not at all.
TEST_F(LoginLogic, TheWaitAfterRefusalsOutlivesTheLoginWindow)
{
    QList<int> waits;
    SplashFormLogic::SetWaiter([&](int ms) { waits.append(ms); });
    for (int i = 0; i < 3; ++i) {
        expectRefusedPassword();
        SplashFormLogic window(Session(), nullptr, factory);
        window.load();
        LoginInputs in;
        in.serverName = QStringLiteral("srv1");
        in.team = QStringLiteral("acme");
        in.userId = QStringLiteral("bob");
        in.password = QStringLiteral("wrong");
        EXPECT_EQ(window.accept(in).outcome, LoginOutcome::Refused);
    }
    EXPECT_EQ(waits, (QList<int>{500, 1000}));
    waits.clear();
    expectRefusedPassword();
    login("ALICE");
    EXPECT_TRUE(waits.isEmpty());
}

TEST_F(LoginLogic, ARefusedPasswordIsJournalledAndLengthensTheWait)
{
    expectRefusedPassword();

    const LoginResult r = login();
    EXPECT_EQ(r.outcome, LoginOutcome::Refused);
    EXPECT_EQ(r.focus, LoginField::UserId);
    EXPECT_EQ(server->remaining(), 0);
    EXPECT_EQ(server->unexpected(), 0);
    EXPECT_EQ(logic.logUserType(), QStringLiteral("Invalid UserID/Password"));
    EXPECT_GT(logic.loginDelayMs(), 0);
    EXPECT_FALSE(Session().LoggedIn);
    // The server's name alone names a LAN connection to the shared database.
    ASSERT_EQ(factory->modes, QStringList{QStringLiteral("LAN")});
    EXPECT_TRUE(factory->connections.first().startsWith(QStringLiteral("Server=SRV1;")));
    // The password form is bound, never written into the statement.
    const SqlStatement& userQuery = server->calls().front().statements.first();
    EXPECT_FALSE(userQuery.text.contains(QStringLiteral("SECRET"), Qt::CaseInsensitive));
    EXPECT_TRUE(userQuery.params.contains(FieldValue(QStringLiteral("ACME"))));
}

TEST_F(LoginLogic, AUserNotAllowedOnThisComputerGetsNoSession)
{
    // Every slot remembers another computer that the user may use.
    Recordset user(kUserCols);
    user.appendRow({FieldValue(7), FieldValue(QStringLiteral("BOB")), FieldValue(QString()),
                    FieldValue(0), FieldValue(QStringLiteral("123")), FieldValue(1),
                    FieldValue(QStringLiteral("2024-01-01 00:00:00"))});
    server
        ->expect(Op::ReturnTwoRs, QStringLiteral("FROM Employes"),
                 withRows(user, Recordset({QStringLiteral("ID")})))
        .expect(Op::ExecuteSQL, QStringLiteral("INSERT INTO Logins"));

    const LoginResult r = login();
    EXPECT_EQ(r.outcome, LoginOutcome::ComputerRefused);
    EXPECT_EQ(server->remaining(), 0);
    EXPECT_EQ(server->unexpected(), 0);
    EXPECT_EQ(logic.logUserType(), QStringLiteral("Invalid MachineID"));
    EXPECT_FALSE(Session().LoggedIn);
    EXPECT_TRUE(Session().CurrentTeam.isEmpty());
}

TEST_F(LoginLogic, ANewTeamIsCreatedInOrder)
{
    server
        ->expect(Op::ReturnTwoRs, QStringLiteral("FROM Employes"),
                 withRows(Recordset(kUserCols), Recordset({QStringLiteral("ID")})))
        .expect(Op::ReturnRs, QStringLiteral("COUNT(*)"),
                withRows(rows({QStringLiteral("UserCount")}, {{FieldValue(0)}})))
        .expect(Op::ExecSQLReturnRs, QStringLiteral("INSERT INTO QuorParameters"),
                withRows(rows({QStringLiteral("ID")}, {{FieldValue(41)}})))
        .expect(Op::ExecuteSQL, QStringLiteral("INSERT INTO Employes"))
        .expect(Op::ReturnRs, QStringLiteral("SELECT ID, quor_server_name() AS DBServerName"),
                withRows(rows({QStringLiteral("ID"), QStringLiteral("DBServerName")},
                              {{FieldValue(9), FieldValue(QStringLiteral("DESK-7"))}})))
        .expect(Op::ExecuteSQL, QStringLiteral("INSERT INTO Logins"));

    const LoginResult r = login();
    EXPECT_EQ(r.outcome, LoginOutcome::TeamCreated);
    EXPECT_EQ(server->remaining(), 0);
    EXPECT_EQ(server->unexpected(), 0);
    // The administrator and the eight standard activities go in one batch.
    const SqlBatch& batch = server->calls().at(3).statements;
    ASSERT_EQ(batch.size(), 9);
    for (int i = 1; i < batch.size(); ++i)
        EXPECT_TRUE(batch.at(i).text.startsWith(QStringLiteral("INSERT INTO Groups")));
    EXPECT_TRUE(Session().LoggedIn);
    EXPECT_EQ(Session().CurrentTeam, QStringLiteral("ACME"));
    EXPECT_EQ(Session().TeamParametersID, 41);
    EXPECT_EQ(Session().UserEmployeeID, 9);
    EXPECT_EQ(Session().DbServerName, QStringLiteral("DESK-7"));
    EXPECT_EQ(logic.logUserType(), QStringLiteral("NewTeam"));
}

TEST_F(LoginLogic, AFailedTeamStepIsReportedAndNothingAfterItRuns)
{
    server
        ->expect(Op::ReturnTwoRs, QStringLiteral("FROM Employes"),
                 withRows(Recordset(kUserCols), Recordset({QStringLiteral("ID")})))
        .expect(Op::ReturnRs, QStringLiteral("COUNT(*)"),
                withRows(rows({QStringLiteral("UserCount")}, {{FieldValue(0)}})))
        .expect(Op::ExecSQLReturnRs, QStringLiteral("INSERT INTO QuorParameters"),
                withRows(rows({QStringLiteral("ID")}, {{FieldValue(41)}})))
        .expect(Op::ExecuteSQL, QStringLiteral("INSERT INTO Employes"), failing("disk full"));

    const LoginResult r = login();
    EXPECT_EQ(r.outcome, LoginOutcome::TeamNotCreated);
    EXPECT_EQ(r.focus, LoginField::Team);
    EXPECT_EQ(server->remaining(), 0);
    // No further request after the failed batch: no user lookup, no journal row.
    EXPECT_EQ(int(server->calls().size()), 4);
    EXPECT_FALSE(Session().LoggedIn);
    EXPECT_TRUE(Session().CurrentTeam.isEmpty());
    EXPECT_EQ(messages.last(), LoginTextIn(LoginText::TeamNotCreated, false));
}
