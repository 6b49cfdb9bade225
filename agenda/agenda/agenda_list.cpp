/*
 * Keeps the person's entries in start order and derives the screen rows from them. build filters
 * the entries and adds free-time rows and conflict marks; the shown rows refer back to entries by
 * index, so they go stale once an entry is inserted, moved or removed, until build runs again.
 * Places and searches compare start texts rather than moments, which works because the text is
 * zero-padded and runs from year down to minute.
 */
#include "agenda/agenda/agenda_list.h"

#include "agenda/agenda_rules.h"

namespace quorvane::agenda
{

namespace
{
// Both ends compare to the minute, as the list shows them.
QDateTime toMinute(const QDateTime& at)
{
    // With the seconds dropped, an end at 10:00:40 and a next start at 10:00:10 are both 10:00,
    // which is neither free time nor a conflict.
    const QTime t = at.time();
    return QDateTime(at.date(), QTime(t.hour(), t.minute()));
}

bool shownUnder(const AgendaRow& row, const ShowOptions& o)
{
    if (o.aboutOnly && row.aboutNumber != o.aboutNumber)
        return false;
    return row.agendaItem ? o.agenda : o.schedule;
}

// The start text after the weekday prefix.
QString keyOf(const ShownRow& row, int keyLength)
{
    // Cuts at the first blank, which must therefore be the one that ends the weekday; a keyLength
    // of 10 then leaves just the date.
    const QString t = row.when.trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    return t.mid(blank + 1).left(keyLength);
}
} // namespace

QString ListDateTime(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd  HH:mm"));
}

QString AgendaRow::startText() const
{
    return ListDateTime(start);
}

void AgendaList::build(const ShowOptions& options, const QDateTime& now, bool french)
{
    shown_.clear();
    // Free time and conflicts are worked out only when exactly one of the two kinds is shown.
    const bool marks = options.agenda != options.schedule;
    const QString conflictMark =
        french ? QStringLiteral("<conflit>") : QStringLiteral("<conflict>");
    const AgendaRow* previousAgenda = nullptr;
    const AgendaRow* previousSchedule = nullptr;
    for (int i = 0; i < rows_.size(); ++i) {
        const AgendaRow& r = rows_[i];
        if (!shownUnder(r, options))
            continue;
        // A reference to the pointer, so that the assignment at the end of the loop updates the
        // right kind's predecessor. Entries filtered out above never become a predecessor.
        const AgendaRow*& previous = r.agendaItem ? previousAgenda : previousSchedule;
        bool conflict = false;
        if (marks && previous && r.start > now) {
            const QDateTime end = toMinute(previous->end);
            const QDateTime start = toMinute(r.start);
            if (end < start) {
                // A previous end of 10:00 and a start of 10:45 give a row of 45 free minutes,
                // placed ahead of the entry itself.
                ShownRow free;
                free.kind = ShownKind::FreeTime;
                free.start = previous->end;
                free.end = r.start;
                free.when =
                    WeekdayPrefix(previous->end.date(), french) + ListDateTime(previous->end);
                free.duration = FreeTimeText(end.secsTo(start) / 60, french);
                shown_.append(free);
            } else if (end > start) {
                conflict = true;
            }
        }
        ShownRow s;
        s.kind = r.agendaItem ? ShownKind::Agenda : ShownKind::Schedule;
        s.source = i;
        s.start = r.start;
        s.end = r.end;
        s.recordID = r.recordID;
        s.when = WeekdayPrefix(r.start.date(), french) + r.startText();
        s.duration = conflict ? conflictMark : DurationText(r.minutes, french);
        s.listText = r.listText;
        s.conflict = conflict;
        shown_.append(s);
        previous = &r;
    }
}

int AgendaList::insertInOrder(const AgendaRow& row)
{
    const QString start = row.startText();
    int at = 0;
    // Searching from the bottom puts an entry behind others with the same start; when none starts
    // earlier or at the same time, it goes to index 0.
    for (int i = rows_.size() - 1; i >= 0; --i) {
        if (rows_[i].startText() <= start) {
            at = i + 1;
            break;
        }
    }
    rows_.insert(at, row);
    return at;
}

int AgendaList::reorder(int index)
{
    // A copy, because the entry leaves the list before it is inserted again.
    const AgendaRow row = rows_.takeAt(index);
    return insertInOrder(row);
}

int AgendaList::indexOfRecord(qint64 recordID) const
{
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].recordID == recordID)
            return i;
    return -1;
}

QString AgendaList::remove(qint64 recordID)
{
    const int i = indexOfRecord(recordID);
    if (i < 0)
        return QString();
    rows_.removeAt(i);
    // After the removal, index i names the entry that followed.
    return i < rows_.size() ? rows_[i].startText() : QString();
}

int AgendaList::seekRow(int keyLength, const QString& target) const
{
    const int last = int(shown_.size()) - 1;
    if (last < 0)
        return -1;
    // Scan up from the bottom to the last key that sorts before the target, then step down.
    for (int i = last; i >= 0; --i) {
        // With date keys 03-01, 03-04 and 03-04, target 03-03 stops at the first row and answers
        // index 1.
        if (keyOf(shown_[i], keyLength) < target)
            return i < last ? i + 1 : last;
    }
    return 0;
}

int AgendaList::findShownRecord(qint64 recordID) const
{
    for (int i = int(shown_.size()) - 1; i >= 0; --i)
        if (shown_[i].kind != ShownKind::FreeTime && shown_[i].recordID == recordID)
            return i;
    return -1;
}

// Later tests override earlier ones: conflict beats schedule, and schedule beats past. Grey
// therefore remains only on agenda entries, and an entry that starts in the current minute is not
// yet past.
RowColour AgendaList::colourOf(const ShownRow& row, const QDateTime& now)
{
    RowColour c = RowColour::Window;
    if (row.recordID != 0 && row.kind != ShownKind::FreeTime &&
        row.when.right(17) < ListDateTime(now))
        c = RowColour::PastGrey;
    if (row.kind == ShownKind::Schedule)
        c = RowColour::ScheduleCyan;
    if (row.conflict)
        c = RowColour::ConflictOrange;
    return c;
}

} // namespace quorvane::agenda
