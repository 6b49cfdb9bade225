#pragma once

#include "accounting/lines/chart_lists.h"
#include "accounting/lines/detail_lines.h"
#include "accounting/registers/invoice_document.h"
#include "accounting/registers/register_shell.h"
#include "core/data/pending_save.h"
#include "core/data/recordset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

enum class ListType { ToBeIssued, UnPaid, Paid, Cancelled };
// The list type of an entry of the list-type list, in either language.
std::optional<ListType> ListTypeOf(const QString& entry);

// What one search of the register found.
struct RegisterView {
    ListType type = ListType::UnPaid;
    core::Recordset rows;
    core::Money total;
    int count = 0;
    std::optional<Ageing> ageing;
};

// NotHeld: a number of the document, or one of its totals, is beyond what it can hold.
enum class Outcome {
    Done,
    ReadOnly,
    Failed,
    Duplicate,
    ChangedMeanwhile,
    NotFound,
    Refused,
    NotHeld,
    // The save's outcome is unknown (the data road said so): it stays pending, and the same
    // save pressed again finishes it.
    Unknown
};

// The invoice window's rules and state: the register's searches and one invoice from its
// customer to its save, issue, cancel or erase. The window moves values in and out of it.
class FormFacturesLogic
{
public:
    explicit FormFacturesLogic(core::SessionState& session);

    // The first activation's reads: the chart with the two taxes, the allowed contact types,
    // the branches.
    void firstActivation();
    const QList<AllowedType>& allowed() const { return allowed_; }
    QStringList allowedFrench() const;
    const BranchList& branches() const { return branches_; }
    const SalesTaxes& taxes() const { return taxes_; }
    const QString& taxName(int tax) const { return tax == 1 ? tax1Name_ : tax2Name_; }
    const QList<ChartAccount>& accounts() const { return accounts_; }

    // ---- Register ----
    std::optional<RegisterView> search(const QString& listEntry, const QString& periodEntry,
                                       int branchIndex, const QDate& today);
    // The transaction number of the invoice carrying that number; empty when none.
    std::optional<QString> findInDatabase(const QString& number);

    // ---- The invoice on screen ----
    InvoiceHeader header;
    CustomerSnapshot customer;
    DetailLines lines;
    QList<Payment> payments;
    core::Recordset storedRow;
    qint64 invoiceRowID = 0;
    bool isLocked = false;
    QString note;
    QString printedDate, cashedDate;
    // Starts an invoice without customer, number or lines, dated `today`.
    void startNew(const QDate& today);
    // Shows the stored invoice (the opener's team, allowed types and branch only). With
    // reusingRow, the header row already held is shown again (after printing).
    Outcome show(const QString& transactionNumber, bool reusingRow = false);
    // The customer of a new invoice: only a contact of the team of an allowed type; anything
    // else leaves no customer.
    Outcome loadCustomer(const QString& contactNumber);
    std::optional<core::Recordset> searchCustomers(int typeIndex, const QString& namePart,
                                                   const QString& numberPart);
    // Whether another non-obsolete invoice of the team carries the number.
    std::optional<bool> numberIsDuplicate(const QString& number);
    bool isNew() const { return neverStored_; }
    bool headerChanged() const { return ChequeHasChanged(header, customer, storedRow); }
    DocumentTotals totals() const { return lines.totals(); }
    Outcome save(bool issuing);
    // Settles a save whose outcome was lost before anything else writes the invoice or the
    // window moves on from it: Done once it is known (stored: the invoice is then as stored),
    // Unknown while it cannot be told (the person was told, nothing was sent).
    Outcome settlePending();
    bool savePending() const { return pendingSave_.isPending(); }
    Outcome cancel();
    Outcome erase();
    Outcome saveNote(const QString& text);

private:
    WriteStamp stamp() const;
    QString heldBranch() const;
    void readAccounts();

    core::SessionState& session_;
    QList<AllowedType> allowed_;
    BranchList branches_;
    SalesTaxes taxes_;
    QString tax1Name_, tax2Name_;
    QList<ChartAccount> accounts_;
    bool neverStored_ = true;
    core::PendingSave pendingSave_;
    // The numbers of the lines the pending save adds.
    QList<int> sentNewLines_;
};

} // namespace quorvane::accounting
