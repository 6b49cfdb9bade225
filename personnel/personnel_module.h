#pragma once

namespace quorvane::core
{
struct ModuleRegistry;
}

namespace quorvane::personnel
{

// The personnel file: its tables, the window "FormHR" (opened by the contact card) and the
// date picker's route to it ("HR").
void RegisterModule(core::ModuleRegistry& registry);

} // namespace quorvane::personnel
