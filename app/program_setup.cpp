/*
 * Builds the program's set of modules in one pass and ties windows together through callbacks. One
 * registry over the shared schema and window list goes to each module's RegisterModule in turn,
 * and then the frame gets its knowledge base viewer. The menu hook is set by a separate call
 * because it needs a main window, which main creates after the set-up.
 */
#include "app/program_setup.h"

#include "accounting/accounting_module.h"
#include "activities/activities_module.h"
#include "admin/admin_module.h"
#include "agenda/agenda_module.h"
#include "contacts/contacts_module.h"
#include "core/frame/core_module.h"
#include "core/frame/mdi_form1.h"
#include "core/frame/menu_permissions.h"
#include "core/ui/menu_permissions_hook.h"
#include "core/ui/module_registry.h"
#include "core/values/session_state.h"
#include "followups/followups_module.h"
#include "groupings/groupings_module.h"
#include "personnel/personnel_module.h"
#include "purchasing/purchasing_module.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/shared_windows_module.h"
#include "time/time_module.h"

namespace quorvane::app
{

void SetUpProgram()
{
    // Clearing comes first: after the registrations it would also drop any session hook a module
    // had just set.
    core::ClearSessionHooks();
    core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
    core::RegisterModule(registry);
    shared_windows::RegisterModule(registry);
    admin::RegisterModule(registry);
    contacts::RegisterModule(registry);
    activities::RegisterModule(registry);
    agenda::RegisterModule(registry);
    followups::RegisterModule(registry);
    accounting::RegisterModule(registry);
    purchasing::RegisterModule(registry);
    timesheets::RegisterModule(registry);
    groupings::RegisterModule(registry);
    personnel::RegisterModule(registry);
    // The main menu's knowledge base opens in the report viewer.
    core::MDIForm1::SetKnowledgeBaseViewer(
        [](core::MDIForm1& main, const QString& title, const QString& page) {
            shared_windows::ShowWebPage(main, title, page);
        });
}

void ConnectMenuPermissions(core::MDIForm1& main)
{
    // The hook keeps a reference to the window, so it may run only while that window lives. The
    // session is read at each call, so the rights applied are those of that moment.
    core::SetMenuPermissionsHook([&main] { core::ApplyMenuPermissions(main, core::Session()); });
}

} // namespace quorvane::app
