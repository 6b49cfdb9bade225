#pragma once

#include <QDate>
#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::admin
{

class EmployeStore;

// Taking over a delegator's role: the delegation is read again from the database, so a
// delegation withdrawn or out of its days since the list was shown is refused. True when
// RoleUserID now names the delegator.
bool TakeOverRole(core::SessionState& session, EmployeStore& store, const QString& delegatorID,
                  const QDate& today);
// Whether the session's role may still be used today: its own role always; a delegator's only
// while one of his delegations to the signed-in user is in force.
bool RoleStillInForce(core::SessionState& session, EmployeStore& store, const QDate& today);

} // namespace quorvane::admin
