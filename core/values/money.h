#pragma once

#include "core/values/field_value.h"

#include <QString>
#include <QtGlobal>
#include <compare>

namespace quorvane::core
{

// An amount exact to the cent, held as a whole number of cents. Every value that enters from a
// double, a typed text or a column is rounded to the cent as FormatAmount rounds it (15
// significant digits, then halves away from zero), so sums of stored amounts never drift.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    // Rounded to the cent; values beyond about ±92 million billion are held at the nearest limit.
    static Money fromDouble(double value);
    // A column or typed value read as FormatAmount reads it (ParseNumber: either decimal mark,
    // unreadable as 0); Null and Empty are 0.
    static Money fromValue(const FieldValue& value);
    static Money fromText(const QString& text) { return fromValue(FieldValue(text)); }

    constexpr qint64 cents() const { return cents_; }
    double toDouble() const { return double(cents_) / 100.0; }
    // "1234.50", "-0.05", "0.00": the form of FormatAmount.
    QString toText() const;
    // The same with the computer's decimal mark ("#0.00" as the screens show it).
    QString toLocalText() const;
    // The value bound for an amount column.
    FieldValue toFieldValue() const { return FieldValue(toDouble()); }

    constexpr bool isZero() const { return cents_ == 0; }
    constexpr Money abs() const { return Money(cents_ < 0 ? -cents_ : cents_); }

    constexpr Money operator-() const { return Money(-cents_); }
    constexpr Money operator+(Money o) const { return Money(cents_ + o.cents_); }
    constexpr Money operator-(Money o) const { return Money(cents_ - o.cents_); }
    constexpr Money& operator+=(Money o)
    {
        cents_ += o.cents_;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        cents_ -= o.cents_;
        return *this;
    }
    // A quantity or a rate times the amount, rounded to the cent (a price times a quantity, a
    // tax at its rate).
    Money operator*(double factor) const;

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 cents) : cents_(cents) {}
    qint64 cents_ = 0;
};

inline Money operator*(double factor, Money m)
{
    return m * factor;
}

} // namespace quorvane::core
