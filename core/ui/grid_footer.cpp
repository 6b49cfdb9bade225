/*
 * Paints a row of texts beneath a table view, each lined up with its column. The texts are held by
 * logical column number and the positions are asked of the view's header at each paint, so a
 * moved, resized or scrolled column needs only the repaint connected in the constructor. The view
 * is held by reference and must be alive whenever the footer is measured or painted.
 */
#include "core/ui/grid_footer.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

namespace quorvane::core
{

GridFooter::GridFooter(QTableView& view, QWidget* parent) : QWidget(parent), view_(view)
{
    setObjectName(view.objectName() + QStringLiteral("Footer"));
    QHeaderView* header = view.horizontalHeader();
    const auto repaint = [this] { update(); };
    connect(header, &QHeaderView::sectionResized, this, repaint);
    connect(header, &QHeaderView::sectionMoved, this, repaint);
    connect(header, &QHeaderView::geometriesChanged, this, repaint);
    connect(view.horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

void GridFooter::setText(int column, const QString& text, Qt::Alignment alignment,
                         const QColor& colour)
{
    // Replaces the whole entry: a colour or alignment left out goes back to its default.
    cells_[column] = Cell{text, alignment, colour};
    update();
}

QString GridFooter::text(int column) const
{
    // A column without an entry gives a default Cell, hence an empty text, and nothing is added to
    // the hash.
    return cells_.value(column).text;
}

QColor GridFooter::colour(int column) const
{
    const QColor c = cells_.value(column).colour;
    return c.isValid() ? c : QColor(0, 0, 0);
}

Qt::Alignment GridFooter::alignment(int column) const
{
    return cells_.value(column).alignment;
}

void GridFooter::clear()
{
    cells_.clear();
    update();
}

QSize GridFooter::sizeHint() const
{
    return {view_.width(), fontMetrics().height() + 6};
}

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const QHeaderView* header = view_.horizontalHeader();
    // The header's sections start after the row headers and the view's frame.
    const int left = view_.frameWidth() +
                     (view_.verticalHeader()->isVisible() ? view_.verticalHeader()->width() : 0);
    for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
        const int column = it.key();
        // A text set for a column beyond the header's count is kept, and drawn once the header has
        // that column.
        if (it->text.isEmpty() || column >= header->count() || header->isSectionHidden(column))
            continue;
        // The viewport position already allows for scrolling: with left at 31, a column starting
        // at 100 and scrolled by 40 is drawn from 91.
        const QRect cell(left + header->sectionViewportPosition(column), 0,
                         header->sectionSize(column), height());
        painter.setPen(colour(column));
        painter.drawText(cell.adjusted(2, 0, -2, 0), int(it->alignment | Qt::AlignVCenter),
                         it->text);
    }
}

} // namespace quorvane::core
