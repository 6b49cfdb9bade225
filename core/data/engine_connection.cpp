#include "core/data/engine_connection.h"

namespace quorvane::core
{

bool EngineConnection::execBatch(const SqlBatch& batch, int& lastRows, int& failedAt)
{
    lastRows = 0;
    for (int i = 0; i < batch.size(); ++i) {
        if (!exec(batch[i], &lastRows)) {
            failedAt = i;
            return false;
        }
    }
    return true;
}

} // namespace quorvane::core
