/*
 * Builds the two SQL statements behind a bank account's ledger and turns their recordsets into
 * dated ledger lines and totals. One statement selects journal lines, the other customer documents
 * and cheques; readBank takes both results, journal first. Neither statement has a lower date
 * bound, because readBank adds whatever lies before the start date to the prior totals. It then
 * puts the lines it appended in date order through OrderByDateAsSelection. The column aliases in
 * the SQL are the names readBank asks for, so both must change together.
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

// A line qualifies when the account stands on either its debit or its credit side, which is why
// the account is bound twice. The branch condition comes last in both the text and the values,
// since placeholders are matched by position.
SqlStatement AccountLedger::bankJournalStatement(const LedgerQuery& q) const
{
    QString sql = QStringLiteral(
        "SELECT TrxDetail.EffectiveDate AS DateInEffect, TrxDetail.DebitAmount AS DbAmount, "
        "TrxDetail.CreditAmount AS CrAmount, TrxDetail.Transaction_Number AS Tr_Number, "
        "TrxDetail.Description1, TrxDetail.Succursale FROM TrxDetail"
        " WHERE TrxDetail.NoOrganisme = ? AND SUBSTR(TrxDetail.RecordType, 1, 2) = ?"
        " AND (TrxDetail.CreditGLAccount = ? OR TrxDetail.DebitGLAccount = ?)"
        " AND TrxDetail.EffectiveDate < ?");
    // The end date is passed as dayAfter under a strict "<", so with an end of 2024-03-31 a line
    // stored as "2024-03-31 15:20:00" still falls inside.
    QList<FieldValue> values{FieldValue(session_.CurrentTeam), FieldValue(QStringLiteral("GL")),
                             FieldValue(q.account), FieldValue(q.account),
                             FieldValue(dayAfter(q.endDate))};
    if (!q.branch.isEmpty()) {
        sql += QStringLiteral(" AND TrxDetail.Succursale = ?");
        values << FieldValue(q.branch);
    }
    // One order on both engines; the ledger puts the rows in date order afterwards.
    sql += QStringLiteral(" ORDER BY TrxDetail.EffectiveDate ASC, TrxDetail.ID ASC");
    return SqlStatement(sql, values);
}

// Joins two selects with UNION, so both halves must list the same columns in the same order. UNION
// also drops identical rows; RecID keeps apart two detail lines of one transaction that carry
// equal amounts.
SqlStatement AccountLedger::bankDocumentsStatement(const LedgerQuery& q) const
{
    const QString team = session_.CurrentTeam;
    QString sql = QStringLiteral(
        "SELECT Transactions.*, Transactions.Trx_Number AS Refer, TrxDetail.ReversedDate AS "
        "DateCancelled, TrxDetail.EffectiveDate AS DateInEffect, TrxDetail.RecordType AS "
        "RecType, TrxDetail.DebitAmount AS DbAmount, TrxDetail.CreditAmount AS CrAmount, "
        "TrxDetail.Transaction_Number AS Tr_Number, TrxDetail.ID AS RecID"
        " FROM TrxDetail JOIN Transactions ON TrxDetail.NoOrganisme = Transactions.NoOrganisme"
        " AND TrxDetail.Transaction_Number = Transactions.Transaction_Number"
        " WHERE TrxDetail.NoOrganisme = ? AND (TrxDetail.RecordType = ? AND TrxDetail.Revision "
        "= -1) AND TrxDetail.DebitGLAccount = ? AND TrxDetail.DebitAmount <> 0"
        " AND TrxDetail.EffectiveDate < ?");
    QList<FieldValue> values{FieldValue(team), FieldValue(QStringLiteral("AR")),
                             FieldValue(q.account), FieldValue(dayAfter(q.endDate))};
    if (!q.branch.isEmpty()) {
        sql += QStringLiteral(" AND Transactions.Succursale = ?");
        values << FieldValue(q.branch);
    }
    sql += QStringLiteral(
        " UNION SELECT Transactions.*, Transactions.Trx_Number AS Refer, "
        "Transactions.Trx_Cashed_Date AS DateCancelled, Transactions.Trx_Date AS DateInEffect, "
        "Transactions.RecordType AS RecType, Transactions.Invoice_Total AS DbAmount, "
        "Transactions.Trx_Amount AS CrAmount, Transactions.Transaction_Number AS Tr_Number, "
        "Transactions.ID AS RecID FROM Transactions WHERE Transactions.NoOrganisme = ?"
        " AND Transactions.RecordType = ?");
    values << FieldValue(team) << FieldValue(QStringLiteral("AP"));
    // Cancelled cheques are selected in both cases, because readBank writes a cancelled cheque and
    // its reversal separately. The extra status is bound before the two shared ones, giving three
    // values for three placeholders.
    if (q.excludeNotCashed) {
        sql += QStringLiteral(" AND (Transactions.Status = ? OR Transactions.Status = ?)");
    } else {
        sql += QStringLiteral(" AND (Transactions.Status = ? OR Transactions.Status = ? OR "
                              "Transactions.Status = ?)");
        values << FieldValue(QStringLiteral("En Circulation"));
    }
    values << FieldValue(QStringLiteral("Encaissé")) << FieldValue(kCancelled);
    sql += QStringLiteral(" AND Transactions.BankAccountGL = ? AND Transactions.Trx_Date < ?");
    values << FieldValue(q.account) << FieldValue(dayAfter(q.endDate));
    if (excludesAgents()) {
        sql += QStringLiteral(" AND Transactions.ContactType <> ?");
        values << FieldValue(QStringLiteral("Agent"));
    }
    if (!q.branch.isEmpty()) {
        sql += QStringLiteral(" AND Transactions.Succursale = ?");
        values << FieldValue(q.branch);
    }
    // The order applies to the whole union, so it names result columns without a table prefix.
    sql += QStringLiteral(" ORDER BY Trx_Number ASC, RecID ASC");
    return SqlStatement(sql, values);
}

// Adds to the totals and rows already in the result instead of resetting them. Items before the
// start date change the prior totals and get no line of their own.
void AccountLedger::readBank(const LedgerQuery& q, const Recordset& journal,
                             const Recordset& documents, LedgerResult& result) const
{
    const bool en = english();
    const QString start = q.startDate;
    const QString end = q.endDate;
    LedgerTotals& t = result.totals;
    // Where this call's lines begin; the ordering at the end leaves earlier rows alone, while
    // numbering continues from the whole list.
    const int first = int(result.rows.size());

    for (int r = 0; r < journal.rowCount(); ++r) {
        const RowReader row(journal, r);
        const QString date = dateOf(row, QStringLiteral("DateInEffect"));
        const Money debit = row.money(QStringLiteral("DbAmount"));
        const Money credit = row.money(QStringLiteral("CrAmount"));
        if (before(date, start)) {
            t.priorDebits += debit;
            t.priorCredits += credit;
            continue;
        }
        LedgerRow line;
        line.number = int(result.rows.size()) + 1;
        line.kind = en ? QStringLiteral("GL Entry") : QStringLiteral("Écriture");
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.docNumber = row.text(QStringLiteral("Tr_Number"));
        line.transactionNumber = line.docNumber;
        line.description = row.trimmed(QStringLiteral("Description1"));
        line.branch = row.text(QStringLiteral("Succursale"));
        t.periodDebits += debit;
        t.periodCredits += credit;
        result.rows << line;
    }

    for (int r = 0; r < documents.rowCount(); ++r) {
        const RowReader row(documents, r);
        const QString date = dateOf(row, QStringLiteral("DateInEffect"));
        const QString cancelled = dateOf(row, QStringLiteral("DateCancelled"));
        const QString kind = row.text(QStringLiteral("RecordType"));
        const QString status = row.text(QStringLiteral("Status"));
        const bool cheque = kind == QLatin1String("AP");
        // Each kind fills one side. For a cheque the query puts the invoice total in DbAmount,
        // which would count as a debit if it were read here.
        const Money debit =
            kind == QLatin1String("AR") ? row.money(QStringLiteral("DbAmount")) : Money();
        const Money credit = cheque ? row.money(QStringLiteral("CrAmount")) : Money();
        result.chequeInvoiceFilter = row.text(QStringLiteral("Invoice_Number"));

        // The status is shown as it stood at the end date: with an end of 2024-03-31, an invoice
        // cashed on 2024-04-05 still appears as receivable. A cancelled cheque's own line appears
        // as outstanding, since its cancellation gets a separate line.
        QString shown = status;
        if (cheque && status == kCancelled)
            shown = QStringLiteral("En Circulation");
        else if (kind == QLatin1String("AR") && status == QStringLiteral("Encaissé") &&
                 dateOf(row, QStringLiteral("Trx_Cashed_Date")) > end)
            shown = QStringLiteral("À Recevoir");

        // Filled before the date test, because a cheque dated before the period but cancelled
        // within it still serves as the model for its reversal line.
        LedgerRow doc;
        doc.kind = cheque ? (en ? QStringLiteral("Check") : QStringLiteral("Chèque"))
                          : (en ? QStringLiteral("Invoice") : QStringLiteral("Facture"));
        doc.date = date;
        doc.debit = debit;
        doc.credit = credit;
        doc.docNumber = row.text(QStringLiteral("Refer"));
        doc.description = row.trimmed(QStringLiteral("ContactName"));
        doc.invoiceNumber = result.chequeInvoiceFilter;
        doc.transactionNumber = row.text(QStringLiteral("Tr_Number"));
        doc.status = ShownStatus(shown, kind, en);
        doc.branch = row.text(QStringLiteral("Succursale"));
        if (before(date, start)) {
            t.priorDebits += debit;
            t.priorCredits += credit;
        } else {
            t.periodDebits += debit;
            t.periodCredits += credit;
            doc.number = int(result.rows.size()) + 1;
            result.rows << doc;
        }
        if (status != kCancelled)
            continue;
        // Take a cheque of 100 dated before the start. Cancelled before the start too, it nets to
        // 0 in the prior credits; cancelled within the period, it leaves 100 there and puts -100
        // in the period credits. Cancelled after the end, it stays outstanding and nothing is
        // taken back.
        if (before(cancelled, start)) {
            t.priorCredits -= credit;
        } else if (cancelled <= end) {
            t.periodCredits -= credit;
            LedgerRow reversal = doc;
            reversal.number = int(result.rows.size()) + 1;
            reversal.date = cancelled;
            reversal.debit = Money();
            // A negative credit, not a debit, so the lines still add up to the period credits and
            // the debits stay untouched.
            reversal.credit = -credit;
            reversal.status = ShownStatus(kCancelled, kind, en);
            result.rows << reversal;
        }
    }

    OrderByDateAsSelection(result.rows, first);
}

// Gives the order of a plain selection sort, which is not stable: dates B1, B2, A become A, B2, B1
// when B1 and B2 are equal. A stable sort would order such ties differently.
void OrderByDateAsSelection(QList<LedgerRow>& rows, qsizetype first)
{
    const qsizetype n = rows.size() - first;
    if (n < 2)
        return;
    // Dates compare as texts; ranks make each comparison an integer one.
    std::vector<QString> dates;
    dates.reserve(size_t(n));
    for (qsizetype i = first; i < rows.size(); ++i)
        dates.push_back(rows[i].date);
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    const auto rankOf = [&](const QString& date) {
        return int(std::lower_bound(dates.begin(), dates.end(), date) - dates.begin());
    };

    // A tree over the positions keeps the leftmost earliest of those not yet placed at its
    // root, so that each step of the selection costs a logarithm instead of a scan.
    constexpr int kPlaced = std::numeric_limits<int>::max();
    // A power of two gives a complete tree: 5 rows take 8 leaves at indices 8 to 15, with the root
    // at 1. Spare leaves keep the kPlaced rank and so lose to any row still waiting.
    size_t leaves = 1;
    while (leaves < size_t(n))
        leaves *= 2;
    std::vector<int> rank(leaves, kPlaced);
    std::vector<int> best(2 * leaves);
    for (qsizetype i = 0; i < n; ++i)
        rank[size_t(i)] = rankOf(rows[first + i].date);
    // The strict comparison keeps the left position on equal ranks, which makes the root the
    // leftmost earliest.
    const auto better = [&](int a, int b) { return rank[size_t(b)] < rank[size_t(a)] ? b : a; };
    for (size_t i = 0; i < leaves; ++i)
        best[leaves + i] = int(i);
    for (size_t node = leaves - 1; node >= 1; --node)
        best[node] = better(best[2 * node], best[2 * node + 1]);
    // Recomputes the path from a leaf's parent to the root: with 8 leaves, position 5 passes
    // through nodes 6, 3 and 1.
    const auto update = [&](size_t position) {
        for (size_t node = (leaves + position) / 2; node >= 1; node /= 2)
            best[node] = better(best[2 * node], best[2 * node + 1]);
    };

    for (qsizetype i = 0; i + 1 < n; ++i) {
        const int earliest = best[1];
        if (earliest != i) {
            std::swap(rows[first + i], rows[first + earliest]);
            // Swapping the numbers back leaves them with their positions, so they still run
            // upwards after the rows have moved.
            std::swap(rows[first + i].number, rows[first + earliest].number);
            // The displaced row takes its rank along to its new position; without this the tree
            // would go on offering the date that has just been placed.
            rank[size_t(earliest)] = rank[size_t(i)];
            update(size_t(earliest));
        }
        rank[size_t(i)] = kPlaced;
        update(size_t(i));
    }
}

} // namespace quorvane::accounting
