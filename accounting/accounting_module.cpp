#include "accounting/accounting_module.h"

#include "accounting/accounting_tables.h"
#include "core/ui/module_registry.h"

namespace quorvane::accounting
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterAccountingTables(registry.schema);
}

} // namespace quorvane::accounting
