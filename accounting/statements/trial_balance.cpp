/*
 * Sums a team's accounting lines up to a cut-off date into debits and credits per account, and
 * turns these movements into opening and closing balances. ComputeTrialBalance runs four grouped
 * queries through reader_ and hands each answer to a booking method, which adds to the rows of the
 * StatementAccounts table they share. An account not yet in that table is appended by rowFor, from
 * a chart of accounts read at most once. ApplyDefaultControlAccounts has to come before the
 * computation, because the bookings post to the control accounts it fills in, and
 * ApplyBalanceRules after it.
 */
#include "accounting/statements/trial_balance.h"

#include "accounting/account_codes.h"
#include "accounting/amount_sums.h"
#include "core/data/document_tables.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QDate>
#include <algorithm>
#include <numeric>

namespace quorvane::accounting
{

using core::FieldValue;
using core::Money;
using core::Recordset;
using core::RowReader;
using core::SqlStatement;

namespace
{
// These words are bound as values and compared with Transactions.Status, so their spelling and
// accents must match the stored ones.
const QString kCancelled = QStringLiteral("Annulé");
const QString kNotCashed = QStringLiteral("En Circulation");
const QString kCashed = QStringLiteral("Encaissé");
const QString kToBeIssued = QStringLiteral("À Émettre");
const QString kReceivable = QStringLiteral("À Recevoir");

// Every cut-off compares as "before the next day", so that a row stamped with an hour on the
// cut-off day counts like one dated on it, on both engines.
QString dayAfter(const QString& cutoff)
{
    const QDate d = QDate::fromString(cutoff, QStringLiteral("yyyy-MM-dd"));
    // 2024-01-31 becomes 2024-02-01. A text that is not a valid date is passed on unchanged.
    return d.isValid() ? d.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) : cutoff;
}

// For the columns summed in cents by summedByAccounts; a plain amount such as SoldeInitial is read
// with row.money instead.
Money centsOf(const RowReader& row, const char* column)
{
    return CentsValue(row, QString::fromLatin1(column));
}

// The statements group their lines by the accounts' case-insensitive keys, as the account texts
// compare, in two steps: the lines are summed first by the accounts' texts as stored, and only
// those few sums are then folded by key, so that no key is made for each line (on PostgreSQL
// making one costs more than reading the line). A text joined to an empty one keeps neither the
// column's case-insensitive type nor its collation, so that both engines group those texts by
// their bytes, the cheapest comparison either has. An account typed in two cases is named by the
// spelling first in byte order, the same on both engines.
struct Grouped {
    // A qualified column for accounts and kept columns, but the bare TrxDetail name for amounts,
    // as the prefix is added when the sum is built.
    const char* column;
    // The name in both the inner and the outer SELECT, and the one by which the booking methods
    // read the answer.
    const char* as;
};

// accounts: the account columns; kept: other columns grouped as they are; amounts: the lines'
// TrxDetail amounts summed in cents; from: the lines' FROM and WHERE.
QString summedByAccounts(std::initializer_list<Grouped> accounts,
                         std::initializer_list<Grouped> kept,
                         std::initializer_list<Grouped> amounts, const QString& from)
{
    // The inner SELECT list, the inner GROUP BY, the outer SELECT list and the outer GROUP BY. An
    // account or kept column must add to all four, or the SQL would select a column it does not
    // group by; an amount adds to the two SELECT lists only.
    QStringList lines;
    QStringList lineGroups;
    QStringList sums;
    QStringList keys;
    for (const Grouped& a : accounts) {
        const QString bytes = QLatin1String(a.column) + QStringLiteral(" || ''");
        lines << bytes + QStringLiteral(" AS ") + QLatin1String(a.as);
        lineGroups << bytes;
        // With lines on both 12a and 12A, the inner query gives two sums, the key folds them into
        // one, and MIN names it 12A, since capitals come first in byte order.
        sums << QStringLiteral("MIN(lines.%1 COLLATE quor_bytes) AS %1").arg(QLatin1String(a.as));
        keys << QStringLiteral("quor_key(lines.%1)").arg(QLatin1String(a.as));
    }
    for (const Grouped& k : kept) {
        lines << QLatin1String(k.column) + QStringLiteral(" AS ") + QLatin1String(k.as);
        lineGroups << QLatin1String(k.column);
        sums << QStringLiteral("lines.%1 AS %1").arg(QLatin1String(k.as));
        keys << QStringLiteral("lines.%1").arg(QLatin1String(k.as));
    }
    for (const Grouped& m : amounts) {
        lines << CentsSum(QStringLiteral("TrxDetail.") + QLatin1String(m.column),
                          QLatin1String(m.as));
        sums << QStringLiteral("SUM(lines.%1) AS %1").arg(QLatin1String(m.as));
    }
    const QString comma = QStringLiteral(", ");
    // The values bind in the order of the ? marks in from, so callers list them in the order of
    // that text.
    return QStringLiteral("SELECT ") + sums.join(comma) + QStringLiteral(" FROM (SELECT ") +
           lines.join(comma) + from + QStringLiteral(" GROUP BY ") + lineGroups.join(comma) +
           QStringLiteral(") AS lines GROUP BY ") + keys.join(comma);
}

QString accountOf(const RowReader& row, const char* column)
{
    return row.text(QString::fromLatin1(column));
}

// The answer's rows in the order of their account columns, the same on both engines.
QList<int> orderedRows(const Recordset& rs, const QStringList& keys)
{
    // GROUP BY promises no order, and rowFor appends an account when it is first met, so this
    // order settles where new accounts land in the table. Only row indexes are sorted. Keys
    // compare as text, so Revision -1 comes before 0, and rows equal on every key keep the
    // answer's order.
    QList<int> order(rs.rowCount());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (const QString& k : keys) {
            const int c = QString::compare(rs.value(a, k).toText(), rs.value(b, k).toText());
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    return order;
}

// The header of a line is the team's (the first value bound): named by the team itself rather
// than by the line's, so that the lines are read by their keys' index and not by their number's.
const QString kChequeJoin =
    QStringLiteral(" FROM TrxDetail LEFT JOIN Transactions ON %1"
                   " AND Transactions.Invoice_Number = TrxDetail.InvoiceNumber")
        .arg(core::HeaderOfLinesCondition(QStringLiteral("Transactions"),
                                          QStringLiteral("TrxDetail")));
} // namespace

// ---- The account table ----

void StatementAccounts::clear()
{
    // firstRow_ holds indexes into rows_, so the two must be emptied together.
    rows_.clear();
    firstRow_.clear();
    defaultPayable_.clear();
    defaultReceivable_.clear();
}

void StatementAccounts::append(StatementAccount account)
{
    // The index is taken before the row is appended, when the size is still the new row's
    // position, and before account is moved from. A repeated number is appended too, but find()
    // keeps giving the first row that has it.
    if (!firstRow_.contains(account.GLaccount))
        firstRow_.insert(account.GLaccount, int(rows_.size()));
    rows_.append(std::move(account));
}

int StatementAccounts::find(const QString& number) const
{
    return firstRow_.value(number, -1);
}

int StatementAccounts::firstByNumberWithCodeEnding(const QString& suffix) const
{
    // Scans the whole table, because its order need not be that of the numbers. Numbers differing
    // only in letter case are decided by the case-sensitive comparison, so the choice does not
    // depend on the table's order; of two identical numbers the earlier row stays.
    int best = -1;
    for (int i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].GLCode.endsWith(suffix, Qt::CaseSensitive))
            continue;
        if (best < 0) {
            best = i;
            continue;
        }
        const QString& a = rows_[i].GLaccount;
        const QString& b = rows_[best].GLaccount;
        const int c = a.compare(b, Qt::CaseInsensitive);
        if (c < 0 || (c == 0 && a < b))
            best = i;
    }
    return best;
}

