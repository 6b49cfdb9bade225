#include "core/frame/tests/frame_fixture.h"
#include "core/testing/test_database.h"

#include "core/data/logins_journal.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/frame/log_off_form.h"
#include "core/values/tick_counter.h"

using namespace quorvane::core;
using quorvane::testing::TestDatabase;

namespace
{

const QDateTime kLogin(QDate(2024, 3, 5), QTime(9, 15, 30));
const QString kMachine = QStringLiteral("[jdoe\\PC-7] 0A1B2C3D4E5F /12345");

// A data access that fails every call, by answer or by raising.
class FailingServer : public DataServer
{
public:
    explicit FailingServer(bool raise) : raise_(raise) {}
    int calls = 0;
    int ExecuteSQL(const QString&, int& elapsed, const QString&, QString& info) override
    {
        ++calls;
        if (raise_)
            throw TransportError("no reply");
        elapsed = -2;
        info = QStringLiteral("ErrorNo = 1, ErrorMsg = refused");
        return -2;
    }
    QString GetNextTransactionNumber(const QString&, int&, const QString&, QString&) override
    {
        return {};
    }
    std::optional<Recordset> ReturnRs(const QString&, int&, const QString&, QString&) override
    {
        return {};
    }
    std::optional<Recordset> ExecSQLReturnRs(const QString&, const QString&, int&, const QString&,
                                             QString&) override
    {
        return {};
    }
    QDateTime ReturnTwoRs(const QString&, const QString&, std::optional<Recordset>&,
                          std::optional<Recordset>&, int&, const QString&, QString&) override
    {
        return ZeroDateTime();
    }

private:
    bool raise_;
};

class LogOff : public quorvane::testing::FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        RegisterLoginsTable(Schema::instance());
        db = std::make_unique<TestDatabase>();
        SessionState& s = Session();
        db->prepareSession(s);
        s.CurrentTeam = QStringLiteral("TEAM1");
        s.CurrentUserID = QStringLiteral("JDOE");
        s.UserContactNumber = QStringLiteral("TEAM1 QuorMember JDOE");
        s.SessionMachineID = kMachine;
        s.LoginDateTime = kLogin;
        s.LoggedIn = true;
        // The server's clock stands still at 17:02:10 for the whole test.
        SetTickSource([] { return quint32(5000); });
        s.ServerClockBase = QDateTime(QDate(2024, 3, 5), QTime(17, 2, 10));
        s.ServerClockTick = 5000;
    }
    void TearDown() override
    {
        SetTickSource({});
        FrameFixture::TearDown();
        SqlDataServer::closeThreadConnections();
        db.reset();
    }

    void insertLogin(const QString& machine, const QDateTime& at, const QString& user,
                     const QString& type)
    {
        ServerCallRetry call(Session(), QStringLiteral("Add new LOGIN"));
        call.ExecuteSQL(
            NewLoginStatement({at, machine, QStringLiteral("60614"), QStringLiteral("PC-7 12345"),
                               type, QStringLiteral("TEAM1 - ") + user}));
        ASSERT_TRUE(call.ok()) << call.status().debugInfo.toStdString();
    }

    // LogoffDate of each row, in the order of insertion.
    QStringList logoffDates()
    {
        QStringList out;
        DatabaseProbe& probe = db->probe();
        const Recordset rs =
            probe.rows(QStringLiteral("SELECT LogoffDate FROM Logins ORDER BY ID"));
        EXPECT_TRUE(probe.lastError().isEmpty()) << probe.lastError().toStdString();
        for (int r = 0; r < rs.rowCount(); ++r)
            out.append(rs.value(r, 0).isNull() ? QStringLiteral("null") : rs.value(r, 0).toText());
        return out;
    }

    std::unique_ptr<TestDatabase> db;
};

} // namespace

