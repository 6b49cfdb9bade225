#include "core/ui/keyset_page.h"

#include "core/data/kept_plan.h"
#include "core/data/row_reader.h"

#include <stdexcept>

namespace quorvane::core
{

namespace
{

QString derived(const PagedQuery& query)
{
    // A derived table, so that the conditions and the ORDER BY name the result's columns.
    return QStringLiteral("SELECT * FROM (") + query.statement.text + QStringLiteral(") pq");
}

// The rows after `last` on keys[from..]: later on this key, or equal on it and later on the
// next ones. Each value is bound once per place it is used.
QString laterThan(const QList<GridSort::Key>& keys, const QStringList& keyed, int from,
                  const RowReader& last, QList<FieldValue>& params)
{
    const GridSort::Key& k = keys[from];
    const QString term = GridSort::orderTerm(k.column, keyed);
    const QString value = GridSort::orderBound(k.column, keyed);
    const FieldValue v = last.value(k.column);
    const bool lastIsNull = v.isNull() || v.isEmpty();
    const bool final = from + 1 == keys.size();
    QString later;
    QString same;
    if (lastIsNull) {
        // Ascending, the nulls come first: every value follows them; descending they come last.
        later = k.descending ? QString() : k.column + QStringLiteral(" IS NOT NULL");
        same = k.column + QStringLiteral(" IS NULL");
    } else {
        later = term + (k.descending ? QStringLiteral(" < ") : QStringLiteral(" > ")) + value;
        params.append(v);
        if (k.descending)
            later = QLatin1Char('(') + later + QStringLiteral(" OR ") + k.column +
                    QStringLiteral(" IS NULL)");
        same = term + QStringLiteral(" = ") + value;
    }
    if (final)
        return later.isEmpty() ? QStringLiteral("1 = 0") : later;
    if (!lastIsNull)
        params.append(v);
    const QString rest = laterThan(keys, keyed, from + 1, last, params);
    const QString tie = QLatin1Char('(') + same + QStringLiteral(" AND ") + rest + QLatin1Char(')');
    return later.isEmpty()
               ? tie
               : QLatin1Char('(') + later + QStringLiteral(" OR ") + tie + QLatin1Char(')');
}

// Where every key ascends and the last row holds a value in each, the rows after it are those
// whose keys, taken together, compare greater: one row comparison, which PostgreSQL seeks in an
// index that holds the keys in that order, with nothing left to test row by row. SQLite seeks
// no row comparison of expressions: the caller keeps the first key's bound beside it. Otherwise
// an empty text, the key-by-key condition then used.
QString laterAsRow(const QList<GridSort::Key>& keys, const QStringList& keyed,
                   const RowReader& last, QList<FieldValue>& params)
{
    QStringList terms;
    QStringList bounds;
    QList<FieldValue> values;
    for (const GridSort::Key& k : keys) {
        const FieldValue v = last.value(k.column);
        if (k.descending || v.isNull() || v.isEmpty())
            return QString();
        terms.append(GridSort::orderTerm(k.column, keyed));
        bounds.append(GridSort::orderBound(k.column, keyed));
        values.append(v);
    }
    params.append(values);
    if (terms.size() == 1)
        return terms.first() + QStringLiteral(" > ") + bounds.first();
    return QLatin1Char('(') + terms.join(QStringLiteral(", ")) + QStringLiteral(") > (") +
           bounds.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool keepsPlan(const PagedQuery& query, const GridSort& sort)
{
    return query.planKeptUnder && *query.planKeptUnder == sort;
}

// A page that keeps its plan carries its length as a number of the program's own: a plan made
// without its values would take a bound length for a tenth of the rows it counts, and for a
// team holding most of a table choose parallel workers and a sort over a read that stops at a
// full page. Every other page binds it.
void addLimit(SqlStatement& st, int limit, bool kept)
{
    if (kept) {
        st.text += QStringLiteral(" LIMIT ") + QString::number(limit);
        return;
    }
    st.text += QStringLiteral(" LIMIT ?");
    st.params.append(FieldValue(qint64(limit)));
}

SqlStatement marked(bool kept, SqlStatement st)
{
    return kept ? KeptPlan(std::move(st)) : st;
}

} // namespace

QList<GridSort::Key> KeysetPage::orderKeys(const GridSort& sort, const QStringList& tieBreak)
{
    QList<GridSort::Key> keys;
    const auto add = [&](const QString& column, bool descending) {
        if (!GridSort::isPlainIdentifier(column))
            throw std::invalid_argument("not a column name: " + column.toStdString());
        for (const GridSort::Key& k : keys)
            if (k.column.compare(column, Qt::CaseInsensitive) == 0)
                return;
        keys.append(GridSort::Key{column, descending});
    };
    for (const GridSort::Key& k : sort.keys())
        add(k.column, k.descending);
    for (const QString& c : tieBreak)
        add(c, false);
    return keys;
}

SqlStatement KeysetPage::first(const PagedQuery& query, const GridSort& sort, int limit)
{
    const bool kept = keepsPlan(query, sort);
    SqlStatement st(derived(query) + sort.orderBy(query.tieBreak, query.keyed),
                    query.statement.params);
    addLimit(st, limit, kept);
    return marked(kept, std::move(st));
}

SqlStatement KeysetPage::after(const PagedQuery& query, const GridSort& sort, const RowReader& last,
                               int limit)
{
    const QList<GridSort::Key> keys = orderKeys(sort, query.tieBreak);
    if (keys.isEmpty())
        throw std::invalid_argument("a page read by key needs an order");
    SqlStatement st(derived(query), query.statement.params);
    const bool kept = keepsPlan(query, sort);
    QList<FieldValue> keyParams;
    const QString row = laterAsRow(keys, query.keyed, last, keyParams);
    // A bound on the first key alone, that the engine can seek in an index with; the full
    // condition then only sorts out the ties.
    const GridSort::Key& lead = keys.first();
    const FieldValue leadValue = last.value(lead.column);
    const QString leadTerm = GridSort::orderTerm(lead.column, query.keyed);
    const QString leadBound = GridSort::orderBound(lead.column, query.keyed);
    st.text += QStringLiteral(" WHERE ");
    if (!leadValue.isNull() && !leadValue.isEmpty()) {
        st.text += lead.descending
                       ? QLatin1Char('(') + leadTerm + QStringLiteral(" <= ") + leadBound +
                             QStringLiteral(" OR ") + lead.column + QStringLiteral(" IS NULL)")
                       : leadTerm + QStringLiteral(" >= ") + leadBound;
        st.text += QStringLiteral(" AND ");
        st.params.append(leadValue);
    }
    st.text += row.isEmpty() ? laterThan(keys, query.keyed, 0, last, keyParams) : row;
    st.params.append(keyParams);
    st.text += sort.orderBy(query.tieBreak, query.keyed);
    if (limit > 0)
        addLimit(st, limit, kept);
    return marked(kept, std::move(st));
}

} // namespace quorvane::core