int StatementAccounts::firstWithCode(const QString& code) const
{
    // Unlike the search by ending, this wants the whole code and takes the first match in table
    // order.
    for (int i = 0; i < rows_.size(); ++i) {
        if (rows_[i].GLCode == code)
            return i;
    }
    return -1;
}

void StatementAccounts::ApplyDefaultControlAccounts()
{
    // An ending is enough, so a code CAP gives the payable default. The defaults are kept as
    // numbers rather than row indexes, and rowFor gives them to accounts appended later.
    const int ap = firstByNumberWithCodeEnding(QStringLiteral("AP"));
    const int ar = firstByNumberWithCodeEnding(QStringLiteral("AR"));
    defaultPayable_ = ap >= 0 ? rows_[ap].GLaccount : QString();
    defaultReceivable_ = ar >= 0 ? rows_[ar].GLaccount : QString();
    for (StatementAccount& a : rows_) {
        // A row's own control account wins over the default. Once filled, a field is no longer
        // empty, so a second call does not replace it.
        if (a.APaccount.isEmpty())
            a.APaccount = defaultPayable_;
        if (a.ARaccount.isEmpty())
            a.ARaccount = defaultReceivable_;
    }
}

QString StatementType(const QString& storedType, bool english)
{
    // Translation is by exact word; any other type comes back as stored. The balance rules and
    // IsCostAccount accept the words of both languages, so they work on the translated type as
    // well.
    if (!english)
        return storedType;
    if (storedType == QStringLiteral("Actif"))
        return QStringLiteral("Asset");
    if (storedType == QStringLiteral("Passif"))
        return QStringLiteral("Liability");
    if (storedType == QStringLiteral("Revenu"))
        return QStringLiteral("Revenue");
    if (storedType == QStringLiteral("Dépense"))
        return QStringLiteral("Expense");
    return storedType;
}

