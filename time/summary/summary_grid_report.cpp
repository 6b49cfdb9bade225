#include "time/summary/summary_grid_report.h"

#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/reports/savoir_form.h"
#include "shared_windows/reports/view_report_grid.h"
#include "shared_windows/user_output_folder.h"
#include "time/summary/form_time_sheet_summary_parts.h"

namespace quorvane::timesheets
{

QString WriteGridReport(core::WindowHost& host, const QString& folder, const QString& title,
                        const QString& subtitle, const QTableView& view,
                        const core::GridFooter* footer)
{
    QString path = shared_windows::ReportFilePath(folder, title);
    {
        const summary_parts::WaitPointer wait;
        // The writer may change the path (accents made plain, or its fall-back name).
        if (!shared_windows::OpenHtmlReport(path, title, subtitle))
            return {};
        shared_windows::WriteGridHtml(shared_windows::ReportGridOf(view, footer));
        // The writer leaves the last row and the table open.
        shared_windows::WriteHtml(QStringLiteral("</tr></table>"));
        shared_windows::CloseHtmlReport();
    }
    if (!path.isEmpty())
        shared_windows::ShowHtmlReport(host, path, title);
    return path;
}

} // namespace quorvane::timesheets
