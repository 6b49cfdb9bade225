// A logged-in session on a fresh database with the tables of the time sheets, for the tests
// of the time-sheet statements on both engines.
#pragma once

#include "accounting/accounting_tables.h"
#include "admin/admin_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/testing/test_database.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "timedata/time_tables.h"

#include <gtest/gtest.h>
#include <memory>

namespace quorvane::timesheets::test_support
{

// Gives each test a new database and a session signed in as Ann of team ACME, with the clock set
// to Monday 15 June 2026, 9:30. SetUp registers the tables before ensureSchema runs, then ties the
// session to the database and signs in. Texts sent to the message handler are kept in messages,
// and probe() reaches the data directly.
class TimeDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        core::ResetSession();
        core::Schema& schema = core::Schema::instance();
        admin::RegisterAdminTables(schema);
        contacts::RegisterContactTables(schema);
        accounting::RegisterAccountingTables(schema);
        RegisterTimeTables(schema);
        db = std::make_unique<quorvane::testing::TestDatabase>();
        ASSERT_TRUE(db->probe().ensureSchema()) << db->probe().lastError().toStdString();
        core::SessionState& s = core::Session();
        db->prepareSession(s);
        core::SyncServerClock(s, QDateTime(QDate(2026, 6, 15), QTime(9, 30)));
        // The team is set before signInAs, which puts it into the contact number: "ACME QuorMember
        // ANN".
        s.CurrentTeam = QStringLiteral("ACME");
        s.SessionMachineID = QStringLiteral("[ann\\desk] 0042");
        signInAs(QStringLiteral("ANN"), QStringLiteral("Ann O'Neil"));
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.append(r.text);
            return core::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it goes first; the session then lets go
        // of its server before db is destroyed.
        core::SetMessageHandler({});
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        core::ResetSession();
        db.reset();
    }

    // Leaves team and permissions as they are, so a test can call it again to change only the
    // user.
    void signInAs(const QString& user, const QString& fullName)
    {
        core::SessionState& s = core::Session();
        s.CurrentUserID = user;
        s.RoleUserID = user;
        s.UserFullName = fullName;
        s.UserContactNumber = s.CurrentTeam + QStringLiteral(" QuorMember ") + user;
    }

    // Equals the contact number signInAs builds as long as the team is ACME.
    static QString person(const char* user)
    {
        return QStringLiteral("ACME QuorMember ") + QString::fromLatin1(user);
    }

    core::FieldValue value(const QString& sql, const QList<core::FieldValue>& params = {})
    {
        return db->probe().value(sql, params);
    }

    std::unique_ptr<quorvane::testing::TestDatabase> db;
    QStringList messages;
};

} // namespace quorvane::timesheets::test_support
