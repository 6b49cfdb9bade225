#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::admin
{

// The two word lists of a user's row that the time-management tab edits: the activity
// categories he may work with (ActivityCategories) and who may view, approve or authorise his
// time sheets (TimeSheetViewers). An empty value allows everything; "_NONE_" allows nothing;
// otherwise the words stand between single blanks.

inline constexpr char kNoneWord[] = "_NONE_";
// The longest list, blanks excluded, that each column holds.
inline constexpr int kCategoriesListLength = 497;
inline constexpr int kViewersListLength = 297;

struct CategoryRow {
    QString name;
    bool ticked = false;
};

enum class ViewerRight { None, View, Approve, Authorize };

// The edited value of the category rows: empty when every row is ticked, "_NONE_" when none
// is (an empty list included), else " name name ".
QString EncodeActivityCategories(const QList<CategoryRow>& rows);
// The edited value of the approvers' rights, row i for approver userIDs[i]: empty when every
// row may approve, "_NONE_" when no row has a right (no approver included), else entries
// "$ID" (approve), "+ID" (authorise) or "ID" (view) between blanks.
QString EncodeTimeSheetViewers(const QList<ViewerRight>& rights, const QStringList& userIDs);

// Whether a stored or edited value ticks that category (an empty value ticks every one).
bool CategoryAllowed(const QString& value, const QString& category);
// The right that a stored or edited value gives that approver (an empty value: approve).
ViewerRight ViewerRightOf(const QString& value, const QString& userID);

// The form a list is stored in: one blank, the trimmed list and two blanks, upper-cased for
// the viewers; nullopt for a list of only blanks (stored as null, which every reader takes as
// allowing everything). Call only with a list that fits (see FitsColumn).
std::optional<QString> StoredList(const QString& edited, bool upperCase);
// False for a list longer than its column holds: cutting it would drop or maim its last word.
bool FitsColumn(const QString& edited, int listLength);

} // namespace quorvane::admin
