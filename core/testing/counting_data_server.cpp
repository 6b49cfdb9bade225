/*
 * Wraps another data server and counts each kind of call before forwarding it unchanged, so
 * results, error codes and debug texts are those of the inner server. The counters are plain
 * integers, so calls must not come from several threads at once.
 */
#include "core/testing/counting_data_server.h"

namespace quorvane::core::testing
{

int CountingDataServer::ExecuteSQL(const QString& s, int& e, const QString& c, QString& d)
{
    // Counted before the call, so a call that fails counts as well.
    ++executes;
    return inner_->ExecuteSQL(s, e, c, d);
}

QString CountingDataServer::GetNextTransactionNumber(const QString& s, int& e, const QString& c,
                                                     QString& d)
{
    ++numbers;
    return inner_->GetNextTransactionNumber(s, e, c, d);
}

std::optional<Recordset> CountingDataServer::ReturnRs(const QString& s, int& e, const QString& c,
                                                      QString& d)
{
    ++reads;
    return inner_->ReturnRs(s, e, c, d);
}

std::optional<Recordset> CountingDataServer::ExecSQLReturnRs(const QString& x, const QString& s,
                                                             int& e, const QString& c, QString& d)
{
    ++execReads;
    return inner_->ExecSQLReturnRs(x, s, e, c, d);
}

QDateTime CountingDataServer::ReturnTwoRs(const QString& s1, const QString& s2,
                                          std::optional<Recordset>& r1,
                                          std::optional<Recordset>& r2, int& e, const QString& c,
                                          QString& d)
{
    // Two queries, but a single call to the inner server, so it adds one to calls() and not two.
    ++twoReads;
    return inner_->ReturnTwoRs(s1, s2, r1, r2, e, c, d);
}

} // namespace quorvane::core::testing
