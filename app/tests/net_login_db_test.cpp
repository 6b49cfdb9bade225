// Logging in through the login window in "NET" mode: a dotted server name reaches a
// quorvane-dataserver on 127.0.0.1, which runs every call on the engine of this run.
#include "app/tests/login_fixture.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"

#include <gtest/gtest.h>

using namespace quorvane::core;
using namespace quorvane::testing;

namespace
{

class NetLogin : public LoginFixture
{
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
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
        server = QStringLiteral("127.0.0.1:%1").arg(service->port());
    }
    void TearDown() override
    {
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
    DeploymentSettings::instance().set(
        QStringLiteral("ConnectionStringMiddle"),
        ScrambleToHex(QStringLiteral("Password=not-the-credential;Database="),
                      TestDatabase::table()));
    login(server, QStringLiteral("netco"), QStringLiteral("boss"), QStringLiteral("secret"));
    EXPECT_FALSE(Session().LoggedIn);
    // Nothing ran: not even the tables were laid out.
    EXPECT_LE(db->probe().count(QStringLiteral("QuorParameters")), 0);
}

} // namespace
