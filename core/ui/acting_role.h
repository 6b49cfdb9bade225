#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace quorvane::core
{

struct SessionState;

// The role a session acts in for time sheets (RoleUserID). A delegator's role rests on his
// delegation, which can end or be withdrawn while the session lasts; the module that keeps the
// delegations hands over its check, and the windows that use the role ask ActingRoleUserID
// each time instead of reading RoleUserID. Until a check is handed over the role stands.
using ActingRoleCheck = std::function<bool(SessionState&, const QDate& today)>;
void SetActingRoleCheck(ActingRoleCheck check);

// The user whose time-sheet rights apply now: the delegator while his delegation to the
// signed-in user is in force today, else the signed-in user himself, to whose own role the
// session then returns.
QString ActingRoleUserID(SessionState& session, const QDate& today = QDate::currentDate());

} // namespace quorvane::core
