/*
 * Builds the ledger of one account up to an end date, as numbered rows and as debit and credit
 * totals before and within the period. The run method takes the sections that the account's code
 * calls for, and for each one builds a statement, reads it and lets a reader append to one shared
 * LedgerResult. Row numbers and totals therefore carry on from section to section, and one failed
 * read discards them all. OpeningBalance and ComputeSoldeFinal turn such totals into balances.
 * Statement values are bound by position, so text and values must be extended in the same order.
 */
#include "accounting/ledgers/account_ledger.h"

#include "accounting/account_codes.h"

#include "core/data/document_tables.h"
#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include "accounting/ledgers/account_ledger_rows.h"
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

namespace
{
// The conditions on a line's contact and branch that the sections share.
QString lineFilters(bool excludeAgents, const QString& branch, QList<FieldValue>& values)
{
    // Each placeholder added to the text has its value added to the caller's list at the same
    // time. The caller must therefore already have bound everything that stands before this text.
    // An empty branch means no limit on the branch and adds nothing.
    QString sql;
    if (excludeAgents) {
        sql += QStringLiteral(" AND TrxDetail.ContactType <> ?");
        values << FieldValue(QStringLiteral("Agent"));
    }
    if (!branch.isEmpty()) {
        sql += QStringLiteral(" AND TrxDetail.Succursale = ?");
        values << FieldValue(branch);
    }
    return sql;
}

// The lines posted to the account on one side ("Debit" or "Credit"), found by the account's key
// as that side's index holds it.
QString AccountSide(const char* side)
{
    // For "Debit" the text tests DebitGLAccount and DebitAmount, and takes one value, the account.
    // The arg call with three texts fills all the places in one pass, so a percent sign inside an
    // inserted condition is not taken for another place.
    const QString account = QStringLiteral("TrxDetail.%1GLAccount").arg(QLatin1String(side));
    return QStringLiteral(" AND quor_key(%1) = quor_key(?) AND %2 AND TrxDetail.%3Amount <> 0")
        .arg(account, core::AccountNamedCondition(account), QLatin1String(side));
}
} // namespace

// A code starting with "TAX" has the tax section alone; otherwise sections add up, in the order
// run will fill them. A code starting with "Ba" for which lastTwo gives "AP" yields Bank and then
// Control, while an empty code yields Other only. The comparisons are case-sensitive.
QList<LedgerSection> LedgerSections(const QString& code)
{
    if (code.left(3) == QLatin1String("TAX"))
        return {LedgerSection::Tax};
    QList<LedgerSection> sections;
    const bool bank = code.left(2) == QLatin1String("Ba");
    const QString last = lastTwo(code);
    if (bank)
        sections << LedgerSection::Bank;
    // An empty text is contained in any QString, so without the isEmpty test an account with no
    // code would be taken for a control account.
    if (!code.isEmpty() && QStringLiteral("CAP CAR ").contains(last))
        sections << LedgerSection::Control;
    if (code.isEmpty() || (!QStringLiteral("CAR CAP").contains(last) && !bank))
        sections << LedgerSection::Other;
    return sections;
}

// For these types the other-accounts section reads nothing before the start date and books nothing
// as prior, and OpeningBalance drops the stored initial amount once there is a start date.
bool IsPeriodType(const QString& type)
{
    return kPeriod.contains(type);
}

// With 1000 stored, 300 of prior debits and 100 of prior credits, a credit-side type opens at 800
// and a debit-side type at 1200. A type on neither side gives nullopt, which is not the same as a
// zero balance. Without a start date even a period type keeps its stored initial amount.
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

// The two signs are those applied to the debits and to the credits, in that order. From an opening
// of 800 with 50 of debits and 200 of credits, a credit-side type closes at 950 and a debit-side
// type at 650. The debit-side test comes last here as in OpeningBalance; the two must keep the
// same order, or a type on both sides would open in one direction and close in the other.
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

// Statuses are stored in French and translated only for display, so comparisons elsewhere must use
// the stored words and not this result. A status with no translation here comes back unchanged.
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
    // The same stored word reads differently for money going out and coming in, hence the record
    // type. For any other record type the French word is kept.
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

// For a team in this setting, the tax and control statements leave out lines whose contact type is
// Agent, through lineFilters. The other-accounts statement does so in its document branches only,
// because in its journal branches ContactType is merely a displayed column.
bool AccountLedger::excludesAgents() const
{
    return core::DeploymentSettings::instance().contains(QStringLiteral("AgentExclusionTeams"),
                                                         session_.CurrentTeam.toUpper());
}

