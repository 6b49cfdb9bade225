/*
 * Follows a view's selection model to keep the selected rows in the order they were chosen.
 * Attaching drops the links to the earlier model, takes over the rows already selected, then
 * appends or removes rows as the change signals arrive.
 */
#include "groupings/selection_order.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace quorvane::groupings
{

void SelectionOrder::attach(QAbstractItemView& view)
{
    disconnect(connection_);
    disconnect(resetConnection_);
    rows_.clear();
    QItemSelectionModel* model = view.selectionModel();
    if (!model)
        return;
    for (const QModelIndex& i : model->selectedRows())
        rows_.append(i.row());
    connection_ = connect(model, &QItemSelectionModel::selectionChanged, this,
                          [this, model](const QItemSelection& on, const QItemSelection& off) {
                              // The signal lists cells, so one row can come up once per column;
                              // the contains check below keeps it listed once.
                              for (const QModelIndex& i : off.indexes())
                                  if (!model->isRowSelected(i.row()))
                                      rows_.removeAll(i.row());
                              for (const QModelIndex& i : on.indexes())
                                  if (!rows_.contains(i.row()))
                                      rows_.append(i.row());
                          });
    // A reset of the rows drops the selection without telling.
    if (QAbstractItemModel* m = view.model())
        resetConnection_ =
            connect(m, &QAbstractItemModel::modelReset, this, [this] { rows_.clear(); });
}

} // namespace quorvane::groupings
