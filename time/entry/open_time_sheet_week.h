#pragma once

#include <QVariant>
#include <QVariantMap>

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::timesheets
{

// The entry function "OpenTimeSheetWeek": the time-sheet window shown through the host on the
// week of "EmployeeID" that holds "Date" ("yyyy-mm-dd"), its schedule lines shown too when
// "ShowSchedule" is true. Answers true when the week is shown, false when the window refused the
// person or the date is not a day.
QVariant OpenTimeSheetWeek(core::WindowHost& host, const QVariantMap& arguments);

} // namespace quorvane::timesheets
