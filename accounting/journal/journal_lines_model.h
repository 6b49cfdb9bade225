#pragma once

#include "accounting/journal/journal_lines.h"

#include <QAbstractTableModel>
#include <QString>
#include <array>

namespace quorvane::accounting
{

// The journal entry window's grid over its lines, read in place: an entry of hundreds of lines
// is shown by one reset instead of a cell item each. Columns in the order of JournalLine's
// fields (line number, account, name, debit, credit, debit account, credit account,
// description, type, branch).
class JournalLinesModel : public QAbstractTableModel
{
public:
    static constexpr int kColumns = 10;

    JournalLinesModel(const JournalLines& lines, QObject* parent)
        : QAbstractTableModel(parent), lines_(lines)
    {
    }

    // The lines changed: every row is read again.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    void setCaption(int column, const QString& caption);

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : lines_.count();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : kColumns;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const JournalLines& lines_;
    std::array<QString, kColumns> captions_;
};

} // namespace quorvane::accounting
