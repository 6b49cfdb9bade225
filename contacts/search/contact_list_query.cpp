#include "contacts/search/contact_list_query.h"

#include "core/data/kept_plan.h"
#include "core/data/like_pattern.h"

namespace quorvane::contacts
{

using core::FieldValue;
using core::SqlStatement;

namespace
{
// A type key that no contact carries: a user without any type lists nothing.
const QString kNoType = QStringLiteral("None Exist");

// The team and the type are compared by their keys, which the list's index holds before the
// number's and the tie-break's (IX_Contacts_TeamTypeNumeroKeys).
QString selectList()
{
    return QStringLiteral("SELECT ") + ContactListQuery::columns().join(QStringLiteral(", ")) +
           QStringLiteral(" FROM Contacts WHERE quor_key(NoOrganisme) = quor_key(?)");
}

void addTypeCondition(SqlStatement& st, const QStringList& keys, const QString& table = QString())
{
    const QStringList used = keys.isEmpty() ? QStringList{kNoType} : keys;
    // A keyword's list tests the type on each contact it looks up, where the type's own
    // statistics count its share; the other lists seek it in their index.
    const QString test = table.isEmpty() ? QStringLiteral("quor_key(ContactType) = quor_key(?)")
                                         : table + QStringLiteral("ContactType = ?");
    QStringList parts;
    for (const QString& key : used) {
        parts << test;
        st.params << FieldValue(key);
    }
    st.text += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}
} // namespace

const QStringList& ContactListQuery::columns()
{
    static const QStringList names{
        "ContactType", "Inactive",    "Numero",        "Sexe",
        "FirstName",   "ContactName", "AddressA",      "AddressB",
        "AddressC",    "State",       "Postal_Code",   "Country",
        "Phone",       "Fax",         "ContactPerson", "ContactReferenceNo",
        "Email",       "Groupe",      "Langue",        "WebSite",
        "Date1",       "Date2",       "YesNo1",        "Dollar1",
        "Dollar2",     "Date3",       "Date4",         "Date5",
        "Date6",       "YesNo2",      "YesNo3",        "Dollar3",
        "Dollar4",     "Dollar5",     "Dollar6",       "ContactNumber"};
    return names;
}

const QStringList& ContactListQuery::freeTextColumns()
{
    static const QStringList names{"FirstName",     "ContactName",       "AddressA",
                                   "AddressB",      "AddressC",          "State",
                                   "ContactPerson", "ContactReferenceNo"};
    return names;
}

QStringList ContactListQuery::keywordWords(const QString& trimmed)
{
    QStringList words;
    int blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return trimmed.isEmpty() ? words : QStringList{trimmed};
    words << trimmed.left(blank);
    QString rest = trimmed.mid(blank).left(99).trimmed();
    // Each turn removes at least one word, so the loop ends within the text's length.
    while ((blank = rest.indexOf(QLatin1Char(' '))) >= 0) {
        words << rest.left(blank);
        rest = rest.mid(blank).left(99).trimmed();
    }
    if (!rest.isEmpty())
        words << rest;
    return words;
}

namespace
{
// One word, or every word: the list walks the first word's entries in the word table, which
// hold the list's default order, and stops at a full screen; the other words are sought in the
// keywords themselves. The number and its tie-break come from the word table, so that an order
// on them runs on its index. The team is the word table's, which its triggers copy from the
// contact: a second test on the contact's own would make PostgreSQL count the team's share of
// the rows twice and sort every match rather than stop at a full screen.
SqlStatement wordList(const QString& team, const ContactListRequest& request,
                      const QStringList& words)
{
    QStringList shown;
    for (const QString& c : ContactListQuery::columns())
        shown << ((c == QLatin1String("Numero") || c == QLatin1String("ContactNumber"))
                      ? QStringLiteral("w.") + c
                      : QStringLiteral("c.") + c);
    SqlStatement st(QStringLiteral("SELECT ") + shown.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM ContactWords w JOIN Contacts c ON c.ID = "
                                       "w.ContactID WHERE quor_key(w.NoOrganisme) = quor_key(?) "
                                       "AND quor_key(w.Word) = quor_key(?)"),
                    {team, words.first()});
    if (!request.includeInactive)
        st.text += QStringLiteral(" AND c.Inactive = 0");
    addTypeCondition(st, request.typeKeys, QStringLiteral("c."));
    for (int i = 1; i < words.size(); ++i) {
        st.text += QStringLiteral(" AND quor_key(c.Groupe) LIKE quor_key(?) ESCAPE '!'");
        st.params << FieldValue(core::WholeWordPattern(words[i]));
    }
    return st;
}
} // namespace

