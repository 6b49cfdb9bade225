#include "contact_tables.h"

#include "core/schema.h"

namespace quorvane::contacts {

void RegisterContactTables(core::Schema&)
{
}

} // namespace quorvane::contacts
