/*
 * Converts amounts between doubles, texts and whole cents. A double is first written out by
 * FormatFieldAmount and its digits are read back, while a text goes through ReadTypedNumber and is
 * scaled by two decimals. Multiplication passes through a double and then takes the same rounding
 * path as a stored number.
 */
#include "core/values/money.h"

#include "core/values/typed_number.h"
#include "core/values/value_routines.h"

#include <QLocale>
#include <limits>

namespace quorvane::core
{

Money Money::fromDouble(double value)
{
    // FormatFieldAmount does the rounding, so an amount and its written form always agree.
    const QString text = FormatFieldAmount(FieldValue(value));
    const bool negative = text.startsWith(QLatin1Char('-'));
    // Without its mark and sign the text is the number of cents: "-12.34" becomes "1234", then
    // -1234.
    const QString digits = QString(text).remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    bool ok = false;
    const qint64 cents = digits.toLongLong(&ok);
    if (!ok)
        return Money(negative ? std::numeric_limits<qint64>::min()
                              : std::numeric_limits<qint64>::max());
    return Money(negative ? -cents : cents);
}

Money Money::fromValue(const FieldValue& value)
{
    if (value.isNull() || value.isEmpty())
        return Money();
    if (value.isNumber())
        return fromDouble(value.real());
    return fromText(value.toText());
}

Money Money::fromText(const QString& text)
{
    const TypedNumber n = ReadTypedNumber(text);
    const auto cents = n.scaled(2, std::numeric_limits<qint64>::max());
    return cents ? Money(*cents) : unheld(n.negative);
}

std::optional<Money> Money::fromTyped(const QString& text)
{
    const TypedNumber n = ReadTypedNumber(text);
    if (!n.whole)
        return std::nullopt;
    // The limit here is the largest held amount, not the 64-bit range that fromText allows, so an
    // amount too large to hold is refused instead of returned.
    const auto cents = n.scaled(2, kMaxHeldCents);
    if (!cents)
        return std::nullopt;
    return Money(*cents);
}

// The sign is written apart from the digits because -5 / 100 is 0 and would lose it: -5 cents
// gives "0", "05" and so "-0.05".
QString Money::toText() const
{
    // The magnitude as unsigned, so that the lowest limit has a form too.
    const quint64 magnitude = cents_ < 0 ? quint64(0) - quint64(cents_) : quint64(cents_);
    const QString whole = QString::number(magnitude / 100);
    const QString fraction = QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
    return (cents_ < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + fraction;
}

QString Money::toLocalText() const
{
    QString text = toText();
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

Money Money::operator*(double factor) const
{
    return fromDouble(toDouble() * factor);
}

} // namespace quorvane::core
