#include "core/frame/core_module.h"

#include "core/data/logins_journal.h"
#include "core/ui/module_registry.h"

namespace quorvane::core
{

void RegisterModule(ModuleRegistry& registry)
{
    RegisterCoreTables(registry.schema);
    RegisterLoginsTable(registry.schema);
}

} // namespace quorvane::core
