#pragma once

#include "core/data/recordset.h"
#include "core/values/csv_writer.h"

#include <QString>
#include <cstddef>
#include <string_view>

namespace quorvane::core
{

// Writes the values of one row of a large extract straight into a comma-separated file:
// columns found by position once per file, stored texts converted from their own bytes, numbers
// without a QString. Whatever takes no shortcut is read through the value routines, so both
// ways give the same bytes.
class CsvRow
{
public:
    CsvRow(const Recordset& rs, CsvWriter& file) : rs_(&rs), f_(file) {}

    // The position of a selected column; UnknownColumn when the statement does not select it.
    int column(const char* name) const { return column(*rs_, name); }
    static int column(const Recordset& rs, const char* name);
    void setRow(int row) { row_ = row; }
    // Another recordset of the same statement (the next page of a list).
    void setRecordset(const Recordset& rs) { rs_ = &rs; }
    const Recordset& recordset() const { return *rs_; }
    CsvWriter& file() { return f_; }
    FieldValue value(int c) const { return rs_->value(row_, c); }

    // The stored value unchanged, a number in its plain form; Null gives "".
    void text(int c, bool quoted = true);
    // NullToEmptyTrim: without leading and trailing blanks.
    void trimmed(int c);
    // A whole number; Null gives 0.
    void whole(int c, bool quoted = true);
    // Two decimals with "."; Null gives 0.00.
    void amount(int c, bool quoted = true);
    // Like an amount; Null and 0 give 1.00.
    void rate(int c);
    // FormatDateSql: "yyyy-mm-dd", blank for the blank dates, any other text as stored.
    void date(int c);
    void ascii(std::string_view s, bool quoted = true) { f_.addAscii(s, quoted); }

    // A stored text's bytes; false for any other value.
    bool bytes(int c, const char*& p, std::size_t& n) const
    {
        return rs_->textBytesAt(row_, c, p, n);
    }
    // A stored text's bytes without its leading and trailing blanks (one byte each in UTF-8);
    // Null gives none. False for any other value.
    bool trimmedBytes(int c, const char*& p, std::size_t& n) const;

private:
    void number(qint64 v, bool quoted);

    const Recordset* rs_;
    CsvWriter& f_;
    int row_ = 0;
};

} // namespace quorvane::core
