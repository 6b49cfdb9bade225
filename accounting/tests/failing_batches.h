// A data road whose batches fail while `failing` is set, and whose command-and-read calls fail
// while `failingWrites` is set, as a lost connection would; every other call reaches the engine.
#pragma once

#include "core/testing/forwarding_data_server.h"

#include <memory>

namespace quorvane::testing
{

class FailingBatches : public core::testing::ForwardingDataServer
{
public:
    using ForwardingDataServer::ForwardingDataServer;
    int ExecuteBatch(const core::SessionState& s, const core::SqlBatch& b, int& ms,
                     const QString& c, QString& debug) override
    {
        if (failing) {
            lost(ms, debug);
            return -2;
        }
        return ForwardingDataServer::ExecuteBatch(s, b, ms, c, debug);
    }
    std::optional<core::Recordset> ExecSQLReturnRs(const QString& exec, const QString& query,
                                                   int& ms, const QString& c,
                                                   QString& debug) override
    {
        if (failingWrites) {
            lost(ms, debug);
            return std::nullopt;
        }
        return ForwardingDataServer::ExecSQLReturnRs(exec, query, ms, c, debug);
    }
    bool failing = false;
    bool failingWrites = false;

private:
    static void lost(int& ms, QString& debug)
    {
        ms = 1;
        debug = QStringLiteral("ErrorNo = 11, ErrorMsg = connection lost");
    }
};

// The session's road with every batch failing from now on (the reservation still answers).
inline std::shared_ptr<FailingBatches> FailEveryBatch(std::shared_ptr<core::DataServer> road)
{
    auto failing = std::make_shared<FailingBatches>(std::move(road));
    failing->failing = true;
    return failing;
}

} // namespace quorvane::testing
