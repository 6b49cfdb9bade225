/*
 * Turns stored numbers into exact decimals, multiplies them and writes them as text, so that
 * binary fractions do not disturb the cents. A value is a 128-bit count of units with a scale, the
 * number of digits after the point: 1250 with scale 2 is 12.50. Values come in through fromUnits,
 * fromDouble or fromValue and are multiplied with their digits kept, apart from the far ones
 * keepInRange drops; rounding to cents waits until the text is written. A missing or unreadable
 * number travels as nullopt and ends as "0.00" in the helpers at the end.
 */
#include "time/export/export_decimal.h"

#include <charconv>
#include <cstdint>

namespace quorvane::timesheets
{

namespace
{

using Unsigned = unsigned __int128;

// Indexed by the exponent. 10^19 is the last power of ten that fits in 64 unsigned bits, so the
// table ends there.
constexpr std::uint64_t kPow10[20] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL,
                                      100000000000000000ULL,
                                      1000000000000000000ULL,
                                      10000000000000000000ULL};

// Beyond the table the power is multiplied out. n may be at most 38, since 10^39 does not fit in a
// signed 128-bit integer.
__int128 power10(int n)
{
    if (n >= 0 && n < 20)
        return __int128(kPow10[n]);
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Divides by 10^n, halves away from zero.
__int128 roundDown(__int128 units, int n)
{
    // Nothing to divide: the units are scaled up exactly. A whole 7 written with two decimals
    // comes here with n = -2 and gives 700 cents.
    if (n <= 0)
        return units * power10(-n);
    const bool negative = units < 0;
    // Negating after the change to unsigned also works for the lowest 128-bit value, which has no
    // positive counterpart in the signed type.
    const Unsigned magnitude = negative ? -Unsigned(units) : Unsigned(units);
    Unsigned q;
    // Amounts nearly always fit in 64 bits, whose division is many times cheaper.
    if (n < 20 && magnitude <= Unsigned(UINT64_MAX)) {
        const std::uint64_t m = std::uint64_t(magnitude);
        const std::uint64_t p = kPow10[n];
        const std::uint64_t rest = m % p;
        // Tests whether twice the rest reaches p without doubling it, which could overflow. For
        // 12345 and n = 1 the rest is 5 and 5 >= 10 - 5, so the result is 1235; -12345 gives
        // -1235.
        q = m / p + (rest >= p - rest ? 1 : 0);
    } else {
        const Unsigned p = Unsigned(power10(n));
        const Unsigned rest = magnitude % p;
        q = magnitude / p + (rest >= p - rest ? 1 : 0);
    }
    return negative ? -__int128(q) : __int128(q);
}

// Writes the digits of magnitude backwards, ending at end; returns where they start.
char* digitsBefore(Unsigned magnitude, char* end)
{
    // The loops below write nothing for zero, yet a text such as "0.05" needs its leading 0.
    if (magnitude == 0) {
        *--end = '0';
        return end;
    }
    // Takes digits off with the slow 128-bit division only until the remainder fits in 64 bits.
    while (magnitude > Unsigned(UINT64_MAX)) {
        *--end = char('0' + int(magnitude % 10));
        magnitude /= 10;
    }
    for (std::uint64_t m = std::uint64_t(magnitude); m != 0; m /= 10)
        *--end = char('0' + int(m % 10));
    return end;
}

// A decimal text as written ("7.5", "-0.33", "1e-05", "12,5"); nullopt when it is no number.
std::optional<std::pair<__int128, int>> parseDecimal(QString text)
{
    text = text.trimmed();
    // A comma counts as the decimal point. A text with both marks, such as "1,234.5", then holds
    // two points and is refused in the loop below.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty())
        return std::nullopt;
    int exponent = 0;
    const int e = text.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e >= 0) {
        bool ok = false;
        exponent = text.mid(e + 1).toInt(&ok);
        if (!ok || exponent > 30 || exponent < -30)
            return std::nullopt;
        text.truncate(e);
    }
    bool negative = false;
    int i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    __int128 units = 0;
    int scale = 0;
    int significant = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        if (!c.isDigit())
            return std::nullopt;
        seenDigit = true;
        // Beyond 30 significant digits nothing reaches the cents.
        if (significant >= 30) {
            if (!seenPoint)
                --scale;
            continue;
        }
        // Leading zeros do not use up the thirty digits: "0.0007" has one significant digit.
        if (units != 0 || c != u'0')
            ++significant;
        units = units * 10 + (c.unicode() - u'0');
        if (seenPoint)
            ++scale;
    }
    if (!seenDigit)
        return std::nullopt;
    // "1e-05" has 1 unit and scale 0 - (-5) = 5. "1.5e3" has 15 units and scale 1 - 3 = -2, which
    // the next step turns into 1500 with scale 0, as a scale is not left negative.
    scale -= exponent;
    if (scale < 0) {
        units *= power10(-scale);
        scale = 0;
    }
    return std::make_pair(negative ? -units : units, scale);
}

} // namespace