TEST_F(LogOff, YesStampsOnlyThisSessionsRowAndShowsTheTime)
{
    insertLogin(kMachine, kLogin, QStringLiteral("JDOE"), QStringLiteral("LAN-VPN"));
    // The same user on another computer, and an earlier session of this computer.
    insertLogin(QStringLiteral("[jdoe\\LAPTOP] 112233445566 /999"), kLogin, QStringLiteral("JDOE"),
                QStringLiteral("LAN-ALL"));
    insertLogin(kMachine, kLogin.addDays(-1), QStringLiteral("JDOE"), QStringLiteral("LAN-VPN"));
    insertLogin(kMachine, kLogin, QStringLiteral("OTHER"), QStringLiteral("LAN-VPN"));

    MDIForm1& m = startMain();
    Session().LoggedIn = true; // the start-up set the values of a program without a session
    Session().CurrentUserID = QStringLiteral("JDOE");
    Session().CumulativeServerMs = 100;
    answerNextDialog(QStringLiteral("CmdYes"));
    EXPECT_TRUE(m.close());
    EXPECT_EQ(dialogsAnswered, 1);
    EXPECT_TRUE(Session().LogoffConfirmed);
    EXPECT_TRUE(messages.empty());

    EXPECT_EQ(logoffDates(), (QStringList{"2024-03-05 17:02:10", "null", "null", "null"}));
    const QString caption = m.menuEntry(QStringLiteral("menuMsec"))->text();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Server = "))) << caption.toStdString();
    EXPECT_GE(Session().CumulativeServerMs, 100);
    EXPECT_TRUE(
        caption.endsWith(QStringLiteral(", Cumul = %1 ms").arg(Session().CumulativeServerMs)));
}

TEST_F(LogOff, ReadOnlyUserAndPendingLoginEndAtOnceLeavingTheJournal)
{
    insertLogin(kMachine, kLogin, QStringLiteral("READONLY"), QStringLiteral("LAN-ALL"));
    insertLogin(kMachine, kLogin, QStringLiteral("JDOE"), QStringLiteral("LAN-VPN"));
    MDIForm1& m = createMain();

    Session().CurrentUserID = QStringLiteral("READONLY");
    {
        FormLogoff dialog(&m);
        EXPECT_THROW(dialog.CmdYes_Click(), ProgramEnded);
    }
    // A later login attempt was refused: the former session's row keeps no log-off time.
    Session().CurrentUserID = QStringLiteral("JDOE");
    Session().LoginPending = true;
    {
        FormLogoff dialog(&m);
        EXPECT_THROW(dialog.CmdYes_Click(), ProgramEnded);
    }
    EXPECT_EQ(logoffDates(), (QStringList{"null", "null"}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(LogOff, AFailedStampIsIgnoredButTimed)
{
    for (const bool raise : {false, true}) {
        auto server = std::make_shared<FailingServer>(raise);
        Session().dataServer = server;
        Session().CumulativeServerMs = 10;
        MDIForm1& m = createMain();
        FormLogoff dialog(&m);
        dialog.CmdYes_Click();
        // Once, without the connection-lost dialog.
        EXPECT_EQ(server->calls, 1) << raise;
        EXPECT_TRUE(messages.empty()) << raise;
        EXPECT_TRUE(Session().LogoffConfirmed);
        EXPECT_EQ(Session().CumulativeServerMs, 8);
        EXPECT_EQ(m.menuEntry(QStringLiteral("menuMsec"))->text(),
                  QStringLiteral("Server = -2 ms, Cumul = 8 ms"));
    }
}

TEST_F(LogOff, NewLoginRowKeepsTheJournalForms)
{
    insertLogin(kMachine, kLogin, QStringLiteral("JDOE"), QStringLiteral("LAN-VPN"));
    DatabaseProbe& probe = db->probe();
    const Recordset q = probe.rows(QStringLiteral(
        "SELECT LoginDate, DateLockedOut, MachineID, NomLogiciel, MachineName, UserType, "
        "ContactNumber, LogoffDate FROM Logins"));
    ASSERT_TRUE(probe.lastError().isEmpty()) << probe.lastError().toStdString();
    ASSERT_GE(q.rowCount(), 1);
    EXPECT_EQ(q.value(0, 0).toText(), QStringLiteral("2024-03-05 09:15:30"));
    EXPECT_EQ(q.value(0, 1).toText(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(q.value(0, 2).toText(), kMachine);
    EXPECT_EQ(q.value(0, 3).toText(), QStringLiteral("QZ 60614"));
    EXPECT_EQ(q.value(0, 4).toText(), QStringLiteral("PC-7 12345"));
    EXPECT_EQ(q.value(0, 5).toText(), QStringLiteral("LAN-VPN"));
    EXPECT_EQ(q.value(0, 6).toText(), QStringLiteral("TEAM1 - JDOE"));
    EXPECT_TRUE(q.value(0, 7).isNull());
}
