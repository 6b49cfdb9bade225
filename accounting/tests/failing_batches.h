// A data road whose batches fail while `failing` is set, as a lost connection would.
#pragma once

#include "core/testing/forwarding_data_server.h"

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
            ms = 1;
            debug = QStringLiteral("ErrorNo = 11, ErrorMsg = connection lost");
            return -2;
        }
        return ForwardingDataServer::ExecuteBatch(s, b, ms, c, debug);
    }
    bool failing = false;
};

} // namespace quorvane::testing
