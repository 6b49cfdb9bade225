// The login's pure rules: the computer slot of a user's row and the document store's settings.
#include "core/frame/data_server_factory.h"
#include "core/frame/login_attempt.h"
#include "core/frame/splash_form_logic.h"
#include "core/testing/case_rows.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/password_protection.h"
#include "core/values/session_state.h"

#include <gtest/gtest.h>

using namespace quorvane::core;

namespace
{

struct Slot {
    FieldValue machine;
    FieldValue access;
    FieldValue date;
};

const FieldValue kNull = FieldValue::null();
const FieldValue kEmpty = FieldValue(QString());
FieldValue text(const char* s)
{
    return FieldValue(QString::fromLatin1(s));
}
// A slot that remembers computer `machine`, allowed or not, last used on `date`.
Slot used(const char* machine, int access, const char* date = "2024-01-01 00:00:00")
{
    return {text(machine), FieldValue(access), date ? text(date) : kNull};
}
Slot freeSlot()
{
    return {kEmpty, FieldValue(0), kNull};
}

Recordset userRow(const std::vector<Slot>& computerSlots)
{
    QStringList cols;
    for (const char* g : {"MachineID", "AccessTo", "LoginDate"})
        for (int n = 1; n <= 6; ++n)
            cols.append(QString::fromLatin1(g) + QString::number(n));
    Recordset rs(cols);
    std::vector<FieldValue> row;
    for (const Slot& s : computerSlots)
        row.push_back(s.machine);
    for (const Slot& s : computerSlots)
        row.push_back(s.access);
    for (const Slot& s : computerSlots)
        row.push_back(s.date);
    rs.appendRow(row);
    return rs;
}

struct SlotCase {
    const char* name;
    std::vector<Slot> computerSlots;
    int expected;
};

} // namespace

TEST(ComputerSlot, ChoosesTheMatchingThenFreeThenReplaceableSlot)
{
    const qint32 me = -123456;
    const std::string described = "AB " + std::string(16, '.') + "-123456";
    const SlotCase cases[] = {
        {"this computer in slot 3",
         {used("1", 1), used("2", 0), used(" -123456 ", 0), freeSlot(), used("5", 1), used("6", 1)},
         3},
        {"a description before the number: characters 20 to 69",
         {used(described.c_str(), 1), freeSlot(), freeSlot(), freeSlot(), freeSlot(), freeSlot()},
         1},
        {"slots 2 and 5 free: slot 2",
         {used("1", 1), freeSlot(), used("3", 1), used("4", 1), freeSlot(), used("6", 1)},
         2},
        {"all used: the not-allowed slot with the latest date",
         {used("1", 1, "2024-05-01 00:00:00"), used("2", 1, "2024-05-01 00:00:00"),
          used("3", 0, "2024-01-01 00:00:00"), used("4", 0, "2024-03-01 00:00:00"), used("5", 1),
          used("6", 0, nullptr)},
         4},
        {"equal dates: the lowest slot",
         {used("1", 0, "2024-03-01 00:00:00"), used("2", 0, "2024-03-01 00:00:00"), used("3", 1),
          used("4", 1), used("5", 1), used("6", 1)},
         1},
        {"six allowed other computers: none",
         {used("1", 1), used("2", 1), used("3", 1), used("4", 1), used("5", 1), used("6", 1)},
         0},
        {"not allowed but never dated, or of unknown access: none",
         {used("1", 0, nullptr),
          {text("2"), kNull, text("2024-01-01 00:00:00")},
          used("3", 1),
          used("4", 1),
          used("5", 1),
          used("6", 1)},
         0},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseComputerSlot(userRow(c.computerSlots), 0, me), c.expected);
    }
}

