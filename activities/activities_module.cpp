#include "activities/activities_module.h"

#include "activities/activity_tables.h"
#include "core/ui/module_registry.h"

namespace quorvane::activities
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterActivityTables(registry.schema);
}

} // namespace quorvane::activities
