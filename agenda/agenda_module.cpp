/*
 * Hooks the agenda into the application by handing callbacks to the registries. No window is made
 * here: the factories run when the frame asks for a window, the route when dates are picked for
 * "Cedule", and the session handler at each session moment.
 */
#include "agenda/agenda_module.h"

#include "agenda/agenda/form_agenda_cedule.h"
#include "agenda/agenda_session.h"
#include "agenda/schedule/form_cedule.h"
#include "core/ui/module_registry.h"
#include "core/values/session_state.h"
#include "shared_windows/calendar/date_routes.h"

#include <QPushButton>

namespace quorvane::agenda
{

void RegisterModule(core::ModuleRegistry& registry)
{
    registry.windows.add(
        QString::fromLatin1(FormAgendaCedule::kWindowName),
        [](core::WindowHost& host) -> QWidget* { return new FormAgendaCedule(host); });
    // A further chart at each use of its menu entry: the frame makes one through this
    // factory every time.
    registry.windows.add(QString::fromLatin1(FormCedule::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new FormCedule(host); });
    shared_windows::DatePickerRoutes().add(QStringLiteral("Cedule"),
                                           [](core::WindowHost&, const QString&) {
                                               // Without a last activated chart there is nothing to
                                               // set, and the picked dates are ignored.
                                               if (FormCedule* chart = FormCedule::lastActivated())
                                                   chart->cmdSetGanttStartStopTimes->click();
                                           });
    // Clearing the flag when the login window loads keeps entries loaded before it from counting
    // as loaded afterwards.
    registry.onSession([](core::SessionState& s, core::SessionMoment moment) {
        if (moment == core::SessionMoment::LoginWindowLoaded)
            s.moduleState<AgendaSession>().AgendaLoaded = false;
    });
}

} // namespace quorvane::agenda
