/*
 * Reads the accounts a team may post to, reserves entry numbers, and writes and reads back journal
 * entries in TrxDetail. Building and sending are separate: postStatements turns a header and its
 * lines into a batch without touching the server, and post sends that batch as one save. When the
 * answer to a save is lost, post leaves it in pending_ and keeps the entry's number, and
 * settlePending must find out what became of it before anything else is posted. If the entry turns
 * out to be stored, the next batch has to be built with replacing set, so that its rows take the
 * place of the old ones. That state lasts until forgetPending clears it.
 */
#include "accounting/journal/journal_store.h"

#include "accounting/ledgers/account_ledger_rows.h"

#include "core/data/document_tables.h"
#include "core/data/insert.h"
#include "core/data/row_reader.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "core/values/write_refusal.h"

#include <utility>
#include <vector>

namespace quorvane::accounting
{

using core::FieldValue;
using core::SqlStatement;

namespace
{
// Serves the schema lookup and the Insert; the DELETE and SELECT below spell the table name in
// their own text, so a change here must be made there too.
const QString kTrxDetail = QStringLiteral("TrxDetail");

// A date box's "yyyy-mm-dd" as the lines store it: the date at midnight.
QString midnight(const QString& date)
{
    return date + QStringLiteral(" 00:00:00");
}
} // namespace

// An empty list is a good answer without any listed account, while nullopt means that the call
// failed; callers must keep the two apart.
std::optional<QList<JournalAccount>> JournalStore::readAccounts()
{
    core::ServerCallRetry call(session_, QStringLiteral("SelectGroups in cmdCreateGroup"));
    const auto rs = call.ReturnRs(SqlStatement(
        QStringLiteral("SELECT PosteGL, Description, Type, Code, quor_now() AS ServerConnectTime "
                       "FROM PostesGL WHERE NoOrganisme = ? AND Obsolete = 0 ORDER BY PosteGL ASC"),
        {session_.CurrentTeam}));
    if (!call.ok() || !rs)
        return std::nullopt;
    // The query selects the server's time beside the accounts, so the clock is set from this same
    // answer without a second call.
    core::SyncServerClock(session_, *rs);
    QList<JournalAccount> accounts;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const core::RowReader row(*rs, r);
        JournalAccount a{row.text(QStringLiteral("PosteGL")),
                         row.text(QStringLiteral("Description")), row.text(QStringLiteral("Type")),
                         row.text(QStringLiteral("Code"))};
        // The query filters by team and Obsolete alone; the choice by account code is made here.
        if (ListedInJournal(a.code))
            accounts << a;
    }
    return accounts;
}

bool HasJournalEntriesRight(const core::SessionState& session)
{
    // The mask leaves a single bit pattern, and any non-zero result converts to true.
    return core::ReadRightsChar(
               core::PermissionAt(session.UserPermissions, core::kAccountingPosition),
               core::RightsField::Accounting) &
           core::kAccountingJournalEntries;
}

bool MayPostJournalEntries(const core::SessionState& session)
{
    return core::WriteRefusalFor(session, HasJournalEntriesRight(session)) ==
           core::WriteRefusal::None;
}

QString JournalStore::reserveNumber()
{
    // Checked before the call, so that a user who may not post takes no number from the sequence.
    if (!MayPostJournalEntries(session_))
        return QString();
    core::ServerCallRetry call(session_, QStringLiteral("GetNext GLNumber"));
    return call.GetNextTransactionNumber(QStringLiteral("G"), session_.CurrentTeam);
}

