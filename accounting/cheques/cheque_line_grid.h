#pragma once

#include "accounting/lines/detail_lines_grid.h"

#include <QList>
#include <QObject>
#include <QString>

class QTableView;
class QWidget;

namespace quorvane::accounting
{

// The cheque window's line grid over its line table: the layout of its columns (seven always,
// five more while the detail box is ticked) and its click, heading-click and mouse-move
// handlers. The window connects `picked` to its row pick.
class ChequeLineGrid : public QObject
{
    Q_OBJECT
public:
    ChequeLineGrid(QTableView* grid, const DetailLines& lines);

    QTableView* grid() const { return grid_; }
    DetailLinesModel* model() const { return model_; }
    LineGridPick* pick() const { return pick_; }

    // gridDetailReset: re-reads the table, then lays the grid out from scratch.
    void gridDetailReset(const QString& uiLanguage, bool displayComments);

    // The sound of a click plays once the window has been activated.
    void setActivated(bool activated) { activated_ = activated; }
    // The help boxes that a mouse move over the grid hides.
    void setHelpBoxes(QList<QWidget*> boxes) { helpBoxes_ = std::move(boxes); }

    // The columns, in display order: the seven basic ones, then the five detail ones.
    static QVector<LineGridColumn> basicColumns();
    static QVector<LineGridColumn> detailColumns();

signals:
    // Row 1 to the line count, picked by a click.
    void picked(int row);

private:
    void gridDetail_Click();
    void gridDetail_MouseMove();

    QTableView* grid_;
    DetailLinesModel* model_;
    LineGridPick* pick_;
    bool activated_ = false;
    QList<QWidget*> helpBoxes_;
};

} // namespace quorvane::accounting
