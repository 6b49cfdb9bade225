#pragma once

#include "accounting/lines/detail_lines.h"
#include "accounting/lines/document_balance.h"
#include "core/data/recordset.h"

#include <QList>
#include <QString>

namespace quorvane::accounting
{

// One account of the team's active chart, as the line editors offer it.
struct ChartAccount {
    QString number, name, type, code;
};

// The chart a document window reads once per load: its accounts in number order (blank
// numbers left out) and the two sales taxes, those of the accounts coded "TAX1" and "TAX2"
// exactly (a later row wins when two share a code).
struct ChartLists {
    QList<ChartAccount> accounts;
    SalesTaxes taxes;
    QString tax1Name, tax2Name;
};
ChartLists ReadChartLists(const core::Recordset& rs);

// Whether a window's line editor offers the account for the search text: the invoice offers
// asset and revenue accounts but no tax, control or bank account; the cheque asset and expense
// accounts, bank accounts included.
bool OffersAccount(DocumentWindow window, const ChartAccount& a, const QString& search);
// The type a line editor's account list shows: as stored, except in the cheque window in
// English, where the French and English words of each type (and an empty type) read in English.
QString ShownAccountType(DocumentWindow window, const QString& type, bool english);

} // namespace quorvane::accounting
