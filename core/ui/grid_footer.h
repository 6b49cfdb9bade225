#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QWidget>

class QTableView;

namespace quorvane::core
{

// The footer row under a list grid: one text per grid column (a row count, a total, a
// balance), drawn under that column wherever the user has moved, widened or scrolled it, and
// left out while the column is hidden.
class GridFooter : public QWidget
{
public:
    explicit GridFooter(QTableView& view, QWidget* parent = nullptr);

    void setText(int column, const QString& text, Qt::Alignment alignment = Qt::AlignCenter,
                 const QColor& colour = QColor());
    QString text(int column) const;
    // The colour the text is drawn in; black when none was given.
    QColor colour(int column) const;
    Qt::Alignment alignment(int column) const;
    void clear();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell {
        QString text;
        Qt::Alignment alignment = Qt::AlignCenter;
        QColor colour;
    };
    QTableView& view_;
    QHash<int, Cell> cells_;
};

} // namespace quorvane::core
