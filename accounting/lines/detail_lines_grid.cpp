/*
 * Arranges the columns of a line table view and turns mouse clicks on its rows into picks. A left
 * press arms the pick before the view handles the event; if the view then moves its current cell,
 * currentChanged() reports the row, otherwise the release does. Whichever comes first disarms it,
 * so one click gives one pick, and cell moves without a press give none.
 */
#include "accounting/lines/detail_lines_grid.h"

#include "core/values/twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

namespace quorvane::accounting
{

void LayOutLineGrid(QTableView* grid, DetailLinesModel* model, const QVector<LineGridColumn>& shown,
                    const QVector<LineGridColumn>& captioned, bool french)
{
    if (grid->model() != model)
        grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSortingEnabled(false);
    QHeaderView* header = grid->horizontalHeader();
    model->clearLooks();
    for (int c = 0; c < DetailLinesModel::kElements; ++c) {
        grid->setColumnHidden(c, true);
        header->setSectionResizeMode(c, QHeaderView::Fixed);
        // Display positions start again from the table order at every layout.
        const int at = header->visualIndex(c);
        // Columns before c are already in place, so moving this one back to c leaves them
        // undisturbed.
        if (at != c)
            header->moveSection(at, c);
    }
    auto heading = [french](const LineGridColumn& col) {
        return QString::fromUtf8(french ? col.french : col.english);
    };
    // A hidden column keeps its heading and format too: only its visibility follows the choice.
    for (const LineGridColumn& col : captioned)
        model->setLook(col.element - 1, {heading(col), col.alignment, col.format, col.background});
    // Elements count from 1, model columns from 0. Shown columns are packed from the left in list
    // order: elements 5 and 2 put column 4 first and column 1 second. Their look is set after the
    // captioned one and replaces it.
    int position = 0;
    for (const LineGridColumn& col : shown) {
        const int c = col.element - 1;
        model->setLook(c, {heading(col), col.alignment, col.format, col.background});
        grid->setColumnHidden(c, false);
        grid->setColumnWidth(c, core::TwipsToPixels(col.twips));
        header->moveSection(header->visualIndex(c), position++);
    }
}

LineGridPick::LineGridPick(QTableView* grid) : QObject(grid), grid_(grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Mouse events of an item view arrive at its viewport, so the filter sits there; tracking
    // makes moves arrive with no button held.
    grid->viewport()->installEventFilter(this);
    grid->viewport()->setMouseTracking(true);
    grid->horizontalHeader()->viewport()->installEventFilter(this);
}

void LineGridPick::clearHighlight()
{
    // There is no selection model until the grid has a model. The current cell is not cleared, so
    // a click on it again is picked at the release.
    if (grid_->selectionModel())
        grid_->selectionModel()->clearSelection();
}

void LineGridPick::currentChanged(const QModelIndex& current)
{
    if (!armed_)
        return;
    // Cleared first: the moves the pick itself makes return at once.
    armed_ = false;
    if (current.isValid())
        emit picked(current.row() + 1);
}

bool LineGridPick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_->horizontalHeader()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            armed_ = false;
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QModelIndex at = grid_->indexAt(me->position().toPoint());
        pressedRow_ = -1;
        if (me->button() != Qt::LeftButton || !at.isValid())
            break;
        // A new model brings a new selection model: the one in use is followed from here on.
        QItemSelectionModel* selection = grid_->selectionModel();
        // The mark sits on the selection model itself, so each one is connected once and repeated
        // presses do not multiply the picks.
        if (selection && !selection->property("followed").toBool()) {
            connect(selection, &QItemSelectionModel::currentChanged, this,
                    [this](const QModelIndex& current) { currentChanged(current); });
            selection->setProperty("followed", true);
        }
        pressedRow_ = at.row();
        emit clicked();
        // Armed after the signal, so that a cell move made by a slot of clicked() is not taken for
        // this press's pick.
        armed_ = true;
        break;
    }
    case QEvent::MouseButtonRelease:
        // A click on the current row changes no cell: it is the pick itself.
        if (armed_ && pressedRow_ >= 0) {
            // The row pressed is reported, not the one under the pointer at release. The state is
            // cleared before selectRow(), whose own move of the current cell would otherwise pick
            // a second time.
            const int row = pressedRow_;
            pressedRow_ = -1;
            armed_ = false;
            grid_->selectRow(row);
            emit picked(row + 1);
        }
        break;
    case QEvent::MouseMove:
        emit mouseMoved();
        break;
    default:
        break;
    }
    // The base filter lets the event through, so the view still does its own selecting after this.
    return QObject::eventFilter(watched, event);
}

} // namespace quorvane::accounting
