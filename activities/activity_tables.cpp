#include "activity_tables.h"

#include "core/schema.h"

namespace quorvane::activities {

void RegisterActivityTables(core::Schema&)
{
}

} // namespace quorvane::activities
