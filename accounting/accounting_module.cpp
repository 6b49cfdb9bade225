#include "accounting/accounting_module.h"

#include "core/ui/module_registry.h"

namespace quorvane::accounting
{

void RegisterModule(core::ModuleRegistry&) {}

} // namespace quorvane::accounting
