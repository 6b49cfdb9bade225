#include "program_setup.h"

#include "activities/activity_tables.h"
#include "admin/admin_tables.h"
#include "admin/rights_string.h"
#include "contacts/contact_tables.h"
#include "core/logins_journal.h"
#include "core/mdi_form1.h"
#include "core/schema.h"

namespace quorvane::app
{

void SetUpProgram()
{
    core::Schema& schema = core::Schema::instance();
    core::RegisterCoreTables(schema);
    core::RegisterLoginsTable(schema);
    admin::RegisterAdminTables(schema);
    contacts::RegisterContactTables(schema);
    activities::RegisterActivityTables(schema);

    core::MDIForm1::SetMenuPermissionsApplier(&admin::ApplyMenuPermissions);
}

} // namespace quorvane::app
