#pragma once

#include <QString>

namespace quorvane::bench
{

// A statement giving the whole numbers from its first bound value to its second as column n,
// on either engine, for laying out many rows in one INSERT … SELECT.
inline QString NumberSeries(bool postgres)
{
    return postgres
               ? QStringLiteral(
                     "SELECT generate_series(CAST(? AS INTEGER), CAST(? AS INTEGER)) AS n")
               : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT ? UNION ALL SELECT n + 1 FROM s "
                                "WHERE n < ?) SELECT n FROM s");
}

} // namespace quorvane::bench
