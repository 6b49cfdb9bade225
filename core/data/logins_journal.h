#pragma once

#include "core/data/sql_statement.h"

#include <QDateTime>
#include <QString>

namespace quorvane::core
{

class Schema;
struct SessionState;

// The journal of login attempts: one Logins row per attempt that the database answered (a
// session, or a refused or special attempt named by UserType), stamped with its log-off time
// when the user leaves through the log-off dialog. The program never reads it back.
void RegisterLoginsTable(Schema& schema);

// The values of one new Logins row.
struct LoginRow {
    QDateTime loginDateTime; // LoginDateTime of the attempt
    QString machineID;       // SessionMachineID
    QString buildLabel;      // the login window's build label as it stands
    QString machineLabel;    // LoginMachineLabel: ComputerName, a blank and MachineNumber
    QString userType;        // LogUserType
    QString userLabel;       // LoginUserLabel: the team code, " - " and the typed user ID
};
// The insert of that row (LogoffDate left empty); texts are cut to their column's width.
SqlStatement NewLoginStatement(const LoginRow& row);

// The log-off's update of the session's row: LogoffDate set to `now` in the rows of this
// computer's session (MachineID, team and user, login date and time).
SqlStatement LogoffStatement(const SessionState& s, const QDateTime& now);

// Sends the log-off's update once, at ServerNow: no retry and no connection-lost dialog, any
// failure ignored; its time still goes into CumulativeServerMs and the timing caption.
void StampLogoff(SessionState& s);

} // namespace quorvane::core