StatementAccount StatementAccountOf(const RowReader& row, bool english)
{
    StatementAccount a;
    a.GLaccount = row.text(QStringLiteral("PosteGL"));
    a.GLDescription = row.text(QStringLiteral("Description"));
    // Trimmed so that a control account made of spaces counts as empty and takes the default.
    a.APaccount = row.text(QStringLiteral("GL_CAP")).trimmed();
    a.ARaccount = row.text(QStringLiteral("GL_CAR")).trimmed();
    a.GLaccountType = StatementType(row.text(QStringLiteral("Type")), english);
    a.GLCode = row.text(QStringLiteral("Code"));
    a.InitialBalance = row.money(QStringLiteral("SoldeInitial"));
    return a;
}

bool IsCostAccount(const StatementAccount& a)
{
    // Contains asks whether the code occurs in the list, so Bank and Banque match. An empty code
    // occurs in any text, and without the first test each account without a code would count as a
    // bank.
    const bool bank = !a.GLCode.isEmpty() && QStringLiteral(" Banque Bank").contains(a.GLCode);
    // The type is searched for in the same way, so an empty type matches: a row added for a number
    // that is not in the chart counts as a cost account unless it has a bank code.
    return QStringLiteral(" Dépense Actif Expense Asset ").contains(a.GLaccountType) && !bank;
}

void ApplyBalanceRules(StatementAccount& a, bool hasStartDate)
{
    // The totals arrive cumulative up to the end date and the prior columns hold what came before
    // the start; the difference is the movement of the period. A second call on the same row would
    // subtract the prior amounts again.
    a.TotalDebits -= a.PriorDebits;
    a.TotalCredits -= a.PriorCredits;
    const QString& type = a.GLaccountType;
    if (IsCreditSideType(type)) {
        a.InitialBalance = a.InitialBalance - a.PriorDebits + a.PriorCredits;
        // True for Revenu and Revenue. With a start date these open at zero, so 50.00 debited and
        // 20.00 credited in the period close at -30.00 whatever came before.
        if (QStringLiteral("Revenue").contains(type) && hasStartDate)
            a.InitialBalance = Money();
        a.FinalBalance = a.InitialBalance - a.TotalDebits + a.TotalCredits;
    }
    // A separate test rather than an else: a type accepted by both rules ends with this one's
    // balances, and a type accepted by neither keeps the FinalBalance it came with.
    if (IsDebitSideType(type)) {
        a.InitialBalance = a.InitialBalance + a.PriorDebits - a.PriorCredits;
        // The same restart at zero for expenses: 50.00 debited and 20.00 credited close at 30.00.
        if (QStringLiteral("Dépense Expense").contains(type) && hasStartDate)
            a.InitialBalance = Money();
        a.FinalBalance = a.InitialBalance + a.TotalDebits - a.TotalCredits;
    }
}

// ---- The computation ----

