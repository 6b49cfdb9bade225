#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::timesheets
{

// Declares TimeByDay (one time entry, schedule row or agenda row) and TimeSheets (one sheet
// row per person and week, plus the time banks' adjustment rows).
void RegisterTimeTables(core::Schema& schema);

} // namespace quorvane::timesheets
