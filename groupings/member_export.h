#pragma once

#include "core/data/recordset.h"
#include "core/values/csv_writer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::groupings
{

// The two comma-separated files of the groupings window, built from what the window holds:
// Members.csv from the member list, Tasks.csv from the grouping list.
class MemberExport
{
public:
    // How many time-stamped files Tasks.csv falls back to, a second apart, before giving up.
    static constexpr int kTaskFallbacks = 3;

    // The members at these recordset rows, in that order, of the grouping numbered `number`;
    // `now` dates the lines.
    static core::CsvWriter MembersCsv(const core::SessionState& session,
                                      const core::Recordset& members, const QList<int>& rows,
                                      const QString& number, const QDateTime& now);
    // Every row of the grouping list, in its order.
    static core::CsvWriter TasksCsv(const core::Recordset& groupings);

    // The export folder: program folder, team, user and "Export", each level made safe and
    // created when missing. Ends with "/".
    static QString Folder();

    // Tasks.csv written into the folder, or when it cannot be, "File<yyyymmdd-hhnnss>.csv" a
    // second later, up to kTaskFallbacks times. The path written, or empty when none could be.
    using Clock = std::function<QDateTime()>;
    using Sleeper = std::function<void(int milliseconds)>;
    static QString SaveTasks(const core::CsvWriter& csv, const QString& folder, const Clock& clock,
                             const Sleeper& sleeper);
};

} // namespace quorvane::groupings
