#pragma once

// The few Qt Network services the program uses (the adapters' hardware addresses, the reading
// of an IP address), handed over by the network plugin: the program itself links no Qt
// Network, so that it and the Kerberos and proxy libraries it brings load at the first login
// rather than before the first window is painted.

#include "core/values/machine_identification.h"

#include <QList>
#include <QString>
#include <cstddef>

namespace quorvane::core
{

struct NetworkApi {
    std::size_t size;
    // Every adapter of the machine, in the system's order.
    QList<AdapterInfo> (*adapters)();
    // 4 or 6 when the text is an IPv4 or IPv6 address, else 0.
    int (*addressProtocol)(const QString& text);
};

// The services, loaded on the first call (from any thread); nullptr, with the reason when
// asked, when the plugin cannot be loaded.
const NetworkApi* Network(QString* reason = nullptr);

} // namespace quorvane::core

#define QUORVANE_NETWORK_ENTRY "quorvane_network_api"
