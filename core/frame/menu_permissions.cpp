#include "core/frame/menu_permissions.h"

#include "core/ui/window_host.h"
#include "core/values/menu_names.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"

#include <QAction>

namespace quorvane::core
{

namespace
{
void setVisible(WindowHost& main, QLatin1String entry, bool visible)
{
    if (QAction* a = main.menuEntry(entry))
        a->setVisible(visible);
}

void setEnabled(WindowHost& main, QLatin1String entry, bool enabled)
{
    if (QAction* a = main.menuEntry(entry))
        a->setEnabled(enabled);
}
} // namespace

void ApplyMenuPermissions(WindowHost& main, SessionState& s)
{
    const DecodedRights r =
        DecodeRights(s.UserPermissions, s.UserActivityCategories, s.BranchContactType);

    setVisible(main, menu::kAdministration, r.administration);
    setVisible(main, menu::kFiches, r.contacts);
    setVisible(main, menu::kRegroupements, r.activities);

    s.HasTimeManagementRight = r.hasTimeManagementRight;
    for (QLatin1String entry : {menu::kActivites, menu::kLine3, menu::kDeleger, menu::kSetRole})
        setVisible(main, entry, r.timeManagement);
    // The time-sheet entry stands in for the time-management menu when that one is hidden.
    const QAction* activites = main.menuEntry(menu::kActivites);
    const bool activitesVisible = activites ? activites->isVisible() : r.timeManagement;
    setVisible(main, menu::kGesTemps,
               PermissionAt(s.UserPermissions, kTimeEntryPosition) != QLatin1Char('0') &&
                   !activitesVisible);

    setVisible(main, menu::kAdminUsagers, r.userAdministration);
    setVisible(main, menu::kGroupings, r.userAdministration);
    setVisible(main, menu::kExportPayroll, r.exportPayroll);

    setVisible(main, menu::kPaymentRequests, r.paymentRequests);
    setVisible(main, menu::kShipping, r.shipping);
    setVisible(main, menu::kPO, r.purchaseOrders);
    setVisible(main, menu::kInventory, r.inventory);
    setVisible(main, menu::kLine1, r.procurementSeparator);
    s.HasProcurementRight = r.hasProcurementRight;

    setEnabled(main, menu::kEcritures, r.journalEntries);
    setEnabled(main, menu::kFactures, r.invoices);
    setEnabled(main, menu::kCheques, r.cheques);
    setEnabled(main, menu::kGLaccounts, r.glAccounts);
    s.HasAccountingRight = r.hasAccountingRight;
    setVisible(main, menu::kAccounting, r.accounting);

    s.PayExpensesWhenAuthorized = r.payExpensesWhenAuthorized;
    s.PayExpensesWhenApproved = r.payExpensesWhenApproved;
    s.CanViewAllBranches = r.canViewAllBranches;
    s.CanBillTime = r.canBillTime;

    setVisible(main, menu::kLine2, r.branches);
    setVisible(main, menu::kSuccursale, r.branches);
}

} // namespace quorvane::core
