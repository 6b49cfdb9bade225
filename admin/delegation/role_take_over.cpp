/*
 * Switches the session to a delegator's role and tells whether that role still holds, both by
 * asking the database through delegates.
 */
#include "admin/delegation/role_take_over.h"

#include "admin/employe_store.h"
#include "core/values/session_state.h"

namespace quorvane::admin
{

namespace
{
bool delegates(EmployeStore& store, const QString& delegatorID, const QDate& today)
{
    const auto delegators = store.delegatorsInForce(today);
    // A failed read counts as no delegation, so the role is refused when the database cannot
    // answer.
    if (!delegators)
        return false;
    for (const Delegator& d : *delegators) {
        if (d.userID == delegatorID)
            return true;
    }
    return false;
}
} // namespace

bool TakeOverRole(core::SessionState& session, EmployeStore& store, const QString& delegatorID,
                  const QDate& today)
{
    // The list's entry 0 carries a blank ID, which is turned down here without a query.
    if (delegatorID.trimmed().isEmpty() || !delegates(store, delegatorID, today))
        return false;
    session.RoleUserID = delegatorID;
    return true;
}

bool RoleStillInForce(core::SessionState& session, EmployeStore& store, const QDate& today)
{
    if (session.RoleUserID.isEmpty() || session.RoleUserID == session.CurrentUserID)
        return true;
    return delegates(store, session.RoleUserID, today);
}

} // namespace quorvane::admin
