/*
 * Copies a list's model and view into a plain ReportGrid. Columns and cells both keep the model's
 * order, so a cell's index matches its column's; hidden columns are copied too, marked as not
 * visible, and the order on screen travels in displayPosition.
 */
#include "shared_windows/recordset_report_grid.h"

#include "core/ui/grid_footer.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"

#include <QHeaderView>
#include <QTableView>

namespace quorvane::shared_windows
{

namespace
{
int alignmentCode(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return kAlignCenter;
    if (a & Qt::AlignRight)
        return kAlignRight;
    // Any other alignment gives 0, which the HTML writer renders as left.
    return 0;
}
} // namespace

ReportGrid RecordsetReportGrid(const core::RecordsetModel& model, const QTableView& view,
                               const core::GridFooter* footer)
{
    ReportGrid grid;
    grid.width = view.width();
    grid.columnFooters = footer != nullptr;
    const QHeaderView* header = view.horizontalHeader();
    for (int c = 0; c < model.columnCount(); ++c) {
        const core::ColumnSpec& spec = model.columnSpec(c);
        ReportColumn rc;
        rc.caption = model.headerData(c, Qt::Horizontal).toString();
        rc.visible = !view.isColumnHidden(c);
        rc.width = view.columnWidth(c);
        // Positions count from 1: a column dragged to the front has visual index 0 and gets 1.
        rc.displayPosition = header->visualIndex(c) + 1;
        rc.alignment = alignmentCode(spec.alignment);
        if (footer) {
            rc.footerText = footer->text(c);
            rc.footerAlignment = alignmentCode(footer->alignment(c));
        }
        grid.columns << rc;
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.data(model.index(r, c)).toString();
        grid.rows << cells;
    }
    return grid;
}

} // namespace quorvane::shared_windows
