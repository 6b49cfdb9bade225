#include "core/frame/server_list_notice.h"
#include "core/testing/ftp_test_server.h"
#include "core/values/deployment_settings.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;
using namespace std::chrono_literals;

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// Passwords with characters that the account URL must percent-encode.
const QString kPrimaryPassword = QStringLiteral("pr1m@ry:pass/w%rd");
const QString kPrimaryPasswordEncoded = QStringLiteral("pr1m%40ry%3Apass%2Fw%25rd");
const QString kFallbackPassword = QStringLiteral("fallback-secret");

// One real FTP server on 127.0.0.1 for the whole suite, with two read-only accounts whose
// home folders the tests fill.
class FtpServer
{
public:
    // stallOnQuit: the server never answers the closing QUIT.
    bool start(bool stallOnQuit = false)
    {
        quorvane::testing::FtpTestServer::Options o;
        o.accounts = {{QStringLiteral("primary"), kPrimaryPassword},
                      {QStringLiteral("fallback"), kFallbackPassword}};
        o.writable = false;
        o.stallOnQuit = stallOnQuit;
        if (!server_.start(o))
            return false;
        QDir(home("primary")).mkpath(QStringLiteral("Setup"));
        QDir(home("fallback")).mkpath(QStringLiteral("Setup"));
        return true;
    }
    void stop() { server_.stop(); }

    int port() const { return server_.port(); }
    QString home(const QString& account) const { return server_.home(account); }
    void publish(const QString& account, const QByteArray& content)
    {
        QFile f(home(account) + QStringLiteral("/Setup/LastServerIP.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    void withdraw(const QString& account)
    {
        QFile::remove(home(account) + QStringLiteral("/Setup/LastServerIP.txt"));
    }

private:
    quorvane::testing::FtpTestServer server_;
};

FtpServer* server = nullptr;

class ServerListRead : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new FtpServer;
        ASSERT_TRUE(server->start()) << "the FTP test server did not start";
    }
    static void TearDownTestSuite()
    {
        server->stop();
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        ResetSession();
        DeploymentSettings::instance().clear();
        setAccounts(primaryUrl(kPrimaryPasswordEncoded), fallbackUrl(server->port()));
        server->withdraw("primary");
        server->withdraw("fallback");
        options.timeouts = {2000ms, 5000ms};
        options.savedAddress = QStringLiteral("SAVED;192.0.2.10;");
        // What the start-up put there before the list is read, and a stale notice.
        Session().ServerAddressInfo = QStringLiteral("SAVED;192.0.2.10;");
        Session().BuildNotice = QStringLiteral("stale");
    }
    void TearDown() override
    {
        DeploymentSettings::instance().clear();
        ResetSession();
    }

    static QString primaryUrl(const QString& encodedPassword, int port = 0)
    {
        // One pass: the encoded password holds "%2..." itself.
        return QStringLiteral("ftp://primary:%1@127.0.0.1:%2")
            .arg(encodedPassword, QString::number(port ? port : server->port()));
    }
    static QString fallbackUrl(int port)
    {
        return QStringLiteral("ftp://fallback:%1@127.0.0.1:%2/")
            .arg(kFallbackPassword, QString::number(port));
    }
    static void setAccounts(const QString& primary, const QString& fallback)
    {
        DeploymentSettings::instance().set("ServerListFtpPrimary", primary);
        DeploymentSettings::instance().set("ServerListFtpFallback", fallback);
    }
    static void expectNoPassword(const ServerListResult& r)
    {
        for (const QString& line : r.failures) {
            EXPECT_FALSE(line.contains(kPrimaryPassword)) << line.toStdString();
            EXPECT_FALSE(line.contains(kPrimaryPasswordEncoded)) << line.toStdString();
            EXPECT_FALSE(line.contains("wrong-password")) << line.toStdString();
            EXPECT_FALSE(line.contains(kFallbackPassword)) << line.toStdString();
        }
    }
    // A port on which nothing listens.
    static int closedPort()
    {
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
        const int port = probe.serverPort();
        probe.close();
        return port;
    }

    ServerListOptions options;
};

} // namespace

