/*
 * Turns a statement's GL account rows into a CSV file, with one heading line and then one line per
 * account that repeats the same team number and period texts. File builds the whole table in
 * memory, and ExportTrialBalance checks the target before saving that table. AccessFolder gives a
 * folder path in the form ExportTrialBalance expects, with a closing slash.
 */
#include "accounting/gl_accounts_export.h"

#include "core/values/deployment_settings.h"

#include <QDir>
#include <QFileInfo>

namespace quorvane::accounting
{

QString GLAccountsExport::AccessFolder()
{
    QString folder = core::ProgramFolder();
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    return folder + QStringLiteral("ACCESS/");
}

core::CsvWriter GLAccountsExport::File(const StatementAccounts& accounts, const QString& team,
                                       const QString& startText, const QString& endText)
{
    core::CsvWriter f;
    // These headings and the values in the loop below are matched by position alone, so a column
    // added or moved here must be added or moved there too.
    f.addLine({QStringLiteral("NoOrganisme"), QStringLiteral("GLaccount"),
               QStringLiteral("GLaccountType"), QStringLiteral("GLCode"),
               QStringLiteral("APaccount"), QStringLiteral("ARaccount"),
               QStringLiteral("GLDescription"), QStringLiteral("StartDate"),
               QStringLiteral("InitialBalance"), QStringLiteral("TotalDebits"),
               QStringLiteral("TotalCredits"), QStringLiteral("FinalBalance"),
               QStringLiteral("EndDate")});
    for (const StatementAccount& a : accounts.rows()) {
        f.addLine({team, a.GLaccount, a.GLaccountType, a.GLCode, a.APaccount, a.ARaccount,
                   a.GLDescription, startText, a.InitialBalance.toText(), a.TotalDebits.toText(),
                   a.TotalCredits.toText(), a.FinalBalance.toText(), endText});
    }
    return f;
}

bool GLAccountsExport::ExportTrialBalance(const StatementAccounts& accounts, const QString& team,
                                          const QString& startText, const QString& endText,
                                          const QString& folder, QString* error)
{
    // No separator is added, so the folder must already end with a slash; without one, the last
    // folder name and the file name run together.
    const QString path = folder + QLatin1String(kFileName);
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create the folder");
        return false;
    }
    // A file marked read-only is not replaced behind the user's back, whoever runs the program.
    const QFileInfo existing(path);
    if (existing.exists() && !(existing.permissions() & QFile::WriteOwner)) {
        if (error)
            *error = QStringLiteral("the file is read-only");
        return false;
    }
    return File(accounts, team, startText, endText).save(path, error);
}

} // namespace quorvane::accounting
