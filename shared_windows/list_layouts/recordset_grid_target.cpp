/*
 * Ties a RecordsetModel shown in a QTableView to the shared layout variables of its
 * ListLayoutKind. The constructor writes the grid's present widths, positions and sort into those
 * variables, and a sortChanged handler then keeps the sort text current. When a layout is chosen,
 * control runs the other way: the variables are filled first, then ResetGridLayout puts them into
 * model and view and clears LayoutPending. The model needs its columns before the constructor
 * runs, because the column table is sized and filled there. Model and view are held by reference
 * and must outlive the calls made here.
 */
#include "shared_windows/list_layouts/recordset_grid_target.h"

#include "core/ui/column_spec.h"
#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "shared_windows/list_layouts_session.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <numeric>

namespace quorvane::shared_windows
{

RecordsetGridTarget::RecordsetGridTarget(ListLayoutKind kind, core::RecordsetModel& model,
                                         QTableView& view, QObject* parent)
    : QObject(parent), kind_(kind), model_(model), view_(view)
{
    GridLayout& shared = SharedGridLayout(kind_);
    const int columns = model_.columnCount();
    // The table grows but is not shrunk, so entries beyond this model's columns are kept.
    if (shared.ColumnTable.size() < columns)
        shared.ColumnTable.resize(columns);
    for (int i = 0; i < columns; ++i) {
        if (const auto now = columnLayout(i))
            shared.ColumnTable[i] = *now;
    }
    shared.SortSequence = model_.sortText();
    connect(&model_, &core::RecordsetModel::sortChanged, this, [this] {
        GridLayout& layout = SharedGridLayout(kind_);
        // While a chosen layout is applied its own sort stands.
        if (!layout.LayoutPending)
            layout.SortSequence = model_.sortText();
    });
}

QStringList RecordsetGridTarget::columnNames() const
{
    QStringList names;
    for (int i = 0; i < model_.columnCount(); ++i)
        names.append(model_.headerData(i, Qt::Horizontal).toString());
    return names;
}

bool RecordsetGridTarget::columnChecked(int column) const
{
    return column >= 0 && column < model_.columnCount() && model_.columnSpec(column).visible;
}

void RecordsetGridTarget::setColumnChecked(int column, bool checked)
{
    if (column < 0 || column >= model_.columnCount())
        return;
    model_.setColumnVisible(column, checked);
    view_.setColumnHidden(column, !checked);
    // A section shown again takes its width from the column's spec, the same value columnLayout
    // reports while it is hidden.
    if (checked)
        view_.setColumnWidth(column, model_.columnSpec(column).widthPixels());
    if (columnsChanged)
        columnsChanged();
}

std::optional<GridColumnLayout> RecordsetGridTarget::columnLayout(int column) const
{
    if (column < 0 || column >= model_.columnCount())
        return std::nullopt;
    GridColumnLayout layout;
    // A hidden column reports no width of its own: the one it shows again with is kept.
    layout.width = view_.isColumnHidden(column)
                       ? model_.columnSpec(column).widthTwips
                       : core::ColumnSpec::pixelsToTwips(view_.columnWidth(column));
    layout.order = view_.horizontalHeader()->visualIndex(column);
    return layout;
}

QStringList RecordsetGridTarget::sortWhitelist() const
{
    return model_.sortWhitelist();
}

QString RecordsetGridTarget::defaultSort() const
{
    return model_.defaultSort().text();
}

void RecordsetGridTarget::ResetGridLayout(const QList<bool>& checked)
{
    GridLayout& shared = SharedGridLayout(kind_);
    const int columns = model_.columnCount();
    for (int i = 0; i < columns && i < checked.size(); ++i)
        model_.setColumnVisible(i, checked[i]);
    for (int i = 0; i < columns && i < shared.ColumnTable.size(); ++i) {
        // A width of nothing would leave a shown column that cannot be seen or taken hold of.
        if (shared.ColumnTable[i].width > 0)
            model_.setColumnWidthTwips(i, shared.ColumnTable[i].width);
    }
    // While LayoutPending is set, the sortChanged handler leaves SortSequence alone. The text is
    // read back from the model further down, so the shared variable ends up with the order really
    // in force, not with a stored text the model turned down.
    model_.applySortText(shared.SortSequence);

    // Display positions: the columns stand in the order of their stored positions, a tie or a
    // column without one keeping its index order.
    std::vector<int> logical(columns);
    std::iota(logical.begin(), logical.end(), 0);
    const auto position = [&](int i) {
        return i < shared.ColumnTable.size() ? shared.ColumnTable[i].order : i;
    };
    std::stable_sort(logical.begin(), logical.end(),
                     [&](int a, int b) { return position(a) < position(b); });
    QHeaderView* header = view_.horizontalHeader();
    // Positions are settled from the left, so a move takes a column from further right and leaves
    // the settled ones in place. With stored orders 2, 1, 0 for three columns, column 2 moves from
    // 2 to 0, column 1 then moves from 2 to 1, and column 0 already stands at 2.
    for (int visual = 0; visual < columns; ++visual) {
        const int from = header->visualIndex(logical[visual]);
        if (from != visual)
            header->moveSection(from, visual);
    }
    model_.applyTo(view_);

    shared.SortSequence = model_.sortText();
    shared.LayoutPending = false;
    if (columnsChanged)
        columnsChanged();
}

} // namespace quorvane::shared_windows
