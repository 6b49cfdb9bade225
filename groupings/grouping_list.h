#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace quorvane::groupings
{

// One line of the grouping list, as the list recordset gives it.
struct GroupingRow {
    qint64 recordID = 0;
    QString number;
    QString type;
    QString name;
    QString shownEndDate; // "yyyy-mm-dd", blank for none and for "2050-01-01"
    QString endDate;      // "yyyy-mm-dd" as stored, never blanked ("" for null)
};

// How the words box filters the list.
struct WordsFilter {
    bool on = false;  // the include box is ticked
    bool all = false; // every word is needed ("tous"), else any one
    QString words;
};

// The words a text with blanks is read into: runs of blanks separate words, and words lying
// beyond the 99 characters that follow the blank after a word are not read.
QList<QString> ReadWords(const QString& words);
// Whether a grouping named `name` passes the filter.
bool PassesWords(const QString& name, const WordsFilter& filter);

// The row (from 0) the list opens on: the one just before the first row whose shown end date is
// today or later; the first row when that is the first one or when none is; -1 for no rows.
int OpeningRow(const QList<GroupingRow>& rows, const QString& today);

// The list's sortable columns.
enum class SortColumn { Date, Number, Name };

// The header sort: unless the column is the number, the rows are first put in number order, then
// in the column's; each pass is a selection sort whose ties go to the earlier row, comparing
// upper-cased text by character code. The date sorts by the stored end date.
void SortRows(QList<GroupingRow>& rows, SortColumn column, bool descending);

} // namespace quorvane::groupings
