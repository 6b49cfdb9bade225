/*
 * Turns a week's expense entries into the lines and total of a refund cheque, with the sales taxes
 * included in each amount split off. Rates are parsed from text into whole-number fractions, and
 * PlanCheque passes them to IncludedTax for each row that has the matching tax account. The second
 * tax is taken out before the first, because the first is computed on what is left. Payee
 * snapshots and the cheque's reason text are built separately from the plan, so the caller brings
 * the pieces together.
 */
#include "time/sheets/expense_cheque.h"

#include "core/data/row_reader.h"
#include "core/values/value_routines.h"

namespace quorvane::timesheets
{

using core::Money;
using core::RowReader;

// Reads the text digit by digit and stops at the first character that doesn't fit, keeping what
// came before it. For "7,5" the comma becomes a point, digits reaches 75 and scale 10, which gives
// 75 / 1000. Text without a leading number gives 0 / 100, which isZero() reports as no tax.
TaxRate TaxRate::fromPercentText(const QString& percent)
{
    QString t = percent.trimmed();
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    bool negative = false;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 digits = 0;
    qint64 scale = 1;
    bool point = false;
    int count = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        if (!c.isDigit() || c.digitValue() < 0)
            break;
        // Rates carry a few decimals; more than twelve digits add nothing but overflow.
        if (++count > 12)
            break;
        digits = digits * 10 + c.digitValue();
        // Only digits after the point enlarge the scale, so "60" stays 60 / 100 while "9.975"
        // becomes 9975 / 100000.
        if (point)
            scale *= 10;
    }
    TaxRate r;
    r.numerator = negative ? -digits : digits;
    r.denominator = scale * 100; // a percentage
    return r;
}

Money IncludedTax(Money gross, const TaxRate& rate)
{
    if (rate.isZero())
        return Money();
    // cents × n ÷ (d + n), rounded half away from zero in whole numbers.
    const __int128 n = __int128(gross.cents()) * rate.numerator;
    // The tax share is rate ÷ (1 + rate), which in whole numbers is numerator ÷ (denominator +
    // numerator). The wide type matters because cents times a twelve-digit numerator can exceed 64
    // bits.
    const __int128 d = __int128(rate.denominator) + rate.numerator;
    // A rate of -100 % makes the divisor zero.
    if (d == 0)
        return Money();
    // Integer division drops the fraction, so half the divisor is added first, with the sign of
    // the quotient. For 4 cents at 60 %, n is 240 and d is 160: (480 + 160) / 320 = 2. For -4
    // cents it is (-480 - 160) / 320 = -2.
    __int128 q = (2 * n + ((n < 0) != (d < 0) ? -d : d)) / (2 * d);
    return Money::fromCents(qint64(q));
}

ChequePlan PlanCheque(const core::Recordset& weekRows, const TaxRate& tax1, const TaxRate& tax2,
                      const QHash<QString, QString>& accountNames, NegativeLines negative)
{
    ChequePlan plan;
    for (int i = 0; i < weekRows.rowCount(); ++i) {
        const RowReader r(weekRows, i);
        if (core::ParseNumber(core::NullToZero(r.value(QStringLiteral("ScheduledTime")))) != 0)
            continue;
        ChequeLine line;
        line.gross = r.money(QStringLiteral("Amount"));
        // Zero amounts never make a line; negative ones do only with NegativeLines::Keep.
        if (line.gross.cents() == 0 || (line.gross.cents() < 0 && negative == NegativeLines::Skip))
            continue;
        line.tax1Applies = !r.isNull(QStringLiteral("Tax1GLaccount"));
        line.tax2Applies = !r.isNull(QStringLiteral("Tax2GLaccount"));
        line.tax1Account = r.trimmed(QStringLiteral("Tax1GLaccount"));
        line.tax2Account = r.trimmed(QStringLiteral("Tax2GLaccount"));
        // The second tax comes out of the gross amount, the first out of what remains.
        Money rest = line.gross;
        if (line.tax2Applies) {
            line.tax2 = IncludedTax(line.gross, tax2);
            rest -= line.tax2;
        }
        if (line.tax1Applies) {
            line.tax1 = IncludedTax(rest, tax1);
            rest -= line.tax1;
        }
        // The debit is the remainder rather than a rounded figure of its own, so debit, tax1 and
        // tax2 add up to gross to the cent.
        line.debit = rest;
        line.expenseAccount = r.trimmed(QStringLiteral("TaskGLAccountExpense"));
        // An account missing from the map leaves the name empty. The key is the trimmed account,
        // so the map's keys must be trimmed too.
        line.accountName = accountNames.value(line.expenseAccount);
        line.client = r.trimmed(QStringLiteral("ClientNumber"));
        line.activityNumber = r.trimmed(QStringLiteral("ActivityNumber"));
        line.activityName = r.trimmed(QStringLiteral("ActivityName"));
        line.description = r.text(QStringLiteral("Description"));
        line.periodStart = r.dateText(QStringLiteral("PeriodStart"));
        plan.total += line.gross;
        // Each kept line overwrites this, so the plan ends with the period of its last line; the
        // rows are expected to belong to one week.
        plan.periodStart = line.periodStart;
        plan.lines.append(line);
    }
    return plan;
}

Payee Payee::fromRow(const core::Recordset& rows, int row)
{
    const RowReader r(rows, row);
    const auto t = [&](const char* c) { return r.trimmed(QString::fromLatin1(c)); };
    Payee p;
    p.contactNumber = t("eContactNumber");
    p.firstName = t("eFirstName");
    p.familyName = t("eContactName");
    p.branch = t("Succursale");
    p.addressA = t("AddressA");
    p.addressB = t("AddressB");
    p.addressC = t("AddressC");
    p.state = t("State");
    p.postalCode = t("Postal_Code");
    p.country = t("Country");
    p.phone = t("Phone");
    p.langue = t("Langue");
    p.transit = t("NoTransit");
    p.folio = t("NoFolio");
    return p;
}

QString Payee::displayName() const
{
    return firstName.isEmpty() ? familyName : firstName + QLatin1Char(' ') + familyName;
}

QString ChequeReason(const QString& langue, bool userFrench, const QString& periodStart)
{
    // The user's language is only the fallback: it stands when langue is empty or is neither of
    // the two names below.
    bool french = userFrench;
    if (langue.compare(QString::fromUtf8("Français"), Qt::CaseInsensitive) == 0)
        french = true;
    else if (langue.compare(QLatin1String("Anglais"), Qt::CaseInsensitive) == 0)
        french = false;
    return (french ? QString::fromUtf8("Dépenses - Semaine du ")
                   : QStringLiteral("Expenses - Week of ")) +
           periodStart;
}

} // namespace quorvane::timesheets
