/*
 * Holds decimals as a whole number of units and a scale, so that 7.5 is 75 at scale 1, and
 * multiplies, compares and writes them without binary fractions. Values enter through fromValue or
 * fromUnits, products pass through keepInRange, and twoDecimals rounds to the cent only when the
 * text is made. A null or a text that is no number stays nullopt until TwoDecimals or
 * ProductTwoDecimals writes it as "0.00".
 */
#include "time/export_decimal.h"

#include <QLocale>

namespace quorvane::timesheets
{

namespace
{

// 10^38 is the highest power a signed __int128 can hold, so n must not exceed 38. Zero or less
// gives 1.
__int128 power10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Divides by 10^n, halves away from zero.
__int128 roundDown(__int128 units, int n)
{
    // A negative n multiplies instead: twoDecimals brings 75 at scale 1 to 750 cents this way.
    if (n <= 0)
        return units * power10(-n);
    const __int128 p = power10(n);
    const bool negative = units < 0;
    __int128 magnitude = negative ? -units : units;
    __int128 q = magnitude / p;
    // The sign is set aside first, so halves grow in both directions: 12345 and -12345 with n = 1
    // give 1235 and -1235.
    if ((magnitude % p) * 2 >= p)
        ++q;
    return negative ? -q : q;
}

QString digits(__int128 magnitude)
{
    // The loop below would leave zero as an empty text.
    if (magnitude == 0)
        return QStringLiteral("0");
    QString out;
    while (magnitude > 0) {
        out.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    }
    return out;
}

// A decimal text as written ("7.5", "-0.33", "1e-05", "12,5"); nullopt when it is no number.
std::optional<std::pair<__int128, int>> parseDecimal(QString text)
{
    text = text.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.isEmpty())
        return std::nullopt;
    // The exponent is cut off here and taken from the scale at the end: "1e-05" becomes 1 at scale
    // 5.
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
            // A skipped digit before the point still counts as a power of ten, hence the lower
            // scale; one after the point is simply dropped.
            if (!seenPoint)
                --scale;
            continue;
        }
        // Leading zeros are not significant, so "0.05" uses one of the 30 digits and gives 5 at
        // scale 2.
        if (units != 0 || c != u'0')
            ++significant;
        units = units * 10 + (c.unicode() - u'0');
        if (seenPoint)
            ++scale;
    }
    if (!seenDigit)
        return std::nullopt;
    scale -= exponent;
    // The scale is never returned negative: "2e3" arrives here as 2 at scale -3 and leaves as 2000
    // at scale 0.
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

std::optional<ExportDecimal> ExportDecimal::fromValue(const core::FieldValue& value)
{
    using Kind = core::FieldValue::Kind;
    switch (value.kind()) {
    case Kind::Empty:
    case Kind::Null:
        return std::nullopt;
    case Kind::Boolean:
        return ExportDecimal(value.toVariant().toBool() ? 1 : 0, 0);
    case Kind::Integer:
        return ExportDecimal(__int128(value.toVariant().toLongLong()), 0);
    case Kind::Real: {
        // The shortest text that reads back as the stored double is the decimal the value was
        // written as.
        const double d = value.toVariant().toDouble();
        const auto parsed = parseDecimal(QString::number(d, 'g', QLocale::FloatingPointShortest));
        if (!parsed)
            return std::nullopt;
        return ExportDecimal(parsed->first, parsed->second);
    }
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
    // Digits go only while the scale is above 12; a large number with fewer decimals keeps its
    // exact units.
    while (scale_ > 12 && (units_ > limit || units_ < -limit)) {
        units_ = roundDown(units_, 1);
        --scale_;
    }
}

ExportDecimal ExportDecimal::operator*(const ExportDecimal& o) const
{
    // The factors are shortened as copies, before the multiplication, so that neither operand
    // changes.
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
    // Both sides are brought to the larger scale, so 1.5 and 1.50 are both 150 at scale 2 and
    // compare as equal.
    const int scale = std::max(scale_, o.scale_);
    const __int128 a = units_ * power10(scale - scale_);
    const __int128 b = o.units_ * power10(scale - o.scale_);
    return a < b ? -1 : (a > b ? 1 : 0);
}

QString ExportDecimal::twoDecimals() const
{
    const __int128 cents = roundDown(units_, scale_ - 2);
    const __int128 magnitude = cents < 0 ? -cents : cents;
    QString text = digits(magnitude / 100) + QLatin1Char('.');
    const int rest = int(magnitude % 100);
    text += QChar(u'0' + rest / 10);
    text += QChar(u'0' + rest % 10);
    // The sign comes from the rounded cents, not from the units: -0.004 rounds to zero and is
    // written "0.00".
    return cents < 0 ? QLatin1Char('-') + text : text;
}

QString ExportDecimal::shortest() const
{
    __int128 units = units_;
    int scale = scale_;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    const bool negative = units < 0;
    QString text = digits(negative ? -units : units);
    if (scale > 0) {
        // At least one digit must stand before the point: 5 at scale 2 is filled up to "005" and
        // becomes "0.05".
        while (text.size() <= scale)
            text.prepend(QLatin1Char('0'));
        text.insert(text.size() - scale, QLatin1Char('.'));
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString TwoDecimals(const core::FieldValue& value)
{
    const auto d = ExportDecimal::fromValue(value);
    return d ? d->twoDecimals() : QStringLiteral("0.00");
}

QString ProductTwoDecimals(std::initializer_list<std::optional<ExportDecimal>> factors)
{
    // Starting from 1 keeps the product exact until the end: 1.5 by 20.25 is 30375 at scale 3,
    // written "30.38". An empty list gives "1.00".
    ExportDecimal product = ExportDecimal::fromUnits(1, 0);
    for (const auto& f : factors) {
        if (!f)
            return QStringLiteral("0.00");
        product = product * *f;
    }
    return product.twoDecimals();
}

} // namespace quorvane::timesheets
