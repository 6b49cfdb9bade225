#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"

#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::purchasing
{

// One read through ServerCallRetry under that step's label; nullopt when it failed.
std::optional<core::Recordset> ReadRows(core::SessionState& session, const QString& step,
                                        const core::SqlStatement& statement);

} // namespace quorvane::purchasing
