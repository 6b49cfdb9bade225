#pragma once

#include "core/data/recordset.h"
#include "time/sheets/expense_cheque.h"

#include <QHash>
#include <QString>

namespace quorvane::timesheets
{

// What refund cheques need of the team's active accounts (read in account-number order): the
// account names, the first bank account and the two sales-tax rates.
struct RefundChart {
    QHash<QString, QString> accountNames;
    // Empty when no active account's code begins with "BAN".
    QString bankAccount;
    TaxRate tax1;
    TaxRate tax2;

    static RefundChart fromRows(const core::Recordset& accounts);
};

} // namespace quorvane::timesheets
