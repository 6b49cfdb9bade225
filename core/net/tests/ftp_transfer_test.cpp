// The FTP transfers against a real server on 127.0.0.1: blocks and progress, byte-exact round
// trips, names that need encoding, and every way an exchange can fail within its bounds.
#include "core/net/ftp_transfer.h"
#include "core/testing/ftp_test_server.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::FtpTestServer;
using namespace std::chrono_literals;

namespace
{

// Any value from 0 to 255 can turn up, line ends and zero bytes included, so a transfer that
// altered line ends or stopped at a zero would fail the comparison.
QByteArray randomBytes(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// Sets just these three limits and leaves the rest of FtpLimits at its defaults. Two seconds each
// keeps the failing exchanges short.
FtpLimits shortLimits()
{
    FtpLimits l;
    l.connect = 2000ms;
    l.response = 2000ms;
    l.lowSpeedTime = 2s;
    return l;
}

class FtpTransfer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GoogleTest skips the test body after a fatal failure here, so no test runs without its
        // server. The folder is made beforehand because an upload does not create one.
        ASSERT_TRUE(server.start());
        server.folder(QStringLiteral("DocumentsA"));
    }
    FtpEndpoint endpoint() const
    {
        // Built anew on each call, so a test can change the port, host or password of its copy
        // without touching the others.
        return {QStringLiteral("127.0.0.1"), server.port(),
                QString::fromLatin1(FtpTestServer::kUser),
                QString::fromLatin1(FtpTestServer::kPassword)};
    }
    FtpResult upload(const QString& path, const QByteArray& bytes, QList<qint64>* steps = nullptr)
    {
        QBuffer source;
        source.setData(bytes);
        source.open(QIODevice::ReadOnly);
        // The callback receives the running total of bytes, not the size of the block: 1500 bytes
        // give 1024, then 1500.
        return FtpUpload(endpoint(), path, source, shortLimits(), [&](qint64 done) {
            if (steps)
                steps->append(done);
        });
    }
    FtpResult download(const QString& path, QByteArray& into, qint64 max = 1 << 30,
                       const FtpEndpoint* other = nullptr)
    {
        // Opened without Truncate, the buffer writes from position 0 but keeps what `into` already
        // held. A test that compares contents must pass an array that is still empty.
        QBuffer sink(&into);
        sink.open(QIODevice::WriteOnly);
        return FtpDownload(other ? *other : endpoint(), path, sink, max, shortLimits(), {});
    }
    FtpTestServer server;
};

TEST(FtpUrlTest, EncodesEachComponentAndKeepsTopAndLoginFolders)
{
    // With an empty login the URL carries no user part, and the port is written out even though 21
    // is FTP's default.
    const FtpEndpoint e{QStringLiteral("host.example"), 21, {}, {}};
    EXPECT_EQ(
        FtpUrl(e, QStringLiteral("docs/DocumentsA/a b#c?d[e]'é.zip")),
        QByteArray("ftp://host.example:21/docs/DocumentsA/a%20b%23c%3Fd%5Be%5D%27%C3%A9.zip"));
    // From the server's top folder, not the login folder.
    EXPECT_EQ(FtpUrl(e, QStringLiteral("/DocumentsA/x.zip")),
              QByteArray("ftp://host.example:21/%2FDocumentsA/x.zip"));
    // A lone percent sign has to be encoded too, or it would be read as the start of an escape.
    EXPECT_EQ(FtpUrl(e, QStringLiteral("100%")), QByteArray("ftp://host.example:21/100%25"));
}

