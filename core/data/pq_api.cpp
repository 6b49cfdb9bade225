/*
 * Asks the plugin loader for the libpq table once; later calls, after a failure too, reuse that
 * result.
 */
#include "core/data/pq_api.h"

#include "core/values/plugin_file.h"

namespace quorvane::core
{

const PqApi* Pq(QString* reason)
{
    static QString why;
    static const PqApi* const api =
        PluginTable<PqApi>(QStringLiteral("quorvane_pq"), QUORVANE_PQ_ENTRY, why);
    if (!api && reason)
        *reason = why;
    return api;
}

} // namespace quorvane::core
