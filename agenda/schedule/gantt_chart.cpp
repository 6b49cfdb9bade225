/*
 * Draws the model's rows as a tree on the left and time bars on the right, and turns mouse and key
 * gestures on the bars into signals. The tree decides which rows are visible and at what height;
 * redraw() follows it, makes the visible part of the scene anew and keeps the lanes for hit tests.
 * A press chooses a kind of drag, moves show a dotted ghost, and the release emits a signal with
 * model row and bar numbers. The widget never changes the model itself: the receiver does so and
 * asks for a new drawing.
 */
#include "agenda/schedule/gantt_chart.h"

#include "agenda/schedule/gantt_lane_item.h"
#include "agenda/schedule/schedule_chart_model.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QToolTip>
#include <QTreeWidget>

namespace quorvane::agenda
{

namespace
{

// The parent item owns the rectangle, so whatever is added under root_ goes away when redraw()
// deletes it.
QGraphicsRectItem* addRectTo(QGraphicsItem* parent, qreal x, qreal y, qreal w, qreal h,
                             const QPen& pen, const QBrush& brush)
{
    auto* rect = new QGraphicsRectItem(x, y, w, h, parent);
    rect->setPen(pen);
    rect->setBrush(brush);
    return rect;
}

} // namespace

namespace
{
// Bar starts and lengths snap to half hours, as the chart is set.
QDateTime snapped(const QDateTime& at)
{
    const QDateTime midnight(at.date(), QTime(0, 0));
    // Adds a quarter hour and cuts down to whole half hours, counted from midnight. 10:14 gives
    // 10:00 and 10:15 gives 10:30; from 23:45 on the result is midnight of the next day.
    return midnight.addSecs((midnight.secsTo(at) + 900) / 1800 * 1800);
}

// A colour number of the chart: red in the low byte.
QColor fromNumber(int c)
{
    // For example 255 is pure red and 65280 pure green. Reading the bytes in the usual RGB order
    // would swap red and blue.
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

} // namespace

GanttChart::GanttChart(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Horizontal, this);
    tree_ = new QTreeWidget(split);
    tree_->setObjectName(QStringLiteral("GantChartTree"));
    tree_->setHeaderHidden(false);
    tree_->setHeaderLabels({QString()});
    // The time axis is drawn as high as this header, which keeps the lanes level with the tree's
    // rows.
    tree_->header()->setFixedHeight(45);
    tree_->setIndentation(19);
    tree_->setUniformRowHeights(true);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setExpandsOnDoubleClick(true);
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_ = new QGraphicsView(split);
    view_->setObjectName(QStringLiteral("GantChartView"));
    scene_ = new QGraphicsScene(view_);
    // The scene is made again at every scroll step: no index to keep up.
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    view_->setScene(scene_);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view never scrolls by itself; it follows the tree's scroll bar through redraw().
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setBackgroundBrush(QColor(224, 224, 224));
    view_->setMouseTracking(true);
    // Both filters are needed: mouse and tooltip events arrive at the viewport, key presses at the
    // view.
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    // Belongs to the scene and not to root_, so it survives the redraws that throw root_ away. Its
    // z value keeps it above the bars.
    ghost_ = scene_->addRect(QRectF(), QPen(Qt::DotLine));
    ghost_->setZValue(1);
    ghost_->hide();
    split->addWidget(tree_);
    split->addWidget(view_);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);
    setTreeWidth(100);

    connect(tree_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { redraw(); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // Changes caused by rebuilding the tree are not the user's, so they are not reported.
        if (!building_)
            emit rowExpanded(rowOf(item));
        // Comes after the signal, so that rows the receiver changed are drawn in their new state.
        redraw();
    });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!building_)
            emit rowCollapsed(rowOf(item));
        redraw();
    });
}

void GanttChart::setTreeWidth(int pixels)
{
    if (auto* split = qobject_cast<QSplitter*>(tree_->parentWidget()))
        split->setSizes({pixels, std::max(100, width() - pixels)});
}

