#pragma once

// Logging in through the login window on a real database: on PostgreSQL in "LAN" mode, on
// SQLite in local mode (this computer's own data file), with a data access of the test's own
// for reads and writes behind the login's back.
#include "app/tests/login_fixture.h"
#include "core/data/request_envelope.h"
#include "core/data/sql_data_server.h"
#include "core/values/deployment_settings.h"

namespace quorvane::testing
{

class DatabaseLoginFixture : public LoginFixture
{
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        if (CurrentEngine() == TestEngine::Postgres) {
            db = std::make_unique<TestDatabase>(QStringLiteral("QuorvaneDB"));
            core::DeploymentSettings::instance().set(
                QStringLiteral("ConnectionStringMiddle"),
                core::ScrambleToHex(db->pgMiddle(), TestDatabase::table()));
            server = QStringLiteral("LOCALHOST");
            connection = db->connectionString();
        } else {
            server = kTestComputer;
            connection = QStringLiteral("Server=%1;Database=QuorvaneDB").arg(kTestComputer);
        }
        core::SqlDataServer::Options o;
        o.table = TestDatabase::table();
        o.localServerName = kTestComputer;
        checker = std::make_shared<core::SqlDataServer>(o);
    }

    void TearDown() override
    {
        checker.reset();
        LoginFixture::TearDown();
        db.reset();
    }

    QString envelope(const core::SqlStatement& s) const
    {
        return core::ScrambleToHex(connection, TestDatabase::table()) + QStringLiteral(";;") +
               core::EncodeBody({s});
    }

    // Reads behind the login's back, on the database the login uses.
    core::Recordset query(const QString& sql, const QList<core::FieldValue>& params = {})
    {
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        auto rs =
            checker->ReturnRs(envelope(core::SqlStatement(sql, params)), elapsed, QString(), debug);
        EXPECT_EQ(debug, QStringLiteral("OK")) << sql.toStdString();
        return rs.value_or(core::Recordset());
    }

    std::unique_ptr<TestDatabase> db;
    std::shared_ptr<core::DataServer> checker;
    QString server;
    QString connection;
};

} // namespace quorvane::testing
