#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace quorvane::agenda
{

// The editor's fields as a save reads them.
struct EditorFields {
    QString startDate; // "yyyy-mm-dd"
    QString startHour;
    QString startMinutes;
    QString endDate;
    QString endHour;
    QString endMinutes;
    QString comment;
    bool addMode = true;
    bool pickerShown = false; // a schedule entry
    bool activityPicked = false;
};

// The first check a save fails, in the order they are made.
enum class SaveRefusal { None, NoComment, BadStart, BadEnd, EndBeforeStart, NoActivity };

// "yyyy-mm-dd  hh:nn" from a day, an hour and minutes (blank minutes read "00").
QString EntryMomentText(const QString& day, const QString& hour, const QString& minutes);
// The moment of such a text; invalid when the text is not a valid date and time.
QDateTime EntryMoment(const QString& text);

SaveRefusal CheckSave(const EditorFields& fields);

// The most occurrences one repeated addition writes.
constexpr int kMaxRepeatCount = 366;

// The number of occurrences typed: a text that is not a number counts as 0 (only the first
// occurrence is written).
int RepeatCountOf(const QString& typed);

enum class RepeatUnit { Day, Week, Month };
// "m…" months, "s…" (semaines) or "w…" weeks, anything else days.
RepeatUnit RepeatUnitOf(const QString& typed);

// The start and end of every occurrence, the first included; each steps from the one before,
// so monthly occurrences from January 31 fall on the end of February, then on March 28.
struct Occurrence {
    QDateTime start;
    QDateTime end;
};
QList<Occurrence> RepeatOccurrences(const QDateTime& start, const QDateTime& end, int count,
                                    RepeatUnit unit);

} // namespace quorvane::agenda
