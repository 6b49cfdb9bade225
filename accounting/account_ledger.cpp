#include "accounting/account_ledger.h"

#include "accounting/account_codes.h"

#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "core/data/server_call.h"
#include "core/values/deployment_settings.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QDate>

namespace quorvane::accounting
{

using core::FieldValue;
using core::Money;
using core::Recordset;
using core::RowReader;
using core::SqlStatement;

namespace
{
const QString kPeriod = QStringLiteral("Revenue Dépense Expense");
const QString kCancelled = QStringLiteral("Annulé");

QString lastTwo(const QString& code)
{
    return code.size() < 2 ? code : code.right(2);
}

// The day after the end date: a stored stamp of the end day (journal lines carry the hour) is
// then inside the period on both engines, and the date index still serves the bound.
QString dayAfter(const QString& endDate)
{
    const QDate d = QDate::fromString(endDate, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.addDays(1).toString(QStringLiteral("yyyy-MM-dd")) : endDate;
}

QString dateOf(const RowReader& row, const QString& column)
{
    return row.dateText(column).left(10);
}

bool before(const QString& date, const QString& start)
{
    return !start.isEmpty() && date < start;
}

// The five columns that follow TrxDetail.* in each half of the other accounts' statement.
QString namedColumns(const char* inv, const char* effet, const char* statut, const char* cashed,
                     const char* trno)
{
    return QStringLiteral(", %1 AS InvNumber, %2 AS EffetNumber, %3 AS Statut, %4 AS CashedDate, "
                          "%5 AS TRno")
        .arg(QLatin1String(inv), QLatin1String(effet), QLatin1String(statut), QLatin1String(cashed),
             QLatin1String(trno));
}

QString kindWord(const QString& recordType, bool english)
{
    if (recordType == QLatin1String("AP"))
        return english ? QStringLiteral("Check") : QStringLiteral("Chèque");
    if (recordType == QLatin1String("AR"))
        return english ? QStringLiteral("Invoice") : QStringLiteral("Facture");
    if (recordType.startsWith(QLatin1String("GL")))
        return english ? QStringLiteral("GLentry") : QStringLiteral("Écriture");
    return QString();
}
} // namespace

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

bool AccountLedger::excludesAgents() const
{
    return core::DeploymentSettings::instance().contains(QStringLiteral("AgentExclusionTeams"),
                                                         session_.CurrentTeam.toUpper());
}

std::optional<Recordset> AccountLedger::read(const SqlStatement& statement)
{
    core::ServerCallRetry call(session_, QStringLiteral("ShowImputations1"));
    auto rs = call.ReturnRs(statement);
    if (!call.ok() || !rs)
        return std::nullopt;
    return rs;
}

SqlStatement AccountLedger::otherAccountsStatement(const LedgerQuery& q) const
{
    const QString team = session_.CurrentTeam;
    const bool period = IsPeriodType(q.type);
    QList<FieldValue> values;
    // The date and branch bounds shared by both halves.
    const auto bounds = [&] {
        QString sql = QStringLiteral(" AND TrxDetail.EffectiveDate < ?");
        values << FieldValue(dayAfter(q.endDate));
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

    QString sql =
        QStringLiteral("SELECT TrxDetail.*") +
        namedColumns("TrxDetail.InvoiceNumber", "TrxDetail.Reference", "TrxDetail.ContactType",
                     "TrxDetail.LastUpdatedDate", "TrxDetail.LastUpdatedBy") +
        QStringLiteral(" FROM TrxDetail WHERE TrxDetail.NoOrganisme = ?"
                       " AND SUBSTR(TrxDetail.Transaction_Number, 1, 1) = ?") +
        postsTo;
    values << FieldValue(team) << FieldValue(QStringLiteral("G")) << FieldValue(q.account)
           << FieldValue(q.account);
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
    values << FieldValue(team) << FieldValue(team);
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
        result.chequeInvoiceFilter = row.text(QStringLiteral("InvNumber"));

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
        case LedgerSection::Tax:
        case LedgerSection::Bank:
        case LedgerSection::Control:
            // Not read yet: these sections list nothing.
            break;
        }
    }
    result.ok = true;
    return result;
}

} // namespace quorvane::accounting
