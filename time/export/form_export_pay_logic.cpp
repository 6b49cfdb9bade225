/*
 * Holds the period and runs an export in two steps: runWriters composes the files, then
 * finishExport reports on them. The steps are separate so that a caller can change its state
 * between them, and runExport joins them for callers that need no such break. finishExport relies
 * on payrollFallback_ as the latest runWriters left it, so the order is fixed.
 */
#include "time/export/form_export_pay_logic.h"

#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "time/export/form_export_pay_texts.h"
#include "time/export/time_export.h"

#include <QFileInfo>

namespace quorvane::timesheets
{

bool FormExportPayLogic::activate(const QDate& today)
{
    if (periodSet_)
        return false;
    period_ = DefaultExportPeriod(today);
    periodSet_ = true;
    return true;
}

QStringList FormExportPayLogic::runExport(int format, const std::function<void()>& between)
{
    const QStringList failed = runWriters(format, between);
    finishExport(format, failed);
    return failed;
}

// The results of the five desktop writers are not looked at one by one: a failed file does not
// stop the next, and notWritten gathers the failures.
QStringList FormExportPayLogic::runWriters(int format, const std::function<void()>& between)
{
    TimeExport writers(session_, period_, between);
    if (format == Payroll) {
        writers.ExportInsynchPayroll();
    } else {
        // The window repaints between two files too.
        for (bool (TimeExport::*writer)() :
             {&TimeExport::ExportTasks, &TimeExport::ExportTimeWorked,
              &TimeExport::ExportTimeSheets, &TimeExport::ExportQuorMembers,
              &TimeExport::ExportFollowUps}) {
            (writers.*writer)();
            // An empty std::function would throw when called.
            if (between)
                between();
        }
    }
    // Kept in a member because writers ends with this call and finishExport needs the path later.
    payrollFallback_ = writers.payrollFallbackUsed();
    return writers.notWritten();
}

void FormExportPayLogic::finishExport(int format, const QStringList& failed)
{
    const QString& language = session_.UiLanguage;
    if (!failed.isEmpty()) {
        core::ShowMessage(export_pay::kNotWritten.in(language) + QLatin1Char('\n') +
                              failed.join(QLatin1Char('\n')),
                          core::MsgIcon::Warning);
    }
    if (format == Payroll) {
        // The payroll product would read the earlier file: say where this period's lines are.
        if (!payrollFallback_.isEmpty())
            core::ShowMessage(export_pay::kPayrollElsewhere.in(language) + QLatin1Char('\n') +
                                  payrollFallback_,
                              core::MsgIcon::Warning);
        return;
    }
    // The name is appended directly, so AccessFolder has to end with a separator.
    const QString database = TimeExport::AccessFolder() + QStringLiteral("QuorvaneTimeData.mdb");
    if (!QFileInfo::exists(database))
        return;
    const core::MsgAnswer answer =
        core::ShowMessage(export_pay::kStartDatabase.in(language), core::MsgIcon::Information,
                          core::MsgButtons::YesNo);
    // A failure to open is shown by the open service itself.
    if (answer == core::MsgAnswer::Yes)
        core::OpenDocument(QStringLiteral(".mdb"), database);
}

} // namespace quorvane::timesheets
