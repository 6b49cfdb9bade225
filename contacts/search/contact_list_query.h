#pragma once

#include "core/data/sql_statement.h"

#include <QString>
#include <QStringList>

namespace quorvane::contacts
{

// Which contacts the list search asks for. Type keys are the stored (French) type names.
struct ContactListRequest {
    bool includeInactive = false;
    // Keyword mode: the trimmed keyword text, and whether every word must match.
    bool keywordMode = false;
    QString keywords;
    bool allWords = false;
    // Type mode: the number prefix (already trimmed and upper-cased), the type keys.
    QString numberPrefix;
    // One key for a single type, every permitted key for the all-types entry; empty when the
    // user has no type at all (nothing matches then).
    QStringList typeKeys;
};

// The free-text search: a text sought anywhere inside the ticked columns.
struct ContactFreeTextRequest {
    bool includeInactive = false;
    QString text;
    QStringList columns;
    QStringList typeKeys;
};

// The statements of the contact search. Every typed text is a bound value; a typed "%" or "_"
// keeps its pattern meaning, as users of the list expect.
class ContactListQuery
{
public:
    // The 36 columns of the list, ContactNumber (the key that opens a card) last.
    static const QStringList& columns();
    // The eight columns the free-text search may look in, in the order of their boxes.
    static const QStringList& freeTextColumns();
    // The words of a keyword text: the first word, then the rest cut to 99 characters and
    // trimmed, again and again; what lies beyond a cut is not searched.
    static QStringList keywordWords(const QString& trimmed);
    // The list, without ORDER BY: the grid orders and pages it.
    static core::SqlStatement list(const QString& team, const ContactListRequest& request);
    // Whether the list's pages in its default order have one best plan whatever the team's
    // size: a keyword's list that walks the word index, or one type's list, each an ordered
    // range of an index that stops at a full page.
    static bool keepsPlanInDefaultOrder(const ContactListRequest& request);
    static core::SqlStatement freeText(const QString& team, const ContactFreeTextRequest& request);
    // The team's shared layouts of the contact list named after the type shown (a few rows
    // of one team's index whatever the team, so its plan is kept).
    static core::SqlStatement sharedLayout(const QString& team, const QString& listName);
};

} // namespace quorvane::contacts
