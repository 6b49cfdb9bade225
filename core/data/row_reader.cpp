#include "core/data/row_reader.h"

#include "core/data/unknown_column.h"
#include "core/values/value_routines.h"

#include <cmath>
#include <stdexcept>

namespace quorvane::core
{

Money StoredMoney(const Recordset& rs, int row, int column)
{
    double number = 0;
    if (!rs.numberAt(row, column, number))
        return Money::fromValue(rs.value(row, column));
    // Below a billion the fifteen digits Money::fromDouble rounds from hold six decimals, so a
    // number this close to a cent gives that cent there too; any other goes the long way.
    const double cents = number * 100.0;
    const double whole = std::round(cents);
    if (std::fabs(number) < 1e9 && std::fabs(cents - whole) < 1e-4)
        return Money::fromCents(qint64(whole));
    return Money::fromDouble(number);
}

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
    return StoredMoney(*rs_, row_, columnOf(column));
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
