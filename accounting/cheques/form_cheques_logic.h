#pragma once

#include "accounting/journal/receipt_store.h"
#include "accounting/lines/chart_lists.h"
#include "accounting/registers/cheque_register.h"
#include "accounting/registers/register_shell.h"
#include "core/values/field_value.h"

#include <QList>
#include <QString>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

// What the find by number found in the whole table.
struct FoundCheque {
    enum class Kind { Failed, NotFound, Destroyed, Found } kind = Kind::Failed;
    QString transactionNumber;
    core::FieldValue invoiceNumber;
};

// The cheque window's register rules and state: what its first activation reads, the search's
// conditions from the filters, the next number and the find by number. The reconciliation's
// changes go through the register store it holds.
class FormChequesLogic
{
public:
    explicit FormChequesLogic(core::SessionState& session);

    // The first activation's reads: the chart, the bank accounts (which set the server clock
    // again), the allowed contact types and the branches.
    void firstActivation();
    const QList<AllowedType>& allowed() const { return allowed_; }
    const BranchList& branches() const { return branches_; }
    const QList<BankAccount>& banks() const { return banks_; }
    const ChartLists& chart() const { return chart_; }

    // The list's conditions from the filters; the branch only from the list's own entries,
    // the bank only when the team has two or more accounts.
    cheque_sql::ListParams params(const QString& listEntry, const QString& periodEntry,
                                  int branchIndex, int bankIndex) const;
    // The list and its totals in one call; the conditions are kept for the re-reads.
    std::optional<ChequeListView> search(const cheque_sql::ListParams& p);
    const cheque_sql::ListParams& listShown() const { return shown_; }
    // The number proposed for the print run of the chosen bank account.
    std::optional<QString> nextNumber(int bankIndex);
    FoundCheque find(const QString& number);

    ChequeRegister& store() { return store_; }

private:
    QString bankAt(int index) const;
    QString heldBranch() const;

    core::SessionState& session_;
    ChequeRegister store_;
    QList<AllowedType> allowed_;
    BranchList branches_;
    QList<BankAccount> banks_;
    ChartLists chart_;
    cheque_sql::ListParams shown_;
};

} // namespace quorvane::accounting
