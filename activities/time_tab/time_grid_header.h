#pragma once

#include <QColor>
#include <QHash>
#include <QIdentityProxyModel>

namespace quorvane::activities
{

// The time grid's view of its rows: the captions and header colours each layout and sort give,
// and the blue text of the member column in the normal view, over the grid model's cells.
class TimeGridHeader : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    void setCaption(int column, const QString& caption);
    QString caption(int column) const;
    void setHeaderColour(int column, const QColor& colour);
    QColor headerColour(int column) const;
    // Every header black.
    void clearHeaderColours();
    void setBlueColumn(int column) { blueColumn_ = column; }

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QHash<int, QString> captions_;
    QHash<int, QColor> colours_;
    int blueColumn_ = -1;
};

} // namespace quorvane::activities
