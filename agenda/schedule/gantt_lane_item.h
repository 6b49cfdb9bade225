#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QRect>
#include <vector>

namespace quorvane::agenda
{

// One time lane of the chart with its bars, painted in one go: a year of one person's time is
// hundreds of bars, and a scene item for each of them made every scroll step too slow.
class GanttLaneItem : public QGraphicsItem
{
public:
    struct Bar {
        QRect rect;
        int bar = -1; // its index in the row's bars
        QColor fill;
        bool dashed = false; // a summary bar
    };

    GanttLaneItem(int row, const QRect& lane, bool shaded, QGraphicsItem* parent);

    int row() const { return row_; }
    const QRect& lane() const { return lane_; }
    void reserve(size_t count) { bars_.reserve(count); }
    void add(const Bar& bar) { bars_.push_back(bar); }
    const std::vector<Bar>& bars() const { return bars_; }
    // The bar drawn on top at that point of the scene, or -1.
    int barAt(const QPointF& at) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    int row_;
    QRect lane_;
    bool shaded_;
    std::vector<Bar> bars_;
};

} // namespace quorvane::agenda
