#include "admin/admin_module.h"

#include "admin/admin_tables.h"
#include "admin/branches/form_succursale.h"
#include "admin/delegation/form_deleger.h"
#include "admin/delegation/form_set_role.h"
#include "admin/delegation/role_take_over.h"
#include "admin/employe_store.h"
#include "admin/password/form_change_password.h"
#include "admin/users/admin_usager_form.h"
#include "core/ui/acting_role.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_host.h"
#include "shared_windows/calendar/date_routes.h"

#include <QMdiArea>

namespace quorvane::admin
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterAdminTables(registry.schema);
    // A delegator's role holds only while his delegation does, at every use.
    core::SetActingRoleCheck([](core::SessionState& session, const QDate& today) {
        EmployeStore store(session);
        return RoleStillInForce(session, store, today);
    });
    registry.windows.add(QStringLiteral("AdminUsagerForm"), [](core::WindowHost& host) -> QWidget* {
        return new AdminUsagerForm(host);
    });
    // A day picked while the user window is active becomes the user's end date.
    shared_windows::DatePickerRoutes().add(
        QStringLiteral("AdminUsers"),
        shared_windows::DateIntoField(QStringLiteral("AdminUsagerForm"),
                                      QStringLiteral("txtActiveUntilDate")));
    registry.windows.add(
        QStringLiteral("FormChangePassword"),
        [](core::WindowHost& host) -> QWidget* { return new FormChangePassword(host); });
    registry.windows.add(QStringLiteral("FormDeleger"),
                         [](core::WindowHost& host) -> QWidget* { return new FormDeleger(host); });
    registry.windows.add(QStringLiteral("FormSetRole"),
                         [](core::WindowHost& host) -> QWidget* { return new FormSetRole(host); });
    // A modal dialog over the main window, not a window of its client area.
    registry.windows.add(QStringLiteral("FormSuccursale"), [](core::WindowHost& host) -> QWidget* {
        return new FormSuccursale(host, host.mdiArea() ? host.mdiArea()->window() : nullptr);
    });
}

} // namespace quorvane::admin
