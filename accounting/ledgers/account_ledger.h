#pragma once

#include "core/data/sql_statement.h"
#include "core/values/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class Recordset;
class RowReader;
} // namespace quorvane::core

namespace quorvane::accounting
{

// The query sections of the ledger, one per kind of account.
enum class LedgerSection { Tax, Bank, Control, Other };

// The sections the account's code runs, in order, tested on the code as the card shows it.
QList<LedgerSection> LedgerSections(const QString& code);

// The accounts that start afresh with each fiscal year: the type's text occurs in "Revenue
// Dépense Expense" (an empty type does).
bool IsPeriodType(const QString& type);

// One row of the ledger (array columns 1 to 11).
struct LedgerRow {
    int number = 0;
    QString kind;
    QString date;
    core::Money debit;
    core::Money credit;
    QString docNumber;
    QString description;
    QString invoiceNumber;
    QString transactionNumber;
    QString status;
    QString branch;
};

// What one ledger run reads, taken from the window when it starts.
struct LedgerQuery {
    QString account;
    QString type;
    QString code;
    // "yyyy-mm-dd", or empty: nothing lies before the period.
    QString startDate;
    QString endDate;
    // The branch filter; empty when none applies.
    QString branch;
    bool includeToBeIssued = false;
    bool excludeNotCashed = false;
};

struct LedgerTotals {
    core::Money priorDebits;
    core::Money priorCredits;
    core::Money periodDebits;
    core::Money periodCredits;
};

struct LedgerResult {
    // False when a read failed after its retries: nothing below was read.
    bool ok = false;
    QList<LedgerRow> rows;
    LedgerTotals totals;
    // The last invoice number handed on by the rows read.
    QString chequeInvoiceFilter;
};

// The opening balance of a run: the stored initial balance, ignored for period accounts with a
// start date, with the earlier movements on the type's side; nullopt for a type of neither
// side.
std::optional<core::Money> OpeningBalance(const QString& type, bool hasStartDate,
                                          core::Money storedInitial, const LedgerTotals& totals);

// ComputeSoldeFinal's outcome: the signs before the debits and the credits and the closing
// balance; nullopt for a type of neither side (nothing changes).
struct ClosingBalance {
    QString debitSign;
    QString creditSign;
    core::Money closing;
};
std::optional<ClosingBalance> ComputeSoldeFinal(const QString& type, core::Money opening,
                                                core::Money debits, core::Money credits);

// Puts rows[first..] in date order exactly as the ledger's selection has always done it: at each
// position the earliest later row (the first of equal dates) is exchanged with it, so rows of
// one date do not keep their order (A, B of one date and an earlier C end C, B, A). Each row's
// number stays with its position. Empty dates come first.
void OrderByDateAsSelection(QList<LedgerRow>& rows, qsizetype first = 0);

// A status word as the ledgers show it in the interface language.
QString ShownStatus(const QString& status, const QString& recordType, bool english);

// The ledger of one account: the statements of its sections and the rows they give. Every value
// is bound and every statement filters on the session's team.
class AccountLedger
{
public:
    explicit AccountLedger(core::SessionState& session) : session_(session) {}

    // Runs the sections the code calls for.
    LedgerResult run(const LedgerQuery& query);

    core::SqlStatement otherAccountsStatement(const LedgerQuery& query) const;
    core::SqlStatement bankJournalStatement(const LedgerQuery& query) const;
    core::SqlStatement taxStatement(const LedgerQuery& query) const;
    core::SqlStatement controlStatement(const LedgerQuery& query) const;
    // The team's whole chart, obsolete accounts included, by number.
    core::SqlStatement chartStatement() const;
    void readControl(const LedgerQuery& query, const core::Recordset& chart,
                     const core::Recordset& rs, LedgerResult& result) const;
    void readTax(const LedgerQuery& query, const core::Recordset& rs, LedgerResult& result) const;
    core::SqlStatement bankDocumentsStatement(const LedgerQuery& query) const;

    // The rows and totals of the other-accounts section from its recordset, appended.
    void readOtherAccounts(const LedgerQuery& query, const core::Recordset& rs,
                           LedgerResult& result) const;

    // The bank section's rows from its two recordsets, then put in date order.
    void readBank(const LedgerQuery& query, const core::Recordset& journal,
                  const core::Recordset& documents, LedgerResult& result) const;

private:
    bool excludesAgents() const;
    bool english() const;
    std::optional<core::Recordset> read(const core::SqlStatement& statement);

    core::SessionState& session_;
};

} // namespace quorvane::accounting
