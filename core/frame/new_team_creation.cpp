#include "core/frame/new_team_creation.h"

#include "core/data/contact_type_table.h"
#include "core/data/server_call.h"
#include "core/frame/login_screen.h"
#include "core/frame/login_texts.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"

namespace quorvane::core
{

namespace
{
struct StandardActivity {
    const char* number;
    const char* name;
};
constexpr StandardActivity kStandardActivities[] = {
    {"A0001", "Travail de Bureau"}, {"A0002", "Formation Reçue"},
    {"A0003", "Congé Férié"},       {"A0004", "Vacances"},
    {"A0005", "Maladie"},           {"A0006", "Absent avec solde"},
    {"A0007", "Absent sans solde"}, {"A0008", "Absent - SurTemps Repris"},
};

} // namespace

NewTeamCreation::NewTeamCreation(SessionState& session, LoginScreen& screen, LoginLabels& labels)
    : session_(session), screen_(screen), labels_(labels)
{
}

LoginResult NewTeamCreation::run(LoginAttempt& a, const QString& formerCaption)
{
    const auto t = [&](LoginText id) { return LoginTextFor(session_, id); };
    screen_.showProgress(t(LoginText::CreatingTeam));
    screen_.processEvents();
    screen_.setMainCaption(t(LoginText::CreatingTeamCaption).arg(a.team));

    const auto failed = [&]() {
        screen_.hideProgress();
        screen_.setMainCaption(formerCaption);
        ShowMessage(t(LoginText::TeamNotCreated), MsgIcon::Critical, MsgButtons::Ok,
                    QString::fromLatin1(kSoundExclamation));
        return LoginResult{LoginOutcome::TeamNotCreated, LoginField::Team};
    };

    // One time stamp for every row of the new team.
    const QString stamp = login::stamp(ServerNow(session_));
    const FieldValue machineId =
        login::col("QuorParameters", "MachineID", session_.SessionMachineID);
    const FieldValue updatedBy = login::col("QuorParameters", "LastUpdatedBy", a.userId);

    const Recordset team =
        login::AddTeamParameters(session_, QStringLiteral("Add QuorParameters1"), a.team, machineId,
                                 updatedBy, FieldValue(stamp));
    if (team.isEmpty())
        return failed();
    const int parametersId = int(login::trimmed(team.value(0, QStringLiteral("ID"))).toLongLong());

    // The administrator and the standard activities, all or nothing.
    SqlBatch batch;
    batch.append(SqlStatement(
        QStringLiteral(
            "INSERT INTO Employes (LastUpdatedDate, MachineID, LastUpdatedBy, UserID, "
            "eContactNumber, "
            "NoOrganisme, Permissions, ActiveUntilDate, EncryptedPCode, LoginDate1, WindowsID1, "
            "AccessToAll, Actif) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {FieldValue(stamp), login::col("Employes", "MachineID", session_.SessionMachineID),
         login::col("Employes", "LastUpdatedBy", a.userId),
         login::col("Employes", "UserID", a.userId),
         login::col("Employes", "eContactNumber", session_.UserContactNumber),
         login::col("Employes", "NoOrganisme", a.team), FieldValue(NewTeamAdministratorRights()),
         FieldValue(QStringLiteral("2099-01-01")), FieldValue(a.passwordForm),
         FieldValue(login::stamp(session_.LoginDateTime)),
         login::col("Employes", "WindowsID1", labels_.machine), FieldValue(1), FieldValue(1)}));
    for (const StandardActivity& activity : kStandardActivities) {
        batch.append(SqlStatement(
            QStringLiteral("INSERT INTO Groups (LastUpdatedDate, MachineID, LastUpdatedBy, "
                           "NoOrganisme, GroupNumber, "
                           "GroupName, GroupType, EndDate) VALUES (?, ?, ?, ?, ?, ?, ?, NULL)"),
            {FieldValue(stamp), login::col("Groups", "MachineID", session_.SessionMachineID),
             login::col("Groups", "LastUpdatedBy", a.userId),
             login::col("Groups", "NoOrganisme", a.team),
             FieldValue(QString::fromLatin1(activity.number)),
             FieldValue(QString::fromUtf8(activity.name)),
             FieldValue(QStringLiteral("Administration"))}));
    }
    {
        ServerCallRetry call(session_, QStringLiteral("Insérer Activités standard"));
        call.ExecuteSQL(batch);
        if (!call.ok())
            return failed();
    }

    // The new user's row key, for the windows that address the user's own row, and the server's
    // name, as a later login reads them: the user window that opens next offers the local
    // database's panel only on the computer that holds the data file.
    int employeeId = 0;
    QString dbServerName = QStringLiteral("XYZ");
    {
        ServerCallRetry call(session_, QStringLiteral("Select Employes ID"));
        const std::optional<Recordset> row = call.ReturnRs(SqlStatement(
            QStringLiteral("SELECT ID, quor_server_name() AS DBServerName FROM Employes "
                           "WHERE NoOrganisme = ? AND eContactNumber = ?"),
            {FieldValue(a.team), FieldValue(session_.UserContactNumber)}));
        if (row && !row->isEmpty()) {
            employeeId = int(row->value(0, 0).toInteger());
            dbServerName = login::serverName(row->value(0, 1));
        }
    }
    screen_.hideProgress();
    screen_.processEvents();

    // The session of the new team's administrator; nothing of a former session stays.
    session_.LoginPending = false;
    labels_.userType = QStringLiteral("NewTeam");
    login::AddNewLogin(session_, labels_, screen_);

    login::ClearTeamValues(session_);
    session_.SessionBranch.clear();
    session_.UserActivityCategories.clear();
    SetContactTypeNames(session_, a.inputs->french);
    session_.UserPermissions = NewTeamAdministratorRights();
    session_.TeamParametersID = parametersId;
    session_.DbServerName = dbServerName;
    session_.CurrentTeam = a.team;
    session_.CurrentUserID = a.userId;
    session_.RoleUserID = a.userId;
    session_.UserContactNumber = a.team + QStringLiteral(" QuorMember ") + a.userId;
    session_.UserEContactNumber = session_.UserContactNumber;
    session_.UserEmployeeID = employeeId;
    session_.UserFullName = QStringLiteral("NONE");
    session_.UserNameLastFirst = QStringLiteral(",");

    ShowMessage(t(LoginText::Welcome).arg(a.team, a.userId), MsgIcon::Information, MsgButtons::Ok,
                QString(), t(LoginText::WelcomeTitle));

    session_.LoggedIn = true;
    // The new administrator's own rights replace whatever a former session left on the menus.
    screen_.applyMenuPermissions();
    screen_.showNewTeamMenus();
    screen_.processEvents();
    return {LoginOutcome::TeamCreated, LoginField::None};
}

} // namespace quorvane::core
