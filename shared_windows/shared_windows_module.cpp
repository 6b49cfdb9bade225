#include "shared_windows/shared_windows_module.h"

#include "core/ui/module_registry.h"

namespace quorvane::shared_windows
{

void RegisterModule(core::ModuleRegistry&) {}

} // namespace quorvane::shared_windows
