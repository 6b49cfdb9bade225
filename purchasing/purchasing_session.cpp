/*
 * Loads the item rows into the session's shared state and looks item numbers up in them; the load
 * fills the table before its count, and a lookup answers from memory alone.
 */
#include "purchasing/purchasing_session.h"

#include "core/values/session_state.h"
#include "purchasing/inventory_store.h"

namespace quorvane::purchasing
{

PurchasingSession& Purchasing(core::SessionState& session)
{
    return session.moduleState<PurchasingSession>();
}

bool LoadItemTable(core::SessionState& session)
{
    auto rows = InventoryStore(session).itemTableRows();
    if (!rows)
        return false;
    PurchasingSession& p = Purchasing(session);
    p.ItemTable.load(std::move(*rows));
    p.ItemCount = p.ItemTable.count();
    return true;
}

int FindItem(core::SessionState& session, const QString& itemNumber)
{
    const PurchasingSession& p = Purchasing(session);
    // Covers both -1, nothing loaded yet, and 0, an empty table.
    if (p.ItemCount < 1)
        return 0;
    return p.ItemTable.find(itemNumber);
}

} // namespace quorvane::purchasing
