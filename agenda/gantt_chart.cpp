/*
 * Draws a time chart whose rows are those of a tree widget. The tree decides which rows are in
 * sight and at what height; redraw() reads those positions and paints matching lanes on a scene
 * the size of the viewport. Scrolling, expanding, resizing or changing the range all end in
 * redraw(), which makes every item afresh. Mouse events on the viewport go through eventFilter(),
 * which translates pixels back into rows, bars and times and reports them as signals, leaving the
 * model unchanged.
 */
#include "agenda/gantt_chart.h"

#include "agenda/schedule_chart_model.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QToolTip>
#include <QTreeWidget>

namespace quorvane::agenda
{

namespace
{

// The parent owns the rectangle, so deleting the root frees it. The root stays at the origin,
// which makes these coordinates scene coordinates as well.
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
// A colour number of the chart: red in the low byte.
QColor fromNumber(int c)
{
    // For example 255 is pure red and 65280 (255 * 256) pure green.
    return QColor(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
}

// Keys under which a bar's rectangle carries its row and its index in that row. Backgrounds and
// axis items carry neither, which is how barAt() and barRect() tell them apart.
constexpr int kBarRole = 1;
constexpr int kRowRole = 0;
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
    // This height is also that of the time axis, and laneTop() and rowAtY() add or subtract it;
    // lanes line up with their rows because both sides use the same value.
    tree_->header()->setFixedHeight(45);
    tree_->setIndentation(19);
    tree_->setUniformRowHeights(true);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setExpandsOnDoubleClick(true);
    // A horizontal bar would take height from the tree only, and its lowest rows would no longer
    // match the lanes beside them.
    tree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_ = new QGraphicsView(split);
    view_->setObjectName(QStringLiteral("GantChartView"));
    scene_ = new QGraphicsScene(view_);
    // The scene is made again at every scroll step: no index to keep up.
    scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
    view_->setScene(scene_);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The scene is never larger than the viewport, so the view itself has nothing to scroll: the
    // tree's vertical bar moves the rows and the range moves the time.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setBackgroundBrush(QColor(224, 224, 224));
    view_->setMouseTracking(true);
    // Qt delivers mouse and tooltip events to the viewport, not to the view, so the filter has to
    // sit there.
    view_->viewport()->installEventFilter(this);
    split->addWidget(tree_);
    split->addWidget(view_);
    split->setStretchFactor(1, 1);
    layout->addWidget(split);
    setTreeWidth(100);

    connect(tree_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { redraw(); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // During rebuildTree() the row maps are incomplete, so no signal goes out for an item
        // until the tree is finished.
        if (!building_)
            emit rowExpanded(rowOf(item));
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
    // An invalid, empty or reversed range is dropped without a signal and the earlier one stays,
    // so once a range is set its span is positive.
    if (!first.isValid() || !last.isValid() || !(first < last))
        return;
    first_ = first;
    last_ = last;
    redraw();
    emit rangeChanged(first_, last_);
}

void GanttChart::rebuildTree()
{
    building_ = true;
    tree_->clear();
    // Clearing the tree has deleted its items, so both maps would hold dangling pointers if they
    // were not emptied too.
    items_.clear();
    rowOfItem_.clear();
    if (model_) {
        const QList<ChartRow>& rows = model_->rows();
        items_.resize(rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            const ChartRow& r = rows[i];
            // A parent row has to come before its children in the model: items_ is filled in
            // order, and a parent not yet made is still null, which would put the child at the top
            // level.
            QTreeWidgetItem* parent = r.parent >= 0 ? items_[r.parent] : nullptr;
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree_);
            item->setText(0, r.caption);
            items_[i] = item;
            rowOfItem_.insert(item, i);
        }
    }
    building_ = false;
    redraw();
}

void GanttChart::showMark(int row, bool on)
{
    if (QTreeWidgetItem* item = itemOf(row))
        item->setForeground(0, on ? QColor(255, 0, 0) : palette().color(QPalette::Text));
}

int GanttChart::laneTop(QTreeWidgetItem* item) const
{
    // The tree gives the rectangle relative to its viewport, which begins under the header; the
    // view's own top is level with the header's top.
    return tree_->header()->height() + tree_->visualItemRect(item).top();
}

int GanttChart::xOf(const QDateTime& at) const
{
    const double span = double(first_.secsTo(last_));
    if (span <= 0)
        return 0;
    // With a range of 24 hours on 960 pixels, 06:00 lies at 240. Times outside the range give
    // values below 0 or beyond the width; redraw() clamps them.
    return int(double(first_.secsTo(at)) / span * view_->viewport()->width());
}

QDateTime GanttChart::timeAtX(int x) const
{
    const int w = std::max(1, view_->viewport()->width());
    return first_.addSecs(qint64(double(first_.secsTo(last_)) * x / w));
}

int GanttChart::rowAtY(int y) const
{
    // A height within the axis belongs to no row, and neither does one below the last row, where
    // itemAt() finds nothing.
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
    // The longest step stays in force when even that one would give more labels than fit.
    qint64 step = steps[std::size(steps) - 1];
    for (qint64 s : steps) {
        // Each label gets about 70 pixels. On 700 pixels at most 10 fit: a day at one hour would
        // need 24, at three hours only 8, so three hours is chosen.
        if (span / s <= std::max(1, w / 70)) {
            step = s;
            break;
        }
    }
    const bool days = step >= 86400;
    // Counting from midnight puts the ticks on round times whatever minute the range starts at.
    QDateTime t = QDateTime(first_.date(), QTime(0, 0));
    while (t < first_)
        t = t.addSecs(step);
    // The cap of 400 bounds the number of items when a very long range meets the longest step.
    for (int n = 0; t <= last_ && n < 400; ++n, t = t.addSecs(step)) {
        const int x = xOf(t);
        (new QGraphicsLineItem(x, h - 8, x, h, root_))->setPen(QPen(Qt::black));
        auto* label = new QGraphicsSimpleTextItem(
            t.toString(days ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("HH:mm")), root_);
        label->setPos(x + 2, h - 24);
    }
}

void GanttChart::redraw()
{
    // Deleting the root takes it out of the scene together with all its children, so pointers to
    // bars must not be kept across a redraw. On the first call it is null, which delete accepts.
    delete root_;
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
    // Starts at the topmost row in sight; itemBelow() then passes over the children of collapsed
    // rows.
    QTreeWidgetItem* item = tree_->itemAt(10, 0);
    bool shade = false;
    for (; item; item = tree_->itemBelow(item)) {
        const int top = laneTop(item);
        if (top > bottom)
            break;
        const int row = rowOf(item);
        const int h = tree_->visualItemRect(item).height();
        if (shade)
            addRectTo(root_, 0, top, size.width(), h, QPen(Qt::NoPen), QColor(255, 255, 255));
        shade = !shade;
        if (row < 0 || row >= rows.size())
            continue;
        const QList<ChartBar>& bars = rows[row].bars;
        for (int b = 0; b < bars.size(); ++b) {
            const ChartBar& bar = bars[b];
            // Bars that merely touch the range, ending at its first moment or starting at its
            // last, are not drawn.
            if (!(bar.start < last_) || !(first_ < bar.end))
                continue;
            // A bar reaching past the range is cut two pixels outside the view, so its side edge
            // stays out of sight and it looks continued.
            const int x0 = std::max(-2, xOf(bar.start));
            const int x1 = std::min(size.width() + 2, xOf(bar.end));
            const int y0 = top + 2 + bar.inset1;
            const int y1 = top + h - 2 - bar.inset2;
            // The minimum of two pixels keeps very short bars visible and within reach of the
            // mouse.
            auto* rect = addRectTo(root_, x0, y0, std::max(2, x1 - x0), std::max(2, y1 - y0),
                                   QPen(bar.style == 3 ? Qt::DashLine : Qt::SolidLine),
                                   fromNumber(bar.colour));
            rect->setData(kRowRole, row);
            rect->setData(kBarRole, b);
            // Lets the view move the rectangle along with the mouse. That changes only the
            // drawing; the next redraw puts the bar back where the model has it.
            rect->setFlag(QGraphicsItem::ItemIsMovable, true);
            ++drawnBars_;
        }
    }
}

QRect GanttChart::barRect(int row, int bar) const
{
    const QList<QGraphicsItem*> all = scene_->items();
    for (QGraphicsItem* i : all) {
        // The validity test matters for row 0: an item without data would also read as 0 and be
        // taken for its first bar.
        if (i->data(kRowRole).isValid() && i->data(kRowRole).toInt() == row &&
            i->data(kBarRole).toInt() == bar)
            return view_->mapFromScene(i->sceneBoundingRect()).boundingRect();
    }
    return QRect();
}

bool GanttChart::barAt(const QPoint& viewPos, int& row, int& bar) const
{
    // The view lists the topmost item first, so where bars overlap, the one drawn last is found.
    const QList<QGraphicsItem*> hit = view_->items(viewPos);
    for (QGraphicsItem* i : hit) {
        if (i->data(kRowRole).isValid()) {
            row = i->data(kRowRole).toInt();
            bar = i->data(kBarRole).toInt();
            return true;
        }
    }
    return false;
}

bool GanttChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_->viewport() || !model_)
        return QWidget::eventFilter(watched, event);
    int row = -1;
    int bar = -1;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (barAt(p, row, bar))
            emit barDoubleClicked(row, bar);
        else
            emit timeAreaDoubleClicked(rowAtY(p.y()), timeAtX(p.x()));
        return true;
    }
    case QEvent::MouseButtonPress: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A press beside the bars forgets any earlier drag. The event goes on to the view, which
        // needs it to move the rectangle.
        dragRow_ = -1;
        if (barAt(p, row, bar)) {
            dragRow_ = row;
            dragBar_ = bar;
            pressAt_ = p;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Up to 3 pixels of movement counts as a click. The indexes are checked again because the
        // model's rows may have changed since the press.
        if (dragRow_ >= 0 && (p - pressAt_).manhattanLength() > 3 &&
            dragRow_ < model_->rows().size() && dragBar_ < model_->rows()[dragRow_].bars.size()) {
            const ChartBar& b = model_->rows()[dragRow_].bars[dragBar_];
            // The difference between two positions is used, so it does not matter where on the bar
            // it was grabbed.
            const qint64 moved =
                first_.secsTo(timeAtX(p.x())) - first_.secsTo(timeAtX(pressAt_.x()));
            // Starts snap to half hours, as the chart is set.
            QDateTime start = b.start.addSecs(moved);
            const qint64 secs = QDateTime(start.date(), QTime(0, 0)).secsTo(start);
            // Rounds to the nearest half hour: 10:10 becomes 10:00, 10:20 becomes 10:30, and 23:50
            // becomes midnight of the next day.
            start = QDateTime(start.date(), QTime(0, 0)).addSecs((secs + 900) / 1800 * 1800);
            // The drag is copied and ended before the signal goes out, so a receiver that rebuilds
            // the chart finds no drag still under way.
            const int from = dragRow_;
            const int which = dragBar_;
            dragRow_ = -1;
            emit barDropped(from, which, rowAtY(p.y()), start);
            return true;
        }
        dragRow_ = -1;
        break;
    }
    case QEvent::ToolTip: {
        const QPoint p = static_cast<QHelpEvent*>(event)->pos();
        if (barAt(p, row, bar) && tooltipOf_ && row < model_->rows().size() &&
            bar < model_->rows()[row].bars.size()) {
            const QString text = tooltipOf_(row, model_->rows()[row].bars[bar]);
            // A null text means that the source has nothing to say about this bar, and no tip is
            // shown.
            if (!text.isNull())
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, view_);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void GanttChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Bar positions depend on the viewport's size, so the old drawing no longer fits after a
    // resize.
    redraw();
}

} // namespace quorvane::agenda
