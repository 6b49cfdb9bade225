#include "admin/admin_module.h"

#include "admin/admin_tables.h"
#include "core/ui/module_registry.h"

namespace quorvane::admin
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterAdminTables(registry.schema);
}

} // namespace quorvane::admin
