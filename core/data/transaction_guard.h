#pragma once

#include "core/data/engine_connection.h"

namespace quorvane::core
{

// One transaction as a scoped object: it begins on construction and rolls back when it goes
// out of scope unless commit() succeeded, so an early return or a failed step undoes the
// whole unit. On SQLite it begins with BEGIN IMMEDIATE: the write lock is taken at once, since
// a deferred transaction could fail later when it turns into a writer.
class TransactionGuard
{
public:
    explicit TransactionGuard(EngineConnection& connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Began and neither committed nor rolled back; when the beginning failed, error() says why.
    bool active() const { return active_; }
    // False with error() when the commit fails; the transaction is then rolled back at the end
    // of the scope.
    bool commit();
    // Runs a batch and commits, in one exchange where the engine allows it; false with
    // failedAt as EngineConnection::execBatchThenCommit gives it and error() on a failure.
    bool commitAfter(const SqlBatch& batch, int& lastRows, int& failedAt);
    void rollback();
    const EngineError& error() const { return error_; }

private:
    bool exec(const char* sql);

    EngineConnection& connection_;
    bool active_ = false;
    EngineError error_;
};

} // namespace quorvane::core
