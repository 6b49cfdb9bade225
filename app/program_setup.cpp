#include "program_setup.h"

#include "activities/activity_tables.h"
#include "admin/admin_tables.h"
#include "contacts/contact_tables.h"
#include "core/schema.h"

namespace quorvane::app {

void SetUpProgram()
{
    core::Schema& schema = core::Schema::instance();
    core::RegisterCoreTables(schema);
    admin::RegisterAdminTables(schema);
    contacts::RegisterContactTables(schema);
    activities::RegisterActivityTables(schema);
}

} // namespace quorvane::app
