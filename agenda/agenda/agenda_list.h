#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace quorvane::agenda
{

// One stored entry of the person, as the search read it.
struct AgendaRow {
    QDateTime start;
    QDateTime end;
    qint64 recordID = -1; // -1 until a new entry's key is read back
    QString lastUpdatedDate;
    QString lastUpdatedBy;
    double minutes = 0;
    QString listText;
    QString description;
    double overtimeRate = 0; // 0 when not overtime
    QString aboutNumber;
    QString aboutName;
    QString activityType;
    QString activityNumber;
    QString activityName;
    bool agendaItem = true; // false: a schedule entry

    // "yyyy-mm-dd  hh:nn", two blanks: the form the list and its searches compare.
    QString startText() const;
};

enum class ShownKind { Agenda, Schedule, FreeTime };

// One row of the list on screen: an entry, or the free time before one.
struct ShownRow {
    ShownKind kind = ShownKind::Agenda;
    int source = -1; // index in the entries; -1 for a free-time row
    QDateTime start;
    QDateTime end; // for a free-time row, the next entry's start
    qint64 recordID = 0;
    QString when;     // weekday, then the start as "yyyy-mm-dd  hh:nn"
    QString duration; // length, free time or the conflict mark
    QString listText;
    bool conflict = false;
};

enum class RowColour { Window, PastGrey, ScheduleCyan, ConflictOrange };

// What the list shows of the entries.
struct ShowOptions {
    bool agenda = true;
    bool schedule = false;
    bool aboutOnly = false;
    QString aboutNumber;
};

// The person's entries in start order and the rows the list shows of them. Filtering, free
// time and conflicts work on the entries in memory, so that the database is read once per
// search.
class AgendaList
{
public:
    void setRows(QList<AgendaRow> rows) { rows_ = std::move(rows); }
    const QList<AgendaRow>& rows() const { return rows_; }
    QList<AgendaRow>& rows() { return rows_; }

    // Rebuilds the shown rows; `now` decides which entries are upcoming.
    void build(const ShowOptions& options, const QDateTime& now, bool french);
    const QList<ShownRow>& shown() const { return shown_; }

    // Puts a new entry behind the last entry that does not start later; returns its index.
    int insertInOrder(const AgendaRow& row);
    // Moves the entry at `index` to its place after its start changed; returns its new index.
    int reorder(int index);
    // The index of the entry with this key, or -1.
    int indexOfRecord(qint64 recordID) const;
    // Removes the entry with this key; returns the start text of the entry that followed it
    // (empty when none did).
    QString remove(qint64 recordID);

    // The shown row whose key (after the weekday, the first `keyLength` characters) is the
    // first not to sort before `target`; the last row when every key does. -1 when empty.
    int seekRow(int keyLength, const QString& target) const;
    // The shown row that carries this key, searched from the bottom; -1 when none.
    int findShownRecord(qint64 recordID) const;

    static RowColour colourOf(const ShownRow& row, const QDateTime& now);

private:
    QList<AgendaRow> rows_;
    QList<ShownRow> shown_;
};

// "yyyy-mm-dd  hh:nn".
QString ListDateTime(const QDateTime& at);

} // namespace quorvane::agenda
