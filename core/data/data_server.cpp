#include "core/data/data_server.h"

#include "core/data/request_envelope.h"

namespace quorvane::core
{

int DataServer::ExecuteBatch(const SessionState& session, const SqlBatch& batch, int& ElapsedMSec,
                             const QString& ContactNumber, QString& DebugInfo)
{
    return ExecuteSQL(PackSQL(session, batch), ElapsedMSec, ContactNumber, DebugInfo);
}

} // namespace quorvane::core
