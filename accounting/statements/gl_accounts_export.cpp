/*
 * Turns the accounts of a finished statement run into comma-separated lines and saves them for the
 * desktop database. It keeps no state: File builds the whole content in memory, and
 * ExportTrialBalance hands it to AccountingExport::SaveFile, which makes the folder, refuses a
 * read-only file and sets the error text.
 */
#include "accounting/statements/gl_accounts_export.h"

#include "accounting/statements/accounting_export.h"
#include "contacts/search/contact_export.h"

namespace quorvane::accounting
{

QString GLAccountsExport::AccessFolder()
{
    // The desktop databases share one folder.
    return contacts::ContactExport::AccessFolder();
}

core::CsvWriter GLAccountsExport::File(const StatementAccounts& accounts, const QString& team,
                                       const QString& startText, const QString& endText)
{
    core::CsvWriter f;
    f.addLine({QStringLiteral("NoOrganisme"), QStringLiteral("GLaccount"),
               QStringLiteral("GLaccountType"), QStringLiteral("GLCode"),
               QStringLiteral("APaccount"), QStringLiteral("ARaccount"),
               QStringLiteral("GLDescription"), QStringLiteral("StartDate"),
               QStringLiteral("InitialBalance"), QStringLiteral("TotalDebits"),
               QStringLiteral("TotalCredits"), QStringLiteral("FinalBalance"),
               QStringLiteral("EndDate")});
    for (const StatementAccount& a : accounts.rows()) {
        // The values must stay in the order of the thirteen names above. Amounts take toText as it
        // is, with no locale's decimal sign, unlike the pages' StatementAmount.
        f.addLine({team, a.GLaccount, a.GLaccountType, a.GLCode, a.APaccount, a.ARaccount,
                   a.GLDescription, startText, a.InitialBalance.toText(), a.TotalDebits.toText(),
                   a.TotalCredits.toText(), a.FinalBalance.toText(), endText});
    }
    return f;
}

// SaveFile joins folder and file name without a separator, so the folder must end with "/".
bool GLAccountsExport::ExportTrialBalance(const StatementAccounts& accounts, const QString& team,
                                          const QString& startText, const QString& endText,
                                          const QString& folder, QString* error)
{
    return AccountingExport::SaveFile(File(accounts, team, startText, endText), folder, kFileName,
                                      error);
}

} // namespace quorvane::accounting
