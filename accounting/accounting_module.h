#pragma once

namespace quorvane::core
{
struct ModuleRegistry;
}

namespace quorvane::accounting
{

// Hands this module's tables, windows and session hooks to the program.
void RegisterModule(core::ModuleRegistry& registry);

} // namespace quorvane::accounting
