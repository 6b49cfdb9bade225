/*
 * Builds the ledger of one account for a date range: the listed rows, the totals before and inside
 * the range, and the balances worked from such totals. run asks LedgerSections which sections the
 * account code calls for, then builds parameterised statements for each, executes them through
 * read and hands the recordsets to the matching reader. The readers fill one shared LedgerResult,
 * so rows, row numbers and totals accumulate across sections. OpeningBalance and ComputeSoldeFinal
 * stand apart from run and turn totals into balances, with signs set by the account type.
 */
#include "accounting/account_ledger.h"

#include "accounting/account_codes.h"

#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include "accounting/account_ledger_rows.h"
#include <QDate>
#include <QHash>
#include <QTime>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace quorvane::accounting
{

using core::FieldValue;
using core::Money;
using core::Recordset;
using core::RowReader;
using core::SqlStatement;

using namespace ledger_rows;

// Chooses the sections from the code alone. "TAX1" gives Tax and nothing else, "CAP" gives
// Control, "Banque" and "Bank" give Bank through their first two letters, and an empty code gives
// Other. Bank and Control are tested separately, so a code that starts with "Ba" and ends in "AP"
// gets both, and run fills them in that order.
QList<LedgerSection> LedgerSections(const QString& code)
{
    if (code.left(3) == QLatin1String("TAX"))
        return {LedgerSection::Tax};
    QList<LedgerSection> sections;
    const bool bank = code.left(2) == QLatin1String("Ba");
    const QString last = lastTwo(code);
    if (bank)
        sections << LedgerSection::Bank;
    if (!code.isEmpty() && QStringLiteral("CAP CAR ").contains(last))
        sections << LedgerSection::Control;
    if (code.isEmpty() || (!QStringLiteral("CAR CAP").contains(last) && !bank))
        sections << LedgerSection::Other;
    return sections;
}

bool IsPeriodType(const QString& type)
{
    return kPeriod.contains(type);
}

// Applies the prior movements to the stored initial balance. With 100 stored, prior debits of 30
// and prior credits of 50, a credit-side type opens at 120 and a debit-side type at 80. A period
// type with a start date begins from zero instead of the stored amount. The result is empty when
// the type is on neither side, so it must be tested before use.
std::optional<Money> OpeningBalance(const QString& type, bool hasStartDate, Money storedInitial,
                                    const LedgerTotals& t)
{
    const Money s = hasStartDate && IsPeriodType(type) ? Money() : storedInitial;
    std::optional<Money> opening;
    if (IsCreditSideType(type))
        opening = s - t.priorDebits + t.priorCredits;
    // The debit side decides when the type is in both texts.
    if (IsDebitSideType(type))
        opening = s + t.priorDebits - t.priorCredits;
    return opening;
}

// Follows OpeningBalance, with the debit side again tested last so that it wins. The two signs are
// those applied to debits and to credits. From an opening of 120, debits of 20 and credits of 5
// close a credit-side type at 105 and a debit-side type at 135. A type on neither side gives no
// value.
std::optional<ClosingBalance> ComputeSoldeFinal(const QString& type, Money opening, Money debits,
                                                Money credits)
{
    std::optional<ClosingBalance> out;
    if (IsCreditSideType(type))
        out = ClosingBalance{QStringLiteral("-"), QStringLiteral("+"), opening - debits + credits};
    if (IsDebitSideType(type))
        out = ClosingBalance{QStringLiteral("+"), QStringLiteral("-"), opening + debits - credits};
    return out;
}

// French shows the stored word as it is. In English, "Encaissé" depends on the record type:
// "Cashed" for AP, "Paid" for AR, and the French word for other types. A status outside these
// tests also passes unchanged.
QString ShownStatus(const QString& status, const QString& recordType, bool english)
{
    if (!english)
        return status;
    if (status == kCancelled)
        return QStringLiteral("Cancelled");
    if (status == QStringLiteral("En Circulation"))
        return QStringLiteral("NotCashed");
    if (status == QStringLiteral("À Émettre"))
        return QStringLiteral("ToBeIssued");
    if (status == QStringLiteral("À Recevoir"))
        return QStringLiteral("UnPaid");
    if (status == QStringLiteral("Encaissé")) {
        if (recordType == QLatin1String("AP"))
            return QStringLiteral("Cashed");
        if (recordType == QLatin1String("AR"))
            return QStringLiteral("Paid");
    }
    return status;
}

bool AccountLedger::english() const
{
    return session_.isEnglish();
}

// Decides whether the statements leave out lines whose contact type is "Agent". Upper-casing the
// team makes the answer independent of the letter case it has in the session.
bool AccountLedger::excludesAgents() const
{
    return core::DeploymentSettings::instance().contains(QStringLiteral("AgentExclusionTeams"),
                                                         session_.CurrentTeam.toUpper());
}

// Gives no value when the call fails or brings no recordset, which lets run tell a failed read
// from one that found no rows.
std::optional<Recordset> AccountLedger::read(const SqlStatement& statement)
{
    core::ServerCallRetry call(session_, QStringLiteral("ShowImputations1"));
    auto rs = call.ReturnRs(statement);
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

// Joins two halves with UNION: lines whose transaction number starts with "G", which take their
// document fields from TrxDetail itself, and lines that have a Transactions header. Placeholders
// are positional, so each piece of SQL that adds question marks must have its values appended in
// the same order.
SqlStatement AccountLedger::otherAccountsStatement(const LedgerQuery& q) const
{
    const QString team = session_.CurrentTeam;
    const bool period = IsPeriodType(q.type);
    QList<FieldValue> values;
    // The date and branch bounds shared by both halves.
    const auto bounds = [&] {
        // The upper bound is the day after the end, compared strictly, so a line with a time of
        // day on the end date still counts.
        QString sql = QStringLiteral(" AND TrxDetail.EffectiveDate < ?");
        values << FieldValue(dayAfter(q.endDate));
        // Only period types are cut off at the start. For other types the earlier lines must be
        // read, because readOtherAccounts builds the prior totals from them.
        if (period && !q.startDate.isEmpty()) {
            sql += QStringLiteral(" AND TrxDetail.EffectiveDate >= ?");
            values << FieldValue(q.startDate);
        }
        if (!q.branch.isEmpty()) {
            sql += QStringLiteral(" AND TrxDetail.Succursale = ?");
            values << FieldValue(q.branch);
        }
        return sql;
    };
    const QString postsTo =
        QStringLiteral(" AND ((TrxDetail.DebitGLAccount = ? AND TrxDetail.DebitAmount <> 0)"
                       " OR (TrxDetail.CreditGLAccount = ? AND TrxDetail.CreditAmount <> 0))");

    // The five columns take the place of those the second half draws from Transactions: Reference
    // stands for Trx_Number, ContactType for Status, LastUpdatedDate for Trx_Cashed_Date and
    // LastUpdatedBy for Transaction_Number. UNION pairs columns by position, so the two
    // namedColumns calls must keep the same order.
    QString sql =
        QStringLiteral("SELECT TrxDetail.*") +
        namedColumns("TrxDetail.InvoiceNumber", "TrxDetail.Reference", "TrxDetail.ContactType",
                     "TrxDetail.LastUpdatedDate", "TrxDetail.LastUpdatedBy") +
        QStringLiteral(" FROM TrxDetail WHERE TrxDetail.NoOrganisme = ?"
                       " AND SUBSTR(TrxDetail.Transaction_Number, 1, 1) = ?") +
        postsTo;
    values << FieldValue(team) << FieldValue(QStringLiteral("G")) << FieldValue(q.account)
           << FieldValue(q.account);
    // bounds appends its values as it writes its text, so it must be called exactly where that
    // text is added, after the values of everything before it.
    sql += bounds();

    sql += QStringLiteral(" UNION SELECT TrxDetail.*") +
           namedColumns("Transactions.Invoice_Number", "Transactions.Trx_Number",
                        "Transactions.Status", "Transactions.Trx_Cashed_Date",
                        "Transactions.Transaction_Number") +
           QStringLiteral(" FROM TrxDetail LEFT JOIN Transactions"
                          " ON TrxDetail.NoOrganisme = Transactions.NoOrganisme"
                          " AND TrxDetail.Transaction_Number = Transactions.Transaction_Number"
                          " AND TrxDetail.InvoiceNumber = Transactions.Invoice_Number"
                          " WHERE TrxDetail.NoOrganisme = ? AND Transactions.NoOrganisme = ?");
    // Testing the team on the header as well drops lines for which the left join found no header,
    // since a comparison with null is not true.
    values << FieldValue(team) << FieldValue(team);
    // Holds for "Revenu", "Revenue" and an empty type: documents still to be issued are left out
    // unless the query includes them.
    if (QStringLiteral(" Revenue").contains(q.type) && !q.includeToBeIssued) {
        sql += QStringLiteral(" AND Transactions.Status <> ?");
        values << FieldValue(QStringLiteral("À Émettre"));
    }
    sql += QStringLiteral(" AND Transactions.Status <> ? AND Transactions.Status <> ?") + postsTo;
    values << FieldValue(QStringLiteral("Deleted")) << FieldValue(QStringLiteral("Destroyed"))
           << FieldValue(q.account) << FieldValue(q.account);
    sql += bounds();
    if (excludesAgents()) {
        sql += QStringLiteral(" AND TrxDetail.ContactType <> ?");
        values << FieldValue(QStringLiteral("Agent"));
    }
    // Lines of one date come in the order they were written, on both engines.
    sql += QStringLiteral(" ORDER BY EffectiveDate ASC, ID ASC");
    return SqlStatement(sql, values);
}

// Reads the rows twice, first for totals and a row count, then to build the lines. A cancelled
// document is posted on its own date and reversed on its CashedDate. If a debit of 40 was posted
// before the start and cancelled inside the range, a non-period account gets 40 in the prior
// debits and -40 in the period debits, and only the reversal row is listed.
void AccountLedger::readOtherAccounts(const LedgerQuery& q, const Recordset& rs,
                                      LedgerResult& result) const
{
    const bool period = IsPeriodType(q.type);
    const bool en = english();
    const QString start = q.startDate;
    const QString end = q.endDate;
    LedgerTotals& t = result.totals;

    // First pass: the totals and the number of rows.
    int count = 0;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const RowReader row(rs, r);
        const QString date = dateOf(row, QStringLiteral("EffectiveDate"));
        const Money debit = row.money(QStringLiteral("DebitAmount"));
        const Money credit = row.money(QStringLiteral("CreditAmount"));
        if (!period && before(date, start)) {
            t.priorDebits += debit;
            t.priorCredits += credit;
        } else {
            t.periodDebits += debit;
            t.periodCredits += credit;
            ++count;
        }
        if (row.text(QStringLiteral("Statut")) != kCancelled)
            continue;
        const QString cancelled = dateOf(row, QStringLiteral("CashedDate"));
        if (before(cancelled, start)) {
            if (!period) {
                t.priorDebits -= debit;
                t.priorCredits -= credit;
            }
        } else if (cancelled <= end) {
            // A cancellation after the end date reaches neither branch, so the document still
            // counts in full for this range.
            ++count;
            t.periodDebits -= debit;
            t.periodCredits -= credit;
        }
    }

    // Second pass: the rows, the array sized once.
    result.rows.reserve(result.rows.size() + count);
    for (int r = 0; r < rs.rowCount(); ++r) {
        const RowReader row(rs, r);
        const QString date = dateOf(row, QStringLiteral("EffectiveDate"));
        const QString recordType = row.text(QStringLiteral("RecordType"));
        const QString statut = row.text(QStringLiteral("Statut"));
        const bool isCancelled = statut == kCancelled;
        const QString cancelled = dateOf(row, QStringLiteral("CashedDate"));
        // Set for each row read, listed or not, so the last row of the recordset decides the
        // value.
        result.chequeInvoiceFilter = row.text(QStringLiteral("InvNumber"));

        // The original line of a cancelled document is shown as still open, "En Circulation" or "À
        // Recevoir"; the cancelled status goes on the reversal line.
        QString shown = statut;
        if (isCancelled && recordType == QLatin1String("AP"))
            shown = QStringLiteral("En Circulation");
        else if (isCancelled && recordType == QLatin1String("AR"))
            shown = QStringLiteral("À Recevoir");

        LedgerRow line;
        line.kind = kindWord(recordType, en);
        line.date = date;
        line.debit = row.money(QStringLiteral("DebitAmount"));
        line.credit = row.money(QStringLiteral("CreditAmount"));
        line.docNumber = row.text(QStringLiteral("EffetNumber"));
        line.description = row.trimmed(QStringLiteral("Description1"));
        line.invoiceNumber = result.chequeInvoiceFilter;
        line.transactionNumber = row.text(QStringLiteral("TRno"));
        line.status = ShownStatus(shown, recordType, en);
        line.branch = row.text(QStringLiteral("Succursale"));
        // For period accounts the statement reads nothing before the start.
        if (!before(date, start)) {
            line.number = int(result.rows.size()) + 1;
            result.rows << line;
        }
        if (isCancelled && !before(cancelled, start) && cancelled <= end) {
            // The reversal keeps the column of the original and changes the sign: a debit of 40 is
            // listed as a debit of -40, not as a credit. It gets its own number, as the original
            // may not have been listed.
            LedgerRow reversal = line;
            reversal.number = int(result.rows.size()) + 1;
            reversal.date = cancelled;
            reversal.debit = -line.debit;
            reversal.credit = -line.credit;
            reversal.status = ShownStatus(kCancelled, recordType, en);
            result.rows << reversal;
        }
    }
}

// Reads journal and document lines that name the account as debit, credit or one of three tax
// accounts. There is no lower date bound, because readTax needs the earlier lines for the prior
// totals. A cancelled document is read only when its Trx_Cashed_Date falls after the end date,
// since it still stood at that date. Documents to be issued match none of the status tests.
SqlStatement AccountLedger::taxStatement(const LedgerQuery& q) const
{
    const QString next = dayAfter(q.endDate);
    QString sql = QStringLiteral(
        "SELECT TrxDetail.EffectiveDate AS DateInEffect, TrxDetail.DebitAmount AS DbAmount, "
        "TrxDetail.CreditAmount AS CrAmount, TrxDetail.CreditGLAccount, TrxDetail.DebitGLAccount, "
        "TrxDetail.Tax1Amount, TrxDetail.Tax2Amount, TrxDetail.Tax3Amount, "
        "TrxDetail.Tax1GLAccount, TrxDetail.Tax2GLAccount, TrxDetail.Tax3GLAccount, "
        "TrxDetail.Transaction_Number AS Tr_Number, TrxDetail.RecordType, "
        "TrxDetail.Description1, TrxDetail.Succursale, Transactions.Trx_Date, "
        "Transactions.Trx_Number, Transactions.Invoice_Number,"
        // Journal lines have no header: they are placed by their own date.
        " COALESCE(Transactions.Trx_Date, SUBSTR(TrxDetail.EffectiveDate, 1, 10)) AS SortDate"
        " FROM TrxDetail LEFT JOIN Transactions"
        " ON TrxDetail.NoOrganisme = Transactions.NoOrganisme"
        " AND TrxDetail.Transaction_Number = Transactions.Transaction_Number"
        " AND TrxDetail.InvoiceNumber = Transactions.Invoice_Number"
        " WHERE TrxDetail.NoOrganisme = ?"
        " AND (SUBSTR(TrxDetail.RecordType, 1, 2) = ?"
        " OR (Transactions.Status = ? AND Transactions.Trx_Date < ?)"
        " OR (Transactions.Status = ? AND Transactions.Trx_Date < ?)"
        " OR (Transactions.Status = ? AND Transactions.Trx_Date < ?)"
        " OR (Transactions.Status = ? AND Transactions.Trx_Date < ?"
        " AND Transactions.Trx_Cashed_Date >= ?))"
        " AND (TrxDetail.CreditGLAccount = ? OR TrxDetail.DebitGLAccount = ?"
        " OR TrxDetail.Tax1GLAccount = ? OR TrxDetail.Tax2GLAccount = ?"
        " OR TrxDetail.Tax3GLAccount = ?)"
        " AND TrxDetail.EffectiveDate < ?");
    // The values follow the placeholders in text order, with the account repeated for its five
    // columns. The optional conditions come last in both the text and the list.
    QList<FieldValue> values{FieldValue(session_.CurrentTeam),
                             FieldValue(QStringLiteral("GL")),
                             FieldValue(QStringLiteral("En Circulation")),
                             FieldValue(next),
                             FieldValue(QStringLiteral("Encaissé")),
                             FieldValue(next),
                             FieldValue(QStringLiteral("À Recevoir")),
                             FieldValue(next),
                             FieldValue(kCancelled),
                             FieldValue(next),
                             FieldValue(next)};
    for (int i = 0; i < 5; ++i)
        values << FieldValue(q.account);
    values << FieldValue(next);
    if (excludesAgents()) {
        sql += QStringLiteral(" AND TrxDetail.ContactType <> ?");
        values << FieldValue(QStringLiteral("Agent"));
    }
    if (!q.branch.isEmpty()) {
        sql += QStringLiteral(" AND TrxDetail.Succursale = ?");
        values << FieldValue(q.branch);
    }
    sql += QStringLiteral(" ORDER BY SortDate ASC, TrxDetail.ID ASC");
    return SqlStatement(sql, values);
}

// Works out debit and credit by record type, then either adds the line to the prior totals or
// lists it and adds it to the period totals. Journal amounts are taken as they stand; an AP line
// can only give a debit and an AR line only a credit. These rows carry no status.
void AccountLedger::readTax(const LedgerQuery& q, const Recordset& rs, LedgerResult& result) const
{
    const bool en = english();
    const QString& a = q.account;
    LedgerTotals& t = result.totals;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const RowReader row(rs, r);
        const QString kind = row.text(QStringLiteral("RecordType")).left(2);
        const bool journal = kind == QLatin1String("GL");
        Money debit;
        Money credit;
        if (journal) {
            debit = row.money(QStringLiteral("DbAmount"));
            credit = row.money(QStringLiteral("CrAmount"));
        } else if (kind == QLatin1String("AP")) {
            // A later match replaces an earlier one: a line naming the account twice shows
            // its last tax only.
            if (row.text(QStringLiteral("DebitGLAccount")) == a)
                debit = -row.money(QStringLiteral("DbAmount"));
            // A tax account that matches here overrides the negated amount set above: with
            // DbAmount 20 and Tax1Amount 5 both on this account, the debit goes from -20 to 5.
            for (const char* n : {"1", "2", "3"})
                if (row.text(QStringLiteral("Tax%1GLAccount").arg(QLatin1String(n))) == a)
                    debit = row.money(QStringLiteral("Tax%1Amount").arg(QLatin1String(n)));
        } else if (kind == QLatin1String("AR")) {
            for (const char* n : {"1", "2", "3"})
                if (row.text(QStringLiteral("Tax%1GLAccount").arg(QLatin1String(n))) == a)
                    credit = row.money(QStringLiteral("Tax%1Amount").arg(QLatin1String(n)));
        }
        // Uses the same choice of date as the statement's SortDate, so that rows are listed in the
        // order of the dates they show.
        const QString date = journal ? dateOf(row, QStringLiteral("DateInEffect"))
                                     : dateOf(row, QStringLiteral("Trx_Date"));
        if (before(date, q.startDate)) {
            t.priorDebits += debit;
            t.priorCredits += credit;
            continue;
        }
        LedgerRow line;
        line.number = int(result.rows.size()) + 1;
        if (journal)
            line.kind = en ? QStringLiteral("GL Entry") : QStringLiteral("Écriture");
        else if (kind == QLatin1String("AP"))
            line.kind = en ? QStringLiteral("Check") : QStringLiteral("Chèque");
        else if (kind == QLatin1String("AR"))
            line.kind = en ? QStringLiteral("Invoice") : QStringLiteral("Facture");
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.transactionNumber = row.text(QStringLiteral("Tr_Number"));
        // A journal line's entry number is what its drill-down opens.
        line.docNumber = journal ? line.transactionNumber : row.text(QStringLiteral("Trx_Number"));
        line.description = row.trimmed(QStringLiteral("Description1"));
        line.invoiceNumber = row.text(QStringLiteral("Invoice_Number"));
        result.chequeInvoiceFilter = line.invoiceNumber;
        line.branch = row.text(QStringLiteral("Succursale"));
        t.periodDebits += debit;
        t.periodCredits += credit;
        result.rows << line;
    }
}

