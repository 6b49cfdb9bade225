/*
 * Decides from the session's user and the caller's right whether a write is refused.
 */
#include "core/values/write_refusal.h"

#include "core/values/session_state.h"

namespace quorvane::core
{

bool IsReadOnlyUser(const SessionState& session)
{
    return session.CurrentUserID == QLatin1String("READONLY");
}

WriteRefusal WriteRefusalFor(const SessionState& session, bool hasRight)
{
    // Tested first, so hasRight = true cannot let this user write.
    if (IsReadOnlyUser(session))
        return WriteRefusal::ReadOnly;
    return hasRight ? WriteRefusal::None : WriteRefusal::NoRight;
}

} // namespace quorvane::core
