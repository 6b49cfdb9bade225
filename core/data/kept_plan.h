#pragma once

#include "core/data/sql_statement.h"
#include "core/data/statement_mark.h"

namespace quorvane::core
{

// A read whose best plan is the same whatever its values: PostgreSQL plans it once, without
// them, and keeps that plan for every later run on the connection, where the road otherwise
// plans each statement with its values (one plan for all would misread a team holding most of
// a table). The server's administrator's own choice of plans for the role or the database
// prevails. Other engines pass over the mark.
inline constexpr char kKeptPlanMark[] = "/* kept plan */ ";

inline SqlStatement KeptPlan(SqlStatement s)
{
    s.text.prepend(QLatin1String(kKeptPlanMark));
    return s;
}

inline bool IsKeptPlan(const QString& text)
{
    return HasStatementMark(text, kKeptPlanMark);
}

} // namespace quorvane::core