TrialBalance::TrialBalance(core::SessionState& session, StatementAccounts& accounts,
                           TrialBalanceScope scope)
    : session_(session), accounts_(accounts), scope_(std::move(scope))
{
    // The lambda captures this, so a copied or moved TrialBalance would still read through the
    // object it came from. A failed call gives nullopt, which callers can tell from an answer with
    // no rows.
    reader_ = [this](const SqlStatement& statement) -> std::optional<Recordset> {
        core::ServerCallRetry call(session_, QStringLiteral("SelectGroups in cmdCreateGroup"));
        auto rs = call.ReturnRs(statement);
        if (!call.ok())
            return std::nullopt;
        return rs;
    };
}

QString TrialBalance::conditions(QList<FieldValue>& values, bool agents) const
{
    // Text and values grow together, and callers append both last, after their own ? marks and
    // values. Putting either earlier would shift the values to the wrong marks.
    QString sql;
    if (!scope_.branch.isEmpty()) {
        sql += QStringLiteral(" AND TrxDetail.Succursale = ?");
        values << FieldValue(scope_.branch);
    }
    // A line without a contact type is not an agent's.
    if (agents && scope_.excludeAgents) {
        // In SQL, NULL <> 'Agent' is not true, so without COALESCE a line with a NULL contact type
        // would be dropped.
        sql += QStringLiteral(" AND COALESCE(TrxDetail.ContactType, '') <> ?");
        values << FieldValue(QStringLiteral("Agent"));
    }
    return sql;
}

// The lines of a kind are found by the team's and the kind's keys, as their index holds them;
// their headers by the team itself (see kChequeJoin), so that only the team's are read to be
// joined.
SqlStatement TrialBalance::chequeLinesStatement(const QString& cutoff) const
{
    const QString next = dayAfter(cutoff);
    QList<FieldValue> v{FieldValue(session_.CurrentTeam),
                        FieldValue(session_.CurrentTeam),
                        FieldValue(QStringLiteral("AP")),
                        FieldValue(kNotCashed),
                        FieldValue(kCashed),
                        FieldValue(kToBeIssued),
                        FieldValue(kCancelled),
                        FieldValue(next),
                        FieldValue(next)};
    // A cancelled cheque still counts if its Trx_Cashed_Date falls after the cut-off: for
    // 2024-01-31, a date of 2024-02-05 keeps it and 2024-01-20 leaves it out. The tests on
    // Transactions also drop the lines that found no header, despite the LEFT JOIN.
    QString from = kChequeJoin +
                   QStringLiteral(" WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?) AND "
                                  "quor_key(TrxDetail.RecordType) = quor_key(?)"
                                  " AND (Transactions.Status IN (?, ?, ?) OR (Transactions.Status"
                                  " = ? AND Transactions.Trx_Cashed_Date >= ?))"
                                  " AND TrxDetail.EffectiveDate < ?");
    from += conditions(v, true);
    return SqlStatement(summedByAccounts({{"TrxDetail.DebitGLAccount", "DebitGLAccount"}}, {},
                                         {{"DebitAmount", "TotalDebits"}}, from),
                        v);
}

SqlStatement TrialBalance::chequePaymentsStatement(const QString& cutoff) const
{
    const QString next = dayAfter(cutoff);
    QList<FieldValue> v{FieldValue(session_.CurrentTeam), FieldValue(session_.CurrentTeam),
                        FieldValue(QStringLiteral("AP")), FieldValue(next),
                        FieldValue(kNotCashed),           FieldValue(kCashed),
                        FieldValue(kCancelled),           FieldValue(next)};
    // Payments go by the header's Trx_Date, where the cheque's lines go by their own
    // EffectiveDate. Cheques still to be issued are left out here, as nothing has left the bank
    // for them.
    QString from = kChequeJoin +
                   QStringLiteral(" WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?) AND "
                                  "quor_key(TrxDetail.RecordType) = quor_key(?)"
                                  " AND Transactions.Trx_Date < ?"
                                  " AND (Transactions.Status IN (?, ?) OR (Transactions.Status = ?"
                                  " AND Transactions.Trx_Cashed_Date >= ?))");
    from += conditions(v, true);
    return SqlStatement(summedByAccounts({{"TrxDetail.DebitGLAccount", "DebitGLAccount"},
                                          {"Transactions.BankAccountGL", "BankAccountGL"}},
                                         {},
                                         {{"DebitAmount", "TotalDebits"},
                                          {"Tax1Amount", "TotalTAX1"},
                                          {"Tax2Amount", "TotalTAX2"}},
                                         from),
                        v);
}

