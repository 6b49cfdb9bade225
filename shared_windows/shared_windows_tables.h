#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::shared_windows
{

// Declares the tables this module owns: the saved grid layouts, ListFormats.
void RegisterSharedWindowsTables(core::Schema& schema);

} // namespace quorvane::shared_windows
