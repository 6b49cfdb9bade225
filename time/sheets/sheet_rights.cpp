/*
 * Decides whose time sheets a user sees and what he may do with them, from each person's list of
 * viewers. Callers ask isListed first and then rightOn, which doesn't repeat that test. IDs are
 * trimmed and put in upper case on both sides, so comparisons ignore case.
 */
#include "time/sheets/sheet_rights.h"

namespace quorvane::timesheets
{

namespace
{

// " " + the list + " ", in upper case, so that each word can be looked for between blanks.
QString paddedWords(const core::FieldValue& viewers)
{
    return QLatin1Char(' ') + (viewers.isText() ? viewers.text() : QString()).toUpper() +
           QLatin1Char(' ');
}

} // namespace

QString SheetRightText(SheetRight right)
{
    switch (right) {
    case SheetRight::View:
        return QStringLiteral("View");
    case SheetRight::Sign:
        return QStringLiteral("Sign");
    case SheetRight::Authorize:
        return QStringLiteral("Authorize");
    case SheetRight::Approve:
        return QStringLiteral("Approve");
    }
    return QStringLiteral("View");
}

bool HasTimeSheetViewingFlag(const QString& permissions)
{
    // The length is tested first because at() requires a valid index; a shorter string means no
    // right.
    return permissions.size() >= 4 && permissions.at(3) == QLatin1Char('1');
}

SheetRights::SheetRights(const QString& roleUserID, const QString& currentUserID, bool viewingFlag)
    : role_(roleUserID.trimmed().toUpper()), current_(currentUserID.trimmed().toUpper()),
      flag_(viewingFlag)
{
}

bool SheetRights::isListed(const ViewerEntry& person) const
{
    const QString id = person.userID.trimmed().toUpper();
    // Without the flag a user sees only his own row, matched by current_ and not by role_.
    if (!flag_)
        return id == current_;
    if (id == role_)
        return true;
    if (person.viewers.isNull() || person.viewers.isEmpty())
        return true;
    // An empty ID would turn the searches below into searches for bare blanks or signs.
    if (role_.isEmpty())
        return false;
    const QString words = paddedWords(person.viewers);
    return words.contains(QLatin1Char(' ') + role_ + QLatin1Char(' ')) ||
           words.contains(QStringLiteral(" +") + role_ + QLatin1Char(' ')) ||
           words.contains(QStringLiteral(" $") + role_ + QLatin1Char(' '));
}

// For role "MB1", the list "JT +MB1" gives Authorize and "JT $MB1" gives Approve; with both marks
// Approve wins, being tested later.
SheetRight SheetRights::rightOn(const ViewerEntry& person) const
{
    const QString words = paddedWords(person.viewers);
    const QString id = person.userID.trimmed().toUpper();
    SheetRight right = SheetRight::View;
    if (id == role_)
        right = SheetRight::Sign;
    if (!role_.isEmpty() && words.contains(QStringLiteral(" +") + role_ + QLatin1Char(' ')))
        right = SheetRight::Authorize;
    if (!role_.isEmpty() && words.contains(QStringLiteral(" $") + role_ + QLatin1Char(' ')))
        right = SheetRight::Approve;
    // A null or blank list leaves only padding, so anyone with the flag may approve, even on his
    // own row. A word such as "_NONE_" keeps the list from being blank.
    if (words.trimmed().isEmpty() && flag_)
        right = SheetRight::Approve;
    return right;
}

} // namespace quorvane::timesheets
