#pragma once

#include "agenda/schedule/local_moments.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <vector>

class QGraphicsRectItem;

class QGraphicsScene;
class QGraphicsView;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvane::agenda
{

class GanttLaneItem;
class ScheduleChartModel;
struct ChartBar;

// The schedule's chart: the tree of rows on the left and, beside each row shown, its time lane
// with its bars on a graphics view. Only the rows and bars in sight are drawn, so that scrolling
// a year of a team's time stays smooth. What a row's lane lets a person do with the mouse is
// set by its line switches; what becomes of a change is the window's business (it never stores
// anything).
class GanttChart : public QWidget
{
    Q_OBJECT
public:
    // The switches of a row's chart line, numbered as the rows hold them.
    enum LineSwitch {
        HeadingCaption = 1, // the row's caption is written in bold (default off)
        ResizeBars,         // a bar's length changes by dragging its right end (default on)
        MoveBars,           // a bar moves along the time axis of its lane (default on)
        CarryBars,          // a bar can be dragged onto another row (default on)
        DrawBars,           // dragging over an empty stretch of the lane draws a bar (default off)
        EraseBars,          // the Delete key erases the bar last pressed (default off)
    };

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
    // A switch of a row's line as it holds: the row's own setting, else the chart's default.
    bool lineSwitch(int row, LineSwitch which) const;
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
    // A bar's right end dragged: its new end, its length snapped to half hours.
    void barResized(int row, int bar, const QDateTime& end);
    // A bar drawn over an empty stretch of a lane.
    void barDrawn(int row, const QDateTime& start, const QDateTime& end);
    // The Delete key on a bar.
    void barErased(int row, int bar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int xOf(const QDateTime& at) const;
    void drawAxis();
    bool barAt(const QPoint& viewPos, int& row, int& bar) const;
    bool mouseOnView(QEvent* event);
    void showGhost(const QPoint& at);

    ScheduleChartModel* model_ = nullptr;
    QTreeWidget* tree_;
    QGraphicsView* view_;
    QGraphicsScene* scene_;
    // Every item of the drawing hangs under this one: a redraw deletes it whole, where clearing
    // the scene would take each of its many top-level items off a list one at a time.
    QGraphicsRectItem* root_ = nullptr;
    // The lanes of the rows in sight, top to bottom, as the last redraw made them.
    std::vector<GanttLaneItem*> lanes_;
    QList<QTreeWidgetItem*> items_;
    QHash<QTreeWidgetItem*, int> rowOfItem_;
    QDateTime first_;
    QDateTime last_;
    // The range in seconds since the epoch, and the bars' moments measured the same way.
    qint64 firstSecs_ = 0;
    qint64 lastSecs_ = 0;
    mutable LocalMoments moments_;
    std::function<QString(int, const ChartBar&)> tooltipOf_;
    int drawnBars_ = 0;
    // What a press on the lanes started, and where.
    enum class Drag { None, Move, Resize, Draw };
    Drag drag_ = Drag::None;
    int dragRow_ = -1;
    int dragBar_ = -1;
    QPoint pressAt_;
    QRect pressedRect_;
    // The outline that follows the pointer while a bar is dragged.
    QGraphicsRectItem* ghost_ = nullptr;
    // The bar that the Delete key acts on.
    int pressedRow_ = -1;
    int pressedBar_ = -1;
    bool building_ = false;
};

} // namespace quorvane::agenda
