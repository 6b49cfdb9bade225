#pragma once

#include "shared_windows/list_layouts_session.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::shared_windows
{

// The owner grid of a layout window: the contact list, the group member grid, the time-sheet
// list or the time-worked grid. Its window implements this (RecordsetGridTarget does it for a
// RecordsetModel shown in a QTableView) and hands it to ShowListLayouts when its column-choice
// box is ticked:
//
//   ShowListLayouts(host(), ListLayoutKind::Contacts, contactsTarget_);   // box ticked
//   HideListLayouts(host(), ListLayoutKind::Contacts);                    // box unticked
//   CloseListLayouts(host(), ListLayoutKind::Contacts);                   // owner unloads
//
// Columns are numbered as the owner's column list numbers them (the grid's own column
// indexes). The layout window never lays the grid out itself: it writes a chosen layout into
// the grid's shared variables (SharedGridLayout) and calls ResetGridLayout.
class ListLayoutTarget
{
public:
    virtual ~ListLayoutTarget() = default;

    // The owner's column list: one caption per grid column, in column order.
    virtual QStringList columnNames() const = 0;
    // Whether item `column` of the owner's list is ticked (the column shown).
    virtual bool columnChecked(int column) const = 0;
    // The user ticked or unticked that column in the layout window: the owner's list takes the
    // state and the grid shows or hides the column at once.
    virtual void setColumnChecked(int column, bool checked) = 0;
    // The grid's width (twips) and display position of that column, as the grid reports them;
    // nullopt when it cannot be read.
    virtual std::optional<GridColumnLayout> columnLayout(int column) const = 0;
    // The names a stored sort may use (the grid's own sortable columns), and the grid's own
    // order that an empty or unknown stored sort falls back to.
    virtual QStringList sortWhitelist() const = 0;
    virtual QString defaultSort() const = 0;
    // The owner's reset command (cmdGridContactsReset and its twins): take these ticked states
    // into the owner's list, sort by the shared sort text, lay the grid out from the shared
    // column table and the ticked states, mark the sorted heading, clear the pending flag.
    virtual void ResetGridLayout(const QList<bool>& checked) = 0;
};

} // namespace quorvane::shared_windows