namespace
{
// True when the ending is found in "CAP", so for "AP" and also for "CA". The ending "CA" satisfies
// receivableRules too, so the two are not exclusive.
bool payableRules(const QString& code)
{
    return QStringLiteral("CAP").contains(lastTwo(code));
}
bool receivableRules(const QString& code)
{
    return QStringLiteral("CAR").contains(lastTwo(code));
}
} // namespace

// The order matters to readControl, which keeps the first row of a repeated account number and
// remembers the first account whose code ends in "AR".
SqlStatement AccountLedger::chartStatement() const
{
    return SqlStatement(QStringLiteral("SELECT PosteGL, Code, GL_CAP, GL_CAR FROM PostesGL WHERE "
                                       "NoOrganisme = ? ORDER BY PosteGL ASC, ID ASC"),
                        {session_.CurrentTeam});
}

// Only the journal-line half binds the account itself; document lines are read without it, and
// readControl decides which of them belong. The parentheses opened with the journal condition stay
// open until the last "))", so a new condition on documents must be added before that piece.
SqlStatement AccountLedger::controlStatement(const LedgerQuery& q) const
{
    const QString next = dayAfter(q.endDate);
    QString sql = QStringLiteral(
        "SELECT TrxDetail.*, Transactions.Trx_Number, Transactions.Trx_Cashed_Date, "
        "Transactions.Invoice_Number, Transactions.Trx_Date, Transactions.Transaction_Number AS "
        "TRno FROM TrxDetail LEFT JOIN Transactions"
        " ON TrxDetail.NoOrganisme = Transactions.NoOrganisme"
        " AND TrxDetail.Transaction_Number = Transactions.Transaction_Number"
        " AND TrxDetail.InvoiceNumber = Transactions.Invoice_Number"
        " WHERE TrxDetail.NoOrganisme = ? AND TrxDetail.EffectiveDate < ?");
    QList<FieldValue> values{FieldValue(session_.CurrentTeam), FieldValue(next)};
    if (excludesAgents()) {
        sql += QStringLiteral(" AND TrxDetail.ContactType <> ?");
        values << FieldValue(QStringLiteral("Agent"));
    }
    if (!q.branch.isEmpty()) {
        sql += QStringLiteral(" AND TrxDetail.Succursale = ?");
        values << FieldValue(q.branch);
    }
    // Journal lines posted to the control account itself, as every ledger lists them.
    sql += QStringLiteral(" AND ((SUBSTR(TrxDetail.Transaction_Number, 1, 1) = ?"
                          " AND ((TrxDetail.DebitGLAccount = ? AND TrxDetail.DebitAmount <> 0)"
                          " OR (TrxDetail.CreditGLAccount = ? AND TrxDetail.CreditAmount <> 0)))"
                          " OR (Transactions.NoOrganisme = ? AND Transactions.Status <> ?");
    values << FieldValue(QStringLiteral("G")) << FieldValue(q.account) << FieldValue(q.account)
           << FieldValue(session_.CurrentTeam) << FieldValue(QStringLiteral("Deleted"));
    // Payable documents count while still to be issued, or when dated after the end. The
    // receivable condition below asks for the opposite: issued, not cancelled and dated no later
    // than the end.
    if (payableRules(q.code)) {
        sql += QStringLiteral(" AND (Transactions.Status = ? OR Transactions.Trx_Date >= ?)");
        values << FieldValue(QStringLiteral("À Émettre")) << FieldValue(next);
    }
    if (receivableRules(q.code)) {
        sql += QStringLiteral(" AND Transactions.Status <> ? AND Transactions.Status <> ?"
                              " AND Transactions.Trx_Date < ?");
        values << FieldValue(QStringLiteral("À Émettre")) << FieldValue(kCancelled)
               << FieldValue(next);
    }
    sql += QStringLiteral("))");
    // Lines without a header have a null number. COALESCE sorts them as empty text, ahead of
    // numbered documents with the same effective date, instead of leaving the place of nulls to
    // the database.
    sql +=
        QStringLiteral(" ORDER BY TrxDetail.EffectiveDate ASC, COALESCE(Transactions.Trx_Number, "
                       "'') ASC, TrxDetail.ID ASC");
    return SqlStatement(sql, values);
}

