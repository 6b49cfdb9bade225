/*
 * Turns the typed editor fields into moments, checks them in a fixed order and works out the dates
 * of a repeated addition. Nothing here touches the database or the screen, so a caller gets a
 * reason or a value back and does the rest itself.
 */
#include "agenda/agenda/agenda_save_rules.h"

#include "core/values/field_value.h"
#include "core/values/value_routines.h"

#include <cmath>

namespace quorvane::agenda
{

QString EntryMomentText(const QString& day, const QString& hour, const QString& minutes)
{
    // Only the minutes have a default; a blank hour leaves a text such as "2024-03-05  :00", which
    // does not parse.
    const QString m = minutes.trimmed().isEmpty() ? QStringLiteral("00") : minutes.trimmed();
    return day.trimmed() + QStringLiteral("  ") + hour.trimmed() + QLatin1Char(':') + m;
}

QDateTime EntryMoment(const QString& text)
{
    const QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd  HH:mm"));
    return at.isValid() ? at : QDateTime();
}

SaveRefusal CheckSave(const EditorFields& f)
{
    if (f.comment.trimmed().isEmpty())
        return SaveRefusal::NoComment;
    const QString start = EntryMomentText(f.startDate, f.startHour, f.startMinutes);
    if (!EntryMoment(start).isValid())
        return SaveRefusal::BadStart;
    const QString end = EntryMomentText(f.endDate, f.endHour, f.endMinutes);
    if (!EntryMoment(end).isValid())
        return SaveRefusal::BadEnd;
    // An end equal to the start passes, so an entry of zero minutes can be saved.
    if (start > end)
        return SaveRefusal::EndBeforeStart;
    // Asked only when adding, since a changed schedule entry may keep the activity it already has.
    if (f.addMode && f.pickerShown && !f.activityPicked)
        return SaveRefusal::NoActivity;
    return SaveRefusal::None;
}

int RepeatCountOf(const QString& typed)
{
    const double n = core::ParseNumber(core::FieldValue(typed.trimmed()));
    if (!std::isfinite(n) || n < 0)
        return 0;
    // The cap comes before the conversion because a double beyond the range of int has no defined
    // int value. Fractions are cut: 2.9 gives 2.
    return n > 1e9 ? 1000000000 : int(n);
}

RepeatUnit RepeatUnitOf(const QString& typed)
{
    const QString t = typed.trimmed().toLower();
    if (t.startsWith(QLatin1Char('m')))
        return RepeatUnit::Month;
    if (t.startsWith(QLatin1Char('s')) || t.startsWith(QLatin1Char('w')))
        return RepeatUnit::Week;
    return RepeatUnit::Day;
}

QList<Occurrence> RepeatOccurrences(const QDateTime& start, const QDateTime& end, int count,
                                    RepeatUnit unit)
{
    QList<Occurrence> out;
    out.append({start, end});
    // Adding calendar days instead of seconds keeps the clock time when daylight saving changes in
    // between.
    const auto step = [unit](const QDateTime& at) {
        switch (unit) {
        case RepeatUnit::Month:
            return at.addMonths(1);
        case RepeatUnit::Week:
            return at.addDays(7);
        case RepeatUnit::Day:
            break;
        }
        return at.addDays(1);
    };
    // Starts at 2 because the first occurrence is already in the list: a count of 3 adds two more,
    // and 0 or 1 adds none.
    for (int k = 2; k <= count && k <= kMaxRepeatCount; ++k)
        out.append({step(out.back().start), step(out.back().end)});
    return out;
}

} // namespace quorvane::agenda
