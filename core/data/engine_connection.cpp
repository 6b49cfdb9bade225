/*
 * Runs batches one statement at a time over exec() and execText(), as the default for an engine
 * that does not override these methods with fewer exchanges.
 */
#include "core/data/engine_connection.h"

namespace quorvane::core
{

bool EngineConnection::execBatch(const SqlBatch& batch, int& lastRows, int& failedAt)
{
    // An empty batch succeeds with 0 here and leaves failedAt untouched.
    lastRows = 0;
    for (int i = 0; i < batch.size(); ++i) {
        if (!exec(batch[i], &lastRows)) {
            failedAt = i;
            return false;
        }
    }
    return true;
}

bool EngineConnection::execBatchThenCommit(const SqlBatch& batch, int& lastRows, int& failedAt)
{
    if (!execBatch(batch, lastRows, failedAt))
        return false;
    // Set before the commit, so a failed COMMIT cannot be taken for a failed statement.
    failedAt = -1;
    return execText(QStringLiteral("COMMIT"));
}

void EngineConnection::failAnswerTooLarge()
{
    error_.code = QString::fromLatin1(kAnswerTooLarge);
    error_.message = QStringLiteral("The answer is larger than the data service sends (%1 bytes at "
                                    "most): the selection must be narrowed.")
                         .arg(answerLimitBytes_);
    error_.connectionLost = false;
}

} // namespace quorvane::core
