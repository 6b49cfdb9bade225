/*
 * Works out where a report goes on disk. UserOutputFolder starts at the program folder and passes
 * the team, the user and the subfolder in turn through addLevel, which cleans each name, creates
 * the directory and hands back the longer path. ReportFilePath puts a cleaned file name behind
 * such a folder and creates nothing itself. Team, user and language are read from the session at
 * each call, so the session must be filled first.
 */
#include "shared_windows/user_output_folder.h"

#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QDir>

namespace quorvane::shared_windows
{

namespace report_folders
{
// These texts become directory names, French first and English second. Editing one sends new
// reports to another folder, while those already written stay in the old one.
const core::BilingualText kContactsLists{QStringLiteral("Contacts - Listes"),
                                         QStringLiteral("Contacts - Lists")};
const core::BilingualText kGroupingContactLists{QStringLiteral("Listes de Contacts"),
                                                QStringLiteral("Contact Lists")};
const core::BilingualText kGroups{QStringLiteral("Groupes"), QStringLiteral("Groups")};
const core::BilingualText kFollowUps{QStringLiteral("Suivis"), QStringLiteral("Follow-ups")};
const core::BilingualText kWeeklyTimeSheets{QStringLiteral("Feuilles de Temps"),
                                            QStringLiteral("Time Sheets")};
// Apart from the weekly folder above: only the blanks, and in French a capital, tell the two names
// apart.
const core::BilingualText kTimeSheetSummary{QStringLiteral("FeuillesDeTemps"),
                                            QStringLiteral("TimeSheets")};
const core::BilingualText kTimeManagement{QStringLiteral("GestionDuTemps"),
                                          QStringLiteral("TimeManagement")};
const core::BilingualText kTimeByActivity{QStringLiteral("Temps par Activité"),
                                          QStringLiteral("Time by Activity")};
const core::BilingualText kGlAccountLedger{QStringLiteral("PostesGL - Ventilations"),
                                           QStringLiteral("GLAccounts - Debits and Credits")};
const core::BilingualText kGlAccountLists{QStringLiteral("PostesGL - Listes"),
                                          QStringLiteral("GLAccount - Lists")};
const core::BilingualText kFinancialStatements{QStringLiteral("Etats Financiers"),
                                               QStringLiteral("Financial Statements")};
const core::BilingualText kGlEntries{QStringLiteral("EcrituresGL"), QStringLiteral("GLentries")};
const core::BilingualText kInvoices{QStringLiteral("Factures"), QStringLiteral("Invoices")};
const core::BilingualText kChequeLists{QStringLiteral("Listes de Chèques"),
                                       QStringLiteral("Check Lists")};
const core::BilingualText kUploadDownloads{QStringLiteral("Telechargements"),
                                           QStringLiteral("UploadDownloads")};
} // namespace report_folders

QString SafePathComponent(const QString& component)
{
    QString out;
    out.reserve(component.size());
    for (const QChar c : component) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            out.append(QLatin1Char('_'));
        else
            out.append(c);
    }
    // Runs on the whole result, since dots are not touched one by one: "a/../b" is "a_.._b" after
    // the loop and "a____b" here. A single dot stays.
    out.replace(QStringLiteral(".."), QStringLiteral("__"));
    return out;
}

QString SafeReportName(const QString& name)
{
    // A name may hold 255 bytes; the accent-free form the report is written under is never
    // longer than this one.
    constexpr qsizetype kMaxNameBytes = 255 - 4;
    QString out = SafePathComponent(name);
    out.removeIf([](QChar c) { return QStringView(u"<>\"*?|").contains(c); });
    // The limit is in UTF-8 bytes, not characters, so an "é" counts for two. Dropping the second
    // half of a surrogate pair must take the first half too, or an invalid character would end the
    // name.
    while (out.toUtf8().size() > kMaxNameBytes) {
        out.chop(1);
        if (!out.isEmpty() && out.back().isHighSurrogate())
            out.chop(1);
    }
    return out;
}

namespace
{

// Appends one level, accent-free and safe, and creates it when missing.
QString addLevel(const QString& folder, const QString& level)
{
    QString name = SafePathComponent(core::RemoveAccents(core::FieldValue(level)));
    // An empty level would give "folder//" and put the files one level too high; "_" keeps the
    // depth the same.
    if (name.isEmpty())
        name = QStringLiteral("_");
    const QString path = folder + name + QLatin1Char('/');
    QDir().mkpath(path);
    return path;
}

} // namespace

QString UserOutputFolder(const QString& frenchSubfolder, const QString& englishSubfolder)
{
    const core::SessionState& s = core::Session();
    QString folder = core::ProgramFolder();
    // addLevel only appends, so without this slash "/data" and team "T1" would give "/dataT1/".
    if (!folder.endsWith(QLatin1Char('/')))
        folder.append(QLatin1Char('/'));
    QDir().mkpath(folder);
    folder = addLevel(folder, s.CurrentTeam);
    folder = addLevel(folder, s.CurrentUserID);
    return addLevel(folder, s.isFrench() ? frenchSubfolder : englishSubfolder);
}

QString UserOutputFolder(const core::BilingualText& subfolder)
{
    return UserOutputFolder(subfolder.french, subfolder.english);
}

QString ReportFilePath(const QString& folder, const QString& title, const QString& tail)
{
    // Only the name is cleaned, because cleaning the folder would turn its slashes into "_". Team
    // "T1" and title "A/B" give "T1 - A_B.htm". A cut takes the tail first.
    const QString name = core::Session().CurrentTeam + QStringLiteral(" - ") + title + tail;
    // Not trimmed: a name that ends with " - " (no subtitle) keeps its blank before ".htm".
    return folder + SafeReportName(name) + QStringLiteral(".htm");
}

} // namespace quorvane::shared_windows