TEST_F(ServerListRead, ReadsThePublishedList)
{
    struct Case {
        const char* name;
        QByteArray file;
        QString address;
        QString notice;
    };
    // Exactly one read block, to the byte.
    QByteArray block = "QUORHOST;203.0.113.7:8080;;60700";
    block += QByteArray(1024 - block.size() - 4, 'x') + "end.";
    const Case cases[] = {
        {"address and notice", "QUORHOST;203.0.113.7:8080;;60700Please install the new version.",
         "QUORHOST;203.0.113.7:8080;", "60700Please install the new version."},
        {"address alone", "QUORHOST;203.0.113.7;;", "QUORHOST;203.0.113.7;", ""},
        {"single-byte Windows text", "Q;h.example;;  60700Mise \xE0 jour \x96 requise  ",
         "Q;h.example;", QString::fromUtf8("60700Mise à jour – requise")},
        {"a file of one full block", block, "QUORHOST;203.0.113.7:8080;",
         QString::fromLatin1(block.mid(27))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->publish("primary", c.file);
        Session().BuildNotice = "stale";
        const ServerListResult r = ReadLastServerIP(Session(), options);
        EXPECT_EQ(r.source, ServerListSource::Primary);
        EXPECT_TRUE(r.failures.isEmpty());
        EXPECT_EQ(Session().ServerAddressInfo, c.address);
        EXPECT_EQ(Session().BuildNotice, c.notice);
    }
}

TEST_F(ServerListRead, FallbackWhenThePrimaryRefusesTheLogin)
{
    setAccounts(primaryUrl("wrong-password"), fallbackUrl(server->port()));
    server->publish("primary", "PRIMARY;203.0.113.7;;");
    server->publish("fallback", "FALLBACK;198.51.100.2;;60700Use the new build.");

    const ServerListResult r = ReadLastServerIP(Session(), options);
    EXPECT_EQ(r.source, ServerListSource::Fallback);
    EXPECT_EQ(Session().ServerAddressInfo, "FALLBACK;198.51.100.2;");
    EXPECT_EQ(Session().BuildNotice, "60700Use the new build.");
    ASSERT_EQ(r.failures.size(), 1);
    EXPECT_TRUE(r.failures[0].startsWith("ServerListFtpPrimary (ftp://primary@127.0.0.1:"));
    expectNoPassword(r);
}

TEST_F(ServerListRead, FallbackWhenThePrimaryServesNoList)
{
    server->publish("primary", "<html><body>Not found</body></html>");
    server->publish("fallback", "FALLBACK;198.51.100.2;;");
    const ServerListResult r = ReadLastServerIP(Session(), options);
    EXPECT_EQ(r.source, ServerListSource::Fallback);
    EXPECT_EQ(Session().ServerAddressInfo, "FALLBACK;198.51.100.2;");
}

TEST_F(ServerListRead, NoUsableListKeepsTheSavedAddress)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> file; // nothing: no file at all
    };
    const Case cases[] = {
        {"no file", std::nullopt},
        {"empty file", QByteArray()},
        {"cut before the separator", "QUORHOST;203.0.1"},
        {"no name or address", ";;60700Notice"},
        {"no address", "QUORHOST;;60700Notice"},
        {"stray bytes in the address", "QUORHOST;203.0.\x01\x02;;"},
        {"larger than any server list", "QUORHOST;203.0.113.7;;60700" + QByteArray(70000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* account : {"primary", "fallback"}) {
            if (c.file)
                server->publish(account, *c.file);
            else
                server->withdraw(account);
        }
        Session().ServerAddressInfo = "changed at start-up";
        Session().BuildNotice = "stale";
        const ServerListResult r = ReadLastServerIP(Session(), options);
        EXPECT_EQ(r.source, ServerListSource::SavedAddress);
        EXPECT_EQ(Session().ServerAddressInfo, "SAVED;192.0.2.10;");
        EXPECT_TRUE(Session().BuildNotice.isEmpty());
        EXPECT_EQ(r.failures.size(), 2);
        expectNoPassword(r);
    }
}

