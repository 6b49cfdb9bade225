// Rows n = first..last of a numbers series feeding an insert, on either engine: the two values
// bound are the series' first and last numbers.
#pragma once

#include "core/data/sql_statement.h"

#include <QList>
#include <QString>

namespace quorvane::bench
{

inline QString SeriesInsert(bool pg, const QString& insert, const QString& select)
{
    return pg ? insert + select +
                    QStringLiteral(
                        " FROM generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
              : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT CAST(? AS INTEGER) UNION ALL "
                               "SELECT n + 1 FROM s WHERE n < ?) ") +
                    insert + select + QStringLiteral(" FROM s");
}

// The values of a SeriesInsert whose select binds values of its own: SQLite reads the series'
// bounds first, PostgreSQL after the select.
inline QList<core::FieldValue> SeriesValues(bool pg, const QList<core::FieldValue>& selectValues,
                                            int first, int last)
{
    QList<core::FieldValue> out;
    if (pg)
        out << selectValues;
    out << core::FieldValue(first) << core::FieldValue(last);
    if (!pg)
        out << selectValues;
    return out;
}

} // namespace quorvane::bench
