#include "shared_windows/shared_windows_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"

namespace quorvane::shared_windows
{

using core::Flag;
using core::Index;
using core::TeamTable;
using core::Txt;

void RegisterSharedWindowsTables(core::Schema& schema)
{
    // One row per saved layout of a list grid. The three column lists hold one entry per grid
    // column (a blank and a whole number each): 52 columns of the widest grid fit with room.
    schema.add(TeamTable("ListFormats")
                   .columns({
                       Txt("ListType", 50),
                       // The author: team code, " QuorMember " and user ID.
                       Txt("ContactNumber", 120),
                       Txt("ListName", 100),
                       Txt("ListComment", 500),
                       Txt("ListChecked", 1000),
                       Txt("ListWidths", 1000),
                       Txt("ListOrders", 1000),
                       Txt("ListSortSequence", 200),
                       Flag("IsPrivate"),
                       Flag("Deleted"),
                   })
                   .indexes({
                       Index("IX_ListFormats_TeamType", {"NoOrganisme", "ListType", "ListName"}),
                       Index("IX_ListFormats_Author", {"NoOrganisme", "ContactNumber"}),
                   }));
}

} // namespace quorvane::shared_windows
