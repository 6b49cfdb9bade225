/*
 * Turns typed text into the form the card shows or stores. Phone numbers and postal codes change
 * only on an exact match, amounts and dates go through the core value routines, and only the date
 * can be refused.
 */
#include "contacts/card/contact_field_format.h"

#include "core/values/value_routines.h"

namespace quorvane::contacts
{

namespace
{
// Counts only ASCII 0 to 9, whereas QChar::isDigit also accepts digits of other scripts.
bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

bool plainCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool digit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString FormatPhoneOnLeave(const QString& text)
{
    if (text.size() != 10 || !allDigits(text))
        return text;
    return text.left(3) + QLatin1Char('-') + text.mid(3, 3) + QLatin1Char('-') + text.mid(6);
}

QString FormatPostalCodeOnLeave(const QString& text)
{
    if (text.size() != 6)
        return text;
    for (int i = 0; i < 6; i += 2)
        if (!plainCapital(text[i]) || !digit(text[i + 1]))
            return text;
    return text.left(3) + QLatin1Char(' ') + text.mid(3);
}

QString FormatCreditLimitOnLeave(const QString& text)
{
    return core::FormatAmount(core::FieldValue(text));
}

QString FormatFreeAmountOnLeave(const QString& text)
{
    const core::FieldValue v(text);
    if (core::ParseNumber(v) == 0.0)
        return QString();
    return core::FormatAmount(v);
}

std::optional<QString> NormalizeFreeDate(const QString& typed, const QDate& today)
{
    const QString trimmed = core::TrimBlanks(typed);
    if (trimmed.isEmpty())
        return QString();
    const QString normal = core::NormalizeDate(core::FieldValue(trimmed), today);
    if (normal.size() != 10)
        return std::nullopt;
    // Ten characters are not enough: 2023-02-30 has the length but is no calendar day, so it is
    // refused here.
    const QDate d = QDate::fromString(normal, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return std::nullopt;
    return normal;
}

QString PaddedWordList(const QString& typed)
{
    // At most 1 + 47 + 2 = 50 characters. Trimming comes before the cut, so leading blanks use up
    // none of the 47.
    return QLatin1Char(' ') + core::TrimBlanks(typed).left(47) + QStringLiteral("  ");
}

} // namespace quorvane::contacts
