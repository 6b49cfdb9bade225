#pragma once

#include "core/values/field_value.h"

#include <QString>
#include <QStringList>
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
    // Whether the whole text was the number (blanks aside): nothing followed it, and a text of
    // blanks alone is whole too. "8S.00", "12.345,67", "-" and "12 $" are not.
    bool whole = true;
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

// The refusal of a typed amount, quantity, price or rate that is not wholly a number, showing
// what was typed, in the user's language.
QString MsgNotANumber(const QString& typed);

// Quantities, unit prices and rates keep six decimals and at most fifteen significant digits
// (999,999,999.999999): what the numeric columns of a document's lines keep exactly.
inline constexpr qint64 kMaxHeldMillionths = 999999999999999;
// Whether a typed quantity, price or rate is wholly a number within that bound.
bool DecimalTextHeld(const QString& text);
// A typed quantity, price or rate in millionths, or nullopt when it is not wholly a number or
// not held: the one reading every window and store takes of such a text.
std::optional<qint64> TypedMillionths(const QString& text);

// The message of a number that its field cannot hold, in the user's language.
QString MsgNumberTooLarge();
// The refusal of a command whose typed numbers are not all kept: MsgNotANumber of the first text
// that is not wholly a number, else MsgNumberTooLarge.
QString MsgNumbersRefused(const QStringList& typed);

} // namespace quorvane::core
