#pragma once

#include <QString>
#include <memory>

namespace quorvane::core
{

class DataServer;
struct SessionState;

// Makes the data access of a login: for the connection mode ("LAN" or "NET") and the clear
// connection text the session's RequestPrefix was scrambled from. A test hands in a factory
// that returns a scripted server.
class DataServerFactory
{
public:
    virtual ~DataServerFactory() = default;

    // nullptr when this build has no data access for the mode.
    virtual std::shared_ptr<DataServer> make(const QString& connectionMode,
                                             const QString& connectionText,
                                             const SessionState& session) = 0;
};

// The program's factory: the in-process engines for "LAN"; none for "NET", whose remote data
// service is not part of this build.
std::shared_ptr<DataServerFactory> EngineDataServerFactory();

} // namespace quorvane::core
