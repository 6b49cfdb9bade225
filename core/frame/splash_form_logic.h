#pragma once

#include "core/frame/login_attempt.h"
#include "core/frame/login_screen.h"
#include "core/frame/session_filling.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace quorvane::core
{

class DataServerFactory;
struct SessionState;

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

// The login window's rules: language, remembered values, the input checks and the refused
// login; it leads the attempt through the connection, the session filling and the new team.
// The window only moves values between its controls and this class, wires its events here and
// is its LoginScreen.
class SplashFormLogic
{
public:
    // No screen: nothing is shown but messages. No factory: the program's engines.
    explicit SplashFormLogic(SessionState& session, LoginScreen* screen = nullptr,
                             std::shared_ptr<DataServerFactory> factory = nullptr);
    ~SplashFormLogic();

    // Process-wide stand-ins for tests: the wait before a login attempt (default: counted down
    // on the window; setting one forgets the waits of earlier refusals) and this computer's
    // name.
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
    QString buildLabel() const { return labels_.build; }
    void toggleBuildSuffix();

    // The wait of the last attempt's server, team and user, which refusals lengthen for the
    // program's life.
    int loginDelayMs() const { return loginDelayMs_; }
    const QString& loginMachineLabel() const { return labels_.machine; }
    const QString& loginUserLabel() const { return labels_.user; }
    const QString& logUserType() const { return labels_.userType; }

    // The build this program is.
    static constexpr const char* kBuildLabel = "60614";

private:
    LoginResult refuse(LoginField focus, const QString& message);
    LoginResult userMissing(LoginAttempt& a, LoginInputs& inputs);
    void progress(const QString& text);

    SessionState& session_;
    NoLoginScreen noScreen_;
    LoginScreen& screen_;
    std::shared_ptr<DataServerFactory> factory_;
    bool activated_ = false;
    int loginDelayMs_ = 0;
    LoginLabels labels_;
};

} // namespace quorvane::core
