#pragma once

#include "core/data/pending_save.h"
#include <map>

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

// One unpaid invoice of the customer as the receipt window lists it.
struct ReceiptInvoice {
    QString invoiceNo;     // the number the customer sees
    QString transactionNo; // the header's own number
    QString branch;
    QString invoiceDate; // "yyyy-mm-dd", empty for none
    core::Money invoiceTotal;
    core::Money amountReceived;
    core::Money balance() const { return invoiceTotal - amountReceived; }
};

// The customer's unpaid invoices as read. A customer may hold thousands and the window shows a
// few at a time: an invoice's texts are made when it is asked for.
class UnpaidInvoices
{
public:
    UnpaidInvoices() = default;
    // Raises UnknownColumn when the rows lack a column the list reads.
    explicit UnpaidInvoices(core::Recordset rows);

    int size() const { return rows_.rowCount(); }
    // The invoice at i (0 to size() - 1).
    ReceiptInvoice at(int i) const;
    core::Money balance(int i) const;

private:
    core::Recordset rows_;
    int number_ = 0, transaction_ = 0, branch_ = 0, date_ = 0, total_ = 0, received_ = 0;
};

// A bank account of the team, as the receipt window offers it.
struct BankAccount {
    QString number;
    QString name;
    QString shown() const { return number + QStringLiteral(" - ") + name; }
};

// The deposit that pays the invoices.
struct Deposit {
    QString number; // as typed
    QString date;   // "yyyy-mm-dd"
    BankAccount bank;
    QString contactNumber;
    QString contactType;
};

// Whether the session's accounting right lets it invoice customers and record their payments.
bool HasInvoiceRight(const core::SessionState& session);

enum class PaymentOutcome {
    Recorded,
    ReadOnly, // the read-only user: nothing written
    NoRight,  // the user may not handle invoices: nothing written
    Failed,   // the batch failed: nothing of it was stored
    // The answer was lost (the person was told): the payment may be stored, and is settled
    // before anything else is paid on that invoice.
    Unknown,
    NotPending, // nothing was pending on the invoice, or what was is known not stored
};

// Customer receipts: the customer's unpaid invoices and the payment of one of them. Every value
// is bound and every statement names the team.
class ReceiptStore
{
public:
    explicit ReceiptStore(core::SessionState& session) : session_(session) {}

    // Every account coded "Banque", retired ones too, by number; nullopt when the call failed.
    std::optional<QList<BankAccount>> bankAccounts();
    // The customer's issued invoices not paid to the cent, by transaction number.
    std::optional<UnpaidInvoices> unpaidInvoices(const QString& contactNumber);
    // The statement that reads them, in number order.
    core::SqlStatement unpaidInvoicesQuery(const QString& contactNumber) const;
    // The payment line and the invoice's header, in one transaction. The header adds the amount
    // to what it holds on the server, so that two receipts at once both count, and is paid
    // ("Encaissé", dated by the deposit) once what it has received equals its total.
    core::SqlBatch paymentStatements(const ReceiptInvoice& invoice, core::Money amount,
                                     const Deposit& deposit, const QDateTime& stamp) const;
    // Refused, with nothing written, for a session that may not record payments, whoever calls.
    // A payment of `amount` on the invoice numbered `transactionNo`, kept while its outcome is
    // unknown.
    PaymentOutcome record(const core::SqlBatch& batch, const QString& transactionNo,
                          core::Money amount);
    // Settles a payment of the invoice whose answer was lost: Recorded with `stored` its amount,
    // Unknown while it cannot be told (the person was told; nothing was sent), NotPending when
    // nothing of it stands.
    PaymentOutcome settlePending(const QString& transactionNo, core::Money& stored);
    bool anyPending() const { return !pending_.empty(); }
    QStringList pendingInvoices() const;

private:
    struct Pending {
        core::PendingSave save;
        core::Money amount;
    };
    core::SessionState& session_;
    std::map<QString, Pending> pending_;
};

} // namespace quorvane::accounting