TEST_F(ServerListRead, ServerDownEndsQuickly)
{
    const int port = closedPort();
    setAccounts(primaryUrl(kPrimaryPasswordEncoded, port), fallbackUrl(port));
    // A refused connection is given up at once, not at the connect limit: both accounts are
    // done within one limit, however loaded the machine.
    options.timeouts = {20000ms, 40000ms};
    QElapsedTimer t;
    t.start();
    const ServerListResult r = ReadLastServerIP(Session(), options);
    EXPECT_LT(t.elapsed(), 20000);
    EXPECT_EQ(r.source, ServerListSource::SavedAddress);
    EXPECT_EQ(Session().ServerAddressInfo, "SAVED;192.0.2.10;");
    EXPECT_TRUE(Session().BuildNotice.isEmpty());
    EXPECT_EQ(r.failures.size(), 2);
    expectNoPassword(r);
}

TEST_F(ServerListRead, SilentServerIsGivenUpWithinTheBound)
{
    // Accepts connections (the system completes them) but never greets.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    setAccounts(primaryUrl(kPrimaryPasswordEncoded, silent.serverPort()),
                fallbackUrl(silent.serverPort()));
    options.timeouts = {500ms, 1000ms};
    QElapsedTimer t;
    t.start();
    const ServerListResult r = ReadLastServerIP(Session(), options);
    // Two accounts, each given up at its limit; several times that for a loaded machine.
    EXPECT_LT(t.elapsed(), 4 * 2 * 1000);
    EXPECT_EQ(r.source, ServerListSource::SavedAddress);
    EXPECT_EQ(Session().ServerAddressInfo, "SAVED;192.0.2.10;");
}

TEST_F(ServerListRead, AServerThatHoldsTheClosingIsLeftWithinTheBound)
{
    FtpServer hostile;
    ASSERT_TRUE(hostile.start(true));
    hostile.publish("primary", "HOSTILE;203.0.113.9;;");
    setAccounts(primaryUrl(kPrimaryPasswordEncoded, hostile.port()), fallbackUrl(hostile.port()));
    // A close that waited for the QUIT's answer would take the whole transfer limit; the list
    // itself comes in a small part of it (3 s on a quiet machine, 12 s at a load of 36 on
    // eight cores), so the limit is set far above that.
    options.timeouts = {20000ms, 60000ms};
    QElapsedTimer t;
    t.start();
    const ServerListResult r = ReadLastServerIP(Session(), options);
    // The list came whole; the unanswered QUIT does not hold the start-up.
    EXPECT_LT(t.elapsed(), 60000);
    EXPECT_EQ(r.source, ServerListSource::Primary);
    EXPECT_EQ(Session().ServerAddressInfo, "HOSTILE;203.0.113.9;");
    hostile.stop();
}

TEST_F(ServerListRead, AccountsMissingOrMisspelt)
{
    server->publish("fallback", "FALLBACK;198.51.100.2;;");
    setAccounts("", fallbackUrl(server->port()));
    EXPECT_EQ(ReadLastServerIP(Session(), options).source, ServerListSource::Fallback);

    setAccounts("primary:secret@127.0.0.1", "");
    const ServerListResult r = ReadLastServerIP(Session(), options);
    EXPECT_EQ(r.source, ServerListSource::SavedAddress);
    EXPECT_EQ(Session().ServerAddressInfo, "SAVED;192.0.2.10;");
    ASSERT_EQ(r.failures.size(), 2);
    EXPECT_FALSE(r.failures[0].contains("secret"));
}