// Handles a line with no Transactions header, so its fields come from TrxDetail, from the same
// columns as the journal half of otherAccountsStatement. Debit and credit stay as posted, unlike
// the AP and AR lines in readControl. A line before the start only adds to the prior totals.
void AccountLedger::readControlJournalLine(const LedgerQuery& q, const RowReader& row,
                                           LedgerResult& result) const
{
    const bool en = english();
    LedgerRow line;
    line.kind = en ? QStringLiteral("GLentry") : QStringLiteral("Écriture");
    line.date = dateOf(row, QStringLiteral("EffectiveDate"));
    line.debit = row.money(QStringLiteral("DebitAmount"));
    line.credit = row.money(QStringLiteral("CreditAmount"));
    LedgerTotals& t = result.totals;
    if (before(line.date, q.startDate)) {
        t.priorDebits += line.debit;
        t.priorCredits += line.credit;
        return;
    }
    line.number = int(result.rows.size()) + 1;
    line.docNumber = row.text(QStringLiteral("Reference"));
    line.description = row.trimmed(QStringLiteral("Description1"));
    line.invoiceNumber = row.text(QStringLiteral("InvoiceNumber"));
    result.chequeInvoiceFilter = line.invoiceNumber;
    line.transactionNumber = row.text(QStringLiteral("LastUpdatedBy"));
    line.status = ShownStatus(row.text(QStringLiteral("ContactType")),
                              row.text(QStringLiteral("RecordType")), en);
    line.branch = row.text(QStringLiteral("Succursale"));
    t.periodDebits += line.debit;
    t.periodCredits += line.credit;
    result.rows << line;
}

