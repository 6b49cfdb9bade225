/*
 * Passes each call with its arguments to a wrapped DataServer and returns that server's result.
 * Out parameters travel on as references, so the wrapped server writes straight into the caller's
 * variables. The shared pointer is the only state held here.
 */
#pragma once

#include "core/data/data_server.h"

#include <memory>
#include <utility>

namespace quorvane::core::testing
{

// A DataServer that hands every call to another one: the base of a test's data access that
// changes one call (fails it, loses its reply) and leaves the others as the real engine answers.
class ForwardingDataServer : public DataServer
{
public:
    // Shares ownership, so the wrapped server lives at least as long as this object. It must not
    // be null, since the methods dereference it directly.
    explicit ForwardingDataServer(std::shared_ptr<DataServer> inner) : inner_(std::move(inner)) {}

    // The batch goes over whole: the wrapped server runs it by its own methods, so a derived class
    // that overrides only ExecuteSQL does not see these statements.
    int ExecuteBatch(const SessionState& session, const SqlBatch& batch, int& ms,
                     const QString& contact, QString& debug) override
    {
        return inner_->ExecuteBatch(session, batch, ms, contact, debug);
    }
    int ExecuteSQL(const QString& sql, int& ms, const QString& contact, QString& debug) override
    {
        return inner_->ExecuteSQL(sql, ms, contact, debug);
    }
    QString GetNextTransactionNumber(const QString& parms, int& ms, const QString& contact,
                                     QString& debug) override
    {
        return inner_->GetNextTransactionNumber(parms, ms, contact, debug);
    }
    std::optional<Recordset> ReturnRs(const QString& sql, int& ms, const QString& contact,
                                      QString& debug) override
    {
        return inner_->ReturnRs(sql, ms, contact, debug);
    }
    std::optional<Recordset> ExecSQLReturnRs(const QString& exec, const QString& query, int& ms,
                                             const QString& contact, QString& debug) override
    {
        return inner_->ExecSQLReturnRs(exec, query, ms, contact, debug);
    }
    // Reports on the wrapped server's commands; a call that a derived class answers by itself
    // leaves no trace here.
    bool LastCommandCommitted() const override { return inner_->LastCommandCommitted(); }
    QDateTime ReturnTwoRs(const QString& a, const QString& b, std::optional<Recordset>& ra,
                          std::optional<Recordset>& rb, int& ms, const QString& contact,
                          QString& debug) override
    {
        return inner_->ReturnTwoRs(a, b, ra, rb, ms, contact, debug);
    }

protected:
    DataServer& inner() { return *inner_; }

private:
    std::shared_ptr<DataServer> inner_;
};

} // namespace quorvane::core::testing
