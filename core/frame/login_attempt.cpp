#include "core/frame/login_attempt.h"

#include "core/data/logins_journal.h"
#include "core/data/request_envelope.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/frame/login_screen.h"
#include "core/values/session_events.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::core::login
{

QString stamp(const QDateTime& at)
{
    return at.toString(QString::fromLatin1(kStampFormat));
}

QString text(const FieldValue& v)
{
    return NullToEmpty(v).toText();
}

QString trimmed(const FieldValue& v)
{
    return NullToEmptyTrim(v);
}

QString serverName(const FieldValue& v)
{
    constexpr int kServerNameWidth = 20;
    const QString name = trimmed(v).left(kServerNameWidth).trimmed();
    return name.isEmpty() ? QStringLiteral("XYZ") : name;
}

FieldValue col(const char* table, const char* column, const QString& value)
{
    return FieldValue(
        SqlText(FieldValue(value),
                Schema::instance().width(QString::fromLatin1(table), QString::fromLatin1(column))));
}

void ClearTeamValues(SessionState& s)
{
    NotifySessionModules(s, SessionMoment::NewSession);
    s.BranchContactType.clear();
    s.TeamEmployerNumber.clear();
    s.TeamAccountingPeriodEnd.clear();
    for (int i = 1; i <= 3; ++i)
        s.TeamWebRoots[size_t(i)].clear();
    s.DocDatabaseName.clear();
    s.DocFtpRootURL.clear();
    s.DocFtpUserID.clear();
    s.DocFtpPassword.clear();
}

Recordset AddTeamParameters(SessionState& session, const QString& step, const QString& team,
                            const FieldValue& machineId, const FieldValue& updatedBy,
                            const FieldValue& stamp)
{
    const SqlStatement insert(
        QStringLiteral("INSERT INTO QuorParameters (NoOrganisme, MachineID, LastUpdatedBy, "
                       "LastUpdatedDate) "
                       "SELECT ?, ?, ?, ? WHERE NOT EXISTS "
                       "(SELECT 1 FROM QuorParameters WHERE NoOrganisme = ?)"),
        {FieldValue(team), machineId, updatedBy, stamp, FieldValue(team)});
    const SqlStatement select(QStringLiteral("SELECT * FROM QuorParameters WHERE NoOrganisme = ?"),
                              {FieldValue(team)});
    ServerCallRetry call(session, step);
    return call.ExecSQLReturnRs(insert, select).value_or(Recordset());
}

SqlStatement LoginsInsert(const SessionState& session, const LoginLabels& labels)
{
    LoginRow row;
    row.loginDateTime = session.LoginDateTime;
    row.machineID = session.SessionMachineID;
    row.buildLabel = labels.build;
    row.machineLabel = labels.machine;
    row.userType = labels.userType;
    row.userLabel = labels.user;
    return NewLoginStatement(row);
}

void AddNewLogin(SessionState& session, const LoginLabels& labels, LoginScreen& screen)
{
    LoginWait wait(screen);
    ServerCallRetry call(session, QStringLiteral("Add new LOGIN"));
    call.ExecuteSQL(LoginsInsert(session, labels));
}

} // namespace quorvane::core::login