// Finds the documents of a control account through the chart, not through the account the line
// names. If a cheque debits account 5100 and the chart gives 5100 a GL_CAP of 2100, the line
// belongs to the ledger of 2100. For receivables the credited account and its GL_CAR are used in
// the same way. Documents that do not belong are skipped and touch no total.
void AccountLedger::readControl(const LedgerQuery& q, const Recordset& chart, const Recordset& rs,
                                LedgerResult& result) const
{
    const bool payable = payableRules(q.code);
    const bool receivable = receivableRules(q.code);
    if (!payable && !receivable)
        return;
    // Membership from the whole chart, whatever the list on screen shows.
    QHash<QString, std::pair<QString, QString>> controls;
    QString firstReceivable;
    bool haveFirst = false;
    for (int r = 0; r < chart.rowCount(); ++r) {
        const RowReader row(chart, r);
        const QString number = row.text(QStringLiteral("PosteGL"));
        // Keeps the first chart row of a repeated number; a plain insert would replace it with a
        // later one.
        if (!controls.contains(number))
            controls.insert(
                number, {row.text(QStringLiteral("GL_CAP")), row.text(QStringLiteral("GL_CAR"))});
        if (!haveFirst && row.text(QStringLiteral("Code")).endsWith(QLatin1String("AR"))) {
            firstReceivable = number;
            haveFirst = true;
        }
    }
    const QString& a = q.account;
    const bool en = english();
    LedgerTotals& t = result.totals;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const RowReader row(rs, r);
        // TRno comes from the joined header, so null means that the join found none.
        if (row.isNull(QStringLiteral("TRno"))) {
            readControlJournalLine(q, row, result);
            continue;
        }
        // A Revision of -1 has two effects below: the line can belong to the first "AR" account
        // even without a matching GL_CAR, and an AR line keeps its effective date instead of
        // taking Trx_Date.
        const bool isPayment = row.integer(QStringLiteral("Revision")) == -1;
        bool belongs = false;
        if (payable) {
            const auto it = controls.constFind(row.text(QStringLiteral("DebitGLAccount")));
            belongs = it != controls.constEnd() && it->first == a;
        }
        if (receivable && !belongs) {
            const auto it = controls.constFind(row.text(QStringLiteral("CreditGLAccount")));
            belongs = (it != controls.constEnd() && it->second == a) ||
                      (isPayment && haveFirst && firstReceivable == a);
        }
        if (!belongs)
            continue;
        const QString type = row.text(QStringLiteral("RecordType"));
        const Money debitAmount = row.money(QStringLiteral("DebitAmount"));
        const Money creditAmount = row.money(QStringLiteral("CreditAmount"));
        LedgerRow line;
        line.date = dateOf(row, QStringLiteral("EffectiveDate"));
        if (type == QLatin1String("AP")) {
            line.kind = en ? QStringLiteral("Check") : QStringLiteral("Chèque");
            line.status = en ? QStringLiteral("ToBeIssued") : QStringLiteral("À Émettre");
            // The control account takes the opposite side of the line: a cheque that debits 80 to
            // its own account shows here as a credit of 80.
            line.debit = creditAmount;
            line.credit = debitAmount;
        } else if (type == QLatin1String("AR")) {
            line.kind = en ? QStringLiteral("Invoice") : QStringLiteral("Facture");
            line.status = en ? QStringLiteral("UnPaid") : QStringLiteral("À Recevoir");
            if (!isPayment)
                line.date = dateOf(row, QStringLiteral("Trx_Date"));
            line.debit = creditAmount;
            // Taking the taxes off the credit adds them to the amount owed. An invoice line that
            // credits 100, with taxes of 5 and 10, shows a debit of 100 and a credit of -15, a net
            // debit of 115.
            line.credit = debitAmount - row.money(QStringLiteral("Tax1Amount")) -
                          row.money(QStringLiteral("Tax2Amount"));
        } else {
            line.debit = debitAmount;
            line.credit = creditAmount;
        }
        // The isDateText test has to come first, because an empty text sorts below any end date
        // and would pass the comparison alone. A later cashing date leaves the status set above.
        const QString cashed = dateOf(row, QStringLiteral("Trx_Cashed_Date"));
        if (isDateText(cashed) && cashed <= q.endDate)
            line.status = en ? QStringLiteral("Cashed") : QStringLiteral("Encaissé");
        if (before(line.date, q.startDate)) {
            t.priorDebits += line.debit;
            t.priorCredits += line.credit;
            continue;
        }
        line.number = int(result.rows.size()) + 1;
        line.docNumber = row.text(QStringLiteral("Trx_Number"));
        line.description = row.trimmed(QStringLiteral("Description1"));
        line.invoiceNumber = row.text(QStringLiteral("Invoice_Number"));
        result.chequeInvoiceFilter = line.invoiceNumber;
        line.transactionNumber = row.text(QStringLiteral("TRno"));
        line.branch = row.text(QStringLiteral("Succursale"));
        t.periodDebits += line.debit;
        t.periodCredits += line.credit;
        result.rows << line;
    }
}

