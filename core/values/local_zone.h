#pragma once

namespace quorvane::core
{

// Without TZ, the C library reads the system's zone file again at every local-time conversion
// (every date-time the program shows or stores); pointing TZ at that same file once, before
// any thread starts, makes it read it once. A TZ the user set is left as it is.
void CacheLocalZone();

} // namespace quorvane::core
