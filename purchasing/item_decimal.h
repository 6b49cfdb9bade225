#pragma once

#include "core/values/field_value.h"

#include <QString>
#include <optional>

namespace quorvane::purchasing
{

// An exact decimal for the card's prices, costs and quantities: typed text is read digit by
// digit (never through a double), a stored number as the decimal it was written as, and
// rounding is half away from zero on the decimal digits.
class ItemDecimal
{
public:
    ItemDecimal() = default;

    // The number at the start of a typed text, as the value routines read one: a Null as the
    // empty text, the first "," as the decimal mark, blanks ignored, reading stopped at the
    // first character that cannot continue the number; 0 when none was read or it is too large.
    static ItemDecimal parse(const core::FieldValue& typed);
    static ItemDecimal parse(const QString& typed) { return parse(core::FieldValue(typed)); }
    static ItemDecimal parse(const char* typed) { return parse(QString::fromUtf8(typed)); }
    // A typed quantity, price or cost as every typed number is read (core::TypedMillionths):
    // nullopt when the text is not wholly a number or its value is not held.
    static std::optional<ItemDecimal> typed(const QString& text);
    // A stored column value: a number as its shortest written form, a text as parse reads it,
    // Null and Empty as 0.
    static ItemDecimal fromStored(const core::FieldValue& stored);

    ItemDecimal rounded(int decimals) const;
    // Exact sums and differences.
    ItemDecimal plus(const ItemDecimal& other) const;
    ItemDecimal minus(const ItemDecimal& other) const;
    // The exact product; 0 when it holds more digits than the type keeps.
    ItemDecimal times(const ItemDecimal& other) const;
    // This number divided by another, rounded to that many decimals; nullopt for a zero divisor.
    std::optional<ItemDecimal> dividedBy(const ItemDecimal& divisor, int decimals) const;
    // The nearest double, for a value that is only sorted or carried on (never shown from it).
    double toDouble() const;
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    int compare(const ItemDecimal& other) const;
    bool operator==(const ItemDecimal& other) const { return compare(other) == 0; }

    ItemDecimal operator+(const ItemDecimal& other) const { return plus(other); }
    ItemDecimal operator-(const ItemDecimal& other) const { return minus(other); }
    // times().
    ItemDecimal operator*(const ItemDecimal& other) const;

    // "#0.0000" for four: at least one digit before the mark, exactly that many after it.
    QString fixed(int decimals) const;
    // The shortest form: "12.5", "3", "-0.25".
    QString general() const;
    // Rounded to a whole number and written with at least that many digits ("0003").
    QString padded(int digits) const;
    // The value bound to a numeric column: its exact text, which both engines read as a number.
    core::FieldValue bound() const { return core::FieldValue(general()); }

private:
    ItemDecimal(__int128 units, int scale) : units_(units), scale_(scale) {}
    void trim();

    __int128 units_ = 0;
    int scale_ = 0;
};

// A price or cost box's text after it is left: "#0.0000".
QString FormatPrice(const core::FieldValue& value);

} // namespace quorvane::purchasing
