#pragma once

#include "shared_windows/reports/report_grid.h"

#include <QString>
#include <QStringList>

namespace quorvane::accounting
{

// The cheque register's list as the report takes it from the window.
struct ChequeListReport {
    shared_windows::ReportGrid grid;
    QStringList fieldNames; // the bound field of each grid column, in the grid's order
    QString listType;       // ComboListType's text
    bool monthShown = false;
    QString month;         // ComboMois's text
    QString sortField;     // ListSortField
    QString sortDirection; // ListSortDirection, "ASC" or "DESC" with blanks
    QString countCaption;  // lblEnCirculation: "Total - 3 chèques"
    QString totalCaption;  // lblTotalEnCirculation
};

QString ChequeListReportTitle(const ChequeListReport& r, bool french);
// Names the sorted column's heading; empty for a direction that is neither.
QString ChequeListReportSubtitle(const ChequeListReport& r, bool french);
// The totals row under the list's table, and the table's end.
QString ChequeListTotalsRow(const ChequeListReport& r);
// Writes the report into the program folder; the file written (perhaps a fallback name), or
// empty when none could be.
QString WriteChequeListReport(const ChequeListReport& r, const QString& team, bool french);

} // namespace quorvane::accounting