TEST(DocumentStore, SplitsOnlyWhenTheThreeSeparatorsComeInOrder)
{
    DeploymentSettings::instance().set(QStringLiteral("CredentialKey"),
                                       QString(64, QLatin1Char('A')));
    const QString protectedPassword = ProtectCredential(QStringLiteral("ftp-secret"));
    ASSERT_FALSE(protectedPassword.isEmpty());

    const DocumentStore full = SplitDocumentStore(
        QStringLiteral("DOCS[ftp://files.example/root]uploader|") + protectedPassword);
    EXPECT_EQ(full.databaseName, QStringLiteral("DOCS"));
    EXPECT_EQ(full.ftpRootUrl, QStringLiteral("ftp://files.example/root"));
    EXPECT_EQ(full.ftpUserId, QStringLiteral("uploader"));
    EXPECT_EQ(full.ftpPassword, QStringLiteral("ftp-secret"));

    const DocumentStore noPassword = SplitDocumentStore(QStringLiteral("DOCS[root]user|"));
    EXPECT_EQ(noPassword.ftpUserId, QStringLiteral("user"));
    EXPECT_TRUE(noPassword.ftpPassword.isEmpty());

    // A password that cannot be read back stays empty; the other values are kept.
    EXPECT_TRUE(
        SplitDocumentStore(QStringLiteral("DOCS[root]user|12345678")).ftpPassword.isEmpty());

    for (const char* bad : {"DOCS[root]user", "DOCS]root[user|pw", "DOCS|root]user[pw", ""}) {
        const DocumentStore s = SplitDocumentStore(QString::fromLatin1(bad));
        EXPECT_TRUE(s.databaseName.isEmpty() && s.ftpRootUrl.isEmpty() && s.ftpUserId.isEmpty() &&
                    s.ftpPassword.isEmpty())
            << bad;
    }
    DeploymentSettings::instance().clear();
}

