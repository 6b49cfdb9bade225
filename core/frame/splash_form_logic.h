#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quorvane::core
{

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

// What the login asks of the screen around it. Every hook may stay empty (tests of the logic).
struct LoginHooks {
    // The status box txtNewTeam: shown with this text, or hidden.
    std::function<void(const QString&)> showProgress;
    std::function<void()> hideProgress;
    // Lets pending window events run (repaints).
    std::function<void()> processEvents;
    // The rights of UserPermissions onto the menus and the rights flags, once the session's
    // values are final.
    std::function<void()> applyMenuPermissions;
    // The menus of a new team's first administrator.
    std::function<void()> showNewTeamMenus;
    std::function<void(const QString&)> setMainCaption;
    std::function<void(bool)> setTimingVisible;
};

// What the login window shows at its first activation.
struct LoginActivation {
    // The language button to select, when the saved setting names one.
    std::optional<bool> french;
    QStringList servers;
    // The entry to select (-1: none).
    int serverIndex = -1;
    QString team;
    QString userId;
    LoginField focus = LoginField::Team;
};

// What closing the login window does.
struct LoginClosing {
    // A login attempt is pending: the program ends at once.
    bool endProgram = false;
    // No session yet: the start page comes back.
    bool showStartPage = false;
    // The main window's caption of the session.
    QString mainCaption;
};

// The computer slot (1 to 6) of the user's row that stands for this computer, or 0 when
// every slot remembers another computer that the user may use (or has no date).
int ChooseComputerSlot(const Recordset& user, int row, qint32 machineNumber);

// The document store's four settings, from QuorParameters.FTP_BDD1.
struct DocumentStore {
    QString databaseName;
    QString ftpRootUrl;
    QString ftpUserId;
    QString ftpPassword; // in clear
};
// Empty values unless the text holds "[", then "]", then "|" in that order.
DocumentStore SplitDocumentStore(const QString& ftpBdd1);

// The login window's rules: language, remembered values, the input checks, the connection,
// the user's row, the refused login and the new team. The window only moves values between
// its controls and this class and wires its events here.
class SplashFormLogic
{
public:
    explicit SplashFormLogic(SessionState& session, LoginHooks hooks = {});

    // Process-wide stand-ins for tests: the wait before a login attempt (default: the thread
    // sleeps) and this computer's name.
    using Waiter = std::function<void(int ms)>;
    static void SetWaiter(Waiter waiter);
    using ComputerNameSource = std::function<QString()>;
    static void SetComputerNameSource(ComputerNameSource source);
    static QString ThisComputerName();

    // Form_Load: this computer's name, a fresh wait, the agenda to be searched again.
    void load();
    // SetLanguage: UiLanguage, the month names and the three shared messages.
    void setLanguage(bool french);
    // The title of the login window and of the main window while the login runs.
    QString windowCaption() const;
    // Form_Activate: writes "Splash" as the window's name; only the first activation after a
    // load reads the settings, builds the server list and shows the server-list notice.
    std::optional<LoginActivation> activate();
    // Whether the evaluation notice shows for the entry at `index` of `servers`.
    bool isHostedEntry(const QStringList& servers, int index) const;

    // cmdAccept_Click.
    LoginResult accept(LoginInputs& inputs);

    // Form_QueryUnload.
    LoginClosing closing(const QString& serverText) const;

    // lblBuildDate: the build label, and its ":80" switch.
    QString buildLabel() const { return buildLabel_; }
    void toggleBuildSuffix();

    int loginDelayMs() const { return loginDelayMs_; }
    const QString& loginMachineLabel() const { return loginMachineLabel_; }
    const QString& loginUserLabel() const { return loginUserLabel_; }
    const QString& logUserType() const { return logUserType_; }

    // The build this program is.
    static constexpr const char* kBuildLabel = "60614";

private:
    struct Attempt;

    LoginResult refuse(LoginField focus, const QString& message);
    bool prepareConnection(Attempt& a);
    LoginResult firstRequest(Attempt& a);
    LoginResult userFound(Attempt& a);
    LoginResult userMissing(Attempt& a, LoginInputs& inputs);
    LoginResult createTeam(Attempt& a);
    // AddNewLogin: one Logins row of this attempt.
    void addNewLogin();
    SqlStatement loginsInsert() const;
    void saveSettings(const Attempt& a) const;
    void progress(const QString& text);
    void hideProgress();
    void processEvents();

    SessionState& session_;
    LoginHooks hooks_;
    bool activated_ = false;
    int loginDelayMs_ = 0;
    QString buildLabel_ = QString::fromLatin1(kBuildLabel);
    QString loginMachineLabel_;
    QString loginUserLabel_;
    QString logUserType_;
};

} // namespace quorvane::core
