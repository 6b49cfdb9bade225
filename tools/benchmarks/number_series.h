// Whole-number series for laying out many benchmark rows in one statement, on either engine.
#pragma once

#include "core/data/sql_statement.h"

#include <QList>
#include <QString>

namespace quorvane::bench
{

// A statement giving the whole numbers from its first bound value to its second as column n,
// for laying out many rows in one INSERT … SELECT.
inline QString NumberSeries(bool postgres)
{
    return postgres
               ? QStringLiteral(
                     "SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
               : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT n + 1 FROM s "
                                "WHERE n < ?) SELECT n FROM s");
}

// Rows n = first..last of a numbers series feeding an insert: the two values bound are the
// series' first and last numbers.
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
