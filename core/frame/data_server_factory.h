#pragma once

#include <QString>
#include <memory>

namespace quorvane::core
{

class DataServer;
struct SessionState;

// Makes the data access of a login: for the connection mode and its target, which is the clear
// connection text the session's RequestPrefix was scrambled from in "LAN" mode, and the data
// service's address ("http://host:port") in "NET" mode. A test hands in a factory that returns
// a scripted server.
class DataServerFactory
{
public:
    virtual ~DataServerFactory() = default;

    // nullptr when this build has no data access for the mode.
    virtual std::shared_ptr<DataServer> make(const QString& connectionMode, const QString& target,
                                             const SessionState& session) = 0;
};

// The program's factory: the in-process engines for "LAN", the remote data service for "NET".
std::shared_ptr<DataServerFactory> EngineDataServerFactory();

} // namespace quorvane::core