// Nullopt means the call failed or brought no recordset, and makes run give up the whole ledger. A
// recordset without rows is a success and simply adds nothing.
std::optional<Recordset> AccountLedger::read(const SqlStatement& statement)
{
    core::ServerCallRetry call(session_, QStringLiteral("ShowImputations1"));
    auto rs = call.ReturnRs(statement);
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

// Four branches are joined: journal lines by debit and by credit side, then document lines by
// debit and by credit side. UNION pairs columns by position, so the five in namedColumns must keep
// the same order in both halves. For a journal line, ContactType thus stands where a document has
// its Status, and LastUpdatedBy where it has its Transaction_Number.
SqlStatement AccountLedger::otherAccountsStatement(const LedgerQuery& q) const
{
    const QString team = session_.CurrentTeam;
    const bool period = IsPeriodType(q.type);
    QList<FieldValue> values;
    // The date and branch bounds shared by both halves.
    const auto bounds = [&] {
        // The end is the day after, exclusive, because an EffectiveDate carries a time of day and
        // a comparison with the bare end date could lose lines of the last day. The lambda binds
        // its values when called, so each branch must bind its earlier ones first.
        QString sql = QStringLiteral(" AND TrxDetail.EffectiveDate < ?");
        values << FieldValue(dayAfter(q.endDate));
        // Only period types are cut off at the start date. The others need their earlier lines
        // too, since readOtherAccounts adds those up into the prior totals that make the opening
        // balance.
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
    // The line's columns the section shows; its ID keeps every line apart, so that the UNION
    // removes only what it removed with every column.
    const QString lineColumns = QStringLiteral(
        "SELECT TrxDetail.ID, TrxDetail.EffectiveDate, TrxDetail.RecordType, TrxDetail.DebitAmount,"
        " TrxDetail.CreditAmount, TrxDetail.Description1, TrxDetail.Succursale");
    // Each half is read once per side of the line, through that side's account index: a line
    // posted to the account on both sides comes twice and the UNION keeps it once.
    const QString debitSide = AccountSide("Debit");
    const QString creditSide = AccountSide("Credit");
    const QString headerOfLines = core::HeaderOfLinesCondition(
        QStringLiteral("Transactions"), QStringLiteral("TrxDetail"), core::LinesTeam::OfLines);
    QStringList branches;
    for (const QString& side : {debitSide, creditSide}) {
        QString journal =
            lineColumns +
            namedColumns("TrxDetail.InvoiceNumber", "TrxDetail.Reference", "TrxDetail.ContactType",
                         "TrxDetail.LastUpdatedDate", "TrxDetail.LastUpdatedBy") +
            QStringLiteral(" FROM TrxDetail WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?)"
                           " AND SUBSTR(TrxDetail.Transaction_Number, 1, 1) = ?") +
            side;
        // The account is bound here because the side text, which holds its placeholder, stands
        // before the bounds.
        values << FieldValue(team) << FieldValue(QStringLiteral("G")) << FieldValue(q.account);
        journal += bounds();
        branches << journal;
    }
    // The conditions on Transactions.Status drop a line that met no header, so despite the LEFT
    // JOIN these branches give document lines only.
    for (const QString& side : {debitSide, creditSide}) {
        QString documents =
            lineColumns +
            namedColumns("Transactions.Invoice_Number", "Transactions.Trx_Number",
                         "Transactions.Status", "Transactions.Trx_Cashed_Date",
                         "Transactions.Transaction_Number") +
            QStringLiteral(" FROM TrxDetail LEFT JOIN Transactions ON ") + headerOfLines +
            QStringLiteral(" AND TrxDetail.InvoiceNumber = Transactions.Invoice_Number"
                           " WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?)"
                           " AND quor_key(Transactions.NoOrganisme) = quor_key(?)");
        // The first value is for the line's team and the second for the header's. The join
        // condition takes the team from the line and needs no value of its own.
        values << FieldValue(team) << FieldValue(team);
        // The type is looked for inside " Revenue", so an empty type passes as well as "Revenue"
        // itself. For these, documents still to be issued count only when the query asks for them.
        // The value must be bound before the Deleted and Destroyed ones, as its condition comes
        // first.
        if (QStringLiteral(" Revenue").contains(q.type) && !q.includeToBeIssued) {
            documents += QStringLiteral(" AND Transactions.Status <> ?");
            values << FieldValue(QStringLiteral("À Émettre"));
        }
        documents +=
            QStringLiteral(" AND Transactions.Status <> ? AND Transactions.Status <> ?") + side;
        values << FieldValue(QStringLiteral("Deleted")) << FieldValue(QStringLiteral("Destroyed"))
               << FieldValue(q.account);
        documents += bounds();
        if (excludesAgents()) {
            documents += QStringLiteral(" AND TrxDetail.ContactType <> ?");
            values << FieldValue(QStringLiteral("Agent"));
        }
        branches << documents;
    }
    QString sql = branches.join(QStringLiteral(" UNION "));
    // Lines of one date come in the order they were written, on both engines.
    sql += QStringLiteral(" ORDER BY EffectiveDate ASC, ID ASC");
    return SqlStatement(sql, values);
}

// Each line is booked into the totals and then listed if it is not before the start date. A
// cancelled document is first booked on its own date as if it stood, and then taken back on the
// date of its cancellation, so that a ledger ending between the two still shows it.
void AccountLedger::readOtherAccounts(const LedgerQuery& q, const Recordset& rs,
                                      LedgerResult& result) const
{
    const bool period = IsPeriodType(q.type);
    const bool en = english();
    const QString start = q.startDate;
    const QString end = q.endDate;
    LedgerTotals& t = result.totals;
    const Cells cells(rs);
    // These are the result's column names, so a name changed in otherAccountsStatement must change
    // here too.
    const int cDate = cells.column("EffectiveDate"), cDebit = cells.column("DebitAmount"),
              cCredit = cells.column("CreditAmount"), cStatut = cells.column("Statut"),
              cCashed = cells.column("CashedDate"), cType = cells.column("RecordType"),
              cInvoice = cells.column("InvNumber"), cEffet = cells.column("EffetNumber"),
              cDescription = cells.column("Description1"), cTrno = cells.column("TRno"),
              cBranch = cells.column("Succursale");

    // Most lines make one row; a cancelled one makes two.
    result.rows.reserve(result.rows.size() + cells.rowCount());
    for (int r = 0; r < cells.rowCount(); ++r) {
        const QString date = cells.date(r, cDate);
        const Money debit = cells.money(r, cDebit);
        const Money credit = cells.money(r, cCredit);
        if (!period && before(date, start)) {
            t.priorDebits += debit;
            t.priorCredits += credit;
        } else {
            t.periodDebits += debit;
            t.periodCredits += credit;
        }
        const QString recordType = cells.text(r, cType);
        const QString statut = cells.text(r, cStatut);
        const bool isCancelled = statut == kCancelled;
        const QString cancelled = isCancelled ? cells.date(r, cCashed) : QString();
        // The amount is taken out of the totals of the span where the cancellation falls. A debit
        // of 100 before the start, cancelled within the period, leaves 100 in priorDebits and -100
        // in periodDebits. Cancelled before the start as well, it leaves nothing in either. A
        // cancellation after the end date takes nothing back. Period types keep no prior totals,
        // so there is nothing to take from them.
        if (isCancelled) {
            if (before(cancelled, start)) {
                if (!period) {
                    t.priorDebits -= debit;
                    t.priorCredits -= credit;
                }
            } else if (cancelled <= end) {
                t.periodDebits -= debit;
                t.periodCredits -= credit;
            }
        }
        // Overwritten on each line read, listed or not, so it ends up as the last line's invoice
        // number. The tax and control readers set it for listed lines only.
        result.chequeInvoiceFilter = cells.text(r, cInvoice);

        QString shown = statut;
        // The document's own row shows the status it had before it was cancelled, and the reversal
        // row below shows the cancellation. In English a cancelled cheque thus reads "NotCashed"
        // and then "Cancelled".
        if (isCancelled && recordType == QLatin1String("AP"))
            shown = QStringLiteral("En Circulation");
        else if (isCancelled && recordType == QLatin1String("AR"))
            shown = QStringLiteral("À Recevoir");

        LedgerRow line;
        line.kind = kindWord(recordType, en);
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.docNumber = cells.text(r, cEffet);
        line.description = cells.trimmed(r, cDescription);
        line.invoiceNumber = result.chequeInvoiceFilter;
        line.transactionNumber = cells.text(r, cTrno);
        line.status = ShownStatus(shown, recordType, en);
        line.branch = cells.text(r, cBranch);
        // For period accounts the statement reads nothing before the start.
        if (!before(date, start)) {
            // Counted from the shared rows, so numbering goes on from an earlier section: after 12
            // rows the next is 13.
            line.number = int(result.rows.size()) + 1;
            result.rows << line;
        }
        // This test does not depend on the row above being listed: a document dated before the
        // start but cancelled within the period shows its reversal alone.
        if (isCancelled && !before(cancelled, start) && cancelled <= end) {
            // The row was copied into the list above, so moving from it is harmless as long as
            // nothing reads line afterwards. The amounts below come from the local debit and
            // credit for that reason.
            LedgerRow reversal = std::move(line);
            reversal.number = int(result.rows.size()) + 1;
            reversal.date = cancelled;
            reversal.debit = -debit;
            reversal.credit = -credit;
            reversal.status = ShownStatus(kCancelled, recordType, en);
            result.rows << std::move(reversal);
        }
    }
}

// Five branches, one per account column, feed an outer query that joins the headers and filters by
// status. The branches are joined by UNION ALL, which removes no duplicates, so each must exclude
// what the earlier ones read. A line naming the account in both DebitGLAccount and Tax1GLaccount
// comes from the second branch and is refused by the third.
SqlStatement AccountLedger::taxStatement(const LedgerQuery& q) const
{
    const QString next = dayAfter(q.endDate);
    QList<FieldValue> values;
    // The lines that name the account in any of the five columns, read one column at a time
    // through that column's index: a line is read by the first column that names it, Null
    // counted as naming nothing, so that the branches together hold each line once. Both engines
    // then join the few headers to these lines alone, rather than test every line of the team.
    const char* const columns[] = {"CreditGLAccount", "DebitGLAccount", "Tax1GLaccount",
                                   "Tax2GLaccount", "Tax3GLaccount"};
    QStringList branches;
    for (int k = 0; k < 5; ++k) {
        const QLatin1String column(columns[k]);
        // The account columns' indexes hold the team's and the account's keys; the tax
        // columns' ones only the lines that name a tax account.
        QString named = QStringLiteral("quor_key(TrxDetail.NoOrganisme) = quor_key(?) AND "
                                       "quor_key(TrxDetail.%1) = quor_key(?)")
                            .arg(column);
        if (k >= 2)
            named += QStringLiteral(" AND TrxDetail.%1 IS NOT NULL").arg(column);
        QString branch =
            QStringLiteral(
                "SELECT TrxDetail.ID, TrxDetail.NoOrganisme, TrxDetail.EffectiveDate, "
                "TrxDetail.DebitAmount, TrxDetail.CreditAmount, TrxDetail.CreditGLAccount, "
                "TrxDetail.DebitGLAccount, TrxDetail.Tax1Amount, TrxDetail.Tax2Amount, "
                "TrxDetail.Tax3Amount, TrxDetail.Tax1GLaccount, TrxDetail.Tax2GLaccount, "
                "TrxDetail.Tax3GLaccount, TrxDetail.Transaction_Number, TrxDetail.RecordType, "
                "TrxDetail.Description1, TrxDetail.Succursale, TrxDetail.InvoiceNumber FROM "
                "TrxDetail WHERE ") +
            named;
        values << FieldValue(session_.CurrentTeam) << FieldValue(q.account);
        // The IS NULL half matters because a comparison with Null is not true in SQL. A line
        // naming the account in Tax2GLaccount with a Null Tax1GLaccount would otherwise be read by
        // no branch. The account is bound once per earlier column, so for k = 2 the list receives
        // team, account, account, account and then the end date.
        for (int j = 0; j < k; ++j) {
            branch += QStringLiteral(" AND (TrxDetail.%1 <> ? OR TrxDetail.%1 IS NULL)")
                          .arg(QLatin1String(columns[j]));
            values << FieldValue(q.account);
        }
        branch += QStringLiteral(" AND TrxDetail.EffectiveDate < ?");
        values << FieldValue(next);
        branch += lineFilters(excludesAgents(), q.branch, values);
        branches << branch;
    }
    // Journal lines pass on their record type alone, while other lines need a header dated by the
    // end date with one of the listed statuses. A cancelled document passes only if its
    // Trx_Cashed_Date is after the end date, since at the end date it still stood.
    const QString sql =
        QStringLiteral(
            "SELECT lines.EffectiveDate AS DateInEffect, lines.DebitAmount AS DbAmount, "
            "lines.CreditAmount AS CrAmount, lines.CreditGLAccount, lines.DebitGLAccount, "
            "lines.Tax1Amount, lines.Tax2Amount, lines.Tax3Amount, lines.Tax1GLaccount AS "
            "Tax1GLAccount, lines.Tax2GLaccount AS Tax2GLAccount, lines.Tax3GLaccount AS "
            "Tax3GLAccount, lines.Transaction_Number AS Tr_Number, lines.RecordType, "
            "lines.Description1, lines.Succursale, Transactions.Trx_Date, "
            "Transactions.Trx_Number, Transactions.Invoice_Number,"
            // Journal lines have no header: they are placed by their own date.
            " COALESCE(Transactions.Trx_Date, SUBSTR(lines.EffectiveDate, 1, 10)) AS SortDate"
            " FROM (") +
        branches.join(QStringLiteral(" UNION ALL ")) +
        QStringLiteral(") AS lines LEFT JOIN Transactions ON ") +
        core::HeaderOfLinesCondition(QStringLiteral("Transactions"), QStringLiteral("lines")) +
        QStringLiteral(" AND lines.InvoiceNumber = Transactions.Invoice_Number"
                       " WHERE (SUBSTR(lines.RecordType, 1, 2) = ?"
                       " OR (Transactions.Status = ? AND Transactions.Trx_Date < ?)"
                       " OR (Transactions.Status = ? AND Transactions.Trx_Date < ?)"
                       " OR (Transactions.Status = ? AND Transactions.Trx_Date < ?)"
                       " OR (Transactions.Status = ? AND Transactions.Trx_Date < ?"
                       " AND Transactions.Trx_Cashed_Date >= ?))"
                       " ORDER BY SortDate ASC, lines.ID ASC");
    // Every line is the team's: the header is met under the team itself, whose key is folded
    // once rather than on each line.
    values << FieldValue(session_.CurrentTeam);
    // These ten values fill the outer WHERE in the order of its text: the journal prefix, three
    // pairs of status and date, then the cancelled status with its two dates.
    values << FieldValue(QStringLiteral("GL")) << FieldValue(QStringLiteral("En Circulation"))
           << FieldValue(next) << FieldValue(QStringLiteral("Encaissé")) << FieldValue(next)
           << FieldValue(QStringLiteral("À Recevoir")) << FieldValue(next) << FieldValue(kCancelled)
           << FieldValue(next) << FieldValue(next);
    return SqlStatement(sql, values);
}

// How the amount is found depends on the record type: journal lines keep their own debit and
// credit, AP lines give a debit and AR lines a credit, taken from the tax column whose account
// matches. Any other type stays at zero on both sides.
void AccountLedger::readTax(const LedgerQuery& q, const Recordset& rs, LedgerResult& result) const
{
    const bool en = english();
    const QString& a = q.account;
    LedgerTotals& t = result.totals;
    const Cells cells(rs);
    const int cType = cells.column("RecordType"), cDb = cells.column("DbAmount"),
              cCr = cells.column("CrAmount"), cDebitAccount = cells.column("DebitGLAccount"),
              cEffect = cells.column("DateInEffect"), cTrxDate = cells.column("Trx_Date"),
              cTrNumber = cells.column("Tr_Number"), cTrxNumber = cells.column("Trx_Number"),
              cDescription = cells.column("Description1"),
              cInvoice = cells.column("Invoice_Number"), cBranch = cells.column("Succursale");
    const int cTaxAccount[] = {cells.column("Tax1GLAccount"), cells.column("Tax2GLAccount"),
                               cells.column("Tax3GLAccount")};
    const int cTaxAmount[] = {cells.column("Tax1Amount"), cells.column("Tax2Amount"),
                              cells.column("Tax3Amount")};
    for (int r = 0; r < cells.rowCount(); ++r) {
        // Two characters are enough to treat "GL reversed" like "GL", so the reversal rows of a
        // journal entry are read as journal lines.
        const QString kind = cells.text(r, cType).left(2);
        const bool journal = kind == QLatin1String("GL");
        Money debit;
        Money credit;
        if (journal) {
            debit = cells.money(r, cDb);
            credit = cells.money(r, cCr);
        } else if (kind == QLatin1String("AP")) {
            // A later match replaces an earlier one: a line naming the account twice shows
            // its last tax only.
            if (cells.text(r, cDebitAccount) == a)
                debit = -cells.money(r, cDb);
            // Assignment, not addition: with a DebitAmount of 100 on the account and a first tax
            // of 5 also on it, debit goes from -100 to 5, not to -95.
            for (int n = 0; n < 3; ++n)
                if (cells.text(r, cTaxAccount[n]) == a)
                    debit = cells.money(r, cTaxAmount[n]);
        } else if (kind == QLatin1String("AR")) {
            for (int n = 0; n < 3; ++n)
                if (cells.text(r, cTaxAccount[n]) == a)
                    credit = cells.money(r, cTaxAmount[n]);
        }
        // The same choice of date as SortDate makes in the statement, so that the rows come out in
        // the order of the dates they show.
        const QString date = journal ? cells.date(r, cEffect) : cells.date(r, cTrxDate);
        // A line refused here gets no row, and since numbers are given afterwards the listed rows
        // have no gaps. The call receives the totals, so it must run for every line, listed or
        // not.
        if (!bookInPeriod(t, date, debit, credit, q.startDate))
            continue;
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
        line.transactionNumber = cells.text(r, cTrNumber);
        // A journal line's entry number is what its drill-down opens.
        line.docNumber = journal ? line.transactionNumber : cells.text(r, cTrxNumber);
        line.description = cells.trimmed(r, cDescription);
        line.invoiceNumber = cells.text(r, cInvoice);
        result.chequeInvoiceFilter = line.invoiceNumber;
        line.branch = cells.text(r, cBranch);
        result.rows << line;
    }
}

namespace
{
// The text from lastTwo is looked for inside "CAP", so "AP" passes and "AR" does not;
// receivableRules does the same with "CAR". Both controlStatement and readControl use this pair,
// which keeps the lines fetched in step with the way they are then matched.
bool payableRules(const QString& code)
{
    return QStringLiteral("CAP").contains(lastTwo(code));
}
bool receivableRules(const QString& code)
{
    return QStringLiteral("CAR").contains(lastTwo(code));
}
} // namespace

// The order is part of the result: readControl takes the first account whose code ends in "AR" and
// keeps the first of duplicate numbers, with ID settling ties. Obsolete accounts are not filtered
// out, so old lines posted to them still find their control account.
SqlStatement AccountLedger::chartStatement() const
{
    return SqlStatement(QStringLiteral("SELECT PosteGL, Code, GL_CAP, GL_CAR FROM PostesGL WHERE "
                                       "NoOrganisme = ? ORDER BY PosteGL ASC, ID ASC"),
                        {session_.CurrentTeam});
}

// The statement has three branches: journal lines on the debit side, journal lines on the credit
// side, and document lines found through their headers. Document lines need not name the control
// account at all, so this statement fetches candidates and readControl decides which belong, using
// the chart.
SqlStatement AccountLedger::controlStatement(const LedgerQuery& q) const
{
    const QString team = session_.CurrentTeam;
    const QString next = dayAfter(q.endDate);
    // The same lines found from both ends, each end through its own index instead of every line
    // of the team: the journal lines posted to the control account itself (as every ledger lists
    // them) through the account's indexes, one side at a time, and the documents' lines from the
    // team's headers. A line is read by the first branch whose condition it meets, so that the
    // branches together give each line and header pair once, as one condition over them would.
    const QString select = QStringLiteral(
        "SELECT TrxDetail.ID AS ID, TrxDetail.RecordType, TrxDetail.Revision, "
        "TrxDetail.DebitGLAccount, TrxDetail.CreditGLAccount, TrxDetail.DebitAmount, "
        "TrxDetail.CreditAmount, TrxDetail.Tax1Amount, TrxDetail.Tax2Amount, "
        "TrxDetail.EffectiveDate AS EffectiveDate, TrxDetail.Description1, TrxDetail.Succursale, "
        "TrxDetail.Reference, TrxDetail.InvoiceNumber, TrxDetail.LastUpdatedBy, "
        "TrxDetail.ContactType, Transactions.Trx_Number, Transactions.Trx_Cashed_Date, "
        "Transactions.Invoice_Number, Transactions.Trx_Date, Transactions.Transaction_Number AS "
        "TRno, COALESCE(Transactions.Trx_Number, '') AS SortNumber FROM TrxDetail ");
    // With OfLines the team comes from the line itself, so no value is bound for this condition.
    // The tax statement uses the other form and does bind the team; switching forms here would
    // shift every value after it.
    const QString on =
        QStringLiteral(" Transactions ON ") +
        core::HeaderOfLinesCondition(QStringLiteral("Transactions"), QStringLiteral("TrxDetail"),
                                     core::LinesTeam::OfLines) +
        QStringLiteral(" AND TrxDetail.InvoiceNumber = Transactions.Invoice_Number");
    QList<FieldValue> values;
    // Every branch finds the team by its key, as the account's indexes and the team's by day
    // hold it.
    const auto lines = [&] {
        QString w = QStringLiteral(" WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?)");
        w += QStringLiteral(" AND TrxDetail.EffectiveDate < ?");
        values << FieldValue(team) << FieldValue(next);
        return w + lineFilters(excludesAgents(), q.branch, values);
    };
    const QString journal = QStringLiteral(" AND SUBSTR(TrxDetail.Transaction_Number, 1, 1) = ?");
    const QString debit = AccountSide("Debit");
    const QString credit = AccountSide("Credit");
    // A side's condition not met, Null counted as not met.
    const QString notDebit =
        QStringLiteral("(TrxDetail.DebitGLAccount <> ? OR TrxDetail.DebitGLAccount IS NULL"
                       " OR TrxDetail.DebitAmount = 0 OR TrxDetail.DebitAmount IS NULL)");
    const QString notCredit =
        QStringLiteral("(TrxDetail.CreditGLAccount <> ? OR TrxDetail.CreditGLAccount IS NULL"
                       " OR TrxDetail.CreditAmount = 0 OR TrxDetail.CreditAmount IS NULL)");

    // The LEFT JOIN keeps journal lines that have no header, and readControl knows them by their
    // Null TRno. Calling lines() binds the team, the end date and the filters while the text is
    // put together, so the journal letter and the account can only be bound after this statement.
    QString sql = select + QStringLiteral("LEFT JOIN") + on + lines() + journal + debit;
    values << FieldValue(QStringLiteral("G")) << FieldValue(q.account);
    sql += QStringLiteral(" UNION ALL ") + select + QStringLiteral("LEFT JOIN") + on + lines() +
           journal + credit + QStringLiteral(" AND ") + notDebit;
    // The account is bound twice, for the credit side and then for notDebit. A line with the
    // account and an amount on both sides fails notDebit here, and so comes from the first branch
    // only.
    values << FieldValue(QStringLiteral("G")) << FieldValue(q.account) << FieldValue(q.account);

    // The documents' lines: their header's conditions, the journal's lines above left out. A
    // line meets its header by the team's and the number's keys, as the lines' key and the
    // header's index hold them, so that an engine that reads the headers first finds their
    // lines from the one, and one that reads the lines first their headers from the other; the
    // headers' team by its key, as their index by day holds it.
    sql += QStringLiteral(" UNION ALL ") + select + QStringLiteral("JOIN") + on + lines() +
           QStringLiteral(" AND quor_key(Transactions.NoOrganisme) = quor_key(?) AND "
                          "Transactions.Status <> ?");
    values << FieldValue(team) << FieldValue(QStringLiteral("Deleted"));
    // What is still owed at the end date: cheques not yet issued, or dated after it. The
    // parentheses keep the OR from loosening the conditions around it.
    if (payableRules(q.code)) {
        sql += QStringLiteral(" AND (Transactions.Status = ? OR Transactions.Trx_Date >= ?)");
        values << FieldValue(QStringLiteral("À Émettre")) << FieldValue(next);
    }
    // Invoices count once issued, if not cancelled and dated no later than the end date.
    if (receivableRules(q.code)) {
        sql += QStringLiteral(" AND Transactions.Status <> ? AND Transactions.Status <> ?"
                              " AND Transactions.Trx_Date < ?");
        values << FieldValue(QStringLiteral("À Émettre")) << FieldValue(kCancelled)
               << FieldValue(next);
    }
    // This is the opposite of the two journal branches: a line is kept if its number does not
    // begin with G, or if neither side posts to the account. With UNION ALL, a journal line that
    // also has a header would otherwise come twice.
    sql += QStringLiteral(" AND (SUBSTR(TrxDetail.Transaction_Number, 1, 1) <> ?"
                          " OR TrxDetail.Transaction_Number IS NULL OR (") +
           notDebit + QStringLiteral(" AND ") + notCredit + QStringLiteral("))");
    values << FieldValue(QStringLiteral("G")) << FieldValue(q.account) << FieldValue(q.account);
    // After a UNION the order can only name result columns, hence the aliases ID and EffectiveDate
    // in the select. SortNumber replaces a missing header's Null with empty text, which places
    // journal lines first within a date whatever an engine does with Nulls.
    sql += QStringLiteral(" ORDER BY EffectiveDate ASC, SortNumber ASC, ID ASC");
    return SqlStatement(sql, values);
}

// Journal lines are listed as they stand. A document line belongs when the chart ties the account
// it names to this control account: with GL_CAP of account 5000 set to 2000, a line debiting 5000
// appears in the payable ledger of 2000. The amounts then change sides, since the control account
// is the line's counterpart.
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
    {
        const Cells accounts(chart);
        const int cNumber = accounts.column("PosteGL"), cCode = accounts.column("Code"),
                  cCap = accounts.column("GL_CAP"), cCar = accounts.column("GL_CAR");
        for (int r = 0; r < accounts.rowCount(); ++r) {
            const QString number = accounts.text(r, cNumber);
            // QHash insert replaces an existing value, so this test is what makes the first row
            // win for a number listed twice.
            if (!controls.contains(number))
                controls.insert(number, {accounts.text(r, cCap), accounts.text(r, cCar)});
            // A separate flag marks the account as found, because an empty firstReceivable could
            // also be an account whose number is empty.
            if (!haveFirst && accounts.text(r, cCode).endsWith(QLatin1String("AR"))) {
                firstReceivable = number;
                haveFirst = true;
            }
        }
    }
    const QString& a = q.account;
    const bool en = english();
    LedgerTotals& t = result.totals;
    const Cells cells(rs);
    const int cTrno = cells.column("TRno"), cRevision = cells.column("Revision"),
              cDebitAccount = cells.column("DebitGLAccount"),
              cCreditAccount = cells.column("CreditGLAccount"), cType = cells.column("RecordType"),
              cDebit = cells.column("DebitAmount"), cCredit = cells.column("CreditAmount"),
              cTax1 = cells.column("Tax1Amount"), cTax2 = cells.column("Tax2Amount"),
              cEffect = cells.column("EffectiveDate"), cTrxDate = cells.column("Trx_Date"),
              cCashed = cells.column("Trx_Cashed_Date"), cTrxNumber = cells.column("Trx_Number"),
              cDescription = cells.column("Description1"),
              cInvoice = cells.column("Invoice_Number"), cBranch = cells.column("Succursale"),
              cReference = cells.column("Reference"), cLineInvoice = cells.column("InvoiceNumber"),
              cBy = cells.column("LastUpdatedBy"), cContactType = cells.column("ContactType");
    for (int r = 0; r < cells.rowCount(); ++r) {
        // Null here means that no header was met, which only the LEFT JOIN branches can give.
        if (cells.isNull(r, cTrno)) {
            // A journal line posted to the control account itself.
            LedgerRow line;
            line.kind = en ? QStringLiteral("GLentry") : QStringLiteral("Écriture");
            line.date = cells.date(r, cEffect);
            line.debit = cells.money(r, cDebit);
            line.credit = cells.money(r, cCredit);
            if (!bookInPeriod(t, line.date, line.debit, line.credit, q.startDate))
                continue;
            line.number = int(result.rows.size()) + 1;
            line.docNumber = cells.text(r, cReference);
            line.description = cells.trimmed(r, cDescription);
            line.invoiceNumber = cells.text(r, cLineInvoice);
            result.chequeInvoiceFilter = line.invoiceNumber;
            // LastUpdatedBy and ContactType fill the transaction number and status of a journal
            // row, the same pairing that otherAccountsStatement makes by column position.
            line.transactionNumber = cells.text(r, cBy);
            line.status = ShownStatus(cells.text(r, cContactType), cells.text(r, cType), en);
            line.branch = cells.text(r, cBranch);
            result.rows << line;
            continue;
        }
        // A Revision of -1 changes two things below: the line may belong through the first
        // receivable account of the chart, and it keeps its effective date instead of taking the
        // header's.
        const bool isPayment = cells.integer(r, cRevision) == -1;
        bool belongs = false;
        if (payable) {
            const auto it = controls.constFind(cells.text(r, cDebitAccount));
            belongs = it != controls.constEnd() && it->first == a;
        }
        // The payable match is tried first, and a line it has accepted is not tested again. Here
        // GL_CAR of the credit account decides; a payment whose credit account leads elsewhere
        // still belongs if this ledger is that of the first "AR" account.
        if (receivable && !belongs) {
            const auto it = controls.constFind(cells.text(r, cCreditAccount));
            belongs = (it != controls.constEnd() && it->second == a) ||
                      (isPayment && haveFirst && firstReceivable == a);
        }
        if (!belongs)
            continue;
        const QString type = cells.text(r, cType);
        const Money debitAmount = cells.money(r, cDebit);
        const Money creditAmount = cells.money(r, cCredit);
        LedgerRow line;
        line.date = cells.date(r, cEffect);
        if (type == QLatin1String("AP")) {
            line.kind = en ? QStringLiteral("Check") : QStringLiteral("Chèque");
            line.status = en ? QStringLiteral("ToBeIssued") : QStringLiteral("À Émettre");
            // The sides are crossed: a cheque line debiting an expense for 100 shows as a credit
            // of 100 on the payable account.
            line.debit = creditAmount;
            line.credit = debitAmount;
        } else if (type == QLatin1String("AR")) {
            line.kind = en ? QStringLiteral("Invoice") : QStringLiteral("Facture");
            line.status = en ? QStringLiteral("UnPaid") : QStringLiteral("À Recevoir");
            if (!isPayment)
                line.date = cells.date(r, cTrxDate);
            line.debit = creditAmount;
            // The two taxes come off the debit, so 115 with taxes of 5 and 10 shows as a credit of
            // 100.
            line.credit = debitAmount - cells.money(r, cTax1) - cells.money(r, cTax2);
        } else {
            // Other record types keep their sides and have no kind; their status stays empty
            // unless the date test below sets it.
            line.debit = debitAmount;
            line.credit = creditAmount;
        }
        const QString cashed = cells.date(r, cCashed);
        // An empty text sorts before any date and would pass the comparison alone, so the
        // isDateText test must stay with it. A date after the end leaves the status set above, as
        // the document was still open at the end date.
        if (isDateText(cashed) && cashed <= q.endDate)
            line.status = en ? QStringLiteral("Cashed") : QStringLiteral("Encaissé");
        if (!bookInPeriod(t, line.date, line.debit, line.credit, q.startDate))
            continue;
        line.number = int(result.rows.size()) + 1;
        line.docNumber = cells.text(r, cTrxNumber);
        line.description = cells.trimmed(r, cDescription);
        line.invoiceNumber = cells.text(r, cInvoice);
        result.chequeInvoiceFilter = line.invoiceNumber;
        line.transactionNumber = cells.text(r, cTrno);
        line.branch = cells.text(r, cBranch);
        result.rows << line;
    }
}

// Sections are filled one after the other into the same result, in the order LedgerSections gives.
// On a failed read a new LedgerResult is returned instead of the one in progress, so a caller
// never receives the rows of some sections without the others.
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
            // Both bank reads are finished before readBank runs, as it takes the journal and the
            // documents together.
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
            // The chart is read first and in full, because without it no document line could be
            // matched to the control account.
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
    // Set only once every section has been read, so an account with no lines still gives ok with
    // an empty list, which is how a caller tells it from a failed read.
    result.ok = true;
    return result;
}

} // namespace quorvane::accounting
