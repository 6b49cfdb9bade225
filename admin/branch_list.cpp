/*
 * Reads the team's branch numbers from the Contacts table with one parameterised query and keeps a
 * failed call distinct from an empty result.
 */
#include "admin/branch_list.h"

#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/sql_statement.h"
#include "core/values/session_state.h"

namespace quorvane::admin
{

using namespace core;

std::optional<QStringList> BranchNumbers(SessionState& s, const QString& label)
{
    // Without a branch type there is nothing to query, and the empty list tells callers this is no
    // failure.
    if (s.BranchContactType.isEmpty())
        return QStringList();
    ServerCallRetry call(s, label);
    // The values bind to the question marks by position: type first, then team.
    const auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT Numero FROM Contacts WHERE ContactType = ? AND NoOrganisme = ? "
                       "ORDER BY Numero ASC"),
        {s.BranchContactType, s.CurrentTeam}));
    if (!call.ok() || !rs)
        return std::nullopt;
    QStringList numbers;
    for (int row = 0; row < rs->rowCount(); ++row) {
        const QString n = RowReader(*rs, row).trimmed(QStringLiteral("Numero"));
        if (!n.isEmpty())
            numbers.append(n);
    }
    return numbers;
}

} // namespace quorvane::admin
