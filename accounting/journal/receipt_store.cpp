#include "accounting/journal/receipt_store.h"

#include "accounting/ledgers/account_ledger_rows.h"

#include "core/data/document_tables.h"
#include "core/data/insert.h"
#include "core/data/kept_plan.h"
#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/data/schema.h"
#include "core/data/server_call.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"
#include "core/values/write_refusal.h"

namespace quorvane::accounting
{

using core::FieldValue;
using core::SqlStatement;

std::optional<QList<BankAccount>> ReceiptStore::bankAccounts()
{
    core::ServerCallRetry call(session_, QStringLiteral("Form_Activate"));
    const auto rs = call.ReturnRs(
        SqlStatement(QStringLiteral("SELECT PosteGL, Description FROM PostesGL WHERE Code = ? AND "
                                    "NoOrganisme = ? ORDER BY PosteGL ASC, ID ASC"),
                     {QStringLiteral("Banque"), session_.CurrentTeam}));
    if (!call.ok() || !rs)
        return std::nullopt;
    QList<BankAccount> accounts;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const core::RowReader row(*rs, r);
        accounts << BankAccount{row.trimmed(QStringLiteral("PosteGL")),
                                row.trimmed(QStringLiteral("Description"))};
    }
    return accounts;
}

SqlStatement ReceiptStore::unpaidInvoicesQuery(const QString& contactNumber) const
{
    // The team and the customer are found by their keys, which an index holds with what the list
    // shows; the numbers are ordered by their keys' bytes, as both engines sort them alike, and
    // PostgreSQL does not fold both sides of every comparison of its sort. The kind, the amounts
    // and the statuses left out are tested in the very words of the index that holds the unpaid
    // invoices alone, so that both engines read that index and test no row again. Its plan,
    // made once without the values and kept for the connection, walks the same index for any
    // team and customer.
    return core::KeptPlan(SqlStatement(
        QStringLiteral("SELECT Trx_Number, Transaction_Number, Succursale, Trx_Date, "
                       "Invoice_Total, Trx_Amount FROM Transactions WHERE ") +
            core::ContactDocumentsCondition() + QStringLiteral(" AND ") +
            core::UnpaidInvoiceCondition() +
            QStringLiteral(" ORDER BY quor_key(Transaction_Number) COLLATE quor_bytes ASC, ID ASC"),
        {session_.CurrentTeam, contactNumber}));
}

std::optional<UnpaidInvoices> ReceiptStore::unpaidInvoices(const QString& contactNumber)
{
    core::ServerCallRetry call(session_, QStringLiteral("cmdShowUnpaidInvoices"));
    auto rs = call.ReturnRs(unpaidInvoicesQuery(contactNumber));
    if (!call.ok() || !rs)
        return std::nullopt;
    return UnpaidInvoices(std::move(*rs));
}

UnpaidInvoices::UnpaidInvoices(core::Recordset rows) : rows_(std::move(rows))
{
    // Each column is found by name once, not once an invoice.
    const ledger_rows::Cells cells(rows_);
    number_ = cells.column("Trx_Number");
    transaction_ = cells.column("Transaction_Number");
    branch_ = cells.column("Succursale");
    date_ = cells.column("Trx_Date");
    total_ = cells.column("Invoice_Total");
    received_ = cells.column("Trx_Amount");
}

ReceiptInvoice UnpaidInvoices::at(int i) const
{
    const ledger_rows::Cells cells(rows_);
    return ReceiptInvoice{cells.text(i, number_),
                          cells.text(i, transaction_),
                          cells.trimmed(i, branch_),
                          cells.date(i, date_),
                          core::StoredMoney(rows_, i, total_),
                          core::StoredMoney(rows_, i, received_)};
}

core::Money UnpaidInvoices::balance(int i) const
{
    return core::StoredMoney(rows_, i, total_) - core::StoredMoney(rows_, i, received_);
}

