/*
 * Holds the picker's rows in memory, sorts them and remembers each heading's colour. A load
 * replaces the rows and sorts them by the column and direction last chosen. A heading click reads
 * that column's colour to choose the direction, then sorts the same rows and recolours the
 * headings. Column indexes 0 to 3 tie the field names, sort keys, colours and widths together, so
 * a new column order has to be made in each of them.
 */
#include "agenda/agenda/activity_picker.h"

#include "activities/activity_fields.h"
#include "core/data/row_reader.h"

#include <algorithm>

namespace quorvane::agenda
{

namespace
{
const char* const kFields[ActivityPicker::kColumns] = {"GroupNumber", "GroupType", "GroupName",
                                                       "ContactName"};

QString keyOf(const PickerActivity& a, int column)
{
    switch (column) {
    case 0:
        return a.number;
    case 1:
        return a.type;
    case 2:
        return a.name;
    default:
        return a.client;
    }
}
} // namespace

ActivityPicker::ActivityPicker()
{
    colours_.fill(SortColour::Black);
    sortOrder_ = QStringLiteral(" Groups.GroupNumber ASC ");
}

void ActivityPicker::setRows(const core::Recordset& rs, bool english)
{
    rows_.clear();
    rows_.reserve(rs.rowCount());
    for (int i = 0; i < rs.rowCount(); ++i) {
        const core::RowReader r(rs, i);
        PickerActivity a;
        a.number = r.trimmed(QStringLiteral("GroupNumber"));
        a.type = r.text(QStringLiteral("GroupType"));
        a.name = r.text(QStringLiteral("GroupName"));
        if (english && activities::IsStandardActivity(a.number))
            a.name = activities::StandardActivityName(a.number, QStringLiteral("ENGLISH"));
        a.client = r.text(QStringLiteral("ContactName"));
        const QString first = r.trimmed(QStringLiteral("FirstName"));
        if (!first.isEmpty())
            a.client += QStringLiteral(", ") + first;
        a.recordID = r.integer(QStringLiteral("RecordID"));
        rows_.append(a);
    }
    // A fresh load keeps the order last chosen and shows the number column red.
    sortRows(sortColumn_, descending_);
    colours_.fill(SortColour::Black);
    colours_[0] = SortColour::Red;
}

// Keys compare as text without regard to case, so number "10" comes before "9". Equal keys fall
// back on ascending recordID in both directions, so a descending sort is not simply the ascending
// one reversed.
void ActivityPicker::sortRows(int column, bool descending)
{
    std::stable_sort(
        rows_.begin(), rows_.end(), [&](const PickerActivity& a, const PickerActivity& b) {
            const int c = keyOf(a, column).compare(keyOf(b, column), Qt::CaseInsensitive);
            if (c != 0)
                return descending ? c > 0 : c < 0;
            return a.recordID < b.recordID;
        });
}

QString ActivityPicker::sortBy(int column)
{
    if (column < 0 || column >= kColumns)
        return sortOrder_;
    // Read before the colours are reset below. A black heading sorts ascending and turns red, a
    // second click sorts descending and turns it blue, and a third is ascending again.
    const bool descending = colours_[size_t(column)] == SortColour::Red;
    sortColumn_ = column;
    descending_ = descending;
    sortRows(column, descending);
    colours_.fill(SortColour::Black);
    colours_[size_t(column)] = descending ? SortColour::Blue : SortColour::Red;
    sortOrder_ = QString::fromLatin1(kFields[column]) + QLatin1Char(' ') +
                 (descending ? QStringLiteral(" DESC ") : QStringLiteral(" ASC ")) +
                 QStringLiteral(", RecordID ASC ");
    return sortOrder_;
}

int ActivityPicker::find(const QString& number) const
{
    // setRows stores the numbers trimmed, so only the number sought needs trimming here.
    const QString wanted = number.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].number == wanted)
            return i;
    return -1;
}

void ActivityPicker::applyLayoutText(const QString& layout)
{
    if (!layout.contains(QStringLiteral(";;")))
        return;
    int at = 0;
    // "700 800 ;;" sets the first two widths and stops at ";;", which no blank follows; the other
    // two widths keep their values.
    for (size_t i = 0; i < widths_.size(); ++i) {
        const int blank = int(layout.indexOf(QLatin1Char(' '), at));
        if (blank < 0)
            return;
        bool ok = false;
        const int w = layout.mid(at, blank - at).trimmed().toInt(&ok);
        if (!ok)
            return;
        widths_[i] = w;
        at = blank + 1;
    }
}

} // namespace quorvane::agenda
