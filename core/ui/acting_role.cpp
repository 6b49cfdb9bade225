/*
 * Asks one process-wide check whether the session's role still holds; a refusal rewrites the
 * session, so later calls return its own user without asking.
 */
#include "core/ui/acting_role.h"

#include "core/values/session_state.h"

namespace quorvane::core
{

namespace
{
ActingRoleCheck& check()
{
    static ActingRoleCheck c;
    return c;
}
} // namespace

void SetActingRoleCheck(ActingRoleCheck c)
{
    check() = std::move(c);
}

QString ActingRoleUserID(SessionState& s, const QDate& today)
{
    if (s.RoleUserID.isEmpty() || s.RoleUserID == s.CurrentUserID)
        return s.CurrentUserID;
    if (check() && !check()(s, today))
        s.RoleUserID = s.CurrentUserID;
    return s.RoleUserID;
}

} // namespace quorvane::core
