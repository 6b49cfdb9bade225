#include "time/time_module.h"

#include "core/ui/module_registry.h"
#include "timedata/time_tables.h"

namespace quorvane::timesheets
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterTimeTables(registry.schema);
}

} // namespace quorvane::timesheets
