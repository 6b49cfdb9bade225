/*
 * Moves a team's settings between the TeamSettings structure, one QuorParameters row and the
 * session. The document store's four fields share a single column: ComposeDocumentStore() joins
 * them with separators and load() splits them at the first of each, so CheckDocumentStore() has to
 * reject values that would not split back. save() does not run that check itself; callers do it
 * beforehand. Both writers start from auditedUpdate() and add the row's ID last. saveNames() also
 * changes the session's name tables as it goes, while save() leaves the session to
 * applyToSession().
 */
#include "admin/users/team_settings.h"

#include "core/data/contact_type_table.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/password_protection.h"
#include "core/values/session_state.h"

#include <QFileInfo>

namespace quorvane::admin
{

using namespace core;

namespace
{
bool hasSeparator(const QString& s)
{
    return s.contains(QLatin1Char('[')) || s.contains(QLatin1Char(']')) ||
           s.contains(QLatin1Char('|'));
}
// An update of the team's parameter row, with its audit columns.
Update auditedUpdate(SessionState& s)
{
    // The result has no ID condition yet: the caller adds where() with TeamParametersID before
    // using the statement.
    Update up(QStringLiteral("QuorParameters"), s.CurrentTeam);
    up.set(QStringLiteral("MachineID"), s.SessionMachineID)
        .set(QStringLiteral("LastUpdatedBy"), s.CurrentUserID)
        .set(QStringLiteral("LastUpdatedDate"),
             ServerNow(s).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    return up;
}
} // namespace

bool IsSharedFolderRoot(const QString& root)
{
    const QString r = root.trimmed();
    return r.startsWith(QLatin1String("\\\\")) || r.startsWith(QLatin1Char('/')) ||
           (r.size() > 1 && r.at(1) == QLatin1Char(':'));
}

// Returns the first problem found. The password is not searched for separators: it comes last,
// after the first "|", so characters in it cannot move the earlier splits.
DocumentStoreProblem CheckDocumentStore(const TeamSettings& t, const QString& savedRoot)
{
    // The login splits the value at its first "[", "]" and "|".
    if (hasSeparator(t.databaseName.trimmed()) || hasSeparator(t.ftpRootUrl.trimmed()) ||
        hasSeparator(t.ftpUserId.trimmed()))
        return DocumentStoreProblem::Separator;
    // The limit counts UTF-8 bytes, not characters: 22 letters "é" make 44 bytes and pass, 23 make
    // 46 and are refused.
    if (t.ftpPassword.trimmed().toUtf8().size() > TeamSettingsStore::kMaxFtpPasswordBytes)
        return DocumentStoreProblem::PasswordTooLong;
    const QString root = t.ftpRootUrl.trimmed();
    // replace() changes its string in place, so it works on a copy and root keeps its backslashes.
    if (IsSharedFolderRoot(root) && root != savedRoot.trimmed() &&
        !QFileInfo(QString(root).replace(QLatin1Char('\\'), QLatin1Char('/'))).isDir())
        return DocumentStoreProblem::MissingSharedFolder;
    return DocumentStoreProblem::None;
}

QString ComposeDocumentStore(const TeamSettings& t)
{
    const QString name = t.databaseName.trimmed();
    const QString root = t.ftpRootUrl.trimmed();
    const QString user = t.ftpUserId.trimmed();
    // An incomplete entry gives an empty text, which save() then writes over whatever the column
    // held.
    if (name.isEmpty() || root.isEmpty() || (user.isEmpty() && !IsSharedFolderRoot(root)))
        return QString();
    return name + QLatin1Char('[') + root + QLatin1Char(']') + user + QLatin1Char('|') +
           ProtectCredential(t.ftpPassword.trimmed());
}

bool TeamSettingsStore::save(const TeamSettings& t)
{
    Update up = auditedUpdate(session_);
    for (int i = 0; i < 3; ++i)
        up.set(QStringLiteral("WebRoot%1").arg(i + 1), t.webRoots[i].trimmed());
    // An invalid date is stored as an empty text, which clears the column.
    up.set(QStringLiteral("FTP_BDD1"), ComposeDocumentStore(t))
        .set(QStringLiteral("AccountingPeriodEnd"),
             t.accountingPeriodEnd.isValid()
                 ? t.accountingPeriodEnd.toString(QStringLiteral("yyyy-MM-dd"))
                 : QString())
        // As typed: its blanks are part of the number the payroll export writes.
        .setAsTyped(QStringLiteral("EmployerNumber"), t.employerNumber)
        .set(QStringLiteral("SuccursalesContactType"), t.branchContactType.trimmed())
        .where(QStringLiteral("ID"), session_.TeamParametersID);
    ServerCallRetry call(session_, QStringLiteral("CmdSaveWebValues/UPDATE"));
    call.ExecuteSQL(up.statement());
    return call.ok();
}

TeamNamesOutcome TeamSettingsStore::saveNames(const TeamNames& names)
{
    SessionState& s = session_;
    TeamNamesOutcome out;
    Update up = auditedUpdate(s);
    const int c = names.category;
    // The range test comes first because c indexes CategoryNames. An unchanged name adds no column
    // to the update.
    if (c >= 0 && c < kContactCategoryCount &&
        names.categoryName.trimmed() != s.CategoryNames[c].trimmed()) {
        s.CategoryNames[c] = names.categoryName.trimmed();
        up.set(TeamCategoryColumn(c), s.CategoryNames[c]);
    }
    for (auto it = names.typeNames.begin(); it != names.typeNames.end(); ++it) {
        const int slot = it.key();
        const QString typed = it.value().trimmed();
        if (slot < kFirstContactTypeSlot || slot > 149 ||
            typed == s.ContactTypeNames[slot].trimmed())
            continue;
        bool exists = false;
        bool reserved = false;
        // The slot's own name cannot match here, since an unchanged name was skipped above. This
        // comparison respects case.
        for (int k = 10; k <= 99; ++k)
            exists = exists || typed == s.ContactTypeNames[k].trimmed();
        // Built-in French names are compared without regard to case, and only when no current name
        // matched, so a refusal has one reason.
        for (int k = 10; k <= 99 && !exists; ++k)
            reserved = reserved || typed.toUpper() == s.ContactTypeNamesFr[k].trimmed().toUpper();
        if (exists || reserved) {
            out.refused.append({s.ContactTypeNames[slot], typed, !exists});
            continue;
        }
        // Set inside the loop so that later slots are checked against it. If slots 12 and 13 are
        // both renamed to "Depot", 12 takes the name and 13 is refused.
        s.ContactTypeNames[slot] = typed;
        up.set(TeamContactTypeColumn(slot), typed);
    }
    up.where(QStringLiteral("ID"), s.TeamParametersID);
    ServerCallRetry call(s, QStringLiteral("CmdSaveContacts"));
    call.ExecuteSQL(up.statement());
    out.saved = call.ok();
    return out;
}

std::optional<TeamSettings> TeamSettingsStore::load()
{
    ServerCallRetry call(session_, QStringLiteral("Parameters"));
    const auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT WebRoot1, WebRoot2, WebRoot3, FTP_BDD1, AccountingPeriodEnd, "
                       "EmployerNumber, SuccursalesContactType FROM QuorParameters WHERE "
                       "NoOrganisme = ? AND ID = ?"),
        {session_.CurrentTeam, session_.TeamParametersID}));
    // A failed call and a missing row look the same to the caller.
    if (!call.ok() || !rs || rs->rowCount() == 0)
        return std::nullopt;
    const RowReader r(*rs, 0);
    TeamSettings t;
    for (int i = 0; i < 3; ++i)
        t.webRoots[i] = r.trimmed(QStringLiteral("WebRoot%1").arg(i + 1));
    // Split the way the login splits it.
    const QString store = r.text(QStringLiteral("FTP_BDD1"));
    const qsizetype a = store.indexOf(QLatin1Char('['));
    const qsizetype b = store.indexOf(QLatin1Char(']'));
    const qsizetype c = store.indexOf(QLatin1Char('|'));
    // For "ACME[/srv/d]|" a is 4, b is 11 and c is 12: the root is the 6 characters from 5, and
    // the user ID has length 0. If a separator is missing or out of order, the four fields stay
    // empty.
    if (a >= 0 && a < b && b < c) {
        t.databaseName = store.left(a);
        t.ftpRootUrl = store.mid(a + 1, b - a - 1);
        t.ftpUserId = store.mid(b + 1, c - b - 1);
        t.ftpPassword = UnprotectCredential(store.mid(c + 1, 99));
    }
    t.accountingPeriodEnd = r.date(QStringLiteral("AccountingPeriodEnd"));
    // Read with text(), not trimmed(), to match the setAsTyped() in save().
    t.employerNumber = r.text(QStringLiteral("EmployerNumber"));
    t.branchContactType = r.trimmed(QStringLiteral("SuccursalesContactType"));
    return t;
}

void TeamSettingsStore::applyToSession(SessionState& s, const TeamSettings& t)
{
    s.TeamAccountingPeriodEnd = t.accountingPeriodEnd.isValid()
                                    ? t.accountingPeriodEnd.toString(QStringLiteral("yyyy-MM-dd"))
                                    : QString();
    s.TeamEmployerNumber = t.employerNumber;
    s.BranchContactType = t.branchContactType.trimmed();
    // The session numbers its web roots from 1, like the columns: webRoots[0] goes to
    // TeamWebRoots[1].
    for (int i = 0; i < 3; ++i)
        s.TeamWebRoots[i + 1] = t.webRoots[i].trimmed();
    // With an empty root the session keeps the document store values it already had.
    if (!t.ftpRootUrl.trimmed().isEmpty()) {
        s.DocDatabaseName = t.databaseName.trimmed();
        s.DocFtpRootURL = t.ftpRootUrl.trimmed();
        s.DocFtpUserID = t.ftpUserId.trimmed();
        s.DocFtpPassword = ProtectCredential(t.ftpPassword.trimmed()); // held protected
    }
}

} // namespace quorvane::admin
