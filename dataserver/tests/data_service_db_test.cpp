// quorvane-dataserver as a client meets it: refusals, limits, hostile bytes, many clients,
// a kill in the middle of a batch and a clean stop.
#include "core/data/remote_data_server.h"
#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/testing/data_service_process.h"
#include "core/testing/raw_socket.h"
#include "core/testing/self_signed_certificate.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <curl/curl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::RawSocket;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;
using quorvane::testing::WriteSelfSignedCertificate;

namespace
{

class DataService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        service = std::make_unique<DataServiceProcess>(db.serviceSection(),
                                                       QStringLiteral("max_request_bytes = 65536"));
        service->start();
        prefix = db.remotePrefix(service->credential());
        client = std::make_unique<RemoteDataServer>(options());
    }
    void TearDown() override { service.reset(); }

    RemoteDataServer::Options options() const
    {
        RemoteDataServer::Options o;
        o.baseUrl = service->url();
        o.connectTimeoutMs = 10000;
        o.transferTimeoutMs = 90000;
        return o;
    }
    QString envelope(const SqlBatch& batch, const QString& p = QString()) const
    {
        return (p.isEmpty() ? prefix : p) + ScrambleToHex(EncodeBody(batch), TestDatabase::table());
    }
    int exec(RemoteDataServer& c, const SqlBatch& batch, QString& debug)
    {
        int elapsed = 0;
        debug = QStringLiteral("Test");
        return c.ExecuteSQL(envelope(batch), elapsed, QStringLiteral("TEAM QuorMember ME"), debug);
    }
    // One query through a client of a service whose prefix is given.
    std::optional<Recordset> readAt(RemoteDataServer& c, const QString& p, const SqlStatement& s,
                                    QString& debug)
    {
        int elapsed = 0;
        debug = QStringLiteral("Test");
        return c.ReturnRs(envelope({s}, p), elapsed, QString(), debug);
    }
    int count()
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        const auto rs = client->ReturnRs(
            envelope({SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions"))}), elapsed,
            QString(), debug);
        EXPECT_EQ(debug, QStringLiteral("OK"));
        return rs ? int(rs->value(0, 0).toInteger()) : -1;
    }
    SqlStatement insert(const QString& number) const
    {
        return SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                           "Transaction_Number) VALUES (?, ?)"),
                            {QStringLiteral("TEAM"), number});
    }
    // A statement that runs for a few seconds on either engine.
    SqlStatement slow() const
    {
        return SqlStatement(
            db.engine() == TestEngine::Postgres
                ? QStringLiteral("SELECT pg_sleep(3)")
                : QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                                 "WHERE x < 10000000) SELECT COUNT(*) FROM c"));
    }

    TestDatabase db;
    std::unique_ptr<DataServiceProcess> service;
    std::unique_ptr<RemoteDataServer> client;
    QString prefix;
};

struct RawAnswer {
    long status = 0;
    std::string headers;
};

// A POST through the given handle, which keeps its connection for the next call on it.
RawAnswer postWith(CURL* c, const QString& url, const QByteArray& body)
{
    RawAnswer a;
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, u.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(body.size()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 10000L);
    curl_easy_setopt(
        c, CURLOPT_WRITEFUNCTION,
        +[](char*, size_t s, size_t n, void*) -> size_t { return s * n; });
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &a.headers);
    curl_easy_setopt(
        c, CURLOPT_HEADERFUNCTION, +[](char* d, size_t s, size_t n, void* u) -> size_t {
            static_cast<std::string*>(u)->append(d, s * n);
            return s * n;
        });
    if (curl_easy_perform(c) == CURLE_OK)
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &a.status);
    return a;
}

long postRaw(const QString& url, const QByteArray& body)
{
    CURL* c = curl_easy_init();
    const long status = postWith(c, url, body).status;
    curl_easy_cleanup(c);
    return status;
}

qint64 residentKb(qint64 pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6));
    return -1;
}

} // namespace

