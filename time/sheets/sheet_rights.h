#pragma once

#include "core/values/field_value.h"

#include <QString>

namespace quorvane::timesheets
{

// The acting user's right on a listed person's sheets, weakest first.
enum class SheetRight { View, Sign, Authorize, Approve };

// "View", "Sign", "Authorize" or "Approve": the texts the rights list keeps.
QString SheetRightText(SheetRight right);

// One person's row as the employee list reads it.
struct ViewerEntry {
    QString userID;
    // Employes.TimeSheetViewers: null when never written.
    core::FieldValue viewers;
};

// Who may see whose sheets. A person whose viewer list is null is listed for every user with
// the time-sheet right (position 4 of Permissions), who may approve; an empty, blank or
// "_NONE_" list lists the person for himself alone; otherwise the list names its viewers as
// whole words: the ID alone (view), after "+" (authorise) or after "$" (approve).
class SheetRights
{
public:
    SheetRights(const QString& roleUserID, const QString& currentUserID, bool viewingFlag);

    // Whether the person is in the acting user's list.
    bool isListed(const ViewerEntry& person) const;
    // The right on a listed person; each test overrides the ones before it.
    SheetRight rightOn(const ViewerEntry& person) const;

private:
    QString role_;
    QString current_;
    bool flag_;
};

// Position 4 of the rights string is "1".
bool HasTimeSheetViewingFlag(const QString& permissions);

} // namespace quorvane::timesheets
