#pragma once

#include "core/ui/column_spec.h"

#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QTableView;
class QWidget;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::personnel
{

// A grid column of the hierarchy, groupings and equipment sections: never sorted.
core::ColumnSpec SectionColumn(const char* column, const core::BilingualText& caption,
                               int widthTwips, Qt::Alignment alignment);

// What a section's grid reports for the row-arming convention: a press in the rows (which
// arms), a press on a heading (which disarms) and each change of the current cell.
struct SectionGridEvents {
    std::function<void()> pressed;
    std::function<void()> headingPressed;
    std::function<void(int row, const QString& column)> currentChanged;
};

// A section's read-only grid of whole rows over its own model, the highlighted row drawn
// light yellow with black text. Changes of the current cell are not reported while *quiet is
// set (the section moving the grid itself).
struct SectionGrid {
    QTableView* view = nullptr;
    core::RecordsetModel* model = nullptr;
};
SectionGrid MakeSectionGrid(const QString& name, const QList<core::ColumnSpec>& columns,
                            SectionGridEvents events, const bool* quiet);

// The light-yellow "Un instant SVP" label shown while the grid is hidden during a read.
QLabel* MakePleaseWaitLabel();
// Hides the grid behind the label and shows the hourglass, or the other way round.
void ShowSectionBusy(QTableView* grid, QLabel* wait, bool busy);

} // namespace quorvane::personnel
