#include "core/values/session_events.h"

#include <vector>

namespace quorvane::core
{

namespace
{
std::vector<SessionHook>& hooks()
{
    static std::vector<SessionHook> h;
    return h;
}
} // namespace

void AddSessionHook(SessionHook hook)
{
    if (hook)
        hooks().push_back(std::move(hook));
}

void NotifySessionModules(SessionState& session, SessionMoment moment)
{
    for (const SessionHook& hook : hooks())
        hook(session, moment);
}

void ClearSessionHooks()
{
    hooks().clear();
}

} // namespace quorvane::core
