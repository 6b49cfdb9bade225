/*
 * Finds and filters activities in the recordset handed to the list, without going back to the
 * database. A row must pass the category test, then the client, then the keywords; the client
 * names offered depend on the categories alone, so choosing a client or keywords does not shorten
 * them. Row numbers come in two kinds: the rowOf searches return positions in the recordset, while
 * firstActivityRow returns one in the list it is given, usually shorter once filtered. The two
 * must not be mixed.
 */
#include "activities/activity_list.h"

#include "core/data/row_reader.h"
#include "core/values/value_routines.h"

namespace quorvane::activities
{

using core::RowReader;

namespace
{
// A recordset without the column yields the empty text, which the category test takes as no
// restriction.
QString categoriesOf(const RowReader& r)
{
    return r.hasColumn(QStringLiteral("ActivityCategories"))
               ? r.trimmed(QStringLiteral("ActivityCategories"))
               : QString();
}

// Without a client number there is no name, whatever the name columns hold. The final trim covers
// a contact with a first name only.
QString displayName(const RowReader& r)
{
    if (r.text(QStringLiteral("ClientNumber")).trimmed().isEmpty())
        return {};
    const QString first = r.trimmed(QStringLiteral("FirstName"));
    const QString name = r.trimmed(QStringLiteral("ContactName"));
    return first.isEmpty() ? name : (first + QLatin1Char(' ') + name).trimmed();
}

} // namespace

std::optional<int> ActivityList::rowOfRecord(qint64 recordID) const
{
    for (int row = 0; row < rs_.rowCount(); ++row)
        if (RowReader(rs_, row).integer(QStringLiteral("RecordID")) == recordID)
            return row;
    return std::nullopt;
}

std::optional<int> ActivityList::rowOfNumber(const QString& number) const
{
    for (int row = 0; row < rs_.rowCount(); ++row)
        if (RowReader(rs_, row).text(QStringLiteral("GroupNumber")) == number)
            return row;
    return std::nullopt;
}

ActivityRow ActivityList::rowFrom(const core::Recordset& rs, int row)
{
    const RowReader r(rs, row);
    ActivityRow a;
    a.recordID = r.integer(QStringLiteral("RecordID"));
    a.number = r.text(QStringLiteral("GroupNumber"));
    a.type = r.text(QStringLiteral("GroupType"));
    a.name = r.text(QStringLiteral("GroupName"));
    a.code = r.text(QStringLiteral("Code"));
    a.clientName = displayName(r);
    a.clientNumber = r.trimmed(QStringLiteral("ClientNumber"));
    a.endDate = r.dateText(QStringLiteral("EndDate"));
    return a;
}

QList<ActivityRow> ActivityList::filtered(const KeywordFilter& keywords,
                                          const QString& client) const
{
    QList<ActivityRow> out;
    for (int row = 0; row < rs_.rowCount(); ++row) {
        const RowReader r(rs_, row);
        if (!passesCategories(categoriesOf(r), r.text(QStringLiteral("GroupType"))))
            continue;
        ActivityRow a = rowFrom(rs_, row);
        // The comparison is by the name displayName() builds, the same one clientNames() offers,
        // so a chosen name matches exactly. Two clients sharing a name are both let through.
        if (!client.isEmpty() && a.clientName != client)
            continue;
        if (keywords.on && !passesKeywords(a.code, keywords))
            continue;
        out << a;
    }
    return out;
}

QStringList ActivityList::clientNames() const
{
    QStringList names;
    for (int row = 0; row < rs_.rowCount(); ++row) {
        const RowReader r(rs_, row);
        if (!passesCategories(categoriesOf(r), r.text(QStringLiteral("GroupType"))))
            continue;
        const QString name = displayName(r);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    // Sorted only once complete; until then the names stand in query order, and the search above
    // does not rely on order.
    names.sort();
    return names;
}

bool ActivityList::passesCategories(const QString& categories, const QString& type)
{
    const QString a = categories.trimmed();
    return a.isEmpty() || a.contains(type, Qt::CaseSensitive);
}

// The words of a keyword text that holds a blank: each word is the text before the next blank,
// the rest is cut to 99 characters and stripped of its leading blanks, and the reading ends
// when the rest holds no blank.
QStringList ActivityList::keywordWords(QString k)
{
    QStringList words;
    // The added blank closes the last word. "AB CD" becomes "AB CD ": AB is taken, "CD " remains,
    // CD is taken, nothing remains and the loop ends. Without it the loop would stop before CD.
    k += QLatin1Char(' ');
    for (;;) {
        const int blank = k.indexOf(QLatin1Char(' '));
        words << k.left(blank);
        const QString rest = k.mid(blank).left(99);
        // Skipping the whole run of blanks keeps two blanks in a row from giving an empty word,
        // which would be found in any code.
        int lead = 0;
        while (lead < rest.size() && rest.at(lead) == QLatin1Char(' '))
            ++lead;
        k = rest.mid(lead);
        if (!k.contains(QLatin1Char(' ')))
            break;
    }
    return words;
}
bool ActivityList::passesKeywords(const QString& code, const KeywordFilter& keywords)
{
    // Trimming comes first so that a blank left in the text really separates two words. An empty
    // text has none and is contained in every code, so it lets all rows through.
    const QString k = keywords.text.trimmed().toUpper();
    const QString c = code.toUpper();
    if (!k.contains(QLatin1Char(' ')))
        return c.contains(k);
    bool any = false;
    for (const QString& word : keywordWords(k)) {
        const bool found = c.contains(word);
        // When all words are required, the first one missing settles the answer. Reaching the end
        // of the loop then means that each was found.
        if (keywords.all && !found)
            return false;
        any = any || found;
    }
    return keywords.all || any;
}

QString ActivityList::caption(const KeywordFilter& keywords, const QString& uiLanguage)
{
    const bool fr = uiLanguage == QLatin1String("FRENCH");
    const QString t = keywords.text.trimmed();
    // A filter that is on but empty gets the caption for all activities, in line with
    // passesKeywords(), which then rejects nothing.
    if (!keywords.on || t.isEmpty())
        return fr ? QStringLiteral("Liste de toutes les Activités.")
                  : QStringLiteral("List of all Activities.");
    if (!t.contains(QLatin1Char(' ')))
        return (fr ? QStringLiteral("Liste des activités appartenant au Groupe [")
                   : QStringLiteral("Activities that belong to Group [")) +
               t + QLatin1Char(']');
    if (keywords.all)
        return (fr ? QStringLiteral("Activités appartenant à tous ces Groupes [")
                   : QStringLiteral("Activities that belong to all these Groups [")) +
               t + QLatin1Char(']');
    return (fr ? QStringLiteral("Activités appartenant à n'importe quel de ces Groupes [")
               : QStringLiteral("Activities that belong to any of these Groups [")) +
           t + QLatin1Char(']');
}

std::optional<int> ActivityList::firstActivityRow(const QList<ActivityRow>& rows,
                                                  const QString& today)
{
    if (rows.isEmpty())
        return std::nullopt;
    // Dates in year-month-day form compare correctly as text, and a blank one sorts before them
    // all, so it never stops the search. With end dates "", 2024-01-10 and 2024-03-01 and today
    // 2024-02-01, the search stops at row 2 and returns 1.
    for (int k = 0; k < rows.size(); ++k)
        if (rows[k].endDate >= today)
            return k > 0 ? k - 1 : 0;
    return 0;
}

} // namespace quorvane::activities
