/*
 * Computes quantities, prices and cents as scaled 64-bit integers, widened to 128 bits while
 * multiplying and dividing, and keeps a document's lines on top of that arithmetic. A product too
 * large for a document becomes an unheld amount instead of an error, so held() has to be asked
 * before the numbers are relied on. apply() writes editor values into a row and editorValues()
 * reads a row back. LineState records whether a row is as stored, changed or added; apply() and
 * redate() advance it.
 */
#include "accounting/lines/detail_lines.h"

#include "accounting/lines/line_taxes.h"
#include "core/values/typed_number.h"

#include <algorithm>
#include <limits>

namespace quorvane::accounting
{

using core::Money;

namespace
{

// Divides rounding half away from zero.
__int128 RoundDiv(__int128 n, __int128 d)
{
    // Integer division truncates toward zero, so the rounding is done on magnitudes and the sign
    // put back: 5 / 2 gives (5 + 1) / 2 = 3, and -5 / 2 gives -3. d must not be 0.
    const bool negative = (n < 0) != (d < 0);
    const __int128 an = n < 0 ? -n : n;
    const __int128 ad = d < 0 ? -d : d;
    const __int128 q = (an + ad / 2) / ad;
    return negative ? -q : q;
}

// Cents of a product: beyond what a document holds, the amount is not held.
Money HeldCents(__int128 v)
{
    // Compared at 128 bits, before the cast that would drop the high bits; of a product too large
    // only the sign is kept.
    if (v > Money::kMaxHeldCents || v < -Money::kMaxHeldCents)
        return Money::unheld(v < 0);
    return Money::fromCents(qint64(v));
}

// Saturates at the 64-bit ends, which lie far outside the held range, so units clamped here still
// fail isHeld().
qint64 Clamp(__int128 v)
{
    if (v > std::numeric_limits<qint64>::max())
        return std::numeric_limits<qint64>::max();
    if (v < std::numeric_limits<qint64>::min())
        return std::numeric_limits<qint64>::min();
    return qint64(v);
}

} // namespace

LineDecimal LineDecimal::fromText(const QString& text)
{
    const core::TypedNumber n = core::ReadTypedNumber(text);
    const auto units = n.scaled(6, std::numeric_limits<qint64>::max());
    if (!units)
        return LineDecimal(n.negative ? std::numeric_limits<qint64>::min()
                                      : std::numeric_limits<qint64>::max());
    return LineDecimal(*units);
}

std::optional<LineDecimal> LineDecimal::fromTyped(const QString& text)
{
    const auto units = core::TypedMillionths(text);
    if (!units)
        return std::nullopt;
    return LineDecimal(*units);
}

LineDecimal LineDecimal::fromValue(const core::FieldValue& value)
{
    if (value.isNull() || value.isEmpty())
        return LineDecimal();
    return fromText(value.toText());
}

QString LineDecimal::toText4() const
{
    // A ten-thousandth is 100 units: 1234567 units round to 12346 and read 1.2346, while 2500000
    // give 25000, whose 2.5000 is trimmed to 2.50.
    const qint64 tenThousandths = Clamp(RoundDiv(units_, kScale / 10000));
    const quint64 mag =
        tenThousandths < 0 ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    QString frac = QStringLiteral("%1").arg(mag % 10000, 4, 10, QLatin1Char('0'));
    while (frac.size() > 2 && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    return (tenThousandths < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / 10000) +
           QLatin1Char('.') + frac;
}

Money LineDecimal::toMoney() const
{
    // A cent is 10000 units: 1005000 units (1.005) are 100.5 cents and round to 101.
    return Money::fromCents(Clamp(RoundDiv(units_, kScale / 100)));
}

core::FieldValue LineDecimal::toFieldValue() const
{
    // Negated as unsigned, because the lowest 64-bit value, which fromText() can return, has no
    // positive counterpart.
    const quint64 mag = units_ < 0 ? quint64(0) - quint64(units_) : quint64(units_);
    QString frac = QStringLiteral("%1").arg(mag % kScale, 6, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    const QString text = (units_ < 0 ? QStringLiteral("-") : QString()) +
                         QString::number(mag / kScale) +
                         (frac.isEmpty() ? QString() : QLatin1Char('.') + frac);
    return core::FieldValue(text.toDouble());
}

Money Times(Money amount, LineDecimal factor)
{
    if (!amount.isHeld() || !factor.isHeld())
        return Money::unheld((amount.cents() < 0) != (factor.units() < 0));
    return HeldCents(RoundDiv(__int128(amount.cents()) * factor.units(), LineDecimal::kScale));
}

// For example 1.5 × 2.25 is 1500000 × 2250000 = 3375000000000, divided by 10^10 is 337.5, which
// rounds to 338 cents.
Money Times(LineDecimal q, LineDecimal p)
{
    if (!q.isHeld() || !p.isHeld())
        return Money::unheld((q.units() < 0) != (p.units() < 0));
    // units × units is scale², the cent is scale/100.
    return HeldCents(RoundDiv(__int128(q.units()) * p.units(),
                              __int128(LineDecimal::kScale) * LineDecimal::kScale / 100));
}

LineDecimal Divide(Money amount, LineDecimal q)
{
    if (q.isZero())
        return LineDecimal::fromMoney(amount);
    // Cents × 10000 are units, and one more factor of the scale cancels the scale in q: 10.00 / 3
    // is 10^13 / 3000000, or 3.333333. A very small q can pass 64 bits, hence the clamp.
    return LineDecimal::fromUnits(Clamp(RoundDiv(
        __int128(amount.cents()) * (LineDecimal::kScale / 100) * LineDecimal::kScale, q.units())));
}

// The amount must be set first, and tax1 before tax2, which is charged on it. With 100.00 at 5 and
// 10 percent the taxes are 5.00 and 10.50 and the total 115.50; a tax that does not apply counts
// as zero in the later steps.
void ComputeForward(LineEditorValues& v, const SalesTaxes& taxes)
{
    v.tax1 = v.tax1Applies ? TaxAt(v.amount, taxes.rate1Percent) : Money();
    v.tax2 = v.tax2Applies ? TaxAt(v.amount + v.tax1, taxes.rate2Percent) : Money();
    v.lineTotal = v.amount + v.tax1 + v.tax2;
}

void DetailLines::setLoaded(QList<DetailLine> rows)
{
    rows_ = std::move(rows);
    // Only ever raised here, so a higher number given earlier through setHighestStoredNumber()
    // survives the load.
    for (const DetailLine& l : rows_)
        highestStored_ = std::max(highestStored_, l.Line_Number);
}

int DetailLines::apply(const LineEditorValues& v, int row, const QString& date,
                       const QString& userId, DocumentWindow window)
{
    const bool cheque = window == DocumentWindow::Cheque;
    DetailLine* line = nullptr;
    // Any row number outside the table, 0 included, means a new line.
    if (row <= 0 || row > rows_.size()) {
        DetailLine added;
        added.RowNumber = int(rows_.size()) + 1;
        // Lines added on screen are not in highestStored_, so the rows are searched too: with 7
        // the highest stored and rows numbered 3 and 5, the next two lines get 8 and 9.
        int highest = highestStored_;
        for (const DetailLine& l : rows_)
            highest = std::max(highest, l.Line_Number);
        added.Line_Number = highest + 1;
        added.LineState = 2;
        rows_.append(added);
        // Taken after the append, which may move the list's storage.
        line = &rows_.last();
    } else {
        line = &rows_[row - 1];
        // An added line stays in state 2 however often it is edited, since it has no stored row to
        // change.
        if (line->LineState != 2) {
            // Texts are compared after the same cut to 50 characters that the write below makes;
            // otherwise a longer text would look changed every time.
            const bool differs =
                line->EffectiveDate != date || line->CreditGLAccount != v.account.left(50) ||
                line->GLaccountName != v.accountName.left(50) ||
                line->Reference != v.reference.left(50) || line->CreditAmount != v.amount ||
                line->Description1 != v.description ||
                line->AssetNumber != v.assetNumber.left(50) || line->Comment != v.comment ||
                line->Tax1Amount != v.tax1 || line->Tax2Amount != v.tax2 ||
                (line->TAX1applies != 0) != v.tax1Applies ||
                (line->TAX2applies != 0) != v.tax2Applies || line->Qty_Paid != v.quantity ||
                (!cheque && (line->UnitPrice != v.unitPrice || line->LineTotal != v.lineTotal));
            // An unchanged stored line is left wholly alone, LastUpdatedBy included. A line
            // already in state 1 is written again and stays there, even when the editor agrees
            // with it.
            if (!differs && line->LineState == 0)
                return line->RowNumber;
            line->LineState = 1;
        }
    }
    line->EffectiveDate = date;
    if (!cheque)
        line->Revision = 0;
    line->CreditGLAccount = v.account.left(50);
    line->GLaccountName = v.accountName.left(50);
    line->CreditAmount = v.amount;
    line->Reference = v.reference.left(50);
    line->AssetNumber = v.assetNumber.left(50);
    line->Description1 = v.description;
    line->Comment = v.comment;
    line->Tax1Amount = v.tax1;
    line->Tax2Amount = v.tax2;
    line->TAX1applies = v.tax1Applies ? 1 : 0;
    line->TAX2applies = v.tax2Applies ? 1 : 0;
    line->Qty_Paid = v.quantity;
    line->LastUpdatedBy = userId;
    line->UnitPrice = v.unitPrice;
    line->LineTotal = cheque ? v.amount + v.tax1 + v.tax2 : v.lineTotal;
    return line->RowNumber;
}

bool DetailLines::anyPending() const
{
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const DetailLine& l) { return l.LineState != 0; });
}

void DetailLines::redate(const QString& date)
{
    for (DetailLine& l : rows_) {
        if (l.EffectiveDate == date)
            continue;
        l.EffectiveDate = date;
        // Only a stored line moves to changed; an added one must keep state 2.
        if (l.LineState == 0)
            l.LineState = 1;
    }
}

DocumentTotals DetailLines::totals() const
{
    DocumentTotals t;
    for (const DetailLine& l : rows_) {
        t.noTax += l.CreditAmount;
        t.tax1 += l.Tax1Amount;
        t.tax2 += l.Tax2Amount;
        // The lines' own totals are summed, not derived from the three sums above.
        t.withTax += l.LineTotal;
    }
    return t;
}

bool DetailLines::held() const
{
    for (const DetailLine& l : rows_)
        if (!l.CreditAmount.isHeld() || !l.Tax1Amount.isHeld() || !l.Tax2Amount.isHeld() ||
            !l.TAX3amount.isHeld() || !l.LineTotal.isHeld() || !l.Qty_Paid.isHeld() ||
            !l.UnitPrice.isHeld())
            return false;
    // Lines that are each within range can still add up to more than a document holds.
    return totals().held();
}

// The row is 1-based and must exist: unlike apply(), nothing here catches a number outside the
// table.
LineEditorValues DetailLines::editorValues(int row) const
{
    const DetailLine& l = rows_.at(row - 1);
    LineEditorValues v;
    v.account = l.CreditGLAccount;
    v.accountName = l.GLaccountName;
    v.reference = l.Reference;
    v.description = l.Description1;
    v.assetNumber = l.AssetNumber;
    v.comment = l.Comment;
    v.quantity = l.Qty_Paid;
    v.unitPrice = l.UnitPrice;
    v.amount = l.CreditAmount;
    v.tax1 = l.Tax1Amount;
    v.tax2 = l.Tax2Amount;
    v.lineTotal = l.LineTotal;
    v.tax1Applies = l.TAX1applies != 0;
    v.tax2Applies = l.TAX2applies != 0;
    return v;
}

} // namespace quorvane::accounting
