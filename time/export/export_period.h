#pragma once

#include <QDate>

namespace quorvane::timesheets
{

// The period of the time export, both days included.
struct ExportPeriod {
    QDate start;
    QDate end;
};

// The last complete week, Sunday to Saturday, before the one holding today.
ExportPeriod DefaultExportPeriod(const QDate& today);

} // namespace quorvane::timesheets
