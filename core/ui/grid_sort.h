#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvane::core
{

// A grid's sort order: its own column names, each ascending or descending. A sort text that
// comes from stored data (a saved layout) or from a click is only ever rebuilt from the grid's
// whitelist of column names, so no outside text reaches an ORDER BY.
class GridSort
{
public:
    struct Key {
        QString column; // as the whitelist spells it
        bool descending = false;
        bool operator==(const Key&) const = default;
    };

    GridSort() = default;
    explicit GridSort(QList<Key> keys) : keys_(std::move(keys)) {}

    // Reads "Col1 ASC, Col2 DESC" (blanks around the parts and between name and direction do
    // not matter, nor case; a missing direction is ASC; a repeated column keeps its first
    // direction). Each part must be exactly one whitelisted name and an optional ASC or DESC:
    // anything else, or an empty text, gives nullopt.
    static std::optional<GridSort> parse(const QString& text, const QStringList& whitelist);
    // The stored text read as parse() reads it, or the fallback when it is empty or unknown.
    static GridSort rebuild(const QString& text, const QStringList& whitelist,
                            const GridSort& fallback);
    // The same on texts: what a list-layout window stores back (the fallback text is taken as
    // the grid's default order; parse it yourself first if it may be wrong).
    static QString rebuildText(const QString& text, const QStringList& whitelist,
                               const QString& fallback);

    const QList<Key>& keys() const { return keys_; }
    bool isEmpty() const { return keys_.isEmpty(); }
    // The first key's column, or the empty text.
    QString firstColumn() const { return keys_.isEmpty() ? QString() : keys_.first().column; }
    bool firstDescending() const { return !keys_.isEmpty() && keys_.first().descending; }

    // "Numero ASC, ContactName DESC"; empty without keys.
    QString text() const;
    // " ORDER BY Numero ASC NULLS FIRST, ID ASC NULLS FIRST" with the tie-break columns (that
    // make the order total for paging) after the keys, or the empty text without any. Nulls
    // come first ascending and last descending on both engines, as the original engine sorted.
    // Raises std::invalid_argument for a name that is not a plain identifier.
    // The columns named in `keyed` are ordered by their case-insensitive keys compared as bytes
    // (see orderTerm).
    QString orderBy(const QStringList& tieBreak = {}, const QStringList& keyed = {}) const;
    // What an ORDER BY sorts a column on: the column itself, or for a column named in `keyed`
    // its case-insensitive key compared byte by byte, the order an index on that key holds on
    // both engines whatever the server's own collation.
    static QString orderTerm(const QString& column, const QStringList& keyed);
    // What a value compared with orderTerm(column, keyed) is bound as: "?", or its key.
    static QString orderBound(const QString& column, const QStringList& keyed);

    // A name usable unquoted in SQL: a letter or "_", then letters, digits or "_".
    static bool isPlainIdentifier(const QString& name);

    bool operator==(const GridSort&) const = default;

private:
    QList<Key> keys_;
};

} // namespace quorvane::core
