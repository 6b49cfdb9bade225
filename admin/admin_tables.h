#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::admin
{

// Declares the tables this module owns.
void RegisterAdminTables(core::Schema& schema);

} // namespace quorvane::admin
