#pragma once

#include "core/data/row_reader.h"
#include "core/values/field_value.h"
#include "core/values/money.h"

#include <QString>
#include <cmath>

namespace quorvane::accounting
{

// Amounts are summed and compared in whole cents, which both engines handle exactly: the data
// file keeps an amount as a binary number, and its sum of many such numbers falls off the cent
// (10,000 lines of 0.10 do not add up to 1000.00 there). Every stored amount is within a hair of
// a cent, so the rounding gives that cent on both engines.
inline QString Cents(const QString& amount)
{
    return QStringLiteral("ROUND(%1 * 100)").arg(amount);
}

// "SUM(ROUND(amount * 100)) AS name": read back with CentsValue.
inline QString CentsSum(const QString& amount, const QString& as)
{
    return QStringLiteral("SUM(%1) AS %2").arg(Cents(amount), as);
}

// "SUM(ROUND(amount * 100)) / 100.0 AS name": the exact sum as an amount again, which
// Money::fromValue reads to the cent.
inline QString AmountSum(const QString& amount, const QString& as)
{
    return QStringLiteral("SUM(%1) / 100.0 AS %2").arg(Cents(amount), as);
}

// A whole number of cents as either engine returns it (a number, or the text of a large one);
// Null is 0.
inline core::Money CentsValue(const core::FieldValue& v)
{
    if (v.isNumber())
        return core::Money::fromCents(qint64(std::llround(v.real())));
    if (v.isText())
        return core::Money::fromCents(qint64(std::llround(v.text().toDouble())));
    return core::Money();
}

inline core::Money CentsValue(const core::RowReader& row, const QString& column)
{
    return CentsValue(row.value(column));
}

} // namespace quorvane::accounting