// Sends nothing; the result is meant for post, which refuses the empty batch returned for lines
// that cannot be held. With three lines, a reversal date and replacing set, the batch has seven
// statements: one DELETE, three "GL" rows and three "GL reversed" rows.
core::SqlBatch JournalStore::postStatements(const QString& shortNumber,
                                            const JournalEntryHeader& header,
                                            const JournalLines& lines, const QDateTime& stamp,
                                            bool replacing) const
{
    // What the entry cannot hold is never written: no line is posted clamped or wrapped.
    if (!lines.held())
        return {};
    // This one flag decides the ReversedDate column, its value in each row and the second pass
    // over the lines. The three must agree, or the values no longer match the placeholders.
    const bool reversed = !header.reversalDate.isEmpty();
    // The row lambda below pushes its values in exactly this order, after the team. Binding goes
    // by position, so a column added or moved here must be added or moved there as well.
    QStringList columns{QStringLiteral("RecordType"),         QStringLiteral("Line_Number"),
                        QStringLiteral("DebitAmount"),        QStringLiteral("CreditAmount"),
                        QStringLiteral("MachineID"),          QStringLiteral("LastUpdatedBy"),
                        QStringLiteral("LastUpdatedDate"),    QStringLiteral("Reference"),
                        QStringLiteral("Transaction_Number"), QStringLiteral("Description1"),
                        QStringLiteral("EffectiveDate")};
    if (reversed)
        columns << QStringLiteral("ReversedDate");
    columns << QStringLiteral("DebitGLAccount") << QStringLiteral("CreditGLAccount")
            << QStringLiteral("Succursale");
    // Every row of a posting names the same columns: Insert builds the statement once, and each
    // row binds its own values under that text, in the order Insert names the columns (the team
    // first), each fitted to its column as Insert fits it. The values all rows share are fitted
    // once.
    const core::TableDecl table = core::Schema::instance().require(kTrxDetail);
    core::Insert named(kTrxDetail, session_.CurrentTeam);
    // The nulls only make Insert name the columns; the statement's text is taken from it and its
    // values are dropped.
    for (const QString& c : columns)
        named.value(c, FieldValue::null());
    const QString text = named.statement().text;
    const auto fit = [&](const char* column, const FieldValue& v) {
        return table.requireColumn(QLatin1String(column)).fit(v);
    };
    const FieldValue team = table.requireColumn(table.teamColumn).fit(session_.CurrentTeam);
    // This pair and the two date pairs below are indexed by the reversal flag: 0 for the entry's
    // own row, 1 for the row that takes it back.
    const FieldValue kinds[2] = {fit("RecordType", QStringLiteral("GL")),
                                 fit("RecordType", QStringLiteral("GL reversed"))};
    const FieldValue machine = fit("MachineID", session_.SessionMachineID);
    const FieldValue user = fit("LastUpdatedBy", session_.CurrentUserID);
    const FieldValue stampText = fit("LastUpdatedDate", core::FormatDateTimeSql(FieldValue(stamp)));
    const FieldValue reference = fit("Reference", shortNumber);
    // Also bound by the DELETE, so the number it looks for is fitted the same way as the number
    // the rows are stored with.
    const FieldValue number = fit("Transaction_Number", shortNumber);
    // Trimmed and cut to its 250 characters by the column.
    const FieldValue description = fit("Description1", header.description);
    // An entry of 2024-03-31 reversed on 2024-04-01 gives "GL" rows effective 2024-03-31 with
    // ReversedDate 2024-04-01, and "GL reversed" rows with the two dates exchanged. Without a
    // reversal date the values made from it are still computed here, but no row binds them.
    const FieldValue effective[2] = {fit("EffectiveDate", midnight(header.entryDate)),
                                     fit("EffectiveDate", midnight(header.reversalDate))};
    const FieldValue reversedOn[2] = {fit("ReversedDate", midnight(header.reversalDate)),
                                      fit("ReversedDate", midnight(header.entryDate))};
    // The columns each row fills with its own values.
    const core::ColumnDecl& lineNumber = table.requireColumn(QStringLiteral("Line_Number"));
    const core::ColumnDecl& debitAmount = table.requireColumn(QStringLiteral("DebitAmount"));
    const core::ColumnDecl& creditAmount = table.requireColumn(QStringLiteral("CreditAmount"));
    const core::ColumnDecl& debitAccount = table.requireColumn(QStringLiteral("DebitGLAccount"));
    const core::ColumnDecl& creditAccount = table.requireColumn(QStringLiteral("CreditGLAccount"));
    const core::ColumnDecl& branch = table.requireColumn(QStringLiteral("Succursale"));

    core::SqlBatch batch;
    // One row per line, or two with a reversal, and one more place for the DELETE.
    batch.reserve(lines.count() * (reversed ? 2 : 1) + 1);
    // An entry stored under its number whose answer was lost is posted again as a whole: its
    // rows are replaced in the same transaction.
    if (replacing)
        batch << SqlStatement(QStringLiteral("DELETE FROM TrxDetail WHERE %1 AND RecordType IN "
                                             "('GL', 'GL reversed')")
                                  .arg(core::DocumentLinesCondition()),
                              {team, number});
    // The amounts arrive already in the order they are stored, whereas the accounts are exchanged
    // in here by the flag. A reversal needs both: a line debiting account 1000 by 50.00 becomes
    // one with 1000 as credit account and 50.00 as credit amount.
    const auto row = [&](const JournalLine& l, core::Money debit, core::Money credit,
                         bool reversal) {
        QList<FieldValue> values;
        values.reserve(columns.size() + 1);
        values << team << kinds[reversal] << lineNumber.fit(qint64(l.lineNumber))
               << debitAmount.fit(debit.toFieldValue()) << creditAmount.fit(credit.toFieldValue())
               << machine << user << stampText << reference << number << description
               << effective[reversal];
        if (reversed)
            values << reversedOn[reversal];
        values << debitAccount.fit(reversal ? l.creditAccount : l.debitAccount)
               << creditAccount.fit(reversal ? l.debitAccount : l.creditAccount)
               << branch.fit(l.lineBranch);
        batch << SqlStatement(text, std::move(values));
    };
    // Keeps each line's two amounts from the first pass, at the same index as the line, so the
    // reversal uses the very values that were posted.
    std::vector<std::pair<core::Money, core::Money>> amounts;
    amounts.reserve(size_t(lines.count()));
    for (const JournalLine& l : lines.lines()) {
        amounts.emplace_back(l.debit(), l.credit());
        row(l, amounts.back().first, amounts.back().second, false);
    }
    // A reversal takes the line back: its debit becomes a credit and its credit a debit.
    if (reversed)
        for (int i = 0; i < lines.count(); ++i)
            row(lines.lines()[i], amounts[size_t(i)].second, amounts[size_t(i)].first, true);
    return batch;
}

