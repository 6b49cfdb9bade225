/*
 * Answers a Qt table view straight from the window's JournalLines, without a copy of the cells.
 * Because the lines are read live, whoever changes them must call reset() afterwards so that the
 * view asks again. Captions are kept here and announced one column at a time.
 */
#include "accounting/journal/journal_lines_model.h"

namespace quorvane::accounting
{

void JournalLinesModel::setCaption(int column, const QString& caption)
{
    // The range is tested before the cast to size_t, which would turn a negative column into a
    // huge index; an unchanged caption sends no signal.
    if (column < 0 || column >= kColumns || captions_[size_t(column)] == caption)
        return;
    captions_[size_t(column)] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant JournalLinesModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the current count because a view may still ask for an old row
    // between an erase and the reset.
    if (!index.isValid() || index.row() >= lines_.count() || index.column() >= kColumns)
        return {};
    const int c = index.column();
    if (role == Qt::TextAlignmentRole) {
        // Indexed by column, so its order must follow the switch below; the amounts, 3 and 4, are
        // right-aligned.
        static constexpr Qt::Alignment kAlign[kColumns] = {
            Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft, Qt::AlignRight,  Qt::AlignRight,
            Qt::AlignLeft,   Qt::AlignLeft,   Qt::AlignLeft, Qt::AlignCenter, Qt::AlignLeft};
        return int(kAlign[c] | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole)
        return {};
    const JournalLine& l = lines_.lines()[index.row()];
    switch (c) {
    case 0:
        return QString::number(l.lineNumber);
    case 1:
        return l.accountNumber;
    case 2:
        return l.accountName;
    case 3:
        return l.debitShown();
    case 4:
        return l.creditShown();
    case 5:
        return l.debitAccount;
    case 6:
        return l.creditAccount;
    case 7:
        return l.lineDescription;
    case 8:
        return l.accountType;
    // Column 9, the one value left once the guard above has passed.
    default:
        return l.lineBranch;
    }
}

QVariant JournalLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings go to the base class, which numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return captions_[size_t(section)];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace quorvane::accounting
