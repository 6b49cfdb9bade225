#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace quorvane::shared_windows
{

// Reads one of a layout's column lists (ListChecked, ListWidths, ListOrders): one entry per
// owner column, in column order, each a blank and a whole number. The stored text is trimmed
// and ended by one blank; each entry is the text before the next blank. A list may hold fewer
// entries than the grid has columns (an older or a narrower layout) or more (a wider one):
// the reader simply runs out, or the caller stops asking.
class ColumnEntryReader
{
public:
    explicit ColumnEntryReader(const QString& stored);

    // The next column's entry; nullopt once the list has run out.
    std::optional<QString> next();

    // ListChecked: "0" hides the column, any other entry shows it.
    static bool isShown(const QString& entry) { return entry != QLatin1String("0"); }
    // Widths and positions: the entry's leading number, its fraction dropped; 0 when it starts
    // with no number; bounded to the range of an int.
    static int leadingNumber(const QString& entry);

    // The stored form of a list: " 1 0 1".
    static QString write(const QList<int>& entries);

    // What is kept of the text after each entry: a longer list is cut there.
    static constexpr int kRestLimit = 999;

private:
    QString rest_;
};

} // namespace quorvane::shared_windows
