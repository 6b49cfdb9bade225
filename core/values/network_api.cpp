/*
 * Loads the network plugin's table once and keeps the outcome, failure included, so later calls
 * repeat the same pointer or reason.
 */
#include "core/values/network_api.h"

#include "core/values/plugin_file.h"

namespace quorvane::core
{

const NetworkApi* Network(QString* reason)
{
    static QString why;
    static const NetworkApi* const api =
        PluginTable<NetworkApi>(QStringLiteral("quorvane_network"), QUORVANE_NETWORK_ENTRY, why);
    if (!api && reason)
        *reason = why;
    return api;
}

} // namespace quorvane::core
