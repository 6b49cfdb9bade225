#pragma once

#include <QString>

namespace quorvane::core
{

// What the login asks of the screen around it: the login window implements it, a test fakes
// the parts it looks at. Messages go through the shared message routine, which tests record.
class LoginScreen
{
public:
    virtual ~LoginScreen() = default;

    // The status box txtNewTeam: shown with this text, or hidden.
    virtual void showProgress(const QString& text) = 0;
    virtual void hideProgress() = 0;
    // Lets pending window events run (repaints).
    virtual void processEvents() = 0;
    // The wait pointer while the login talks to the server; endWait puts the arrow back
    // whatever message boxes did to it on the way.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
    // The rights of UserPermissions onto the menus and the rights flags, once the session's
    // values are final.
    virtual void applyMenuPermissions() = 0;
    // The menus of a new team's first administrator.
    virtual void showNewTeamMenus() = 0;
    virtual void setMainCaption(const QString& caption) = 0;
    virtual void setTimingVisible(bool visible) = 0;
};

// The screen of a login that has none (a logic test, a benchmark): every request does nothing.
class NoLoginScreen : public LoginScreen
{
public:
    void showProgress(const QString&) override {}
    void hideProgress() override {}
    void processEvents() override {}
    void beginWait() override {}
    void endWait() override {}
    void applyMenuPermissions() override {}
    void showNewTeamMenus() override {}
    void setMainCaption(const QString&) override {}
    void setTimingVisible(bool) override {}
};

// The wait pointer for one scope.
class LoginWait
{
public:
    explicit LoginWait(LoginScreen& screen) : screen_(screen) { screen_.beginWait(); }
    ~LoginWait() { screen_.endWait(); }
    LoginWait(const LoginWait&) = delete;
    LoginWait& operator=(const LoginWait&) = delete;

private:
    LoginScreen& screen_;
};

} // namespace quorvane::core
