/*
 * Lays captions and colours, stored by column number, over the source model and signals each
 * header change so that attached views redraw; captions and cells without an override fall through
 * to the base proxy.
 */
#include "activities/time_tab/time_grid_header.h"

#include <QBrush>

namespace quorvane::activities
{

void TimeGridHeader::setCaption(int column, const QString& caption)
{
    captions_.insert(column, caption);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString TimeGridHeader::caption(int column) const
{
    // The base class is called by name because this class's own headerData() asks caption() for
    // the text, and the two would otherwise call each other without end.
    const auto it = captions_.constFind(column);
    return it != captions_.constEnd()
               ? *it
               : QIdentityProxyModel::headerData(column, Qt::Horizontal).toString();
}

void TimeGridHeader::setHeaderColour(int column, const QColor& colour)
{
    colours_.insert(column, colour);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QColor TimeGridHeader::headerColour(int column) const
{
    return colours_.value(column, QColor(Qt::black));
}

void TimeGridHeader::clearHeaderColours()
{
    colours_.clear();
    // With no columns the last section would be -1, so nothing is signalled.
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant TimeGridHeader::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return caption(section);
        if (role == Qt::ForegroundRole)
            return QBrush(headerColour(section));
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

QVariant TimeGridHeader::data(const QModelIndex& index, int role) const
{
    // The starting value of -1 matches no real cell.
    if (role == Qt::ForegroundRole && index.column() == blueColumn_)
        return QBrush(QColor(0, 0, 255));
    return QIdentityProxyModel::data(index, role);
}

} // namespace quorvane::activities
