/*
 * Adds the time sheets' tables, windows and entry function to the shared registry. Windows are
 * held as factories under their class's kWindowName, so a form is built when its factory is
 * called, with the host it is given.
 */
#include "time/time_module.h"

#include "core/ui/entry_functions.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "time/entry/ges_temps_form.h"
#include "time/entry/open_time_sheet_week.h"
#include "time/export/form_export_pay.h"
#include "time/summary/form_time_sheet_summary_entries.h"
#include "timedata/time_tables.h"

namespace quorvane::timesheets
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterTimeTables(registry.schema);
    registry.windows.add(
        QString::fromLatin1(FormExportPay::kWindowName),
        [](core::WindowHost& host) -> QWidget* { return new FormExportPay(host); });
    registry.windows.add(QString::fromLatin1(GesTempsForm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new GesTempsForm(host); });
    registry.entries.add(QStringLiteral("OpenTimeSheetWeek"), OpenTimeSheetWeek);
    // Adds the summary's windows through their own function, to the same registry.
    RegisterSummaryWindows(registry);
}

} // namespace quorvane::timesheets
