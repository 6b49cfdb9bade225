/*
 * Gives the session-taking operations their default form: PackSQL writes the envelope before
 * ExecuteSQL or ReturnRs is entered, so when it throws, nothing has run and ElapsedMSec and
 * DebugInfo still hold the caller's values.
 */
#include "core/data/data_server.h"

#include "core/data/request_envelope.h"

namespace quorvane::core
{

int DataServer::ExecuteBatch(const SessionState& session, const SqlBatch& batch, int& ElapsedMSec,
                             const QString& ContactNumber, QString& DebugInfo)
{
    return ExecuteSQL(PackSQL(session, batch), ElapsedMSec, ContactNumber, DebugInfo);
}

std::optional<Recordset> DataServer::ReturnQuery(const SessionState& session,
                                                 const SqlStatement& query, int& ElapsedMSec,
                                                 const QString& ContactNumber, QString& DebugInfo)
{
    return ReturnRs(PackSQL(session, query), ElapsedMSec, ContactNumber, DebugInfo);
}

} // namespace quorvane::core