bool JournalStore::post(const core::SqlBatch& batch, const QString& number)
{
    // Cleared before the checks, so that a post refused below does not still report the unknown
    // outcome of an earlier one.
    outcomeUnknown_ = false;
    if (!MayPostJournalEntries(session_) || batch.isEmpty())
        return false;
    core::ServerCallRetry call(session_, QStringLiteral("Add Members in cmdCreateGroup"));
    // Handing over pending_ is what lets settlePending ask later about a save whose answer was
    // lost.
    call.ExecuteSQL(batch, pending_);
    outcomeUnknown_ = call.status().outcomeUnknown;
    // A plain success or failure leaves entryNumber_ as it was.
    if (outcomeUnknown_)
        entryNumber_ = number;
    return call.ok();
}

JournalStore::Settled JournalStore::settlePending()
{
    switch (pending_.settleFirst(session_, QStringLiteral("Add Members in cmdCreateGroup"))) {
    case core::PendingSave::Settled::StillUnknown:
        return Settled::StillUnknown;
    case core::PendingSave::Settled::Stored:
        // Stays set until forgetPending, so the caller can tell that the next batch must replace
        // rows.
        entryStored_ = true;
        return Settled::Stored;
    // The number is kept, so the entry can be posted again under it.
    case core::PendingSave::Settled::NotStored:
        break;
    }
    return Settled::NotStored;
}

std::optional<core::Recordset> JournalStore::readEntry(const QString& number)
{
    core::ServerCallRetry call(session_, QStringLiteral("SelectGroups in cmdCreateGroup"));
    auto rs = call.ReturnRs(entryQuery(number));
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

// The first condition takes the team and the number, the second the record type, so the bound
// values must keep this order. Rows sharing a line number are put in a fixed order by ID.
SqlStatement JournalStore::entryQuery(const QString& number) const
{
    return SqlStatement(
        QStringLiteral("SELECT * FROM TrxDetail WHERE %1 AND %2 ORDER BY Line_Number ASC, ID ASC")
            .arg(core::DocumentLinesCondition(), core::LineKindCondition()),
        {session_.CurrentTeam, number, QStringLiteral("GL")});
}

QList<JournalLine> JournalStore::shownLines(const core::Recordset& rs)
{
    // An entry may hold hundreds of lines: each column is found by name once, not once a row.
    const ledger_rows::Cells cells(rs);
    const int debitAccount = cells.column("DebitGLAccount");
    const int creditAccount = cells.column("CreditGLAccount");
    const int debit = cells.column("DebitAmount");
    const int credit = cells.column("CreditAmount");
    const int branch = cells.column("Succursale");
    QList<JournalLine> lines;
    lines.reserve(cells.rowCount());
    for (int r = 0; r < cells.rowCount(); ++r) {
        JournalLine l;
        l.lineNumber = r + 1;
        l.debitAccount = cells.trimmed(r, debitAccount);
        l.creditAccount = cells.trimmed(r, creditAccount);
        l.stored = true;
        l.storedDebit = core::StoredMoney(rs, r, debit);
        l.storedCredit = core::StoredMoney(rs, r, credit);
        l.accountNumber = l.creditAccount.isEmpty() ? l.debitAccount : l.creditAccount;
        l.lineDescription = QStringLiteral(" ");
        l.lineBranch = cells.text(r, branch);
        lines << l;
    }
    return lines;
}

} // namespace quorvane::accounting
