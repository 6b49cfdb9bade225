/*
 * Plugs the follow-ups into the application's registry: the table goes into the schema, the window
 * and the bulk referral entry become available by name, and the calendar learns which field
 * receives a picked day.
 */
#include "followups/followups_module.h"

#include "core/ui/module_registry.h"
#include "followups/bulk_referral.h"
#include "followups/followup_form.h"
#include "followups/followup_tables.h"
#include "shared_windows/calendar/date_routes.h"

namespace quorvane::followups
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterFollowUpTables(registry.schema);
    // The window is created when the registry calls this function, with the host given at that
    // moment.
    registry.windows.add(QString::fromLatin1(FollowUpForm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new FollowUpForm(host); });
    registry.entries.add(QString::fromLatin1(BulkReferral::kEntryName), &BulkReferral::Entry);
    // A day picked while the history frame is shown becomes the due date.
    shared_windows::DatePickerRoutes().add(
        QStringLiteral("FollowUps"),
        shared_windows::DateIntoField(QString::fromLatin1(FollowUpForm::kWindowName),
                                      QStringLiteral("txtFollowUpJour0"),
                                      QStringLiteral("FrameHistorique")));
}

} // namespace quorvane::followups
