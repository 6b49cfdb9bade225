#include "shared_windows/reports/view_report_grid.h"

#include "core/ui/grid_footer.h"
#include "core/ui/recordset_model.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace quorvane::shared_windows
{

namespace
{
int AlignmentCode(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return kAlignCenter;
    if (a & Qt::AlignRight)
        return kAlignRight;
    return 0;
}

// A grid model's column alignment: its column spec for a recordset grid (known even with no
// rows), else what its first row shows.
Qt::Alignment ColumnAlignment(const QAbstractItemModel& model, int column)
{
    if (const auto* rs = dynamic_cast<const core::RecordsetModel*>(&model))
        return rs->columnSpec(column).alignment;
    if (model.rowCount() == 0)
        return {};
    return Qt::Alignment(model.data(model.index(0, column), Qt::TextAlignmentRole).toInt());
}
} // namespace

ReportGrid ReportGridOf(const QTableView& view, const core::GridFooter* footer)
{
    ReportGrid grid;
    const QAbstractItemModel* model = view.model();
    if (!model)
        return grid;
    grid.width = view.width();
    grid.columnFooters = footer != nullptr;
    const QHeaderView* header = view.horizontalHeader();
    const int columns = model->columnCount();
    // Display positions count the shown columns only, from the left, so that the writer's
    // detail row of a many-line record (the last shown column) is found by its position.
    QVector<int> position(columns, 0);
    int next = 1;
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
        rc.alignment = AlignmentCode(ColumnAlignment(*model, c));
        if (footer) {
            rc.footerText = footer->text(c);
            rc.footerAlignment = AlignmentCode(footer->alignment(c));
        }
        grid.columns.append(rc);
    }
    const int rows = model->rowCount();
    grid.rows.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        cells.reserve(columns);
        for (int c = 0; c < columns; ++c)
            cells.append(model->data(model->index(r, c)).toString());
        grid.rows.append(cells);
    }
    return grid;
}

} // namespace quorvane::shared_windows
