#pragma once

#include "core/ui/column_spec.h"
#include "core/ui/grid_sort.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvane::core
{
struct SessionState;
class Recordset;
} // namespace quorvane::core

namespace quorvane::contacts
{

enum class SortMark { None, Ascending, Descending };

// The contact grid's shape: which of its 35 columns are ticked, their widths and display order
// (the session's shared contact column table), its sort text, and the cell texts. Columns 25 to
// 34 are offered only to a user with the user-administration right. The widget applies what this
// decides to the grid model and its view.
class ContactGridLayout
{
public:
    static constexpr int kColumns = 35;

    explicit ContactGridLayout(core::SessionState& session);

    // The window's load: default ticks, widths, orders and "Numero ASC".
    void resetDefaults();
    // 24, or 34 for a user with the user-administration right.
    int lastColumn() const;

    // The 36 grid columns (ContactNumber last, never shown), with the captions of the session's
    // language and the cell texts; their visibility and widths follow the layout.
    QList<core::ColumnSpec> columnSpecs() const;
    QStringList captions() const;

    bool ticked(int column) const { return column >= 0 && column < kColumns && ticks_[column]; }
    void setTicked(int column, bool ticked);
    const QList<bool>& ticks() const { return ticks_; }
    // Whether the grid shows the column: ticked and within the user's columns.
    bool shown(int column) const { return column <= lastColumn() && ticked(column); }
    int widthTwips(int column) const;
    int order(int column) const;
    void setWidthAndOrder(int column, int widthTwips, int order);
    // The columns in their display order (orders, ties in column order).
    std::vector<int> displayOrder() const;
    // The shown column with the lowest order: the one the grid scrolls to.
    int leftmostColumn() const;

    // A team's stored layout row (ListChecked, ListWidths, ListOrders, ListSortSequence): its
    // tokens for the user's columns; a list that runs out leaves the rest unchanged. The layout
    // is then pending until the grid applies its sort.
    void applyStoredLayout(const core::Recordset& row);

    // The sort in force as text ("Numero ASC").
    QString sortText() const;
    void setSortText(const QString& text) const;
    bool layoutPending() const;
    void setLayoutPending(bool pending) const;
    // The grid's order read from the sort text against the grid's own columns; an empty or
    // unknown text gives no order.
    core::GridSort sort() const;
    // A click on a column's heading: descending when that column is sorted ascending now,
    // ascending otherwise. With a pending layout the layout's own sort stands. Returns the new
    // order and clears the pending mark.
    core::GridSort headerClicked(int column);
    // How a heading is marked under the sort in force.
    SortMark mark(int column) const;

    // The text of a cell that takes its text from the grid's own rules, for the row's values.
    QString contactTypeText(const QString& stored) const;
    QString sexText(const QString& stored) const;

private:
    core::SessionState& s_;
    QList<bool> ticks_;
};

} // namespace quorvane::contacts