core::SqlBatch ReceiptStore::paymentStatements(const ReceiptInvoice& invoice, core::Money amount,
                                               const Deposit& deposit, const QDateTime& stamp) const
{
    const QString stampText = core::FormatDateTimeSql(FieldValue(stamp));
    core::Insert line(QStringLiteral("TrxDetail"), session_.CurrentTeam);
    line.value(QStringLiteral("Revision"), qint64(-1))
        .value(QStringLiteral("Line_Number"), qint64(0))
        .value(QStringLiteral("RecordType"), QStringLiteral("AR"))
        .value(QStringLiteral("InvoiceNumber"), QStringLiteral("N/A"))
        .value(QStringLiteral("MachineID"), session_.SessionMachineID)
        .value(QStringLiteral("LastUpdatedBy"), session_.CurrentUserID)
        .value(QStringLiteral("LastUpdatedDate"), stampText)
        .value(QStringLiteral("Transaction_Number"), invoice.transactionNo)
        .value(QStringLiteral("Succursale"), invoice.branch)
        .value(QStringLiteral("ContactNumber"), deposit.contactNumber)
        .value(QStringLiteral("ContactType"), deposit.contactType)
        .value(QStringLiteral("DebitGLAccount"), deposit.bank.number)
        .value(QStringLiteral("EffectiveDate"), deposit.date)
        .value(QStringLiteral("GLaccountName"),
               deposit.bank.number.isEmpty() ? QString() : deposit.bank.shown())
        .value(QStringLiteral("Reference"), deposit.number)
        // The French words stand in both languages.
        .value(QStringLiteral("Description1"),
               QStringLiteral("Dépôt no ") + deposit.number.trimmed())
        .value(QStringLiteral("DebitAmount"), amount.toFieldValue());
    // What the header holds plus this amount, computed where it is stored and kept to the cent:
    // the data file adds binary numbers, whose sum falls off the cent (0.10 + 0.20), and paid
    // in full compares whole cents.
    const QString received =
        QStringLiteral("ROUND(COALESCE(Trx_Amount, 0) + CAST(? AS NUMERIC), 2)");
    const QString paid =
        QStringLiteral("ROUND(%1 * 100) = ROUND(COALESCE(Invoice_Total, 0) * 100)").arg(received);
    const SqlStatement header(
        QStringLiteral("UPDATE Transactions SET MachineID = ?, LastUpdatedBy = ?, "
                       "LastUpdatedDate = ?, Trx_Cashed_Date = CASE WHEN %1 THEN ? ELSE "
                       "Trx_Cashed_Date END, Status = CASE WHEN %1 THEN ? ELSE ? END, "
                       "Trx_Amount = %2 WHERE %3 AND RecordType = 'AR'")
            .arg(paid, received, core::DocumentHeaderCondition()),
        {session_.SessionMachineID, session_.CurrentUserID, stampText, amount.toFieldValue(),
         deposit.date, amount.toFieldValue(), QStringLiteral("Encaissé"),
         QStringLiteral("À Recevoir"), amount.toFieldValue(), session_.CurrentTeam,
         invoice.transactionNo});
    return {line.statement(), header};
}

bool HasInvoiceRight(const core::SessionState& session)
{
    return core::ReadRightsChar(
               core::PermissionAt(session.UserPermissions, core::kAccountingPosition),
               core::RightsField::Accounting) &
           core::kAccountingInvoices;
}

PaymentOutcome ReceiptStore::record(const core::SqlBatch& batch, const QString& transactionNo,
                                    core::Money amount)
{
    switch (core::WriteRefusalFor(session_, HasInvoiceRight(session_))) {
    case core::WriteRefusal::ReadOnly:
        return PaymentOutcome::ReadOnly;
    case core::WriteRefusal::NoRight:
        return PaymentOutcome::NoRight;
    case core::WriteRefusal::None:
        break;
    }
    Pending& pending = pending_[transactionNo];
    core::ServerCallRetry call(session_, QStringLiteral("CmdEncaisser"));
    call.ExecuteSQL(batch, pending.save);
    if (call.status().outcomeUnknown) {
        pending.amount = amount;
        return PaymentOutcome::Unknown;
    }
    pending_.erase(transactionNo);
    return call.ok() ? PaymentOutcome::Recorded : PaymentOutcome::Failed;
}

PaymentOutcome ReceiptStore::settlePending(const QString& transactionNo, core::Money& stored)
{
    const auto it = pending_.find(transactionNo);
    if (it == pending_.end())
        return PaymentOutcome::NotPending;
    switch (it->second.save.settleFirst(session_, QStringLiteral("CmdEncaisser"))) {
    case core::PendingSave::Settled::StillUnknown:
        return PaymentOutcome::Unknown;
    case core::PendingSave::Settled::Stored:
        stored = it->second.amount;
        pending_.erase(it);
        return PaymentOutcome::Recorded;
    case core::PendingSave::Settled::NotStored:
        break;
    }
    pending_.erase(it);
    return PaymentOutcome::NotPending;
}

QStringList ReceiptStore::pendingInvoices() const
{
    QStringList out;
    for (const auto& [number, pending] : pending_)
        out << number;
    return out;
}

} // namespace quorvane::accounting
