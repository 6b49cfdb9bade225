#include "core/frame/session_filling.h"

#include "core/data/contact_type_table.h"
#include "core/data/server_call.h"
#include "core/frame/login_screen.h"
#include "core/frame/login_settings.h"
#include "core/frame/login_texts.h"
#include "core/values/machine_identification.h"
#include "core/values/messages.h"
#include "core/values/password_protection.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"

namespace quorvane::core
{

int ChooseComputerSlot(const Recordset& user, int row, qint32 machineNumber)
{
    const QString number = QString::number(machineNumber);
    const auto at = [&](const char* group, int n) {
        return user.value(row, QString::fromLatin1(group) + QString::number(n));
    };
    for (int n = 1; n <= 6; ++n) {
        QString stored = login::text(at("MachineID", n));
        // A stored value with a description before the number holds it at characters 20 to 69.
        if (stored.size() >= 3 && stored.at(2) == QLatin1Char(' '))
            stored = stored.mid(19, 50);
        if (TrimBlanks(stored) == number)
            return n;
    }
    for (int n = 1; n <= 6; ++n) {
        if (login::text(at("MachineID", n)).isEmpty())
            return n;
    }
    int best = 0;
    QString bestDate;
    for (int n = 1; n <= 6; ++n) {
        const FieldValue access = at("AccessTo", n);
        const FieldValue date = at("LoginDate", n);
        if (access.isNull() || access.isEmpty() || date.isNull() || date.isEmpty())
            continue;
        const QString d = FormatDateTimeSql(date);
        if (access.toInteger() != 0 || d.isEmpty())
            continue;
        if (best == 0 || d > bestDate) {
            best = n;
            bestDate = d;
        }
    }
    return best;
}

DocumentStore SplitDocumentStore(const QString& value)
{
    DocumentStore store;
    const qsizetype a = value.indexOf(QLatin1Char('['));
    const qsizetype b = value.indexOf(QLatin1Char(']'));
    const qsizetype c = value.indexOf(QLatin1Char('|'));
    if (a < 0 || b < 0 || c < 0 || !(a < b && b < c))
        return store;
    store.databaseName = value.left(a);
    store.ftpRootUrl = value.mid(a + 1, b - a - 1);
    store.ftpUserId = value.mid(b + 1, c - b - 1);
    // The protected form of a password of up to 44 bytes fits the 99 characters read here.
    store.ftpPassword = UnprotectCredential(value.mid(c + 1, 99));
    return store;
}

SessionFilling::SessionFilling(SessionState& session, LoginScreen& screen, LoginLabels& labels)
    : session_(session), screen_(screen), labels_(labels)
{
}

LoginResult SessionFilling::run(LoginAttempt& a)
{
    const Recordset& user = *a.userRs;
    const auto u = [&](const QString& c) { return user.value(0, c); };

    // 1. The user's values, kept aside until the computer is accepted.
    const QString dbServerName = login::serverName(u(QStringLiteral("DBServerName")));
    const QString userId = login::text(u(QStringLiteral("UserID")));
    const int employeeId = int(login::trimmed(u(QStringLiteral("ID"))).toLongLong());
    const QString permissions = PadPermissions(login::text(u(QStringLiteral("Permissions"))));
    const QString branch = login::text(u(QStringLiteral("Succursale")));
    const QString categories = login::trimmed(u(QStringLiteral("ActivityCategories")));
    const QString first = login::trimmed(u(QStringLiteral("eFirstName")));
    const QString last = login::trimmed(u(QStringLiteral("eContactName")));
    const QString fullName = TrimBlanks(first + QLatin1Char(' ') + last);
    const QString lastFirst = TrimBlanks(last + QStringLiteral(", ") + first);

    // 2. and 3. The computer slot and the access.
    const int slot = ChooseComputerSlot(user, 0, session_.MachineNumber);
    const bool all = u(QStringLiteral("AccessToAll")).toInteger() != 0;
    const bool accepted =
        all || (slot > 0 && u(QStringLiteral("AccessTo") + QString::number(slot)).toInteger() != 0);
    labels_.userType =
        accepted ? session_.ConnectionMode + (all ? QStringLiteral("-ALL") : QStringLiteral("-VPN"))
                 : QStringLiteral("Invalid MachineID");

    // 4. The time that dates a team row created below.
    const QString now = login::stamp(ServerNow(session_));

    // 5. The session's journal row and the computer slot, in one batch.
    SqlBatch journal{login::LoginsInsert(session_, labels_)};
    if (slot > 0) {
        const QString n = QString::number(slot);
        journal.append(SqlStatement(
            QStringLiteral("UPDATE Employes SET MachineID%1 = ?, LoginDate%1 = ?, WindowsID%1 = ? "
                           "WHERE ID = ? AND NoOrganisme = ?")
                .arg(n),
            {FieldValue(QString::number(session_.MachineNumber)),
             FieldValue(login::stamp(session_.LoginDateTime)),
             login::col("Employes", "WindowsID1",
                        session_.ComputerName + QStringLiteral(" - ") + WindowsUserName()),
             FieldValue(employeeId), FieldValue(a.team)}));
    }
    {
        ServerCallRetry call(session_, QStringLiteral("Update Logins/Employes"));
        call.ExecuteSQL(journal);
    }

    // 6. A computer the user may not use.
    if (!accepted) {
        PlaySoundFile(QString::fromLatin1(kSoundExclamation));
        ShowMessage(LoginTextFor(session_, LoginText::ComputerRefused), MsgIcon::Information);
        return {LoginOutcome::ComputerRefused, LoginField::None};
    }

    // The team's row, created when the team has none; without it no session can open, so the
    // session's values change only once it is there.
    Recordset team = a.teamRs.value_or(Recordset());
    if (team.isEmpty()) {
        team = login::AddTeamParameters(
            session_, QStringLiteral("Add QuorParameters2"), a.team,
            login::col("QuorParameters", "MachineID", session_.SessionMachineID),
            login::col("QuorParameters", "LastUpdatedBy", a.userId), FieldValue(now));
    }
    if (team.isEmpty()) {
        ShowMessage(LoginTextFor(session_, LoginText::TeamRowUnavailable), MsgIcon::Critical);
        return {LoginOutcome::TeamRowUnavailable, LoginField::None};
    }

    // 7. The computer is accepted: a fresh start for every team value.
    session_.LoginPending = false;
    login::ClearTeamValues(session_);
    SetContactTypeNames(session_, a.inputs->french);

    // 8. The identity.
    session_.DbServerName = dbServerName;
    session_.CurrentTeam = a.team;
    session_.CurrentUserID = userId;
    session_.RoleUserID = userId;
    session_.UserContactNumber = a.team + QStringLiteral(" QuorMember ") + userId;
    session_.UserEContactNumber = session_.UserContactNumber;
    session_.UserEmployeeID = employeeId;
    session_.UserPermissions = permissions;
    session_.SessionBranch = branch;
    session_.UserActivityCategories = categories;
    session_.UserFullName = fullName;
    session_.UserNameLastFirst = lastFirst;

    // 9. The team's values.
    const auto p = [&](const QString& c) { return team.value(0, c); };
    session_.TeamParametersID = int(login::trimmed(p(QStringLiteral("ID"))).toLongLong());
    session_.BranchContactType = login::trimmed(p(QStringLiteral("SuccursalesContactType")));
    session_.TeamEmployerNumber = login::text(p(QStringLiteral("EmployerNumber")));
    session_.TeamAccountingPeriodEnd = FormatDateSql(p(QStringLiteral("AccountingPeriodEnd")));
    const DocumentStore store = SplitDocumentStore(login::text(p(QStringLiteral("FTP_BDD1"))));
    session_.DocDatabaseName = store.databaseName;
    session_.DocFtpRootURL = store.ftpRootUrl;
    session_.DocFtpUserID = store.ftpUserId;
    // Held protected; a transfer decrypts it for its own use only.
    session_.DocFtpPassword = ProtectCredential(store.ftpPassword);
    for (int i = 1; i <= 3; ++i)
        session_.TeamWebRoots[size_t(i)] =
            login::trimmed(p(QStringLiteral("WebRoot") + QString::number(i)));
    ApplyTeamContactNames(session_, team, 0);

    // 10. The rights onto the menus.
    screen_.applyMenuPermissions();

    // 11. and 12. The settings, and the session is open.
    LoginSettings::save(a.inputs->french, a.serverName, a.team, session_.ServerAddressInfo,
                        session_.CurrentUserID);
    session_.LoggedIn = true;
    screen_.processEvents();
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    return {LoginOutcome::LoggedIn, LoginField::None};
}

} // namespace quorvane::core
