/*
 * Reads hours and factors as integers scaled by 10⁴, multiplies them by a rate in cents and
 * divides back to whole cents only on output, so the scales and the divisor must change together.
 */
#include "activities/time_tab/time_amount.h"

#include <cmath>
#include <limits>

namespace quorvane::activities
{

using core::FieldValue;
using core::Money;

namespace
{
constexpr qint64 kUnitsPerCent = 100'000'000; // cents × hours/10⁴ × factor/10⁴
}

qint64 TimeAmount::tenThousandths(const FieldValue& value)
{
    double d = 0.0;
    if (value.isNumber() || value.isBoolean()) {
        if (value.kind() != FieldValue::Kind::Real)
            return std::llabs(value.integer()) > 1'000'000'000'000 ? 0 : value.integer() * 10000;
        d = value.real();
    } else if (value.isText()) {
        // A comma counts as the decimal point, so "1,5" gives 15000.
        bool ok = false;
        d = QString(value.text())
                .trimmed()
                .replace(QLatin1Char(','), QLatin1Char('.'))
                .toDouble(&ok);
        if (!ok)
            return 0;
    }
    if (!std::isfinite(d) || std::fabs(d) > 1e12)
        return 0;
    return qint64(std::llround(d * 10000.0));
}

TimeAmount TimeAmount::product(const FieldValue& rate, const FieldValue& hours,
                               const FieldValue& factor)
{
    return product(Money::fromValue(rate), tenThousandths(hours), tenThousandths(factor));
}

TimeAmount TimeAmount::product(Money rate, qint64 hoursTenThousandths, qint64 factorTenThousandths)
{
    // 25.00 for 1.5 hours at factor 1 is 2500 × 15000 × 10000 = 375,000,000,000 units; a product
    // too large for 64 bits is clamped, not wrapped.
    const __int128 p = __int128(rate.cents()) * hoursTenThousandths * factorTenThousandths;
    TimeAmount a;
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    a.units_ = p > top ? top : p < -top ? -top : qint64(p);
    return a;
}

Money TimeAmount::rounded() const
{
    const qint64 whole = units_ / kUnitsPerCent;
    // The remainder keeps the sign of the units: -150,000,000 gives -1 and -50,000,000, hence -2
    // cents.
    const qint64 rest = units_ % kUnitsPerCent;
    qint64 cents = whole;
    if (rest * 2 >= kUnitsPerCent)
        ++cents;
    else if (rest * 2 <= -kUnitsPerCent)
        --cents;
    return Money::fromCents(cents);
}

QString TimeAmount::footerText() const
{
    return rounded().toText() + QLatin1Char(' ');
}

} // namespace quorvane::activities
