#pragma once

namespace quorvane::core
{
struct ModuleRegistry;
}

namespace quorvane::followups
{

// The follow-ups: the FollowUps table, FollowUpForm and its date route.
void RegisterModule(core::ModuleRegistry& registry);

} // namespace quorvane::followups
