#include "core/data/transaction_guard.h"

#include <QSqlQuery>

namespace quorvane::core
{

TransactionGuard::TransactionGuard(QSqlDatabase db, Engine engine)
    : db_(std::move(db)), engine_(engine)
{
    if (engine_ == Engine::Sqlite) {
        active_ = exec("BEGIN IMMEDIATE");
    } else {
        active_ = db_.transaction();
        if (!active_)
            error_ = db_.lastError();
    }
}

TransactionGuard::~TransactionGuard()
{
    rollback();
}

bool TransactionGuard::commit()
{
    if (!active_)
        return false;
    bool ok;
    if (engine_ == Engine::Sqlite) {
        ok = exec("COMMIT");
    } else {
        ok = db_.commit();
        if (!ok)
            error_ = db_.lastError();
    }
    if (ok)
        active_ = false;
    return ok;
}

void TransactionGuard::rollback()
{
    if (!active_)
        return;
    active_ = false;
    if (engine_ == Engine::Sqlite)
        exec("ROLLBACK");
    else
        db_.rollback();
}

bool TransactionGuard::exec(const char* sql)
{
    QSqlQuery q(db_);
    if (q.exec(QString::fromLatin1(sql)))
        return true;
    error_ = q.lastError();
    return false;
}

} // namespace quorvane::core
