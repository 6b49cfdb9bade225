#pragma once

namespace quorvane::core
{

struct ModuleRegistry;

// Hands the session core's own tables to the program.
void RegisterModule(ModuleRegistry& registry);

} // namespace quorvane::core
