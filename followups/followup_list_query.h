#pragma once

#include "core/data/sql_statement.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::followups
{

// The filters of the follow-up list as its controls hold them.
struct ListFilters {
    // One-contact mode: the contact's key; empty for the user's own topics.
    QString contactOnly;
    bool excludeFuture = false;
    bool includeClosed = false;
    QString searchWords;
    bool allWords = false;
    // The sort: one of the list's columns and its direction.
    QString sortField = QStringLiteral("FollowUpDate");
    bool descending = false;
};

// The statements of the follow-up list: the newest entry of each topic that concerns the user,
// every value bound, the team always named, the sort rebuilt from the list's own columns.
class FollowUpListQuery
{
public:
    // Every column of FollowUps, in the table's order: what the list recordset holds.
    static QStringList Columns();
    // The columns a sort may name.
    static QStringList SortWhitelist();

    static core::SqlStatement List(const core::SessionState& session, const ListFilters& filters,
                                   const QDate& today);
    // The team's active members, by last name then first name.
    static core::SqlStatement Members(const core::SessionState& session, const QDate& today);
    // The French contact-type names the user may follow up (the list's rights condition).
    static QStringList AllowedContactTypes(const core::SessionState& session);
    // The words searched: the text trimmed and cut to 50 characters, split at blanks.
    static QStringList SearchWords(const QString& text);
    // The ORDER BY of a sort (an unknown column sorts by due date).
    static QString OrderBy(const QString& sortField, bool descending);
};

} // namespace quorvane::followups