SqlStatement TrialBalance::invoicesStatement(const QString& cutoff) const
{
    const QString next = dayAfter(cutoff);
    QList<FieldValue> v{FieldValue(session_.CurrentTeam),
                        FieldValue(session_.CurrentTeam),
                        FieldValue(QStringLiteral("AR")),
                        FieldValue(kReceivable),
                        FieldValue(kCashed),
                        FieldValue(next),
                        FieldValue(next)};
    // Both the header's and the line's date must fall by the cut-off, hence the next day bound
    // twice.
    QString from = QStringLiteral(" FROM TrxDetail LEFT JOIN Transactions ON %1"
                                  " WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?) AND "
                                  "quor_key(TrxDetail.RecordType) = quor_key(?)"
                                  " AND Transactions.Status IN (?, ?) AND Transactions.Trx_Date < ?"
                                  " AND TrxDetail.EffectiveDate < ?")
                       .arg(core::HeaderOfLinesCondition(QStringLiteral("Transactions"),
                                                         QStringLiteral("TrxDetail")));
    from += conditions(v, true);
    // Revision is kept as a group of its own because bookInvoices tells receipts from invoiced
    // lines by it; summing across revisions would mix the two.
    return SqlStatement(summedByAccounts({{"TrxDetail.DebitGLAccount", "DebitGLAccount"},
                                          {"TrxDetail.CreditGLAccount", "CreditGLAccount"}},
                                         {{"TrxDetail.Revision", "Revision"}},
                                         {{"DebitAmount", "TotalDebits"},
                                          {"CreditAmount", "TotalCredits"},
                                          {"Tax1Amount", "TotalTAX1"},
                                          {"Tax2Amount", "TotalTAX2"}},
                                         from),
                        v);
}

SqlStatement TrialBalance::journalStatement(const QString& cutoff) const
{
    // The journal holds most of the lines.
    QList<FieldValue> v{FieldValue(session_.CurrentTeam), FieldValue(dayAfter(cutoff))};
    QString from =
        QStringLiteral(" FROM TrxDetail WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?)"
                       " AND SUBSTR(TrxDetail.RecordType, 1, 2) = 'GL'"
                       " AND TrxDetail.EffectiveDate < ?");
    // The agents' exclusion is not applied to journal lines, whatever the scope says; the branch
    // still is.
    from += conditions(v, false);
    return SqlStatement(
        summedByAccounts({{"TrxDetail.DebitGLAccount", "DebitGLAccount"},
                          {"TrxDetail.CreditGLAccount", "CreditGLAccount"}},
                         {}, {{"DebitAmount", "TotalDebits"}, {"CreditAmount", "TotalCredits"}},
                         from),
        v);
}

SqlStatement TrialBalance::chartStatement() const
{
    // ID settles the order of rows with the same number, on which chart() relies to pick one of
    // them.
    return SqlStatement(
        QStringLiteral("SELECT PosteGL, Description, Type, Code, GL_CAP, GL_CAR, SoldeInitial"
                       " FROM PostesGL WHERE NoOrganisme = ? ORDER BY PosteGL, ID"),
        {FieldValue(session_.CurrentTeam)});
}

const Recordset* TrialBalance::chart()
{
    if (!chartRead_) {
        // Set before the read, so that a failed one is not tried again for each unknown account.
        chartRead_ = true;
        chart_ = reader_(chartStatement());
        if (chart_) {
            // Runs backwards because insert replaces an earlier entry: with the same number on
            // rows 3 and 4, row 3 is written last and stays, the first in the statement's order.
            for (int r = chart_->rowCount() - 1; r >= 0; --r)
                chartRow_.insert(chart_->value(r, QStringLiteral("PosteGL")).toText(), r);
        }
    }
    // Null when the chart could not be read, which is distinct from a chart with no rows.
    return chart_ ? &*chart_ : nullptr;
}

