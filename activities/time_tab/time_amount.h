#pragma once

#include "core/values/field_value.h"
#include "core/values/money.h"

#include <QString>
#include <QtGlobal>

namespace quorvane::activities
{

// A rate times hours (times an overtime rate), kept exact: the rate in cents, the hours and the
// factor to four decimals, so the product is a whole number of hundred-millionths of a cent.
// Totals add the exact products; the cent is rounded (halves away from zero) only when shown.
class TimeAmount
{
public:
    constexpr TimeAmount() = default;
    static TimeAmount product(const core::FieldValue& rate, const core::FieldValue& hours,
                              const core::FieldValue& factor = core::FieldValue(1));
    // The same product from the rate already in cents and the hours and factor already read.
    static TimeAmount product(core::Money rate, qint64 hoursTenThousandths,
                              qint64 factorTenThousandths = 10000);

    core::Money rounded() const;
    // "#0.00 ": the rounded amount and a blank.
    QString footerText() const;
    constexpr bool operator==(const TimeAmount&) const = default;
    constexpr TimeAmount& operator+=(TimeAmount o)
    {
        units_ += o.units_;
        return *this;
    }
    constexpr qint64 units() const { return units_; }

    // A decimal read to four places (Null and unreadable as 0).
    static qint64 tenThousandths(const core::FieldValue& value);

private:
    qint64 units_ = 0;
};

} // namespace quorvane::activities
