#include "core/data/logins_journal.h"

#include "core/data/request_envelope.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"

namespace quorvane::core
{

namespace
{
const QString kTable = QStringLiteral("Logins");

QString cut(const QString& column, const QString& value)
{
    return SqlText(FieldValue(value), Schema::instance().width(kTable, column));
}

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
    t.name = kTable;
    t.columns = {
        Id(),
        Stamp(QStringLiteral("LoginDate")),
        DateCol(QStringLiteral("DateLockedOut")),
        Txt(QStringLiteral("MachineID"), 50),
        Txt(QStringLiteral("NomLogiciel"), 50),
        Txt(QStringLiteral("MachineName"), 100),
        Txt(QStringLiteral("UserType"), 50),
        // The team code (50), " - " and the user ID (50).
        Txt(QStringLiteral("ContactNumber"), 110),
        Stamp(QStringLiteral("LogoffDate")),
    };
    // The log-off finds its session by these four columns.
    t.indexes = {Index(QStringLiteral("IX_Logins_Session"),
                       {QStringLiteral("ContactNumber"), QStringLiteral("LoginDate"),
                        QStringLiteral("DateLockedOut"), QStringLiteral("MachineID")})};
    schema.add(t);
}

SqlStatement NewLoginStatement(const LoginRow& row)
{
    return SqlStatement(
        QStringLiteral(
            "INSERT INTO Logins (LoginDate, DateLockedOut, MachineID, NomLogiciel, MachineName, "
            "UserType, ContactNumber) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {FieldValue(stamp(row.loginDateTime)), FieldValue(day(row.loginDateTime)),
         FieldValue(cut(QStringLiteral("MachineID"), row.machineID)),
         FieldValue(cut(QStringLiteral("NomLogiciel"), QStringLiteral("QZ ") + row.buildLabel)),
         FieldValue(cut(QStringLiteral("MachineName"), row.machineLabel)),
         FieldValue(cut(QStringLiteral("UserType"), row.userType)),
         FieldValue(cut(QStringLiteral("ContactNumber"), row.userLabel))});
}

SqlStatement LogoffStatement(const SessionState& s, const QDateTime& now)
{
    return SqlStatement(
        QStringLiteral("UPDATE Logins SET LogoffDate = ? WHERE MachineID = ? AND ContactNumber = ? "
                       "AND DateLockedOut = ? AND LoginDate = ?"),
        {FieldValue(stamp(now)), FieldValue(cut(QStringLiteral("MachineID"), s.SessionMachineID)),
         FieldValue(cut(QStringLiteral("ContactNumber"),
                        s.CurrentTeam + QStringLiteral(" - ") + s.CurrentUserID)),
         FieldValue(day(s.LoginDateTime)), FieldValue(stamp(s.LoginDateTime))});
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
        throw;
    } catch (const std::exception&) {
        // The program ends whatever happened to the stamp.
        elapsed = -2;
    }
    s.CumulativeServerMs += elapsed;
    s.TimingCaption = TimingCaption(elapsed, s.CumulativeServerMs);
    if (s.timingCaptionSink)
        s.timingCaptionSink(s.TimingCaption);
}

} // namespace quorvane::core
