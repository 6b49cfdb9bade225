#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/csv_writer.h"
#include "time/export/export_period.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::timesheets
{

// The writers of the time export: five comma-separated files for the team's desktop time
// database and the payroll import file. Each writer reads first and replaces its file only
// with a complete one; a file that could not be written keeps its earlier form and is named
// in notWritten(), so that the window can say so once at the end.
class TimeExport
{
public:
    // between runs now and then while lines are composed, so that the window repaints.
    TimeExport(core::SessionState& session, const ExportPeriod& period,
               std::function<void()> between = {});

    bool ExportTasks();
    bool ExportTimeWorked();
    bool ExportTimeSheets();
    bool ExportQuorMembers();
    bool ExportFollowUps();
    bool ExportInsynchPayroll();

    // The full paths of the files that the writers run so far could not write.
    const QStringList& notWritten() const { return notWritten_; }
    // The stand-in file that took the payroll lines, when the payroll file's own place could
    // not; empty otherwise.
    const QString& payrollFallbackUsed() const { return payrollFallback_; }

    // The folder of the desktop-database files; ends with "/".
    static QString AccessFolder();
    // The user's own export folder of the payroll file; ends with "/".
    QString PayrollFolder() const;
    // The payroll file's stand-in when its own folder cannot take it.
    QString PayrollFallbackPath(const QDateTime& now) const;

    // The statements, for the benchmark and the tests.
    core::SqlStatement timeWorkedStatement() const;
    core::SqlStatement payrollStatement() const;

    // The file contents composed from rows read by the statements above.
    core::CsvWriter timeWorkedFile(const core::Recordset& rs) const;
    core::CsvWriter payrollFile(const core::Recordset& rs) const;

    // Whether the user may see the restricted fields of member cards (the user-administration
    // right of the session's rights).
    bool mayReadRestricted() const;

private:
    std::optional<core::Recordset> read(const core::SqlStatement& statement);
    bool saveAccessFile(const QString& name, const core::CsvWriter& file);
    void tick(int row) const;
    QString contactTypeName(const QString& storedType) const;
    QString englishActivityName(const QString& number, const QString& stored) const;
    QString title(const QString& stored) const;

    core::SessionState& session_;
    ExportPeriod period_;
    std::function<void()> between_;
    QStringList notWritten_;
    QString payrollFallback_;
};

} // namespace quorvane::timesheets