ExportDecimal ExportDecimal::fromUnits(qint64 units, int scale)
{
    return ExportDecimal(__int128(units), scale);
}

// Works from the shortest text of the double and not from its binary value: 7.35 gives "7.35e+00",
// so 735 units with scale 2. Infinity, NaN and exponents beyond 30 either way give nullopt.
std::optional<ExportDecimal> ExportDecimal::fromDouble(double value)
{
    // The shortest digits that read back as the stored double, as "d.ddde±x": the decimal the
    // value was written as.
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    if (error != std::errc())
        return std::nullopt;
    const char* p = text;
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    // The shortest form of a double has at most 17 significant digits, so 64 bits are enough here.
    std::int64_t units = 0;
    int scale = 0;
    bool seenDigit = false;
    bool seenPoint = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            seenPoint = true;
            continue;
        }
        if (*p < '0' || *p > '9')
            return std::nullopt; // "inf", "nan"
        seenDigit = true;
        units = units * 10 + (*p - '0');
        if (seenPoint)
            ++scale;
    }
    if (!seenDigit)
        return std::nullopt;
    int exponent = 0;
    if (p < end) {
        int parsed = 0;
        const char* from = p + 1;
        // std::from_chars reads a minus sign but refuses a plus, which to_chars writes for
        // exponents of zero and above.
        if (from < end && *from == '+')
            ++from;
        if (std::from_chars(from, end, parsed).ec != std::errc())
            return std::nullopt;
        exponent = parsed;
    }
    // The range a written decimal text is read in (see parseDecimal).
    if (exponent > 30 || exponent < -30)
        return std::nullopt;
    __int128 wide = units;
    // 1234.5 arrives as "1.2345e+03": four digits after the point less the exponent 3 leaves scale
    // 1 for 12345 units.
    scale -= exponent;
    if (scale < 0) {
        wide *= power10(-scale);
        scale = 0;
    }
    return ExportDecimal(negative ? -wide : wide, scale);
}

// Empty and null give nullopt and not zero, so a caller can tell a missing number from a stored 0.
// Kinds without a case of their own are read through their text.
std::optional<ExportDecimal> ExportDecimal::fromValue(const core::FieldValue& value)
{
    using Kind = core::FieldValue::Kind;
    switch (value.kind()) {
    case Kind::Empty:
    case Kind::Null:
        return std::nullopt;
    case Kind::Boolean:
        return ExportDecimal(value.boolean() ? 1 : 0, 0);
    case Kind::Integer:
        return ExportDecimal(__int128(value.integer()), 0);
    case Kind::Real:
        return fromDouble(value.real());
    default: {
        const auto parsed = parseDecimal(value.toVariant().toString());
        if (!parsed)
            return std::nullopt;
        return ExportDecimal(parsed->first, parsed->second);
    }
    }
}

void ExportDecimal::keepInRange()
{
    // Products of a few stored factors stay far below this; beyond it the least digits go,
    // well below the cent.
    static const __int128 limit = power10(30);
    // Stops as soon as the units fit or twelve digits are left after the point, so a large value
    // with a small scale is left as it is.
    while (scale_ > 12 && (units_ > limit || units_ < -limit)) {
        units_ = roundDown(units_, 1);
        --scale_;
    }
}

// Units multiply and scales add: 7.5 x 2.25 is 75 x 225 = 16875 with scale 1 + 2 = 3, or 16.875.
// The trimming is done on copies, so the operands keep their digits.
ExportDecimal ExportDecimal::operator*(const ExportDecimal& o) const
{
    ExportDecimal a = *this;
    ExportDecimal b = o;
    a.keepInRange();
    b.keepInRange();
    ExportDecimal product(a.units_ * b.units_, a.scale_ + b.scale_);
    product.keepInRange();
    return product;
}

