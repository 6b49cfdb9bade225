#include "core/data/row_reader.h"

#include "core/data/unknown_column.h"
#include "core/values/value_routines.h"

#include <stdexcept>

namespace quorvane::core
{

RowReader::RowReader(const Recordset& rs, int row) : rs_(&rs), row_(row)
{
    if (row < 0 || row >= rs.rowCount())
        throw std::out_of_range("row " + std::to_string(row) + " of a recordset of " +
                                std::to_string(rs.rowCount()) + " rows");
}

int RowReader::columnOf(const QString& column) const
{
    const int c = rs_->columnIndex(column);
    if (c < 0)
        throw UnknownColumn(column);
    return c;
}

FieldValue RowReader::value(const QString& column) const
{
    return rs_->value(row_, columnOf(column));
}

bool RowReader::isNull(const QString& column) const
{
    const FieldValue& v = value(column);
    return v.isNull() || v.isEmpty();
}

QString RowReader::text(const QString& column) const
{
    return value(column).toText();
}

QString RowReader::trimmed(const QString& column) const
{
    return NullToEmptyTrim(value(column));
}

qint64 RowReader::integer(const QString& column) const
{
    return value(column).toInteger();
}

Money RowReader::money(const QString& column) const
{
    return Money::fromValue(value(column));
}

bool RowReader::flag(const QString& column) const
{
    const FieldValue& v = value(column);
    if (v.isBoolean())
        return v.boolean();
    return v.toInteger() != 0;
}

QDate RowReader::date(const QString& column) const
{
    return QDate::fromString(FormatDateSql(value(column)), QStringLiteral("yyyy-MM-dd"));
}

QString RowReader::dateText(const QString& column) const
{
    return FormatDateSql(value(column));
}

QDateTime RowReader::dateTime(const QString& column) const
{
    return QDateTime::fromString(FormatDateTimeSql(value(column)),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace quorvane::core
