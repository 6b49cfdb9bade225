#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QAbstractItemModel;
class QHeaderView;
class QWidget;

namespace quorvane::core
{

// Keeps the column headings of a grid whole: a column given a width narrower than its heading
// (by the window's code or a stored layout) grows to the heading, and to the widest date,
// amount or number among its first rows. A column the user drags narrower stays as dragged.
// Its headings never turn bold with a selected row, which would cut them.
class HeadingFit : public QObject
{
    Q_OBJECT
public:
    explicit HeadingFit(QHeaderView* header);

    // The width that shows a column's heading whole.
    static int headingWidth(const QHeaderView* header, int logical);
    // The width the style leaves a heading's text in a section that wide (its margins off, and
    // on the sorted column its arrow).
    static int labelWidth(const QHeaderView* header, int logical, int sectionWidth);
    // The width that shows the widest value of a column's first rows whole (0 when none).
    static int valuesWidth(const QHeaderView* header, int logical);
    // A cell text that reads only whole: digits with their marks (a date, an amount, hours).
    static bool isWholeValue(const QString& text);
    static constexpr int kRowsLookedAt = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitAll();
    void fitLater();
    void fit(int logical);

    QHeaderView* header_;
    QPointer<QAbstractItemModel> model_;
    bool fitting_ = false;
    bool pending_ = false;
    bool pressedOnHeading_ = false;
    QSet<int> dragged_;
};

// The same for the column headings of every grid of a window (once per grid).
void KeepHeadingsWhole(QWidget* window);

} // namespace quorvane::core
