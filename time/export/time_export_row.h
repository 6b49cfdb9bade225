#pragma once

#include "core/data/recordset.h"
#include "core/values/csv_writer.h"
#include "time/export/export_decimal.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::timesheets
{

// Writes the values of one row of a large export straight into its file: columns found by
// position (looked up once per file), numbers and dates written without a QString, stored texts
// converted from their own UTF-8 bytes. A value in any other form is read as RowReader reads
// it, so that the bytes are those the other writers make of the same value.
class TimeExportRow
{
public:
    TimeExportRow(const core::Recordset& rs, core::CsvWriter& file);

    // The position of a selected column; raises UnknownColumn for a name not selected.
    int column(const QString& name) const;
    void setRow(int row) { row_ = row; }

    core::FieldValue value(int column) const { return rs_.value(row_, column); }
    // Null or never assigned.
    bool isNull(int column) const;
    // True for a true boolean or a non-zero number.
    bool isSet(int column) const;
    // The value as text; Null gives the empty text.
    QString textOf(int column) const { return value(column).toText(); }
    // The value as an exact decimal; nullopt for Null and for text that is no number.
    std::optional<ExportDecimal> decimal(int column) const;
    // A yes/no value as a factor: 1 when set (0 when inverted), null when null.
    std::optional<ExportDecimal> flagFactor(int column, bool inverted) const;

    // The value as stored; Null gives "".
    void text(int column, bool quoted = true);
    // A yes/no value: "-1" or "0".
    void flag(int column);
    // A whole number; Null gives "0".
    void whole(int column);
    // "#0.00"; Null gives "0.00".
    void two(int column, bool quoted = true);
    void two(const std::optional<ExportDecimal>& value, bool quoted = true);
    // The day of a stored date or date-time as "yyyy-mm-dd"; blank for the blank dates.
    void day(int column);
    // First name, one blank and last name, without leading and trailing white space.
    void fullName(int first, int last);
    void ascii(std::string_view text, bool quoted = true) { file_.addAscii(text, quoted); }

private:
    // The stored UTF-8 bytes of a text value; false for any other value.
    bool bytes(int column, const char*& p, std::size_t& n) const
    {
        return rs_.textBytesAt(row_, column, p, n);
    }

    const core::Recordset& rs_;
    core::CsvWriter& file_;
    int row_ = 0;
    std::string scratch_;
};

} // namespace quorvane::timesheets
