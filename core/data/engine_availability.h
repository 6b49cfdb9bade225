#pragma once

namespace quorvane::core
{

// True when this installation can run the embedded SQLite engine of the local data file.
bool LocalEngineAvailable();

} // namespace quorvane::core
