#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::contacts
{

// Declares the tables this module owns.
void RegisterContactTables(core::Schema& schema);

} // namespace quorvane::contacts
