#pragma once

#include "core/ui/column_spec.h"

#include <QList>
#include <functional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::groupings
{

// The 25 columns of the member grid, in column order.
namespace member_column
{
inline constexpr int kContactType = 0;
inline constexpr int kQuantity = 3;
inline constexpr int kFirstName = 5;
inline constexpr int kContactName = 6;
inline constexpr int kCount = 25;
} // namespace member_column

// The member grid's columns: captions, widths, alignments and display rules. The name shows
// the first name after it only while `firstNameShown` says the first-name column is hidden.
QList<core::ColumnSpec> MemberColumnSpecs(const core::SessionState& session,
                                          std::function<bool()> firstNameShown);
// The columns of the list across groupings: type, number and name, with the hit count when
// every chosen grouping is required.
QList<core::ColumnSpec> SelectionColumnSpecs(const core::SessionState& session, bool hitCount);

// The member's courtesy title as the English side writes it ("Mr.", "Ms."); other values as
// stored.
QString EnglishTitle(const QString& stored);

} // namespace quorvane::groupings
