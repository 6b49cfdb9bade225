/*
 * Copies a table view into a ReportGrid that no longer depends on the view, columns first and then
 * rows. Hidden columns are copied too, marked as not visible, so that a cell's index in its row is
 * also its column's index.
 */
#include "shared_windows/view_report_grid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace quorvane::shared_windows
{

ReportGrid ReportGridOf(const QTableView& view, const QHash<int, QString>& footers)
{
    ReportGrid grid;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return grid;
    grid.width = view.width();
    grid.columnFooters = !footers.isEmpty();
    const QHeaderView* header = view.horizontalHeader();
    const int columns = model->columnCount();
    // Display positions count the shown columns only, from the left.
    QVector<int> position(columns, 0);
    int next = 1;
    // Follows the order on the screen, which dragging a heading may have changed. With model
    // columns 2, 0, 1 from the left and 0 hidden, the positions become {0, 2, 1}: a hidden column
    // keeps 0.
    for (int visual = 0; visual < columns; ++visual) {
        const int logical = header->logicalIndex(visual);
        if (logical >= 0 && !view.isColumnHidden(logical))
            position[logical] = next++;
    }
    for (int c = 0; c < columns; ++c) {
        ReportColumn rc;
        rc.caption = model->headerData(c, Qt::Horizontal).toString();
        rc.visible = !view.isColumnHidden(c);
        rc.displayPosition = position[c];
        rc.width = view.columnWidth(c);
        // The first row's alignment stands for the whole column; without rows it is 0.
        const int align = model->rowCount() > 0
                              ? model->data(model->index(0, c), Qt::TextAlignmentRole).toInt()
                              : 0;
        rc.alignment = (align & Qt::AlignRight)     ? kAlignRight
                       : (align & Qt::AlignHCenter) ? kAlignCenter
                                                    : 0;
        rc.footerText = footers.value(c);
        rc.footerAlignment = rc.alignment;
        grid.columns.append(rc);
    }
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(model->data(model->index(r, c)).toString());
        grid.rows.append(cells);
    }
    return grid;
}

} // namespace quorvane::shared_windows
