#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/field_value.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace quorvane::core
{

class LoginScreen;
struct SessionState;

// The four boxes of the login window.
enum class LoginField { None, Server, Team, UserId, Password };

// What the login window's controls hold when the acceptance panel is clicked. The login
// writes the cleaned texts back, so the window can show them.
struct LoginInputs {
    QString serverName;
    QString team;
    QString userId;
    QString password;
    // The French language button is selected (else the English one).
    bool french = false;
};

enum class LoginOutcome {
    InputRefused,       // an input check failed
    ReservedTeam,       // the team code begins with a reserved prefix
    ServerNameUnusable, // the connection part cannot be built from the server name
    LocalEngineMissing, // no local database engine on this computer: the window closes
    LocalSetupFailed,   // the local data file could not be opened
    ServerNotAnswering, // the first request failed after every attempt
    ConnectionTested,   // the user ID "TEST" proved that the server answers
    Refused,            // the team exists, the user ID or password does not match
    TeamDeclined,       // the team does not exist and the user did not create it
    TeamNotCreated,     // a step of the team creation failed
    TeamCreated,        // a new team and its administrator: the session is open
    ComputerRefused,    // the user may not log in from this computer
    TeamRowUnavailable, // the team's parameter row could be neither read nor created
    LoggedIn,           // the session is open
};

struct LoginResult {
    LoginOutcome outcome = LoginOutcome::InputRefused;
    // Where the window puts the focus afterwards.
    LoginField focus = LoginField::None;
    bool opensSession() const
    {
        return outcome == LoginOutcome::LoggedIn || outcome == LoginOutcome::TeamCreated;
    }
};
// The labels of the session's Logins rows; the machine label and the user type stay readable
// after the attempt.
struct LoginLabels {
    QString build;
    QString machine;
    QString user;
    QString userType;
};

// The values one attempt derives from the window.
struct LoginAttempt {
    LoginInputs* inputs = nullptr;
    QString team;
    QString userId;
    QString password;
    QString serverName;
    QString serverPart;
    // The build label's ":80" switch: a remote data service's address loses its port.
    bool dropPort = false;
    QString passwordForm;
    bool local = false;
    std::optional<Recordset> userRs;
    std::optional<Recordset> teamRs;
};

// The steps of a login share these.
namespace login
{

inline constexpr const char* kStampFormat = "yyyy-MM-dd HH:mm:ss";
QString stamp(const QDateTime& at);

// A column's value as text, empty for null; trimmed.
QString text(const FieldValue& v);
QString trimmed(const FieldValue& v);
// The database server's name as a session keeps it ("XYZ" when the server gives none).
QString serverName(const FieldValue& v);
// A text value fitted to its column.
FieldValue col(const char* table, const char* column, const QString& value);

// The hand-over and team values that a new session starts without.
void ClearTeamValues(SessionState& s);

// Adds the team's parameter row unless one is there, and reads it back in the same call; a
// row left by an earlier attempt is used as it is, never doubled. Empty after a failure.
Recordset AddTeamParameters(SessionState& session, const QString& step, const QString& team,
                            const FieldValue& machineId, const FieldValue& updatedBy,
                            const FieldValue& stamp);

// One Logins row of this attempt: the statement, and AddNewLogin, which sends it.
SqlStatement LoginsInsert(const SessionState& session, const LoginLabels& labels);
void AddNewLogin(SessionState& session, const LoginLabels& labels, LoginScreen& screen);

} // namespace login
} // namespace quorvane::core
