// quorvane-dataserver as a client meets it: refusals, limits, hostile bytes, many clients,
// a kill in the middle of a batch and a clean stop.
#include "core/data/remote_data_server.h"
#include "core/data/remote_wire.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <thread>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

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

// A key and a certificate for 127.0.0.1 that the test itself signs, written as PEM files.
bool writeSelfSignedCertificate(const QString& certFile, const QString& keyFile)
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    bool ok = key && cert;
    if (ok) {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
        ok = san && X509_add_ext(cert, san, -1) && X509_sign(cert, key, EVP_sha256());
        X509_EXTENSION_free(san);
    }
    if (ok) {
        FILE* c = std::fopen(QFile::encodeName(certFile).constData(), "w");
        FILE* k = std::fopen(QFile::encodeName(keyFile).constData(), "w");
        ok = c && k && PEM_write_X509(c, cert) &&
             PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
        if (c)
            std::fclose(c);
        if (k)
            std::fclose(k);
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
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
    const Case cases[] = {
        {db.remotePrefix(service->credential() + QStringLiteral("x")),
         QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = The data service does not accept the "
                        "request's credential."),
         "refused-credential"},
        {db.remotePrefix(QString()),
         QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = The data service does not accept the "
                        "request's credential."),
         "refused-credential"},
        {db.remotePrefix(service->credential(), QStringLiteral("OtherDB")),
         QStringLiteral("SQLno = 0 ErrorNo = -1, ErrorMsg = The data service does not serve the "
                        "database named in the request."),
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

// A client's connection stays open for its next call only while a quarter of the threads stay
// free: with two threads, the first of two clients that keep their connections keeps it, the
// second is told to close, so a third client still finds a thread at once.
TEST_F(DataService, KeptConnectionsLeaveAThreadFreeForOtherClients)
{
    DataServiceProcess small(db.serviceSection(), QStringLiteral("threads = 2"));
    small.start();
    const QString p = db.remotePrefix(small.credential());
    RemoteRequest request;
    request.operation = RemoteOperation::ReturnRs;
    request.envelopes = {envelope({SqlStatement(QStringLiteral("SELECT 1"))}, p)};
    const QByteArray body = EncodeRemoteRequest(request);
    const QString url = small.url() + RemoteOperationPath(request.operation);
    CURL* first = curl_easy_init();
    CURL* second = curl_easy_init();
    const RawAnswer a = postWith(first, url, body);
    const RawAnswer b = postWith(second, url, body);
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(b.status, 200);
    EXPECT_EQ(a.headers.find("Connection: close"), std::string::npos) << a.headers;
    EXPECT_NE(b.headers.find("Connection: close"), std::string::npos) << b.headers;
    curl_easy_cleanup(first);
    curl_easy_cleanup(second);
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
    ASSERT_TRUE(writeSelfSignedCertificate(cert, key));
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
    const QString https = QStringLiteral("https://127.0.0.1:%1").arg(tls.port());
    EXPECT_EQ(read(https, cert), 7);
    EXPECT_THROW(read(tls.url(), cert), TransportError);
    // A certificate the client was not given is not trusted.
    EXPECT_THROW(read(https, QString()), TransportError);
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
