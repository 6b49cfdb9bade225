/*
 * Turns a stored row value into what a grid cell shows: text according to the column's format, or
 * a tick state for a check box. displayText lets the column's own cellText answer first; otherwise
 * it reads the value by column name and hands it to the routine of its format. The helpers above
 * it settle what counts as blank and what counts as yes or no.
 */
#include "core/ui/column_spec.h"

#include "core/values/value_routines.h"

#include <cmath>

namespace quorvane::core
{

namespace
{
bool isBlank(const FieldValue& v)
{
    return v.isNull() || v.isEmpty();
}

// The 0 or 1 of a yes/no column, however the engine handed it back; nullopt for anything else.
std::optional<bool> yesNo(const FieldValue& v)
{
    if (v.isBoolean())
        return v.boolean();
    // The comparison is exact: 0 and 1 are answered, while -1 or 0.5 gives nullopt, which
    // displayText then shows as stored.
    if (v.isNumber()) {
        if (v.real() == 0.0)
            return false;
        if (v.real() == 1.0)
            return true;
        return std::nullopt;
    }
    if (v.isText()) {
        const QString t = v.text().trimmed();
        if (t == QLatin1String("0"))
            return false;
        if (t == QLatin1String("1"))
            return true;
    }
    return std::nullopt;
}
} // namespace

QString ColumnSpec::displayText(const RowReader& row, const QString& uiLanguage) const
{
    // Wins over every format, CheckBox included; the format's own reading of the column is then
    // skipped.
    if (cellText)
        return cellText(row);
    const FieldValue& v = row.value(column);
    switch (format) {
    case ColumnFormat::Text:
        return v.toText();
    case ColumnFormat::Trimmed:
        return NullToEmptyTrim(v);
    case ColumnFormat::Integer:
        return isBlank(v) ? QString() : QString::number(v.toInteger());
    case ColumnFormat::Money:
        return isBlank(v) ? QString() : FormatFieldAmount(v);
    case ColumnFormat::Date:
        return FormatDateSql(v);
    case ColumnFormat::DateTime:
        return FormatDateTimeSql(v);
    case ColumnFormat::DateTimeHM:
        return FormatDateTimeHM(v);
    case ColumnFormat::Hours:
        return isBlank(v) ? QString() : MinutesToHours(v);
    case ColumnFormat::YesNo: {
        if (isBlank(v))
            return QString();
        const auto yes = yesNo(v);
        if (!yes)
            return v.toText();
        // Only the exact text "FRENCH" gives the French words; "french" or an empty language gives
        // the English ones.
        const bool french = uiLanguage == QLatin1String("FRENCH");
        if (*yes)
            return french ? QStringLiteral("Oui") : QStringLiteral("Yes");
        return french ? QStringLiteral("Non") : QStringLiteral("No");
    }
    case ColumnFormat::CheckBox:
        return QString();
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return v.toText();
}

Qt::CheckState ColumnSpec::checkState(const RowReader& row) const
{
    return row.flag(column) ? Qt::Checked : Qt::Unchecked;
}

int ColumnSpec::twipsToPixels(int twips)
{
    return TwipsToPixels(twips);
}

} // namespace quorvane::core
