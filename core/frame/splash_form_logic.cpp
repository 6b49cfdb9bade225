/*
 * Runs a login from typed text to an outcome, leaving all drawing to the LoginScreen it was given.
 * After load, the first activate returns the values to put in the window; accept then takes the
 * user's input through numbered steps, where most failures return at once with an outcome and the
 * field to focus. The cleaned values travel in a LoginAttempt through the connection and the first
 * request, which ends in SessionFilling when a user row came back and in userMissing otherwise.
 * Waits after refusals live in a static map that outlasts the object: userMissing lengthens them
 * and accept serves them.
 */
#include "core/frame/splash_form_logic.h"

#include "core/data/contact_type_table.h"
#include "core/data/server_call.h"
#include "core/frame/data_server_factory.h"
#include "core/frame/local_engine_setup.h"
#include "core/frame/login_connection.h"
#include "core/frame/login_settings.h"
#include "core/frame/login_texts.h"
#include "core/frame/mdi_form1_logic.h"
#include "core/frame/new_team_creation.h"
#include "core/frame/server_list_notice.h"
#include "core/values/deployment_settings.h"
#include "core/values/machine_identification.h"
#include "core/values/messages.h"
#include "core/values/password_protection.h"
#include "core/values/platform.h"
#include "core/values/session_events.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <map>

