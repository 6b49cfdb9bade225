#pragma once

#include "core/frame/login_attempt.h"

namespace quorvane::core
{

class LoginScreen;
struct SessionState;

// A new team and its first administrator: the team's parameter row, then the administrator
// and the standard activities in one batch, then the session of that administrator. A failed
// step is reported and nothing after it runs.
class NewTeamCreation
{
public:
    NewTeamCreation(SessionState& session, LoginScreen& screen, LoginLabels& labels);

    // formerCaption: the main window's title, put back after a failure.
    LoginResult run(LoginAttempt& a, const QString& formerCaption);

private:
    SessionState& session_;
    LoginScreen& screen_;
    LoginLabels& labels_;
};

} // namespace quorvane::core
