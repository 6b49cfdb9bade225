#include "agenda/schedule/gantt_lane_item.h"

#include <QPainter>

namespace quorvane::agenda
{

GanttLaneItem::GanttLaneItem(int row, const QRect& lane, bool shaded, QGraphicsItem* parent)
    : QGraphicsItem(parent), row_(row), lane_(lane), shaded_(shaded)
{
}

int GanttLaneItem::barAt(const QPointF& at) const
{
    // The last bar painted is the one on top; the outline's half pixel counts as the bar.
    for (auto it = bars_.rbegin(); it != bars_.rend(); ++it)
        if (QRectF(it->rect).adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
            return it->bar;
    return -1;
}

QRectF GanttLaneItem::boundingRect() const
{
    // Bars may reach two pixels past either end of the lane, and their outline half a pixel.
    return QRectF(lane_).adjusted(-3, -1, 3, 1);
}

void GanttLaneItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // Drawn as the scene's rectangle items draw themselves, so that the picture is the same.
    if (shaded_) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(255, 255, 255));
        painter->drawRect(QRectF(lane_));
    }
    const QPen solid(Qt::SolidLine);
    const QPen dashed(Qt::DashLine);
    bool dashedNow = false;
    painter->setPen(solid);
    QColor fill;
    bool filled = false;
    for (const Bar& b : bars_) {
        if (b.dashed != dashedNow) {
            painter->setPen(b.dashed ? dashed : solid);
            dashedNow = b.dashed;
        }
        if (!filled || b.fill != fill) {
            painter->setBrush(b.fill);
            fill = b.fill;
            filled = true;
        }
        painter->drawRect(QRectF(b.rect));
    }
}

} // namespace quorvane::agenda