int TrialBalance::rowFor(const QString& number)
{
    // Returns an index rather than a reference, because appending may move the rows; an index
    // stays valid.
    const int found = accounts_.find(number);
    if (found >= 0)
        return found;
    StatementAccount added;
    added.GLaccount = number;
    // A number missing from the chart, or an unreadable chart, still gets a row, with the number
    // and the default control accounts only. No amount is dropped for want of an account.
    if (!number.isEmpty()) {
        if (const Recordset* c = chart(); c && chartRow_.contains(number))
            added =
                StatementAccountOf(RowReader(*c, chartRow_.value(number)), session_.isEnglish());
    }
    // Set again after the chart row replaced the whole struct, so that the next find() meets the
    // very text asked for.
    added.GLaccount = number;
    if (added.APaccount.isEmpty())
        added.APaccount = accounts_.defaultPayable();
    if (added.ARaccount.isEmpty())
        added.ARaccount = accounts_.defaultReceivable();
    added.added = true;
    accounts_.append(added);
    return accounts_.AccountCount() - 1;
}

int TrialBalance::rowWithCode(const QString& code)
{
    // The table comes first and then the chart, whose matching account is appended by rowFor. -1
    // means that neither has the code, or that the chart could not be read.
    const int found = accounts_.firstWithCode(code);
    if (found >= 0)
        return found;
    const Recordset* c = chart();
    if (!c)
        return -1;
    for (int r = 0; r < c->rowCount(); ++r) {
        if (c->value(r, QStringLiteral("Code")).toText() == code)
            return rowFor(c->value(r, QStringLiteral("PosteGL")).toText());
    }
    return -1;
}

QString TrialBalance::accountWithCode(const QString& code)
{
    const int row = rowWithCode(code);
    // Without such an account the amount goes to the row of the empty number.
    return row >= 0 ? accounts_[row].GLaccount : QString();
}

void TrialBalance::debit(int row, Money amount, int offset)
{
    // The reference serves this one addition and is gone before another row can be appended. Any
    // offset other than kPriorColumns means the totals.
    StatementAccount& a = accounts_[row];
    (offset == kPriorColumns ? a.PriorDebits : a.TotalDebits) += amount;
}

void TrialBalance::credit(int row, Money amount, int offset)
{
    StatementAccount& a = accounts_[row];
    (offset == kPriorColumns ? a.PriorCredits : a.TotalCredits) += amount;
}

void TrialBalance::debitAccount(QString number, Money amount, int offset)
{
    // The number is taken by value because callers pass a text held in a table row, which rowFor
    // may move by appending. Testing for zero first also keeps an account without any amount from
    // being added.
    if (!amount.isZero())
        debit(rowFor(number), amount, offset);
}

void TrialBalance::creditAccount(QString number, Money amount, int offset)
{
    if (!amount.isZero())
        credit(rowFor(number), amount, offset);
}

void TrialBalance::bookChequeLines(const Recordset& rs, int offset)
{
    for (int r : orderedRows(rs, {QStringLiteral("DebitGLAccount")})) {
        const RowReader row(rs, r);
        const Money total = centsOf(row, "TotalDebits");
        if (total.isZero())
            continue;
        // The account is looked up before it is known whether the line is booked, since its type
        // decides that; a skipped line can therefore still add a row.
        const int a = rowFor(accountOf(row, "DebitGLAccount"));
        // Lines on other accounts are booked when the cheque is paid.
        if (!IsCostAccount(accounts_[a]))
            continue;
        // Copied, as creditAccount may append a row. A 500.00 line on an expense account debits
        // that account and credits its payable account by 500.00, which the payment later debits
        // again.
        const QString payable = accounts_[a].APaccount;
        debit(a, total, offset);
        creditAccount(payable, total, offset);
    }
}

void TrialBalance::bookChequePayments(const Recordset& rs, int offset)
{
    for (int r :
         orderedRows(rs, {QStringLiteral("DebitGLAccount"), QStringLiteral("BankAccountGL")})) {
        const RowReader row(rs, r);
        const Money total = centsOf(row, "TotalDebits");
        const Money tax1 = centsOf(row, "TotalTAX1");
        const Money tax2 = centsOf(row, "TotalTAX2");
        if (!total.isZero()) {
            const int a = rowFor(accountOf(row, "DebitGLAccount"));
            // For a cost account the payable credited by bookChequeLines is cleared; any other
            // account had no booking there and is debited directly.
            if (IsCostAccount(accounts_[a]))
                debitAccount(accounts_[a].APaccount, total, offset);
            else
                debit(a, total, offset);
        }
        // The bank gives the whole cheque: 100.00 with taxes of 5.00 and 10.00 credits 115.00,
        // matched by debits of 100.00, 5.00 and 10.00.
        creditAccount(accountOf(row, "BankAccountGL"), total + tax1 + tax2, offset);
        // Tested here as well as in debitAccount, because accountWithCode is evaluated first and
        // can itself append the tax account.
        if (!tax1.isZero())
            debitAccount(accountWithCode(QStringLiteral("TAX1")), tax1, offset);
        if (!tax2.isZero())
            debitAccount(accountWithCode(QStringLiteral("TAX2")), tax2, offset);
    }
}

