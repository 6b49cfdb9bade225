/*
 * Filters, orders and positions the rows of the grouping list, working only on the values it is
 * handed. PassesWords decides name by name, and splits the typed text with ReadWords only when it
 * holds several words. SortRows reorders the rows in place, while OpeningRow scans from the top,
 * so its answer depends on the order the rows are in.
 */
#include "groupings/grouping_list.h"

#include "core/values/value_routines.h"

namespace quorvane::groupings
{

QList<QString> ReadWords(const QString& words)
{
    QList<QString> read;
    // The added blank closes the last word, so "ab  cd" gives AB and CD. A word that the cut below
    // leaves with no blank after it is not read.
    QString text = core::TrimBlanks(words).toUpper() + QLatin1Char(' ');
    for (;;) {
        const qsizetype blank = text.indexOf(QLatin1Char(' '));
        if (blank < 0)
            break;
        read.append(text.left(blank));
        // The rest is the 99 characters from the blank on, leading blanks dropped.
        QString rest = text.mid(blank, 99);
        qsizetype lead = 0;
        while (lead < rest.size() && rest.at(lead) == QLatin1Char(' '))
            ++lead;
        text = rest.mid(lead);
    }
    return read;
}

bool PassesWords(const QString& name, const WordsFilter& filter)
{
    if (!filter.on)
        return true;
    const QString upper = name.toUpper();
    const QString text = core::TrimBlanks(filter.words).toUpper();
    // An empty text passes every name, since any text contains the empty one.
    if (!text.contains(QLatin1Char(' ')))
        return upper.contains(text);
    const QList<QString> words = ReadWords(text);
    for (const QString& w : words) {
        const bool has = upper.contains(w);
        if (filter.all && !has)
            return false;
        if (!filter.all && has)
            return true;
    }
    // Reached when no word was missing (all needed) or when none was found (any one is enough).
    return filter.all;
}

int OpeningRow(const QList<GroupingRow>& rows, const QString& today)
{
    if (rows.isEmpty())
        return -1;
    // Dates in this form order as text: with today 2031-05-10 and shown dates 2031-05-01 and
    // 2031-05-10, k is 1 and row 0 is returned.
    for (int k = 0; k < rows.size(); ++k)
        if (!rows[k].shownEndDate.isEmpty() && rows[k].shownEndDate >= today)
            return k >= 1 ? k - 1 : 0;
    return 0;
}

namespace
{
QString keyOf(const GroupingRow& r, SortColumn column)
{
    switch (column) {
    case SortColumn::Date:
        return r.endDate.toUpper();
    case SortColumn::Number:
        return r.number.toUpper();
    case SortColumn::Name:
        break;
    }
    return r.name.toUpper();
}

void selectionPass(QList<GroupingRow>& rows, SortColumn column, bool descending)
{
    const int n = int(rows.size());
    for (int i = 0; i < n - 1; ++i) {
        int best = i;
        QString bestKey = keyOf(rows[i], column);
        for (int j = i + 1; j < n; ++j) {
            const QString k = keyOf(rows[j], column);
            const int c = QString::compare(k, bestKey, Qt::CaseSensitive);
            // The strict test keeps the earliest row among equal keys.
            if (descending ? c > 0 : c < 0) {
                best = j;
                bestKey = k;
            }
        }
        if (best != i)
            rows.swapItemsAt(i, best);
    }
}
} // namespace

void SortRows(QList<GroupingRow>& rows, SortColumn column, bool descending)
{
    if (column != SortColumn::Number)
        selectionPass(rows, SortColumn::Number, descending);
    selectionPass(rows, column, descending);
}

} // namespace quorvane::groupings