// Fills one result section by section. A failed read returns a default result and drops the rows
// already collected, and ok is set only after the last section, so a partial ledger is never
// handed back as complete.
LedgerResult AccountLedger::run(const LedgerQuery& query)
{
    LedgerResult result;
    for (LedgerSection section : LedgerSections(query.code)) {
        switch (section) {
        case LedgerSection::Other: {
            const auto rs = read(otherAccountsStatement(query));
            if (!rs)
                return LedgerResult{};
            readOtherAccounts(query, *rs, result);
            break;
        }
        case LedgerSection::Bank: {
            const auto journal = read(bankJournalStatement(query));
            if (!journal)
                return LedgerResult{};
            const auto documents = read(bankDocumentsStatement(query));
            if (!documents)
                return LedgerResult{};
            readBank(query, *journal, *documents, result);
            break;
        }
        case LedgerSection::Tax: {
            const auto rs = read(taxStatement(query));
            if (!rs)
                return LedgerResult{};
            readTax(query, *rs, result);
            break;
        }
        case LedgerSection::Control: {
            const auto chart = read(chartStatement());
            if (!chart)
                return LedgerResult{};
            const auto rs = read(controlStatement(query));
            if (!rs)
                return LedgerResult{};
            readControl(query, *chart, *rs, result);
            break;
        }
        }
    }
    result.ok = true;
    return result;
}

} // namespace quorvane::accounting
