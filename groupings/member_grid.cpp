/*
 * Shows two lists in a single table view: the members of one grouping, or the contacts found
 * across several. Each list has its own model, and selectionView_ tells which one is in view;
 * loaded_ turns true with the first member list. Column choices, widths and order belong to the
 * member list only and go through target_ and a layout shared by list kind. While the other list
 * is shown, changes to them are kept for the next member list. A change of list must end in
 * applyEditing, which locks or frees the header.
 */
#include "groupings/member_grid.h"

#include "core/ui/recordset_model.h"
#include "core/values/session_state.h"
#include "groupings/member_columns.h"
#include "shared_windows/list_layouts/list_layout_family.h"
#include "shared_windows/list_layouts/recordset_grid_target.h"
#include "shared_windows/list_layouts_session.h"

#include <QHeaderView>
#include <QTableView>

namespace quorvane::groupings
{

using shared_windows::GridColumnLayout;
using shared_windows::ListLayoutKind;

namespace
{
const QString kNameOrder = QStringLiteral("ContactName ASC");

// Returns a reference, so what is written to it is seen by the other users of the GroupMembers
// layout.
shared_windows::GridLayout& shared()
{
    return shared_windows::SharedGridLayout(ListLayoutKind::GroupMembers);
}
} // namespace

MemberGrid::MemberGrid(core::SessionState& session, QTableView& view, QObject* parent)
    : QObject(parent), session_(session), view_(view)
{
    members_ = new core::RecordsetModel(session, this);
    // The function reads the model when a name is displayed, not now, so the name column follows
    // the current visibility of the first-name column.
    members_->setColumnSpecs(MemberColumnSpecs(
        session, [this] { return members_->columnSpec(member_column::kFirstName).visible; }));
    members_->setDefaultSort(kNameOrder);
    members_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));
    selection_ = new core::RecordsetModel(session, this);
    selection_->setColumnSpecs(SelectionColumnSpecs(session, false));
    selection_->setSortHeaderColours(QColor(255, 0, 0), QColor(0, 0, 255));

    view_.setSelectionBehavior(QAbstractItemView::SelectRows);
    view_.setSelectionMode(QAbstractItemView::SingleSelection);
    view_.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_.setStyleSheet(QStringLiteral("QTableView { selection-background-color: rgb(255, 255, "
                                       "192); selection-color: black; }"));
    members_->applyTo(view_);
    target_ = std::make_unique<shared_windows::RecordsetGridTarget>(ListLayoutKind::GroupMembers,
                                                                    *members_, view_);
    // Goes through a function instead of copying the callback, which may still be unset here and
    // be assigned later.
    target_->columnsChanged = [this] {
        if (columnsChanged)
            columnsChanged();
    };
    // Comes after applyTo: a view gets a new selection model along with a new model, so order_ has
    // to be attached again at each switch.
    order_.attach(view_);
    applyEditing();
}

// Defined here, where RecordsetGridTarget is a complete type, as the unique_ptr needs to delete
// it.
MemberGrid::~MemberGrid() = default;

QList<bool> MemberGrid::checks() const
{
    QList<bool> c;
    for (int i = 0; i < members_->columnCount(); ++i)
        c.append(members_->columnSpec(i).visible);
    return c;
}

void MemberGrid::bindMembers()
{
    if (view_.model() != members_) {
        members_->applyTo(view_);
        order_.attach(view_);
    }
    // Each member list stands in name order, whatever a header or a layout chose before.
    shared().SortSequence = kNameOrder;
    // Passes the present visibility back in, so the reset keeps the columns the user has checked.
    // The sort order has to be set before this call for the reset to find it.
    target_->ResetGridLayout(checks());
    applyEditing();
}

void MemberGrid::showMembers(const core::Recordset& members)
{
    loaded_ = true;
    // Cleared before bindMembers, whose applyEditing reads it to decide whether the header may be
    // freed.
    selectionView_ = false;
    members_->setRecordset(members);
    bindMembers();
}

void MemberGrid::showSelection(const core::Recordset& contacts, bool hitCount)
{
    selectionView_ = true;
    // The columns change with the hit count: the rows go first so that none lacks one.
    selection_->clear();
    selection_->setColumnSpecs(SelectionColumnSpecs(session_, hitCount));
    selection_->setDefaultSort(kNameOrder);
    selection_->setRecordset(contacts);
    selection_->applyTo(view_);
    order_.attach(view_);
    applyEditing();
}

bool MemberGrid::quantityShown() const
{
    return members_->columnSpec(member_column::kQuantity).visible;
}

void MemberGrid::setLayoutMode(bool on)
{
    layoutMode_ = on;
    applyEditing();
}

