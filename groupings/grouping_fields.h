#pragma once

#include "core/values/field_value.h"

#include <QChar>
#include <QDate>
#include <QString>

namespace quorvane::groupings
{

inline constexpr char kNoEndDate[] = "2050-01-01";

// The quantity box on leaving: whole numbers without decimals, others with two, in the
// system's decimal mark; a blank box becomes "0".
QString QuantityOnLeaving(const QString& typed, QChar decimalMark);
// The quantity as stored: two decimals and a point ("0.00" for a blank box).
QString StoredQuantity(const QString& typed);
// The stored Montant in the box: blank for 0 or null, else two decimals in the system's mark.
QString ShownQuantity(const core::FieldValue& stored, QChar decimalMark);

// The percentage box on leaving: lowered to 100, written as a whole number; no lower bound.
QString PercentOnLeaving(const QString& typed);

// The stored percentage in its box: blank for 0 or null, else the number in general form.
QString ShownPercent(const core::FieldValue& stored);
// An activity flag as its check box shows it: set for any value other than 0 (null as 0).
bool Flag(const core::FieldValue& stored);

// A typed date on leaving its box: "yyyy-mm-dd", or "" for a blank box; not valid when the
// text is no date.
struct DateOnLeaving {
    bool valid = true;
    QString text;
};
DateOnLeaving EndDateOnLeaving(const QString& typed, const QDate& today);
// The end date as stored: the box's date, or "2050-01-01" when it holds none.
QString StoredEndDate(const QString& box);
// The stored end date as the box shows it: blank for null and for "2050-01-01".
QString ShownEndDate(const core::FieldValue& stored);

} // namespace quorvane::groupings
