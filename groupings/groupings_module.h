#pragma once

namespace quorvane::core
{
struct ModuleRegistry;
}

namespace quorvane::groupings
{

// The new-grouping dialog, reachable by name ("NewGroupingForm") in the window registry: its
// factory makes the dialog; after exec() an accepted one holds the properties "number" and
// "name".
void RegisterModule(core::ModuleRegistry& registry);

} // namespace quorvane::groupings
