#pragma once

#include <QString>

namespace quorvane::core
{

struct SessionState;
class Recordset;

// The built-in vocabulary of contact kinds. A type lives in a slot (10 to 149): the slot is
// also the position of the type's rights character in a user's Permissions, its French name
// is the key stored in Contacts.ContactType and the middle word of a ContactNumber, and its
// two-character code is the numbering prefix of the first contact of that type. Types are
// grouped by ten into 14 categories. Slots 0 to 9 and 150 exist but hold no type.

inline constexpr int kContactTypeSlotCount = 151;
inline constexpr int kFirstContactTypeSlot = 10;
inline constexpr int kLastContactTypeSlot = 149;
inline constexpr int kContactCategoryCount = 14;
// The type of the team's own users: a user's contact number is the team code, " QuorMember "
// and the user ID.
inline constexpr int kQuorMemberSlot = 16;
// Slots of the document types "DocumentsA" to "DocumentsJ".
inline constexpr int kFirstDocumentSlot = 80;
inline constexpr int kLastDocumentSlot = 89;

// Fills the French and English category names and the code, French and English name of
// every slot from 10 to 149, and empties every display name ContactTypeNames. CategoryNames
// is left as it is. Run once at start-up.
void BuildContactTypeTable(SessionState& s);

// Display names of slots 10 to 150 from the built-in French or English names (the language
// the login window's option buttons chose). Slots 0 to 9 are not touched.
void FillTypeDisplayNames(SessionState& s, bool french);
// Display names of the types and of the 14 categories from the built-in names; run at each
// login before the team's own names are laid over them, so nothing of a former team remains.
void SetContactTypeNames(SessionState& s, bool french);

// Lays the team's own names (row `row` of the team's QuorParameters recordset) over the
// display names. "ContactCat" + c: any value that is not null is taken as it stands, empty
// text included. "ContactType" + slot: taken trimmed when that leaves something; empty text,
// blanks or null keep the built-in name. A missing column, or a missing row, changes nothing.
void ApplyTeamContactNames(SessionState& s, const Recordset& teamRow, int row = 0);

// The QuorParameters columns of the team's own names.
QString TeamContactTypeColumn(int slot);
QString TeamCategoryColumn(int category);

// The category (0 to 13) of a type slot, -1 for a slot that holds no type.
int ContactCategoryOfSlot(int slot);
// First and last slot of a category.
inline int FirstSlotOfCategory(int category)
{
    return kFirstContactTypeSlot + 10 * category;
}
inline int LastSlotOfCategory(int category)
{
    return FirstSlotOfCategory(category) + 9;
}

// The slot whose French name (the stored key) is exactly `frenchName`, -1 when none.
int SlotOfFrenchName(const SessionState& s, const QString& frenchName);
// The first slot whose display name is exactly `displayName`, -1 when none (or when the name
// is empty).
int SlotOfDisplayName(const SessionState& s, const QString& displayName);
// The numbering prefix of the first contact of the type shown as `displayName`: the code of
// its slot, or "ZZ" when no slot shows that name.
QString NumberingCodeOfDisplayName(const SessionState& s, const QString& displayName);

// A type whose French name begins with "Document" holds document files.
bool IsDocumentType(const QString& frenchName);
inline bool IsDocumentSlot(int slot)
{
    return slot >= kFirstDocumentSlot && slot <= kLastDocumentSlot;
}

} // namespace quorvane::core
