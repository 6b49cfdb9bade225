#include "contacts/history/contact_history.h"

#include "core/data/document_tables.h"
#include "core/data/in_index_order.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

namespace quorvane::contacts
{

using core::FieldValue;
using core::Money;
using core::SqlStatement;

namespace
{
// The header columns the invoice, cheque and order grids show or open by.
const QString kHeaderColumns = QStringLiteral(
    "Transaction_Number, RecordType, Status, Trx_Number, Trx_Date, Trx_Amount, Trx_Cashed_Date, "
    "Invoice_Number, Invoice_Total, Reason, Succursale, Requisition_By, Ordered_By, "
    "ContactPerson, Phone, DataOwner");

const QString kIssue = QStringLiteral("À Émettre");
const QString kCancelled = QStringLiteral("Annulé");

// The typed text anywhere in the column, the pattern characters standing for themselves.
QString containing(const QString& typed)
{
    QString t = typed;
    t.replace(QLatin1Char('!'), QStringLiteral("!!"))
        .replace(QLatin1Char('%'), QStringLiteral("!%"))
        .replace(QLatin1Char('_'), QStringLiteral("!_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

SqlStatement headerStatement(const HistoryScope& scope, const QString& recordType,
                             bool withoutSpoiled)
{
    QString sql = QStringLiteral("SELECT ") + kHeaderColumns +
                  QStringLiteral(" FROM Transactions WHERE ") + core::ContactDocumentsCondition() +
                  QStringLiteral(" AND ") + core::ContactDocumentKindCondition() +
                  QStringLiteral(" AND Status <> 'Deleted'");
    QList<FieldValue> values{scope.team, scope.contactNumber, recordType};
    if (withoutSpoiled)
        sql += QStringLiteral(" AND Status <> 'Destroyed'");
    if (!scope.limitToBranch.isEmpty()) {
        sql += QStringLiteral(" AND Succursale = ?");
        values << scope.limitToBranch;
    }
    // The contact's documents of a kind come from the index on the team's, the contact's and the
    // kind's keys in the order of the numbers' keys as bytes, then ID: sorted instead, on
    // PostgreSQL, every comparison of two numbers would fold both.
    sql +=
        QStringLiteral(" ORDER BY quor_key(Transaction_Number) COLLATE quor_bytes DESC, ID DESC");
    return core::InIndexOrder(SqlStatement(sql, values));
}

// A row's date and its year text: the first four characters of the date as stored dates show
// (empty for the blank dates). A stored day is read straight; anything else as dates are shown.
struct Day {
    QString year;
    QDate date;
};

Day dayOf(const FieldValue& v)
{
    const QString stored = v.isNull() ? QString() : v.toText();
    if (stored.size() >= 10) {
        const QDate d = QDate::fromString(QStringView(stored).left(10), Qt::ISODate);
        if (d.isValid() && d != QDate(1900, 1, 1) && d != QDate(1899, 12, 30))
            return {stored.left(4), d};
    }
    const QString shown = core::FormatDateSql(v);
    return {shown.left(4), QDate::fromString(shown, Qt::ISODate)};
}

// The columns the totals read, found once for the whole walk.
struct TotalColumns {
    int status, date, total, paid;
    explicit TotalColumns(const core::Recordset& rs)
        : status(rs.columnIndex(QStringLiteral("Status"))),
          date(rs.columnIndex(QStringLiteral("Trx_Date"))),
          total(rs.columnIndex(QStringLiteral("Invoice_Total"))),
          paid(rs.columnIndex(QStringLiteral("Trx_Amount")))
    {
    }
};

QString textAt(const core::Recordset& rs, int r, int c)
{
    const FieldValue v = rs.value(r, c);
    return v.isNull() ? QString() : v.toText();
}

template <class Figures>
void addYearly(Figures& f, const QString& year, const QString& current, const QString& previous,
               Money amount)
{
    if (year == current)
        f.current += amount;
    else if (year == previous)
        f.previous += amount;
    else if (year < previous)
        f.earlier += amount;
}

QString fourDigits(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}
} // namespace

HistoryScope HistoryScope::of(const core::SessionState& s, const QString& contactNumber)
{
    HistoryScope scope;
    scope.team = s.CurrentTeam;
    scope.contactNumber = contactNumber;
    scope.branches = !s.BranchContactType.isEmpty();
    if (scope.branches && !s.CanViewAllBranches && !s.SessionBranch.isEmpty())
        scope.limitToBranch = s.SessionBranch;
    return scope;
}

QString HistoryScope::branchSuffix() const
{
    return limitToBranch.isEmpty() ? QString() : QLatin1Char(' ') + limitToBranch;
}

SqlStatement InvoiceHistoryStatement(const HistoryScope& scope)
{
    return headerStatement(scope, QStringLiteral("AR"), false);
}

SqlStatement ChequeHistoryStatement(const HistoryScope& scope)
{
    return headerStatement(scope, QStringLiteral("AP"), true);
}

SqlStatement OrderHistoryStatement(const HistoryScope& scope)
{
    return headerStatement(scope, QStringLiteral("PO"), true);
}

SqlStatement LineHistoryStatement(const HistoryScope& scope, LineKind kind, const QString& filter,
                                  const QString& from, const QString& to)
{
    const bool orders = kind == LineKind::Orders;
    // The sort keys come first, the day as it is sorted: PostgreSQL's sort reaches a row's later
    // keys by walking the texts before them, at every comparison, and a key that is not a column
    // of the list would be carried at the end of each row and then cut from it.
    QString sql =
        orders ? QStringLiteral("SELECT t.Trx_Date COLLATE quor_bytes AS EffectiveDate, %1, "
                                "t.Trx_Number, t.Status, d.Transaction_Number, t.Succursale, "
                                "d.Qty_Ordered, d.Qty_Received, d.UnitPrice, d.Item_Number, "
                                "d.Description1")
               : QStringLiteral(
                     "SELECT d.EffectiveDate COLLATE quor_bytes AS EffectiveDate, %1, "
                     "d.GLaccountName AS GLAccountName, "
                     "d.DebitGLAccount, d.CreditGLAccount, d.DebitAmount, d.CreditAmount, "
                     "d.Reference, t.ContactName, t.Trx_Number, t.Trx_Date, t.Trx_Cashed_Date, "
                     "t.Status, d.Transaction_Number, t.Succursale, d.Revision AS Rev");
    sql = sql.arg(
        QStringLiteral("quor_key(t.Trx_Number) COLLATE quor_bytes AS TrxKey, d.Line_Number, d.ID"));
    // The team and the contact are found by their keys, on the lines and on their headers: on
    // PostgreSQL a comparison of case-insensitive texts folds both sides, at every index entry
    // read, where keys compare as bytes. The lines' index holds only the lines that name a
    // contact, which the read names too. A line meets its header by the kind's and the number's
    // keys, the number's as bytes, as the headers' index holds them after the contact's.
    sql += QStringLiteral(" FROM TrxDetail d LEFT JOIN Transactions t ON ") +
           core::ContactDocumentsCondition(QStringLiteral("t")) +
           QStringLiteral(
               " AND quor_key(t.RecordType) = quor_key(d.RecordType) AND "
               "quor_key(t.Transaction_Number) COLLATE quor_bytes = quor_key(d.Transaction_Number)"
               " WHERE ") +
           core::ContactDocumentsCondition(QStringLiteral("d")) +
           QStringLiteral(" AND d.ContactNumber IS NOT NULL AND (d.Deleted = 0 OR d.Deleted IS "
                          "NULL)");
    QList<FieldValue> values{scope.team, scope.contactNumber, scope.team, scope.contactNumber};
    // A line's day is bounded and sorted by its bytes, as its index holds it.
    const QString date = orders ? QStringLiteral("t.Trx_Date")
                                : QStringLiteral("d.EffectiveDate COLLATE quor_bytes");
    switch (kind) {
    case LineKind::Orders:
        // Every version of an order's lines: a received line's current version is its receipt.
        sql += QStringLiteral(" AND quor_key(d.RecordType) = quor_key('PO')");
        break;
    case LineKind::Cheques:
        sql += QStringLiteral(" AND quor_key(d.RecordType) = quor_key('AP')");
        break;
    case LineKind::Invoices:
        sql += QStringLiteral(" AND quor_key(d.RecordType) = quor_key('AR')");
        break;
    case LineKind::Other:
        break;
    }
    if (!orders)
        sql += QStringLiteral(" AND t.Status <> 'Deleted' AND t.Status <> 'Destroyed'");
    if (!scope.limitToBranch.isEmpty()) {
        sql += QStringLiteral(" AND t.Succursale = ?");
        values << scope.limitToBranch;
    }
    if (!filter.isEmpty()) {
        const QString column = orders                       ? QStringLiteral("d.Description1")
                               : kind == LineKind::Invoices ? QStringLiteral("d.CreditGLAccount")
                                                            : QStringLiteral("d.DebitGLAccount");
        sql += QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ? ESCAPE '!'");
        values << containing(filter);
    }
    if (!from.isEmpty()) {
        sql += QStringLiteral(" AND ") + date + QStringLiteral(" >= ?");
        values << from;
    }
    if (!to.isEmpty()) {
        // Journal lines carry a time: the day after the bound is the first one left out.
        sql += QStringLiteral(" AND ") + date + QStringLiteral(" < ?");
        values << QDate::fromString(to, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    }
    // Days and numbers sort by their plain keys' bytes: on PostgreSQL a sort of case-insensitive
    // texts folds both sides of every comparison, a third of the statement's time there.
    sql += QStringLiteral(" ORDER BY EffectiveDate DESC, TrxKey ASC, d.Line_Number ASC, d.ID ASC");
    return SqlStatement(sql, values);
}

int AgeInDays(const QDate& invoiceDate, const QDate& today)
{
    const QDate from = invoiceDate.isValid() ? invoiceDate : QDate(1899, 12, 30);
    return int(from.daysTo(today));
}

int AgeingBucket(int age)
{
    if (age < 0)
        return -1;
    return age >= 120 ? 4 : age / 30;
}

Money InvoiceFigures::totalDue() const
{
    Money due;
    for (const Money& m : buckets)
        due += m;
    return due;
}

InvoiceFigures SumInvoices(const core::Recordset& rs, const QDate& today)
{
    InvoiceFigures f;
    const QString current = fourDigits(today.year());
    const QString previous = fourDigits(today.year() - 1);
    const TotalColumns c(rs);
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString status = textAt(rs, r, c.status);
        const Money amount = core::StoredMoney(rs, r, c.total);
        if (status == kCancelled)
            continue;
        if (status == kIssue) {
            f.toBeIssued += amount;
            continue;
        }
        const Day day = dayOf(rs.value(r, c.date));
        addYearly(f, day.year, current, previous, amount);
        // A stored date that is no date counts from day 0, as a missing one does.
        const int bucket = AgeingBucket(AgeInDays(day.date, today));
        if (bucket >= 0)
            f.buckets[size_t(bucket)] += amount - core::StoredMoney(rs, r, c.paid);
    }
    return f;
}

ChequeFigures SumCheques(const core::Recordset& rs, int currentYear)
{
    ChequeFigures f;
    const QString current = fourDigits(currentYear);
    const QString previous = fourDigits(currentYear - 1);
    const TotalColumns c(rs);
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString status = textAt(rs, r, c.status);
        const Money amount = core::StoredMoney(rs, r, c.total);
        if (status == QLatin1String("En Circulation"))
            f.inCirculation += amount;
        else if (status == QStringLiteral("Encaissé"))
            f.cashed += amount;
        if (status == kIssue) {
            f.toBeIssued += amount;
            continue;
        }
        if (status == kCancelled) {
            f.cancelled += amount;
            continue;
        }
        addYearly(f, dayOf(rs.value(r, c.date)).year, current, previous, amount);
    }
    return f;
}

Money BalanceDue(const core::RowReader& row)
{
    const QString status = row.text(QStringLiteral("Status"));
    if (status == kIssue || status == kCancelled)
        return Money();
    return row.money(QStringLiteral("Invoice_Total")) - row.money(QStringLiteral("Trx_Amount"));
}

QString EnglishStatus(const QString& stored, StatusList list)
{
    using Pair = std::pair<const char*, const char*>;
    static const Pair invoices[] = {{" Incomplete", "Incomplete"},
                                    {" À Émettre ToBeIssued", "ToBeIssued"},
                                    {" À Recevoir UnPaid", "UnPaid"},
                                    {" Encaissés Paid", "Paid"},
                                    {" Annulé Cancelled", "Cancelled"}};
    static const Pair cheques[] = {{" Incomplete", "Incomplete"},
                                   {" À Émettre ToBeIssued", "ToBeIssued"},
                                   {" En Circulation NotCashed", "NotCashed"},
                                   {" Encaissés Cashed", "Cashed"},
                                   {" Annulés Cancelled", "Cancelled"}};
    const bool chequeWords = list == StatusList::Cheques || list == StatusList::ChequeLines;
    // The lines of a cancelled invoice keep the French word.
    const int count = list == StatusList::InvoiceLines ? 4 : 5;
    QString text = stored;
    for (int i = 0; i < count; ++i) {
        const Pair& p = chequeWords ? cheques[i] : invoices[i];
        if (QString::fromUtf8(p.first).contains(text))
            text = QString::fromUtf8(p.second);
    }
    return text;
}

std::optional<QString> CheckedBound(const QString& typed, const QDate& today)
{
    if (typed.isEmpty())
        return QString();
    if (core::IsSqlDate(typed))
        return typed;
    return core::LeftDateField(typed, today);
}

// ---- Reading ----

QDate ContactHistory::today() const
{
    return core::ServerNow(s_).date();
}

std::optional<core::Recordset> ContactHistory::read(const SqlStatement& st, const QString& step)
{
    core::ServerCallRetry call(s_, step);
    auto rs = call.ReturnRs(st);
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

HistoryRead ContactHistory::ShowFactures(const QString& contactNumber)
{
    const QDate now = today();
    currentYear = now.year();
    auto rs = read(InvoiceHistoryStatement(HistoryScope::of(s_, contactNumber)), QString());
    FactureData = rs ? std::move(*rs) : core::Recordset();
    invoiceFigures.reset();
    if (!rs)
        return HistoryRead::Failed;
    invoiceFigures = SumInvoices(FactureData, now);
    return HistoryRead::Read;
}

HistoryRead ContactHistory::ShowCheques(const QString& contactNumber)
{
    currentYear = today().year();
    auto rs = read(ChequeHistoryStatement(HistoryScope::of(s_, contactNumber)),
                   QStringLiteral("ShowCheques"));
    FactureData = rs ? std::move(*rs) : core::Recordset();
    chequeFigures.reset();
    if (!rs)
        return HistoryRead::Failed;
    chequeFigures = SumCheques(FactureData, currentYear);
    return HistoryRead::Read;
}

HistoryRead ContactHistory::ShowCommandes(const QString& contactNumber)
{
    auto rs = read(OrderHistoryStatement(HistoryScope::of(s_, contactNumber)), QString());
    FactureData = rs ? std::move(*rs) : core::Recordset();
    return rs ? HistoryRead::Read : HistoryRead::Failed;
}

HistoryRead ContactHistory::ShowLignes(const QString& contactNumber, LineKind kind,
                                       const QString& filter, const QString& from,
                                       const QString& to)
{
    const QDate now = today();
    const auto start = CheckedBound(from, now);
    const auto end = CheckedBound(to, now);
    if (!start || !end) {
        // Told by the caller on the box that holds it.
        badBound = !start ? 0 : 1;
        return HistoryRead::BadDate;
    }
    fromBound = *start;
    toBound = *end;
    auto rs = read(
        LineHistoryStatement(HistoryScope::of(s_, contactNumber), kind, filter, fromBound, toBound),
        QString());
    LignesData = rs ? std::move(*rs) : core::Recordset();
    return rs ? HistoryRead::Read : HistoryRead::Failed;
}

} // namespace quorvane::contacts
