/*
 * Turns the quantities, prices and dates of a purchase order into amounts and verdicts, using only
 * the arguments and keeping no state. LineAmounts figures one line from a rounded base, while
 * OrderTotals adds exact products over a whole recordset and rounds only the taxes, so the two can
 * differ by cents. POLineHeld parses typed texts, runs LineAmounts and puts each result through
 * POAmountHeld. CheckLineDate first completes the text through ExpandOrderDate, then judges the
 * day.
 */
#include "purchasing/orders/po_taxes.h"

#include "core/values/money.h"
#include "core/values/typed_number.h"

#include "core/data/row_reader.h"
#include "core/values/value_routines.h"

namespace quorvane::purchasing
{

POLineAmounts LineAmounts(const ItemDecimal& quantity, const ItemDecimal& price,
                          const POChart& chart, bool tax1, bool tax2)
{
    POLineAmounts a;
    a.base = (quantity * price).rounded(2);
    // At rates of 0.05 and 0.075 a base of 100.00 gives 5.00, then 0.075 * 105.00 = 7.875, taken
    // to 7.88, for a total of 112.88.
    a.tax1 = tax1 ? (chart.rate1 * a.base).rounded(2) : ItemDecimal();
    a.tax2 = tax2 ? (chart.rate2 * (a.base + a.tax1)).rounded(2) : ItemDecimal();
    a.total = a.base + a.tax1 + a.tax2;
    return a;
}

POTotals OrderTotals(const core::Recordset& rs, const POChart& chart)
{
    POTotals t;
    // The columns are looked up once, not on every line of a long order.
    const auto at = [&](const char* column) { return rs.columnIndex(QString::fromLatin1(column)); };
    const int qtyOrdered = at("Qty_Ordered");
    const int qtyInvoiced = at("Qty_Invoiced");
    const int qtyReceived = at("Qty_Received");
    const int unitPrice = at("UnitPrice");
    const int tax1Applies = at("TAX1applies");
    const int tax2Applies = at("TAX2applies");
    const int lineNumber = at("Line_Number");
    const auto number = [&](int r, int c) {
        // A column the recordset lacks has a negative index and reads as zero.
        return c < 0 ? ItemDecimal() : ItemDecimal::fromStored(rs.value(r, c));
    };
    const ItemDecimal one = ItemDecimal::parse("1");
    for (int r = 0; r < rs.rowCount(); ++r) {
        const ItemDecimal quantity = number(r, qtyOrdered);
        const ItemDecimal invoiced = number(r, qtyInvoiced);
        if (!(invoiced == quantity) || !(invoiced == number(r, qtyReceived)))
            t.allComplete = false;
        const ItemDecimal amount = quantity * number(r, unitPrice);
        const bool first = !number(r, tax1Applies).isZero();
        const bool second = !number(r, tax2Applies).isZero();
        t.noTax = t.noTax + amount;
        if (first)
            t.tax1 = t.tax1 + (chart.rate1 * amount).rounded(2);
        // With both taxes the factor is 0.075 * 1.05 = 0.07875; the first tax enters it unrounded,
        // unlike in LineAmounts.
        if (second)
            t.tax2 =
                t.tax2 +
                ((first ? chart.rate2 * (one + chart.rate1) : chart.rate2) * amount).rounded(2);
        // The last row's number stands, so rows must come in ascending line order.
        t.highestLine = int(number(r, lineNumber).rounded(0).toDouble());
    }
    return t;
}

QString AmountLabel(const ItemDecimal& amount)
{
    return amount.fixed(2) + QLatin1Char(' ');
}

QString ExpandOrderDate(const QString& typed, const QDate& today)
{
    for (QChar c : typed)
        if (c.unicode() < '0' || c.unicode() > '9')
            return typed;
    if (typed.size() == 4)
        return QStringLiteral("%1-%2-%3").arg(today.year()).arg(typed.left(2), typed.mid(2, 2));
    if (typed.size() == 6) {
        const int yy = typed.mid(4, 2).toInt();
        // In 2026 the pair 46 still means 2046, while 47 means 1947.
        const int year = 2000 + yy <= today.year() + 20 ? 2000 + yy : 1900 + yy;
        return QStringLiteral("%1-%2-%3").arg(year).arg(typed.left(2), typed.mid(2, 2));
    }
    return typed;
}

CheckedDate CheckLineDate(const QString& typed, const QDate& today)
{
    CheckedDate out;
    if (typed.trimmed().isEmpty()) {
        out.text = typed;
        return out;
    }
    out.text = ExpandOrderDate(typed, today);
    const QDate d = QDate::fromString(out.text, QStringLiteral("yyyy-MM-dd"));
    // The first failing rule wins: a Saturday gone by is Past, and today itself is not past.
    if (!d.isValid())
        out.check = LineDateCheck::Invalid;
    else if (d < today)
        out.check = LineDateCheck::Past;
    else if (d.dayOfWeek() == Qt::Saturday)
        out.check = LineDateCheck::Saturday;
    else if (d.dayOfWeek() == Qt::Sunday)
        out.check = LineDateCheck::Sunday;
    else
        out.check = LineDateCheck::Accepted;
    return out;
}

bool POAmountHeld(const ItemDecimal& amount)
{
    const ItemDecimal limit =
        ItemDecimal::parse(core::Money::fromCents(core::Money::kMaxHeldCents).toText());
    // The negated amount is compared too, so large credits are refused like large debits.
    return amount.compare(limit) <= 0 && (ItemDecimal() - amount).compare(limit) <= 0;
}

bool POLineHeld(const QString& quantity, const QString& price, const POChart& chart, bool tax1,
                bool tax2)
{
    // The texts are checked before they are parsed and multiplied.
    if (!core::DecimalTextHeld(quantity) || !core::DecimalTextHeld(price))
        return false;
    const POLineAmounts a =
        LineAmounts(ItemDecimal::parse(quantity), ItemDecimal::parse(price), chart, tax1, tax2);
    // The total is checked as well, since parts that fit can add up to more than the limit.
    return POAmountHeld(a.base) && POAmountHeld(a.tax1) && POAmountHeld(a.tax2) &&
           POAmountHeld(a.total);
}

} // namespace quorvane::purchasing