void TrialBalance::bookInvoices(const Recordset& rs, int offset)
{
    // An invoice of 100.00 with 15.00 of taxes debits the receivable by 100.00. Unpaid, the
    // closing credit is 0.00 - 15.00, which leaves 115.00 owed; once 115.00 is received it is
    // 115.00 - 15.00 = 100.00, which leaves nothing.
    Money receipts;
    Money taxes1;
    Money taxes2;
    for (int r : orderedRows(rs, {QStringLiteral("DebitGLAccount"),
                                  QStringLiteral("CreditGLAccount"), QStringLiteral("Revision")})) {
        const RowReader row(rs, r);
        const Money debits = centsOf(row, "TotalDebits");
        // A receipt debits only its own account here; its credit side waits for the closing entry
        // on the receivable.
        if (row.integer(QStringLiteral("Revision")) == -1) {
            receipts += debits;
            debitAccount(accountOf(row, "DebitGLAccount"), debits, offset);
            continue;
        }
        const Money credits = centsOf(row, "TotalCredits");
        if (!credits.isZero()) {
            const int revenue = rowFor(accountOf(row, "CreditGLAccount"));
            // Copied before debitAccount, which may append a row; revenue is an index and survives
            // that.
            const QString receivable = accounts_[revenue].ARaccount;
            credit(revenue, credits, offset);
            debitAccount(receivable, credits, offset);
        }
        const Money tax1 = centsOf(row, "TotalTAX1");
        const Money tax2 = centsOf(row, "TotalTAX2");
        if (!tax1.isZero()) {
            // The taxes are credited now and also gathered, so that their receivable side can be
            // posted once after the loop.
            creditAccount(accountWithCode(QStringLiteral("TAX1")), tax1, offset);
            taxes1 += tax1;
        }
        if (!tax2.isZero()) {
            creditAccount(accountWithCode(QStringLiteral("TAX2")), tax2, offset);
            taxes2 += tax2;
        }
    }
    // The receipts less the taxes invoiced, added to what the control account already carries.
    creditAccount(accounts_.defaultReceivable(), receipts - taxes1 - taxes2, offset);
}

void TrialBalance::bookJournal(const Recordset& rs, int offset)
{
    for (int r :
         orderedRows(rs, {QStringLiteral("DebitGLAccount"), QStringLiteral("CreditGLAccount")})) {
        const RowReader row(rs, r);
        // Each side is booked on its own, so a group with an amount on one side only touches one
        // account.
        debitAccount(accountOf(row, "DebitGLAccount"), centsOf(row, "TotalDebits"), offset);
        creditAccount(accountOf(row, "CreditGLAccount"), centsOf(row, "TotalCredits"), offset);
    }
}

bool TrialBalance::ComputeTrialBalance(const QString& CutoffDate, int ColumnOffset)
{
    // The amounts are added to what the columns hold, so a second run with the same offset would
    // count the lines twice. The cut-off day is included: a run for the prior columns takes the
    // day before the start.
    bool complete = true;
    const auto step = [&](const SqlStatement& statement,
                          void (TrialBalance::*book)(const Recordset&, int)) {
        const std::optional<Recordset> rs = reader_(statement);
        if (!rs) {
            // A failed query skips its own booking only; the other steps still run, and false
            // tells the caller that the sums are partial.
            complete = false;
            return;
        }
        (this->*book)(*rs, ColumnOffset);
    };
    // The sequence also sets the order in which accounts missing from the table are appended.
    step(chequeLinesStatement(CutoffDate), &TrialBalance::bookChequeLines);
    step(chequePaymentsStatement(CutoffDate), &TrialBalance::bookChequePayments);
    step(invoicesStatement(CutoffDate), &TrialBalance::bookInvoices);
    step(journalStatement(CutoffDate), &TrialBalance::bookJournal);
    return complete;
}

} // namespace quorvane::accounting
