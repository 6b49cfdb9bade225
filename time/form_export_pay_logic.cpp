/*
 * Sets the period of the export window once and runs the writers for the chosen format over it.
 * Failed files are gathered by TimeExport and reported together after the last writer, then handed
 * back to the caller. For formats other than Payroll the user may then open the database, if it
 * exists.
 */
#include "time/form_export_pay_logic.h"

#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "time/form_export_pay_texts.h"
#include "time/time_export.h"

#include <QFileInfo>

namespace quorvane::timesheets
{

bool FormExportPayLogic::activate(const QDate& today)
{
    // A later call leaves period_ as it is and returns false.
    if (periodSet_)
        return false;
    period_ = DefaultExportPeriod(today);
    periodSet_ = true;
    return true;
}

QStringList FormExportPayLogic::runExport(int format, const std::function<void()>& between)
{
    TimeExport writers(session_, period_, between);
    if (format == Payroll) {
        writers.ExportInsynchPayroll();
    } else {
        writers.ExportTasks();
        writers.ExportTimeWorked();
        writers.ExportTimeSheets();
        writers.ExportQuorMembers();
        writers.ExportFollowUps();
    }
    // Read after all writers have run, so that one message names each failed file on its own line.
    const QStringList failed = writers.notWritten();
    if (!failed.isEmpty()) {
        core::ShowMessage(export_pay::kNotWritten.in(session_.UiLanguage) + QLatin1Char('\n') +
                              failed.join(QLatin1Char('\n')),
                          core::MsgIcon::Warning);
    }
    if (format == Payroll)
        return failed;
    const QString database = TimeExport::AccessFolder() + QStringLiteral("QuorvaneTimeData.mdb");
    // The offer does not depend on failed: it is made even when some files were not written.
    if (!QFileInfo::exists(database))
        return failed;
    const core::MsgAnswer answer =
        core::ShowMessage(export_pay::kStartDatabase.in(session_.UiLanguage),
                          core::MsgIcon::Information, core::MsgButtons::YesNo);
    // A failure to open is shown by the open service itself.
    if (answer == core::MsgAnswer::Yes)
        core::OpenDocument(QStringLiteral(".mdb"), database);
    return failed;
}

} // namespace quorvane::timesheets
