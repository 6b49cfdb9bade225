#pragma once

#include "core/data/recordset.h"
#include "core/data/sql_statement.h"
#include "core/values/money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace quorvane::core
{
struct SessionState;
class RowReader;
} // namespace quorvane::core

namespace quorvane::accounting
{

// One account of the financial statements, in the order of its fields.
struct StatementAccount {
    QString GLaccount;
    QString GLDescription;
    QString APaccount;
    QString ARaccount;
    core::Money TotalDebits;
    core::Money TotalCredits;
    QString GLaccountType;
    QString GLCode;
    core::Money InitialBalance;
    core::Money FinalBalance;
    core::Money PriorDebits;
    core::Money PriorCredits;
    // Added after the listed accounts because an amount was booked to it.
    bool added = false;
};

// The offsets that select the pair of fields a computation run fills.
inline constexpr int kTotalColumns = 0;
inline constexpr int kPriorColumns = 6;

// StatementAccounts: the accounts of the list as shown, in its order, then the accounts added
// by the computation. An account is found by its number through a map to its first row.
class StatementAccounts
{
public:
    int AccountCount() const { return int(rows_.size()); }
    const QList<StatementAccount>& rows() const { return rows_; }
    QList<StatementAccount>& rows() { return rows_; }
    StatementAccount& operator[](int row) { return rows_[row]; }
    const StatementAccount& operator[](int row) const { return rows_.at(row); }

    void clear();
    void append(StatementAccount account);
    // The first row whose number equals the text exactly; -1 when none.
    int find(const QString& number) const;
    // The first row by account number (not by table order) whose code ends with the suffix.
    int firstByNumberWithCodeEnding(const QString& suffix) const;
    // The first row in table order whose code is exactly the text.
    int firstWithCode(const QString& code) const;

    // The default control accounts: the first by number coded "...AP" and "...AR".
    QString defaultPayable() const { return defaultPayable_; }
    QString defaultReceivable() const { return defaultReceivable_; }
    // Finds the defaults and gives them to every row without its own control account.
    void ApplyDefaultControlAccounts();

private:
    QList<StatementAccount> rows_;
    QHash<QString, int> firstRow_;
    QString defaultPayable_;
    QString defaultReceivable_;
};

// A chart or list row as the statements load it: empty control accounts stay empty until the
// defaults are applied; in English the four stored type words take their English names.
StatementAccount StatementAccountOf(const core::RowReader& row, bool english);

// The type as the statements show it: "Actif", "Passif", "Revenu" and "Dépense" in English
// become "Asset", "Liability", "Revenue" and "Expense" (exact words); any other text as stored.
QString StatementType(const QString& storedType, bool english);

// Whether the row is a cost account: its type occurs in " Dépense Actif Expense Asset " and its
// code is not a bank's.
bool IsCostAccount(const StatementAccount& account);

// Step 8 of the command for one row: the period's movements from the two runs, then the
// opening and closing balances by the credit and debit rules of its type.
void ApplyBalanceRules(StatementAccount& account, bool hasStartDate);

// What the four queries are restricted to besides the team.
struct TrialBalanceScope {
    // The branch every line must carry; empty for all branches.
    QString branch;
    // Cheque and invoice lines of contact type "Agent" are left out.
    bool excludeAgents = false;
};

// ComputeTrialBalance: the posting rules that derive every account's debits and credits up to a
// cut-off date from the cheques, invoices, receipts and journal lines. Every value is bound and
// every statement filters on the session's team.
class TrialBalance
{
public:
    // Reads a statement through the data road; nullopt when every try failed.
    using Reader = std::function<std::optional<core::Recordset>(const core::SqlStatement&)>;

    TrialBalance(core::SessionState& session, StatementAccounts& accounts, TrialBalanceScope scope);

    // The data road by default; tests and benchmarks may read otherwise.
    void setReader(Reader reader) { reader_ = std::move(reader); }

    // Adds everything dated up to the cut-off ("yyyy-mm-dd") to the pair of fields that the
    // offset selects. False when a query could not be read: the queries that answered are
    // booked, the figures are incomplete.
    bool ComputeTrialBalance(const QString& CutoffDate, int ColumnOffset);

    core::SqlStatement chequeLinesStatement(const QString& cutoff) const;
    core::SqlStatement chequePaymentsStatement(const QString& cutoff) const;
    core::SqlStatement invoicesStatement(const QString& cutoff) const;
    core::SqlStatement journalStatement(const QString& cutoff) const;
    // The team's whole chart, obsolete accounts included, for accounts the list lacks.
    core::SqlStatement chartStatement() const;

    void bookChequeLines(const core::Recordset& rs, int offset);
    void bookChequePayments(const core::Recordset& rs, int offset);
    void bookInvoices(const core::Recordset& rs, int offset);
    void bookJournal(const core::Recordset& rs, int offset);

private:
    // The row of an account, added after the others (from the chart when it is there) when the
    // table lacks it.
    int rowFor(const QString& number);
    // The row of the first account with that code, in the table or else in the chart; -1 when
    // the team has none.
    int rowWithCode(const QString& code);
    void debit(int row, core::Money amount, int offset);
    void credit(int row, core::Money amount, int offset);
    // A booking to an account by number; a zero amount adds no row.
    void debitAccount(QString number, core::Money amount, int offset);
    void creditAccount(QString number, core::Money amount, int offset);
    // The number of the first account with that code; empty when the team has none.
    QString accountWithCode(const QString& code);
    const core::Recordset* chart();
    QString conditions(QList<core::FieldValue>& values, bool agents) const;

    core::SessionState& session_;
    StatementAccounts& accounts_;
    TrialBalanceScope scope_;
    Reader reader_;
    std::optional<core::Recordset> chart_;
    bool chartRead_ = false;
    QHash<QString, int> chartRow_;
};

} // namespace quorvane::accounting
