#include "core/frame/data_server_factory.h"

#include "core/data/remote_data_server.h"
#include "core/data/sql_data_server.h"
#include "core/values/deployment_settings.h"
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
        if (connectionMode == QLatin1String("NET")) {
            RemoteDataServer::Options o;
            o.baseUrl = target;
            // The team's own certificate, trusted for the data service only.
            o.caPem = DeploymentSettings::instance()
                          .value(QStringLiteral("DataServiceCertificate"))
                          .toLatin1();
            return std::make_shared<RemoteDataServer>(o);
        }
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
