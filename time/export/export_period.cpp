/*
 * Works out the default period by stepping back from the Sunday WeekSunday returns.
 */
#include "time/export/export_period.h"

#include "time/time_rules.h"

namespace quorvane::timesheets
{

ExportPeriod DefaultExportPeriod(const QDate& today)
{
    const QDate sunday = WeekSunday(today);
    return {sunday.addDays(-7), sunday.addDays(-1)};
}

} // namespace quorvane::timesheets