namespace
{

// A factory that only counts: a refused entry never reaches a server.
class CountingFactory : public DataServerFactory
{
public:
    std::shared_ptr<DataServer> make(const QString&, const QString&, const SessionState&) override
    {
        ++asked;
        return nullptr;
    }
    int asked = 0;
};

struct EntryRow {
    const char* name;
    QString team;
    QString userId;
    // Empty when the entry passes the checks.
    const char* refusal;
    friend void PrintTo(const EntryRow& row, std::ostream* os) { *os << row.name; }
};

const char* const kTeamRefused = "A 'Quor Name' may not include blanks or special characters. "
                                 "Please correct this error then try again.";
const char* const kUserRefused = "A 'UserID' may not include blanks or special characters. "
                                 "Please correct this error then try again.";

QString with(const char* text, char16_t c, const char* tail = "")
{
    return QString::fromLatin1(text) + QChar(c) + QString::fromLatin1(tail);
}

const EntryRow kEntryRows[] = {
    {"PlainEntry", QStringLiteral("ACME"), QStringLiteral("BOB"), ""},
    {"NulEndsTheTeam", with("ACME", 0), QStringLiteral("BOB"), kTeamRefused},
    {"NulInsideTheTeam", with("AC", 0, "ME"), QStringLiteral("BOB"), kTeamRefused},
    {"TabInTheTeam", with("ACME", u'\t'), QStringLiteral("BOB"), kTeamRefused},
    {"LineBreakInTheTeam", with("ACME", u'\n', "X"), QStringLiteral("BOB"), kTeamRefused},
    {"DeleteInTheTeam", with("ACME", 0x7F), QStringLiteral("BOB"), kTeamRefused},
    {"C1ControlInTheTeam", with("ACME", 0x85), QStringLiteral("BOB"), kTeamRefused},
    {"NulEndsTheUser", QStringLiteral("ACME"), with("BOB", 0), kUserRefused},
    {"EscapeInTheUser", QStringLiteral("ACME"), with("B", 0x1B, "OB"), kUserRefused},
    {"CarriageReturnInTheUser", QStringLiteral("ACME"), with("BOB", u'\r'), kUserRefused},
    // A team's code names folders: no separator and no way up.
    {"TeamWithAWayUp", QStringLiteral("../../etc"), QStringLiteral("BOB"), kTeamRefused},
    {"TeamWithASlash", QStringLiteral("AC/ME"), QStringLiteral("BOB"), kTeamRefused},
    {"TeamWithABackslash", QStringLiteral("AC\\ME"), QStringLiteral("BOB"), kTeamRefused},
    {"TeamWithTwoDots", QStringLiteral("AC..ME"), QStringLiteral("BOB"), kTeamRefused},
    {"TeamWithOneDotPasses", QStringLiteral("A.C.ME"), QStringLiteral("BOB"), ""},
    // Letters of other scripts are not control characters.
    {"AccentedTeamPasses", QStringLiteral("ÉQUIPE"), QStringLiteral("Zoë"), ""},
};

class LoginEntryRows : public ::testing::TestWithParam<EntryRow>
{
protected:
    void SetUp() override
    {
        ResetSession();
        DeploymentSettings::instance().clear();
        SplashFormLogic::SetComputerNameSource([] { return QStringLiteral("DESK7"); });
        SplashFormLogic::SetWaiter([](int) {});
        SetMessageHandler([this](const MessageRequest& r) {
            messages.append(r.text);
            return MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        SetMessageHandler({});
        SplashFormLogic::SetWaiter({});
        SplashFormLogic::SetComputerNameSource({});
        ResetSession();
    }
    QStringList messages;
};

TEST_P(LoginEntryRows, ControlCharactersAreRefusedAsAnInvalidEntry)
{
    const EntryRow& row = GetParam();
    auto factory = std::make_shared<CountingFactory>();
    SplashFormLogic logic(Session(), nullptr, factory);
    logic.load();
    LoginInputs in;
    in.serverName = QStringLiteral("srv1");
    in.team = row.team;
    in.userId = row.userId;
    in.password = QStringLiteral("secret");
    const LoginResult result = logic.accept(in);
    if (*row.refusal) {
        EXPECT_EQ(result.outcome, LoginOutcome::InputRefused);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.first(), QString::fromLatin1(row.refusal));
        EXPECT_EQ(factory->asked, 0);
        EXPECT_FALSE(Session().LoginPending);
    } else {
        // Past the checks: the attempt reaches the data access (none here).
        EXPECT_NE(result.outcome, LoginOutcome::InputRefused);
        EXPECT_EQ(factory->asked, 1);
    }
}
QUORVANE_CASE_ROWS(LoginEntryRows, kEntryRows);

// What the server box may hold: blanks alone, or a port the network cannot have, are refused
// before anything is asked of the network.
TEST_F(LoginEntryRows, TheServerBoxNeedsANameAndAPortThatCanBe)
{
    const struct {
        const char* server;
        const char* refusal;
    } cases[] = {
        {"   ", "Please enter a server name, then try again."},
        {"127.0.0.1:70000", "The port number after the server's name must be a number from 1 to "
                            "65535. Please correct it, then try again."},
        {"q.example.org:0", "The port number after the server's name must be a number from 1 to "
                            "65535. Please correct it, then try again."},
        {"q.example.org:x", "The port number after the server's name must be a number from 1 to "
                            "65535. Please correct it, then try again."},
        {"q.example.org:8443", ""},
    };
    for (const auto& c : cases) {
        auto factory = std::make_shared<CountingFactory>();
        SplashFormLogic logic(Session(), nullptr, factory);
        logic.load();
        LoginInputs in;
        in.serverName = QString::fromLatin1(c.server);
        in.team = QStringLiteral("ACME");
        in.userId = QStringLiteral("BOB");
        in.password = QStringLiteral("secret");
        in.french = false;
        messages.clear();
        if (*c.refusal) {
            EXPECT_EQ(logic.accept(in).outcome, LoginOutcome::InputRefused) << c.server;
            EXPECT_EQ(messages.value(0), QString::fromLatin1(c.refusal)) << c.server;
            EXPECT_EQ(factory->asked, 0) << c.server;
        } else {
            // Past the checks, to a service that is not there: the program ends in the
            // connection-lost dialog.
            EXPECT_THROW(logic.accept(in), ProgramEnded);
            EXPECT_EQ(factory->asked, 1) << c.server;
        }
    }
}

} // namespace
