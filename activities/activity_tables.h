#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::activities
{

// Declares the tables this module owns.
void RegisterActivityTables(core::Schema& schema);

} // namespace quorvane::activities
