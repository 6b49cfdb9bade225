/*
 * Fills the schema it is given by calling the table registration of one area after another, with
 * no module registry and no window list involved.
 */
#include "app/program_tables.h"

#include "accounting/accounting_tables.h"
#include "activities/activity_tables.h"
#include "admin/admin_tables.h"
#include "contacts/contact_tables.h"
#include "core/data/logins_journal.h"
#include "core/data/schema.h"
#include "followups/followup_tables.h"
#include "personnel/personnel_tables.h"
#include "purchasing/purchasing_tables.h"
#include "shared_windows/shared_windows_tables.h"
#include "timedata/time_tables.h"

namespace quorvane::app
{

// Neither this function nor SetUpProgram calls the other, so a module that gains a table
// registration of its own needs a call here as well, or the two programs would declare different
// tables.
void DeclareProgramTables(core::Schema& schema)
{
    // In the order the modules declare them in SetUpProgram.
    core::RegisterCoreTables(schema);
    core::RegisterLoginsTable(schema);
    shared_windows::RegisterSharedWindowsTables(schema);
    admin::RegisterAdminTables(schema);
    contacts::RegisterContactTables(schema);
    activities::RegisterActivityTables(schema);
    timesheets::RegisterTimeTables(schema);
    followups::RegisterFollowUpTables(schema);
    accounting::RegisterAccountingTables(schema);
    purchasing::RegisterPurchasingTables(schema);
    personnel::RegisterPersonnelTables(schema);
}

} // namespace quorvane::app
