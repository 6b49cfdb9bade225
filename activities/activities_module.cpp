#include "activities/activities_module.h"

#include "activities/activity_tables.h"
#include "activities/card/activity_form.h"
#include "core/ui/module_registry.h"
#include "shared_windows/calendar/date_routes.h"
#include "timedata/time_tables.h"

namespace quorvane::activities
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterActivityTables(registry.schema);
    // The time tab reads and marks the time entries; declaring them twice is harmless.
    timesheets::RegisterTimeTables(registry.schema);
    registry.windows.add(QStringLiteral("ActivityForm"),
                         [](core::WindowHost& host) -> QWidget* { return new ActivityForm(host); });
    // A day picked while the activity window is active goes to the date whose label is red.
    shared_windows::DatePickerRoutes().add(
        QStringLiteral("Activity"),
        shared_windows::DateIntoMarkedFields(
            QStringLiteral("ActivityForm"),
            {{QStringLiteral("lblStartDate"), QStringLiteral("txtStartDate")},
             {QStringLiteral("lblEndDate"), QStringLiteral("txtEndDate")},
             {QStringLiteral("lblFrom"), QStringLiteral("txtDateFrom")},
             {QStringLiteral("lblTo"), QStringLiteral("txtDateTo")}}));
}

} // namespace quorvane::activities
