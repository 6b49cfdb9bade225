#pragma once

namespace quorvane::core
{

// The two engines the data road reaches.
enum class Engine { Sqlite, Postgres };

} // namespace quorvane::core
