#pragma once

#include "core/values/field_value.h"

#include <QString>
#include <QStringList>

namespace quorvane::personnel
{

// The coded pick lists of the editors: every item is its position, a hyphen and a name, the
// same position in both languages; item 0 asks the user to choose.
enum class PickList {
    EducationLevel,
    EducationStatus,
    JobExitReason,
    JobCategory,
    JobStatus,
    Country
};

// The items in the interface language ("FRENCH", or English for anything else).
QStringList PickListItems(PickList list, const QString& uiLanguage);

// The position a stored item text reads back as: its first character as a digit, 0 for an
// empty value or a non-digit. It may lie beyond the list (no item then).
int StoredPosition(const core::FieldValue& stored);

// The grid text of a stored item: the item of the same position in the current language,
// empty for position 0 or a position the list lacks.
QString StoredItemText(PickList list, const core::FieldValue& stored, const QString& uiLanguage);

// The sections of the personnel file: five record sections, then the hierarchy, the groupings
// and the equipment.
enum class HrSection {
    Education,
    Jobs,
    Emergency,
    Address,
    Reference,
    Hierarchy,
    Groupings,
    Equipment,
    None
};

inline bool IsRecordSection(HrSection s)
{
    return s == HrSection::Education || s == HrSection::Jobs || s == HrSection::Emergency ||
           s == HrSection::Address || s == HrSection::Reference;
}

// How ShortHrListTeams reads a team: an entry ending in "*" is a prefix, any other a whole
// code; a whole-code match wins over a prefix.
enum class TeamListMatch { None, Prefix, WholeCode };
TeamListMatch MatchTeamList(const QStringList& entries, const QString& team);

// The section list's items, in their order, for the language and the team's match.
QStringList SectionListItems(const QString& uiLanguage, TeamListMatch match);

// The section an item of either language selects: the first literal that holds the item's
// whole text (exact case and accents); None when no literal does.
HrSection SectionOfItem(const QString& item);

// The item an opening selects: the last item of the list whose section is offered; -1 for an
// empty list.
int OpeningItem(const QStringList& items);

} // namespace quorvane::personnel
