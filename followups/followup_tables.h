#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::followups
{

// Declares FollowUps: the entries of follow-up topics and the document transfer log.
void RegisterFollowUpTables(core::Schema& schema);

} // namespace quorvane::followups
