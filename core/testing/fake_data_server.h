#pragma once

#include "core/data/data_server.h"
#include "core/data/sql_statement.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace quorvane::core::testing
{

// A DataServer that answers from a script, for logic tests without a database. Each expected
// call names its operation, a fragment of text that its first statement must hold, optionally the
// values bound to that statement, and the canned answer. Every call is recorded with its
// decoded statements. A call that does not match the next expectation (or comes after the end
// of the script) fails with the text "unexpected call", so the logic under test sees a database
// failure, and unexpected() tells the test.
class FakeDataServer : public DataServer
{
public:
    enum class Op { ExecuteSQL, GetNextTransactionNumber, ReturnRs, ExecSQLReturnRs, ReturnTwoRs };

    struct Answer {
        // "OK", or the error text that DebugInfo carries back.
        QString result = QStringLiteral("OK");
        int rowsAffected = 0;
        std::optional<Recordset> rs1;
        std::optional<Recordset> rs2;
        QString transactionNumber;
        QDateTime serverTime = QDateTime(QDate(2024, 5, 1), QTime(9, 0));
    };
    struct Expectation {
        Op op;
        QString textContains;
        std::optional<QList<FieldValue>> params;
        Answer answer;
    };
    struct Call {
        Op op;
        SqlBatch statements; // a two-statement operation: both, in order
        bool expected = false;
    };

    // Adds an expectation; its answer is OK with no rows unless set.
    FakeDataServer& expect(Op op, const QString& textContains);
    FakeDataServer& expect(Op op, const QString& textContains, Answer answer,
                           std::optional<QList<FieldValue>> params = std::nullopt);

    const std::vector<Call>& calls() const { return calls_; }
    // Expectations not yet met.
    int remaining() const { return int(script_.size() - next_); }
    // Calls that matched no expectation.
    int unexpected() const;

    int ExecuteSQL(const QString& strSQL, int& ElapsedMSec, const QString& ContactNumber,
                   QString& DebugInfo) override;
    QString GetNextTransactionNumber(const QString& strParms, int& ElapsedMSec,
                                     const QString& ContactNumber, QString& DebugInfo) override;
    std::optional<Recordset> ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                      const QString& ContactNumber, QString& DebugInfo) override;
    std::optional<Recordset> ExecSQLReturnRs(const QString& execSQL, const QString& rsetSQL,
                                             int& ElapsedMSec, const QString& ContactNumber,
                                             QString& DebugInfo) override;
    QDateTime ReturnTwoRs(const QString& strSQL1, const QString& strSQL2,
                          std::optional<Recordset>& RSet1, std::optional<Recordset>& RSet2,
                          int& ElapsedMSec, const QString& ContactNumber,
                          QString& DebugInfo) override;

private:
    // Records the call; the matching expectation's answer, or nullptr.
    const Answer* take(Op op, const SqlBatch& statements);

    std::vector<Expectation> script_;
    size_t next_ = 0;
    std::vector<Call> calls_;
};

// The statements of an envelope whose body is not scrambled ("LAN" mode): what follows the
// request prefix's ";;".
SqlBatch DecodeEnvelope(const QString& envelope);

} // namespace quorvane::core::testing
