/*
 * Replays a script of expected calls in strict order and keeps a record of what was called. Each
 * of the five operations turns its text into a SqlBatch, hands it to take() and unpacks the
 * answer, or reports kUnexpected when there is none. take() owns the shared state: a cursor into
 * script_ that moves only on a match, and the calls_ list. A test fills the script with expect()
 * first, runs its logic, then looks at remaining() and unexpected().
 */
#include "core/testing/fake_data_server.h"

#include "core/data/request_envelope.h"

#include <algorithm>

namespace quorvane::core::testing
{

namespace
{
const QString kUnexpected = QStringLiteral("unexpected call");
} // namespace

SqlBatch DecodeEnvelope(const QString& envelope)
{
    // Only the first ";;" counts: "abc;;BODY" has it at 3, so decoding starts at 5 with "BODY".
    // Text without it is decoded whole.
    const qsizetype at = envelope.indexOf(QLatin1String(";;"));
    return DecodeBody(at < 0 ? envelope : envelope.mid(at + 2));
}

FakeDataServer& FakeDataServer::expect(Op op, const QString& textContains)
{
    return expect(op, textContains, Answer());
}

FakeDataServer& FakeDataServer::expect(Op op, const QString& textContains, Answer answer,
                                       std::optional<QList<FieldValue>> params)
{
    script_.push_back({op, textContains, std::move(params), std::move(answer)});
    return *this;
}

int FakeDataServer::unexpected() const
{
    return int(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.expected; }));
}

// Compares the call with the expectation at next_ alone, so a call made too early fails even if a
// later entry would fit. A mismatch leaves the cursor in place, and the right call can still match
// afterwards. The pointer returned leads into script_, so it must be used before another expect()
// can grow that vector.
const FakeDataServer::Answer* FakeDataServer::take(Op op, const SqlBatch& statements)
{
    Call call{op, statements, false};
    const Answer* answer = nullptr;
    if (next_ < script_.size()) {
        const Expectation& e = script_[next_];
        // An empty batch never matches, not even an empty fragment. Of a longer batch only the
        // first statement is compared; the rest is just recorded.
        const bool textMatches = !statements.isEmpty() && statements.first().text.contains(
                                                              e.textContains, Qt::CaseInsensitive);
        // Unset params accept whatever values are bound, while an empty list demands that none
        // are.
        const bool paramsMatch =
            !e.params || (!statements.isEmpty() && statements.first().params == *e.params);
        if (e.op == op && textMatches && paramsMatch) {
            call.expected = true;
            answer = &e.answer;
            ++next_;
        }
    }
    calls_.push_back(std::move(call));
    return answer;
}

int FakeDataServer::ExecuteSQL(const QString& strSQL, int& ElapsedMSec, const QString&,
                               QString& DebugInfo)
{
    const Answer* a = take(Op::ExecuteSQL, DecodeEnvelope(strSQL));
    DebugInfo = a ? a->result : kUnexpected;
    // A null answer has put kUnexpected in DebugInfo, so this return also keeps the code below
    // from dereferencing it.
    if (DebugInfo != QLatin1String("OK"))
        return -2;
    ElapsedMSec = 1;
    return a->rowsAffected;
}

QString FakeDataServer::GetNextTransactionNumber(const QString& strParms, int& ElapsedMSec,
                                                 const QString&, QString& DebugInfo)
{
    // The parameters are not an envelope, so they become the statement's text undecoded.
    const Answer* a = take(Op::GetNextTransactionNumber, SqlBatch{SqlStatement(strParms)});
    DebugInfo = a ? a->result : kUnexpected;
    if (DebugInfo != QLatin1String("OK"))
        return QString();
    ElapsedMSec = 1;
    return a->transactionNumber;
}

std::optional<Recordset> FakeDataServer::ReturnRs(const QString& strSQL, int& ElapsedMSec,
                                                  const QString&, QString& DebugInfo)
{
    const Answer* a = take(Op::ReturnRs, DecodeEnvelope(strSQL));
    DebugInfo = a ? a->result : kUnexpected;
    if (DebugInfo != QLatin1String("OK"))
        return std::nullopt;
    ElapsedMSec = 1;
    // An unset rs1 turns into an empty Recordset, which leaves nullopt to mean failure only.
    return a->rs1 ? a->rs1 : Recordset();
}

std::optional<Recordset> FakeDataServer::ExecSQLReturnRs(const QString& execSQL,
                                                         const QString& rsetSQL, int& ElapsedMSec,
                                                         const QString&, QString& DebugInfo)
{
    SqlBatch both = DecodeEnvelope(execSQL);
    // The joined batch starts with the exec statements, so the expectation is matched against the
    // first of those.
    both.append(DecodeEnvelope(rsetSQL));
    const Answer* a = take(Op::ExecSQLReturnRs, both);
    DebugInfo = a ? a->result : kUnexpected;
    if (DebugInfo != QLatin1String("OK"))
        return std::nullopt;
    ElapsedMSec = 1;
    return a->rs1 ? a->rs1 : Recordset();
}

QDateTime FakeDataServer::ReturnTwoRs(const QString& strSQL1, const QString& strSQL2,
                                      std::optional<Recordset>& RSet1,
                                      std::optional<Recordset>& RSet2, int& ElapsedMSec,
                                      const QString&, QString& DebugInfo)
{
    SqlBatch both = DecodeEnvelope(strSQL1);
    both.append(DecodeEnvelope(strSQL2));
    const Answer* a = take(Op::ReturnTwoRs, both);
    DebugInfo = a ? a->result : kUnexpected;
    // On failure RSet1 and RSet2 keep what the caller had in them.
    if (DebugInfo != QLatin1String("OK"))
        return ZeroDateTime();
    ElapsedMSec = 1;
    RSet1 = a->rs1 ? a->rs1 : Recordset();
    RSet2 = a->rs2 ? a->rs2 : Recordset();
    return a->serverTime;
}

} // namespace quorvane::core::testing
