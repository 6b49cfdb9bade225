/*
 * Does exact decimal arithmetic for prices and quantities, holding a value as a whole number of
 * units and a count of decimals, so 12.5 is 125 units at scale 1. Typed text and stored values are
 * turned into that form on the way in, and every result is trimmed to its shortest scale. Sums and
 * comparisons first bring both sides to the larger scale, while rounding takes halves away from
 * zero. The text functions at the end round through the same code, so shown and computed values
 * agree.
 */
#include "purchasing/item_decimal.h"

#include "core/values/typed_number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quorvane::purchasing
{

namespace
{

// Digits beyond what 128 bits hold with room for rounding make the number unreadable (0).
constexpr int kMaxDigits = 36;
// The most decimals a value keeps: typed text and products are rounded to it, while a stored real
// that needs more reads as 0.
constexpr int kMaxScale = 18;

// A signed 128-bit number holds powers up to 10^38, so callers must keep n within that; zero or
// less gives 1.
__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Takes magnitudes only: a negative value would give an empty text, so callers strip the sign
// first.
std::string digitsOf(__int128 v)
{
    if (v == 0)
        return "0";
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

// The shortest text of a double ("12.5", "-3", "1e-05") read straight from its ASCII form.
bool parseShortest(const char* p, const char* end, __int128& units, int& scale)
{
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    units = 0;
    scale = 0;
    int digits = 0;
    bool point = false;
    for (; p < end; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (++digits > kMaxDigits)
                return false;
            units = units * 10 + (*p - '0');
            if (point)
                ++scale;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (p < end && *p == 'e') {
        const int exponent = std::atoi(p + 1);
        scale -= exponent;
    }
    // A positive exponent beyond the decimals is written out as zeros: "1e+20" becomes 1 followed
    // by 20 zeros at scale 0, and those zeros count against the digit limit.
    while (scale < 0) {
        if (++digits > kMaxDigits)
            return false;
        units *= 10;
        ++scale;
    }
    if (scale > kMaxScale)
        return false;
    if (negative)
        units = -units;
    return true;
}

} // namespace

// Never reports failure: text that cannot be held gives 0, the same as a typed zero. Where the two
// must be told apart, typed() is the one to call.
ItemDecimal ItemDecimal::parse(const core::FieldValue& typed)
{
    if (typed.isNumber())
        return fromStored(typed);
    const core::TypedNumber read =
        core::ReadTypedNumber(typed.isNull() ? QString() : typed.toText());
    if (read.isZero())
        return {};
    const bool negative = read.negative;
    std::string digits = read.digits;
    // Checked before the cast to int below, so that an extreme exponent can neither wrap nor start
    // a long run of zeros.
    if (read.exponent > kMaxDigits || read.exponent < -(kMaxDigits + kMaxScale))
        return {};
    int scale = int(-read.exponent);
    // Fraction digits beyond what is kept are rounded away, halves away from zero, on the
    // first digit dropped.
    bool roundUp = false;
    if (scale > kMaxScale) {
        const size_t drop = size_t(scale - kMaxScale);
        // With more places to drop than digits, the value is under a tenth of the last kept place
        // and rounds to 0. When the counts are equal, the first digit can still round up to one
        // unit.
        if (drop > digits.size())
            return {};
        roundUp = digits[digits.size() - drop] >= '5';
        digits.erase(digits.size() - drop);
        scale = kMaxScale;
    }
    while (scale < 0) {
        digits.push_back('0');
        ++scale;
    }
    if (int(digits.size()) > kMaxDigits)
        return {};
    __int128 units = 0;
    for (char d : digits)
        units = units * 10 + (d - '0');
    if (roundUp)
        units += 1;
    ItemDecimal out(negative ? -units : units, scale);
    out.trim();
    return out;
}

// Reads at six decimals and trims: 12.5 arrives as 12500000 millionths and is kept as 125 at scale
// 1. Text the reader refuses gives nullopt, not 0.
std::optional<ItemDecimal> ItemDecimal::typed(const QString& text)
{
    const auto millionths = core::TypedMillionths(text);
    if (!millionths)
        return std::nullopt;
    ItemDecimal out(*millionths, 6);
    out.trim();
    return out;
}

ItemDecimal ItemDecimal::fromStored(const core::FieldValue& stored)
{
    if (stored.isNull() || stored.isEmpty())
        return {};
    // parse() sends numbers here and the last line sends the rest back, so each kind that counts
    // as a number must be settled before that line, or the two would call each other endlessly.
    if (stored.kind() == core::FieldValue::Kind::Integer || stored.isBoolean())
        return ItemDecimal(stored.integer(), 0);
    if (stored.kind() == core::FieldValue::Kind::Real) {
        const double v = stored.real();
        if (!std::isfinite(v))
            return {};
        char buf[64];
        // The shortest text that reads back as the same double gives the decimal a person would
        // write: 0.1 becomes 1 at scale 1, without the binary tail.
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        __int128 units = 0;
        int scale = 0;
        if (!parseShortest(buf, res.ptr, units, scale))
            return {};
        ItemDecimal out(units, scale);
        out.trim();
        return out;
    }
    return parse(stored);
}

// Removes only zeros after the decimal point, so 100 at scale 0 stays as it is. general() prints
// every decimal of the scale and relies on this to show 12.5 rather than 12.50.
void ItemDecimal::trim()
{
    while (scale_ > 0 && units_ % 10 == 0) {
        units_ /= 10;
        --scale_;
    }
    if (units_ == 0)
        scale_ = 0;
}

ItemDecimal ItemDecimal::rounded(int decimals) const
{
    if (scale_ <= decimals)
        return *this;
    const __int128 p = pow10(scale_ - decimals);
    const bool negative = units_ < 0;
    // Working on the magnitude makes halves go away from zero on both sides: 2.00005 at four
    // places gives 2.0001, and -2.5 at none gives -3.
    const __int128 a = negative ? -units_ : units_;
    __int128 q = a / p;
    if ((a % p) * 2 >= p)
        ++q;
    ItemDecimal out(negative ? -q : q, decimals);
    out.trim();
    return out;
}

std::optional<ItemDecimal> ItemDecimal::dividedBy(const ItemDecimal& divisor, int decimals) const
{
    if (divisor.units_ == 0)
        return std::nullopt;
    // a / b at decimals + 1 places, then rounded: (ua * 10^(sb + d + 1 - sa)) / ub.
    const bool negative = (units_ < 0) != (divisor.units_ < 0);
    __int128 a = units_ < 0 ? -units_ : units_;
    const __int128 b = divisor.units_ < 0 ? -divisor.units_ : divisor.units_;
    // One place more than asked for is computed, and its digit decides the rounding. 10 / 3 at two
    // places: shift 3, 10000 / 3 = 3333 at scale 3, rounded to 3.33.
    int shift = divisor.scale_ + decimals + 1 - scale_;
    int scale = decimals + 1;
    while (shift < 0) { // more decimals in the dividend than needed: keep them
        ++shift;
        ++scale;
    }
    // Amounts and quantities stay far below the bound that 10^shift could overflow.
    if (shift > kMaxScale * 2)
        return std::nullopt;
    a *= pow10(shift);
    const __int128 q = a / b;
    ItemDecimal out(negative ? -q : q, scale);
    return out.rounded(decimals);
}

double ItemDecimal::toDouble() const
{
    // Going through the decimal text gives the double nearest to the value, without the error of
    // dividing one double by another.
    return general().toDouble();
}

ItemDecimal ItemDecimal::plus(const ItemDecimal& o) const
{
    const int s = std::max(scale_, o.scale_);
    ItemDecimal sum(units_ * pow10(s - scale_) + o.units_ * pow10(s - o.scale_), s);
    sum.trim();
    return sum;
}

ItemDecimal ItemDecimal::minus(const ItemDecimal& o) const
{
    return plus(ItemDecimal(-o.units_, o.scale_));
}

ItemDecimal ItemDecimal::times(const ItemDecimal& o) const
{
    const __int128 a = units_ < 0 ? -units_ : units_;
    const __int128 b = o.units_ < 0 ? -o.units_ : o.units_;
    if (a == 0 || b == 0)
        return {};
    // The digit counts together bound the length of the product, so this is tested before
    // multiplying; a pair beyond the limit gives 0.
    if (digitsOf(a).size() + digitsOf(b).size() > size_t(kMaxDigits))
        return {};
    ItemDecimal product(units_ * o.units_, scale_ + o.scale_);
    // Fraction digits beyond what the type keeps are rounded away.
    if (product.scale_ > kMaxScale)
        product = product.rounded(kMaxScale);
    product.trim();
    return product;
}

int ItemDecimal::compare(const ItemDecimal& o) const
{
    // Compared as whole numbers at one scale: 2.5 against 2.45 becomes 250 against 245.
    const int s = std::max(scale_, o.scale_);
    const __int128 a = units_ * pow10(s - scale_);
    const __int128 b = o.units_ * pow10(s - o.scale_);
    return a < b ? -1 : (a > b ? 1 : 0);
}

ItemDecimal ItemDecimal::operator*(const ItemDecimal& o) const
{
    return times(o);
}

QString ItemDecimal::fixed(int decimals) const
{
    const ItemDecimal r = rounded(decimals);
    // The sign is taken after rounding, so -0.00001 at four places prints as "0.0000" without a
    // minus.
    const bool negative = r.units_ < 0;
    __int128 a = negative ? -r.units_ : r.units_;
    a *= pow10(decimals - r.scale_);
    std::string d = digitsOf(a);
    // Leading zeros keep a digit before the point: 0.05 at four places is 500, padded to "00500"
    // and printed as "0.0500".
    if (int(d.size()) <= decimals)
        d.insert(0, size_t(decimals + 1 - int(d.size())), '0');
    std::string out = negative ? "-" : "";
    out += d.substr(0, d.size() - size_t(decimals));
    if (decimals > 0)
        out += "." + d.substr(d.size() - size_t(decimals));
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString ItemDecimal::general() const
{
    return fixed(scale_);
}

// Rounds to a whole number first. The width counts digits only, so -7 padded to 3 is "-007", and a
// longer number is not cut.
QString ItemDecimal::padded(int digits) const
{
    const ItemDecimal r = rounded(0);
    const bool negative = r.units_ < 0;
    std::string d = digitsOf(negative ? -r.units_ : r.units_);
    if (int(d.size()) < digits)
        d.insert(0, size_t(digits - int(d.size())), '0');
    if (negative)
        d.insert(0, 1, '-');
    return QString::fromLatin1(d.data(), qsizetype(d.size()));
}

QString FormatPrice(const core::FieldValue& value)
{
    return ItemDecimal::parse(value).fixed(4);
}

} // namespace quorvane::purchasing
