/*
 * Turns ticked categories and approvers' rights into one text each, and answers from such a text
 * what a single category or approver is allowed. Both encoders first settle the two special values
 * and only then list words. Both readers trim the value, take an empty one as full permission, and
 * otherwise look for whole words. Before saving, the edited text has to pass FitsColumn and then
 * takes its column form in StoredList. Nothing is kept between calls.
 */
#include "admin/users/time_sheet_rights.h"

namespace quorvane::admin
{

namespace
{
QString padded(const QString& words)
{
    const QString t = words.trimmed();
    return t.isEmpty() ? QString() : QLatin1Char(' ') + t + QLatin1Char(' ');
}

// The added blanks let the first and last word match like the others and keep a word from matching
// inside a longer one: "ANNE" is not found in "ANNETTE", nor in "$ANNE".
bool holds(const QString& value, const QString& word)
{
    return (QLatin1Char(' ') + value + QLatin1Char(' '))
        .contains(QLatin1Char(' ') + word + QLatin1Char(' '));
}
} // namespace

QString EncodeActivityCategories(const QList<CategoryRow>& rows)
{
    bool all = true;
    bool none = true;
    for (const CategoryRow& r : rows) {
        if (r.ticked)
            none = false;
        else
            all = false;
    }
    // Must come before the test of "all": without rows both flags are still true, and the empty
    // text would allow everything.
    if (none)
        return QString::fromLatin1(kNoneWord);
    if (all)
        return QString();
    QString words;
    for (const CategoryRow& r : rows)
        if (r.ticked)
            words += QLatin1Char(' ') + r.name;
    return padded(words);
}

QString EncodeTimeSheetViewers(const QList<ViewerRight>& rights, const QStringList& userIDs)
{
    bool allApprove = true;
    bool none = true;
    for (ViewerRight r : rights) {
        if (r != ViewerRight::Approve)
            allApprove = false;
        if (r != ViewerRight::None)
            none = false;
    }
    if (none)
        return QString::fromLatin1(kNoneWord);
    if (allApprove)
        return QString();
    QString words;
    // Stops at the shorter list, so a right without a user ID is not written.
    for (qsizetype i = 0; i < rights.size() && i < userIDs.size(); ++i) {
        switch (rights[i]) {
        case ViewerRight::Approve:
            words += QStringLiteral(" $") + userIDs[i];
            break;
        case ViewerRight::Authorize:
            words += QStringLiteral(" +") + userIDs[i];
            break;
        case ViewerRight::View:
            words += QLatin1Char(' ') + userIDs[i];
            break;
        case ViewerRight::None:
            break;
        }
    }
    return padded(words);
}

bool CategoryAllowed(const QString& value, const QString& category)
{
    const QString v = value.trimmed();
    return v.isEmpty() || holds(v, category);
}

ViewerRight ViewerRightOf(const QString& value, const QString& userID)
{
    const QString v = value.trimmed();
    if (v.isEmpty())
        return ViewerRight::Approve;
    // The order of the tests decides when an ID is listed more than once: "+ANNE" beats "$ANNE",
    // which beats plain "ANNE".
    ViewerRight right = ViewerRight::None;
    if (holds(v, userID))
        right = ViewerRight::View;
    if (holds(v, QLatin1Char('$') + userID))
        right = ViewerRight::Approve;
    if (holds(v, QLatin1Char('+') + userID))
        right = ViewerRight::Authorize;
    return right;
}

std::optional<QString> StoredList(const QString& edited, bool upperCase)
{
    const QString t = edited.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const QString stored = QLatin1Char(' ') + t + QStringLiteral("  ");
    return upperCase ? stored.toUpper() : stored;
}

bool FitsColumn(const QString& edited, int listLength)
{
    // Measures the trimmed list, as the blanks around it are replaced on storing.
    return edited.trimmed().size() <= listLength;
}

} // namespace quorvane::admin
