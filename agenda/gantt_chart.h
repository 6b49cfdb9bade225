#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QGraphicsRectItem;

class QGraphicsScene;
class QGraphicsView;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvane::agenda
{

class ScheduleChartModel;
struct ChartBar;

// The schedule's chart: the tree of rows on the left and, beside each row shown, its time lane
// with its bars on a graphics view. Only the rows and bars in sight are drawn, so that scrolling
// a year of a team's time stays smooth. Bars can be dragged; what becomes of a drop is the
// window's business (it never stores anything).
class GanttChart : public QWidget
{
    Q_OBJECT
public:
    explicit GanttChart(QWidget* parent = nullptr);

    void setModel(ScheduleChartModel* model) { model_ = model; }
    // Makes the tree again from the model's rows (all collapsed), then draws.
    void rebuildTree();
    // Draws the lanes and bars of the rows in sight.
    void redraw();

    void setRange(const QDateTime& first, const QDateTime& last);
    const QDateTime& first() const { return first_; }
    const QDateTime& last() const { return last_; }
    void setTreeWidth(int pixels);
    // The text shown when the pointer rests on a bar.
    void setTooltipSource(std::function<QString(int row, const ChartBar& bar)> source)
    {
        tooltipOf_ = std::move(source);
    }
    // Marks a row's tree caption (a conflict).
    void showMark(int row, bool on);

    QTreeWidget* tree() const { return tree_; }
    QGraphicsView* view() const { return view_; }
    QTreeWidgetItem* itemOf(int row) const { return items_.value(row); }
    int rowOf(QTreeWidgetItem* item) const { return rowOfItem_.value(item, -1); }
    // The row whose lane is at that height of the view, or -1.
    int rowAtY(int y) const;
    QDateTime timeAtX(int x) const;
    // Where a bar of a row is drawn, in the view's coordinates; null when it is not in sight.
    QRect barRect(int row, int bar) const;
    // The number of bars drawn by the last redraw.
    int drawnBars() const { return drawnBars_; }

signals:
    void barDoubleClicked(int row, int bar);
    void timeAreaDoubleClicked(int row, const QDateTime& at);
    void rowExpanded(int row);
    void rowCollapsed(int row);
    void rangeChanged(const QDateTime& first, const QDateTime& last);
    // A bar dragged to another place: the row under the drop and the start it was given.
    void barDropped(int fromRow, int bar, int toRow, const QDateTime& start);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int laneTop(QTreeWidgetItem* item) const;
    int xOf(const QDateTime& at) const;
    void drawAxis();
    bool barAt(const QPoint& viewPos, int& row, int& bar) const;

    ScheduleChartModel* model_ = nullptr;
    QTreeWidget* tree_;
    QGraphicsView* view_;
    QGraphicsScene* scene_;
    // Every item of the drawing hangs under this one: a redraw deletes it whole, where clearing
    // the scene would take each of its many top-level items off a list one at a time.
    QGraphicsRectItem* root_ = nullptr;
    QList<QTreeWidgetItem*> items_;
    QHash<QTreeWidgetItem*, int> rowOfItem_;
    QDateTime first_;
    QDateTime last_;
    std::function<QString(int, const ChartBar&)> tooltipOf_;
    int drawnBars_ = 0;
    // A bar being dragged: where it was pressed.
    int dragRow_ = -1;
    int dragBar_ = -1;
    QPoint pressAt_;
    bool building_ = false;
};

} // namespace quorvane::agenda
