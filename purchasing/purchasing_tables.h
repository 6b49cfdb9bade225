#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::purchasing
{

// Declares the item catalogue (Inventory) and its stock history (Inventory_OnHand).
void RegisterPurchasingTables(core::Schema& schema);

} // namespace quorvane::purchasing