// Sizes around the block: each progress call is one block of at most 1024 bytes, and the file
// comes back byte for byte.
TEST_F(FtpTransfer, BlocksAndRoundTripAtEverySize)
{
    // One byte below, at and above the block edges: 1024 must take one step, 1025 two, 2048 two
    // and 2049 three.
    for (const qsizetype size : {1, 1023, 1024, 1025, 1500, 2048, 2049}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = randomBytes(size);
        QList<qint64> steps;
        const QString path = QStringLiteral("DocumentsA/f%1.zip").arg(size);
        ASSERT_TRUE(upload(path, bytes, &steps).ok());
        QList<qint64> expected;
        // The loop ends only after the full size has been appended. For 2049 it gives 1024, 2048,
        // 2049; for 1024 it gives 1024 alone, so an extra closing call that repeats the total
        // would fail the test.
        for (qint64 done = std::min<qint64>(1024, size);;
             done = std::min<qint64>(done + 1024, size)) {
            expected.append(done);
            if (done == size)
                break;
        }
        EXPECT_EQ(steps, expected);
        QByteArray back;
        const FtpResult r = download(path, back);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        EXPECT_EQ(r.bytes, size);
        EXPECT_EQ(back, bytes);
    }
}

TEST_F(FtpTransfer, NamesThatNeedEncodingArriveUnderTheirOwnName)
{
    const QString name = QStringLiteral("ACME[Documents A]20260101120000_0'1#?_by_Zoé Ça.zip");
    // 246 letters and the four of ".zip" make 250 bytes, just under the 255 that common Linux file
    // systems allow for a name.
    const QString longName = QString(246, QLatin1Char('x')) + QStringLiteral(".zip");
    for (const QString& n : {name, longName}) {
        ASSERT_TRUE(upload(QStringLiteral("DocumentsA/") + n, "data").ok());
        // Looks on the disk rather than through FTP: a name encoded wrongly in the same way for
        // upload and download would otherwise go unnoticed.
        EXPECT_TRUE(QFile::exists(server.home() + QStringLiteral("/DocumentsA/") + n));
    }
    // A path from the top folder: the test server's top folder is the home folder.
    ASSERT_TRUE(upload(QStringLiteral("/DocumentsA/top.zip"), "top").ok());
    EXPECT_TRUE(QFile::exists(server.home() + QStringLiteral("/DocumentsA/top.zip")));
}

TEST_F(FtpTransfer, ExistenceOfARemoteFile)
{
    ASSERT_TRUE(upload(QStringLiteral("DocumentsA/here.zip"), "x").ok());
    EXPECT_TRUE(
        FtpFileExists(endpoint(), QStringLiteral("DocumentsA/here.zip"), shortLimits()).ok());
    // A missing file is told by OpenRemote, not Connect, so a caller can tell it from a server
    // that cannot be reached.
    EXPECT_EQ(
        FtpFileExists(endpoint(), QStringLiteral("DocumentsA/gone.zip"), shortLimits()).failure,
        FtpFailure::OpenRemote);
}

TEST_F(FtpTransfer, RefusalsAndBreaksEndWhereTheyHappen)
{
    // No folder is made on the way.
    const FtpResult noFolder = upload(QStringLiteral("DocumentsZ/a.zip"), "x");
    EXPECT_EQ(noFolder.failure, FtpFailure::OpenRemote);
    EXPECT_FALSE(QDir(server.home() + QStringLiteral("/DocumentsZ")).exists());

    QByteArray back;
    EXPECT_EQ(download(QStringLiteral("DocumentsA/missing.zip"), back).failure,
              FtpFailure::OpenRemote);

    FtpEndpoint wrong = endpoint();
    wrong.password = QStringLiteral("not it");
    // The path names a file that does not exist, so Connect instead of OpenRemote shows that the
    // login was refused before the path was tried.
    const FtpResult refused = download(QStringLiteral("DocumentsA/missing.zip"), back, 100, &wrong);
    EXPECT_EQ(refused.failure, FtpFailure::Connect);

    ASSERT_TRUE(upload(QStringLiteral("DocumentsA/big.zip"), randomBytes(5000)).ok());
    // The limit of 4000 lies below the file's 5000 bytes, so the download must fail instead of
    // handing back a shortened file as a success.
    const FtpResult tooLarge = download(QStringLiteral("DocumentsA/big.zip"), back, 4000);
    EXPECT_EQ(tooLarge.failure, FtpFailure::TooLarge);

    // The host field takes a bare name or address: a scheme or a port inside it ends as a Connect
    // failure, even where the address itself is the local one.
    FtpEndpoint scheme = endpoint();
    scheme.host = QStringLiteral("ftp://127.0.0.1");
    EXPECT_EQ(download(QStringLiteral("x"), back, 100, &scheme).failure, FtpFailure::Connect);
    scheme.host = QStringLiteral("127.0.0.1:2121");
    EXPECT_EQ(download(QStringLiteral("x"), back, 100, &scheme).failure, FtpFailure::Connect);

    // The password is in no error text.
    for (const FtpResult& r : {noFolder, refused, tooLarge})
        EXPECT_FALSE(r.error.contains(QString::fromLatin1(FtpTestServer::kPassword)));
}

