#pragma once

#include "shared_windows/report_grid.h"

class QTableView;

namespace quorvane::core
{
class GridFooter;
class RecordsetModel;
} // namespace quorvane::core

namespace quorvane::shared_windows
{

// A list grid built on the grid model as the report writer reads it: the columns the view
// shows, in the order it shows them, with their captions, widths and the cells' own texts, and
// the footer row when the grid has one.
ReportGrid RecordsetReportGrid(const core::RecordsetModel& model, const QTableView& view,
                               const core::GridFooter* footer = nullptr);

} // namespace quorvane::shared_windows
