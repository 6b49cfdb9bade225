#pragma once

#include "core/data/data_server.h"

#include <memory>

namespace quorvane::core::testing
{

// The real data access, with a count of the calls of each kind that reach it: a test of how
// many round trips a window makes.
class CountingDataServer : public DataServer
{
public:
    explicit CountingDataServer(std::shared_ptr<DataServer> inner) : inner_(std::move(inner)) {}

    int executes = 0;
    int numbers = 0;
    int reads = 0;
    int execReads = 0;
    int twoReads = 0;
    int calls() const { return executes + numbers + reads + execReads + twoReads; }
    void reset() { executes = numbers = reads = execReads = twoReads = 0; }

    int ExecuteSQL(const QString& s, int& e, const QString& c, QString& d) override;
    QString GetNextTransactionNumber(const QString& s, int& e, const QString& c,
                                     QString& d) override;
    std::optional<Recordset> ReturnRs(const QString& s, int& e, const QString& c,
                                      QString& d) override;
    std::optional<Recordset> ExecSQLReturnRs(const QString& x, const QString& s, int& e,
                                             const QString& c, QString& d) override;
    QDateTime ReturnTwoRs(const QString& s1, const QString& s2, std::optional<Recordset>& r1,
                          std::optional<Recordset>& r2, int& e, const QString& c,
                          QString& d) override;

private:
    std::shared_ptr<DataServer> inner_;
};

} // namespace quorvane::core::testing
