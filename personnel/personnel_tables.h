#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::personnel
{

// Education, Experience and Emergency (one table for the entourage, the further addresses and
// the references, told apart by RecordType), Inventory_WhereUsed (contact and item links) and
// Assets (the equipment lent to a person).
void RegisterPersonnelTables(core::Schema& schema);

} // namespace quorvane::personnel