TEST_F(FtpTransfer, ServerFaultsMidFile)
{
    FtpTestServer full;
    ASSERT_TRUE(full.start({.diskFullAfter = 3000}));
    full.folder(QStringLiteral("DocumentsA"));
    // The fixture's login serves for the other servers as well; only the port differs.
    FtpEndpoint e = endpoint();
    e.port = full.port();
    QBuffer source;
    source.setData(randomBytes(10000));
    source.open(QIODevice::ReadOnly);
    EXPECT_EQ(FtpUpload(e, QStringLiteral("DocumentsA/a.zip"), source, shortLimits(), {}).failure,
              FtpFailure::Transfer);

    FtpTestServer cut;
    ASSERT_TRUE(cut.start({.cutAfter = 3000}));
    // The file is put straight into the server's folder, so the fault can strike only the download
    // under test. Closing it flushes all 10000 bytes before the server reads them.
    QFile f(cut.folder(QStringLiteral("DocumentsA")) + QStringLiteral("/a.zip"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(randomBytes(10000));
    f.close();
    e.port = cut.port();
    QByteArray back;
    const FtpResult r = download(QStringLiteral("DocumentsA/a.zip"), back, 1 << 20, &e);
    // Either the break is seen, or fewer bytes came than the file holds.
    EXPECT_TRUE(!r.ok() || r.bytes < 10000);
}

// Every wait is bounded: a closed port, a listener that never greets, a server that never
// answers the closing QUIT.
TEST_F(FtpTransfer, EveryWaitEndsWithinItsBound)
{
    QByteArray back;
    QTcpServer silent;
    // The system completes the TCP handshake for a listening socket even if nobody accepts. The
    // client is therefore connected and waits for a greeting that does not come, which still
    // counts as Connect.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    FtpEndpoint e = endpoint();
    e.port = silent.serverPort();
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(download(QStringLiteral("x"), back, 100, &e).failure, FtpFailure::Connect);
    // Ten times the two-second limits: enough room for a busy machine, yet a wait without a bound
    // would still show.
    EXPECT_LT(t.elapsed(), 20000);

    // Read before close(), after which serverPort() returns 0.
    const quint16 closedPort = silent.serverPort();
    silent.close();
    e.port = closedPort;
    EXPECT_EQ(download(QStringLiteral("x"), back, 100, &e).failure, FtpFailure::Connect);

    FtpTestServer stalling;
    ASSERT_TRUE(stalling.start({.stallOnQuit = true}));
    QFile f(stalling.folder(QStringLiteral("DocumentsA")) + QStringLiteral("/a.zip"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    f.close();
    e.port = stalling.port();
    t.restart();
    const FtpResult r = download(QStringLiteral("DocumentsA/a.zip"), back, 100, &e);
    // The file is complete before QUIT is sent, so a missing answer to QUIT must cost neither the
    // success nor the bytes, only a bounded wait.
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(back, QByteArray("abc"));
    EXPECT_LT(t.elapsed(), 20000);
}

} // namespace
