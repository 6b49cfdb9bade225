#pragma once

#include "accounting/lines/detail_lines_model.h"

#include <QObject>
#include <QString>
#include <QVector>

class QTableView;

namespace quorvane::accounting
{

// One shown column of a line grid's layout.
struct LineGridColumn {
    int element; // 1 to 25: grid column element - 1
    const char* french;
    const char* english;
    int twips;
    Qt::Alignment alignment;
    LineFormat format;
    std::optional<QColor> background;
};

// Lays a line grid out from scratch: every column hidden, fixed in width and read-only, then
// the given columns shown in their order with width; the columns listed in `captioned` take
// their heading (in the interface language), alignment, format and colour whether they are
// shown or not.
void LayOutLineGrid(QTableView* grid, DetailLinesModel* model, const QVector<LineGridColumn>& shown,
                    const QVector<LineGridColumn>& captioned, bool french);

// The row pick of a line grid: a click arms it, the change of the current cell that follows
// consumes it and names the row; a click on a heading disarms it. So moving through the grid
// with the keyboard loads nothing. A click on the row already current picks it at once, so
// that no armed click is left for a later keyboard move.
class LineGridPick : public QObject
{
    Q_OBJECT
public:
    explicit LineGridPick(QTableView* grid);

    bool armed() const { return armed_; }
    void disarm() { armed_ = false; }
    // The highlight of the whole current row, which a click turns on.
    void clearHighlight();

signals:
    // A click landed on the grid (before the pick it may cause).
    void clicked();
    // Row 1 to the model's row count.
    void picked(int row);
    // The mouse moved over the grid.
    void mouseMoved();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current);

    QTableView* grid_;
    bool armed_ = false;
    int pressedRow_ = -1;
};

} // namespace quorvane::accounting
