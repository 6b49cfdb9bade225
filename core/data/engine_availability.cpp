#include "core/data/engine_availability.h"

#include <sqlite3.h>

namespace quorvane::core
{

bool LocalEngineAvailable()
{
    // The engine is linked into the program; what could still fail is a library older than the
    // one the program was built against.
    return sqlite3_libversion_number() >= SQLITE_VERSION_NUMBER;
}

} // namespace quorvane::core
