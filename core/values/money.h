#pragma once

#include "core/values/field_value.h"

#include <QString>
#include <QtGlobal>
#include <compare>
#include <limits>
#include <optional>

namespace quorvane::core
{

// An amount exact to the cent, held as a whole number of cents. A double (a stored number) is
// rounded to the cent as FormatAmount rounds it (15 significant digits, then halves away from
// zero); a text is read digit by digit, never through a double, and rounded to the cent.
//
// What a document may hold is at most kMaxHeldCents either way: fifteen significant digits, what
// an amount column and the sums built on it keep exactly on both engines. Beyond that a value is
// not held (isHeld() is false): fields refuse it when they are left and saves refuse documents
// that carry one. Sums and differences never wrap: past the 64-bit range they stay at its ends,
// which are never held.
class Money
{
public:
    static constexpr qint64 kMaxHeldCents = 999999999999999; // 9,999,999,999,999.99

    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents); }
    // Rounded to the cent; values beyond the 64-bit range of cents stay at its nearest end.
    static Money fromDouble(double value);
    // A stored number as fromDouble; a text as fromText; Null and Empty are 0.
    static Money fromValue(const FieldValue& value);
    // The leading number of a typed text (ReadTypedNumber: either decimal mark, unreadable as
    // 0), rounded to the cent; beyond the 64-bit range of cents it stays at the nearest end.
    static Money fromText(const QString& text);
    // The same, or nullopt when the text is not wholly a number or its amount is not held: the
    // reading of every typed amount.
    static std::optional<Money> fromTyped(const QString& text);
    // An amount that no document can hold, of the given sign.
    static constexpr Money unheld(bool negative)
    {
        return Money(negative ? std::numeric_limits<qint64>::min()
                              : std::numeric_limits<qint64>::max());
    }

    constexpr bool isHeld() const { return cents_ >= -kMaxHeldCents && cents_ <= kMaxHeldCents; }

    constexpr qint64 cents() const { return cents_; }
    double toDouble() const { return double(cents_) / 100.0; }
    // "1234.50", "-0.05", "0.00": the form of FormatAmount.
    QString toText() const;
    // The same with the computer's decimal mark ("#0.00" as the screens show it).
    QString toLocalText() const;
    // The value bound for an amount column.
    FieldValue toFieldValue() const { return FieldValue(toDouble()); }

    constexpr bool isZero() const { return cents_ == 0; }
    constexpr Money abs() const { return cents_ < 0 ? -*this : *this; }

    constexpr Money operator-() const
    {
        return cents_ == std::numeric_limits<qint64>::min() ? unheld(false) : Money(-cents_);
    }
    constexpr Money operator+(Money o) const
    {
        qint64 r = 0;
        if (__builtin_add_overflow(cents_, o.cents_, &r))
            return unheld(o.cents_ < 0);
        return Money(r);
    }
    constexpr Money operator-(Money o) const
    {
        qint64 r = 0;
        if (__builtin_sub_overflow(cents_, o.cents_, &r))
            return unheld(o.cents_ > 0);
        return Money(r);
    }
    constexpr Money& operator+=(Money o) { return *this = *this + o; }
    constexpr Money& operator-=(Money o) { return *this = *this - o; }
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
