#pragma once

#include "core/data/sql_statement.h"
#include "core/data/statement_mark.h"

namespace quorvane::core
{

// A read that is best served by walking its index in the index's order, even where the rows it
// finds lie apart in the table: PostgreSQL plans it as for a table held in memory (a page read
// out of order costs about as much as the next one) rather than sorting what a bitmap scan of
// the same index gathered. The mark is a comment at the head of the text, so it travels with the
// statement on every road and other engines pass over it.
inline constexpr char kInIndexOrderMark[] = "/* in index order */ ";

inline SqlStatement InIndexOrder(SqlStatement s)
{
    s.text.prepend(QLatin1String(kInIndexOrderMark));
    return s;
}

inline bool IsInIndexOrder(const QString& text)
{
    return HasStatementMark(text, kInIndexOrderMark);
}

} // namespace quorvane::core