SqlStatement ContactListQuery::list(const QString& team, const ContactListRequest& request)
{
    if (request.keywordMode) {
        const QStringList words = keywordWords(request.keywords.trimmed());
        if (words.size() == 1 || (!words.isEmpty() && request.allWords))
            return wordList(team, request, words);
    }
    SqlStatement st(selectList(), {team});
    if (!request.includeInactive)
        st.text += QStringLiteral(" AND Inactive = 0");
    if (request.keywordMode) {
        addTypeCondition(st, request.typeKeys);
        const QStringList words = keywordWords(request.keywords.trimmed());
        QStringList parts;
        // Each word is found whole, its "%" and "_" as typed. The words are compared by their
        // case-insensitive keys, which a word index serves on PostgreSQL.
        for (const QString& w : words) {
            parts << QStringLiteral("(quor_key(Groupe) LIKE quor_key(?) ESCAPE '!')");
            st.params << FieldValue(core::WholeWordPattern(w));
        }
        if (!parts.isEmpty())
            st.text +=
                QStringLiteral(" AND (") +
                parts.join(request.allWords ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) +
                QLatin1Char(')');
        return st;
    }
    if (!request.numberPrefix.isEmpty()) {
        st.text += QStringLiteral(" AND Numero LIKE ?");
        st.params << FieldValue(request.numberPrefix + QLatin1Char('%'));
    }
    addTypeCondition(st, request.typeKeys);
    return st;
}

bool ContactListQuery::keepsPlanInDefaultOrder(const ContactListRequest& request)
{
    if (request.keywordMode) {
        const QStringList words = keywordWords(request.keywords.trimmed());
        return words.size() == 1 || (!words.isEmpty() && request.allWords);
    }
    // Several types, or a number's prefix, leave a sort or a filter whose best plan hangs on
    // how many rows they keep.
    return request.typeKeys.size() == 1 && request.numberPrefix.isEmpty();
}

SqlStatement ContactListQuery::freeText(const QString& team, const ContactFreeTextRequest& request)
{
    SqlStatement st(selectList() + QStringLiteral(" AND Obsolete = 0"), {team});
    if (!request.includeInactive)
        st.text += QStringLiteral(" AND Inactive = 0");
    if (!request.text.isEmpty()) {
        QStringList parts;
        for (const QString& column : freeTextColumns()) {
            // Only the known columns reach the text, whatever the caller passes.
            if (!request.columns.contains(column))
                continue;
            parts << column + QStringLiteral(" LIKE ?");
            st.params << FieldValue(QLatin1Char('%') + request.text + QLatin1Char('%'));
        }
        if (!parts.isEmpty())
            st.text +=
                QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    addTypeCondition(st, request.typeKeys);
    return st;
}

SqlStatement ContactListQuery::sharedLayout(const QString& team, const QString& listName)
{
    return core::KeptPlan(SqlStatement(
        QStringLiteral("SELECT ListName, ListChecked, ListWidths, ListOrders, ListSortSequence "
                       "FROM ListFormats WHERE Deleted = 0 AND ListType = ? AND "
                       "NoOrganisme = ? AND IsPrivate = 0 AND ListName = ? ORDER BY ID"),
        {QStringLiteral("Contacts"), team, listName.trimmed()}));
}

} // namespace quorvane::contacts
