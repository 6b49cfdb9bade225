#include "purchasing/purchasing_module.h"

#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/session_state.h"
#include "purchasing/inventory_frm.h"
#include "purchasing/purchasing_session.h"
#include "purchasing/purchasing_tables.h"
#include "purchasing/reception_frm.h"

namespace quorvane::purchasing
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterPurchasingTables(registry.schema);
    registry.windows.add(QString::fromLatin1(InventoryFrm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new InventoryFrm(host); });
    registry.windows.add(QString::fromLatin1(ReceptionFrm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new ReceptionFrm(host); });
    registry.onSession([](core::SessionState& s, core::SessionMoment moment) {
        if (moment == core::SessionMoment::LoginAttemptStarted) {
            PurchasingSession& p = Purchasing(s);
            p.ItemTable.clear();
            p.ItemCount = -1;
        }
    });
}

} // namespace quorvane::purchasing
