#pragma once

#include "core/data/sql_statement.h"
#include "core/ui/grid_sort.h"
#include "core/ui/paged_query.h"

namespace quorvane::core
{

class RowReader;

// The page statements of a paged query read by key: each page continues after the last row
// read, by its sort keys and tie-break, so that reading page n costs what reading page one
// does (an OFFSET makes the engine walk past every row before it). Nulls come first ascending
// and last descending, as GridSort::orderBy places them, and each key is compared under its
// column's own collation, the one the ORDER BY uses, so pages neither skip nor repeat a row
// when the tie-break makes the order total.
class KeysetPage
{
public:
    // The first rows of the query under the sort: at most `limit`.
    static SqlStatement first(const PagedQuery& query, const GridSort& sort, int limit);
    // The rows that follow `last` (a row of the query's result) under the same sort: at most
    // `limit`, or every one of them when `limit` is 0.
    static SqlStatement after(const PagedQuery& query, const GridSort& sort, const RowReader& last,
                              int limit);
    // The keys the order runs on: the sort's, then the tie-break's (ascending), each column
    // once. Raises std::invalid_argument for a name that is not a plain identifier.
    static QList<GridSort::Key> orderKeys(const GridSort& sort, const QStringList& tieBreak);
};

} // namespace quorvane::core
