#pragma once

#include <functional>

namespace quorvane::core
{

struct SessionState;

// The moments of a session at which modules reset what they keep for it.
enum class SessionMoment {
    LoginWindowLoaded,   // the login window opened
    LoginAttemptStarted, // a login attempt passed its input checks
    NewSession,          // a login is filling the session of a (possibly other) team
};

// Modules hand their hooks over once, at program set-up; the session core calls them in the
// order they were added.
using SessionHook = std::function<void(SessionState&, SessionMoment)>;
void AddSessionHook(SessionHook hook);
void NotifySessionModules(SessionState& session, SessionMoment moment);
// Forgets every hook (program set-up starts from none).
void ClearSessionHooks();

} // namespace quorvane::core
