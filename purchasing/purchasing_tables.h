#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::purchasing
{

// Declares the item catalogue (Inventory), its stock history (Inventory_OnHand) and the GL
// accounts accepted on payment lines (Location_GL).
void RegisterPurchasingTables(core::Schema& schema);

} // namespace quorvane::purchasing
