// Notices against a real HTTP server on 127.0.0.1, started by the test: the exact request, one
// request per address, and the time limits on a relay that never answers.
#include "followups/mail_relay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace quorvane::followups;

namespace
{

// A relay page that records each request's path and query, and answers as told: "ok", "hang"
// (accepts and never answers) or an HTTP status number (a redirection with its Location).
const char kServer[] = R"(
import http.server, socketserver, sys, time
mode, log = sys.argv[1], sys.argv[2]
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        with open(log, 'a', encoding='latin-1') as f:
            f.write(self.path + '\n')
        if mode == 'hang':
            time.sleep(30)
            return
        status = 200 if mode == 'ok' else int(mode)
        self.send_response(status)
        if 300 <= status < 400:
            self.send_header('Location', '/elsewhere')
        self.end_headers()
        if status != 204:
            self.wfile.write(b'done')
    def log_message(self, *a): pass
class S(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
s = S(('127.0.0.1', 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
)";

// Runs the script above as a child process. It binds to port 0, so the system picks a free port,
// and prints that port for start() to read. Each request it receives is appended to the log, which
// requests() reads back.
class Relay : public ::testing::Test
{
protected:
    void start(const char* mode)
    {
        log = dir.filePath(QStringLiteral("requests.log"));
        // The script appends to its log, so when one test starts several servers, the requests of
        // an earlier one would be counted again.
        QFile::remove(log);
        server.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QString::fromLatin1(kServer), QString::fromLatin1(mode), log});
        ASSERT_TRUE(server.waitForStarted(5000));
        // The port is printed only after the socket is listening, so once the line has arrived a
        // request can be sent without a further wait.
        ASSERT_TRUE(server.waitForReadyRead(5000));
        port = server.readLine().trimmed().toInt();
        ASSERT_GT(port, 0);
        // The limits are static, in milliseconds. The second one, 1.5 seconds, is what ends a
        // transfer to a relay that stays silent.
        MailRelay::SetLimits({1000, 1500});
    }
    void TearDown() override
    {
        // Puts the default limits back, as they would otherwise apply to later tests in the same
        // process.
        MailRelay::SetLimits({});
        // The script serves forever and has to be killed. Waiting for its end lets the same
        // QProcess be started again, and a second call on a stopped process does no harm.
        server.kill();
        server.waitForFinished(3000);
    }
    QString page() const { return QStringLiteral("http://127.0.0.1:%1/sendEmail.asp").arg(port); }
    // One string per request, in order of arrival. It is empty when the log does not exist, which
    // means no request reached the server.
    QStringList requests() const
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QProcess server;
    QString log;
    int port = 0;
};

RelayMail mail(const QString& toUrl)
{
    RelayMail m;
    m.to = QStringLiteral("Marie Curie");
    m.subject = QStringLiteral("Budget");
    m.body = QStringLiteral("50% & more+1");
    m.from = QStringLiteral("Jean Doe");
    m.toUrl = toUrl;
    m.fromUrl = QStringLiteral("jean@x.org");
    return m;
}

TEST_F(Relay, TheRelayReceivesTheExactQueryString)
{
    start("ok");
    QString error;
    EXPECT_TRUE(
        MailRelay::Send(MailRelay::RequestUrl(page(), mail(QStringLiteral("m@x.org"))), &error))
        << error.toStdString();
    // Comparing the whole list proves that exactly one request came in. It also shows that the
    // escapes survive on the wire: if "%2B" were turned back into a plus, the relay could read it
    // as a blank.
    EXPECT_EQ(requests(),
              QStringList{QStringLiteral(
                  "/sendEmail.asp?EmailTo=Marie%20Curie&EmailSubject=Budget&EmailBody=50%25%20%26"
                  "%20more%2B1&EmailFrom=Jean%20Doe&EmailToURL=m%40x.org&EmailFromURL=jean%40x."
                  "org")});
}

TEST_F(Relay, TwoAddressesGiveTwoRequestsInTheBackground)
{
    start("ok");
    QStringList urls;
    for (const QString& a : MailRelay::NoticeAddresses(QStringLiteral("a@x.org ;;; b@y.org")))
        urls << MailRelay::RequestUrl(page(), mail(a));
    QObject receiver;
    // -1 means that the callback has not run yet, since 0 is a real result: no notice failed.
    int failed = -1;
    MailRelay::SendInBackground(urls, &receiver, [&](int f) { failed = f; });
    QElapsedTimer t;
    t.start();
    // No event loop runs in a test, so events are pumped by hand until the callback has set the
    // count. The ten-second cap keeps a lost callback from hanging the run.
    while (failed < 0 && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(failed, 0);
    const QStringList got = requests();
    // Guards the two index accesses below. They also check that the requests arrive in the order
    // of the address list.
    ASSERT_EQ(got.size(), 2);
    EXPECT_TRUE(got[0].contains(QStringLiteral("EmailToURL=a%40x.org")));
    EXPECT_TRUE(got[1].contains(QStringLiteral("EmailToURL=b%40y.org")));
}

TEST_F(Relay, ARelayThatNeverAnswersIsCutOffByTheTimeLimit)
{
    // The server accepts the connection, logs the request and then sleeps for 30 seconds, so the
    // connection succeeds and only the limit on the transfer can end the call.
    start("hang");
    QElapsedTimer t;
    t.start();
    QString error;
    EXPECT_FALSE(
        MailRelay::Send(MailRelay::RequestUrl(page(), mail(QStringLiteral("m@x.org"))), &error));
    // Cut off at the transfer limit (1.5 s); several times that for a loaded machine.
    EXPECT_LT(t.elapsed(), 4 * 1500);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(Relay, OnlyASuccessAnswerIsADeliveredNotice)
{
    // A redirection is not followed: the notice did not reach a relay that took it.
    const struct {
        const char* status;
        bool delivered;
    } cases[] = {{"204", true}, {"301", false}, {"302", false}, {"500", false}};
    for (const auto& c : cases) {
        start(c.status);
        QString error;
        EXPECT_EQ(
            MailRelay::Send(MailRelay::RequestUrl(page(), mail(QStringLiteral("m@x.org"))), &error),
            c.delivered)
            << c.status;
        EXPECT_EQ(error, c.delivered ? QString() : QStringLiteral("HTTP %1").arg(c.status))
            << c.status;
        // The script would also log a visit to "/elsewhere", so a single request proves that the
        // Location header was ignored.
        EXPECT_EQ(requests().size(), 1) << c.status;
        // Called by hand because the process must have ended before the next pass starts it again.
        // It also resets the limits, which start() sets anew.
        TearDown();
    }
    // In the background the refused notices are counted as failed.
    start("302");
    QObject receiver;
    int failed = -1;
    MailRelay::SendInBackground({MailRelay::RequestUrl(page(), mail(QStringLiteral("a@x.org"))),
                                 MailRelay::RequestUrl(page(), mail(QStringLiteral("b@x.org")))},
                                &receiver, [&](int f) { failed = f; });
    QElapsedTimer t;
    t.start();
    while (failed < 0 && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The callback receives the number of failed notices, not just a flag, and the first failure
    // does not stop the second from being counted.
    EXPECT_EQ(failed, 2);
}

// Uses no fixture, as no server is wanted, so it sets and restores the limits itself. The
// connection to port 1 is expected to be refused at once.
TEST(RelayDown, NobodyListeningFailsQuickly)
{
    MailRelay::SetLimits({1000, 1500});
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(MailRelay::Send(QStringLiteral("http://127.0.0.1:1/sendEmail.asp?EmailTo=x")));
    EXPECT_LT(t.elapsed(), 4 * 1500);
    MailRelay::SetLimits({});
}

} // namespace
