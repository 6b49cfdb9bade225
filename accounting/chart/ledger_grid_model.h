#pragma once

#include "accounting/ledgers/account_ledger.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace quorvane::accounting
{

// "#0.00" with the computer's decimal mark, as the ledger page shows its amounts.
QString ShownLedgerAmount(core::Money amount);

// The ledger page's grid over the rows of a run: each cell's text is made when the view asks
// for it, so that a ledger of a hundred thousand rows is shown without an item per cell.
class LedgerGridModel : public QAbstractTableModel
{
public:
    // Grid columns in display order; the branch column comes before the description.
    enum Column { Kind, Number, Status, Date, Debit, Credit, Branch, Description, Count };

    explicit LedgerGridModel(QObject* parent = nullptr);

    void setRows(QList<LedgerRow> rows);
    const QList<LedgerRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    QList<LedgerRow> rows_;
    QStringList headings_;
};

} // namespace quorvane::accounting
