/*
 * Lists, totals, numbers and reconciles the supplier cheques a team holds in the Transactions
 * table. The cheque_sql functions only build statements; ChequeRegister runs them and turns the
 * answers into views and actions. The list and its totals share one condition builder, so a filter
 * added there reaches both. A change first passes the session's write refusal, then runs an update
 * naming the status the row must still have, and then reads the list again. The gap between the
 * rows asked for and the rows changed is reported, not treated as a failure.
 */
#include "accounting/registers/cheque_register.h"

#include "accounting/amount_sums.h"
#include "accounting/registers/register_shell.h"
#include "contacts/contact_type_lookup.h"
#include "core/data/document_tables.h"
#include "core/data/server_call.h"
#include "core/data/update.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QDate>

namespace quorvane::accounting
{

using core::FieldValue;
using core::Money;
using core::Recordset;
using core::SqlStatement;

namespace
{

// Serves both as the SELECT list and, split at its commas, as the set of names a sort may use.
// Keep it to plain column names: an expression holding a comma or an alias would be cut into
// pieces that are not columns.
const char* const kChequeColumns =
    "Transaction_Number, Trx_Number, Status, Invoice_Number, Invoice_Total, Invoice_Date, "
    "Invoice_Entry_Date, ContactType, NoOrganisme, DataOwner, LastUpdatedDate, LastUpdatedBy, "
    "ContactNumber, RecordType, MachineID, PaymentTerms, Trx_Type, Trx_Date, Trx_Printed_Date, "
    "Sequence_SerialNo, Trx_Amount, Trx_Cashed_Date, ContactName, PaymentMode, AddressA, "
    "AddressB, AddressC, State, Postal_Code, Country, NoTransit, NoFolio, Reason, ContactPerson, "
    "Phone, FederalTaxID, TPSnumber, TVPnumber, Langue, Succursale, ID";

// The list's columns a sort may name; anything else falls back to the list's own order.
const QStringList& SortableColumns()
{
    // Built once, at the first call. The pieces are trimmed because the split leaves the blank
    // that follows each comma.
    static const QStringList columns = [] {
        QStringList out;
        for (const QString& c : QString::fromLatin1(kChequeColumns).split(QLatin1Char(',')))
            out << c.trimmed();
        return out;
    }();
    return columns;
}

// Text and parameters grow together, so every added condition must push its values in the order of
// its question marks. A cashed list with a bank binds the team, then whatever the branch and type
// conditions add, then the status, the month's start, its end and the bank.
SqlStatement Conditions(const QString& head, const cheque_sql::ListParams& p, bool totals)
{
    // The team, the kind and the status are compared by their keys, which the register's
    // index holds: each entry's texts are not folded to be compared.
    SqlStatement st(head + QStringLiteral(" FROM Transactions WHERE quor_key(RecordType) = "
                                          "quor_key('AP') AND Obsolete = 0 AND "
                                          "quor_key(NoOrganisme) = quor_key(?)"),
                    {p.team});
    AddBranchCondition(st, p.branch);
    AddTypeCondition(st, p.allowedFrench);
    // The cancelled totals count the destroyed cheque forms too, which the list does not show.
    if (totals && p.type == ChequeList::Cancelled) {
        // 'Destroyed' is written into the text so that both branches take exactly one parameter,
        // the status pushed just below.
        st.text += QStringLiteral(" AND quor_key(Status) IN (quor_key(?), quor_key('Destroyed'))");
    } else {
        st.text += QStringLiteral(" AND quor_key(Status) = quor_key(?)");
    }
    st.params << FieldValue(ChequeListStatus(p.type));
    // Only these two lists are cut by month, on Trx_Cashed_Date: both cashing and cancelling write
    // the month end there. The end of the range is exclusive, so a time of day on the last day
    // still counts.
    if (p.type == ChequeList::Cashed || p.type == ChequeList::Cancelled) {
        const auto [start, end] = PaidMonth(p.month);
        st.text += QStringLiteral(" AND (Trx_Cashed_Date >= ? AND Trx_Cashed_Date < ?)");
        st.params << FieldValue(start) << FieldValue(end);
    }
    if (!p.bank.isEmpty()) {
        st.text += QStringLiteral(" AND BankAccountGL = ?");
        st.params << FieldValue(p.bank);
    }
    return st;
}

// Call it last, since the IDs are bound after everything already in the statement. IDs 4 and 9
// give " AND ID IN (?, ?)". The list must not be empty, or the text would end in an empty IN ();
// the selection methods return before that can happen.
void AddIds(SqlStatement& st, const QList<qint64>& ids)
{
    QStringList marks;
    for (qint64 id : ids) {
        marks << QStringLiteral("?");
        st.params << FieldValue(id);
    }
    st.text += QStringLiteral(" AND ID IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The audit columns and the status, team and IDs of a selection statement.
SqlStatement SelectionUpdate(const WriteStamp& w, const QString& status, const QString& cashed,
                             const QList<qint64>& ids, const QString& fromStatus)
{
    // The SET values come first, then the team and the status the rows must still have; AddIds
    // appends the IDs behind them. A row that has left fromStatus is skipped without an error and
    // shows up only in the changed-row count.
    SqlStatement st(QStringLiteral("UPDATE Transactions SET Status = ?, MachineID = ?, "
                                   "LastUpdatedBy = ?, LastUpdatedDate = ?, Trx_Cashed_Date = ? "
                                   "WHERE NoOrganisme = ? AND RecordType = 'AP' AND Status = ?"),
                    {status, w.machineId, w.userId, w.stamp, cashed, w.team, fromStatus});
    AddIds(st, ids);
    return st;
}

// The returned builder does not yet name a cheque. Each caller adds the transaction number, the ID
// and the expected status before taking the statement.
core::Update OneUpdate(const WriteStamp& w, const QString& status, const QString& cashed)
{
    core::Update up("Transactions", w.team);
    up.set("Status", status)
        .set("MachineID", w.machineId)
        .set("LastUpdatedBy", w.userId)
        .set("LastUpdatedDate", w.stamp)
        .set("Trx_Cashed_Date", cashed);
    return up;
}

QString DateOf(const Recordset& rs, int row, const char* column)
{
    // Keeps the day part only: "2024-03-15 00:00:00" becomes "2024-03-15". 1900-01-01 counts as no
    // date, and so does text that is not a real day; the guards then see an empty date, which
    // stops nothing.
    const QString d = core::FormatDateSql(rs.value(row, QString::fromLatin1(column))).left(10);
    if (d == QLatin1String("1900-01-01") ||
        !QDate::fromString(d, QStringLiteral("yyyy-MM-dd")).isValid())
        return QString();
    return d;
}

// Dropping zero and repeated IDs keeps the expected count honest: rows 7, 0, 7, 9 give 7 and 9, so
// two changes are expected. With the repeat left in, one cheque would be reported as not changed.
QList<qint64> IdsOf(const QList<ChequeRow>& rows)
{
    QList<qint64> ids;
    for (const ChequeRow& r : rows)
        if (r.id != 0 && !ids.contains(r.id))
            ids << r.id;
    return ids;
}

} // namespace

std::optional<ChequeList> ChequeListOf(const QString& entry)
{
    // An empty entry has to leave first, as it would count as part of the first list text. After
    // that the first match decides, so the order of the tests matters.
    if (entry.isEmpty())
        return std::nullopt;
    if (Within(entry, QStringLiteral(" À Émettre ToBeIssued")))
        return ChequeList::ToBeIssued;
    if (Within(entry, QStringLiteral(" En Circulation NotCashed")))
        return ChequeList::Outstanding;
    if (Within(entry, QStringLiteral(" Encaissés Cashed")))
        return ChequeList::Cashed;
    if (Within(entry, QStringLiteral(" Annulés Cancelled")))
        return ChequeList::Cancelled;
    return std::nullopt;
}

QString ChequeListStatus(ChequeList type)
{
    // Indexed by the enumerator's value, so the words must stay in the order of ChequeList: Cashed
    // is 2 and gives "Encaissé". These exact words are compared with and written to the Status
    // column, accents included.
    static const char* const words[] = {"À Émettre", "En Circulation", "Encaissé", "Annulé"};
    return QString::fromUtf8(words[int(type)]);
}

QString NextChequeNumber(const QStringList& storedNumbers)
{
    // Blank numbers are left out first, so a register holding nothing but blanks starts at "0001"
    // just like an empty one.
    QStringList numbers;
    for (const QString& n : storedNumbers)
        if (!n.trimmed().isEmpty())
            numbers << n.trimmed();
    if (numbers.isEmpty())
        return QStringLiteral("0001");
    // Among numbers of equal value the first in text order wins, whatever order they came in.
    numbers.sort();
    const QString highest = contacts::HighestByValue(numbers);
    return contacts::NextContactNumber(&highest, QString());
}

namespace cheque_sql
{

QString DefaultSort(ChequeList type)
{
    // Cheques to issue are ordered by contact, because a cheque that is not manual is saved
    // without a Trx_Number to order by.
    return type == ChequeList::ToBeIssued ? QStringLiteral("ContactNumber")
                                          : QStringLiteral("Trx_Number");
}

SqlStatement ListQuery(const ListParams& p)
{
    return Conditions(QStringLiteral("SELECT ") + QLatin1String(kChequeColumns), p, false);
}

SqlStatement List(const ListParams& p, const QString& sortColumn, bool descending)
{
    SqlStatement st = ListQuery(p);
    QString column = sortColumn.trimmed();
    bool desc = descending;
    // The column goes into the text and cannot be bound as a parameter, so only names from the
    // SELECT list get through. "trx_date" descending gives ORDER BY trx_date DESC, ID ASC. An
    // unknown name on the cashed list gives Trx_Number ASC, ID ASC, the asked direction being
    // dropped with the name.
    if (!SortableColumns().contains(column, Qt::CaseInsensitive)) {
        column = DefaultSort(p.type);
        desc = false;
    }
    // The row's ID closes the order so that both engines give the same rows in the same order.
    st.text += QStringLiteral(" ORDER BY ") + column +
               (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")) +
               QStringLiteral(", ID ASC");
    return st;
}

// COUNT(Invoice_Total) leaves out rows whose total is NULL, so the count can be lower than the
// number of rows matched.
SqlStatement Totals(const ListParams& p)
{
    return Conditions(
        QStringLiteral("SELECT ") +
            AmountSum(QStringLiteral("Invoice_Total"), QStringLiteral("SumInvoice_Total")) +
            QStringLiteral(", ") +
            AmountSum(QStringLiteral("Trx_Amount"), QStringLiteral("SumTrx_Amount")) +
            QStringLiteral(", COUNT(Invoice_Total) AS Trx_Count"),
        p, true);
}

SqlStatement ChequeNumbers(const QString& team, const QString& bank)
{
    // The width expression and the row conditions are those of the index on cheque numbers,
    // so that the engine seeks the widest numbers instead of reading the team's cheques.
    static const core::IndexDecl index = [] {
        for (const core::IndexDecl& i : core::TransactionsTable().indexes)
            if (i.name == QLatin1String("IX_Transactions_ChequeDigits"))
                return i;
        return core::IndexDecl{};
    }();
    // Taken from the index declaration instead of being repeated here, so that the query and the
    // index keep the same expression. With "0012" and "0345" stored, the significant widths are 2
    // and 3; the bound is 3 and only "0345" comes back.
    const QString width = index.columns.value(1);
    QString rows =
        QStringLiteral("FROM Transactions WHERE NoOrganisme = ? AND Trx_Number IS NOT NULL AND ") +
        index.where;
    // The row conditions appear twice in the statement, outside and in the subquery, so these
    // values are bound twice: with a bank the order is team, bank, team, bank.
    QList<FieldValue> params{team};
    if (!bank.isEmpty()) {
        rows += QStringLiteral(" AND BankAccountGL = ?");
        params << FieldValue(bank);
    }
    // Only numbers that can reach the highest value come back. The bound is the widest
    // significant-digit count among the numbers made of digits alone, whose value is at least
    // 10^(bound - 1); a number of digits alone with fewer significant digits, or any other
    // number shorter than the bound, is of a lower value and cannot even tie. A bound of 0 keeps
    // every row, so the client's rule decides as it would over them all.
    return SqlStatement(QStringLiteral("SELECT Trx_Number ") + rows + QStringLiteral(" AND ") +
                            width + QStringLiteral(" >= COALESCE((SELECT ") + width +
                            QLatin1Char(' ') + rows +
                            QStringLiteral(" AND LTRIM(Trx_Number, '0123456789') = '' ORDER BY ") +
                            width + QStringLiteral(" DESC LIMIT 1), 0)"),
                        params + params);
}

SqlStatement BankAccounts(const QString& team)
{
    return SqlStatement(QStringLiteral("SELECT PosteGL, Description, quor_now() AS "
                                       "ServerConnectTime FROM PostesGL WHERE Code = 'Banque' AND "
                                       "NoOrganisme = ? AND Obsolete = 0 ORDER BY PosteGL ASC"),
                        {team});
}

// Obsolete rows are left out, but several live rows can carry the same number; ordering by ID
// makes the first one stored come first.
SqlStatement Find(const QString& team, const QStringList& allowedFrench, const QString& branch,
                  const QString& number)
{
    SqlStatement st(QStringLiteral("SELECT * FROM Transactions WHERE quor_key(Trx_Number) = "
                                   "quor_key(?) AND Obsolete = 0 AND RecordType = 'AP' AND "
                                   "quor_key(NoOrganisme) = quor_key(?)"),
                    {number, team});
    AddTypeCondition(st, allowedFrench);
    AddBranchCondition(st, branch);
    st.text += QStringLiteral(" ORDER BY ID ASC");
    return st;
}

// Cashing starts from Outstanding whatever list is shown, so a cheque already cashed or cancelled
// matches no row. The amount goes into Trx_Amount in the same update as the status.
SqlStatement Cash(const WriteStamp& w, qint64 id, const QString& transactionNumber,
                  const QString& monthEnd, Money amount)
{
    return OneUpdate(w, ChequeListStatus(ChequeList::Cashed), monthEnd)
        .set("Trx_Amount", amount.toFieldValue())
        .where("Transaction_Number", transactionNumber)
        .where("ID", id)
        .where("Status", ChequeListStatus(ChequeList::Outstanding))
        .statement();
}

// The month end goes into Trx_Cashed_Date, the date the cancelled list is filtered on, so the
// cheque appears in that month's list.
SqlStatement Cancel(const WriteStamp& w, qint64 id, const QString& transactionNumber,
                    const QString& fromStatus, const QString& monthEnd)
{
    return OneUpdate(w, ChequeListStatus(ChequeList::Cancelled), monthEnd)
        .where("Transaction_Number", transactionNumber)
        .where("ID", id)
        .where("Status", fromStatus)
        .statement();
}

// Passes an empty cashed date, so the cheque goes back among the outstanding ones without the
// month it was settled in.
SqlStatement PutBack(const WriteStamp& w, qint64 id, const QString& transactionNumber,
                     const QString& fromStatus)
{
    return OneUpdate(w, ChequeListStatus(ChequeList::Outstanding), QString())
        .where("Transaction_Number", transactionNumber)
        .where("ID", id)
        .where("Status", fromStatus)
        .statement();
}

SqlStatement CancelSelection(const WriteStamp& w, const QList<qint64>& ids,
                             const QString& fromStatus, const QString& monthEnd)
{
    return SelectionUpdate(w, ChequeListStatus(ChequeList::Cancelled), monthEnd, ids, fromStatus);
}

SqlStatement PutBackSelection(const WriteStamp& w, const QList<qint64>& ids,
                              const QString& fromStatus)
{
    return SelectionUpdate(w, ChequeListStatus(ChequeList::Outstanding), QString(), ids,
                           fromStatus);
}

// Finds the rows by the exact stamp of the action, so it needs the same WriteStamp that the
// updates carried. A stamp taken anew could hold another time and count none of them.
SqlStatement Stamped(const WriteStamp& w, const QList<qint64>& ids, const QString& status)
{
    SqlStatement st(QStringLiteral("SELECT COUNT(*) AS Changed FROM Transactions WHERE "
                                   "NoOrganisme = ? AND Status = ? AND MachineID = ? AND "
                                   "LastUpdatedBy = ? AND LastUpdatedDate = ?"),
                    {w.team, status, w.machineId, w.userId, w.stamp});
    AddIds(st, ids);
    return st;
}

} // namespace cheque_sql

ChequeRow ChequeRowAt(const Recordset& rows, int row)
{
    ChequeRow r;
    // A NULL ID becomes 0, the value the selection methods skip, so such a row is never updated.
    r.id = qint64(core::ParseNumber(core::NullToZero(rows.value(row, QStringLiteral("ID")))));
    r.transactionNumber =
        core::NullToEmpty(rows.value(row, QStringLiteral("Transaction_Number"))).toText();
    r.invoiceTotal = Money::fromValue(rows.value(row, QStringLiteral("Invoice_Total")));
    r.chequeDate = DateOf(rows, row, "Trx_Date");
    r.printedDate = DateOf(rows, row, "Trx_Printed_Date");
    return r;
}

namespace
{
bool Before(const QString& monthEnd, const QString& date)
{
    // With a month end of "2024-03-31", a cheque printed "2024-04-02" gives true and one printed
    // on "2024-03-31" gives false. The comparison of texts holds because both sides are year first
    // with fixed widths.
    return !date.isEmpty() && monthEnd.left(10) < date;
}
} // namespace

ChequeGuard GuardCash(const ChequeRow& row, const QString& monthEnd)
{
    // The refusal is tested before the question: a cheque both printed and dated after the month
    // end is refused outright, and the user is not asked to confirm something that cannot go
    // ahead.
    if (Before(monthEnd, row.printedDate))
        return ChequeGuard::RefusedNotYetPrinted;
    if (Before(monthEnd, row.chequeDate))
        return ChequeGuard::AskChequeDate;
    return ChequeGuard::Allowed;
}

// The cheque's own date plays no part here: a cheque dated after the month end can be cancelled
// without a question, as long as it was not printed after it.
ChequeGuard GuardCancel(const ChequeRow& row, const QString& monthEnd)
{
    return Before(monthEnd, row.printedDate) ? ChequeGuard::RefusedNotYetPrinted
                                             : ChequeGuard::Allowed;
}

WriteStamp ChequeRegister::stamp() const
{
    // The time is read at each call, so two calls can differ. An action that later looks for its
    // own rows has to keep one stamp throughout.
    return {session_.CurrentTeam, session_.CurrentUserID, session_.SessionMachineID,
            core::FormatDateTimeSql(FieldValue(core::ServerNow(session_))),
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
}

std::optional<ChequeListView> ChequeRegister::search(const cheque_sql::ListParams& p)
{
    std::optional<Recordset> list, sums;
    core::ServerCallRetry call(session_, QStringLiteral("Select Checks and Get Totals"));
    call.ReturnTwoRs(cheque_sql::List(p, cheque_sql::DefaultSort(p.type), false),
                     cheque_sql::Totals(p), list, sums);
    // Both answers are needed; a list without its totals is treated as a failed search.
    if (!call.ok() || !list || !sums)
        return std::nullopt;
    ChequeListView view;
    view.rows = std::move(*list);
    view.sumInvoiceTotal = Money::fromValue(sums->value(0, QStringLiteral("SumInvoice_Total")));
    view.sumTrxAmount = Money::fromValue(sums->value(0, QStringLiteral("SumTrx_Amount")));
    // The count comes from the totals, not from the rows. On the cancelled list it can exceed the
    // rows shown, because the totals take in destroyed forms as well.
    view.count =
        int(core::ParseNumber(core::NullToZero(sums->value(0, QStringLiteral("Trx_Count")))));
    return view;
}

std::optional<QString> ChequeRegister::nextNumber(const QString& bank)
{
    core::ServerCallRetry call(session_, QStringLiteral("Get last Check number"));
    const std::optional<Recordset> rs =
        call.ReturnRs(cheque_sql::ChequeNumbers(session_.CurrentTeam, bank));
    // A failed call must not look like an empty register, which would propose "0001" over numbers
    // already in use.
    if (!rs)
        return std::nullopt;
    QStringList numbers;
    numbers.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        numbers << core::NullToEmpty(rs->value(r, 0)).toText();
    return NextChequeNumber(numbers);
}

std::optional<ChequeAction> ChequeRegister::refusal() const
{
    const core::WriteRefusal r = core::WriteRefusalFor(session_);
    if (r == core::WriteRefusal::None)
        return std::nullopt;
    ChequeAction out;
    out.refused = r;
    return out;
}

ChequeAction ChequeRegister::changeThenReread(const SqlStatement& change, int expected,
                                              const QString& step,
                                              const cheque_sql::ListParams& list,
                                              const QString& sort, bool descending)
{
    // Refused before any call, so the caller gets neither a change nor a fresh list.
    if (auto refused = refusal())
        return *refused;
    // The inner scope ends the call that writes before the re-read opens its own.
    ChequeAction out;
    {
        core::ServerCallRetry call(session_, step);
        const int changed = call.ExecuteSQL(change);
        out.ok = call.ok() && changed >= 0;
        // Five cheques expected and three changed give 2 not changed, with ok still true. After a
        // failed call the figure stays 0, since nothing is known about the rows.
        if (out.ok)
            out.notChanged = std::max(0, expected - changed);
    }
    // The list shows what is stored, whether or not the change went through.
    core::ServerCallRetry reread(session_, step);
    out.rows = reread.ReturnRs(cheque_sql::List(list, sort, descending));
    return out;
}

ChequeAction ChequeRegister::cash(const cheque_sql::ListParams& list, const QString& sort,
                                  bool descending, const ChequeRow& row, const QString& monthEnd)
{
    // The cheque's invoice total is passed as the cashed amount, so it is cashed for the whole of
    // what it was issued for.
    return changeThenReread(
        cheque_sql::Cash(stamp(), row.id, row.transactionNumber, monthEnd, row.invoiceTotal), 1,
        QStringLiteral("CheckIsCashed"), list, sort, descending);
}

ChequeAction ChequeRegister::cancel(const cheque_sql::ListParams& list, const QString& sort,
                                    bool descending, const ChequeRow& row, const QString& monthEnd)
{
    // The status to start from is that of the list shown. If someone else has moved the cheque
    // since, no row matches and the action reports one cheque not changed.
    return changeThenReread(cheque_sql::Cancel(stamp(), row.id, row.transactionNumber,
                                               ChequeListStatus(list.type), monthEnd),
                            1, QStringLiteral("CheckEnCirculation"), list, sort, descending);
}

ChequeAction ChequeRegister::putBack(const cheque_sql::ListParams& list, const QString& sort,
                                     bool descending, const ChequeRow& row)
{
    return changeThenReread(
        cheque_sql::PutBack(stamp(), row.id, row.transactionNumber, ChequeListStatus(list.type)), 1,
        QStringLiteral("CheckEnCirculation"), list, sort, descending);
}

ChequeAction ChequeRegister::cancelSelection(const cheque_sql::ListParams& list,
                                             const QString& sort, bool descending,
                                             const QList<ChequeRow>& rows, const QString& monthEnd)
{
    const QList<qint64> ids = IdsOf(rows);
    // An empty selection succeeds without touching the server. Missing rows together with ok true
    // mean that nothing was read again, not that the read failed.
    if (ids.isEmpty())
        return {true, 0, std::nullopt};
    return changeThenReread(
        cheque_sql::CancelSelection(stamp(), ids, ChequeListStatus(list.type), monthEnd),
        int(ids.size()), QStringLiteral("CmdAdvanced/Annulé"), list, sort, descending);
}

ChequeAction ChequeRegister::putBackSelection(const cheque_sql::ListParams& list,
                                              const QString& sort, bool descending,
                                              const QList<ChequeRow>& rows)
{
    const QList<qint64> ids = IdsOf(rows);
    if (ids.isEmpty())
        return {true, 0, std::nullopt};
    return changeThenReread(cheque_sql::PutBackSelection(stamp(), ids, ChequeListStatus(list.type)),
                            int(ids.size()), QStringLiteral("CmdAdvanced/EnCirculation"), list,
                            sort, descending);
}

ChequeAction ChequeRegister::cashSelection(const cheque_sql::ListParams& list, const QString& sort,
                                           bool descending, const QList<ChequeRow>& rows,
                                           const QString& monthEnd)
{
    if (auto refused = refusal())
        return *refused;
    ChequeAction out;
    // One stamp for the whole batch, because the count afterwards recognises the cashed rows by
    // it.
    const WriteStamp w = stamp();
    core::SqlBatch batch;
    QList<qint64> ids;
    // Each cheque needs its own statement, as each writes its own amount; cancelling and putting
    // back set the same values on every row and fit in one. Repeated and zero IDs are skipped here
    // too, so that ids.size() is the number expected.
    for (const ChequeRow& r : rows) {
        if (r.id == 0 || ids.contains(r.id))
            continue;
        ids << r.id;
        batch << cheque_sql::Cash(w, r.id, r.transactionNumber, monthEnd, r.invoiceTotal);
    }
    if (batch.isEmpty())
        return {true, 0, std::nullopt};
    {
        core::ServerCallRetry call(session_, QStringLiteral("CmdAdvanced/Encaissé"));
        out.ok = call.ExecuteSQL(batch) >= 0 && call.ok();
    }
    // The re-read runs after a failed batch too; the rows carrying this action's stamp tell how
    // many were cashed, the batch's own count being that of its last statement.
    std::optional<Recordset> stamped;
    core::ServerCallRetry reread(session_, QStringLiteral("CmdAdvanced/ReRead"));
    reread.ReturnTwoRs(cheque_sql::List(list, sort, descending),
                       cheque_sql::Stamped(w, ids, ChequeListStatus(ChequeList::Cashed)), out.rows,
                       stamped);
    // The list is dropped if either read failed, so the caller never shows rows from a call that
    // did not succeed.
    if (!reread.ok())
        out.rows.reset();
    // Four cheques sent and three found with the stamp give 1 not changed. If the count could not
    // be read, notChanged stays 0 although the batch went through.
    if (out.ok && stamped) {
        const int changed =
            int(core::ParseNumber(core::NullToZero(stamped->value(0, QStringLiteral("Changed")))));
        out.notChanged = std::max(0, int(ids.size()) - changed);
    }
    return out;
}

} // namespace quorvane::accounting
