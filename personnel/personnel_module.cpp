/*
 * One call registers the personnel tables, the FormHR window and the HR date route. Both lambdas
 * run later and hold no state: each works on the host it is handed, and the route looks the window
 * up under the same name it is registered with.
 */
#include "personnel/personnel_module.h"

#include "core/ui/module_registry.h"
#include "core/ui/window_host.h"
#include "core/ui/window_registry.h"
#include "personnel/file/form_hr.h"
#include "personnel/personnel_tables.h"
#include "shared_windows/calendar/date_routes.h"

namespace quorvane::personnel
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterPersonnelTables(registry.schema);
    registry.windows.add(QString::fromLatin1(FormHR::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new FormHR(host); });
    // A picked day goes to the shown editor's date box whose caption is red.
    shared_windows::DatePickerRoutes().add(
        QStringLiteral("HR"), [](core::WindowHost& host, const QString& day) {
            // When the lookup yields null or a window of another class, the cast gives null and
            // the picked day is dropped.
            if (auto* form = qobject_cast<FormHR*>(
                    host.FindChildWindow(QString::fromLatin1(FormHR::kWindowName))))
                form->logic().datePicked(day);
        });
}

} // namespace quorvane::personnel
