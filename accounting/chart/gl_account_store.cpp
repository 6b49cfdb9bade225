/*
 * Builds the SQL for one team's chart of accounts and runs it, sending each write together with
 * the list query that refreshes the caller's rows. A caller first builds a list statement, then
 * passes it to list(), insertAndList() or updateAndList(). Both writes go through writeAndList(),
 * which turns the call's status into a WriteOutcome and hands pending_ to the call. When the
 * answer is lost, settlePending() asks that same pending_ what became of the write, and the
 * remembered number tells the caller which account it concerned.
 */
#include "accounting/chart/gl_account_store.h"

#include "core/data/insert.h"
#include "core/data/request_envelope.h"
#include "core/data/server_call.h"
#include "core/data/unique_key_error.h"
#include "core/data/update.h"
#include "core/ui/grid_sort.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::accounting
{

using core::FieldValue;
using core::Recordset;
using core::SqlStatement;

namespace
{
const QString kTable = QStringLiteral("PostesGL");
const QString kReadStep = QStringLiteral("SelectGroups in cmdCreateGroup");

// The part as typed: LIKE's own characters and the escape character stand for themselves.
QString containsPattern(const QString& part)
{
    QString escaped;
    for (QChar c : part) {
        // The escape character has to be escaped as well, or a typed "!" would swallow the
        // character after it. A typed "5%!" becomes "%5!%!!%", which finds the literal text "5%!"
        // anywhere in the name. An empty part gives "%%", which matches every name that is not
        // NULL.
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}
} // namespace

QString GLAccountStore::stamp() const
{
    return core::FormatDateTimeSql(FieldValue(core::ServerNow(session_)));
}

SqlStatement GLAccountStore::listStatement(bool includeObsolete, const core::GridSort& sort) const
{
    QString sql = QStringLiteral("SELECT * FROM PostesGL WHERE NoOrganisme = ?");
    if (!includeObsolete)
        sql += QStringLiteral(" AND Obsolete = 0");
    // The ID after the sort keys gives rows of equal keys one order on both engines.
    sql += sort.orderBy({QStringLiteral("ID")});
    return SqlStatement(sql, {session_.CurrentTeam});
}

SqlStatement GLAccountStore::nameSearchStatement(const QString& part) const
{
    // The cut to 50 counts typed characters and comes before the escaping, so it can never split a
    // "!" from the character it protects.
    return SqlStatement(
        QStringLiteral("SELECT * FROM PostesGL WHERE NoOrganisme = ? AND Description LIKE ? "
                       "ESCAPE '!' ORDER BY PosteGL ASC, ID ASC"),
        {session_.CurrentTeam, containsPattern(core::TrimBlanks(part).left(50))});
}

SqlStatement GLAccountStore::insertStatement(const AccountWrite& a) const
{
    // Obsolete and SoldeInitial are left to their defaults: a new account is in use.
    return core::Insert(kTable, session_.CurrentTeam)
        .value(QStringLiteral("MachineID"), session_.SessionMachineID)
        .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .value(QStringLiteral("LastUpdatedDate"), stamp())
        .value(QStringLiteral("PosteGL"), a.number)
        .value(QStringLiteral("Code"), a.code)
        .value(QStringLiteral("GL_CAP"), a.payable)
        .value(QStringLiteral("GL_CAR"), a.receivable)
        .value(QStringLiteral("Type"), a.type)
        .value(QStringLiteral("PosteGLancien"), a.oldNumber)
        .value(QStringLiteral("NoAccumulateur"), a.accumulator)
        .value(QStringLiteral("Description"), a.name)
        .value(QStringLiteral("Commentaire"), a.comment)
        .statement();
}

SqlStatement GLAccountStore::updateStatement(qint64 id, const AccountWrite& a) const
{
    // Type and NoAccumulateur are never rewritten.
    core::Update up(kTable, session_.CurrentTeam);
    // These columns are rewritten on every update, so the caller must fill them in even when the
    // card left them alone; an empty code here replaces the stored one.
    up.set(QStringLiteral("Obsolete"), qint64(a.obsolete ? 1 : 0))
        .set(QStringLiteral("MachineID"), session_.SessionMachineID)
        .set(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .set(QStringLiteral("LastUpdatedDate"), stamp())
        .set(QStringLiteral("Code"), a.code)
        .set(QStringLiteral("GL_CAP"), a.payable)
        .set(QStringLiteral("GL_CAR"), a.receivable);
    if (a.numberChanged)
        up.set(QStringLiteral("PosteGL"), a.number);
    if (a.oldNumberChanged)
        up.set(QStringLiteral("PosteGLancien"), a.oldNumber);
    if (a.nameChanged)
        up.set(QStringLiteral("Description"), a.name);
    if (a.commentChanged)
        up.set(QStringLiteral("Commentaire"), a.comment);
    // This tests whether a balance was given, not whether it is zero: an amount of 0.00 is
    // written, while nullopt leaves the stored balance, or its absence, as it is.
    if (a.initialBalance)
        up.set(QStringLiteral("SoldeInitial"), a.initialBalance->toFieldValue());
    up.where(QStringLiteral("ID"), id);
    return up.statement();
}

std::optional<Recordset> GLAccountStore::list(const SqlStatement& listQuery)
{
    core::ServerCallRetry call(session_, kReadStep);
    auto rs = call.ReturnRs(listQuery);
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

WriteResult GLAccountStore::writeAndList(const SqlStatement& command, const SqlStatement& listQuery,
                                         const QString& step)
{
    core::ServerCallRetry call(session_, step);
    // A number taken meanwhile is not worth another try.
    call.endTriesOn(core::IsUniqueKeyViolation);
    WriteResult result;
    result.list = call.ExecSQLReturnRs(command, listQuery, pending_);
    // The lost answer is tested first, because no other verdict can be relied on then. The
    // duplicate test comes before the general failure so that the caller can tell a taken number
    // from other errors. Written needs both a good status and the rows read back.
    if (call.status().outcomeUnknown)
        result.outcome = WriteOutcome::Unknown;
    else if (core::IsUniqueKeyViolation(call.status().debugInfo))
        result.outcome = WriteOutcome::Duplicate;
    else
        result.outcome = call.ok() && result.list ? WriteOutcome::Written : WriteOutcome::Failed;
    // Rows leave here only with Written, so a caller never shows a list beside a failed or
    // undecided write.
    if (result.outcome != WriteOutcome::Written)
        result.list.reset();
    return result;
}

WriteResult GLAccountStore::insertAndList(const AccountWrite& account,
                                          const SqlStatement& listQuery)
{
    WriteResult r = writeAndList(insertStatement(account), listQuery, QStringLiteral("cmdNouveau"));
    // Set whatever the outcome, so these two describe the last attempted write and matter only
    // while writePending() holds. Settle an earlier pending write before calling this, or its
    // number is overwritten.
    pendingNumber_ = account.number;
    pendingAdded_ = true;
    return r;
}

WriteResult GLAccountStore::updateAndList(qint64 id, const AccountWrite& account,
                                          const SqlStatement& listQuery)
{
    WriteResult r =
        writeAndList(updateStatement(id, account), listQuery, QStringLiteral("cmdSave"));
    pendingNumber_ = account.number;
    pendingAdded_ = false;
    return r;
}

WriteResult GLAccountStore::settlePending()
{
    WriteResult result;
    // Only Stored brings rows, those kept by pending_. The remembered number and added flag are
    // not cleared here, so the caller can still read them after settling.
    switch (pending_.settleFirst(session_, QStringLiteral("cmdSave"))) {
    case core::PendingSave::Settled::StillUnknown:
        result.outcome = WriteOutcome::Unknown;
        break;
    case core::PendingSave::Settled::Stored:
        result.outcome = WriteOutcome::Written;
        result.list = pending_.storedRows();
        break;
    case core::PendingSave::Settled::NotStored:
        result.outcome = WriteOutcome::Failed;
        break;
    }
    return result;
}

} // namespace quorvane::accounting
