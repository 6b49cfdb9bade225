#include "personnel/sections/hr_date.h"

#include "core/values/value_routines.h"

namespace quorvane::personnel
{

TypedDate CheckTypedDate(const QString& text, const QDate& today)
{
    if (text.isEmpty())
        return {true, QString()};
    const QString candidate = core::NormalizeDate(core::FieldValue(text), today);
    const QDate d = QDate::fromString(candidate, QStringLiteral("yyyy-MM-dd"));
    // The completion does not look at digits: "15/03/2004" keeps its slashes and is no date.
    if (!d.isValid() || d.toString(QStringLiteral("yyyy-MM-dd")) != candidate)
        return {};
    if (candidate <= QLatin1String("1950-01-01") || candidate >= QLatin1String("2100-01-01"))
        return {};
    return {true, candidate};
}

TypedDate CheckTypedDate(const QString& text)
{
    return CheckTypedDate(text, QDate::currentDate());
}

} // namespace quorvane::personnel
