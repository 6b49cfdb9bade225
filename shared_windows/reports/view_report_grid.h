#pragma once

#include "shared_windows/reports/report_grid.h"

class QTableView;

namespace quorvane::core
{
class GridFooter;
} // namespace quorvane::core

namespace quorvane::shared_windows
{

// What a report reads of a list grid on the screen: every column of the view's model, in model
// order, with the caption and width the grid shows and whether it is shown; the shown columns
// numbered from 1 in the order the user sees them (moved columns included); every row's cell
// texts as the grid shows them; and the footer row's texts when the grid has one.
ReportGrid ReportGridOf(const QTableView& view, const core::GridFooter* footer = nullptr);

} // namespace quorvane::shared_windows
