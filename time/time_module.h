#pragma once

namespace quorvane::core
{
struct ModuleRegistry;
}

namespace quorvane::timesheets
{

// The time sheets: the tables TimeByDay and TimeSheets and the time-sheet window.
void RegisterModule(core::ModuleRegistry& registry);

} // namespace quorvane::timesheets
