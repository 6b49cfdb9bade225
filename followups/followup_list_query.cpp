/*
 * Builds the SQL for the follow-up list and for the team's members, as text with bound values.
 * List is the centre: it grows one WHERE clause from the filters, asks AllowedContactTypes for the
 * rights condition and SearchWords for the subject search, then ends with OrderBy. Placeholders
 * are positional, so each step must append its parameters in the order in which its question marks
 * enter the text. Caller text reaches the statement as a bound value or, for the sort, as a match
 * against the whitelist.
 */
#include "followups/followup_list_query.h"

#include "core/ui/grid_sort.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "followups/followup_rules.h"

namespace quorvane::followups
{

QStringList FollowUpListQuery::Columns()
{
    // FollowUpStore::ReadTopic selects this same list, so a change here alters the history's
    // result set too.
    return {QStringLiteral("RecordID"),         QStringLiteral("NoOrganisme"),
            QStringLiteral("FollowUpSubject"),  QStringLiteral("FollowUpText"),
            QStringLiteral("FollowUpDate"),     QStringLiteral("Status"),
            QStringLiteral("ReferredToName"),   QStringLiteral("ContactNumber"),
            QStringLiteral("ContactType"),      QStringLiteral("LastFollowUp"),
            QStringLiteral("SeenByReferredTo"), QStringLiteral("IncludedFileName"),
            QStringLiteral("FileSize"),         QStringLiteral("MachineID"),
            QStringLiteral("LastUpdatedBy"),    QStringLiteral("LastUpdatedDate")};
}

QStringList FollowUpListQuery::SortWhitelist()
{
    return {QStringLiteral("FollowUpDate"),    QStringLiteral("LastUpdatedDate"),
            QStringLiteral("ReferredToName"),  QStringLiteral("Status"),
            QStringLiteral("FollowUpSubject"), QStringLiteral("FollowUpText")};
}

QStringList FollowUpListQuery::AllowedContactTypes(const core::SessionState& session)
{
    const bool memberTeam = core::DeploymentSettings::instance().contains(
        QStringLiteral("MemberFollowUpTeams"), session.CurrentTeam);
    QStringList names;
    // The same slot range that rules::ContactTypeSlot searches; a slot without a name is unused
    // and skipped.
    for (int k = 10; k <= 150; ++k) {
        if (session.ContactTypeNames[k].isEmpty())
            continue;
        const bool right = rules::HasFollowUpRight(session.UserPermissions, k);
        const bool member =
            memberTeam && session.ContactTypeNames[k] == QLatin1String("QuorMember");
        // The member test reads ContactTypeNames, but the name collected is the French one, since
        // that is what List compares with the ContactType column.
        if (right || member)
            names << session.ContactTypeNamesFr[k];
    }
    return names;
}

QStringList FollowUpListQuery::SearchWords(const QString& text)
{
    const QString cut = core::TrimBlanks(core::TrimBlanks(text).left(50));
    // Repeated blanks yield no empty words: "budget  march" gives two words, and a blank text
    // gives none, which leaves the search out.
    return cut.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString FollowUpListQuery::OrderBy(const QString& sortField, bool descending)
{
    const QStringList whitelist = SortWhitelist();
    // The whitelist's own spelling is taken, not the caller's, so no text from outside enters the
    // ORDER BY. For example " status " sorts by Status, while an unlisted column leaves
    // FollowUpDate in place.
    QString field = QStringLiteral("FollowUpDate");
    for (const QString& c : whitelist) {
        if (c.compare(sortField.trimmed(), Qt::CaseInsensitive) == 0)
            field = c;
    }
    QList<core::GridSort::Key> keys{{field, descending}};
    // The topics of one person stay in due-date order.
    if (field == QLatin1String("ReferredToName"))
        keys.append({QStringLiteral("FollowUpDate"), false});
    return core::GridSort(keys).orderBy({QStringLiteral("RecordID")});
}

core::SqlStatement FollowUpListQuery::List(const core::SessionState& session,
                                           const ListFilters& filters, const QDate& today)
{
    core::SqlStatement s;
    s.text = QStringLiteral("SELECT ") + Columns().join(QStringLiteral(", ")) +
             QStringLiteral(" FROM FollowUps WHERE LastFollowUp = 1 AND NoOrganisme = ?");
    s.params << session.CurrentTeam;
    // With a contact chosen, everyone's topics about it are listed: neither the person condition
    // nor excludeFuture applies.
    if (!filters.contactOnly.isEmpty()) {
        s.text += QStringLiteral(" AND ContactNumber = ?");
        s.params << filters.contactOnly;
    } else {
        s.text +=
            QStringLiteral(" AND (ReferredToName = ? OR ReferredToName = ? OR LastUpdatedBy = ?)");
        s.params << QString::fromLatin1(rules::kEveryone) << session.UserFullName
                 << session.UserFullName;
        if (filters.excludeFuture) {
            s.text += QStringLiteral(" AND FollowUpDate < ?");
            // The bound is tomorrow and exclusive, so a topic due today at any hour stays. With
            // today at 2024-03-15 the test is FollowUpDate < 2024-03-16.
            s.params << today.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        }
    }
    // Rows of the document transfer log share the table and are kept out of the list by their
    // fixed key.
    s.text += QStringLiteral(" AND FollowUpSubject <> ?");
    s.params << rules::TransferLogSubject();

    // Each allowed name adds "?, " and the closing "?" takes kNoContactType. Two names give IN (?,
    // ?, ?), and a user without any right still gets a valid IN (?) that matches the topics
    // without a contact.
    s.text += QStringLiteral(" AND (ContactType IS NULL OR ContactType IN (");
    for (const QString& name : AllowedContactTypes(session)) {
        s.text += QStringLiteral("?, ");
        s.params << name;
    }
    s.text += QStringLiteral("?))");
    s.params << QString::fromLatin1(rules::kNoContactType);

    if (!filters.includeClosed) {
        // A NULL due date fails this comparison too, so it drops out as closed, in line with
        // rules::IsClosed.
        s.text += QStringLiteral(" AND FollowUpDate < ?");
        s.params << QString::fromLatin1(rules::kClosedFrom);
    } else {
        // The words count only while closed topics are included; otherwise they are ignored.
        const QStringList words = SearchWords(filters.searchWords);
        if (!words.isEmpty()) {
            QStringList parts;
            for (const QString& w : words) {
                parts << QStringLiteral("FollowUpSubject LIKE ?");
                s.params << QStringLiteral("%") + w + QStringLiteral("%");
            }
            // The parentheses keep an OR between words from escaping the team and rights
            // conditions before it.
            s.text +=
                QStringLiteral(" AND (") +
                parts.join(filters.allWords ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
                QStringLiteral(")");
        }
    }
    s.text += OrderBy(filters.sortField, filters.descending);
    return s;
}

core::SqlStatement FollowUpListQuery::Members(const core::SessionState& session, const QDate& today)
{
    // The last day of activity is included, and a member with a NULL ActiveUntilDate does not
    // match.
    return core::SqlStatement(
        QStringLiteral("SELECT eContactName, eFirstName, Permissions, eEmail, EmailFollowUps, "
                       "Actif FROM Employes WHERE Actif <> 0 AND ActiveUntilDate >= ? AND "
                       "NoOrganisme = ? ORDER BY eContactName ASC, eFirstName ASC"),
        {today.toString(QStringLiteral("yyyy-MM-dd")), session.CurrentTeam});
}

} // namespace quorvane::followups