void MemberGrid::applyEditing()
{
    // Columns move and resize only in the layout mode, and only the member columns.
    const bool free = layoutMode_ && !selectionView_;
    QHeaderView* header = view_.horizontalHeader();
    header->setSectionsMovable(free);
    // Fixed stops the user from dragging a column edge; widths can still be set from code.
    header->setSectionResizeMode(free ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void MemberGrid::storeLayout()
{
    // The view must show the member columns, or the widths of the other list would be saved under
    // their positions.
    if (selectionView_ || view_.model() != members_)
        return;
    shared_windows::GridLayout& layout = shared();
    layout.LayoutPending = false;
    // Only grows the table, so entries that exist already are kept.
    if (layout.ColumnTable.size() < members_->columnCount())
        layout.ColumnTable.resize(members_->columnCount());
    for (int i = 0; i < members_->columnCount(); ++i) {
        // A hidden column keeps the entry it had, and so gets its earlier width back when it is
        // shown again.
        if (!members_->columnSpec(i).visible)
            continue;
        if (const auto now = target_->columnLayout(i))
            layout.ColumnTable[i] = *now;
    }
}

void MemberGrid::setRowSelection(bool on)
{
    // When turned off, the rows are cleared while several may still be selected, then the mode
    // changes, and the recorded order is emptied last.
    if (!on)
        view_.clearSelection();
    view_.setSelectionMode(on ? QAbstractItemView::MultiSelection
                              : QAbstractItemView::SingleSelection);
    if (!on)
        order_.clear();
}

void MemberGrid::selectAll()
{
    // The mode comes first because single selection can't hold all the rows. Emptying the
    // selection and the order before selecting makes the recorded order start afresh.
    view_.setSelectionMode(QAbstractItemView::MultiSelection);
    view_.clearSelection();
    order_.clear();
    view_.selectAll();
}

int MemberGrid::rowCount() const
{
    return view_.model() ? view_.model()->rowCount() : 0;
}

QString MemberGrid::contactNumber(int viewRow) const
{
    // The cast holds because this class only gives the view members_ or selection_, both of type
    // RecordsetModel.
    const auto* model = static_cast<const core::RecordsetModel*>(view_.model());
    if (viewRow < 0 || viewRow >= model->rowCount())
        return QString();
    const core::RowReader r = model->row(viewRow);
    // Joins team, stored type and number with single spaces: "T1", "CL" and "205" give "T1 CL
    // 205". The stored type is used, not the translated text shown in the cell.
    return session_.CurrentTeam + QLatin1Char(' ') + r.text(QStringLiteral("ContactType")) +
           QLatin1Char(' ') + r.text(QStringLiteral("Numero"));
}

// Sorting can put record 7 in view row 0, so each row is translated through the model in view.
// Rows outside it are dropped, and the result can be shorter than the input.
QList<int> MemberGrid::recordsetRows(const QList<int>& viewRows) const
{
    const auto* model = static_cast<const core::RecordsetModel*>(view_.model());
    QList<int> out;
    for (int v : viewRows)
        if (v >= 0 && v < model->rowCount())
            out.append(model->row(v).row());
    return out;
}

bool MemberGrid::isNameColumn(int column) const
{
    const auto* model = static_cast<const core::RecordsetModel*>(view_.model());
    // Looked up in the model in view because the position differs: 6 in the member grid, 2 in the
    // list across groupings.
    return column >= 0 && column == model->columnOf(QStringLiteral("ContactName"));
}

QStringList MemberGrid::columnNames() const
{
    // Answers for the member columns even while the other list is in view, since target_ is bound
    // to members_.
    return target_->columnNames();
}

bool MemberGrid::columnChecked(int column) const
{
    return target_->columnChecked(column);
}

void MemberGrid::setColumnChecked(int column, bool checked)
{
    if (loaded_ && !selectionView_) {
        target_->setColumnChecked(column, checked);
        return;
    }
    // No member list in view: the check waits for the next one.
    if (column >= 0 && column < members_->columnCount())
        members_->setColumnVisible(column, checked);
    // target_ has no part in this branch, so the listener has to be told from here.
    if (columnsChanged)
        columnsChanged();
}

std::optional<GridColumnLayout> MemberGrid::columnLayout(int column) const
{
    if (!selectionView_)
        return target_->columnLayout(column);
    const shared_windows::GridLayout& layout = shared();
    // The saved table can be shorter than the column list, for instance before any layout was
    // stored.
    if (column < 0 || column >= layout.ColumnTable.size())
        return std::nullopt;
    return layout.ColumnTable[column];
}

QStringList MemberGrid::sortWhitelist() const
{
    return target_->sortWhitelist();
}

QString MemberGrid::defaultSort() const
{
    return target_->defaultSort();
}

void MemberGrid::ResetGridLayout(const QList<bool>& checked)
{
    // With a member list in view the target applies the layout at once; the header is then set
    // again to match the layout mode.
    if (loaded_ && !selectionView_) {
        target_->ResetGridLayout(checked);
        applyEditing();
        return;
    }
    // The list across groupings stays as it is; the member columns take the layout for the next
    // member list.
    shared_windows::GridLayout& layout = shared();
    // Stops at the shorter of the two lists, so columns without a given check keep their
    // visibility.
    for (int i = 0; i < members_->columnCount() && i < checked.size(); ++i)
        members_->setColumnVisible(i, checked[i]);
    // A width of zero or less is not applied, and the column keeps the one it has.
    for (int i = 0; i < members_->columnCount() && i < layout.ColumnTable.size(); ++i)
        if (layout.ColumnTable[i].width > 0)
            members_->setColumnWidthTwips(i, layout.ColumnTable[i].width);
    layout.LayoutPending = false;
    if (columnsChanged)
        columnsChanged();
}

} // namespace quorvane::groupings
