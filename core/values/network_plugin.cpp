// The network plugin, on Qt Network (see network_api.h).
#include "core/values/network_api.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace
{

QList<quorvane::core::AdapterInfo> adapters()
{
    QList<quorvane::core::AdapterInfo> out;
    for (const QNetworkInterface& ni : QNetworkInterface::allInterfaces()) {
        // Either sign is enough to mark a loopback adapter: the interface's flag or its reported
        // type.
        const bool loopback = ni.flags().testFlag(QNetworkInterface::IsLoopBack) ||
                              ni.type() == QNetworkInterface::Loopback;
        out.append({loopback, ni.hardwareAddress()});
    }
    return out;
}

int addressProtocol(const QString& text)
{
    QHostAddress address;
    // Only a literal address parses; nothing is looked up, so a host name gives 0.
    if (!address.setAddress(text))
        return 0;
    switch (address.protocol()) {
    case QAbstractSocket::IPv4Protocol:
        return 4;
    case QAbstractSocket::IPv6Protocol:
        return 6;
    default:
        return 0;
    }
}

} // namespace

// The entry is looked up by its text name, so it needs C linkage, default visibility and the same
// spelling as QUORVANE_NETWORK_ENTRY.
extern "C" __attribute__((visibility("default"))) const quorvane::core::NetworkApi*
quorvane_network_api()
{
    // Static because the caller keeps the pointer after this returns.
    static const quorvane::core::NetworkApi api{sizeof(quorvane::core::NetworkApi), &adapters,
                                                &addressProtocol};
    return &api;
}
