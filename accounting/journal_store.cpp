/*
 * Reads the chart of accounts for journal entry, and turns an entry into TrxDetail rows and back.
 * Posting runs in steps: reserveNumber gives the number, postStatements builds one insert per line
 * without touching the database, and post sends the batch. The entry and its reversal share the
 * number, and RecordType alone tells their rows apart, which is what readEntry relies on. The
 * methods work for session_.CurrentTeam, and the two reads return nullopt when the call fails or
 * brings no recordset.
 */
#include "accounting/journal_store.h"

#include "core/data/insert.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::accounting
{

using core::FieldValue;
using core::SqlStatement;

namespace
{
// readEntry spells this table name out in its SQL text, so the two must change together.
const QString kTrxDetail = QStringLiteral("TrxDetail");

// A date box's "yyyy-mm-dd" as the lines store it: the date at midnight.
QString midnight(const QString& date)
{
    // The text is not checked: an empty date would give " 00:00:00", so a reversal date is passed
    // only when the reversed flag holds.
    return date + QStringLiteral(" 00:00:00");
}
} // namespace

std::optional<QList<JournalAccount>> JournalStore::readAccounts()
{
    core::ServerCallRetry call(session_, QStringLiteral("SelectGroups in cmdCreateGroup"));
    const auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT PosteGL, Description, Type, Code, quor_now() AS ServerConnectTime "
                       "FROM PostesGL WHERE NoOrganisme = ? AND Obsolete = 0 ORDER BY PosteGL ASC"),
        {session_.CurrentTeam}));
    if (!call.ok() || !rs)
        return std::nullopt;
    core::SyncServerClock(session_, *rs);
    QList<JournalAccount> accounts;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const core::RowReader row(*rs, r);
        JournalAccount a{row.text(QStringLiteral("PosteGL")),
                         row.text(QStringLiteral("Description")), row.text(QStringLiteral("Type")),
                         row.text(QStringLiteral("Code"))};
        // The filter runs on the rows already read, so the list can be shorter than the result; an
        // empty list is a valid answer, unlike nullopt.
        if (ListedInJournal(a.code))
            accounts << a;
    }
    return accounts;
}

QString JournalStore::reserveNumber()
{
    // The account ledgers find journal lines by a Transaction_Number that begins with this same
    // letter G.
    core::ServerCallRetry call(session_, QStringLiteral("GetNext GLNumber"));
    return call.GetNextTransactionNumber(QStringLiteral("G"), session_.CurrentTeam);
}

core::SqlBatch JournalStore::postStatements(const QString& shortNumber,
                                            const JournalEntryHeader& header,
                                            const JournalLines& lines, const QDateTime& stamp) const
{
    const bool reversed = !header.reversalDate.isEmpty();
    // Formatted once, so that every row of the batch carries the same LastUpdatedDate.
    const QString stampText = core::FormatDateTimeSql(FieldValue(stamp));
    core::SqlBatch batch;
    const auto row = [&](const JournalLine& l, bool reversal) {
        // A reversal takes the line back: its debit becomes a credit and its credit a debit.
        const core::Money debit = reversal ? l.credit() : l.debit();
        const core::Money credit = reversal ? l.debit() : l.credit();
        core::Insert ins(kTrxDetail, session_.CurrentTeam);
        ins.value(QStringLiteral("RecordType"),
                  reversal ? QStringLiteral("GL reversed") : QStringLiteral("GL"))
            .value(QStringLiteral("Line_Number"), qint64(l.lineNumber))
            .value(QStringLiteral("DebitAmount"), debit.toFieldValue())
            .value(QStringLiteral("CreditAmount"), credit.toFieldValue())
            .value(QStringLiteral("MachineID"), session_.SessionMachineID)
            .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
            .value(QStringLiteral("LastUpdatedDate"), stampText)
            .value(QStringLiteral("Reference"), shortNumber)
            .value(QStringLiteral("Transaction_Number"), shortNumber)
            // Trimmed and cut to its 250 characters by the column.
            .value(QStringLiteral("Description1"), header.description)
            .value(QStringLiteral("EffectiveDate"),
                   midnight(reversal ? header.reversalDate : header.entryDate));
        // Each row points at the other's date: the entry holds the reversal's, the reversal the
        // entry's.
        if (reversed)
            ins.value(QStringLiteral("ReversedDate"),
                      midnight(reversal ? header.entryDate : header.reversalDate));
        // Accounts are swapped together with the amounts, so an amount stays with its account and
        // only changes side: 100 debited to account 1000 becomes 100 credited to 1000.
        ins.value(QStringLiteral("DebitGLAccount"), reversal ? l.creditAccount : l.debitAccount)
            .value(QStringLiteral("CreditGLAccount"), reversal ? l.debitAccount : l.creditAccount)
            .value(QStringLiteral("Succursale"), l.lineBranch);
        batch << ins.statement();
    };
    for (const JournalLine& l : lines.lines())
        row(l, false);
    // Three lines with a reversal date give six inserts, the entry's three first.
    if (reversed)
        for (const JournalLine& l : lines.lines())
            row(l, true);
    return batch;
}

bool JournalStore::post(const core::SqlBatch& batch)
{
    core::ServerCallRetry call(session_, QStringLiteral("Add Members in cmdCreateGroup"));
    call.ExecuteSQL(batch);
    return call.ok();
}

std::optional<core::Recordset> JournalStore::readEntry(const QString& number)
{
    core::ServerCallRetry call(session_, QStringLiteral("SelectGroups in cmdCreateGroup"));
    auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT * FROM TrxDetail WHERE NoOrganisme = ? AND Transaction_Number = ? "
                       "AND RecordType = 'GL' ORDER BY Line_Number ASC, ID ASC"),
        {session_.CurrentTeam, number}));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

} // namespace quorvane::accounting