int ExportDecimal::compare(const ExportDecimal& o) const
{
    // Both sides are brought to the larger scale, so 7.5 and 7.50 compare as 750 and 750 and are
    // equal.
    const int scale = std::max(scale_, o.scale_);
    const __int128 a = units_ * power10(scale - scale_);
    const __int128 b = o.units_ * power10(scale - o.scale_);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The buffer must have room for kTextRoom characters. The text is built from its end, so the view
// begins somewhere inside the buffer, has no closing zero and is good only as long as the buffer
// is.
std::string_view ExportDecimal::writeTwoDecimals(char* buffer) const
{
    const __int128 cents = roundDown(units_, scale_ - 2);
    const Unsigned magnitude = cents < 0 ? -Unsigned(cents) : Unsigned(cents);
    char* const end = buffer + kTextRoom;
    char* p = end;
    const int rest = int(magnitude % 100);
    *--p = char('0' + rest % 10);
    *--p = char('0' + rest / 10);
    *--p = '.';
    p = digitsBefore(magnitude / 100, p);
    // The sign is taken from the rounded cents: -0.004 rounds to 0 and is written "0.00", not
    // "-0.00".
    if (cents < 0)
        *--p = '-';
    return {p, std::size_t(end - p)};
}

QString ExportDecimal::twoDecimals() const
{
    char buffer[kTextRoom];
    const std::string_view text = writeTwoDecimals(buffer);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Drops zeros at the end of the fraction, so 12.500 gives "12.5" and 7.00 gives "7". An empty view
// means the text has no room in the buffer, so callers must check for it as shortest does.
std::string_view ExportDecimal::writeShortest(char* buffer) const
{
    __int128 units = units_;
    int scale = scale_;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    // Digits after the point, a sign, "0." and the 39 digits of the widest whole part.
    if (scale > kTextRoom - 43)
        return {};
    const bool negative = units < 0;
    Unsigned magnitude = negative ? -Unsigned(units) : Unsigned(units);
    char* const end = buffer + kTextRoom;
    char* p = end;
    if (scale > 0) {
        // Runs once for each digit of the scale even when the magnitude is used up, which gives
        // the zeros after the point: 5 with scale 2 writes 5, then 0, and ends as "0.05".
        for (int k = 0; k < scale; ++k) {
            *--p = char('0' + int(magnitude % 10));
            magnitude /= 10;
        }
        *--p = '.';
    }
    p = digitsBefore(magnitude, p);
    if (negative)
        *--p = '-';
    return {p, std::size_t(end - p)};
}

QString ExportDecimal::shortest() const
{
    char buffer[kTextRoom];
    std::string_view text = writeShortest(buffer);
    if (!text.empty())
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    // More digits after the point than the buffer holds: built as a text instead.
    __int128 units = units_;
    int scale = scale_;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    const bool negative = units < 0;
    Unsigned magnitude = negative ? -Unsigned(units) : Unsigned(units);
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude > 0);
    // Pads until there is one digit more than the scale, so one is left before the point: 5 with
    // scale 3 becomes "0005" and then "0.005".
    while (digits.size() <= scale)
        digits.prepend(QLatin1Char('0'));
    digits.insert(digits.size() - scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString TwoDecimals(const core::FieldValue& value)
{
    const auto d = ExportDecimal::fromValue(value);
    return d ? d->twoDecimals() : QStringLiteral("0.00");
}

// One missing factor makes the whole product missing. An empty list gives 1, the value the product
// starts from.
std::optional<ExportDecimal> Product(std::initializer_list<std::optional<ExportDecimal>> factors)
{
    ExportDecimal product = ExportDecimal::fromUnits(1, 0);
    for (const auto& f : factors) {
        if (!f)
            return std::nullopt;
        product = product * *f;
    }
    return product;
}

// Rounds once, at the end: 0.125 x 3 is 0.375 and gives "0.38", while rounding the factor first
// would give 0.39.
QString ProductTwoDecimals(std::initializer_list<std::optional<ExportDecimal>> factors)
{
    const auto product = Product(factors);
    return product ? product->twoDecimals() : QStringLiteral("0.00");
}

} // namespace quorvane::timesheets
