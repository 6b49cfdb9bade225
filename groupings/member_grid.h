#pragma once

#include "core/data/recordset.h"
#include "groupings/selection_order.h"
#include "shared_windows/list_layouts/list_layout_target.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QTableView;

namespace quorvane::core
{
class RecordsetModel;
struct SessionState;
} // namespace quorvane::core

namespace quorvane::shared_windows
{
class RecordsetGridTarget;
}

namespace quorvane::groupings
{

// The member grid of the groupings window: one view that shows either the members of one
// grouping (25 columns whose layout the saved-layout window sets) or the list across several
// groupings. The layout window's column checks and chosen layouts always go to the member
// columns; while the list across groupings shows they are kept for the next member list and
// the view is left as it is.
class MemberGrid : public QObject, public shared_windows::ListLayoutTarget
{
    Q_OBJECT
public:
    MemberGrid(core::SessionState& session, QTableView& view, QObject* parent = nullptr);
    ~MemberGrid() override;

    // A grouping's members, laid out from the session's member layout, by name.
    void showMembers(const core::Recordset& members);
    // The contacts of several groupings.
    void showSelection(const core::Recordset& contacts, bool hitCount);
    bool selectionView() const { return selectionView_; }
    bool quantityShown() const;
    // The layout mode: columns can be moved and resized.
    void setLayoutMode(bool on);
    // Leaving the layout mode: the shown columns' widths and positions kept for the session.
    void storeLayout();

    // Row selection on or off; turning it off unselects every row.
    void setRowSelection(bool on);
    void selectAll();
    // The selected rows in the order of selection (view rows).
    const QList<int>& selectedRows() const { return order_.rows(); }
    // The contact number of a view row: team, type and number.
    QString contactNumber(int viewRow) const;
    // The member recordset's rows in the grid's order, or those of the given view rows.
    QList<int> recordsetRows(const QList<int>& viewRows) const;
    int rowCount() const;
    const core::Recordset& rows() const;
    // The column of the contact name in the view shown.
    bool isNameColumn(int column) const;

    // After the shown member columns changed (one ticked or a layout chosen).
    std::function<void()> columnsChanged;

    // ListLayoutTarget
    QStringList columnNames() const override;
    bool columnChecked(int column) const override;
    void setColumnChecked(int column, bool checked) override;
    std::optional<shared_windows::GridColumnLayout> columnLayout(int column) const override;
    QStringList sortWhitelist() const override;
    QString defaultSort() const override;
    void ResetGridLayout(const QList<bool>& checked) override;

    core::RecordsetModel& memberModel() { return *members_; }
    core::RecordsetModel& selectionModel() { return *selection_; }

private:
    QList<bool> checks() const;
    void bindMembers();
    void applyEditing();

    core::SessionState& session_;
    QTableView& view_;
    core::RecordsetModel* members_;
    core::RecordsetModel* selection_;
    std::unique_ptr<shared_windows::RecordsetGridTarget> target_;
    SelectionOrder order_;
    bool selectionView_ = false;
    bool layoutMode_ = false;
    bool loaded_ = false;
};

} // namespace quorvane::groupings