namespace quorvane::core
{

namespace
{

// Longest team, user ID or password kept; the rest is cut off. delayKey and accept must cut alike,
// or a refusal would be stored under one key and looked up under another.
constexpr int kInputWidth = 50;
// Milliseconds. The first refusal sets 250 and doubles it in the same step, so the first wait
// served is 500.
constexpr int kDelayFirst = 250;
// Doubling stops once the wait has reached this value, so the series runs 500, 1000, 2000 up to
// 16000 and ends at 32000, not at 30000.
constexpr int kDelayCap = 30000;
// Waits above this are followed by a message box; in the series above that means 8000 and longer.
constexpr int kDelayNotice = 5000;

// Replaces the real waiting when set through SetWaiter. While it is empty, accept counts the time
// down on the window itself.
SplashFormLogic::Waiter& waiter()
{
    static SplashFormLogic::Waiter w;
    return w;
}
// The wait before the next attempt of a server, team and user after refusals, kept for the
// program's life: a new login window does not start it again at nothing.
std::map<QString, int>& refusalDelays()
{
    static std::map<QString, int> delays;
    return delays;
}

// Builds the key from the same trimming, accent removal, cutting and capitals that accept applies,
// because accept passes the raw input and userMissing the prepared values. The user ID is put in
// capitals only here, so "bob" and "BOB" share one wait. The line breaks keep the parts apart:
// team "AB" with user "C" differs from team "A" with user "BC".
QString delayKey(const QString& server, const QString& team, const QString& userId)
{
    return TrimBlanks(server).toUpper() + QLatin1Char('\n') +
           RemoveAccents(FieldValue(team)).left(kInputWidth).toUpper() + QLatin1Char('\n') +
           userId.left(kInputWidth).toUpper();
}

SplashFormLogic::ComputerNameSource& computerNameSource()
{
    static SplashFormLogic::ComputerNameSource s;
    return s;
}

// Runs after cleanInput has trimmed the text, so a blank found here stands inside the value.
bool holdsForbidden(const QString& s)
{
    return s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char('\'')) ||
           s.contains(QLatin1Char('"'));
}

// A control character (a NUL, a tab, a line break) would make a code that looks like another
// one: a team "ACME" followed by a NUL is shown as ACME but is a team of its own.
bool holdsControl(const QString& s)
{
    for (const QChar c : s) {
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

// A data service's address may end with ":port"; a port the network cannot have would only
// end in the connection-lost dialogs.
bool portIsValid(const QString& server)
{
    // Without a dot the text counts as a plain server name and passes, colon or not; accept uses
    // the same dot to choose between LAN and NET.
    const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
    if (colon < 0 || !server.contains(QLatin1Char('.')))
        return true;
    bool ok = false;
    const int port = server.mid(colon + 1).toInt(&ok);
    return ok && port >= 1 && port <= 65535 && server.mid(colon + 1).size() <= 5;
}

// A single dot is allowed, so "A.B" passes while "A..B" is refused.
bool namesAPath(const QString& s)
{
    return s.contains(QLatin1Char('/')) || s.contains(QLatin1Char('\\')) ||
           s.contains(QLatin1String(".."));
}

// Trimmed, with "È" and "É" written "E".
QString cleanInput(const QString& s)
{
    // Only the two capital letters are replaced; a small "é" stays. For the team, accept removes
    // accents again when it fills the attempt.
    QString t = TrimBlanks(s);
    t.replace(QChar(0x00C8), QLatin1Char('E'));
    t.replace(QChar(0x00C9), QLatin1Char('E'));
    return t;
}

// An entry of exactly four characters also works as a prefix: "DEVA" matches the computer
// "DEVA07", while "DEVAB" matches only "DEVAB". Only the entry is put in capitals, so the computer
// name has to arrive in capitals to match.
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

// Returns an empty text when no hosted server is configured. Callers test for that before
// comparing, so that an empty server name is not taken for the hosted one.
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

} // namespace

// With no screen given, screen_ refers to the object's own noScreen_, so the methods can call it
// without a null test. A null factory is replaced in the same way by the engine's own.
SplashFormLogic::SplashFormLogic(SessionState& session, LoginScreen* screen,
                                 std::shared_ptr<DataServerFactory> factory)
    : session_(session), screen_(screen ? *screen : noScreen_),
      factory_(factory ? std::move(factory) : EngineDataServerFactory())
{
    labels_.build = QString::fromLatin1(kBuildLabel);
}

SplashFormLogic::~SplashFormLogic() = default;

void SplashFormLogic::SetWaiter(Waiter w)
{
    waiter() = std::move(w);
    // A stand-in starts from no refusal, whatever an earlier one saw.
    refusalDelays().clear();
}
void SplashFormLogic::SetComputerNameSource(ComputerNameSource s)
{
    computerNameSource() = std::move(s);
}

QString SplashFormLogic::ThisComputerName()
{
    return computerNameSource() ? computerNameSource()() : LocalComputerName();
}

// Clearing activated_ is what lets the next activate build a fresh plan; call load before it each
// time the window is loaded.
void SplashFormLogic::load()
{
    session_.ComputerName = ThisComputerName();
    loginDelayMs_ = 0;
    NotifySessionModules(session_, SessionMoment::LoginWindowLoaded);
    activated_ = false;
}

void SplashFormLogic::setLanguage(bool french)
{
    // Months are stored under their own numbers, 1 to 12; slot 0 is not written.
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

// Only index 0 can qualify, because activate puts the hosted server at the head of the list.
bool SplashFormLogic::isHostedEntry(const QStringList& servers, int index) const
{
    const QString hosted = firstHostedServer();
    return index == 0 && !servers.isEmpty() && !hosted.isEmpty() &&
           servers.first().toUpper() == hosted;
}

// Builds the plan once per load. Later activations only record the current window name and return
// nothing, so what the user has typed meanwhile is not overwritten by the saved values.
std::optional<LoginActivation> SplashFormLogic::activate()
{
    session_.CurrentWindowName = QStringLiteral("Splash");
    if (activated_)
        return std::nullopt;
    activated_ = true;

    LoginActivation plan;
    const LoginSettings::Saved saved = LoginSettings::read();
    const QString& parameters = saved.parameters;
    // Any other saved value leaves plan.french unset, and the session's language stays as it was.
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
    // This computer is offered as a server only when the engine's folder exists beside the
    // program.
    if (QDir(ProgramPath(QStringLiteral("MSDE2000"))).exists() && !session_.ComputerName.isEmpty())
        plan.servers.append(session_.ComputerName);

    ShowBuildNotice(session_, labels_.build);

    const QString& lastServer = saved.lastServer;
    if (lastServer == QLatin1String("0")) {
        // "0" stands for no remembered server. The last entry is chosen, which is this computer if
        // it was added; with an empty list the index becomes -1.
        plan.serverIndex = int(plan.servers.size()) - 1;
    } else {
        const QString upper = lastServer.toUpper();
        // At this point the list holds at most the hosted server and this computer, so comparing
        // the first and last entries covers all of it. With "SRV" and "PC1" listed and "ALPHA"
        // saved, "ALPHA" is appended and the loop below selects index 2.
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

    const QString& lastTeam = saved.lastTeam;
    if (lastTeam == QLatin1String("0")) {
        plan.focus = LoginField::Team;
    } else {
        plan.team = lastTeam;
        plan.userId = saved.lastUserId;
        // The cursor goes to the first box still to be filled; the password is not among the saved
        // values used here.
        plan.focus = plan.userId.isEmpty() ? LoginField::UserId : LoginField::Password;
    }
    return plan;
}

// The suffix is more than display: accept reads the label's ending to set dropPort for the
// connection.
void SplashFormLogic::toggleBuildSuffix()
{
    if (labels_.build.endsWith(QLatin1String(":80")))
        labels_.build.chop(3);
    else
        labels_.build += QStringLiteral(":80");
}

LoginClosing SplashFormLogic::closing(const QString& serverText) const
{
    LoginClosing c;
    // A pending attempt outranks the rest: the start page and caption are left at their defaults
    // because the program is about to end.
    if (session_.LoginPending) {
        c.endProgram = true;
        return c;
    }
    c.showStartPage = !session_.LoggedIn;
    c.mainCaption = main_window::SessionCaption(session_, serverText);
    return c;
}

// The events are processed right away because the caller goes on working in the same thread, and
// the new text would otherwise not be drawn until it had finished.
void SplashFormLogic::progress(const QString& t)
{
    screen_.showProgress(t);
    screen_.processEvents();
}

// Used only for the input checks, which come before LoginPending is set: a refused input starts no
// attempt and adds nothing to the wait.
LoginResult SplashFormLogic::refuse(LoginField focus, const QString& message)
{
    ShowMessage(message, MsgIcon::Warning);
    return {LoginOutcome::InputRefused, focus};
}

// Changes inputs in place, so the caller can show the cleaned values. The order matters: checks
// come before the attempt begins, the wait before any request, and the database name and dropPort
// before the connection is prepared.
LoginResult SplashFormLogic::accept(LoginInputs& inputs)
{
    // 1. Language and the built-in display names of the contact types.
    session_.UiLanguage = inputs.french ? QStringLiteral("FRENCH") : QStringLiteral("ENGLISH");
    // Done before the checks, as is the language above, since the refusal messages are looked up
    // through the session.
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
    if (!portIsValid(TrimBlanks(inputs.serverName)))
        return refuse(LoginField::Team, t(LoginText::ServerPortInvalid));
    if (inputs.team.isEmpty())
        return refuse(LoginField::Team, t(LoginText::TeamMissing));
    if (inputs.userId.isEmpty())
        return refuse(LoginField::UserId, t(LoginText::UserIdMissing));
    if (inputs.password.isEmpty())
        return refuse(LoginField::Password, t(LoginText::PasswordMissing));
    // A team's code names folders of the program: no separator, no way up, no control
    // character.
    if (holdsForbidden(inputs.team) || holdsControl(inputs.team) || namesAPath(inputs.team))
        return refuse(LoginField::Team, t(LoginText::TeamBadCharacters) + ending);
    if (holdsForbidden(inputs.userId) || holdsControl(inputs.userId))
        return refuse(LoginField::Team, t(LoginText::UserIdBadCharacters) + ending);
    if (holdsForbidden(inputs.password))
        return refuse(LoginField::Team, t(LoginText::PasswordBadCharacters) + ending);

    // 4. The attempt begins; a refused login before it makes this one wait.
    NotifySessionModules(session_, SessionMoment::LoginAttemptStarted);
    session_.LoginPending = true;
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    // A key not seen before is inserted with 0, which means no wait.
    loginDelayMs_ = refusalDelays()[delayKey(inputs.serverName, inputs.team, inputs.userId)];
    if (loginDelayMs_ > 0) {
        if (waiter()) {
            waiter()(loginDelayMs_);
        } else {
            // Counted down on the window, which stays drawn while it waits.
            QElapsedTimer waited;
            waited.start();
            // The remainder is taken from the clock instead of adding up the sleeps, so time spent
            // drawing and handling events counts as waited.
            for (qint64 left = loginDelayMs_; left > 0; left = loginDelayMs_ - waited.elapsed()) {
                progress(QStringLiteral("%1 %2 s")
                             .arg(t(LoginText::PleaseWait))
                             .arg((left + 999) / 1000));
                // Short sleeps keep the window redrawn about ten times a second, and the last one
                // is cut to what is left.
                QThread::msleep(ulong(std::min<qint64>(left, 100)));
            }
            progress(QString());
        }
        if (loginDelayMs_ > kDelayNotice)
            ShowMessage(t(LoginText::PleaseWait), MsgIcon::None);
    }

    // 5. This computer.
    const MachineDescription machine = DescribeMachine(session_.ComputerName);
    session_.MachineNumber = machine.MachineNumber;
    session_.SessionMachineID = machine.SessionMachineID;
    labels_.machine = machine.LoginMachineLabel;

    // 6. Timing item on the development computers.
    if (isDeveloperMachine(session_.ComputerName)) {
        session_.CumulativeServerMs = 0;
        session_.TimingCaption = QStringLiteral("0 ms");
        if (session_.timingCaptionSink)
            session_.timingCaptionSink(session_.TimingCaption);
        screen_.setTimingVisible(true);
    }

    // 7. The values of the attempt.
    LoginAttempt a;
    a.inputs = &inputs;
    // From here on the attempt's values are used, not the boxes. The password is put in capitals,
    // so its letter case does not matter, while the user ID keeps its case. The encrypted form
    // depends on both password and team, so it has to be computed after both are final.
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
    // The alias counts only on a developer machine; elsewhere the same text is an ordinary server
    // name. It redirects the attempt to this computer while using the hosted database name.
    if (!alias.isEmpty() && a.serverName == alias.toUpper() &&
        isDeveloperMachine(session_.ComputerName)) {
        a.serverPart = session_.ComputerName;
        session_.DatabaseName = hostedDatabaseName();
    }
    if (!firstHostedServer().isEmpty() && a.serverName == firstHostedServer())
        session_.DatabaseName = hostedDatabaseName();

    // 11. Request prefix and the data access.
    LoginConnection connection(session_, *factory_);
    // Must be set before prepare, which receives the attempt.
    a.dropPort = buildLabel().endsWith(QLatin1String(":80"));
    if (!connection.prepare(a)) {
        ShowMessage(t(LoginText::ServerNameUnusable), MsgIcon::Critical);
        return {LoginOutcome::ServerNameUnusable, LoginField::Server};
    }

    // 12. to 14. The local data file.
    LoginWait wait(screen_);
    if (a.local) {
        const LocalSetupResult setup =
            SetUpLocalEngine(session_, [this](const QString& status) { progress(status); });
        if (setup == LocalSetupResult::EngineMissing)
            return {LoginOutcome::LocalEngineMissing, LoginField::None};
        if (setup == LocalSetupResult::Failed)
            return {LoginOutcome::LocalSetupFailed, LoginField::Server};
    }
    screen_.hideProgress();
    screen_.processEvents();

    // 15. The user's contact number and the journal's label.
    session_.UserContactNumber = a.team + QStringLiteral(" QuorMember ") + a.userId;
    labels_.user = a.team + QStringLiteral(" - ") + a.userId;

    // 16. to 19. The first request.
    const LoginResult first = connection.firstRequest(a);
    // Only a silent server ends the login here. Other outcomes go on, and the presence of a user
    // row decides.
    if (first.outcome == LoginOutcome::ServerNotAnswering)
        return first;

    // 20. The user's row, or none.
    if (a.userRs && !a.userRs->isEmpty())
        return SessionFilling(session_, screen_, labels_).run(a);
    return userMissing(a, inputs);
}

// Reached when the server answered without a row for this user. Separates four cases: a connection
// test, no answer to the count, an existing team (refusal) and a team without users (offer to
// create it).
LoginResult SplashFormLogic::userMissing(LoginAttempt& a, LoginInputs& inputs)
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
        // The inner block ends the call object's life before the screen processes events.
        ServerCallRetry call(session_, QStringLiteral("Vérifier si l'équipe existe"));
        users =
            call.ReturnRs(SqlStatement(QStringLiteral("SELECT COUNT(*) AS UserCount FROM Employes "
                                                      "WHERE NoOrganisme = ?"),
                                       {FieldValue(a.team)}));
    }
    screen_.processEvents();
    if (!users || users->isEmpty()) {
        // Without an answer nothing tells a new team from an existing one.
        ShowMessage(t(LoginText::ServerNotAnswering), MsgIcon::Critical, MsgButtons::Ok,
                    QString::fromLatin1(kSoundExclamation));
        return {LoginOutcome::ServerNotAnswering, LoginField::Server};
    }
    PlaySoundFile(QString::fromLatin1(kSoundExclamation));

    // 3. The team exists: a refusal, which lengthens the wait before the next attempt.
    if (users->value(0, 0).toInteger() > 0) {
        labels_.userType = QStringLiteral("Invalid UserID/Password");
        login::AddNewLogin(session_, labels_, screen_);
        QString message = t(LoginText::TeamExistsInvalidLogin);
        const QString demoTeam =
            DeploymentSettings::instance().value(QStringLiteral("DemoTeam")).trimmed();
        // The hint is added only for the configured demo team on the hosted server; another server
        // may have a team of that name with other users.
        if (!demoTeam.isEmpty() && !firstHostedServer().isEmpty() &&
            a.serverName == firstHostedServer() && a.team == demoTeam.toUpper()) {
            message +=
                t(LoginText::DemoHint)
                    .arg(demoTeam,
                         DeploymentSettings::instance().value(QStringLiteral("DemoPassword")));
        }
        ShowMessage(message, MsgIcon::Information);
        // A reference into the map, so the doubling below is stored for the next accept, even one
        // made from a new login window.
        int& delay = refusalDelays()[delayKey(a.serverName, a.team, a.userId)];
        if (delay == 0)
            delay = kDelayFirst;
        if (delay < kDelayCap)
            delay *= 2;
        loginDelayMs_ = delay;
        return {LoginOutcome::Refused, LoginField::UserId};
    }

    // 4. A team with no user: offer to create it, twice.
    bool create = ShowMessage(t(LoginText::AskCreateTeam).arg(a.team), MsgIcon::Warning,
                              MsgButtons::YesNo) == MsgAnswer::Yes;
    // The second question is asked only after a Yes to the first, and both need a Yes before
    // anything is created.
    if (create)
        create = ShowMessage(t(LoginText::AskCreateTeamAgain).arg(a.team), MsgIcon::Warning,
                             MsgButtons::YesNo) == MsgAnswer::Yes;
    if (!create) {
        labels_.userType = QStringLiteral("Declines Team Create");
        login::AddNewLogin(session_, labels_, screen_);
        ShowMessage(t(LoginText::ChooseAnotherTeam), MsgIcon::Information);
        return {LoginOutcome::TeamDeclined, LoginField::Team};
    }
    return NewTeamCreation(session_, screen_, labels_).run(a, windowCaption());
}

} // namespace quorvane::core
