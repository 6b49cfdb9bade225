/*
 * Builds the two statements of a bank account's ledger section and turns their recordsets into
 * listed rows and totals. One statement reads journal lines, the other payment lines joined to
 * their headers and cheque headers. readBank finds their columns by alias, so an alias changed in
 * a statement must change there too. It appends journal rows, then documents and reversals, and
 * books each amount before or inside the period. OrderByDateAsSelection then puts the appended
 * rows in date order and needs them in reading order, since that settles ties.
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

// There is no lower date bound, because earlier lines feed the totals before the period.
// Placeholders are positional: each piece of text that adds one must add its value at the same
// point.
SqlStatement AccountLedger::bankJournalStatement(const LedgerQuery& q) const
{
    const QString next = dayAfter(q.endDate);
    // The account's journal lines read one side at a time, each through that side's account
    // index; a line on both sides is read by the first.
    const QString select = QStringLiteral(
        "SELECT TrxDetail.EffectiveDate COLLATE quor_bytes AS DateInEffect, "
        "TrxDetail.DebitAmount AS DbAmount, "
        "TrxDetail.CreditAmount AS CrAmount, TrxDetail.Transaction_Number AS Tr_Number, "
        "TrxDetail.Description1, TrxDetail.Succursale, TrxDetail.ID AS ID FROM TrxDetail"
        " WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?)"
        " AND SUBSTR(TrxDetail.RecordType, 1, 2) = ?"
        " AND TrxDetail.EffectiveDate < ?");
    QList<FieldValue> values;
    // Returns the branch condition and also appends the half's values, so it is called once per
    // half, before that half's account value is added.
    const auto branch = [&] {
        // Compared with the first two characters of the record type, so a line typed "GL reversed"
        // is read as well.
        values << FieldValue(session_.CurrentTeam) << FieldValue(QStringLiteral("GL"))
               << FieldValue(next);
        if (q.branch.isEmpty())
            return QString();
        values << FieldValue(q.branch);
        return QStringLiteral(" AND TrxDetail.Succursale = ?");
    };
    const QString debitAccount = QStringLiteral("TrxDetail.DebitGLAccount");
    const QString creditAccount = QStringLiteral("TrxDetail.CreditGLAccount");
    // The account found by its key, among the lines that name one on that side.
    const auto posted = [](const QString& account) {
        return QStringLiteral(" AND quor_key(%1) = quor_key(?) AND %2")
            .arg(account, core::AccountNamedCondition(account));
    };
    QString sql = select + branch() + posted(debitAccount);
    values << FieldValue(q.account);
    // UNION ALL removes no duplicates, so this condition keeps a line on both sides from coming
    // twice. The IS NULL arm is needed because NULL <> ? is not true and would drop credit lines
    // without a debit account.
    sql +=
        QStringLiteral(" UNION ALL ") + select + branch() + posted(creditAccount) +
        QStringLiteral(" AND (TrxDetail.DebitGLAccount <> ? OR TrxDetail.DebitGLAccount IS NULL)");
    values << FieldValue(q.account) << FieldValue(q.account);
    // One order on both engines; the ledger puts the rows in date order afterwards.
    sql += QStringLiteral(" ORDER BY DateInEffect ASC, ID ASC");
    return SqlStatement(sql, values);
}

// The halves are joined by column position, so the select lists must stay aligned. DateCancelled
// is the line's reversal date for a payment and the header's cashed date for a cheque.
SqlStatement AccountLedger::bankDocumentsStatement(const LedgerQuery& q) const
{
    const QString team = session_.CurrentTeam;
    // The header columns the section shows, the same in both halves.
    const QString header = QStringLiteral(
        "SELECT Transactions.RecordType, Transactions.Status, Transactions.Trx_Number, "
        "Transactions.Invoice_Number, Transactions.Trx_Cashed_Date, Transactions.ContactName, "
        "Transactions.Succursale, Transactions.Trx_Number AS Refer, "
        "quor_key(Transactions.Trx_Number) COLLATE quor_bytes AS ReferKey, ");
    // A line meets its header under the team itself, not under the line's team: that would let
    // PostgreSQL count the team twice and read the lines by their number's index as well.
    QString sql =
        header +
        QStringLiteral(
            "TrxDetail.ReversedDate AS DateCancelled, TrxDetail.EffectiveDate AS DateInEffect, "
            "TrxDetail.RecordType AS RecType, TrxDetail.DebitAmount AS DbAmount, "
            "TrxDetail.CreditAmount AS CrAmount, "
            "TrxDetail.Transaction_Number AS Tr_Number, TrxDetail.ID AS RecID"
            " FROM TrxDetail JOIN Transactions ON ") +
        core::HeaderOfLinesCondition(QStringLiteral("Transactions"), QStringLiteral("TrxDetail")) +
        QStringLiteral(" WHERE quor_key(TrxDetail.NoOrganisme) = quor_key(?)"
                       " AND (TrxDetail.RecordType = ? AND TrxDetail.Revision = -1)"
                       " AND quor_key(TrxDetail.DebitGLAccount) = quor_key(?) AND ") +
        core::AccountNamedCondition(QStringLiteral("TrxDetail.DebitGLAccount")) +
        QStringLiteral(" AND TrxDetail.DebitAmount <> 0 AND TrxDetail.EffectiveDate < ?");
    // The first team value belongs to the join condition, the second to the WHERE clause.
    QList<FieldValue> values{FieldValue(team), FieldValue(team), FieldValue(QStringLiteral("AR")),
                             FieldValue(q.account), FieldValue(dayAfter(q.endDate))};
    if (!q.branch.isEmpty()) {
        sql += QStringLiteral(" AND Transactions.Succursale = ?");
        values << FieldValue(q.branch);
    }
    // Each row of the first half is one payment line (RecID) under one header, each of the
    // second one cheque header, of another kind: the halves hold no duplicate to remove.
    sql +=
        QStringLiteral(" UNION ALL ") + header +
        QStringLiteral(
            "Transactions.Trx_Cashed_Date AS DateCancelled, Transactions.Trx_Date AS DateInEffect, "
            "Transactions.RecordType AS RecType, Transactions.Invoice_Total AS DbAmount, "
            "Transactions.Trx_Amount AS CrAmount, Transactions.Transaction_Number AS Tr_Number, "
            "Transactions.ID AS RecID FROM Transactions WHERE "
            "quor_key(Transactions.NoOrganisme) = quor_key(?)"
            " AND quor_key(Transactions.RecordType) = quor_key(?)");
    values << FieldValue(team) << FieldValue(QStringLiteral("AP"));
    // Cancelled cheques are read in both cases, since readBank needs them for the issue and its
    // reversal; only outstanding ones are optional.
    if (q.excludeNotCashed) {
        sql += QStringLiteral(" AND quor_key(Transactions.Status) IN (quor_key(?), quor_key(?))");
    } else {
        sql += QStringLiteral(" AND quor_key(Transactions.Status) IN (quor_key(?), quor_key(?), "
                              "quor_key(?))");
        values << FieldValue(QStringLiteral("En Circulation"));
    }
    values << FieldValue(QStringLiteral("Encaissé")) << FieldValue(kCancelled);
    sql += QStringLiteral(" AND Transactions.BankAccountGL = ? AND Transactions.Trx_Date < ?");
    values << FieldValue(q.account) << FieldValue(dayAfter(q.endDate));
    // Applies to the cheque half alone; payments and journal lines of agents stay.
    if (excludesAgents()) {
        sql += QStringLiteral(" AND Transactions.ContactType <> ?");
        values << FieldValue(QStringLiteral("Agent"));
    }
    if (!q.branch.isEmpty()) {
        sql += QStringLiteral(" AND Transactions.Succursale = ?");
        values << FieldValue(q.branch);
    }
    // By the number's plain key: on PostgreSQL a sort of the case-insensitive numbers themselves
    // folds both sides of every comparison.
    sql += QStringLiteral(" ORDER BY ReferKey ASC, RecID ASC");
    return SqlStatement(sql, values);
}

void AccountLedger::readBank(const LedgerQuery& q, const Recordset& journal,
                             const Recordset& documents, LedgerResult& result) const
{
    const bool en = english();
    const QString start = q.startDate;
    const QString end = q.endDate;
    LedgerTotals& t = result.totals;
    // Rows already in the result keep their place and number; only those from here on are sorted.
    const int first = int(result.rows.size());

    const Cells lines(journal);
    const int jDate = lines.column("DateInEffect"), jDebit = lines.column("DbAmount"),
              jCredit = lines.column("CrAmount"), jNumber = lines.column("Tr_Number"),
              jDescription = lines.column("Description1"), jBranch = lines.column("Succursale");
    for (int r = 0; r < lines.rowCount(); ++r) {
        const QString date = lines.date(r, jDate);
        const Money debit = lines.money(r, jDebit);
        const Money credit = lines.money(r, jCredit);
        // A row before the period still counts: with a start of 2024-01-01, a debit of 100.00 on
        // 2023-11-20 goes to priorDebits and is not listed. An empty start puts every row in the
        // period.
        if (!bookInPeriod(t, date, debit, credit, start))
            continue;
        LedgerRow line;
        line.number = int(result.rows.size()) + 1;
        line.kind = en ? QStringLiteral("GL Entry") : QStringLiteral("Écriture");
        line.date = date;
        line.debit = debit;
        line.credit = credit;
        line.docNumber = lines.text(r, jNumber);
        line.transactionNumber = line.docNumber;
        line.description = lines.trimmed(r, jDescription);
        line.branch = lines.text(r, jBranch);
        result.rows << line;
    }

    const Cells docs(documents);
    const int dDate = docs.column("DateInEffect"), dCancelled = docs.column("DateCancelled"),
              dKind = docs.column("RecordType"), dStatus = docs.column("Status"),
              dDebit = docs.column("DbAmount"), dCredit = docs.column("CrAmount"),
              dInvoice = docs.column("Invoice_Number"), dCashed = docs.column("Trx_Cashed_Date"),
              dRefer = docs.column("Refer"), dName = docs.column("ContactName"),
              dNumber = docs.column("Tr_Number"), dBranch = docs.column("Succursale");
    for (int r = 0; r < docs.rowCount(); ++r) {
        const QString date = docs.date(r, dDate);
        const QString cancelled = docs.date(r, dCancelled);
        const QString kind = docs.text(r, dKind);
        const QString status = docs.text(r, dStatus);
        const bool cheque = kind == QLatin1String("AP");
        // Each kind fills one side only: a payment the debit, a cheque the credit. The invoice
        // total selected as a cheque's DbAmount is not used.
        const Money debit = kind == QLatin1String("AR") ? docs.money(r, dDebit) : Money();
        const Money credit = cheque ? docs.money(r, dCredit) : Money();
        result.chequeInvoiceFilter = docs.text(r, dInvoice);

        // The row shows the state at the end date. A cancelled cheque appears as outstanding
        // because its cancellation gets a row of its own, and a payment cashed after the end
        // appears as still to be received.
        QString shown = status;
        if (cheque && status == kCancelled)
            shown = QStringLiteral("En Circulation");
        else if (kind == QLatin1String("AR") && status == QStringLiteral("Encaissé") &&
                 docs.date(r, dCashed) > end)
            shown = QStringLiteral("À Recevoir");

        LedgerRow doc;
        doc.kind = cheque ? (en ? QStringLiteral("Check") : QStringLiteral("Chèque"))
                          : (en ? QStringLiteral("Invoice") : QStringLiteral("Facture"));
        doc.date = date;
        doc.debit = debit;
        doc.credit = credit;
        doc.docNumber = docs.text(r, dRefer);
        doc.description = docs.trimmed(r, dName);
        doc.invoiceNumber = result.chequeInvoiceFilter;
        doc.transactionNumber = docs.text(r, dNumber);
        doc.status = ShownStatus(shown, kind, en);
        doc.branch = docs.text(r, dBranch);
        // The row is filled before this test because a reversal copies it even when the document
        // itself lies before the period.
        if (bookInPeriod(t, date, debit, credit, start)) {
            doc.number = int(result.rows.size()) + 1;
            result.rows << doc;
        }
        if (status != kCancelled)
            continue;
        // Takes back what bookInPeriod added: a cheque of 40.00 issued and cancelled before the
        // start leaves the prior credits unchanged.
        if (before(cancelled, start)) {
            t.priorCredits -= credit;
        } else if (cancelled <= end) {
            // A cheque of 35.00 issued before the start and cancelled inside leaves 35.00 in the
            // prior credits and lists only a reversal of -35.00. A cancellation after the end
            // changes nothing.
            t.periodCredits -= credit;
            LedgerRow reversal = doc;
            reversal.number = int(result.rows.size()) + 1;
            reversal.date = cancelled;
            reversal.debit = Money();
            reversal.credit = -credit;
            reversal.status = ShownStatus(kCancelled, kind, en);
            result.rows << reversal;
        }
    }

    OrderByDateAsSelection(result.rows, first);
}

// Gives the order a selection sort by exchanges gives, which is not stable: A and B on one day
// followed by an earlier C end as C, B, A. A stable sort would list some days differently.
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
    // The smallest power of two that holds all rows, 8 for 5 rows. Spare leaves carry kPlaced and
    // so lose to any row still waiting.
    size_t leaves = 1;
    while (leaves < size_t(n))
        leaves *= 2;
    std::vector<int> rank(leaves, kPlaced);
    // Holds positions, not ranks. The root is best[1], the children of k are 2k and 2k + 1, and
    // position i has its leaf at leaves + i.
    std::vector<int> best(2 * leaves);
    for (qsizetype i = 0; i < n; ++i)
        rank[size_t(i)] = rankOf(rows[first + i].date);
    // The strict comparison keeps the left position on equal ranks, which makes the first of equal
    // dates win.
    const auto better = [&](int a, int b) { return rank[size_t(b)] < rank[size_t(a)] ? b : a; };
    for (size_t i = 0; i < leaves; ++i)
        best[leaves + i] = int(i);
    // Runs from the last inner node to the root, so both children are settled before their parent.
    for (size_t node = leaves - 1; node >= 1; --node)
        best[node] = better(best[2 * node], best[2 * node + 1]);
    // Must follow every change of a rank; it refreshes only the nodes above that leaf.
    const auto update = [&](size_t position) {
        for (size_t node = (leaves + position) / 2; node >= 1; node /= 2)
            best[node] = better(best[2 * node], best[2 * node + 1]);
    };

    for (qsizetype i = 0; i + 1 < n; ++i) {
        const int earliest = best[1];
        if (earliest != i) {
            std::swap(rows[first + i], rows[first + earliest]);
            // Swaps the numbers back, so that they stay with the positions and still ascend after
            // the rows have moved.
            std::swap(rows[first + i].number, rows[first + earliest].number);
            // The row displaced from i now waits at the other position, so its rank goes with it.
            rank[size_t(earliest)] = rank[size_t(i)];
            update(size_t(earliest));
        }
        // Retires the position just filled; otherwise the root would offer the same row again.
        rank[size_t(i)] = kPlaced;
        update(size_t(i));
    }
}

} // namespace quorvane::accounting
