/*
 * Builds the listing's statement from the filter and the session's team at call time, and folds a
 * failed call or a missing recordset into the same nullopt.
 */
#include "activities/time_store.h"

#include "activities/time_listing_query.h"
#include "core/data/server_call.h"
#include "core/values/session_state.h"

namespace quorvane::activities
{

std::optional<core::Recordset> TimeStore::list(const TimeFilter& filter)
{
    core::ServerCallRetry call(session_, QStringLiteral("RefreshTime"));
    auto rs = call.ReturnRs(TimeListingQuery::statement(filter, session_.CurrentTeam));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

} // namespace quorvane::activities