void GanttChart::setRange(const QDateTime& first, const QDateTime& last)
{
    // An invalid, empty or reversed range is ignored without a signal, and the chart keeps the one
    // it had.
    if (!first.isValid() || !last.isValid() || !(first < last))
        return;
    first_ = first;
    last_ = last;
    // Kept in seconds so that xOf, called twice for each drawn bar, only has to convert the bar's
    // own moment.
    firstSecs_ = moments_.epochSecs(first_);
    lastSecs_ = moments_.epochSecs(last_);
    redraw();
    emit rangeChanged(first_, last_);
}

void GanttChart::rebuildTree()
{
    // Holds back the expand and collapse signals while items and row numbers do not yet match.
    building_ = true;
    tree_->clear();
    // clear() has deleted the items, so the pointers held in both tables must go too.
    items_.clear();
    rowOfItem_.clear();
    if (model_) {
        const QList<ChartRow>& rows = model_->rows();
        items_.resize(rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const ChartRow& r = rows[i];
            // Relies on parents standing before their children in the model. A parent further down
            // would still be null here, and the child would end up at the top level.
            QTreeWidgetItem* parent = r.parent >= 0 ? items_[r.parent] : nullptr;
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
            item->setText(0, r.caption);
            if (lineSwitch(i, HeadingCaption)) {
                QFont bold = item->font(0);
                bold.setBold(true);
                item->setFont(0, bold);
            }
            items_[i] = item;
            rowOfItem_.insert(item, i);
        }
    }
    building_ = false;
    redraw();
}

// Tells whether a row allows something. The switches count from 1 and the row's array from 0,
// hence the subtraction. In the row, 0 means off, a positive value on, and a negative value leaves
// it to the default.
bool GanttChart::lineSwitch(int row, LineSwitch which) const
{
    const int n = int(which) - 1;
    if (model_ && row >= 0 && row < model_->rows().size() && n >= 0 && n < 6) {
        const signed char own = model_->rows()[row].switches[size_t(n)];
        if (own >= 0)
            return own != 0;
    }
    // Defaults for rows with no setting of their own, or with no model: bars can be resized, moved
    // and carried to other rows, and the remaining switches are off.
    return which == ResizeBars || which == MoveBars || which == CarryBars;
}

void GanttChart::showMark(int row, bool on)
{
    if (QTreeWidgetItem* item = itemOf(row))
        item->setForeground(0, on ? QColor(255, 0, 0) : palette().color(QPalette::Text));
}

// Maps a moment to a pixel by its share of the range. With 24 hours from midnight on 960 pixels,
// 06:00 falls at 240. Moments outside the range give values below 0 or beyond the width, which
// redraw() clips.
int GanttChart::xOf(const QDateTime& at) const
{
    const double span = double(lastSecs_ - firstSecs_);
    if (span <= 0)
        return 0;
    return int(double(moments_.epochSecs(at) - firstSecs_) / span * view_->viewport()->width());
}

QDateTime GanttChart::timeAtX(int x) const
{
    // The inverse of xOf: on the same 960 pixels, x 240 gives 06:00 again. The lower limit of 1
    // prevents a division by zero before the view has a size.
    const int w = std::max(1, view_->viewport()->width());
    return first_.addSecs(qint64(double(first_.secsTo(last_)) * x / w));
}

int GanttChart::rowAtY(int y) const
{
    // The view's y starts at the axis, the tree's at its first row. With the 45 pixel header, y 50
    // is 5 pixels into the rows, and y 30 is on the axis and gives -1.
    const int inTree = y - tree_->header()->height();
    if (inTree < 0)
        return -1;
    QTreeWidgetItem* item = tree_->itemAt(10, inTree);
    return item ? rowOf(item) : -1;
}

