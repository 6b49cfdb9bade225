#pragma once

#include "accounting/statements/trial_balance.h"
#include "core/values/csv_writer.h"

#include <QString>

namespace quorvane::accounting
{

// GLaccounts.csv: the accounts of the statements just produced with their period figures, for
// the desktop database.
class GLAccountsExport
{
public:
    static constexpr char kFileName[] = "GLaccounts.csv";
    static constexpr char kDatabaseName[] = "QuorvaneAccountingData.mdb";

    // The desktop database's folder: ACCESS in the program folder, ending with "/".
    static QString AccessFolder();

    // The file's bytes: the line of column names, then one line per account in table order.
    static core::CsvWriter File(const StatementAccounts& accounts, const QString& team,
                                const QString& startText, const QString& endText);

    // ExportTrialBalance: writes the file whole into the folder, replacing an earlier one. False
    // when the folder or the file cannot be written (a read-only file included); the earlier
    // file then stays as it was and error says why.
    static bool ExportTrialBalance(const StatementAccounts& accounts, const QString& team,
                                   const QString& startText, const QString& endText,
                                   const QString& folder, QString* error = nullptr);
};

} // namespace quorvane::accounting