TEST_F(DataService, RefusesAWrongCredentialOrAnUnservedDatabaseAndRunsNothing)
{
    EXPECT_EQ(count(), 0);
    struct Case {
        QString prefix;
        QString text;
        const char* outcome;
    };
    // The connection part with a NUL byte at a place of the credential (the place's own character
    // kept after it when inside).
    const auto withNul = [&](qsizetype at) {
        const QString head = QStringLiteral("Server=(local);Password=");
        QString credential = service->credential();
        credential.insert(at, QLatin1Char('x'));
        QString hex = ScrambleToHex(head + credential + QStringLiteral(";Database=QuorvaneDB"),
                                    TestDatabase::table());
        hex.replace(2 * (head.size() + at), 2, QStringLiteral("00"));
        return hex + QStringLiteral(";;");
    };
    const QString nulRefusal = QStringLiteral(
        "SQLno = 0 ErrorNo = -1, ErrorMsg = The connection part of the request does not decode: "
        "the text holds a NUL character");
    const Case cases[] = {
        {db.remotePrefix(service->credential() + QStringLiteral("x")),
         QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = The data service does not accept the "
                        "request's credential."),
         "refused-credential"},
        {db.remotePrefix(QString()),
         QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = The data service does not accept the "
                        "request's credential."),
         "refused-credential"},
        // The right credential followed by a NUL, or with one inside, as a client of its own
        // would send it: no scramble carries a NUL, so the request does not decode.
        {withNul(service->credential().size()), nulRefusal, "refused-malformed"},
        {withNul(2), nulRefusal, "refused-malformed"},
        {db.remotePrefix(service->credential(), QStringLiteral("OtherDB")),
         QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = The data service does not accept the "
                        "request's credential."),
         "refused-database"},
        // A served database and an unserved one are told alike without the credential.
        {db.remotePrefix(service->credential() + QStringLiteral("x"), QStringLiteral("OtherDB")),
         QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = The data service does not accept the "
                        "request's credential."),
         "refused-database"},
    };
    for (const Case& c : cases) {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        EXPECT_EQ(client->ExecuteSQL(envelope({insert(QStringLiteral("X1"))}, c.prefix), elapsed,
                                     QString(), debug),
                  -2);
        EXPECT_EQ(debug, c.text);
        EXPECT_EQ(elapsed, -2);
        EXPECT_TRUE(service->log().contains(QLatin1String(c.outcome)));
    }
    EXPECT_EQ(count(), 0);
    // The log names operations and outcomes, never a credential or a value.
    EXPECT_FALSE(service->log().contains(service->credential()));
    EXPECT_FALSE(service->log().contains(QStringLiteral("X1")));
}

