/*
 * Puts two windows in the registry by name, each with a factory, and adds the entry commands
 * through which a caller reaches them with just a host and a map of arguments. Each command
 * resolves its window by name, casts it to its class, calls a method on it and answers true, or
 * answers false when the cast gives nothing. The last step routes picked dates to the statement.
 */
#include "time/summary/form_time_sheet_summary_entries.h"

#include "core/ui/module_registry.h"
#include "core/ui/window_host.h"
#include "shared_windows/calendar/date_routes.h"
#include "time/summary/form_releve_temps.h"
#include "time/summary/form_time_sheet_summary.h"

namespace quorvane::timesheets
{

// The lambdas run after this function has returned, so they hold the window names by value; a
// reference to summary or releve would dangle.
void RegisterSummaryWindows(core::ModuleRegistry& registry)
{
    const QString summary = QString::fromLatin1(FormTimeSheetSummary::kWindowName);
    registry.windows.add(
        summary, [](core::WindowHost& host) -> QWidget* { return new FormTimeSheetSummary(host); });
    registry.entries.add(summary + QStringLiteral(".cmdStart"),
                         [summary](core::WindowHost& host, const QVariantMap&) -> QVariant {
                             // qobject_cast gives null for a null pointer as well as for a window
                             // of another class, so the one test below covers both.
                             auto* w =
                                 qobject_cast<FormTimeSheetSummary*>(host.ShowChildWindow(summary));
                             if (!w)
                                 return false;
                             w->cmdStart_Click();
                             return true;
                         });
    registry.entries.add(summary + QStringLiteral(".cmdGridTimeSheetsReset"),
                         [summary](core::WindowHost& host, const QVariantMap&) -> QVariant {
                             // Looks the window up with FindChildWindow, where cmdStart goes
                             // through ShowChildWindow; with no summary found the command answers
                             // false.
                             auto* w =
                                 qobject_cast<FormTimeSheetSummary*>(host.FindChildWindow(summary));
                             if (!w)
                                 return false;
                             w->cmdGridTimeSheetsReset_Click();
                             return true;
                         });

    const QString releve = QString::fromLatin1(FormReleveTemps::kWindowName);
    registry.windows.add(
        releve, [](core::WindowHost& host) -> QWidget* { return new FormReleveTemps(host); });
    registry.entries.add(releve + QStringLiteral(".cmdRefresh"),
                         [releve](core::WindowHost& host, const QVariantMap& args) -> QVariant {
                             auto* w = qobject_cast<FormReleveTemps*>(host.ShowChildWindow(releve));
                             if (!w)
                                 return false;
                             // A key absent from args reads as an empty string or as false, so an
                             // opener that leaves out MayAdjust grants no adjusting.
                             w->open(args.value(QStringLiteral("ContactNumber")).toString(),
                                     args.value(QStringLiteral("FullName")).toString(),
                                     args.value(QStringLiteral("MayAdjust")).toBool());
                             host.ShowChildWindow(releve);
                             return true;
                         });
    // A day picked in the date picker while the statement is active is its effective date.
    shared_windows::DatePickerRoutes().add(
        QStringLiteral("ReleveTemps"),
        shared_windows::DateIntoField(releve, QStringLiteral("txtDateAdjust")));
}

} // namespace quorvane::timesheets
