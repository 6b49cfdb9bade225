/*
 * Typed text becomes a sign, a string of significant digits and a power of ten, with no pass
 * through floating point. Field values are first turned into text and take the same path, so one
 * parser decides what a number is. Scaling then works on the digits to give a rounded, bounded
 * integer, and the helpers at the end build the millionths reading and the refusal messages on
 * these two steps.
 */
#include "core/values/typed_number.h"

#include "core/values/messages.h"

#include <charconv>
#include <cmath>

namespace quorvane::core
{

namespace
{

bool isAsciiDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Blanks are dropped inside the number too, so "1 500" reads 1500; a no-break space or a carriage
// return is kept and ends the number.
bool isIgnored(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// An exponent far beyond any held value; typed exponents are saturated here so that a long run
// of exponent digits cannot overflow.
constexpr qint64 kExponentCap = 1000000000;

} // namespace

TypedNumber ReadTypedNumber(const QString& raw)
{
    QString t;
    t.reserve(raw.size());
    bool commaSeen = false;
    for (QChar c : raw) {
        if (isIgnored(c))
            continue;
        // Only the first comma changes: "12.345,67" becomes "12.345.67", which stops at the second
        // point and reads 12.345, not whole.
        if (c == QLatin1Char(',') && !commaSeen) {
            commaSeen = true;
            c = QLatin1Char('.');
        }
        t.append(c);
    }

    TypedNumber out;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
        out.negative = t[i] == QLatin1Char('-');
        ++i;
    }
    bool sawDigit = false;
    bool sawPoint = false;
    qint64 fractionDigits = 0;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            sawDigit = true;
            // Leading zeros are not stored but still count as fraction digits, so "0.05" gives
            // digits "5" and exponent -2.
            if (!(out.digits.empty() && c == QLatin1Char('0')))
                out.digits.push_back(char(c.unicode()));
            if (sawPoint)
                ++fractionDigits;
        } else if (c == QLatin1Char('.') && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit) {
        TypedNumber none;
        none.whole = n == 0;
        return none;
    }
    qint64 exponent = 0;
    // An exponent counts only when digits follow its letter and optional sign.
    if (i < n && QStringLiteral("EeDd").contains(t[i])) {
        // A separate index looks ahead, so "12e+" leaves i on the letter: the value is 12 and the
        // text is not whole.
        qsizetype j = i + 1;
        bool expNegative = false;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) {
            expNegative = t[j] == QLatin1Char('-');
            ++j;
        }
        bool expDigit = false;
        for (; j < n && isAsciiDigit(t[j]); ++j) {
            expDigit = true;
            // Digits past the cap are still consumed, which keeps the text whole; the exponent
            // stays below ten times the cap.
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (t[j].unicode() - '0');
        }
        if (!expDigit)
            exponent = 0;
        else {
            i = j;
            if (expNegative)
                exponent = -exponent;
        }
    }
    const bool whole = i == n;
    out.exponent = exponent - fractionDigits;
    // Trailing zeros move into the exponent: "1500" is 15e2.
    while (!out.digits.empty() && out.digits.back() == '0') {
        out.digits.pop_back();
        ++out.exponent;
    }
    // Zero has one form, without sign or exponent. The reset also sets whole to true, hence the
    // copy taken earlier.
    if (out.digits.empty())
        out = TypedNumber{};
    out.whole = whole;
    return out;
}

TypedNumber ReadTypedNumber(const FieldValue& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    if (value.kind() == FieldValue::Kind::Integer)
        return ReadTypedNumber(QString::number(value.integer()));
    if (value.isNumber()) {
        const double v = value.real();
        if (!std::isfinite(v))
            return {};
        // Without a format, to_chars writes the shortest text that reads back to the same double,
        // with "." in any locale; a form such as "1e+21" is read by the exponent branch.
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        return ReadTypedNumber(QString::fromLatin1(buf, qsizetype(res.ptr - buf)));
    }
    return ReadTypedNumber(value.toText());
}

std::optional<qint64> TypedNumber::scaled(int places, qint64 limit) const
{
    if (digits.empty())
        return qint64(0);
    const qint64 shift = exponent + places;
    // 19 digits hold every limit a qint64 can state.
    constexpr qint64 kMaxDigits = 19;
    const qint64 count = qint64(digits.size());
    __int128 units = 0;
    if (shift >= 0) {
        // Checked before the loops, so a huge exponent never drives them and units stays far
        // inside 128 bits.
        if (count + shift > kMaxDigits)
            return std::nullopt;
        for (char d : digits)
            units = units * 10 + (d - '0');
        for (qint64 k = 0; k < shift; ++k)
            units *= 10;
    } else {
        // For 1.2345675 at six places, count 8 and shift -1 keep 7 digits: 1234567, and the
        // dropped 5 makes 1234568. With kept at 0 the first digit alone decides between 0 and 1.
        const qint64 kept = count + shift; // digits left of the rounding point
        if (kept > kMaxDigits)
            return std::nullopt;
        if (kept < 0)
            return qint64(0);
        for (qint64 k = 0; k < kept; ++k)
            units = units * 10 + (digits[std::size_t(k)] - '0');
        // Halves away from zero: the first digit dropped decides.
        if (digits[std::size_t(kept)] >= '5')
            units += 1;
    }
    // Compared after rounding: 999999999.9999995 in millionths rounds up to 10^15 and is refused.
    if (units > limit)
        return std::nullopt;
    return qint64(negative ? -units : units);
}

std::string TypedNumber::scientific() const
{
    if (digits.empty())
        return "0";
    return (negative ? "-" : "") + digits + "e" + std::to_string(exponent);
}

std::optional<qint64> TypedMillionths(const QString& text)
{
    // A blank text is whole and has no digits, so it yields 0 rather than nullopt.
    const TypedNumber n = ReadTypedNumber(text);
    if (!n.whole)
        return std::nullopt;
    return n.scaled(6, kMaxHeldMillionths);
}

bool DecimalTextHeld(const QString& text)
{
    return TypedMillionths(text).has_value();
}

QString MsgNotANumber(const QString& typed)
{
    // A very long text is shown by its start, so that the message stays readable.
    constexpr qsizetype kShown = 40;
    QString shown = typed.trimmed();
    if (shown.size() > kShown)
        shown = shown.left(kShown) + QChar(0x2026);
    return BilingualMessage(
        QStringLiteral("« %1 » n'est pas un nombre. Veuillez le corriger SVP.").arg(shown),
        QStringLiteral("\"%1\" is not a number. Please correct it.").arg(shown));
}

QString MsgNumbersRefused(const QStringList& typed)
{
    for (const QString& t : typed)
        if (!ReadTypedNumber(t).whole)
            return MsgNotANumber(t);
    return MsgNumberTooLarge();
}

QString MsgNumberTooLarge()
{
    return BilingualMessage(
        QStringLiteral("Ce nombre est trop grand pour être conservé. Veuillez le corriger SVP."),
        QStringLiteral("This number is too large to be kept. Please correct it."));
}

} // namespace quorvane::core
