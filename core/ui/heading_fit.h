#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemModel;
class QHeaderView;
class QWidget;

namespace quorvane::core
{

// Keeps the column headings of a grid whole: a column given a width narrower than its heading
// (by the window's code or a stored layout) grows to the heading. A column the user drags
// narrower stays as dragged.
class HeadingFit : public QObject
{
    Q_OBJECT
public:
    explicit HeadingFit(QHeaderView* header);

    // The width that shows a column's heading whole.
    static int headingWidth(const QHeaderView* header, int logical);

private:
    void fitAll();
    void fit(int logical);

    QHeaderView* header_;
    QPointer<QAbstractItemModel> model_;
    bool fitting_ = false;
};

// The same for the column headings of every grid of a window (once per grid).
void KeepHeadingsWhole(QWidget* window);

} // namespace quorvane::core
