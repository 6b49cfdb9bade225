/*
 * Reads a sort text into column keys and writes keys back as text or as an ORDER BY clause.
 * parse() copies each name it keeps from the whitelist, and rebuild() and rebuildText() use their
 * fallback when it refuses the text. Keys can also come straight through the constructor, so
 * orderBy() checks every name itself before joining it into SQL. orderTerm() and orderBound() need
 * the same keyed list, so that a column and the value compared with it are put through the same
 * function.
 */
#include "core/ui/grid_sort.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>

namespace quorvane::core
{

std::optional<GridSort> GridSort::parse(const QString& text, const QStringList& whitelist)
{
    const QString all = text.trimmed();
    if (all.isEmpty())
        return std::nullopt;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<Key> keys;
    // Empty parts are kept by the split, so a stray comma as in "Numero," yields a part without
    // words and the whole text is refused.
    for (const QString& rawPart : all.split(QLatin1Char(','))) {
        const QStringList words = rawPart.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (words.isEmpty() || words.size() > 2)
            return std::nullopt;
        // Only the whitelist's own spelling goes on: the stored text never reaches SQL.
        QString column;
        // With "Numero" in the whitelist, "numero desc" becomes the key Numero, descending.
        for (const QString& allowed : whitelist) {
            if (allowed.compare(words[0], Qt::CaseInsensitive) == 0) {
                column = allowed;
                break;
            }
        }
        if (column.isEmpty())
            return std::nullopt;
        bool descending = false;
        if (words.size() == 2) {
            if (words[1].compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
                descending = true;
            else if (words[1].compare(QLatin1String("ASC"), Qt::CaseInsensitive) != 0)
                return std::nullopt;
        }
        // "Numero, ID, numero DESC" keeps Numero ascending, then ID. The repeat is dropped only
        // after its direction word has been checked, so a wrong word there still refuses the text.
        const bool repeated = std::any_of(keys.cbegin(), keys.cend(), [&](const Key& k) {
            return k.column.compare(column, Qt::CaseInsensitive) == 0;
        });
        if (!repeated)
            keys.append(Key{column, descending});
    }
    return GridSort(std::move(keys));
}

GridSort GridSort::rebuild(const QString& text, const QStringList& whitelist,
                           const GridSort& fallback)
{
    return parse(text, whitelist).value_or(fallback);
}

QString GridSort::rebuildText(const QString& text, const QStringList& whitelist,
                              const QString& fallback)
{
    // An accepted text comes back in one standard form, "id desc" as "ID DESC"; the fallback is
    // returned unread.
    if (const auto sort = parse(text, whitelist))
        return sort->text();
    return fallback;
}

QString GridSort::text() const
{
    QStringList parts;
    for (const Key& k : keys_)
        parts.append(k.column + (k.descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    return parts.join(QStringLiteral(", "));
}

bool GridSort::isPlainIdentifier(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QString GridSort::orderTerm(const QString& column, const QStringList& keyed)
{
    // The name is joined in as given; orderBy() makes its identifier check before calling here.
    return keyed.contains(column, Qt::CaseInsensitive)
               ? QStringLiteral("quor_key(") + column + QStringLiteral(") COLLATE quor_bytes")
               : column;
}

QString GridSort::orderBound(const QString& column, const QStringList& keyed)
{
    // Both forms hold a single placeholder, so the caller binds one value either way.
    return keyed.contains(column, Qt::CaseInsensitive) ? QStringLiteral("quor_key(?)")
                                                       : QStringLiteral("?");
}

QString GridSort::orderBy(const QStringList& tieBreak, const QStringList& keyed) const
{
    QStringList parts;
    QStringList used;
    const auto add = [&](const QString& column, bool descending) {
        if (!isPlainIdentifier(column))
            throw std::invalid_argument("not a column name: " + column.toStdString());
        // A tie-break column that is already a key adds no second term and keeps the key's
        // direction.
        if (used.contains(column, Qt::CaseInsensitive))
            return;
        used.append(column);
        parts.append(orderTerm(column, keyed) + (descending ? QStringLiteral(" DESC NULLS LAST")
                                                            : QStringLiteral(" ASC NULLS FIRST")));
    };
    for (const Key& k : keys_)
        add(k.column, k.descending);
    // Tie-breaks follow the keys: ContactName descending with tie-break ID gives "ContactName DESC
    // NULLS LAST, ID ASC NULLS FIRST".
    for (const QString& c : tieBreak)
        add(c, false);
    if (parts.isEmpty())
        return QString();
    // The leading blank lets the clause be appended directly to a statement.
    return QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

} // namespace quorvane::core