TEST_F(ServerListRead, NoticeThatEndsTheProgram)
{
    struct Case {
        const char* name;
        QByteArray notice;
        BuildNoticeAction action;
    };
    const Case cases[] = {
        {"ends the program", "99999This build is withdrawn. It will end.",
         BuildNoticeAction::WarnThenEnd},
        {"line break after end.", "99999This build is withdrawn. It will end.\r\n",
         BuildNoticeAction::Warn},
        {"older minimum", "00001This build will end.", BuildNoticeAction::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->publish("primary", "QUORHOST;203.0.113.7;;" + c.notice);
        ASSERT_EQ(ReadLastServerIP(Session(), options).source, ServerListSource::Primary);

        std::optional<MessageRequest> shown;
        SetMessageHandler([&](const MessageRequest& r) {
            shown = r;
            return MsgAnswer::Ok;
        });
        bool ended = false;
        try {
            EXPECT_EQ(ShowBuildNotice(Session(), "60614"), c.action);
        } catch (const ProgramEnded&) {
            ended = true;
        }
        SetMessageHandler({});

        EXPECT_EQ(ended, c.action == BuildNoticeAction::WarnThenEnd);
        EXPECT_EQ(shown.has_value(), c.action != BuildNoticeAction::None);
        if (shown) {
            EXPECT_TRUE(shown->text.startsWith("This build is withdrawn. It will end."));
            EXPECT_EQ(shown->icon, MsgIcon::Warning);
            EXPECT_EQ(shown->title, "Quorvane");
        }
    }
}

TEST(BuildNotice, Decision)
{
    struct Case {
        const char* notice;
        const char* label;
        BuildNoticeAction action;
        const char* message;
    };
    const Case cases[] = {
        {"60700Please upgrade.", "60614", BuildNoticeAction::Warn, "Please upgrade."},
        {"60614Please upgrade.", "60614", BuildNoticeAction::None, ""},
        {"60600Please upgrade.", "60614", BuildNoticeAction::None, ""},
        {"60700Stopped. end.", "60614", BuildNoticeAction::WarnThenEnd, "Stopped. end."},
        {"60700end.", "60614:80", BuildNoticeAction::WarnThenEnd, "end."}, // label's suffix
        {"60700", "60614", BuildNoticeAction::None, ""},                   // five characters
        {"607", "60614", BuildNoticeAction::None, ""},
        {"", "60614", BuildNoticeAction::None, ""},
        {"A0000Text", "60614", BuildNoticeAction::Warn, "Text"}, // compared as text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        const BuildNoticeDecision d = DecideBuildNotice(c.notice, c.label);
        EXPECT_EQ(d.action, c.action);
        EXPECT_EQ(d.message, c.message);
    }
    // At most 999 characters are shown, but the end of the whole notice decides.
    const QString longNotice = "60700" + QString(1200, 'x') + "end.";
    const BuildNoticeDecision d = DecideBuildNotice(longNotice, "60614");
    EXPECT_EQ(d.action, BuildNoticeAction::WarnThenEnd);
    EXPECT_EQ(d.message.size(), 999);
}

TEST(ServerListText, TakenApart)
{
    struct Case {
        const char* name;
        QByteArray text;
        bool wellFormed;
        const char* address;
        const char* notice;
    };
    const Case cases[] = {
        {"full", "H;1.2.3.4;;60700Text", true, "H;1.2.3.4;", "60700Text"},
        {"third semicolon goes to the notice", "H;1.2.3.4;;;60700", true, "H;1.2.3.4;", ";60700"},
        {"blanks trimmed, line break kept", "H;a.b;;  60700Text end.\r\n  ", true, "H;a.b;",
         "60700Text end.\r\n"},
        {"no separator", "H;1.2.3.4;60700", false, "", ""},
        {"address with a blank", "H;1.2. 3.4;;", false, "", ""},
        {"two addresses", "H;1.2.3.4;5.6.7.8;;", false, "", ""},
        {"blank name", "  ;1.2.3.4;;", false, "", ""},
        {"host name with a port", "QUOR_HOST;quor-1.example.net:8443;;", true,
         "QUOR_HOST;quor-1.example.net:8443;", ""},
        {"IPv6 address with a port", "H;[2001:db8::7]:8080;;", true, "H;[2001:db8::7]:8080;", ""},
        {"name with a blank", "QUOR HOST;1.2.3.4;;", false, "", ""},
        {"name with markup", "<b>H</b>;1.2.3.4;;", false, "", ""},
        {"name with a control character", QByteArray("H\0X;1.2.3.4;;", 13), false, "", ""},
        {"address with a user", "H;evil@1.2.3.4;;", false, "", ""},
        {"address with a path", "H;1.2.3.4/x?y=1;;", false, "", ""},
        {"address with a tab", "H;1.2.3.4\t;;", false, "", ""},
        {"port out of range", "H;1.2.3.4:65536;;", false, "", ""},
        {"empty port", "H;1.2.3.4:;;", false, "", ""},
        {"IPv4 part too large", "H;1.2.3.256;;", false, "", ""},
        {"label ending with a dash", "H;quor-.example;;", false, "", ""},
        {"IPv6 without brackets", "H;2001:db8::7;;", false, "", ""},
        {"address label of 64 characters", "H;" + QByteArray(64, 'a') + ";;", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServerListText t = ParseServerListText(c.text);
        EXPECT_EQ(t.wellFormed, c.wellFormed);
        EXPECT_EQ(t.serverAddressInfo, c.address);
        EXPECT_EQ(t.buildNotice, c.notice);
    }
    const ServerListText cut = ParseServerListText("H;a;;" + QByteArray(12000, 'n'));
    EXPECT_EQ(cut.buildNotice.size(), 9999);
}

TEST(FtpAccountSetting, Parsed)
{
    struct Case {
        const char* setting;
        bool valid;
        const char* host;
        int port;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {"ftp://list:s3cret@ftp.example.org", true, "ftp.example.org", 21, "list", "s3cret"},
        {" ftp://list:s3cret@ftp.example.org:2121/ ", true, "ftp.example.org", 2121, "list",
         "s3cret"},
        {"ftp://list:p%40ss%3Aw%2Fd%25@10.0.0.5", true, "10.0.0.5", 21, "list", "p@ss:w/d%"},
        {"ftp://ftp.example.org", true, "ftp.example.org", 21, "", ""}, // anonymous
        {"", false, "", 0, "", ""},
        {"list:s3cret@ftp.example.org", false, "", 0, "", ""},
        {"http://list:s3cret@ftp.example.org", false, "", 0, "", ""},
        {"ftp://list:s3cret@ftp.example.org/Other", false, "", 0, "", ""},
        {"ftp://list:s3cret@ftp.example.org/?a=1", false, "", 0, "", ""},
        {"ftp://list:s3cret@", false, "", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const std::optional<FtpAccount> a = ParseFtpAccount(c.setting);
        ASSERT_EQ(a.has_value(), c.valid);
        if (!a)
            continue;
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->user, c.user);
        EXPECT_EQ(a->password, c.password);
        if (!QString(c.password).isEmpty()) {
            EXPECT_FALSE(a->displayName().contains(c.password));
        }
    }
}

TEST(SavedServerAddress, FromTheUserSettingsElseTheDeployment)
{
    QTemporaryDir dir;
    QSettings user(dir.filePath("user.ini"), QSettings::IniFormat);
    DeploymentSettings::instance().set("HostedServerDefault", "HOSTED;203.0.113.1;");

    EXPECT_EQ(SavedServerAddressInfo(user), "HOSTED;203.0.113.1;"); // first start
    user.setValue("Login/LastServerIP", "LAST;198.51.100.9;");
    EXPECT_EQ(SavedServerAddressInfo(user), "LAST;198.51.100.9;");
    user.setValue("Login/LastServerIP", "");
    EXPECT_EQ(SavedServerAddressInfo(user), ""); // a saved value stands, even empty

    DeploymentSettings::instance().clear();
}
