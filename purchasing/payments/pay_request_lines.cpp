/*
 * Builds the table of payment lines in memory and does its arithmetic. The rates come first, from
 * forSupplier; fromOrderLine then prices each order row with them, and the editor's fields go in
 * through AddPaymentLine or UpdatePaymentLine, which take the taxes as typed instead of computing
 * them again. Totals are held nowhere, so ComputePaymentTotals must run again after a change to
 * the lines. CheckInvoiceDate stands apart and works only on the text and the day it is given.
 */
#include "purchasing/payments/pay_request_lines.h"

#include "core/data/row_reader.h"
#include "core/values/value_routines.h"

namespace quorvane::purchasing
{

PaymentTaxRates PaymentTaxRates::forSupplier(const QString& tpsNumber, const QString& tvpNumber,
                                             const POChart& chart)
{
    PaymentTaxRates r;
    // Blanks alone count as no number, and a default rate then makes the tax 0.00. The two numbers
    // are tested separately, so a supplier can be charged one tax without the other.
    r.tps = tpsNumber.trimmed().isEmpty() ? ItemDecimal() : chart.rate1;
    r.tvp = tvpNumber.trimmed().isEmpty() ? ItemDecimal() : chart.rate2;
    return r;
}

ItemDecimal PaymentTps(const ItemDecimal& amount, const PaymentTaxRates& rates)
{
    return rates.tps.times(amount).rounded(2);
}

ItemDecimal PaymentTvp(const ItemDecimal& amount, const ItemDecimal& tps,
                       const PaymentTaxRates& rates)
{
    // The TPS passed in must already be rounded, because it is part of the base: at 7 % and 7.5 %,
    // 10.00 gives 0.70, then 0.075 x 10.70 = 0.8025, so 0.80.
    return rates.tvp.times(amount.plus(tps)).rounded(2);
}

QString PaymentAmountText(const ItemDecimal& amount)
{
    return amount.fixed(2) + QLatin1Char(' ');
}

PaymentLine PaymentLine::fromOrderLine(const core::RowReader& row, int rowNumber,
                                       const PaymentTaxRates& rates)
{
    const auto number = [&](const char* column) {
        return ItemDecimal::fromStored(row.value(QString::fromLatin1(column)));
    };
    PaymentLine l;
    l.RowNumber = rowNumber;
    l.Line_Number = row.integer(QStringLiteral("Line_Number"));
    l.Qty_Ordered = number("Qty_Ordered");
    l.Qty_Received = number("Qty_Received");
    l.Qty_Invoiced = number("Qty_Invoiced");
    l.UnitPrice = number("UnitPrice");
    // The quantity ordered plays no part: 10 received and 4 invoiced leave 6, which at 12.5 plan
    // 75.00. The amount and both taxes below build on this, so it must be set first.
    l.QtyReceivedUnpaid = l.Qty_Received.minus(l.Qty_Invoiced);
    l.PlannedAmount = l.UnitPrice.times(l.QtyReceivedUnpaid);
    l.PlannedTPS = PaymentTps(l.PlannedAmount, rates);
    l.PlannedTVP = PaymentTvp(l.PlannedAmount, l.PlannedTPS, rates);
    l.AmountToPay = l.PlannedAmount;
    l.TPSToPay = l.PlannedTPS;
    l.TVPToPay = l.PlannedTVP;
    l.Measure = row.text(QStringLiteral("Measure"));
    l.DebitGLAccount = row.text(QStringLiteral("DebitGLAccount"));
    l.Item_Number = row.text(QStringLiteral("Item_Number"));
    l.Description1 = row.text(QStringLiteral("Description1"));
    l.LineOrigin = QStringLiteral("NotADD");
    l.QtyToPay = l.QtyReceivedUnpaid;
    return l;
}

// The taxes were rounded line by line, so their totals can differ from a tax on the total: at 7 %,
// two lines of 0.50 give 0.04 each, 0.08 together, where 1.00 would give 0.07. An empty table
// returns the default totals.
PaymentTotals ComputePaymentTotals(const std::vector<PaymentLine>& lines)
{
    PaymentTotals t;
    for (const PaymentLine& l : lines) {
        t.plannedAmount = t.plannedAmount.plus(l.PlannedAmount);
        t.plannedTps = t.plannedTps.plus(l.PlannedTPS);
        t.plannedTvp = t.plannedTvp.plus(l.PlannedTVP);
        t.amountToPay = t.amountToPay.plus(l.AmountToPay);
        t.tpsToPay = t.tpsToPay.plus(l.TPSToPay);
        t.tvpToPay = t.tvpToPay.plus(l.TVPToPay);
    }
    t.plannedGrand = t.plannedAmount.plus(t.plannedTps).plus(t.plannedTvp);
    t.grandToPay = t.amountToPay.plus(t.tpsToPay).plus(t.tvpToPay);
    return t;
}

namespace
{

// Leaves the unit price, the unpaid quantity and the planned values alone, so an update changes
// only the paying side. It checks nothing: callers refuse a bad edit before calling it.
void writeEditor(PaymentLine& l, const PaymentLineEdit& e)
{
    l.AmountToPay = ItemDecimal::parse(e.amount).rounded(2);
    l.TPSToPay = ItemDecimal::parse(e.tps).rounded(2);
    l.TVPToPay = ItemDecimal::parse(e.tvp).rounded(2);
    l.DebitGLAccount = e.glAccount;
    l.Item_Number = e.item;
    l.Description1 = e.description;
    l.QtyToPay = ItemDecimal::parse(e.quantity);
}

} // namespace

PaymentLineRefusal AddPaymentLine(std::vector<PaymentLine>& lines, const PaymentLineEdit& edit)
{
    const ItemDecimal amount = ItemDecimal::parse(edit.amount).rounded(2);
    if (ItemDecimal::parse(edit.amount).isZero())
        return PaymentLineRefusal::ZeroAmount;
    const ItemDecimal quantity = ItemDecimal::parse(edit.quantity);
    // The unit price is the amount over the quantity: none exists for a zero quantity.
    const auto price = amount.dividedBy(quantity, 6);
    if (!price)
        return PaymentLineRefusal::ZeroQuantity;
    PaymentLine l;
    l.RowNumber = int(lines.size()) + 1;
    l.Line_Number = lines.empty() ? 1 : lines.back().Line_Number + 1;
    l.Qty_Ordered = quantity;
    l.Qty_Received = quantity;
    l.UnitPrice = *price;
    writeEditor(l, edit);
    // Must follow writeEditor, which fills the three values copied here.
    l.PlannedAmount = l.AmountToPay;
    l.PlannedTPS = l.TPSToPay;
    l.PlannedTVP = l.TVPToPay;
    l.LineOrigin = QStringLiteral("Add");
    lines.push_back(l);
    return PaymentLineRefusal::None;
}

PaymentLineRefusal UpdatePaymentLine(std::vector<PaymentLine>& lines, size_t row,
                                     const PaymentLineEdit& edit)
{
    if (ItemDecimal::parse(edit.amount).isZero())
        return PaymentLineRefusal::ZeroAmount;
    // A row outside the table is ignored: nothing is written, yet the answer is None.
    if (row >= lines.size())
        return PaymentLineRefusal::None;
    PaymentLine& l = lines[row];
    // Paying exactly what is unpaid is allowed: with 6 unpaid, 6 passes and 7 is refused.
    if (ItemDecimal::parse(edit.quantity).compare(l.QtyReceivedUnpaid) > 0)
        return PaymentLineRefusal::AboveUnpaid;
    writeEditor(l, edit);
    return PaymentLineRefusal::None;
}

InvoiceDateCheck CheckInvoiceDate(const QString& typed, const QDate& today)
{
    InvoiceDateCheck check;
    // Set before any test, so a refusal hands back the text as typed; only an accepted date
    // replaces it.
    check.text = typed;
    if (typed.trimmed().isEmpty())
        return check;
    QString candidate = typed;
    // The length is that of the untrimmed text. Four digits take today's year even when that makes
    // the date a future one.
    if (typed.size() == 4) {
        candidate = today.toString(QStringLiteral("yyyy")) + QLatin1Char('-') + typed.left(2) +
                    QLatin1Char('-') + typed.right(2);
    } else if (typed.size() == 6) {
        // MMDDYY, its year completed as every typed two-digit year is.
        candidate = core::NormalizeDate(typed.right(2) + typed.left(4), today);
    }
    // A completed text can still name no day: "0230" becomes 2026-02-30 and fails both formats.
    QDate date = QDate::fromString(candidate, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        date = QDate::fromString(candidate, QStringLiteral("yyyy/MM/dd"));
    if (!date.isValid()) {
        check.outcome = InvoiceDateCheck::Outcome::NotADate;
        return check;
    }
    // Tested before the weekend, so a coming Saturday is reported as future. Today itself passes
    // this test.
    if (date > today) {
        check.outcome = InvoiceDateCheck::Outcome::Future;
        return check;
    }
    // Qt numbers the days from Monday 1 to Sunday 7.
    if (date.dayOfWeek() >= 6) {
        check.outcome = InvoiceDateCheck::Outcome::Weekend;
        check.dayName =
            date.dayOfWeek() == 6 ? QStringLiteral("samedi") : QStringLiteral("dimanche");
        return check;
    }
    check.text = candidate;
    return check;
}

} // namespace quorvane::purchasing
