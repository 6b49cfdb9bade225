#pragma once

#include "shared_windows/report_grid.h"

#include <QHash>

class QTableView;

namespace quorvane::shared_windows
{

// What a report reads of a grid on the screen: its columns in model order with their captions,
// widths, shown state and display positions, and every row's cell texts as the grid shows them.
// `footers` gives the footer text of the columns that have one (the report then writes a footer
// row).
ReportGrid ReportGridOf(const QTableView& view, const QHash<int, QString>& footers = {});

} // namespace quorvane::shared_windows