void GanttChart::drawAxis()
{
    const int w = view_->viewport()->width();
    const int h = tree_->header()->height();
    addRectTo(root_, 0, 0, w, h, QPen(Qt::NoPen), QColor(255, 255, 255));
    const qint64 span = first_.secsTo(last_);
    if (span <= 0)
        return;
    // Ticks at a step that leaves room for their labels.
    static const qint64 steps[] = {60,       300,       900,   1800,      3600,      3 * 3600,
                                   6 * 3600, 12 * 3600, 86400, 7 * 86400, 30 * 86400};
    // The longest step stands if none of the shorter ones leaves enough room.
    qint64 step = steps[std::size(steps) - 1];
    for (qint64 s : steps) {
        // Allows one label for each 70 pixels. A day on 960 pixels has room for 13: hourly ticks
        // would make 24, so the three-hour step with 8 is taken.
        if (span / s <= std::max(1, w / 70)) {
            step = s;
            break;
        }
    }
    const bool days = step >= 86400;
    // Counting from midnight puts the ticks on round times. A range from 10:30 with three-hour
    // steps gets its first tick at 12:00, not at 13:30.
    QDateTime t = QDateTime(first_.date(), QTime(0, 0));
    while (t < first_)
        t = t.addSecs(step);
    // The limit of 400 ticks bounds the loop whatever the range is.
    for (int n = 0; t <= last_ && n < 400; ++n, t = t.addSecs(step)) {
        const int x = xOf(t);
        (new QGraphicsLineItem(x, h - 8, x, h, root_))->setPen(QPen(Qt::black));
        auto* label = new QGraphicsSimpleTextItem(
            t.toString(days ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("HH:mm")), root_);
        label->setPos(x + 2, h - 24);
    }
}

// Makes the whole drawing again from model and tree. It runs at each scroll, expansion, resize and
// range change, so it only visits the rows in sight.
void GanttChart::redraw()
{
    delete root_;
    // The lanes were children of root_ and have just been deleted with it, so the list must not
    // outlive them.
    lanes_.clear();
    root_ = new QGraphicsRectItem();
    root_->setPen(Qt::NoPen);
    scene_->addItem(root_);
    drawnBars_ = 0;
    const QSize size = view_->viewport()->size();
    scene_->setSceneRect(0, 0, size.width(), size.height());
    drawAxis();
    if (!model_ || !first_.isValid())
        return;
    const QList<ChartRow>& rows = model_->rows();
    const int bottom = size.height();
    // Begins at the topmost visible item and walks down, so rows scrolled away or in closed
    // branches cost nothing.
    QTreeWidgetItem* item = tree_->itemAt(10, 0);
    bool shade = false;
    for (; item; item = tree_->itemBelow(item)) {
        const QRect inTree = tree_->visualItemRect(item);
        const int top = tree_->header()->height() + inTree.top();
        if (top > bottom)
            break;
        const int row = rowOf(item);
        const int h = inTree.height();
        auto* lane = new GanttLaneItem(row, QRect(0, top, size.width(), h), shade, root_);
        lanes_.push_back(lane);
        shade = !shade;
        // The lane is already added at this point, so the alternating shade goes on even without a
        // model row.
        if (row < 0 || row >= rows.size())
            continue;
        const QList<ChartBar>& bars = rows[row].bars;
        lane->reserve(size_t(bars.size()));
        for (int b = 0; b < bars.size(); ++b) {
            const ChartBar& bar = bars[b];
            // Skips bars wholly outside the range. One that ends exactly at the start, or starts
            // exactly at the end, does not count as inside.
            if (!(bar.start < last_) || !(first_ < bar.end))
                continue;
            // Clipped just beyond the edges, so a bar that runs on past the range shows no end
            // border inside the view.
            const int x0 = std::max(-2, xOf(bar.start));
            const int x1 = std::min(size.width() + 2, xOf(bar.end));
            const int y0 = top + 2 + bar.inset1;
            const int y1 = top + h - 2 - bar.inset2;
            // Passes the bar's number in the model, not its place among the drawn ones; the two
            // differ as soon as a bar is skipped. The minimum of 2 pixels keeps very short bars
            // visible.
            lane->add(GanttLaneItem::Bar{QRect(x0, y0, std::max(2, x1 - x0), std::max(2, y1 - y0)),
                                         b, fromNumber(bar.colour), bar.style == 3});
            ++drawnBars_;
        }
    }
}

