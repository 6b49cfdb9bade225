#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::admin
{

// The numbers of the team's branch contacts (the contacts of the team's branch type), trimmed,
// in the order the database sorts them, without empty numbers; inactive branches are listed
// too. nullopt when the call failed; an empty list when the team has no branch type.
std::optional<QStringList> BranchNumbers(core::SessionState& session, const QString& label);

} // namespace quorvane::admin
