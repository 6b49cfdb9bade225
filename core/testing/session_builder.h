#pragma once

#include "core/values/field_value.h"

#include <QList>
#include <QPair>
#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::testing
{

class TestDatabase;

// A logged-in session without the login window: on a test database it lays out the schema,
// the team's QuorParameters row (kept when there is one), the user's Employes row (its values
// renewed when there is one) and the session's Logins row, then fills the session as a
// completed login does: team, user, contact numbers, employee ID, rights and their flags,
// the team's values, the data access, the request prefix, the server clock, LoggedIn.
//
//   SessionBuilder(db).team("TEAM1").user("JDOE").rights(BasicProfile()).logIn();
class SessionBuilder
{
public:
    explicit SessionBuilder(TestDatabase& db);

    // The team code and user ID, upper-cased and cut as the login takes them ("TEAM1", "JDOE").
    SessionBuilder& team(const QString& code);
    SessionBuilder& user(const QString& userId);
    // Stored in the login's password form, so that the login window accepts it ("SECRET").
    SessionBuilder& password(const QString& password);
    // The rights text as stored (padded to its 150 characters); the first administrator's
    // rights by default.
    SessionBuilder& rights(const QString& permissions);
    SessionBuilder& name(const QString& firstName, const QString& lastName);
    SessionBuilder& branch(const QString& branch);
    SessionBuilder& activityCategories(const QString& categories);
    // The contact-type names in French instead of English.
    SessionBuilder& french(bool french = true);
    // The computer the session runs on ("QUORTESTPC").
    SessionBuilder& computer(const QString& computerName);
    // More values of the team's row or of the user's row; a column that the tables do not
    // declare makes logIn() fail.
    SessionBuilder& teamValue(const QString& column, const core::FieldValue& value);
    SessionBuilder& userValue(const QString& column, const core::FieldValue& value);

    // Writes the rows and fills `session`; false, with error() saying why, when a step failed
    // (the session is then left as it was).
    bool logIn(core::SessionState& session);
    bool logIn();
    const QString& error() const { return error_; }

private:
    bool fail(const QString& what);

    TestDatabase& db_;
    QString team_ = QStringLiteral("TEAM1");
    QString user_ = QStringLiteral("JDOE");
    QString password_ = QStringLiteral("SECRET");
    QString rights_;
    QString firstName_;
    QString lastName_;
    QString branch_;
    QString categories_;
    bool french_ = false;
    QString computer_ = QStringLiteral("QUORTESTPC");
    QList<QPair<QString, core::FieldValue>> teamValues_;
    QList<QPair<QString, core::FieldValue>> userValues_;
    QString error_;
};

} // namespace quorvane::testing
