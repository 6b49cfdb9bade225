/*
 * Writes the cheque list shown in the window as an HTML report and returns its path.
 * WriteChequeListReport builds the title and subtitle, uses both for the page and the file name,
 * then opens the report, writes the grid, adds the totals row and closes it. That order matters,
 * because ChequeListTotalsRow continues the grid's table and ends it. The other functions only
 * build text from the ChequeListReport they are given.
 */
#include "accounting/cheques/cheque_print_register_report.h"

#include "core/values/deployment_settings.h"
#include "shared_windows/reports/html_report_writer.h"
#include "shared_windows/user_output_folder.h"

#include <QDir>
#include <algorithm>

namespace quorvane::accounting
{

using shared_windows::HtmlReportWriter;
using shared_windows::ReportColumn;

QString ChequeListReportTitle(const ChequeListReport& r, bool french)
{
    const QString type = r.listType.trimmed();
    QString title = french ? QStringLiteral("Liste des chèques '") + type + QLatin1Char('\'')
                           : QStringLiteral("List of '") + type + QStringLiteral("' checks");
    // The month part ends in a blank, which keeps title and subtitle apart when they are joined
    // into the file name: "List of 'Open' checks for month 'May' " followed by "In ascending ...".
    if (r.monthShown)
        title += (french ? QStringLiteral(" pour le mois '") : QStringLiteral(" for month '")) +
                 r.month + QStringLiteral("' ");
    return title;
}

QString ChequeListReportSubtitle(const ChequeListReport& r, bool french)
{
    QString heading;
    // Field names and grid columns are matched by position, and the loop stops at the shorter
    // list. A sort field that isn't found leaves the heading empty between its quotes.
    for (int i = 0; i < r.fieldNames.size() && i < r.grid.columns.size(); ++i)
        if (r.fieldNames[i] == r.sortField) {
            heading = r.grid.columns[i].caption;
            break;
        }
    // Blanks are removed so that " DESC" matches too. The comparison is case-sensitive, and any
    // other direction, an empty one included, gives no subtitle.
    const QString direction = QString(r.sortDirection).remove(QLatin1Char(' '));
    if (direction == QLatin1String("DESC"))
        return french ? QStringLiteral("En ordre descendant de '") + heading + QLatin1Char('\'')
                      : QStringLiteral("In decending '") + heading + QStringLiteral("' order");
    if (direction == QLatin1String("ASC"))
        return french ? QStringLiteral("En ordre ascendant de '") + heading + QLatin1Char('\'')
                      : QStringLiteral("In ascending '") + heading + QStringLiteral("' order");
    return {};
}

QString ChequeListTotalsRow(const ChequeListReport& r)
{
    QList<int> positions;
    // Hidden columns get no cell, so the totals row has as many cells as there are visible
    // columns.
    for (const ReportColumn& c : r.grid.columns)
        if (c.visible)
            positions << c.displayPosition;
    std::sort(positions.begin(), positions.end());
    // Keeps what follows the first dash, at most 99 characters, then trims it: "Checks - 12" gives
    // "12". A caption without a dash is used whole.
    const int dash = r.countCaption.indexOf(QLatin1Char('-'));
    const QString count =
        (dash < 0 ? r.countCaption : r.countCaption.mid(dash + 1)).left(99).trimmed();
    // Starts by closing a row, so it fits only after a table whose last row is still open.
    QString row = QStringLiteral("</tr><tr>\r\n");
    for (int i = 0; i < positions.size(); ++i) {
        // Cells are filled by rank from the left, whatever column stands there. Five visible
        // columns give "Total", the count, the total and two dots.
        const char* align = i < 2 ? "CENTER" : (i == 2 ? "RIGHT" : "LEFT");
        const QString text = i == 0   ? QStringLiteral("Total")
                             : i == 1 ? count
                             : i == 2 ? r.totalCaption
                                      : QStringLiteral(".");
        // The caption is joined on after arg() has run, so a "%1" inside it is not taken for a
        // placeholder. Escape keeps characters such as < from being read as markup.
        row += QStringLiteral("<TD align=\"%1\" valign=\"TOP\" bgcolor=\"#C0C0C0\" nowrap><font "
                              "face=\"MS Sans Serif\" color=\"#000000\" size=\"-1\">")
                   .arg(QLatin1String(align)) +
               HtmlReportWriter::Escape(text) + QStringLiteral("</font></TD>\r\n");
    }
    return row + QStringLiteral("</tr></table>");
}

QString WriteChequeListReport(const ChequeListReport& r, const QString& team, bool french)
{
    const QString title = ChequeListReportTitle(r, french);
    const QString subtitle = ChequeListReportSubtitle(r, french);
    // The list type and month come from the window's lists; the name is made safe all the same.
    QString path = QDir(core::ProgramFolder())
                       .filePath(shared_windows::SafeReportName(team + QStringLiteral(" - ") +
                                                                title + subtitle) +
                                 QStringLiteral(".htm"));
    // An empty path tells the caller that the report could not be opened; neither the grid nor the
    // totals are written then.
    if (!shared_windows::OpenHtmlReport(path, title, subtitle))
        return {};
    shared_windows::WriteGridHtml(r.grid);
    shared_windows::WriteHtml(ChequeListTotalsRow(r));
    shared_windows::CloseHtmlReport();
    return path;
}

} // namespace quorvane::accounting
