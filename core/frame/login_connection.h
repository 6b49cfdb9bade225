#pragma once

#include "core/frame/login_attempt.h"

namespace quorvane::core
{

class DataServerFactory;
struct SessionState;

// The connection of a login attempt: the scramble table, the request prefix built from the
// server name, the data access made by the factory, and the first request, which reads the
// user's row and the team's row together.
class LoginConnection
{
public:
    LoginConnection(SessionState& session, DataServerFactory& factory);

    // False when the server name cannot name a connection.
    bool prepare(LoginAttempt& a);
    // ServerNotAnswering after a failure (already told to the user); LoggedIn otherwise, with
    // the attempt's userRs and teamRs filled.
    LoginResult firstRequest(LoginAttempt& a);

private:
    SessionState& session_;
    DataServerFactory& factory_;
};

} // namespace quorvane::core
