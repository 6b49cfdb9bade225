/*
 * Holds the fixed differences between the four layout windows and links each kind to its grid
 * layout in the session. Windows and logic look up their entry by kind or form name, then ask it
 * for the column limit that fits the user's rights and for the sort to use on loading. The entries
 * are constant and shared; what changes at run time sits in the session's GridLayout objects.
 */
#include "shared_windows/list_layouts/list_layout_family.h"

#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "shared_windows/list_layouts_session.h"

#include <array>

namespace quorvane::shared_windows
{

namespace
{
// Built on the first call and kept until the program ends, so references and pointers to entries
// can be held. Entries must stand in the order of the ListLayoutKind values, as of() uses the kind
// as an index. Only Contacts has two different column limits, 24 and 34; elsewhere the
// administrator right changes nothing.
const std::array<ListLayoutFamily, 4>& family()
{
    static const std::array<ListLayoutFamily, 4> members{{
        {ListLayoutKind::Contacts,
         QStringLiteral("FormListContacts"),
         QStringLiteral("ListContacts"),
         QStringLiteral("Contacts"),
         {QStringLiteral("Formats de Présentation pour les listes de Contacts"),
          QStringLiteral("Presentation Formats for Contact lists")},
         QStringLiteral("ContactsForm"),
         24,
         34,
         true,
         ListLayoutPlacement::BottomRight,
         false},
        {ListLayoutKind::GroupMembers,
         QStringLiteral("FormListGroupMembers"),
         QStringLiteral("ListGroupMembers"),
         QStringLiteral("GroupMembers"),
         {QStringLiteral("Formats de Présentation pour les Membres d'un Groupe"),
          QStringLiteral("Presentation Formats for Group Members")},
         QStringLiteral("GroupingsForm"),
         24,
         24,
         true,
         ListLayoutPlacement::OverGroupings,
         false},
        {ListLayoutKind::TimeSheets,
         QStringLiteral("FormListTimeSheets"),
         QStringLiteral("ListTimeSheets"),
         QStringLiteral("TimeSheets"),
         {QStringLiteral("Formats de Présentation pour Feuilles de Temps"),
          QStringLiteral("Presentation Formats for Time Sheets")},
         QStringLiteral("FormTimeSheetSummary"),
         43,
         43,
         false,
         ListLayoutPlacement::BottomRight,
         false},
        {ListLayoutKind::TimeWorked,
         QStringLiteral("FormListTimeWorked"),
         QStringLiteral("ListTimeWorked"),
         QStringLiteral("TimeWorked"),
         {QStringLiteral("Formats de Présentation pour le Temps"),
          QStringLiteral("Presentation Formats for Time")},
         QStringLiteral("ActivityForm"),
         51,
         51,
         true,
         ListLayoutPlacement::BottomRight,
         true},
    }};
    return members;
}
} // namespace

const ListLayoutFamily& ListLayoutFamily::of(ListLayoutKind kind)
{
    return family()[std::size_t(kind)];
}

// The match is exact, case included; an unknown name gives nullptr, which the caller must test.
const ListLayoutFamily* ListLayoutFamily::byFormName(const QString& formName)
{
    for (const ListLayoutFamily& member : family()) {
        if (member.formName == formName)
            return &member;
    }
    return nullptr;
}

int ListLayoutFamily::lastColumnFor(const core::SessionState& session) const
{
    // The constant counts from 1 and the string from 0: position 5 would be read at index 4. A
    // string too short to hold it, or any character but '1', gives the ordinary limit.
    const int position = core::kUserAdministrationPosition - 1;
    const bool administrator = session.UserPermissions.size() > position &&
                               session.UserPermissions.at(position) == QLatin1Char('1');
    return administrator ? lastColumnForAdministrators : lastColumn;
}

QString ListLayoutFamily::sortOnLoading(const QString& stored) const
{
    if (!sortsTimeByPerson)
        return stored;
    // Blanks around the text are ignored for the comparison only. " ContactName ASC " and an empty
    // text both become the eContactName sort, while "ContactName DESC" is returned as stored.
    const QString trimmed = stored.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String("ContactName ASC"))
        return QStringLiteral(" eContactName ASC ");
    return stored;
}

// Returns the session's own object, not a copy, so what the layout window writes is what other
// users of that grid's layout read.
GridLayout& SharedGridLayout(ListLayoutKind kind)
{
    SharedWindowsSession& s = core::Session().moduleState<SharedWindowsSession>();
    switch (kind) {
    case ListLayoutKind::Contacts:
        return s.Contacts;
    case ListLayoutKind::GroupMembers:
        return s.GroupMembers;
    case ListLayoutKind::TimeSheets:
        return s.TimeSheets;
    // Leaves the switch so that the last return serves this kind and every path returns a
    // reference. A new kind needs its own case, or it would share the TimeWorked layout.
    case ListLayoutKind::TimeWorked:
        break;
    }
    return s.TimeWorked;
}

} // namespace quorvane::shared_windows
