/*
 * Runs one read through ServerCallRetry and folds both signs of failure, a call that is not ok and
 * a missing recordset, into nullopt.
 */
#include "purchasing/store_calls.h"

#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"

namespace quorvane::purchasing
{

std::optional<core::Recordset> ReadRows(core::SessionState& session, const QString& step,
                                        const core::SqlStatement& statement)
{
    core::ServerCallRetry call(session, step);
    auto rs = call.ReturnRs(statement);
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

} // namespace quorvane::purchasing
