/*
 * Feeds a table view with ledger rows, one LedgerRow per line, formatting each cell only when the
 * view asks for it. setRows() replaces the whole content at once, and the headings are kept apart
 * from the rows, so they survive a reload. They are set from outside through setHeaderData().
 */
#include "accounting/chart/ledger_grid_model.h"

#include "core/values/value_routines.h"

#include <QLocale>

namespace quorvane::accounting
{

QString ShownLedgerAmount(core::Money amount)
{
    // Only the decimal point is swapped, with no grouping added: a text of 1234.50 shows as
    // 1234,50 where the system uses a comma.
    QString text = amount.toText();
    return text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

LedgerGridModel::LedgerGridModel(QObject* parent) : QAbstractTableModel(parent), headings_(Count) {}

void LedgerGridModel::setRows(QList<LedgerRow> rows)
{
    // The swap must stay between the two reset calls, since views drop their old indexes and read
    // the row count again on them.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int LedgerGridModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children in a flat table, so any valid parent reports 0.
    return parent.isValid() ? 0 : int(rows_.size());
}

int LedgerGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Count;
}

QVariant LedgerGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        // Replaced rather than combined below, because a cell takes one horizontal alignment.
        Qt::Alignment align = Qt::AlignHCenter;
        if (column == Debit || column == Credit)
            align = Qt::AlignRight;
        else if (column == Description)
            align = Qt::AlignLeft;
        return int(align | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    const LedgerRow& row = rows_[index.row()];
    switch (column) {
    case Kind:
        return row.kind;
    case Number:
        return row.docNumber;
    case Status:
        return row.status;
    case Date:
        return core::FormatDateSql(core::FieldValue(row.date)).left(10);
    case Debit:
        return ShownLedgerAmount(row.debit);
    case Credit:
        return ShownLedgerAmount(row.credit);
    case Branch:
        return row.branch;
    case Description:
        return row.description;
    default:
        return {};
    }
}

QVariant LedgerGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < Count)
        return headings_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool LedgerGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                    int role)
{
    // EditRole is accepted too, as it is Qt's default role for this call.
    if (orientation != Qt::Horizontal || section < 0 || section >= Count ||
        (role != Qt::DisplayRole && role != Qt::EditRole))
        return false;
    headings_[section] = value.toString();
    emit headerDataChanged(orientation, section, section);
    return true;
}

} // namespace quorvane::accounting
