/*
 * Sends BEGIN, COMMIT and ROLLBACK over a borrowed connection, which must outlive the guard. The
 * flag active_ decides what may still be sent: a successful commit clears it, so the destructor
 * sends nothing, while a failed one leaves it set and the rollback follows.
 */
#include "core/data/transaction_guard.h"

namespace quorvane::core
{

TransactionGuard::TransactionGuard(EngineConnection& connection) : connection_(connection)
{
    active_ = exec(connection_.engine() == Engine::Sqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::commit()
{
    if (!active_)
        return false;
    if (!exec("COMMIT"))
        return false;
    active_ = false;
    return true;
}

bool TransactionGuard::commitAfter(const SqlBatch& batch, int& lastRows, int& failedAt)
{
    if (!active_) {
        // error_ is untouched, so a failed BEGIN keeps its reason.
        failedAt = EngineConnection::kTransactionNotBegun;
        return false;
    }
    if (!connection_.execBatchThenCommit(batch, lastRows, failedAt)) {
        error_ = connection_.error();
        return false;
    }
    active_ = false;
    return true;
}

void TransactionGuard::rollback()
{
    if (!active_)
        return;
    // Cleared first, so a second call sends nothing even if this ROLLBACK fails.
    active_ = false;
    if (!connection_.isBroken())
        exec("ROLLBACK");
}

bool TransactionGuard::exec(const char* sql)
{
    if (connection_.execText(QString::fromLatin1(sql)))
        return true;
    error_ = connection_.error();
    return false;
}

} // namespace quorvane::core
