#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::shared_windows
{

struct GridLayout;

// The four list grids whose layouts can be saved; each has its own layout window, all four
// built from one design.
enum class ListLayoutKind { Contacts, GroupMembers, TimeSheets, TimeWorked };

// Where a layout window stands when it loads.
enum class ListLayoutPlacement {
    BottomRight,   // the bottom right corner of the main window's client area
    OverGroupings, // just above and right of the groupings window's corner
};

// What one member of the family is bound to, and every way in which it differs.
struct ListLayoutFamily {
    ListLayoutKind kind;
    // The window's object name (FormListContacts, ...).
    QString formName;
    // CurrentWindowName while it is active, also the label of its data calls.
    QString activeName;
    // ListFormats.ListType.
    QString listType;
    core::BilingualText caption;
    // The owner window, by name.
    QString ownerForm;
    // The last owner column a layout covers (columns 0 to lastColumn).
    int lastColumn;
    // The contact grid covers ten more columns for a user with the user-administration right.
    int lastColumnForAdministrators;
    // A blank name is refused on saving (all but the time-sheet window).
    bool requiresName;
    ListLayoutPlacement placement;
    // The time-worked grid sorts by the person's name where a layout names the contact name
    // or no sort at all.
    bool sortsTimeByPerson;

    static const ListLayoutFamily& of(ListLayoutKind kind);
    // The family member of a window name (FormListContacts, ...); nullptr for another name.
    static const ListLayoutFamily* byFormName(const QString& formName);

    // The columns covered for this session's user: 0 to N.
    int lastColumnFor(const core::SessionState& session) const;
    // The sort text a chosen layout hands to its owner, before it is read against the owner's
    // columns.
    QString sortOnLoading(const QString& stored) const;
};

// The grid's shared layout variables in this session (ContactsColumnTable, ContactsSortSequence,
// ContactsLayoutPending and their twins).
GridLayout& SharedGridLayout(ListLayoutKind kind);

} // namespace quorvane::shared_windows
