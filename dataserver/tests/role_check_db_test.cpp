// The service serves through no PostgreSQL role that can make itself privileged: refused at the
// start, and from the next call on when the role is given more while the service runs.
#include "core/data/remote_data_server.h"
#include "core/data/request_envelope.h"
#include "core/testing/data_service_process.h"
#include "core/testing/test_database.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace quorvane::core;
using quorvane::testing::DataServiceProcess;
using quorvane::testing::TestDatabase;
using quorvane::testing::TestEngine;

namespace
{

class RoleCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (db.engine() != TestEngine::Postgres)
            GTEST_SKIP() << "SQLite has no roles";
        role = QStringLiteral("quorvane_role_%1").arg(QCoreApplication::applicationPid());
        helper = role + QStringLiteral("_maker");
        ASSERT_TRUE(
            db.probe().exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 'plain-pw'").arg(role)));
        ASSERT_TRUE(db.probe().exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(helper)));
        // It owns the database and may use what is in it, nothing more.
        ASSERT_TRUE(own(role));
        for (const QString& o : objects)
            ASSERT_TRUE(db.probe().exec(QStringLiteral("GRANT ALL ON %1 TO %2").arg(o, role)));
        section = db.serviceSection();
        section.replace(QRegularExpression(QStringLiteral("user = [^\\n]*")),
                        QStringLiteral("user = ") + role);
        section.replace(QRegularExpression(QStringLiteral("password = [^\\n]*")),
                        QStringLiteral("password = plain-pw"));
    }
    void TearDown() override
    {
        if (role.isEmpty())
            return;
        own(QStringLiteral("postgres"));
        for (const QString& o : objects)
            db.probe().exec(QStringLiteral("REVOKE ALL ON %1 FROM %2").arg(o, role));
        db.probe().exec(QStringLiteral("DROP ROLE %1").arg(role));
        db.probe().exec(QStringLiteral("DROP ROLE %1").arg(helper));
    }
    bool own(const QString& owner)
    {
        return db.probe().exec(
            QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(db.pgDatabaseName(), owner));
    }
    QString call(DataServiceProcess& service)
    {
        RemoteDataServer::Options o;
        o.baseUrl = service.url();
        RemoteDataServer client(o);
        int elapsed = 0;
        QString debug = QStringLiteral("Test");
        client.ReturnRs(
            db.remotePrefix(service.credential()) +
                ScrambleToHex(EncodeBody({SqlStatement("SELECT 1")}), TestDatabase::table()),
            elapsed, QString(), debug);
        return debug;
    }

    TestDatabase db;
    QString role;
    QString helper;
    QString section;
    const QStringList objects{QStringLiteral("SCHEMA public"),
                              QStringLiteral("ALL TABLES IN SCHEMA public"),
                              QStringLiteral("ALL SEQUENCES IN SCHEMA public")};
};

// What a role may be given, and how it is taken back.
struct Grant {
    const char* give;
    const char* takeBack;
};
const Grant kGrants[] = {
    // On PostgreSQL 15 such a role grants itself pg_execute_server_program and runs programs.
    {"ALTER ROLE %1 CREATEROLE", "ALTER ROLE %1 NOCREATEROLE"},
    {"ALTER ROLE %1 REPLICATION", "ALTER ROLE %1 NOREPLICATION"},
    {"ALTER ROLE %1 BYPASSRLS", "ALTER ROLE %1 NOBYPASSRLS"},
    {"GRANT pg_execute_server_program TO %1", "REVOKE pg_execute_server_program FROM %1"},
    // Every table of every database of the server, or other applications' sessions.
    {"GRANT pg_read_all_data TO %1", "REVOKE pg_read_all_data FROM %1"},
    {"GRANT pg_write_all_data TO %1", "REVOKE pg_write_all_data FROM %1"},
    {"GRANT pg_signal_backend TO %1", "REVOKE pg_signal_backend FROM %1"},
    // A role it may take on counts as its own.
    {"GRANT pg_read_all_data TO %2; GRANT %2 TO %1",
     "REVOKE %2 FROM %1; REVOKE pg_read_all_data FROM %2"},
    {"ALTER ROLE %2 CREATEROLE; GRANT %2 TO %1", "REVOKE %2 FROM %1"},
};

} // namespace

TEST_F(RoleCheck, ARoleThatCanMakeItselfPrivilegedIsRefusedAtTheStartAndWhenGivenItLater)
{
    const auto apply = [&](const char* sql) {
        for (const QString& part : QString::fromLatin1(sql).split(QStringLiteral("; ")))
            ASSERT_TRUE(db.probe().exec(QString(part)
                                            .replace(QStringLiteral("%1"), role)
                                            .replace(QStringLiteral("%2"), helper)))
                << db.probe().lastError().toStdString();
    };
    DataServiceProcess running(section, QStringLiteral("allow_privileged_role = no"));
    ASSERT_NO_THROW(running.start()) << running.log().toStdString();
    const QString first = call(running);
    ASSERT_EQ(first, QStringLiteral("OK")) << first.toStdString();
    for (const Grant& g : kGrants) {
        SCOPED_TRACE(g.give);
        apply(g.give);
        {
            DataServiceProcess starting(section, QStringLiteral("allow_privileged_role = no"));
            EXPECT_THROW(starting.start(), std::runtime_error);
            EXPECT_TRUE(starting.log().contains(QLatin1String("can do more than the program")))
                << starting.log().toStdString();
        }
        // The service that was already running looks again as each call ends: a connection
        // whose last look came before the grant serves one more call, then none serves.
        call(running);
        for (int i = 0; i < 2; ++i) {
            const QString refused = call(running);
            EXPECT_TRUE(refused.contains(QLatin1String("more than the program needs")))
                << refused.toStdString();
        }
        apply(g.takeBack);
        const QString again = call(running);
        EXPECT_EQ(again, QStringLiteral("OK")) << again.toStdString();
    }
}
