#pragma once

#include "core/values/field_value.h"

#include <QDate>
#include <QString>
#include <optional>

namespace quorvane::activities
{

// The colour a card shows for an activity without one (light cyan, red 192, green and blue
// 255), and therefore the colour its next save stores.
inline constexpr qint64 kDefaultActivityColour = 16777152;
// The stored end date of an activity without one.
inline constexpr char kNoEndDate[] = "2050-01-01";

// The eight administrative activities every team receives, numbered A0001 to A0008.
bool IsStandardActivity(const QString& number);
// The standard activity's name in the language given ("FRENCH" or another); empty for any
// other number.
QString StandardActivityName(const QString& number, const QString& uiLanguage);
// The name a list or card shows: the standard name for A0001 to A0008, else the stored name.
QString ShownActivityName(const QString& number, const QString& storedName,
                          const QString& uiLanguage);
// A standard activity of type "Administration": its name and type are locked on the card.
bool IsLockedStandardActivity(const QString& number, const QString& type);
// A standard absence (A0003 to A0008) of type "Administration": no overtime on it.
bool IsWithoutOvertime(const QString& number, const QString& type);

// What the card's boxes show when the user leaves them, from the typed text. Numbers are read
// with either decimal mark and shown with the regional one.
// A rate or budget: empty for 0 (and for a text that reads as 0), else two decimals.
QString LeftRateText(const QString& typed);
// The amount: always two decimals, 0 included.
QString LeftAmountText(const QString& typed);
// The percentage: at most 100, rounded to a whole number (halves away from zero).
QString LeftPercentText(const QString& typed);
// A typed date as "yyyy-mm-dd" (bare digits expanded as the shared rule says); the empty text
// for an empty box; nullopt when the text is not a date.
std::optional<QString> LeftDateText(const QString& typed, const QDate& today);

// What the card shows of stored values.
// An amount or rate: empty for 0, else two decimals.
QString ShownMoney(const core::FieldValue& stored);
// The percentage: empty for 0, else its general number form.
QString ShownPercent(const core::FieldValue& stored);
// A budget: its plain number form, 0 shown as 0, Null as the empty text.
QString ShownBudget(const core::FieldValue& stored);
// The end date: blank for the blank dates and for "2050-01-01".
QString ShownEndDate(const core::FieldValue& stored);

// What the save stores.
// Keywords: a blank, the trimmed keywords cut to 47 characters, two blanks.
QString StoredKeywords(const QString& typed);
// A number typed with either decimal mark (empty: 0), to the cent.
double StoredAmount(const QString& typed);
// The end date typed when it is a date, else "2050-01-01".
QString StoredEndDate(const QString& typed);

// A number the new-activity dialog accepts: already trimmed, not empty, at most 50 characters,
// no apostrophe.
bool IsValidActivityNumber(const QString& trimmed);

} // namespace quorvane::activities
