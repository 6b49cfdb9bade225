#pragma once

#include <QString>

class QTableView;

namespace quorvane::core
{
class GridFooter;
class WindowHost;
} // namespace quorvane::core

namespace quorvane::timesheets
{

// The report of a summary or time-bank grid: the grid as it stands (its shown columns in their
// order, its cell texts and footers) written into `folder` under the title, then shown. The
// file written, empty when none could be opened.
QString WriteGridReport(core::WindowHost& host, const QString& folder, const QString& title,
                        const QString& subtitle, const QTableView& view,
                        const core::GridFooter* footer);

} // namespace quorvane::timesheets
