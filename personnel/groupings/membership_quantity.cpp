/*
 * Turns membership quantities into the text that is saved and the text that is shown. For saving,
 * the work is done on strings of decimal digits: readDigits splits the typing into sign, whole and
 * decimal digits, and QuantityTwoDecimals rounds and joins them, with no double in between. The
 * two display routines do go through ParseNumber and a double, then swap the point for the
 * caller's decimal mark.
 */
#include "personnel/groupings/membership_quantity.h"

#include "core/values/value_routines.h"

#include <optional>
#include <string>

namespace quorvane::personnel
{

namespace
{

// ASCII digits alone: QChar::isDigit also accepts digits of other scripts, which the cast to char
// and the subtraction of '0' in readDigits could not handle.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The typed number as a sign, its whole digits and its decimal digits, exponent applied.
struct Digits {
    bool negative = false;
    std::string whole;
    std::string fraction;
};

std::optional<Digits> readDigits(const QString& raw)
{
    QString t;
    for (QChar c : raw)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t.append(c);
    const qsizetype comma = t.indexOf(QLatin1Char(','));
    if (comma >= 0)
        t[comma] = QLatin1Char('.');
    Digits d;
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        d.negative = t[i++] == QLatin1Char('-');
    bool point = false;
    bool digit = false;
    for (; i < n; ++i) {
        if (isDigit(t[i])) {
            (point ? d.fraction : d.whole).push_back(char(t[i].unicode()));
            digit = true;
        } else if (t[i] == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digit)
        return std::nullopt;
    // An exponent letter without digits after it is ignored, so "5e" reads as 5. Otherwise the
    // point moves one place per step, zeros filling in: "12.5e-1" goes from whole "12", fraction
    // "5" to "1" and "25".
    if (i < n && QStringLiteral("EeDd").contains(t[i])) {
        qsizetype j = i + 1;
        bool minus = false;
        if (j < n && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-')))
            minus = t[j++] == QLatin1Char('-');
        int exponent = 0;
        bool expDigit = false;
        for (; j < n && isDigit(t[j]); ++j) {
            expDigit = true;
            // Anything beyond a few dozen places is out of the column's range either way.
            exponent = std::min(exponent * 10 + (t[j].unicode() - '0'), 1000);
        }
        if (expDigit) {
            for (int k = 0; k < exponent; ++k) {
                if (minus) {
                    d.fraction.insert(d.fraction.begin(), d.whole.empty() ? '0' : d.whole.back());
                    if (!d.whole.empty())
                        d.whole.pop_back();
                } else {
                    d.whole.push_back(d.fraction.empty() ? '0' : d.fraction.front());
                    if (!d.fraction.empty())
                        d.fraction.erase(d.fraction.begin());
                }
            }
        }
    }
    // Stripped after the shift, so that the caller's length check counts no leading zeros:
    // "0.001e3" arrives here as "0001" and leaves as "1". All zeros leave an empty string, npos
    // being cut back to the size.
    d.whole.erase(0, std::min(d.whole.find_first_not_of('0'), d.whole.size()));
    return d;
}

} // namespace

QString QuantityTwoDecimals(const QString& typed)
{
    const std::optional<Digits> d = readDigits(typed);
    if (!d || d->whole.size() > 17)
        return QStringLiteral("0.00");
    // The added zeros guarantee the two digits kept and the third that decides the rounding.
    std::string fraction = d->fraction + "000";
    // Whole hundredths, then half away from zero on the third decimal digit.
    std::string hundredths =
        (d->whole.empty() ? std::string("0") : d->whole) + fraction.substr(0, 2);
    // The carry runs leftwards through the nines: "9.995" gives "999", then "000", and the 1 put
    // in front makes "1000", that is "10.00".
    if (fraction[2] >= '5') {
        int k = int(hundredths.size()) - 1;
        while (k >= 0 && hundredths[size_t(k)] == '9')
            hundredths[size_t(k--)] = '0';
        if (k < 0)
            hundredths.insert(hundredths.begin(), '1');
        else
            ++hundredths[size_t(k)];
    }
    hundredths.erase(0, std::min(hundredths.find_first_not_of('0'), hundredths.size()));
    // "0.05" has come down to "5" and is padded to "005", so that a digit stands before the point.
    while (hundredths.size() < 3)
        hundredths.insert(hundredths.begin(), '0');
    // "-0.004" rounds to zero and loses its sign.
    const bool zero = hundredths.find_first_not_of('0') == std::string::npos;
    const std::string text = (d->negative && !zero ? "-" : "") +
                             hundredths.substr(0, hundredths.size() - 2) + "." +
                             hundredths.substr(hundredths.size() - 2);
    return QString::fromStdString(text);
}

QString QuantityCell(const core::FieldValue& stored, QChar decimalMark)
{
    if (stored.isNull())
        return QString();
    const double v = core::ParseNumber(stored);
    if (v == 0)
        return QString();
    // Fifteen significant digits hide the binary remainder of a double, so a stored 0.1 shows as
    // 0.1.
    QString text = QString::number(v, 'g', 15);
    text.replace(QLatin1Char('.'), decimalMark);
    return text;
}

QString QuantityOnLeaving(const QString& typed, QChar decimalMark)
{
    const QString t = core::TrimBlanks(typed);
    if (t.isEmpty())
        return typed;
    QString text = QString::number(core::ParseNumber(core::FieldValue(t)), 'g', 15);
    text.replace(QLatin1Char('.'), decimalMark);
    return text;
}

} // namespace quorvane::personnel
