#pragma once

#include "shared_windows/reports/report_grid.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace quorvane::timesheets
{

// The time-sheet report's own markup: its title and subtitle from the window's caption, the
// month's hours by day and the totals row under the entry grid. Texts from data are escaped.
class GesTempsReport
{
public:
    struct Heading {
        QString title;
        QString subTitle;
    };
    // The caption split at its first "-": the title before it, at most 99 characters after it.
    static Heading headingOf(const QString& caption);

    // The hours-by-day table of the month of the selected day: a row per valid day (Sundays
    // shaded), the total hours and the number of 7.5-hour days; decimals with the mark given.
    static QStringList hoursByDay(const QDate& selected, const std::array<double, 33>& monthDay,
                                  bool french, QChar decimalMark);

    // The totals row under the grid: one cell for each of the display positions 1 to 6 that a
    // visible column holds.
    static QString totalsRow(const QVector<shared_windows::ReportColumn>& columns,
                             const QString& totalTime, const QString& amount,
                             const QString& status);
};

} // namespace quorvane::timesheets
