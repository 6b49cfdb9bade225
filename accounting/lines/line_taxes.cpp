/*
 * Does the tax and price arithmetic of a line in whole numbers, with 128-bit intermediates and
 * halves rounded away from zero. TaxAt() works forward from a base, while ComputeBackward() takes
 * the taxes out of a total that includes them. An amount that grows too large becomes "not held"
 * instead of wrapping, and LineHeld() runs both directions over the typed texts to find such a
 * case before a line is kept.
 */
#include "accounting/lines/line_taxes.h"

#include <algorithm>
#include <limits>

namespace quorvane::accounting
{

using core::Money;

namespace
{

using Wide = __int128;

Wide Abs(Wide v)
{
    return v < 0 ? -v : v;
}

// n / d rounded half away from zero; d is never 0 here.
Wide RoundDiv(Wide n, Wide d)
{
    // Works on magnitudes and restores the sign last, because integer division truncates toward
    // zero: 5 / 2 gives (5 + 1) / 2 = 3, and -5 / 2 gives -3.
    const bool negative = (n < 0) != (d < 0);
    const Wide q = (Abs(n) + Abs(d) / 2) / Abs(d);
    return negative ? -q : q;
}

// Beyond what a document holds, an amount is not held: the fields and the save refuse it.
Money Cents(Wide v)
{
    // Tested while still wide; narrowing to 64 bits first could wrap a huge value into a plausible
    // one.
    if (v > Money::kMaxHeldCents || v < -Money::kMaxHeldCents)
        return Money::unheld(v < 0);
    return Money::fromCents(qint64(v));
}

// Percent units (six places) to a fraction with eight places: 1 + r has the scale 1e8.
constexpr Wide kRateScale = Wide(LineDecimal::kScale) * 100;
// Ten decimals expressed against cents.
constexpr Wide kTenthsPerCent = 100000000;

// The part of `total` that a rate adds on top of its base: T − T/(1 + r), rounded to the cent.
Money TaxIncluded(Money total, LineDecimal percent)
{
    if (!total.isHeld() || !percent.isHeld())
        return Money::unheld(total.cents() < 0);
    const Wide divisor = kRateScale + percent.units();
    if (divisor == 0)
        return Money();
    // 105.00 at 5 %: t is 10500 × 10⁸, the divisor 105000000, the quotient 10000 × 10⁸, and the
    // difference comes to 500 cents. The product t × 10⁸ is about 10²⁰, beyond 64 bits.
    const Wide t = Wide(total.cents()) * kTenthsPerCent;
    const Wide quotient = RoundDiv(t * kRateScale, divisor);
    return Cents(RoundDiv(t - quotient, kTenthsPerCent));
}

} // namespace

Money TaxAt(Money base, LineDecimal percent)
{
    if (!base.isHeld() || !percent.isHeld())
        return Money::unheld((base.cents() < 0) != (percent.units() < 0));
    // 100.00 at 9.975 % is 10000 × 9975000 / 10⁸ = 997.5 cents, rounded to 9.98.
    return Cents(RoundDiv(Wide(base.cents()) * percent.units(), kRateScale));
}

BackwardAmounts ComputeBackward(Money total, bool tax1Applies, bool tax2Applies,
                                const SalesTaxes& taxes)
{
    BackwardAmounts out;
    if (!total.isHeld())
        return {Money::unheld(total.cents() < 0), Money::unheld(total.cents() < 0),
                Money::unheld(total.cents() < 0)};
    // The second tax is charged on the amount plus the first, so it has to come out first. With 5
    // % and 9.975 %, 115.47 gives 10.47, leaving 105.00, then 5.00 and 100.00.
    out.tax2 = tax2Applies ? TaxIncluded(total, taxes.rate2Percent) : Money();
    const Money rest = total - out.tax2;
    out.tax1 = tax1Applies ? TaxIncluded(rest, taxes.rate1Percent) : Money();
    // Taken as the remainder, not rounded on its own, so the three parts add up to the total to
    // the cent.
    out.amount = rest - out.tax1;
    return out;
}

QString UnitPriceText(Money amount, LineDecimal quantity, QChar decimalMark)
{
    if (quantity.isZero())
        return QString();
    // amount / quantity = cents × 10⁴ / quantity units.
    const Wide n = Abs(Wide(amount.cents()) * (LineDecimal::kScale / 100));
    const Wide d = Abs(Wide(quantity.units()));
    // A zero amount gets no sign, which avoids "-0".
    const bool negative = (amount.cents() < 0) != (quantity.units() < 0) && n != 0;

    // Long division, one digit past the fifteenth significant one for the rounding.
    QString whole = QString::number(qint64(n / d));
    Wide rest = n % d;
    QString digits = whole;
    // A whole part of 0 is not significant, nor are the zeros after the mark that precede the
    // first other digit; the limit of 40 decimals bounds the loop for tiny quotients.
    int significant = whole == QLatin1String("0") ? 0 : int(whole.size());
    int fraction = 0;
    while (rest != 0 && significant < 16 && fraction < 40) {
        rest *= 10;
        const int digit = int(rest / d);
        rest %= d;
        digits += QChar(u'0' + digit);
        ++fraction;
        if (significant > 0 || digit != 0)
            ++significant;
    }
    // The sixteenth digit serves only to round: 10 / 3 yields a 3 and fifteen more, of which the
    // last is dropped. A whole part longer than fifteen digits is left as it is, having no
    // decimals to cut.
    if (significant > 15 && fraction > 0) {
        const bool up = digits.back() >= QLatin1Char('5');
        digits.chop(1);
        --fraction;
        // Carries the rounding leftwards through nines; if they reach the front, a 1 is added and
        // the whole part grows by one digit, 9.99… becoming 10.
        for (int i = int(digits.size()) - 1; up && i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                if (i == 0)
                    digits.prepend(QLatin1Char('1'));
                continue;
            }
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
    }
    // Split by counting decimals from the right, since a carry may have lengthened the front.
    QString intPart = digits.left(digits.size() - fraction);
    QString fracPart = digits.right(fraction);
    while (fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
    QString text = intPart;
    if (!fracPart.isEmpty())
        text += decimalMark + fracPart;
    return negative ? QLatin1Char('-') + text : text;
}

QString GeneralText(LineDecimal value, QChar decimalMark)
{
    const qint64 u = value.units();
    // Negated as unsigned, because the lowest 64-bit value has no positive signed counterpart.
    const quint64 mag = u < 0 ? quint64(0) - quint64(u) : quint64(u);
    // Padded to six digits so that inner zeros survive: 12.05 leaves 50000, written "050000" and
    // cut to "05".
    QString frac = QStringLiteral("%1").arg(mag % LineDecimal::kScale, 6, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString text = QString::number(mag / LineDecimal::kScale);
    if (!frac.isEmpty())
        text += decimalMark + frac;
    return u < 0 ? QLatin1Char('-') + text : text;
}

core::Money LineAmount(const QString& typed)
{
    return core::Money::fromText(typed);
}

bool LineHeld(const TypedLine& line, const SalesTaxes& taxes)
{
    const auto q = LineDecimal::fromTyped(line.quantity);
    const auto p = LineDecimal::fromTyped(line.unitPrice);
    const auto amount = Money::fromTyped(line.amount);
    const auto tax1 = Money::fromTyped(line.tax1);
    const auto tax2 = Money::fromTyped(line.tax2);
    const auto total = Money::fromTyped(line.total);
    if (!q || !p || !amount || !tax1 || !tax2 || !total)
        return false;
    if (!Extension(*q, *p).isHeld())
        return false;
    // Recomputed from the amount, with the second tax on top of the first, whatever the tax boxes
    // say.
    const Money t1 = line.tax1Applies ? TaxAt(*amount, taxes.rate1Percent) : Money();
    const Money t2 = line.tax2Applies ? TaxAt(*amount + t1, taxes.rate2Percent) : Money();
    if (!t1.isHeld() || !t2.isHeld() || !(*amount + t1 + t2).isHeld())
        return false;
    // The typed taxes may differ from the computed ones, so their sum needs its own test.
    if (!(*amount + *tax1 + *tax2).isHeld())
        return false;
    // The total is typed too and need not match the other boxes; taking it apart is a further way
    // to leave the range.
    const BackwardAmounts back = ComputeBackward(*total, line.tax1Applies, line.tax2Applies, taxes);
    return back.tax1.isHeld() && back.tax2.isHeld() && back.amount.isHeld();
}

} // namespace quorvane::accounting
