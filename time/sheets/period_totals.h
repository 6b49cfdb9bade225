#pragma once

#include "core/data/recordset.h"
#include "core/values/money.h"

#include <QString>
#include <array>

namespace quorvane::timesheets
{

// The kind of an administrative entry: the standard activities A0001 to A0007 count in slots
// 1 to 7, A0008 (and A0000) in slot 0; -1 for every other entry.
int AdminKind(const QString& activityType, const QString& activityNumber);

// The totals of a day, as the day view shows them: schedule rows count only in the expenses.
struct DayTotals {
    double regular = 0;
    double overtime = 0;
    double overtimeDue = 0;
    core::Money expenses;
};
DayTotals CountDay(const core::Recordset& rows);

// The totals of a week or a month, counted over the entries the view lists (schedule rows
// are listed but count nowhere). Slots 1 to 7 are Sunday to Saturday.
struct PeriodTotals {
    std::array<double, 8> dayRegular{};
    std::array<double, 8> dayOvertime{};
    std::array<double, 8> adminKind{};
    // Minutes of each day of the month, slots 1 to 31.
    std::array<double, 33> monthDay{};
    double allMinutes = 0;
    double regular = 0;
    double overtimeDue = 0;
    core::Money expenses;
};
PeriodTotals CountPeriod(const core::Recordset& rows);

// The 25 minute columns and the amount that signing stores: each value as the week view
// shows it (hours and minutes) read back to whole minutes.
struct SheetTotals {
    std::array<qint64, 8> adminKind{}; // slot 0: OverTime_Repris, 1 to 7: Minutes_Admin ...
    qint64 regular = 0;
    qint64 overtime = 0;
    std::array<qint64, 8> dayRegular{};
    std::array<qint64, 8> dayOvertime{};
    core::Money amount;
};
SheetTotals ShownSheetTotals(const PeriodTotals& totals);

} // namespace quorvane::timesheets
