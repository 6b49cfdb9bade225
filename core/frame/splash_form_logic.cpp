#include "core/frame/splash_form_logic.h"

#include "core/data/contact_type_table.h"
#include "core/data/logins_journal.h"
#include "core/data/request_envelope.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/data/sql_data_server.h"
#include "core/frame/local_engine_setup.h"
#include "core/frame/login_texts.h"
#include "core/frame/mdi_form1_logic.h"
#include "core/frame/server_list_notice.h"
#include "core/values/deployment_settings.h"
#include "core/values/machine_identification.h"
#include "core/values/messages.h"
#include "core/values/password_protection.h"
#include "core/values/platform.h"
#include "core/values/rights_string.h"
#include "core/values/session_events.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/tick_counter.h"
#include "core/values/value_routines.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QThread>

namespace quorvane::core
{

namespace
{
// The hand-over and team values that a new session starts without.
void clearTeamValues(SessionState& s)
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

// Adds the team's parameter row unless one is there, and reads it back in the same call; a
// row left by an earlier attempt is used as it is, never doubled.
Recordset addTeamParameters(SessionState& session, const QString& step, const QString& team,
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
} // namespace

namespace
{

constexpr int kInputWidth = 50;
constexpr int kDelayFirst = 250;
constexpr int kDelayCap = 30000;
constexpr int kDelayNotice = 5000;
constexpr int kServerNameWidth = 20;

const QString kStamp = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDate = QStringLiteral("yyyy-MM-dd");

SplashFormLogic::Waiter& waiter()
{
    static SplashFormLogic::Waiter w;
    return w;
}
SplashFormLogic::ComputerNameSource& computerNameSource()
{
    static SplashFormLogic::ComputerNameSource s;
    return s;
}

QString text(const FieldValue& v)
{
    return NullToEmpty(v).toText();
}
QString trimmed(const FieldValue& v)
{
    return NullToEmptyTrim(v);
}

bool holdsForbidden(const QString& s)
{
    return s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char('\'')) ||
           s.contains(QLatin1Char('"'));
}

// Trimmed, with "È" and "É" written "E".
QString cleanInput(const QString& s)
{
    QString t = TrimBlanks(s);
    t.replace(QChar(0x00C8), QLatin1Char('E'));
    t.replace(QChar(0x00C9), QLatin1Char('E'));
    return t;
}

bool isDeveloperMachine(const QString& computerName)
{
    for (const QString& entry :
         DeploymentSettings::instance().list(QStringLiteral("DeveloperMachines"))) {
        const QString e = entry.toUpper();
        if (e == computerName || (e.size() == 4 && computerName.left(4) == e))
            return true;
    }
    return false;
}

QString firstHostedServer()
{
    const QStringList hosted = DeploymentSettings::instance().list(QStringLiteral("HostedServers"));
    return hosted.isEmpty() ? QString() : hosted.first().toUpper();
}

QString hostedDatabaseName()
{
    const QString n =
        DeploymentSettings::instance().value(QStringLiteral("HostedDatabaseName")).trimmed();
    return n.isEmpty() ? QStringLiteral("QuorvaneDB") : n;
}

// A text value fitted to its column.
FieldValue col(const char* table, const char* column, const QString& value)
{
    return FieldValue(
        SqlText(FieldValue(value),
                Schema::instance().width(QString::fromLatin1(table), QString::fromLatin1(column))));
}

// The columns of a user's row that the login reads; the password form stays in the database.
QString userColumns()
{
    QStringList cols = {QStringLiteral("ID"),
                        QStringLiteral("UserID"),
                        QStringLiteral("Permissions"),
                        QStringLiteral("Succursale"),
                        QStringLiteral("ActivityCategories"),
                        QStringLiteral("eFirstName"),
                        QStringLiteral("eContactName"),
                        QStringLiteral("AccessToAll")};
    for (const char* group : {"MachineID", "AccessTo", "LoginDate", "WindowsID"}) {
        for (int n = 1; n <= 6; ++n)
            cols.append(QString::fromLatin1(group) + QString::number(n));
    }
    return cols.join(QStringLiteral(", "));
}

struct BusyPointer {
    BusyPointer()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyPointer()
    {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        // Message boxes on the way may already have put the arrow back.
        for (int i = 0; i < 8 && QGuiApplication::overrideCursor(); ++i)
            QGuiApplication::restoreOverrideCursor();
    }
};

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

// The values one attempt derives from the window.
struct SplashFormLogic::Attempt {
    LoginInputs* inputs = nullptr;
    QString team;
    QString userId;
    QString password;
    QString serverName;
    QString serverPart;
    QString passwordForm;
    bool local = false;
    std::optional<Recordset> userRs;
    std::optional<Recordset> teamRs;
};

int ChooseComputerSlot(const Recordset& user, int row, qint32 machineNumber)
{
    const QString number = QString::number(machineNumber);
    const auto at = [&](const char* group, int n) {
        return user.value(row, QString::fromLatin1(group) + QString::number(n));
    };
    for (int n = 1; n <= 6; ++n) {
        QString stored = text(at("MachineID", n));
        // A stored value with a description before the number holds it at characters 20 to 69.
        if (stored.size() >= 3 && stored.at(2) == QLatin1Char(' '))
            stored = stored.mid(19, 50);
        if (TrimBlanks(stored) == number)
            return n;
    }
    for (int n = 1; n <= 6; ++n) {
        if (text(at("MachineID", n)).isEmpty())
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

SplashFormLogic::SplashFormLogic(SessionState& session, LoginHooks hooks)
    : session_(session), hooks_(std::move(hooks))
{
}

void SplashFormLogic::SetWaiter(Waiter w)
{
    waiter() = std::move(w);
}
void SplashFormLogic::SetComputerNameSource(ComputerNameSource s)
{
    computerNameSource() = std::move(s);
}

QString SplashFormLogic::ThisComputerName()
{
    return computerNameSource() ? computerNameSource()() : LocalComputerName();
}

void SplashFormLogic::load()
{
    session_.ComputerName = ThisComputerName();
    loginDelayMs_ = 0;
    NotifySessionModules(session_, SessionMoment::LoginWindowLoaded);
    activated_ = false;
}

void SplashFormLogic::setLanguage(bool french)
{
    for (int m = 1; m <= 12; ++m)
        session_.MonthNames[size_t(m)] = MonthLabel(m, french);
    session_.UiLanguage = french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
    session_.MsgOutOfMemory = LoginTextIn(LoginText::OutOfMemory, french);
    session_.MsgReinstallRequired = LoginTextIn(LoginText::ReinstallRequired, french);
    session_.MsgInvalidDate = LoginTextIn(LoginText::InvalidDate, french);
}

QString SplashFormLogic::windowCaption() const
{
    return LoginTextFor(session_, LoginText::WindowCaption).arg(session_.ComputerName);
}

bool SplashFormLogic::isHostedEntry(const QStringList& servers, int index) const
{
    const QString hosted = firstHostedServer();
    return index == 0 && !servers.isEmpty() && !hosted.isEmpty() &&
           servers.first().toUpper() == hosted;
}

std::optional<LoginActivation> SplashFormLogic::activate()
{
    session_.CurrentWindowName = QStringLiteral("Splash");
    if (activated_)
        return std::nullopt;
    activated_ = true;

    LoginActivation plan;
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    settings.beginGroup(QStringLiteral("Login"));
    const QString parameters =
        settings.value(QStringLiteral("Parameters"), QStringLiteral("0")).toString();
    if (parameters == QLatin1String("FR"))
        plan.french = true;
    else if (parameters == QLatin1String("EN"))
        plan.french = false;
    if (plan.french)
        session_.UiLanguage = *plan.french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");

    session_.ComputerName = ThisComputerName();

    const QString hosted = firstHostedServer();
    if (!hosted.isEmpty())
        plan.servers.append(hosted);
    if (QDir(ProgramPath(QStringLiteral("MSDE2000"))).exists() && !session_.ComputerName.isEmpty())
        plan.servers.append(session_.ComputerName);

    ShowBuildNotice(session_, buildLabel_);

    const QString lastServer =
        settings.value(QStringLiteral("LastServer"), QStringLiteral("0")).toString();
    if (lastServer == QLatin1String("0")) {
        plan.serverIndex = int(plan.servers.size()) - 1;
    } else {
        const QString upper = lastServer.toUpper();
        if (plan.servers.isEmpty() ||
            (plan.servers.first().toUpper() != upper && plan.servers.last().toUpper() != upper))
            plan.servers.append(lastServer);
        for (int i = 0; i < plan.servers.size(); ++i) {
            if (plan.servers.at(i).toUpper() == upper) {
                plan.serverIndex = i;
                break;
            }
        }
    }

    const QString lastTeam =
        settings.value(QStringLiteral("LastTeam"), QStringLiteral("0")).toString();
    if (lastTeam == QLatin1String("0")) {
        plan.focus = LoginField::Team;
    } else {
        plan.team = lastTeam;
        plan.userId = settings.value(QStringLiteral("LastUserID"), QString()).toString();
        plan.focus = plan.userId.isEmpty() ? LoginField::UserId : LoginField::Password;
    }
    return plan;
}

void SplashFormLogic::toggleBuildSuffix()
{
    if (buildLabel_.endsWith(QLatin1String(":80")))
        buildLabel_.chop(3);
    else
        buildLabel_ += QStringLiteral(":80");
}

LoginClosing SplashFormLogic::closing(const QString& serverText) const
{
    LoginClosing c;
    if (session_.LoginPending) {
        c.endProgram = true;
        return c;
    }
    c.showStartPage = !session_.LoggedIn;
    c.mainCaption = main_window::SessionCaption(session_, serverText);
    return c;
}

void SplashFormLogic::progress(const QString& t)
{
    if (hooks_.showProgress)
        hooks_.showProgress(t);
    processEvents();
}

void SplashFormLogic::hideProgress()
{
    if (hooks_.hideProgress)
        hooks_.hideProgress();
}

void SplashFormLogic::processEvents()
{
    if (hooks_.processEvents)
        hooks_.processEvents();
}

LoginResult SplashFormLogic::refuse(LoginField focus, const QString& message)
{
    ShowMessage(message, MsgIcon::Warning);
    return {LoginOutcome::InputRefused, focus};
}

LoginResult SplashFormLogic::accept(LoginInputs& inputs)
{
    // 1. Language and the built-in display names of the contact types.
    session_.UiLanguage = inputs.french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
    FillTypeDisplayNames(session_, inputs.french);

    // 2. Clean-up, shown back in the boxes.
    inputs.userId = cleanInput(inputs.userId);
    inputs.password = cleanInput(inputs.password);
    inputs.team = cleanInput(inputs.team);

    // 3. Checks.
    const auto t = [&](LoginText id) { return LoginTextFor(session_, id); };
    const QString ending = t(LoginText::BadCharactersEnding);
    if (TrimBlanks(inputs.serverName).isEmpty())
        return refuse(LoginField::Team, t(LoginText::ServerMissing));
    if (inputs.team.isEmpty())
        return refuse(LoginField::Team, t(LoginText::TeamMissing));
    if (inputs.userId.isEmpty())
        return refuse(LoginField::UserId, t(LoginText::UserIdMissing));
    if (inputs.password.isEmpty())
        return refuse(LoginField::Password, t(LoginText::PasswordMissing));
    if (holdsForbidden(inputs.team))
        return refuse(LoginField::Team, t(LoginText::TeamBadCharacters) + ending);
    if (holdsForbidden(inputs.userId))
        return refuse(LoginField::Team, t(LoginText::UserIdBadCharacters) + ending);
    if (holdsForbidden(inputs.password))
        return refuse(LoginField::Team, t(LoginText::PasswordBadCharacters) + ending);

    // 4. The attempt begins; a refused login before it makes this one wait.
    NotifySessionModules(session_, SessionMoment::LoginAttemptStarted);
    session_.LoginPending = true;
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    if (loginDelayMs_ > 0) {
        if (waiter())
            waiter()(loginDelayMs_);
        else
            QThread::msleep(ulong(loginDelayMs_));
        if (loginDelayMs_ > kDelayNotice)
            ShowMessage(t(LoginText::PleaseWait), MsgIcon::None);
    }

    // 5. This computer.
    const MachineDescription machine = DescribeMachine(session_.ComputerName);
    session_.MachineNumber = machine.MachineNumber;
    session_.SessionMachineID = machine.SessionMachineID;
    loginMachineLabel_ = machine.LoginMachineLabel;

    // 6. Timing item on the development computers.
    if (isDeveloperMachine(session_.ComputerName)) {
        session_.CumulativeServerMs = 0;
        session_.TimingCaption = QStringLiteral("0 ms");
        if (session_.timingCaptionSink)
            session_.timingCaptionSink(session_.TimingCaption);
        if (hooks_.setTimingVisible)
            hooks_.setTimingVisible(true);
    }

    // 7. The values of the attempt.
    Attempt a;
    a.inputs = &inputs;
    a.team = RemoveAccents(FieldValue(inputs.team)).left(kInputWidth).toUpper();
    a.userId = inputs.userId.left(kInputWidth);
    a.password = inputs.password.left(kInputWidth).toUpper();
    a.serverName = TrimBlanks(inputs.serverName).toUpper();
    a.passwordForm = EncryptPCode(a.password, a.team);

    // 8. Connection mode.
    if (!a.serverName.contains(QLatin1Char('.'))) {
        session_.ConnectionMode = QStringLiteral("LAN");
        a.serverPart = a.serverName;
    } else {
        session_.ConnectionMode = QStringLiteral("NET");
        a.serverPart = QStringLiteral("(local)");
    }

    // 9. Team codes kept for another version of the program.
    if (DeploymentSettings::instance().matchesPrefix(QStringLiteral("ReservedTeamPrefixes"),
                                                     a.team)) {
        ShowMessage(t(LoginText::ReservedTeam), MsgIcon::Critical);
        return {LoginOutcome::ReservedTeam, LoginField::Team};
    }

    // 10. Database name.
    session_.DatabaseName = QStringLiteral("QuorvaneDB");
    const QString alias =
        DeploymentSettings::instance().value(QStringLiteral("DevelopmentServerAlias")).trimmed();
    if (!alias.isEmpty() && a.serverName == alias.toUpper() &&
        isDeveloperMachine(session_.ComputerName)) {
        a.serverPart = session_.ComputerName;
        session_.DatabaseName = hostedDatabaseName();
    }
    if (!firstHostedServer().isEmpty() && a.serverName == firstHostedServer())
        session_.DatabaseName = hostedDatabaseName();

    // 11. Request prefix and the data access.
    if (!prepareConnection(a)) {
        ShowMessage(t(LoginText::ServerNameUnusable), MsgIcon::Critical);
        return {LoginOutcome::ServerNameUnusable, LoginField::Server};
    }

    // 12. to 14. The local data file.
    BusyPointer busy;
    if (a.local) {
        const LocalSetupResult setup =
            SetUpLocalEngine(session_, [this](const QString& status) { progress(status); });
        if (setup == LocalSetupResult::EngineMissing)
            return {LoginOutcome::LocalEngineMissing, LoginField::None};
        if (setup == LocalSetupResult::Failed)
            return {LoginOutcome::LocalSetupFailed, LoginField::Server};
    }
    hideProgress();
    processEvents();

    // 15. The user's contact number and the journal's label.
    session_.UserContactNumber = a.team + QStringLiteral(" QuorMember ") + a.userId;
    loginUserLabel_ = a.team + QStringLiteral(" - ") + a.userId;

    // 16. to 19. The first request.
    const LoginResult first = firstRequest(a);
    if (first.outcome == LoginOutcome::ServerNotAnswering)
        return first;

    // 20. The user's row, or none.
    if (a.userRs && !a.userRs->isEmpty())
        return userFound(a);
    return userMissing(a, inputs);
}

bool SplashFormLogic::prepareConnection(Attempt& a)
{
    if (const auto table = ScrambleTable::fromHex(
            DeploymentSettings::instance().value(QStringLiteral("ScrambleTable"))))
        session_.scrambleTable = *table;
    else if (!session_.scrambleTable.isValid())
        session_.scrambleTable = ScrambleTable::generate();

    // A server name is one name: ";" or "=" would add keys of its own to the connection.
    if (a.serverPart.contains(QLatin1Char(';')) || a.serverPart.contains(QLatin1Char('=')))
        return false;

    // The typed name in upper case against this computer's name.
    a.local = session_.ConnectionMode == QLatin1String("LAN") && !session_.ComputerName.isEmpty() &&
              a.serverName == session_.ComputerName.toUpper();
    QString connection;
    if (a.local) {
        // SQLite has no login: the data file is named by the database alone.
        connection =
            QStringLiteral("Server=%1;Database=%2").arg(a.serverPart, session_.DatabaseName);
    } else {
        QString middle;
        try {
            middle = UnscrambleHex(
                DeploymentSettings::instance().value(QStringLiteral("ConnectionStringMiddle")),
                session_.scrambleTable);
        } catch (const std::exception&) {
            // A middle part that does not decode names no database; the request fails.
            middle.clear();
        }
        connection = QStringLiteral("Server=") + a.serverPart + QLatin1Char(';') + middle +
                     session_.DatabaseName;
    }
    try {
        session_.RequestPrefix =
            ScrambleToHex(connection, session_.scrambleTable) + QStringLiteral(";;");
    } catch (const std::exception&) {
        return false;
    }

    if (session_.ConnectionMode == QLatin1String("LAN")) {
        SqlDataServer::Options options;
        options.table = session_.scrambleTable;
        options.localServerName = session_.ComputerName;
        session_.dataServer = std::make_shared<SqlDataServer>(options);
    } else {
        // The remote data service is not part of this build: the first request meets no
        // data access and ends through the connection-lost dialog.
        session_.dataServer.reset();
    }
    return true;
}

LoginResult SplashFormLogic::firstRequest(Attempt& a)
{
    const SqlStatement teamQuery(
        QStringLiteral("SELECT * FROM QuorParameters WHERE NoOrganisme = ?"), {FieldValue(a.team)});
    const SqlStatement userQuery(
        QStringLiteral("SELECT %1, quor_server_name() AS DBServerName FROM Employes "
                       "WHERE Employes.eContactNumber = ? AND Employes.NoOrganisme = ? "
                       "AND Employes.Actif <> 0 AND Employes.ActiveUntilDate >= ? "
                       "AND Employes.EncryptedPCode = ?")
            .arg(userColumns()),
        {FieldValue(session_.UserContactNumber), FieldValue(a.team),
         FieldValue(QDate::currentDate().toString(kDate)), FieldValue(a.passwordForm)});

    ServerCallRetry call(session_, QStringLiteral("Select Employes, QuorParameters"));
    session_.ServerClockBase = call.ReturnTwoRs(userQuery, teamQuery, a.userRs, a.teamRs);
    session_.ServerClockTick = TickCount();
    session_.LoginDateTime = session_.ServerClockBase;
    if (!call.ok()) {
        // Without a data access the call has already said that the server does not answer.
        if (session_.dataServer)
            ShowMessage(LoginTextFor(session_, LoginText::ServerNotAnswering), MsgIcon::Critical);
        return {LoginOutcome::ServerNotAnswering, LoginField::Server};
    }
    return {LoginOutcome::LoggedIn, LoginField::None};
}

SqlStatement SplashFormLogic::loginsInsert() const
{
    LoginRow row;
    row.loginDateTime = session_.LoginDateTime;
    row.machineID = session_.SessionMachineID;
    row.buildLabel = buildLabel_;
    row.machineLabel = loginMachineLabel_;
    row.userType = logUserType_;
    row.userLabel = loginUserLabel_;
    return NewLoginStatement(row);
}

void SplashFormLogic::addNewLogin()
{
    BusyPointer busy;
    ServerCallRetry call(session_, QStringLiteral("Add new LOGIN"));
    call.ExecuteSQL(loginsInsert());
}

void SplashFormLogic::saveSettings(const Attempt& a) const
{
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    settings.beginGroup(QStringLiteral("Login"));
    settings.setValue(QStringLiteral("Parameters"),
                      a.inputs->french ? QStringLiteral("FR") : QStringLiteral("EN"));
    settings.setValue(QStringLiteral("LastServer"), a.serverName);
    settings.setValue(QStringLiteral("LastTeam"), a.team);
    settings.setValue(QStringLiteral("LastServerIP"), session_.ServerAddressInfo);
    settings.setValue(QStringLiteral("LastUserID"), session_.CurrentUserID);
    settings.endGroup();
    settings.sync();
}

LoginResult SplashFormLogic::userFound(Attempt& a)
{
    const Recordset& user = *a.userRs;
    const auto u = [&](const QString& c) { return user.value(0, c); };

    // 1. The user's values, kept aside until the computer is accepted.
    QString dbServerName =
        trimmed(u(QStringLiteral("DBServerName"))).left(kServerNameWidth).trimmed();
    if (dbServerName.isEmpty())
        dbServerName = QStringLiteral("XYZ");
    const QString userId = text(u(QStringLiteral("UserID")));
    const int employeeId = int(trimmed(u(QStringLiteral("ID"))).toLongLong());
    const QString permissions = PadPermissions(text(u(QStringLiteral("Permissions"))));
    const QString branch = text(u(QStringLiteral("Succursale")));
    const QString categories = trimmed(u(QStringLiteral("ActivityCategories")));
    const QString first = trimmed(u(QStringLiteral("eFirstName")));
    const QString last = trimmed(u(QStringLiteral("eContactName")));
    const QString fullName = TrimBlanks(first + QLatin1Char(' ') + last);
    const QString lastFirst = TrimBlanks(last + QStringLiteral(", ") + first);

    // 2. and 3. The computer slot and the access.
    const int slot = ChooseComputerSlot(user, 0, session_.MachineNumber);
    const bool all = u(QStringLiteral("AccessToAll")).toInteger() != 0;
    const bool accepted =
        all || (slot > 0 && u(QStringLiteral("AccessTo") + QString::number(slot)).toInteger() != 0);
    logUserType_ =
        accepted ? session_.ConnectionMode + (all ? QStringLiteral("-ALL") : QStringLiteral("-VPN"))
                 : QStringLiteral("Invalid MachineID");

    // 4. The time that dates a team row created below.
    const QString now = ServerNow(session_).toString(kStamp);

    // 5. The session's journal row and the computer slot, in one batch.
    SqlBatch journal{loginsInsert()};
    if (slot > 0) {
        const QString n = QString::number(slot);
        journal.append(SqlStatement(
            QStringLiteral("UPDATE Employes SET MachineID%1 = ?, LoginDate%1 = ?, WindowsID%1 = ? "
                           "WHERE ID = ? AND NoOrganisme = ?")
                .arg(n),
            {FieldValue(QString::number(session_.MachineNumber)),
             FieldValue(session_.LoginDateTime.toString(kStamp)),
             col("Employes", "WindowsID1",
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
        team = addTeamParameters(session_, QStringLiteral("Add QuorParameters2"), a.team,
                                 col("QuorParameters", "MachineID", session_.SessionMachineID),
                                 col("QuorParameters", "LastUpdatedBy", a.userId), FieldValue(now));
    }
    if (team.isEmpty()) {
        ShowMessage(LoginTextFor(session_, LoginText::TeamRowUnavailable), MsgIcon::Critical);
        return {LoginOutcome::TeamRowUnavailable, LoginField::None};
    }

    // 7. The computer is accepted: a fresh start for every team value.
    session_.LoginPending = false;
    clearTeamValues(session_);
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
    session_.TeamParametersID = int(trimmed(p(QStringLiteral("ID"))).toLongLong());
    session_.BranchContactType = trimmed(p(QStringLiteral("SuccursalesContactType")));
    session_.TeamEmployerNumber = text(p(QStringLiteral("EmployerNumber")));
    session_.TeamAccountingPeriodEnd = FormatDateSql(p(QStringLiteral("AccountingPeriodEnd")));
    const DocumentStore store = SplitDocumentStore(text(p(QStringLiteral("FTP_BDD1"))));
    session_.DocDatabaseName = store.databaseName;
    session_.DocFtpRootURL = store.ftpRootUrl;
    session_.DocFtpUserID = store.ftpUserId;
    session_.DocFtpPassword = store.ftpPassword;
    for (int i = 1; i <= 3; ++i)
        session_.TeamWebRoots[size_t(i)] =
            trimmed(p(QStringLiteral("WebRoot") + QString::number(i)));
    ApplyTeamContactNames(session_, team, 0);

    // 10. The rights onto the menus.
    if (hooks_.applyMenuPermissions)
        hooks_.applyMenuPermissions();

    // 11. and 12. The settings, and the session is open.
    saveSettings(a);
    session_.LoggedIn = true;
    processEvents();
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    return {LoginOutcome::LoggedIn, LoginField::None};
}

LoginResult SplashFormLogic::userMissing(Attempt& a, LoginInputs& inputs)
{
    const auto t = [&](LoginText id) { return LoginTextFor(session_, id); };

    // 1. The user ID "TEST" only proves that the server answers.
    if (a.userId == QLatin1String("TEST")) {
        inputs.userId.clear();
        inputs.password.clear();
        ShowMessage(LoginTextIn(LoginText::ConnectionTested, true), MsgIcon::None, MsgButtons::Ok,
                    QString(), session_.AppTitle);
        return {LoginOutcome::ConnectionTested, LoginField::UserId};
    }

    // 2. Does the team have users?
    std::optional<Recordset> users;
    {
        ServerCallRetry call(session_, QStringLiteral("Vérifier si l'équipe existe"));
        users =
            call.ReturnRs(SqlStatement(QStringLiteral("SELECT COUNT(*) AS UserCount FROM Employes "
                                                      "WHERE NoOrganisme = ?"),
                                       {FieldValue(a.team)}));
    }
    processEvents();
    if (!users || users->isEmpty()) {
        // Without an answer nothing tells a new team from an existing one.
        ShowMessage(t(LoginText::ServerNotAnswering), MsgIcon::Critical, MsgButtons::Ok,
                    QString::fromLatin1(kSoundExclamation));
        return {LoginOutcome::ServerNotAnswering, LoginField::Server};
    }
    PlaySoundFile(QString::fromLatin1(kSoundExclamation));

    // 3. The team exists: a refusal, which lengthens the wait before the next attempt.
    if (users->value(0, 0).toInteger() > 0) {
        logUserType_ = QStringLiteral("Invalid UserID/Password");
        addNewLogin();
        QString message = t(LoginText::TeamExistsInvalidLogin);
        const QString demoTeam =
            DeploymentSettings::instance().value(QStringLiteral("DemoTeam")).trimmed();
        if (!demoTeam.isEmpty() && !firstHostedServer().isEmpty() &&
            a.serverName == firstHostedServer() && a.team == demoTeam.toUpper()) {
            message +=
                t(LoginText::DemoHint)
                    .arg(demoTeam,
                         DeploymentSettings::instance().value(QStringLiteral("DemoPassword")));
        }
        ShowMessage(message, MsgIcon::Information);
        if (loginDelayMs_ == 0)
            loginDelayMs_ = kDelayFirst;
        if (loginDelayMs_ < kDelayCap)
            loginDelayMs_ *= 2;
        return {LoginOutcome::Refused, LoginField::UserId};
    }

    // 4. A team with no user: offer to create it, twice.
    bool create = ShowMessage(t(LoginText::AskCreateTeam).arg(a.team), MsgIcon::Warning,
                              MsgButtons::YesNo) == MsgAnswer::Yes;
    if (create)
        create = ShowMessage(t(LoginText::AskCreateTeamAgain).arg(a.team), MsgIcon::Warning,
                             MsgButtons::YesNo) == MsgAnswer::Yes;
    if (!create) {
        logUserType_ = QStringLiteral("Declines Team Create");
        addNewLogin();
        ShowMessage(t(LoginText::ChooseAnotherTeam), MsgIcon::Information);
        return {LoginOutcome::TeamDeclined, LoginField::Team};
    }
    return createTeam(a);
}

LoginResult SplashFormLogic::createTeam(Attempt& a)
{
    const auto t = [&](LoginText id) { return LoginTextFor(session_, id); };
    const QString formerCaption = windowCaption();
    progress(t(LoginText::CreatingTeam));
    if (hooks_.setMainCaption)
        hooks_.setMainCaption(t(LoginText::CreatingTeamCaption).arg(a.team));

    const auto failed = [&]() {
        hideProgress();
        if (hooks_.setMainCaption)
            hooks_.setMainCaption(formerCaption);
        ShowMessage(t(LoginText::TeamNotCreated), MsgIcon::Critical, MsgButtons::Ok,
                    QString::fromLatin1(kSoundExclamation));
        return LoginResult{LoginOutcome::TeamNotCreated, LoginField::Team};
    };

    // One time stamp for every row of the new team.
    const QString stamp = ServerNow(session_).toString(kStamp);
    const FieldValue machineId = col("QuorParameters", "MachineID", session_.SessionMachineID);
    const FieldValue updatedBy = col("QuorParameters", "LastUpdatedBy", a.userId);

    const Recordset team = addTeamParameters(session_, QStringLiteral("Add QuorParameters1"),
                                             a.team, machineId, updatedBy, FieldValue(stamp));
    if (team.isEmpty())
        return failed();
    const int parametersId = int(trimmed(team.value(0, QStringLiteral("ID"))).toLongLong());

    // The administrator and the standard activities, all or nothing.
    SqlBatch batch;
    batch.append(SqlStatement(
        QStringLiteral(
            "INSERT INTO Employes (LastUpdatedDate, MachineID, LastUpdatedBy, UserID, "
            "eContactNumber, "
            "NoOrganisme, Permissions, ActiveUntilDate, EncryptedPCode, LoginDate1, WindowsID1, "
            "AccessToAll, Actif) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {FieldValue(stamp), col("Employes", "MachineID", session_.SessionMachineID),
         col("Employes", "LastUpdatedBy", a.userId), col("Employes", "UserID", a.userId),
         col("Employes", "eContactNumber", session_.UserContactNumber),
         col("Employes", "NoOrganisme", a.team), FieldValue(NewTeamAdministratorRights()),
         FieldValue(QStringLiteral("2099-01-01")), FieldValue(a.passwordForm),
         FieldValue(session_.LoginDateTime.toString(kStamp)),
         col("Employes", "WindowsID1", loginMachineLabel_), FieldValue(1), FieldValue(1)}));
    for (const StandardActivity& activity : kStandardActivities) {
        batch.append(SqlStatement(
            QStringLiteral("INSERT INTO Groups (LastUpdatedDate, MachineID, LastUpdatedBy, "
                           "NoOrganisme, GroupNumber, "
                           "GroupName, GroupType) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {FieldValue(stamp), col("Groups", "MachineID", session_.SessionMachineID),
             col("Groups", "LastUpdatedBy", a.userId), col("Groups", "NoOrganisme", a.team),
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

    // The new user's row key, for the windows that address the user's own row.
    int employeeId = 0;
    {
        ServerCallRetry call(session_, QStringLiteral("Select Employes ID"));
        const std::optional<Recordset> row = call.ReturnRs(SqlStatement(
            QStringLiteral("SELECT ID FROM Employes WHERE NoOrganisme = ? AND eContactNumber = ?"),
            {FieldValue(a.team), FieldValue(session_.UserContactNumber)}));
        if (row && !row->isEmpty())
            employeeId = int(row->value(0, 0).toInteger());
    }
    hideProgress();
    processEvents();

    // The session of the new team's administrator; nothing of a former session stays.
    session_.LoginPending = false;
    logUserType_ = QStringLiteral("NewTeam");
    addNewLogin();

    clearTeamValues(session_);
    session_.SessionBranch.clear();
    session_.UserActivityCategories.clear();
    SetContactTypeNames(session_, a.inputs->french);
    session_.UserPermissions = NewTeamAdministratorRights();
    session_.TeamParametersID = parametersId;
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
    if (hooks_.applyMenuPermissions)
        hooks_.applyMenuPermissions();
    if (hooks_.showNewTeamMenus)
        hooks_.showNewTeamMenus();
    processEvents();
    return {LoginOutcome::TeamCreated, LoginField::None};
}

} // namespace quorvane::core