TEST_F(DataService, RefusesAnOversizedRequestOnceAndGoesOn)
{
    QString debug;
    EXPECT_THROW(
        exec(*client,
             {SqlStatement(QStringLiteral("INSERT INTO Transactions (NoOrganisme, "
                                          "Transaction_Number, ContactName) VALUES (?, ?, ?)"),
                           {QStringLiteral("TEAM"), QStringLiteral("Big"),
                            QString(70000, QLatin1Char('z'))})},
             debug),
        RequestRefused);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(exec(*client, {insert(QStringLiteral("S1"))}, debug), 1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
}

TEST_F(DataService, GarbageBytesGetAClearRefusal)
{
    RemoteRequest request;
    request.operation = RemoteOperation::ReturnRs;
    request.envelopes = {QStringLiteral("x")};
    QByteArray lying = EncodeRemoteRequest(request).left(6);
    lying += QByteArray("\xff\xff\xff\x7f", 4); // a text "longer" than the message
    QByteArray noise(4096, Qt::Uninitialized);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    const QString op = service->url() + RemoteOperationPath(RemoteOperation::ReturnRs);
    EXPECT_EQ(postRaw(op, noise), 400);
    EXPECT_EQ(postRaw(op, lying), 400);
    EXPECT_EQ(postRaw(op, QByteArray()), 400);
    EXPECT_EQ(
        postRaw(QString(op).replace(QStringLiteral("ReturnRs"), QStringLiteral("Drop")), noise),
        400);
    EXPECT_EQ(postRaw(service->url() + QStringLiteral("/other"), noise), 404);
    // A program of an older release is told it speaks another version of the calls, and a
    // program that meets a service without its version's calls stops instead of retrying.
    EXPECT_EQ(postRaw(service->url() + QStringLiteral("/quorvane/v1/ReturnRs"),
                      EncodeRemoteRequest(request)),
              400);
    RemoteDataServer::Options elsewhere = options();
    elsewhere.baseUrl += QStringLiteral("/elsewhere");
    RemoteDataServer lost(elsewhere);
    int elapsed = 0;
    QString debug = QStringLiteral("Test");
    try {
        lost.ReturnRs(envelope({SqlStatement(QStringLiteral("SELECT 1"))}), elapsed, QString(),
                      debug);
        ADD_FAILURE() << "a call without a service was answered";
    } catch (const RequestRefused& e) {
        EXPECT_EQ(e.why(), RequestRefused::Why::OtherRelease);
        EXPECT_NE(std::string(e.what()).find("version"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(service->running());
    EXPECT_EQ(count(), 0);
}

// A chunked body is held to the request limit as one of announced length: the service answers
// as soon as the limit is passed, and keeps none of it.
TEST_F(DataService, AChunkedBodyOverTheLimitIsRefusedWithoutGrowth)
{
    const qint64 before = residentKb(service->pid());
    RawSocket s(service->port());
    ASSERT_TRUE(s.connected);
    ASSERT_TRUE(s.send("POST " + RemoteOperationPath(RemoteOperation::ReturnRs).toStdString() +
                       " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
    const std::string chunk = "10000\r\n" + std::string(65536, 'z') + "\r\n";
    // Up to 32 MiB, until the service answers.
    for (int sent = 0; sent < 512 && s.send(chunk); ++sent) {
        pollfd p{s.fd, POLLIN, 0};
        if (::poll(&p, 1, 0) > 0)
            break;
    }
    const std::string answer = s.answer(3000);
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
    EXPECT_LT(residentKb(service->pid()) - before, 8 * 1024);
    QString debug;
    EXPECT_EQ(exec(*client, {insert(QStringLiteral("C1"))}, debug), 1);
}

// Clients that send what is not a request, or too much of a head, are answered at once.
TEST_F(DataService, BytesThatAreNoRequestAreRefusedAtOnce)
{
    const std::string tlsHello("\x16\x03\x01\x00\xa5\x01\x00\x00\xa1\x03\x03", 11);
    std::string headers = "POST /quorvane HTTP/1.1\r\n";
    for (int i = 0; i < 10000; ++i)
        headers += "X-" + std::to_string(i) + ": y\r\n";
    const std::string both =
        "POST /q HTTP/1.1\r\nContent-Length: 0\r\nTransfer-Encoding: chunked\r\n\r\n"
        "5\r\nabcde\r\n0\r\n\r\n";
    for (const auto& [bytes, status] :
         {std::pair{tlsHello, "400"}, std::pair{headers, "431"}, std::pair{both, "400"}}) {
        RawSocket s(service->port());
        QElapsedTimer t;
        t.start();
        s.send(bytes);
        // Not answered at once, it would wait for the 15 s request time.
        const std::string answer = s.answer(12000);
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + status) << answer;
        EXPECT_LT(t.elapsed(), 10000);
    }
    // A request written one byte at a time is still served.
    RemoteRequest request;
    request.operation = RemoteOperation::ReturnRs;
    request.envelopes = {envelope({SqlStatement(QStringLiteral("SELECT 5"))})};
    const QByteArray body = EncodeRemoteRequest(request);
    const std::string whole =
        "POST " + RemoteOperationPath(request.operation).toStdString() +
        " HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body.toStdString();
    RawSocket s(service->port());
    for (const char c : whole.substr(0, 300))
        s.send(std::string(1, c));
    s.send(whole.substr(300));
    EXPECT_EQ(s.answer(5000).rfind("HTTP/1.1 200", 0), 0u);
}

// 64 clients that stop in the middle of their request and 64 that send a byte a second hold
// no serving thread: a good call is answered as quickly as without them.
TEST_F(DataService, SlowClientsDoNotDelayAGoodCall)
{
    std::vector<std::unique_ptr<RawSocket>> stalled, trickling;
    const std::string head = "POST " +
                             RemoteOperationPath(RemoteOperation::ReturnRs).toStdString() +
                             " HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n";
    for (int i = 0; i < 64; ++i) {
        stalled.push_back(std::make_unique<RawSocket>(service->port()));
        stalled.back()->send(head + "0123456789");
        trickling.push_back(std::make_unique<RawSocket>(service->port()));
    }
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (size_t at = 0; !done && at < head.size(); ++at) {
            for (auto& t : trickling)
                t->send(head.substr(at, 1));
            for (int i = 0; i < 10 && !done; ++i)
                QThread::msleep(100);
        }
    });
    QThread::msleep(1500);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(count(), 0);
    const qint64 waited = t.elapsed();
    done = true;
    trickle.join();
    std::printf("a good call among 128 slow clients took %lld ms\n",
                static_cast<long long>(waited));
    EXPECT_LT(waited, 3000);
}

// One address holds only its share of connections: past it, the address's oldest connection not
// being served and past its short grace makes room, so the address never holds more than its
// share and a call of its own still goes through.
TEST_F(DataService, AnAddressHoldsOnlyItsShareOfConnections)
{
    DataServiceProcess capped(db.serviceSection(), QStringLiteral("connections_per_address = 4"));
    capped.start();
    std::vector<std::unique_ptr<RawSocket>> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(std::make_unique<RawSocket>(capped.port()));
    // Past the newcomers' grace.
    QThread::msleep(700);
    RawSocket fifth(capped.port());
    ASSERT_TRUE(fifth.connected);
    QElapsedTimer t;
    t.start();
    // Closed at once; kept, it would wait for the 15 s request time.
    EXPECT_EQ(held[0]->answer(12000), std::string());
    EXPECT_LT(t.elapsed(), 10000);
    QThread::msleep(200);
    const auto open = [](RawSocket& s) {
        pollfd p{s.fd, POLLIN, 0};
        return ::poll(&p, 1, 0) == 0;
    };
    for (size_t i = 1; i < held.size(); ++i)
        EXPECT_TRUE(open(*held[i])) << i;
    EXPECT_TRUE(open(fifth));
    EXPECT_TRUE(capped.log().contains(
        QLatin1String("an older connection of the address holding the most, closed to make room")));

    // While the address holds its whole share, a call from it is served.
    RemoteDataServer::Options o = options();
    o.baseUrl = capped.url();
    RemoteDataServer c(o);
    int elapsed = 0;
    QString debug = QStringLiteral("Test");
    EXPECT_TRUE(c.ReturnRs(
        envelope({SqlStatement(QStringLiteral("SELECT 1"))}, db.remotePrefix(capped.credential())),
        elapsed, QString(), debug));
    EXPECT_EQ(debug, QStringLiteral("OK"));
}

// The service serves through a role that can do no more than the program needs, and only
// files that are databases where the configuration says they are.
TEST_F(DataService, RefusesAPrivilegedRoleOrAFileThatIsNoDatabase)
{
    if (db.engine() == TestEngine::Postgres) {
        // The test server's role is its superuser.
        DataServiceProcess strict(db.serviceSection(),
                                  QStringLiteral("allow_privileged_role = no"));
        EXPECT_THROW(strict.start(), std::runtime_error);
        EXPECT_TRUE(strict.log().contains(QLatin1String("can do more than the program needs")));
        EXPECT_TRUE(service->log().contains(QLatin1String("WARNING: the PostgreSQL role")));

        // A plain role that owns only the database is served without a word.
        const QString role =
            QStringLiteral("quorvane_plain_%1").arg(QCoreApplication::applicationPid());
        ASSERT_TRUE(
            db.probe().exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'plain-pw'").arg(role)));
        // It owns the database and may use what is in it, nothing more.
        const QStringList objects{QStringLiteral("SCHEMA public"),
                                  QStringLiteral("ALL TABLES IN SCHEMA public"),
                                  QStringLiteral("ALL SEQUENCES IN SCHEMA public")};
        const auto own = [&](const QString& owner) {
            return db.probe().exec(
                QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(db.pgDatabaseName(), owner));
        };
        ASSERT_TRUE(own(role));
        for (const QString& o : objects)
            ASSERT_TRUE(db.probe().exec(QStringLiteral("GRANT ALL ON %1 TO %2").arg(o, role)));
        QString section = db.serviceSection();
        section.replace(QRegularExpression(QStringLiteral("user = [^\\n]*")),
                        QStringLiteral("user = ") + role);
        section.replace(QRegularExpression(QStringLiteral("password = [^\\n]*")),
                        QStringLiteral("password = plain-pw"));
        {
            DataServiceProcess plain(section, QStringLiteral("allow_privileged_role = no"));
            EXPECT_NO_THROW(plain.start()) << plain.log().toStdString();
            EXPECT_FALSE(plain.log().contains(QLatin1String("WARNING")));
        }
        own(QStringLiteral("postgres"));
        for (const QString& o : objects)
            db.probe().exec(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(o, role));
        db.probe().exec(QStringLiteral("DROP ROLE %1").arg(role));
        return;
    }
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("linked.sqlite"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/hostname"), link));
    for (const QString& file : {QStringLiteral("/etc/passwd"), link}) {
        DataServiceProcess odd(
            QStringLiteral("[database QuorvaneDB]\nengine = sqlite\nfile = %1\n").arg(file));
        EXPECT_THROW(odd.start(), std::runtime_error) << file.toStdString();
        EXPECT_TRUE(odd.log().contains(QLatin1String("not an SQLite database")) ||
                    odd.log().contains(QLatin1String("leads outside its folder")))
            << odd.log().toStdString();
    }
}

TEST_F(DataService, FiftyClientsAtOnceEachGetTheirAnswers)
{
    EXPECT_EQ(count(), 0);
    constexpr int kClients = 50;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            try {
                RemoteDataServer c(options());
                QString debug;
                if (exec(c, {insert(QStringLiteral("P%1").arg(i))}, debug) != 1)
                    failures.fetch_add(1);
                for (int k = 0; k < 10; ++k) {
                    int elapsed = 0;
                    debug = QStringLiteral("Test");
                    const auto rs = c.ReturnRs(
                        envelope({SqlStatement(
                            QStringLiteral("SELECT Transaction_Number FROM Transactions WHERE "
                                           "Transaction_Number = ?"),
                            {QStringLiteral("P%1").arg(i)})}),
                        elapsed, QString(), debug);
                    if (debug != QLatin1String("OK") || !rs || rs->rowCount() != 1)
                        failures.fetch_add(1);
                }
            } catch (const std::exception&) {
                failures.fetch_add(1);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(count(), kClients);
}

// A kept connection waits for its client's next call without a thread: with one thread, two
// clients that keep their connections and a third are all answered, and none is told to close.
TEST_F(DataService, KeptConnectionsHoldNoThread)
{
    DataServiceProcess small(db.serviceSection(), QStringLiteral("threads = 1"));
    small.start();
    const QString p = db.remotePrefix(small.credential());
    RemoteRequest request;
    request.operation = RemoteOperation::ReturnRs;
    request.envelopes = {envelope({SqlStatement(QStringLiteral("SELECT 1"))}, p)};
    const QByteArray body = EncodeRemoteRequest(request);
    const QString url = small.url() + RemoteOperationPath(request.operation);
    CURL* handles[] = {curl_easy_init(), curl_easy_init(), curl_easy_init()};
    for (int round = 0; round < 2; ++round) {
        for (CURL* h : handles) {
            const RawAnswer a = postWith(h, url, body);
            EXPECT_EQ(a.status, 200);
            EXPECT_EQ(a.headers.find("Connection: close"), std::string::npos) << a.headers;
        }
    }
    for (CURL* h : handles) {
        long reused = 0;
        curl_easy_getinfo(h, CURLINFO_NUM_CONNECTS, &reused);
        EXPECT_EQ(reused, 0) << "the second round opened a new connection";
        curl_easy_cleanup(h);
    }
}

// The service closes a kept connection after a second without a call; the client's next call
// goes through on a new one.
TEST_F(DataService, ACallAfterTheKeptConnectionClosedGoesThrough)
{
    EXPECT_EQ(count(), 0);
    QString debug;
    EXPECT_EQ(exec(*client, {insert(QStringLiteral("A1"))}, debug), 1);
    QThread::msleep(1600);
    EXPECT_EQ(exec(*client, {insert(QStringLiteral("A2"))}, debug), 1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
    EXPECT_EQ(count(), 2);
}

// With a certificate configured the service speaks HTTPS only, and the client checks the
// service's certificate against the one it was given.
TEST_F(DataService, WithACertificateTheServiceSpeaksOnlyHttps)
{
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("service.pem"));
    const QString key = dir.filePath(QStringLiteral("service.key"));
    ASSERT_TRUE(WriteSelfSignedCertificate(cert, key));
    DataServiceProcess tls(db.serviceSection(),
                           QStringLiteral("tls_certificate = %1\ntls_key = %2").arg(cert, key));
    tls.start();
    const QString p = db.remotePrefix(tls.credential());
    const auto read = [&](const QString& url, const QString& caFile) {
        RemoteDataServer::Options o = options();
        o.baseUrl = url;
        o.caFile = caFile;
        RemoteDataServer c(o);
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        const auto rs = c.ReturnRs(envelope({SqlStatement(QStringLiteral("SELECT 7"))}, p), elapsed,
                                   QString(), debug);
        EXPECT_EQ(debug, QStringLiteral("OK"));
        return rs ? int(rs->value(0, 0).toInteger()) : -1;
    };
    // A certificate with the key of another pair does not start.
    const QString otherCert = dir.filePath(QStringLiteral("other.pem"));
    const QString otherKey = dir.filePath(QStringLiteral("other.key"));
    ASSERT_TRUE(WriteSelfSignedCertificate(otherCert, otherKey));
    DataServiceProcess mismatched(
        db.serviceSection(),
        QStringLiteral("tls_certificate = %1\ntls_key = %2").arg(cert, otherKey));
    EXPECT_THROW(mismatched.start(), std::runtime_error);
    EXPECT_TRUE(mismatched.log().contains(QLatin1String("not a pair")));
    const QString https = QStringLiteral("https://127.0.0.1:%1").arg(tls.port());
    EXPECT_EQ(read(https, cert), 7);
    EXPECT_THROW(read(tls.url(), cert), TransportError);
    // A certificate the client was not given is not trusted, and is said to be so.
    try {
        read(https, QString());
        ADD_FAILURE() << "an unknown certificate was trusted";
    } catch (const RequestRefused& e) {
        EXPECT_EQ(e.why(), RequestRefused::Why::CertificateUnknownAuthority) << e.what();
    }
}

TEST_F(DataService, KilledInTheMiddleOfABatchKeepsNothingAndTheNextCallRecovers)
{
    EXPECT_EQ(count(), 0);
    std::atomic<bool> raised{false};
    std::thread batch([&] {
        RemoteDataServer c(options());
        QString debug;
        try {
            exec(c,
                 {insert(QStringLiteral("K1")), insert(QStringLiteral("K2")), slow(),
                  insert(QStringLiteral("K3"))},
                 debug);
        } catch (const TransportError&) {
            raised = true;
        }
    });
    QThread::msleep(700);
    service->kill();
    batch.join();
    EXPECT_TRUE(raised.load());

    QString debug;
    EXPECT_THROW(exec(*client, {insert(QStringLiteral("K4"))}, debug), TransportError);
    service->start();
    // Past the end of the slow statement: an engine that ran the batch on after its client
    // vanished would have committed it by now.
    if (db.engine() == TestEngine::Postgres)
        QThread::msleep(3300);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(exec(*client, {insert(QStringLiteral("K5"))}, debug), 1);
    EXPECT_EQ(debug, QStringLiteral("OK"));
}

TEST_F(DataService, StopsOnSigtermAfterTheCallInFlight)
{
    EXPECT_EQ(count(), 0);
    QString debug;
    int result = 0;
    std::thread call([&] {
        RemoteDataServer c(options());
        try {
            result = exec(c, {insert(QStringLiteral("T1")), slow()}, debug);
        } catch (const std::exception& e) {
            debug = QString::fromUtf8(e.what());
        }
    });
    QThread::msleep(700);
    EXPECT_EQ(service->terminate(), 0);
    call.join();
    EXPECT_EQ(debug, QStringLiteral("OK"));
    EXPECT_GE(result, 0);
    EXPECT_TRUE(service->log().contains(QStringLiteral("stopping on signal")));
    service->start();
    EXPECT_EQ(count(), 1);
}

// A service whose calls may last a second, and a client of it.
struct LimitedService {
    LimitedService(const TestDatabase& db, const QString& extra)
        : process(db.serviceSection(), extra)
    {
        process.start();
        prefix = db.remotePrefix(process.credential());
    }
    RemoteDataServer client(RemoteDataServer::Options o) const
    {
        o.baseUrl = process.url();
        return RemoteDataServer(o);
    }
    DataServiceProcess process;
    QString prefix;
};

const SqlStatement kEndless(QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT COUNT(*) FROM c"));

TEST_F(DataService, AnEndlessStatementEndsAtTheCallLimitAndAStopWaitsAtMostOneLimit)
{
    LimitedService limited(db, QStringLiteral("call_time_limit_ms = 1000"));
    RemoteDataServer c = limited.client(options());
    QElapsedTimer timer;
    timer.start();
    QString debug;
    EXPECT_FALSE(readAt(c, limited.prefix, kEndless, debug));
    EXPECT_TRUE(debug.startsWith(QLatin1String("ErrorNo = "))) << debug.toStdString();
    EXPECT_LT(timer.elapsed(), 6000);

    // A call of statements that each end within the limit but together last eight: the stop
    // ends it after one limit, and what it had done is not kept.
    SqlBatch batch{insert(QStringLiteral("T1"))};
    for (int i = 0; i < 10; ++i)
        batch.append(db.engine() == TestEngine::Postgres
                         ? SqlStatement(QStringLiteral("SELECT pg_sleep(0.8)"))
                         : kEndless);
    std::thread call([&] {
        RemoteDataServer other = limited.client(options());
        QString d;
        try {
            exec(other, batch, d);
        } catch (const std::exception&) {
        }
    });
    QThread::msleep(300);
    timer.restart();
    EXPECT_EQ(limited.process.terminate(), 0);
    EXPECT_LT(timer.elapsed(), 6000);
    call.join();
    limited.process.start();
    RemoteDataServer again = limited.client(options());
    const auto rs =
        readAt(again, limited.prefix,
               SqlStatement(QStringLiteral("SELECT COUNT(*) FROM Transactions")), debug);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->value(0, 0).toInteger(), 0);
}

// The smaller limit stops the read before any of its rows went out, the larger one after
// several pieces of them had: either way the client gets the refusal and no rows.
TEST_F(DataService, AnAnswerOverItsLimitIsRefusedWithItsOwnMessage)
{
    for (const char* limit : {"65536", "1048576"}) {
        SCOPED_TRACE(limit);
        LimitedService limited(db, QStringLiteral("max_answer_bytes = ") + QLatin1String(limit));
        RemoteDataServer c = limited.client(options());
        QString debug;
        const SqlStatement many(QStringLiteral(
            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 100000) "
            "SELECT x, 'some text of a row' AS t FROM c"));
        EXPECT_FALSE(readAt(c, limited.prefix, many, debug));
        EXPECT_TRUE(debug.contains(QLatin1String("larger than the data service sends")))
            << debug.toStdString();
        const auto rs = readAt(c, limited.prefix, SqlStatement(QStringLiteral("SELECT 3")), debug);
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->value(0, 0).toInteger(), 3);
        // Within the limit the same statement's rows all come, in their order.
        if (QLatin1String(limit) == QLatin1String("1048576")) {
            const auto some = readAt(c, limited.prefix,
                                     SqlStatement(QString(many.text).replace(
                                         QStringLiteral("100000"), QStringLiteral("20000"))),
                                     debug);
            ASSERT_TRUE(some) << debug.toStdString();
            ASSERT_EQ(some->rowCount(), 20000);
            for (int row = 0; row < 20000; row += 997) {
                EXPECT_EQ(some->value(row, 0).toInteger(), row + 1);
                EXPECT_EQ(some->value(row, 1).toText(), QStringLiteral("some text of a row"));
            }
        }
    }
}

// A kept connection serves the next caller as it was opened: a setting a call changed, a file
// it attached, are not there for the next.
TEST_F(DataService, ACallDoesNotChangeTheSessionOfTheNext)
{
    LimitedService limited(db, QStringLiteral("call_time_limit_ms = 1000\nthreads = 1"));
    RemoteDataServer c = limited.client(options());
    const auto run = [&](const QString& sql) {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        c.ExecuteSQL(envelope({SqlStatement(sql)}, limited.prefix), elapsed, QString(), debug);
        return debug;
    };
    if (db.engine() == TestEngine::Postgres) {
        EXPECT_EQ(run(QStringLiteral("SET statement_timeout = 0")), QStringLiteral("OK"));
        EXPECT_EQ(run(QStringLiteral("SET ROLE NONE")), QStringLiteral("OK"));
        QElapsedTimer timer;
        timer.start();
        // Far longer than the limit, so that only the limit can end it on a loaded machine.
        EXPECT_NE(run(QStringLiteral("SELECT pg_sleep(60)")), QStringLiteral("OK"));
        EXPECT_LT(timer.elapsed(), 20000);
    } else {
        QTemporaryDir elsewhere;
        for (const QString& sql :
             {QStringLiteral("PRAGMA writable_schema = ON"), QStringLiteral("PRAGMA query_only(1)"),
              QStringLiteral("PRAGMA foreign_keys = OFF"),
              QStringLiteral("ATTACH DATABASE '%1/x.db' AS x").arg(elsewhere.path())}) {
            const QString debug = run(sql);
            EXPECT_TRUE(debug.contains(QLatin1String("may not change"))) << debug.toStdString();
        }
        EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("x.db"))));
        EXPECT_EQ(run(QStringLiteral("PRAGMA foreign_keys")), QStringLiteral("OK"));
    }
    EXPECT_EQ(run(QStringLiteral("INSERT INTO Transactions (NoOrganisme, Transaction_Number) "
                                 "VALUES ('TEAM', 'S1')")),
              QStringLiteral("OK"));
}

TEST_F(DataService, APersonRecoversACallThroughTheConnectionLostDialogs)
{
    ResetSession();
    SessionState& s = Session();
    s.scrambleTable = TestDatabase::table();
    s.ConnectionMode = QStringLiteral("NET");
    s.UiLanguage = QStringLiteral("ENGLISH");
    s.RequestPrefix = prefix;
    RemoteDataServer::Options o = options();
    o.connectTimeoutMs = 2000;
    s.dataServer = std::make_shared<RemoteDataServer>(o);
    service->kill();

    const QString a = QStringLiteral("Your connection to the Quorvane server has been broken. Is "
                                     "your Internet connection still working?");
    const QString b =
        QStringLiteral("Can you re-establish your connection to the Internet? If you can, please "
                       "do it now. If you cannot, Quorvane will end.");
    const QString c = QStringLiteral("Is you Internet connection now working?");
    const QString d = QStringLiteral(
        "Your connection to the Quorvane server has been broken. Quorvane will try to "
        "re-establish this connection. Click on 'Cancel' to exit Quorvane.");
    QStringList asked;
    SetMessageHandler([&](const MessageRequest& r) {
        asked.append(r.text);
        if (r.text == a)
            return MsgAnswer::No; // the Internet connection is down
        if (r.text == b) {
            service->start(); // the person brings it back
            return MsgAnswer::Yes;
        }
        if (r.text == c)
            return MsgAnswer::Yes;
        return MsgAnswer::Ok;
    });
    ServerCallRetry call(s, QStringLiteral(" Recover"));
    const auto rs =
        call.ReturnRs(SqlStatement(QStringLiteral("SELECT COUNT(*) AS N FROM Transactions")));
    SetMessageHandler({});
    s.dataServer.reset();

    ASSERT_TRUE(rs.has_value());
    EXPECT_TRUE(call.ok());
    EXPECT_EQ(rs->value(0, 0).toInteger(), 0);
    // Once through the questions, then the call again, which answers.
    EXPECT_EQ(asked, (QStringList{a, b, c, d}));
    ResetSession();
}
