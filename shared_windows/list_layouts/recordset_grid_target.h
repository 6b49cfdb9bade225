#pragma once

#include "shared_windows/list_layouts/list_layout_family.h"
#include "shared_windows/list_layouts/list_layout_target.h"

#include <QObject>
#include <functional>

class QTableView;

namespace quorvane::core
{
class RecordsetModel;
}

namespace quorvane::shared_windows
{

// The owner side of a list grid built on the grid model: a RecordsetModel shown in a
// QTableView. Its column list is the model's columns (captions in the session's language,
// ticked when shown). It creates the grid's shared column table from the grid as it stands,
// keeps the shared sort text equal to the grid's order, and lays the grid out from the shared
// variables when a layout is chosen: shown columns, widths, display positions, and the stored
// sort read against the model's whitelist (an empty or unknown one gives the grid's own order).
//
// An owner window keeps one beside its grid and hands it to ShowListLayouts; `columnsChanged`
// lets the owner's own column list follow.
class RecordsetGridTarget : public QObject, public ListLayoutTarget
{
    Q_OBJECT
public:
    RecordsetGridTarget(ListLayoutKind kind, core::RecordsetModel& model, QTableView& view,
                        QObject* parent = nullptr);

    // After the shown columns changed through the layout window (one ticked or a layout).
    std::function<void()> columnsChanged;

    QStringList columnNames() const override;
    bool columnChecked(int column) const override;
    void setColumnChecked(int column, bool checked) override;
    std::optional<GridColumnLayout> columnLayout(int column) const override;
    QStringList sortWhitelist() const override;
    QString defaultSort() const override;
    void ResetGridLayout(const QList<bool>& checked) override;

private:
    ListLayoutKind kind_;
    core::RecordsetModel& model_;
    QTableView& view_;
};

} // namespace quorvane::shared_windows
