#include "admin/admin_module.h"

#include "admin/admin_tables.h"
#include "admin/admin_usager_form.h"
#include "core/ui/module_registry.h"

namespace quorvane::admin
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterAdminTables(registry.schema);
    registry.windows.add(QStringLiteral("AdminUsagerForm"), [](core::WindowHost& host) -> QWidget* {
        return new AdminUsagerForm(host);
    });
}

} // namespace quorvane::admin
