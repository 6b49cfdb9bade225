#include "core/frame/data_server_factory.h"

#include "core/data/remote_data_server.h"
#include "core/data/sql_data_server.h"
#include "core/values/session_state.h"

namespace quorvane::core
{

namespace
{
class EngineFactory : public DataServerFactory
{
public:
    std::shared_ptr<DataServer> make(const QString& connectionMode, const QString& target,
                                     const SessionState& session) override
    {
        if (connectionMode == QLatin1String("NET"))
            return MakeRemoteDataServer(target);
        if (connectionMode != QLatin1String("LAN"))
            return nullptr;
        SqlDataServer::Options options;
        options.table = session.scrambleTable;
        options.localServerName = session.ComputerName;
        return std::make_shared<SqlDataServer>(options);
    }
};
} // namespace

std::shared_ptr<DataServerFactory> EngineDataServerFactory()
{
    return std::make_shared<EngineFactory>();
}

} // namespace quorvane::core
