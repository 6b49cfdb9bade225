#pragma once

#include "core/values/field_value.h"

#include <QString>
#include <optional>
#include <string_view>

namespace quorvane::timesheets
{

// An exact decimal number for the export's amounts, durations and rates: a stored value is
// read as the decimal it was written as (7.5, 0.33), products are exact, and the text form
// is rounded once, halves away from zero, with "." whatever the locale.
class ExportDecimal
{
public:
    // Room enough for any text form written below.
    static constexpr int kTextRoom = 128;

    ExportDecimal() = default;
    static ExportDecimal fromUnits(qint64 units, int scale);
    // The decimal that a stored double was written as: its shortest text that reads back as it.
    static std::optional<ExportDecimal> fromDouble(double value);
    // A column value; nullopt for Null, Empty and text that is no number. A flag reads 1 or 0.
    static std::optional<ExportDecimal> fromValue(const core::FieldValue& value);

    ExportDecimal operator*(const ExportDecimal& o) const;
    bool isZero() const { return units_ == 0; }
    int compare(const ExportDecimal& o) const;

    // "#0.00": at least one digit before ".", exactly two after it.
    QString twoDecimals() const;
    // The same into buffer (kTextRoom bytes), without a QString; the view of what was written.
    std::string_view writeTwoDecimals(char* buffer) const;
    // The number in its shortest form (480, 7.5, -0.25).
    QString shortest() const;
    std::string_view writeShortest(char* buffer) const;

private:
    ExportDecimal(__int128 units, int scale) : units_(units), scale_(scale) {}
    void keepInRange();

    __int128 units_ = 0;
    int scale_ = 0;
};

// "#0.00" of a column value; Null and Empty give "0.00".
QString TwoDecimals(const core::FieldValue& value);
// The product of the factors; nullopt when one of them is Null.
std::optional<ExportDecimal> Product(std::initializer_list<std::optional<ExportDecimal>> factors);
// The product of the factors, rounded once; "0.00" when one of them is Null.
QString ProductTwoDecimals(std::initializer_list<std::optional<ExportDecimal>> factors);

} // namespace quorvane::timesheets
