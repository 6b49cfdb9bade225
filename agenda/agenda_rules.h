#pragma once

#include "core/values/field_value.h"

#include <QDate>
#include <QString>

namespace quorvane::agenda
{

// Length of an entry: "05h59" under a day, else whole days ("1 day", "3 jours"), a rest of
// six hours or more counting as one day more.
QString DurationText(double minutes, bool french);

// Length of a free time between two entries, given in minutes.
QString FreeTimeText(qint64 minutes, bool french);

// The weekday that starts the list's date column ("Lun ", "Frid ", " We ").
QString WeekdayPrefix(const QDate& day, bool french);

// The list text and the description of an entry, from its activity type, activity name and
// description.
struct EntryTexts {
    QString listText;
    QString description;
};
EntryTexts MakeEntryTexts(const QString& type, const QString& name, const QString& description);

// Whether a person with this viewer list (Employes.TimeSheetViewers) is listed in the agenda
// window of another user: a null list lets everybody see, an empty text nobody, a list names
// its viewers as whole words, optionally marked "+" or "$".
bool ViewerListNames(const core::FieldValue& viewers, const QString& userID);

} // namespace quorvane::agenda
