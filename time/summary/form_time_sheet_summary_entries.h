#pragma once

namespace quorvane::core
{
struct ModuleRegistry;
}

namespace quorvane::timesheets
{

// The time sheet summary and the time-bank statement, with the entry commands by which other
// windows open and drive them by name:
//   "FormTimeSheetSummary.cmdStart"               shows the summary and lists
//   "FormTimeSheetSummary.cmdGridTimeSheetsReset" applies the layout chosen for it
//   "FormReleveTemps.cmdRefresh"                  shows a person's statement: arguments
//       ContactNumber, FullName and MayAdjust (whether the opener lets the user adjust)
void RegisterSummaryWindows(core::ModuleRegistry& registry);

} // namespace quorvane::timesheets