// Gives the drawn rectangle in viewport coordinates, like the mouse positions it is compared with.
// A bar that is not drawn gives an empty rectangle.
QRect GanttChart::barRect(int row, int bar) const
{
    for (const GanttLaneItem* lane : lanes_) {
        if (lane->row() != row)
            continue;
        for (const GanttLaneItem::Bar& b : lane->bars())
            if (b.bar == bar)
                return view_->mapFromScene(QRectF(b.rect).adjusted(-0.5, -0.5, 0.5, 0.5))
                    .boundingRect();
    }
    return QRect();
}

bool GanttChart::barAt(const QPoint& viewPos, int& row, int& bar) const
{
    const QPointF at = view_->mapToScene(viewPos);
    for (const GanttLaneItem* lane : lanes_) {
        // A cheap test that passes over whole rows before their bars are searched. The small
        // margin lets a bar be caught slightly outside its lane.
        if (!QRectF(lane->lane()).adjusted(-3, -1, 3, 1).contains(at))
            continue;
        const int hit = lane->barAt(at);
        if (hit >= 0) {
            row = lane->row();
            bar = hit;
            return true;
        }
    }
    return false;
}

bool GanttChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress && model_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int row = pressedRow_;
        const int bar = pressedBar_;
        // Forgotten before the signal: once the bar is erased its number may belong to the next
        // one, which a second Delete would then remove.
        pressedRow_ = pressedBar_ = -1;
        if (row >= 0 && lineSwitch(row, EraseBars))
            emit barErased(row, bar);
        // Delete is consumed even when nothing was erased.
        return true;
    }
    if (watched != view_->viewport() || !model_)
        return QWidget::eventFilter(watched, event);
    if (mouseOnView(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// Shows where the drag would end, without snapping; the half hours are applied only on release.
void GanttChart::showGhost(const QPoint& at)
{
    const int dx = at.x() - pressAt_.x();
    QRect r = pressedRect_;
    switch (drag_) {
    case Drag::Move:
        r.translate(dx, at.y() - pressAt_.y());
        break;
    case Drag::Resize:
        // The left edge stays put, and the ghost keeps some width even when pulled past it.
        r.setRight(std::max(r.left() + 2, r.right() + dx));
        break;
    case Drag::Draw:
        // Taking the smaller and larger x lets a new bar be drawn in either direction.
        r = QRect(QPoint(std::min(pressAt_.x(), at.x()), pressedRect_.top()),
                  QPoint(std::max(pressAt_.x(), at.x()), pressedRect_.bottom()));
        break;
    case Drag::None:
        ghost_->hide();
        return;
    }
    ghost_->setRect(view_->mapToScene(r).boundingRect());
    ghost_->show();
}

// Handles one viewport event and returns true when it must not reach the view. Presses and moves
// return false, so the view still gets them.
bool GanttChart::mouseOnView(QEvent* event)
{
    int row = -1;
    int bar = -1;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Ends any drag begun by the click, so the release that follows a double-click does
        // nothing.
        drag_ = Drag::None;
        ghost_->hide();
        if (barAt(p, row, bar))
            emit barDoubleClicked(row, bar);
        else
            emit timeAreaDoubleClicked(rowAtY(p.y()), timeAtX(p.x()));
        return true;
    }
    case QEvent::MouseButtonPress: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        drag_ = Drag::None;
        pressedRow_ = pressedBar_ = -1;
        pressAt_ = p;
        if (barAt(p, row, bar)) {
            // Two pairs are kept: the pressed one stays after the release, so Delete knows its
            // bar, and the drag one serves the release.
            pressedRow_ = row;
            pressedBar_ = bar;
            dragRow_ = row;
            dragBar_ = bar;
            pressedRect_ = barRect(row, bar);
            // The last pixels at the right edge are the resize grip, tested first because a bar
            // can usually be moved as well.
            if (lineSwitch(row, ResizeBars) && p.x() >= pressedRect_.right() - 3)
                drag_ = Drag::Resize;
            else if (lineSwitch(row, MoveBars) || lineSwitch(row, CarryBars))
                drag_ = Drag::Move;
        } else if ((row = rowAtY(p.y())) >= 0 && lineSwitch(row, DrawBars)) {
            // Bar -1 marks a bar yet to be made. pressedRow_ stays -1, so Delete has nothing to
            // act on after a drawing.
            dragRow_ = row;
            dragBar_ = -1;
            const QRect inTree = tree_->visualItemRect(itemOf(row));
            const int top = tree_->header()->height() + inTree.top();
            pressedRect_ = QRect(p.x(), top + 2, 1, std::max(2, inTree.height() - 4));
            drag_ = Drag::Draw;
        }
        return false;
    }
    case QEvent::MouseMove:
        if (drag_ != Drag::None)
            showGhost(static_cast<QMouseEvent*>(event)->position().toPoint());
        return false;
    case QEvent::MouseButtonRelease: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        const Drag drag = drag_;
        drag_ = Drag::None;
        ghost_->hide();
        // Up to 3 pixels, both directions added, counts as a click: 2 across and 1 down changes
        // nothing.
        if (drag == Drag::None || (p - pressAt_).manhattanLength() <= 3)
            return false;
        const int from = dragRow_;
        const int which = dragBar_;
        const QList<ChartRow>& rows = model_->rows();
        // Rows and bars are checked again, as the model may have changed between press and
        // release.
        if (from < 0 || from >= rows.size())
            return true;
        if (drag == Drag::Draw) {
            const QDateTime a = snapped(timeAtX(std::min(pressAt_.x(), p.x())));
            QDateTime b = snapped(timeAtX(std::max(pressAt_.x(), p.x())));
            // Both ends can snap to the same half hour: 10:05 to 10:10 gives 10:00 twice, and the
            // bar is then made 30 minutes long.
            if (!(a < b))
                b = a.addSecs(1800);
            emit barDrawn(from, a, b);
            return true;
        }
        if (which < 0 || which >= rows[from].bars.size())
            return true;
        const ChartBar& b = rows[from].bars[which];
        // The time between press and release, not the time under the mouse, so it does not matter
        // where on the bar it was held.
        const qint64 moved = first_.secsTo(timeAtX(p.x())) - first_.secsTo(timeAtX(pressAt_.x()));
        if (drag == Drag::Resize) {
            // The length snaps to half hours, and never below one.
            const qint64 length =
                std::max<qint64>(1800, (b.start.secsTo(b.end) + moved + 900) / 1800 * 1800);
            // A one-hour bar pulled 20 minutes to the right has 80 minutes, which becomes 90.
            // Pushed back by 55 minutes it keeps 30.
            emit barResized(from, which, b.start.addSecs(length));
            return true;
        }
        // May be -1 when the bar is let go over the axis or below the last row; the receiver has
        // to expect that.
        const int to = rowAtY(p.y());
        const bool alongTime = lineSwitch(from, MoveBars);
        if (to == from) {
            // Within its own row a bar that may not move in time is left alone without a signal.
            if (alongTime)
                emit barDropped(from, which, to, snapped(b.start.addSecs(moved)));
        } else if (lineSwitch(from, CarryBars)) {
            // A row that lets bars change rows but not times sends an invalid date, meaning that
            // no new start was chosen.
            emit barDropped(from, which, to,
                            alongTime ? snapped(b.start.addSecs(moved)) : QDateTime());
        }
        return true;
    }
    case QEvent::ToolTip: {
        const QPoint p = static_cast<QHelpEvent*>(event)->pos();
        // The lanes date from the last drawing, so the numbers are checked against the model
        // before use.
        if (barAt(p, row, bar) && tooltipOf_ && row < model_->rows().size() &&
            bar < model_->rows()[row].bars.size()) {
            const QString text = tooltipOf_(row, model_->rows()[row].bars[bar]);
            if (!text.isNull())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, view_);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    default:
        return false;
    }
}

void GanttChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Every x depends on the width of the view, so the whole drawing has to be made again.
    redraw();
}

} // namespace quorvane::agenda
