#include "admin_tables.h"

#include "core/schema.h"

namespace quorvane::admin {

void RegisterAdminTables(core::Schema&)
{
}

} // namespace quorvane::admin
