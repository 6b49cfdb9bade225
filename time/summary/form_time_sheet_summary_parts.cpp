/*
 * Drives a time-sheet window to a person's week by filling its controls and clicking its show
 * button; the controls are found by object name, so renaming one there makes its step here pass
 * silently.
 */
#include "time/summary/form_time_sheet_summary_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quorvane::timesheets::summary_parts
{

void OpenWeekInTimeSheet(QWidget* timeSheetWindow, const QString& dayAfter,
                         const QString& contactNumber)
{
    if (!timeSheetWindow)
        return;
    // Lets events already queued run before the fields are filled.
    QApplication::processEvents();
    if (auto* date = timeSheetWindow->findChild<QLabel*>(QStringLiteral("LblSelectedDate")))
        date->setText(dayAfter);
    if (auto* number = timeSheetWindow->findChild<QLineEdit*>(QStringLiteral("txtContactNumber")))
        number->setText(contactNumber);
    QApplication::processEvents();
    // Clicked last, once both values are in place.
    if (auto* show = timeSheetWindow->findChild<QPushButton*>(QStringLiteral("cmdShowTimeSheet")))
        show->click();
}

} // namespace quorvane::timesheets::summary_parts
