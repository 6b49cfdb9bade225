/*
 * Takes a stored column list apart from the front, one entry per call, and builds the same form
 * from numbers. Reading uses up the text, so a second pass needs a new reader.
 */
#include "shared_windows/list_layouts/column_entry_reader.h"

#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace quorvane::shared_windows
{

ColumnEntryReader::ColumnEntryReader(const QString& stored)
{
    const QString trimmed = stored.trimmed();
    // The added blank lets the last entry end like the others; blank text leaves nothing, and the
    // first next() returns nullopt.
    if (!trimmed.isEmpty())
        rest_ = trimmed + QLatin1Char(' ');
}

std::optional<QString> ColumnEntryReader::next()
{
    if (rest_.isEmpty())
        return std::nullopt;
    const int blank = int(rest_.indexOf(QLatin1Char(' ')));
    if (blank < 0) {
        // A list cut at its limit ends without its blank: its last piece is the last entry.
        const QString entry = rest_;
        rest_.clear();
        return entry;
    }
    const QString entry = rest_.left(blank);
    // Two blanks in a row give an empty entry, which still takes up a column's place.
    rest_ = rest_.mid(blank + 1).left(kRestLimit);
    return entry;
}

int ColumnEntryReader::leadingNumber(const QString& entry)
{
    // "-12.7" gives -12, and "abc" matches with no digits and gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.\\d*)?"));
    const QRegularExpressionMatch m = number.match(entry);
    const QString digits = m.captured(2);
    if (digits.isEmpty())
        return 0;
    // Many digits read as the bound rather than wrapping round.
    const QString significant = digits.size() > 12 ? QString(12, QLatin1Char('9')) : digits;
    qint64 value = significant.toLongLong();
    if (m.captured(1) == QLatin1String("-"))
        value = -value;
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

QString ColumnEntryReader::write(const QList<int>& entries)
{
    QString out;
    for (int e : entries)
        out += QLatin1Char(' ') + QString::number(e);
    return out;
}

} // namespace quorvane::shared_windows
