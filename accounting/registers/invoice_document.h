#pragma once

#include "accounting/lines/detail_lines.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace quorvane::accounting
{

// True when `label` occurs in `list` (the status words are tested so, leading blank included).
bool Within(const QString& label, const QString& list);

// The status label of a stored status word, in the interface language; nullopt for a word no
// list names (empty, "Deleted", anything else), which must leave the invoice locked.
struct InvoiceStatusShown {
    QString label;
    bool unlocked = false;
};
std::optional<InvoiceStatusShown> StatusLabel(const QString& stored, const QString& uiLanguage);
// The stored word of a status label; "À Émettre" for the incomplete label too (an in-balance
// invoice whose lines sum to zero), empty for a label that names nothing to store.
QString StoredStatus(const QString& label);

// What the status label shows of the issue-or-copy and the erase-or-cancel commands.
struct CommandState {
    bool shown = false;
    QString caption;
};
struct StatusReaction {
    std::optional<CommandState> print;
    std::optional<CommandState> cancel;
    bool clearDates = false;
};
StatusReaction StatusReactions(const QString& label, core::Money paid, const QString& uiLanguage);

// The invoice date left by the user: the accepted "yyyy-mm-dd", "" for an empty field, nullopt
// for a refused date (not a date, or not strictly between 1950-01-01 and 2100-01-01).
std::optional<QString> CheckedInvoiceDate(const QString& typed, const QDate& today);
// The total as the field shows it after it is left: "#0.00" of the number read.
QString TotalShown(const QString& typed);
// The contact's own number: what follows the team code and the contact-type word.
QString ContactOwnNumber(const QString& contactNumber);

// The customer values copied onto an invoice.
struct CustomerSnapshot {
    QString ContactType, ContactName, ContactPerson, AddressA, AddressB, AddressC, State,
        Postal_Code, Country, Phone, Langue, Groupe;
    // The columns of a stored invoice row, as they were saved.
    static CustomerSnapshot fromRow(const core::Recordset& rs, int row);
    // The columns of the customer's Contacts row: the name is the first name, a blank and the
    // name, trimmed.
    static CustomerSnapshot fromContact(const core::Recordset& rs, int row);
};

// The header as the window shows it.
struct InvoiceHeader {
    QString transactionNumber; // TxtTransaction_Number
    QString trxNumber;         // TxtTrx_Number
    QString date;              // txtTrx_Date
    QString total;             // txtInvoice_Total
    QString reason;            // txtReason
    QString branch;            // txtSuccursale
    QString contactNumber;     // LblContactNumber
    QString statusLabel;       // LblStatut
    QString paid;              // txtPaidAmount
};

// Whether the header on screen differs from the stored header row.
bool ChequeHasChanged(const InvoiceHeader& h, const CustomerSnapshot& c,
                      const core::Recordset& stored);

// Who writes and when.
struct WriteStamp {
    QString team, userId, machineId;
    QString stamp; // "yyyy-mm-dd hh:nn:ss"
    QString today; // the computer's date, "yyyy-mm-dd"
};

// The batch of one save: the changed lines, then the header.
struct SavePlan {
    core::SqlBatch batch;
    bool headerWritten = false;
};
// `accounts` gives the account written for a line's account (the window's account list).
SavePlan PlanSave(const InvoiceHeader& h, const CustomerSnapshot& c, const DetailLines& lines,
                  const SalesTaxes& taxes, bool headerDue, bool issuing, const WriteStamp& w);

// Reading and writing the invoice's rows.
namespace invoice_sql
{
struct ListParams {
    QString team;
    QStringList allowedFrench;
    QString branch;             // empty: no branch condition
    QString status;             // stored word
    QString paidStart, paidEnd; // the paid month, or empty
    bool byTrxNumber = true;
};
core::SqlStatement List(const ListParams& p);
core::SqlStatement Totals(const ListParams& p);
core::SqlStatement Find(const QString& team, const QStringList& allowedFrench,
                        const QString& branch, const QString& number);
// The header row of a transaction number, with the server time; only an invoice of an allowed
// type (and branch) is found.
core::SqlStatement Header(const QString& team, const QStringList& allowedFrench,
                          const QString& branch, const QString& transactionNumber);
// Every line and payment stored for the invoice, deleted ones too, in the order shown.
core::SqlStatement Lines(const QString& team, const QString& transactionNumber);
core::SqlStatement Duplicate(const QString& team, const QString& number,
                             const QString& transactionNumber);
core::SqlStatement CustomerSearch(const QString& team, const QString& type, const QString& namePart,
                                  const QString& numberPart);
// The customer's row, only a contact of the team of an allowed type.
core::SqlStatement Customer(const QString& team, const QStringList& allowedFrench,
                            const QString& contactNumber);
// Cancels an issued invoice on which nothing is paid, and only while it is so.
core::SqlStatement Cancel(const WriteStamp& w, qint64 id);
// Erases an invoice while it is still to be issued.
core::SqlStatement Erase(const WriteStamp& w, qint64 id);
core::SqlStatement Note(const WriteStamp& w, qint64 id, const QString& transactionNumber,
                        const QString& note);
// The accounts and tax rates of the team.
core::SqlStatement Accounts(const QString& team);
core::SqlStatement Branches(const QString& team, const QString& branchType);
} // namespace invoice_sql

// A payment recorded on an invoice, as the window lists it.
struct Payment {
    QString reference, date, account, accountName;
    core::Money amount;
};

// The rows of invoice_sql::Lines as the window shows them, each column found once for the read
// rather than once for every row of it.
class StoredLines
{
public:
    // Raises UnknownColumn where the read lacks a column the lines are made of.
    explicit StoredLines(const core::Recordset& rows);

    int rowCount() const { return rows_.rowCount(); }
    // Not deleted, and a payment or a line that carries an amount or a tax.
    bool isShown(int row) const;
    bool isPayment(int row) const;
    Payment payment(int row) const;
    // The line of a row that is no payment; `rowNumber` is its place among the lines shown.
    DetailLine line(int row, int rowNumber) const;
    // The highest line number ever stored for the invoice, deleted lines included and payments
    // left out; 0 without any.
    int highestLineNumber() const;

private:
    std::optional<double> number(int row, int column) const;
    qint64 whole(int row, int column) const;
    QString text(int row, int column) const;
    QString date(int row, int column) const;
    core::Money money(int row, int column) const;

    const core::Recordset& rows_;
    int id_, revision_, lineNumber_, deleted_, reference_, effectiveDate_, debitAccount_,
        creditAccount_, accountName_, debitAmount_, creditAmount_, tax1Amount_, tax2Amount_,
        tax3Amount_, tax1Applies_, tax2Applies_, tax3Applies_, qtyPaid_, description_, asset_,
        comment_, lastUpdatedBy_;
};

// The ageing box of an unpaid invoice: 0 current, 1 30 days, 2 60, 3 90, 4 120 and more; -1 for
// an invoice dated after today. An invoice without a date falls in the oldest box.
int AgeingBox(const QString& invoiceDate, const QDate& today);
// The paid month of a period entry ("yyyy-mm  Name"): its first day and the next first day.
std::pair<QString, QString> PaidMonth(const QString& periodEntry);

struct Ageing {
    core::Money boxes[5];
    core::Money total;
    int count = 0;
};
Ageing AgeUnpaid(const core::Recordset& rows, const QDate& today);

} // namespace quorvane::accounting
