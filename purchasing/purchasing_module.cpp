#include "purchasing/purchasing_module.h"

#include "core/ui/module_registry.h"
#include "core/values/session_state.h"
#include "purchasing/purchasing_session.h"

namespace quorvane::purchasing
{

void RegisterModule(core::ModuleRegistry& registry)
{
    registry.onSession([](core::SessionState& s, core::SessionMoment moment) {
        if (moment == core::SessionMoment::LoginAttemptStarted)
            s.moduleState<PurchasingSession>().ItemCount = -1;
    });
}

} // namespace quorvane::purchasing
