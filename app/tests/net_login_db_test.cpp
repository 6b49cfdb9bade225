// Logging in through the login window in "NET" mode: a dotted server name reaches a
// quorvane-dataserver on 127.0.0.1, which runs every call on the engine of this run.
#include "app/tests/login_fixture.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/self_signed_certificate.h"
#include "core/testing/test_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane::core;
using namespace quorvane::testing;

namespace
{

// Runs the login window against a data service process that each test starts on its own test
// database. SetUp stores the service's credential, scrambled, in the deployment settings, and the
// login picks it up from there, so a test that wants another credential or another service
// overwrites that setting before it calls login. The result is then judged from both ends: the
// session and the message texts on the program's side, and a direct probe of the database on the
// service's side.
class NetLogin : public LoginFixture
{
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // asked for here, or a service would be started for a test already lost.
        if (HasFatalFailure())
            return;
        db = std::make_unique<TestDatabase>(QStringLiteral("QuorvaneDB"));
        service = std::make_unique<DataServiceProcess>(db->serviceSection());
        service->start();
        // What the settings tool writes: the middle of the connection text, scrambled.
        DeploymentSettings::instance().set(
            QStringLiteral("ConnectionStringMiddle"),
            ScrambleToHex(QStringLiteral("Password=%1;Database=").arg(service->credential()),
                          TestDatabase::table()));
        // Built after start(), so that the port is that of the running service.
        server = QStringLiteral("127.0.0.1:%1").arg(service->port());
    }
    void TearDown() override
    {
        // The windows go first, then the service, and the database last, because the service works
        // on the section that database gave it.
        LoginFixture::TearDown();
        service.reset();
        db.reset();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<DataServiceProcess> service;
    QString server;
};

TEST_F(NetLogin, ANewTeamIsCreatedAndLoggedInThroughTheDataService)
{
    login(server, QStringLiteral("netco"), QStringLiteral("boss"), QStringLiteral("secret"));
    ASSERT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Session().ConnectionMode, QStringLiteral("NET"));
    // Typed as netco, the team comes back in capitals, and the rows below are looked up under that
    // form.
    EXPECT_EQ(Session().CurrentTeam, QStringLiteral("NETCO"));
    // The rows are in the service's database, behind the road.
    EXPECT_EQ(db->probe().count(QStringLiteral("Employes"), QStringLiteral("NoOrganisme = ?"),
                                {FieldValue(QStringLiteral("NETCO"))}),
              1);
    EXPECT_EQ(db->probe().count(QStringLiteral("QuorParameters"), QStringLiteral("NoOrganisme = ?"),
                                {FieldValue(QStringLiteral("NETCO"))}),
              1);
}

TEST_F(NetLogin, AWrongCredentialRunsNothing)
{
    // Replaces the text SetUp stored by one of the same shape and scrambling, so the password is
    // the one thing wrong with it.
    DeploymentSettings::instance().set(
        QStringLiteral("ConnectionStringMiddle"),
        ScrambleToHex(QStringLiteral("Password=not-the-credential;Database="),
                      TestDatabase::table()));
    login(server, QStringLiteral("netco"), QStringLiteral("boss"), QStringLiteral("secret"));
    EXPECT_FALSE(Session().LoggedIn);
    // Nothing ran: not even the tables were laid out.
    EXPECT_LE(db->probe().count(QStringLiteral("QuorParameters")), 0);
}

// The team runs the service with a certificate of its own: the program trusts it only with
// the setting, and without it says what is wrong instead of "connection broken".
TEST_F(NetLogin, TheTeamsOwnCertificateIsTrustedThroughTheSetting)
{
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    const QString otherCert = dir.filePath(QStringLiteral("other.pem"));
    const QString otherKey = dir.filePath(QStringLiteral("other.key"));
    ASSERT_TRUE(WriteSelfSignedCertificate(cert, key));
    ASSERT_TRUE(WriteSelfSignedCertificate(otherCert, otherKey, QStringLiteral("127.0.0.2")));
    DataServiceProcess tls(db->serviceSection(),
                           QStringLiteral("tls_certificate = %1\ntls_key = %2").arg(cert, key));
    tls.start();
    DeploymentSettings::instance().set(
        QStringLiteral("ConnectionStringMiddle"),
        ScrambleToHex(QStringLiteral("Password=%1;Database=").arg(tls.credential()),
                      TestDatabase::table()));
    DeploymentSettings::instance().set(QStringLiteral("DataServiceHttps"), QStringLiteral("1"));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(tls.port());
    // A file that cannot be read gives an empty text, the same value the end of the test stores to
    // take the setting away.
    const auto pem = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    // Takes the French or the English wording. The message has to name the setting that cures the
    // refusal, and may not fall back on the words for a broken connection.
    const auto refusedFor = [&](const QString& at, const char* fr, const char* en) {
        login(at, QStringLiteral("tlsco"), QStringLiteral("boss"), QStringLiteral("secret"));
        EXPECT_FALSE(Session().LoggedIn);
        const QString said = texts().join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(QLatin1String("DataServiceCertificate")) &&
                    (said.contains(QString::fromUtf8(fr)) || said.contains(QLatin1String(en))))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QLatin1String("rompue")) ||
                     said.contains(QLatin1String("broken")))
            << said.toStdString();
    };
    refusedFor(address, "aucune autorité", "no authority");
    // The host name is still checked: a certificate trusted but made for another address.
    DataServiceProcess elsewhere(
        db->serviceSection(),
        QStringLiteral("tls_certificate = %1\ntls_key = %2").arg(otherCert, otherKey));
    elsewhere.start();
    DeploymentSettings::instance().set(QStringLiteral("DataServiceCertificate"), pem(otherCert));
    refusedFor(QStringLiteral("127.0.0.1:%1").arg(elsewhere.port()), "autre nom de serveur",
               "another server name");

    // Same service and address as in the first refusal: the setting alone has changed, so the
    // login succeeds because of it.
    DeploymentSettings::instance().set(QStringLiteral("DataServiceCertificate"), pem(cert));
    login(address, QStringLiteral("tlsco"), QStringLiteral("boss"), QStringLiteral("secret"));
    EXPECT_TRUE(Session().LoggedIn) << texts().join(QLatin1Char('\n')).toStdString();
    // The settings belong to the whole process, so both are emptied for the tests that follow.
    DeploymentSettings::instance().set(QStringLiteral("DataServiceCertificate"), QString());
    DeploymentSettings::instance().set(QStringLiteral("DataServiceHttps"), QString());
}

} // namespace
