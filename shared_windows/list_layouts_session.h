#pragma once

#include <QString>
#include <QVector>

namespace quorvane::shared_windows
{

// One column of a list grid's layout: width and display order.
struct GridColumnLayout {
    int width = 0;
    int order = 0;
};

// The layout a list grid is to take: its columns, its sort and whether it is still to be applied.
struct GridLayout {
    QVector<GridColumnLayout> ColumnTable;
    QString SortSequence;
    bool LayoutPending = false;
};

// The layouts of the four list grids, and the printer chooser's answer, for the session.
struct SharedWindowsSession {
    GridLayout Contacts;
    GridLayout GroupMembers;
    GridLayout TimeSheets;
    GridLayout TimeWorked;
    bool PrintAccepted = false;
};

} // namespace quorvane::shared_windows
