#include "agenda/agenda_module.h"

#include "agenda/agenda_session.h"
#include "core/ui/module_registry.h"
#include "core/values/session_state.h"

namespace quorvane::agenda
{

void RegisterModule(core::ModuleRegistry& registry)
{
    registry.onSession([](core::SessionState& s, core::SessionMoment moment) {
        if (moment == core::SessionMoment::LoginWindowLoaded)
            s.moduleState<AgendaSession>().AgendaLoaded = false;
    });
}

} // namespace quorvane::agenda
