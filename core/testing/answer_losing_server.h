#pragma once

#include "core/testing/forwarding_data_server.h"

#include <QString>

namespace quorvane::core::testing
{

// A data road that carries out every writing call and, while `lose` is above zero, then loses
// its answer as a link broken after the commit would: the caller is told the connection failed,
// with a code a retry mends, and does not learn that the command committed. While `down` is
// above zero, a writing call does not reach the database at all, as when the service is out of
// reach for a while: each such call counts one off.
class AnswerLosingServer : public ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;

    int ExecuteBatch(const SessionState& session, const SqlBatch& batch, int& ms,
                     const QString& contact, QString& debug) override
    {
        if (unreachable(ms, debug))
            return -2;
        const int rows = ForwardingDataServer::ExecuteBatch(session, batch, ms, contact, debug);
        return lost(ms, debug) ? -2 : rows;
    }
    std::optional<Recordset> ExecSQLReturnRs(const QString& exec, const QString& query, int& ms,
                                             const QString& contact, QString& debug) override
    {
        if (unreachable(ms, debug)) {
            commandLost_ = true;
            return std::nullopt;
        }
        auto rs = ForwardingDataServer::ExecSQLReturnRs(exec, query, ms, contact, debug);
        commandLost_ = lost(ms, debug);
        if (commandLost_)
            return std::nullopt;
        return rs;
    }
    bool LastCommandCommitted() const override
    {
        return !commandLost_ && ForwardingDataServer::LastCommandCommitted();
    }

    // Answers still to lose, and those lost so far.
    int lose = 0;
    int lostSoFar = 0;
    // Writing calls still to refuse without reaching the database.
    int down = 0;
    // Writing calls answered as usual before any answer is lost (a number's reservation, say).
    int spare = 0;

private:
    bool unreachable(int& ms, QString& debug)
    {
        if (down <= 0)
            return false;
        --down;
        ms = -2;
        debug = QStringLiteral("ErrorNo = 08001, ErrorMsg = the data service could not be reached");
        return true;
    }

    bool lost(int& ms, QString& debug)
    {
        if (lose <= 0 || debug != QLatin1String("OK"))
            return false;
        if (spare > 0) {
            --spare;
            return false;
        }
        --lose;
        ++lostSoFar;
        ms = -2;
        debug = QStringLiteral("ErrorNo = 08006, ErrorMsg = the answer was lost after the commit");
        return true;
    }

    bool commandLost_ = false;
};

} // namespace quorvane::core::testing
