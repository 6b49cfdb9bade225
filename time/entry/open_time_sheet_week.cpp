/*
 * Turns a map of named text arguments into calls on the time-sheet window and answers false at the
 * first step that fails.
 */
#include "time/entry/open_time_sheet_week.h"

#include "core/ui/window_host.h"
#include "time/entry/ges_temps_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>

namespace quorvane::timesheets
{

QVariant OpenTimeSheetWeek(core::WindowHost& host, const QVariantMap& arguments)
{
    const QDate day = QDate::fromString(arguments.value(QStringLiteral("Date")).toString(),
                                        QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return false;
    auto* sheet = qobject_cast<GesTempsForm*>(
        host.ShowChildWindow(QString::fromLatin1(GesTempsForm::kWindowName)));
    if (!sheet)
        return false;
    // Events queued by showing the window are handled before the week is asked for.
    QApplication::processEvents();
    const bool shown =
        sheet->showWeekOf(arguments.value(QStringLiteral("EmployeeID")).toString(), day);
    // click() on the unticked box also runs its click handlers, which setChecked() would not.
    if (shown && arguments.value(QStringLiteral("ShowSchedule")).toBool() &&
        !sheet->CheckMontrerCedule->isChecked())
        sheet->CheckMontrerCedule->click();
    return shown;
}

} // namespace quorvane::timesheets
