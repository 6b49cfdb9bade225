/*
 * Declares the Logins table and builds the two statements that write to it, an insert at login and
 * an update at log-off. The update finds its row by the machine, the user label and the login
 * time, so both statements must write these values in the same form, which stamp() and day()
 * ensure for the times. StampLogoff() sends the update and adds its time to the session's total.
 */
#include "core/data/logins_journal.h"

#include "core/data/insert.h"
#include "core/data/request_envelope.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

namespace quorvane::core
{

namespace
{
// Drops the milliseconds: 14:05:09.750 becomes "14:05:09".
QString stamp(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString day(const QDateTime& t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

void RegisterLoginsTable(Schema& schema)
{
    TableDecl t;
    t.name = QStringLiteral("Logins");
    t.columns = {
        Id(),
        Stamp("LoginDate"),
        DateCol("DateLockedOut"),
        Txt("MachineID", 50),
        Txt("NomLogiciel", 50),
        Txt("MachineName", 100),
        Txt("UserType", 50),
        // The team code (50), " - " and the user ID (50).
        Txt("ContactNumber", 110),
        Stamp("LogoffDate"),
    };
    // The log-off finds its session by these four columns.
    t.indexes = {
        Index("IX_Logins_Session", {"ContactNumber", "LoginDate", "DateLockedOut", "MachineID"})};
    schema.add(t);
}

SqlStatement NewLoginStatement(const LoginRow& row)
{
    return Insert("Logins")
        .value("LoginDate", stamp(row.loginDateTime))
        .value("DateLockedOut", day(row.loginDateTime))
        .value("MachineID", row.machineID)
        .value("NomLogiciel", QStringLiteral("QZ ") + row.buildLabel)
        .value("MachineName", row.machineLabel)
        .value("UserType", row.userType)
        .value("ContactNumber", row.userLabel);
}

SqlStatement LogoffStatement(const SessionState& s, const QDateTime& now)
{
    // DateLockedOut holds the day of the login, as the insert wrote it, and the label must keep
    // the same " - " between team and user, or no row matches.
    return Update("Logins")
        .set("LogoffDate", stamp(now))
        .where("MachineID", s.SessionMachineID)
        .where("ContactNumber", s.CurrentTeam + QStringLiteral(" - ") + s.CurrentUserID)
        .where("DateLockedOut", day(s.LoginDateTime))
        .where("LoginDate", stamp(s.LoginDateTime));
}

void StampLogoff(SessionState& s)
{
    int elapsed = -2;
    QString label = s.CurrentWindowName;
    try {
        if (s.dataServer)
            s.dataServer->ExecuteSQL(PackSQL(s, LogoffStatement(s, ServerNow(s))), elapsed,
                                     s.UserContactNumber, label);
    } catch (const ProgramEnded&) {
        // Handled ahead of the general case, so that the program's end is passed on and not
        // ignored like a failed update.
        throw;
    } catch (const std::exception&) {
        // The program ends whatever happened to the stamp.
        elapsed = -2;
    }
    // Reached after an ignored failure too, so the caption is refreshed either way.
    s.CumulativeServerMs += elapsed;
    s.TimingCaption = TimingCaption(elapsed, s.CumulativeServerMs);
    if (s.timingCaptionSink)
        s.timingCaptionSink(s.TimingCaption);
}

} // namespace quorvane::core
