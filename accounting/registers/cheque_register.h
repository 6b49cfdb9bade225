#pragma once

#include "accounting/registers/invoice_document.h"
#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/money.h"
#include "core/values/write_refusal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
}

namespace quorvane::accounting
{

enum class ChequeList { ToBeIssued, Outstanding, Cashed, Cancelled };
// The list type of an entry of the cheque list-type list, in either language.
std::optional<ChequeList> ChequeListOf(const QString& entry);
// The stored status word the list shows.
QString ChequeListStatus(ChequeList type);

// The next cheque number after the stored ones: the highest trailing number by value grows by
// one; "0001" when no cheque carries a number.
QString NextChequeNumber(const QStringList& storedNumbers);

namespace cheque_sql
{
struct ListParams {
    QString team;
    QStringList allowedFrench;
    QString branch; // empty: no branch condition
    ChequeList type = ChequeList::Outstanding;
    QString month; // "yyyy-mm" of the cashed and cancelled lists
    QString bank;  // empty: no bank condition (a team with one bank account)
};
// The list without its order (what the reconciliation re-reads).
core::SqlStatement ListQuery(const ListParams& p);
// The list in the given order; an unknown column falls back to the list's own order.
core::SqlStatement List(const ListParams& p, const QString& sortColumn, bool descending);
QString DefaultSort(ChequeList type);
core::SqlStatement Totals(const ListParams& p);
// The cheque numbers of the team's (or the bank account's) "C" rows that can hold the highest
// trailing number by value, in no set order.
core::SqlStatement ChequeNumbers(const QString& team, const QString& bank);
// The team's active bank accounts in number order, with the server's clock.
core::SqlStatement BankAccounts(const QString& team);
// The team's supplier cheques carrying that number, of an allowed type (and branch), whatever
// their status, month or bank account.
core::SqlStatement Find(const QString& team, const QStringList& allowedFrench,
                        const QString& branch, const QString& number);

// The reconciliation's statements: each changes a row of the team only from `fromStatus`, the
// status the list shown filters on.
core::SqlStatement Cash(const WriteStamp& w, qint64 id, const QString& transactionNumber,
                        const QString& monthEnd, core::Money amount);
core::SqlStatement Cancel(const WriteStamp& w, qint64 id, const QString& transactionNumber,
                          const QString& fromStatus, const QString& monthEnd);
core::SqlStatement PutBack(const WriteStamp& w, qint64 id, const QString& transactionNumber,
                           const QString& fromStatus);
core::SqlStatement CancelSelection(const WriteStamp& w, const QList<qint64>& ids,
                                   const QString& fromStatus, const QString& monthEnd);
core::SqlStatement PutBackSelection(const WriteStamp& w, const QList<qint64>& ids,
                                    const QString& fromStatus);
// How many of the rows carry the status and this action's stamp.
core::SqlStatement Stamped(const WriteStamp& w, const QList<qint64>& ids, const QString& status);
} // namespace cheque_sql

// What one search of the cheque register found.
struct ChequeListView {
    core::Recordset rows;
    int count = 0;
    core::Money sumInvoiceTotal;
    core::Money sumTrxAmount;
};

// One cheque of the list as the reconciliation reads it.
struct ChequeRow {
    qint64 id = 0;
    QString transactionNumber;
    core::Money invoiceTotal;
    QString chequeDate, printedDate; // "yyyy-mm-dd" or empty
};
ChequeRow ChequeRowAt(const core::Recordset& rows, int row);

// What a click on one cheque may do before it cashes or cancels it. Dates compare as
// "yyyy-mm-dd" texts, earlier meaning strictly earlier; an empty date never stops an action.
enum class ChequeGuard { Allowed, RefusedNotYetPrinted, AskChequeDate };
ChequeGuard GuardCash(const ChequeRow& row, const QString& monthEnd);
ChequeGuard GuardCancel(const ChequeRow& row, const QString& monthEnd);

// How a reconciliation action ended: the list as now stored (nullopt when it could not be
// read), whether the change went through, and how many cheques were left as they were because
// they no longer had the list's status.
struct ChequeAction {
    bool ok = false;
    int notChanged = 0;
    std::optional<core::Recordset> rows;
    // Set when the session may not reconcile: nothing was written or read again.
    core::WriteRefusal refused = core::WriteRefusal::None;
};

// The cheque register's statements on Transactions, through the data road.
class ChequeRegister
{
public:
    explicit ChequeRegister(core::SessionState& session) : session_(session) {}

    std::optional<ChequeListView> search(const cheque_sql::ListParams& p);
    // The number proposed for the next print run; nullopt when the call failed.
    std::optional<QString> nextNumber(const QString& bank);

    // `list` is the list shown; the re-read keeps its order.
    ChequeAction cash(const cheque_sql::ListParams& list, const QString& sort, bool descending,
                      const ChequeRow& row, const QString& monthEnd);
    ChequeAction cancel(const cheque_sql::ListParams& list, const QString& sort, bool descending,
                        const ChequeRow& row, const QString& monthEnd);
    ChequeAction putBack(const cheque_sql::ListParams& list, const QString& sort, bool descending,
                         const ChequeRow& row);
    // The selection: cashing is one batch (all or none); cancelling and putting back one
    // statement each.
    ChequeAction cashSelection(const cheque_sql::ListParams& list, const QString& sort,
                               bool descending, const QList<ChequeRow>& rows,
                               const QString& monthEnd);
    ChequeAction cancelSelection(const cheque_sql::ListParams& list, const QString& sort,
                                 bool descending, const QList<ChequeRow>& rows,
                                 const QString& monthEnd);
    ChequeAction putBackSelection(const cheque_sql::ListParams& list, const QString& sort,
                                  bool descending, const QList<ChequeRow>& rows);

private:
    WriteStamp stamp() const;
    // The refusal of every change for the read-only user, whoever calls; nullopt otherwise.
    std::optional<ChequeAction> refusal() const;
    ChequeAction changeThenReread(const core::SqlStatement& change, int expected,
                                  const QString& step, const cheque_sql::ListParams& list,
                                  const QString& sort, bool descending);

    core::SessionState& session_;
};

} // namespace quorvane::accounting
