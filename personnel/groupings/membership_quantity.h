#pragma once

#include "core/values/field_value.h"

#include <QChar>
#include <QString>

namespace quorvane::personnel
{

// A typed quantity read as ParseNumber reads it (blanks dropped, the first "," taken as the
// decimal mark, the number up to the first character that cannot continue it), but as the
// decimal that was typed: the value is written with two decimals and a point, rounded half away
// from zero on the decimal digits themselves ("1.005" gives "1.01"). An empty or unreadable text,
// and a number of more than seventeen whole digits, give "0.00".
QString QuantityTwoDecimals(const QString& typed);

// A stored quantity in its grid cell: blank for 0, null and what reads as 0; else the number in
// general form (no fixed decimals) with the given decimal mark.
QString QuantityCell(const core::FieldValue& stored, QChar decimalMark);

// The quantity box on leaving it: a trimmed non-empty text becomes ParseNumber of it in general
// form with the given decimal mark ("3,5" gives "3.5" with a point; letters alone give "0");
// an empty text stays as it is.
QString QuantityOnLeaving(const QString& typed, QChar decimalMark);

} // namespace quorvane::personnel
