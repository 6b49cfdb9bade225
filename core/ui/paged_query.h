#pragma once

#include "core/data/sql_statement.h"
#include "core/ui/grid_sort.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{

// A list read through the data road a page at a time, as the grid shows its rows.
struct PagedQuery {
    // A SELECT with "?" placeholders and its bound values, filtered on the session's team like
    // every statement on team data; without ORDER BY, LIMIT or OFFSET: the grid adds its sort
    // and the page bounds around it.
    SqlStatement statement;
    // Result columns placed after the sort keys so that the order is total (a table's ID) and
    // pages neither skip nor repeat rows; plain identifiers.
    QStringList tieBreak;
    // Sort and tie-break columns ordered, and read on from the last row, by their
    // case-insensitive keys compared as bytes (GridSort::orderTerm), for a list whose index holds
    // those keys: the engines then give the same order and PostgreSQL compares bytes rather than
    // folding both texts of each comparison. Plain identifiers.
    QStringList keyed;
    // Rows read per call.
    int pageSize = 200;
    // Each page after the first continues after the last row read, by its sort keys and
    // tie-break (see KeysetPage), instead of skipping an OFFSET of rows: reading a long list to
    // its end then costs in proportion to its length. The tie-break must make the order total.
    bool keyset = false;
    // The step name that follows CurrentWindowName in the call's label.
    QString step;
    // The order whose pages have one best plan whatever their values (an index range in that
    // order that stops at a full page, for a small team as for one holding every row): read by
    // key under it, each page keeps its plan on PostgreSQL (see KeptPlan). Under any other
    // order the pages are planned for their values.
    std::optional<GridSort> planKeptUnder;
};

} // namespace quorvane::core
