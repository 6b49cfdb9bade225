#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace quorvane::shared_windows
{

// Alignment codes of a report column, as list grids give them.
inline constexpr int kAlignRight = 1;
inline constexpr int kAlignCenter = 2;

// One column of a list grid as a report reads it.
struct ReportColumn {
    QString caption;
    bool visible = true;
    int displayPosition = 1; // 1 for the leftmost displayed column
    int width = 0;           // in the unit of ReportGrid::width
    int alignment = 0;       // kAlignRight, kAlignCenter, anything else left
    QString footerText;
    int footerAlignment = 0;
};

// What a list grid hands to the report writer: its outer width, its columns in index order and
// the cell texts of every row (rows[r][c] is column c of row r; a missing cell is empty).
struct ReportGrid {
    int width = 0;
    QVector<ReportColumn> columns;
    QVector<QStringList> rows;
    // Each record over more than one line: the last visible column becomes a detail row.
    bool multipleLines = false;
    bool columnFooters = false;
};

} // namespace quorvane::shared_windows
