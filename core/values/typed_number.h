#pragma once

#include "core/values/field_value.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>

namespace quorvane::core
{

// The number at the start of a typed text, read exactly: blanks, tabs and line feeds ignored,
// the first "," taken as the decimal mark, an optional sign, digits with at most one point and an
// optional exponent (E or D in either case, a sign, digits); reading stops at the first character
// that cannot continue the number. Amounts, quantities, prices, rates and ParseNumber all read
// typed text through it, so that one text means one number everywhere.
struct TypedNumber {
    bool negative = false;
    // Significant digits, no leading zero; empty for zero or when no number was read.
    std::string digits;
    // The value is the digits as a whole number times ten to this power.
    qint64 exponent = 0;

    bool isZero() const { return digits.empty(); }
    // The value times 10^places, rounded half away from zero; nullopt when its magnitude is
    // above `limit`.
    std::optional<qint64> scaled(int places, qint64 limit) const;
    // The digits written for a reader of plain numbers ("-1234e-2").
    std::string scientific() const;
};

TypedNumber ReadTypedNumber(const QString& text);
// A number as its shortest decimal form, anything else as typed text; Null and Empty read 0.
TypedNumber ReadTypedNumber(const FieldValue& value);

// Quantities, unit prices and rates keep six decimals and at most fifteen significant digits
// (999,999,999.999999): what the numeric columns of a document's lines keep exactly.
inline constexpr qint64 kMaxHeldMillionths = 999999999999999;
// Whether a typed quantity, price or rate is within that bound.
bool DecimalTextHeld(const QString& text);

// The message of a number that its field cannot hold, in the user's language.
QString MsgNumberTooLarge();

} // namespace quorvane::core
