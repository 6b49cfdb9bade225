#pragma once

#include "core/data/engine.h"
#include "core/data/engine_error.h"
#include "core/data/recordset.h"
#include "core/data/row_sink.h"
#include "core/data/sql_statement.h"

#include <QStringList>
#include <chrono>

namespace quorvane::core
{

// One open connection to one engine, as the data road uses it: statements with "?"
// placeholders and bound values (kept prepared per connection), rows decoded once into a
// Recordset, and every failure as the engine's own code and message in error().
class EngineConnection
{
public:
    virtual ~EngineConnection() = default;

    virtual Engine engine() const = 0;

    // Runs one statement; the rows it affected in *rows.
    virtual bool exec(const SqlStatement& statement, int* rows = nullptr) = 0;
    // Runs one query into out (its columns and rows).
    virtual bool query(const SqlStatement& statement, Recordset& out) = 0;
    // Runs two queries, in one exchange where the engine allows; on a failure failedAt is the
    // failing one (0 or 1), whose error is in error(), and the second is not kept.
    virtual bool queryTwo(const SqlStatement& first, const SqlStatement& second,
                          Recordset& firstOut, Recordset& secondOut, int& failedAt)
    {
        failedAt = 0;
        if (!query(first, firstOut))
            return false;
        failedAt = 1;
        return query(second, secondOut);
    }
    // Runs the statements in order and stops at the first failure, whose position (from 0) is
    // then in failedAt; the rows the last one affected in lastRows.
    virtual bool execBatch(const SqlBatch& batch, int& lastRows, int& failedAt);
    // Runs a batch inside the open transaction and commits it when every statement worked, in
    // as few exchanges with the engine as it allows (on PostgreSQL one, with the beginning).
    // False when a statement failed (failedAt as for execBatch, nothing committed), when the
    // commit failed (failedAt -1), or when the transaction could not begin (failedAt
    // kTransactionNotBegun, for an engine that begins with the first statement).
    virtual bool execBatchThenCommit(const SqlBatch& batch, int& lastRows, int& failedAt);
    static constexpr int kTransactionNotBegun = -2;
    // A text without values that is not kept prepared (transaction control, schema work).
    virtual bool execText(const QString& sql) = 0;
    // The columns of a table of the connection's database, as the engine names them; empty
    // when there is no such table.
    virtual QStringList columnsOf(const QString& table) = 0;
    // The link to the engine is gone: the connection must be dropped and opened again.
    virtual bool isBroken() = 0;
    // Starts the time a call may wait on locks and on the engine.
    virtual void startCall() {}
    // Undoes what a call may have changed in the connection's session (settings, role, temporary
    // tables, locks held for the session) before the connection serves another caller. The
    // reset is sent as the call ends and its outcome read when the connection is taken again,
    // so that the engine's work on it is not part of the call's time; either is false when the
    // reset failed and the connection must be closed instead.
    virtual bool startResetSession() { return true; }
    virtual bool finishResetSession() { return true; }

    // The largest result a query may build (its values and texts, about as they travel); a
    // larger one fails with kAnswerTooLarge before it is read whole.
    void setAnswerLimit(size_t bytes) { answerLimitBytes_ = bytes; }
    static constexpr const char* kAnswerTooLarge = "-4";

    const EngineError& error() const { return error_; }

    // Told of the rows of this connection's queries while they are read; none when null.
    void setRowSink(RowSink* sink) { rowSink_ = sink; }

protected:
    // Before a query's first row, and after each whole row: the sink hears of the rows a piece
    // (about as much as the answer limit counts) at a time.
    void startRows() { rowPieceEnd_ = kRowPieceBytes; }
    void rowRead(const Recordset& rs)
    {
        if (rowSink_ && answerBytes(rs) >= rowPieceEnd_) {
            rowSink_->rowsRead(rs);
            rowPieceEnd_ = answerBytes(rs) + kRowPieceBytes;
        }
    }
    static constexpr size_t kRowPieceBytes = 128 * 1024;

    bool answerTooLarge(const Recordset& rs) const { return answerBytes(rs) > answerLimitBytes_; }
    // About what a result's values and texts take as they travel.
    static size_t answerBytes(const Recordset& rs) { return rs.textBytes() + rs.valueCount() * 8; }
    void failAnswerTooLarge();

    EngineError error_;
    size_t answerLimitBytes_ = size_t(-1);
    RowSink* rowSink_ = nullptr;
    size_t rowPieceEnd_ = kRowPieceBytes;
};

} // namespace quorvane::core
