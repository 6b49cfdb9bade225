/*
 * Converts the boxes of a grouping between typed, stored and shown text. Numbers go through the
 * core parser; the decimal mark is swapped in only for display, while stored text keeps the point.
 * A missing end date is stored as a fixed date and shown as blank, so storing and showing must use
 * the same constant.
 */
#include "groupings/grouping_fields.h"

#include "core/values/value_routines.h"

#include <cmath>

namespace quorvane::groupings
{

using core::FieldValue;

namespace
{
QString withMark(QString text, QChar mark)
{
    text.replace(QLatin1Char('.'), mark);
    return text;
}
} // namespace

QString QuantityOnLeaving(const QString& typed, QChar decimalMark)
{
    const double v = core::ParseNumber(FieldValue(typed));
    // Below 1e15 the conversion to qint64 is exact, so "12.0" becomes "12".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return withMark(core::FormatAmount(FieldValue(typed)), decimalMark);
}

QString StoredQuantity(const QString& typed)
{
    return core::FormatAmount(FieldValue(typed));
}

QString ShownQuantity(const FieldValue& stored, QChar decimalMark)
{
    if (stored.isNull() || core::ParseNumber(stored) == 0)
        return QString();
    return withMark(core::FormatFieldAmount(stored), decimalMark);
}

QString PercentOnLeaving(const QString& typed)
{
    double v = core::ParseNumber(FieldValue(typed));
    if (v > 100)
        v = 100;
    // Halves round away from zero: 12.5 gives "13".
    return QString::number(qint64(std::round(v)));
}

QString ShownPercent(const FieldValue& stored)
{
    const double v = stored.isNull() ? 0 : core::ParseNumber(stored);
    // Fifteen digits keep 33.5 as "33.5" and hide binary rounding noise.
    return v == 0 ? QString() : QString::number(v, 'g', 15);
}

bool Flag(const FieldValue& stored)
{
    return !stored.isNull() && core::ParseNumber(stored) != 0;
}

DateOnLeaving EndDateOnLeaving(const QString& typed, const QDate& today)
{
    const QString t = core::TrimBlanks(typed);
    if (t.isEmpty())
        return {true, QString()};
    const QString n = core::NormalizeDate(FieldValue(t), today);
    // The length check refuses any result that is not a bare ten-character date.
    if (n.size() != 10 || !QDate::fromString(n, QStringLiteral("yyyy-MM-dd")).isValid())
        return {false, QString()};
    return {true, n};
}

QString StoredEndDate(const QString& box)
{
    const QString t = core::TrimBlanks(box);
    return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")).isValid() ? t : QString(kNoEndDate);
}

QString ShownEndDate(const FieldValue& stored)
{
    const QString d = core::FormatDateSql(stored);
    return d == QLatin1String(kNoEndDate) ? QString() : d;
}

} // namespace quorvane::groupings
