// The values of the large export's lines as written straight from the stored forms: days, texts
// through the code page and full names, each in the forms an engine may hand back.
#include "core/data/recordset.h"
#include "core/testing/case_rows.h"
#include "core/values/csv_writer.h"
#include "time/export/time_export_row.h"

#include <QDateTime>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace quorvane::timesheets
{
namespace
{

using core::FieldValue;
using core::Recordset;

// A stored value: UTF-8 bytes exactly as an engine hands them back, or any other value.
struct Stored {
    const char* utf8 = nullptr;
    FieldValue other = FieldValue::null();
};

void append(Recordset& rs, const Stored& v)
{
    if (v.utf8)
        rs.appendUtf8(v.utf8, std::strlen(v.utf8));
    else
        rs.appendValue(v.other);
}

struct ValueRow {
    const char* name;
    Stored stored;
    const char* expected; // the bytes of the file, quotes included
    friend void PrintTo(const ValueRow& row, std::ostream* os) { *os << row.name; }
};

// The bytes that one write of the row makes of a stored value.
std::string written(const Stored& v, const std::function<void(TimeExportRow&)>& write)
{
    Recordset rs(QStringList{QStringLiteral("V")});
    append(rs, v);
    core::CsvWriter file;
    TimeExportRow r(rs, file);
    r.setRow(0);
    write(r);
    return file.bytes().toStdString();
}

class TimeExportRowDays : public ::testing::TestWithParam<ValueRow>
{
};

TEST_P(TimeExportRowDays, WritesTheDayOrBlank)
{
    EXPECT_EQ(written(GetParam().stored, [](TimeExportRow& r) { r.day(0); }), GetParam().expected);
}

const ValueRow kDays[] = {
    {"Day", {"2024-01-07"}, "\"2024-01-07\""},
    {"DayAndTime", {"2024-01-07 13:05:09"}, "\"2024-01-07\""},
    {"BlankDay", {"1900-01-01"}, "\"\""},
    {"BlankDayAtMidnight", {"1900-01-01 00:00:00"}, "\"\""},
    {"BlankDayWithATime", {"1900-01-01 08:00:00"}, "\"1900-01-01\""},
    {"ZeroDay", {"1899-12-30"}, "\"\""},
    {"NoSuchDay", {"2024-02-30"}, "\"\""},
    {"NoSuchHour", {"2024-01-07 24:00:00"}, "\"\""},
    {"NotADate", {"soon"}, "\"\""},
    {"EmptyText", {""}, "\"\""},
    {"Null", {}, "\"\""},
    {"DateTimeValue",
     {nullptr, FieldValue(QDateTime(QDate(2024, 3, 1), QTime(10, 0)))},
     "\"2024-03-01\""},
};
QUORVANE_CASE_ROWS(TimeExportRowDays, kDays);

class TimeExportRowTexts : public ::testing::TestWithParam<ValueRow>
{
};

TEST_P(TimeExportRowTexts, WritesTheCodePageBytes)
{
    EXPECT_EQ(written(GetParam().stored, [](TimeExportRow& r) { r.text(0); }), GetParam().expected);
}

const ValueRow kTexts[] = {
    {"AccentsQuotesAndCommas",
     {"Zo\xC3\xA9 \"B\", d'\xC3\xA9t\xC3\xA9"},
     "\"Zo\xE9 \"\"B\"\", d'\xE9t\xE9\""},
    {"LineBreak", {"a\r\nb"}, "\"a\r\nb\""},
    {"Euro", {"\xE2\x82\xAC"}, "\"\x80\""},
    {"OutsideTheCodePage", {"\xE6\xBC\xA2"}, "\"?\""},
    {"BeyondTheFirstPlane", {"\xF0\x9F\x98\x80"}, "\"?\""},
    // The two halves of one character, each in its own three-byte form, are one character.
    {"PairInThreeByteForms", {"\xED\xA0\xBD\xED\xB8\x80"}, "\"?\""},
    {"LoneHalf", {"a\xED\xA0\x80"}, "\"a?\""},
    {"ByteNoWriterMakes", {"\xFF"}, "\"?\""},
    {"Null", {}, "\"\""},
    {"NumberInATextColumn", {nullptr, FieldValue(42)}, "\"42\""},
};
QUORVANE_CASE_ROWS(TimeExportRowTexts, kTexts);

struct NameRow {
    const char* name;
    Stored first;
    Stored last;
    const char* expected;
    friend void PrintTo(const NameRow& row, std::ostream* os) { *os << row.name; }
};

class TimeExportRowNames : public ::testing::TestWithParam<NameRow>
{
};

TEST_P(TimeExportRowNames, JoinsWithOneBlankAndTrims)
{
    Recordset rs(QStringList{QStringLiteral("First"), QStringLiteral("Last")});
    append(rs, GetParam().first);
    append(rs, GetParam().last);
    core::CsvWriter file;
    TimeExportRow r(rs, file);
    r.setRow(0);
    r.fullName(0, 1);
    EXPECT_EQ(file.bytes().toStdString(), GetParam().expected);
}

const NameRow kNames[] = {
    {"Both", {"Zo\xC3\xA9"}, {"O'Neil"}, "\"Zo\xE9 O'Neil\""},
    {"NoFirstName", {}, {"Roy"}, "\"Roy\""},
    {"NoLastName", {"Ann"}, {}, "\"Ann\""},
    {"Neither", {}, {}, "\"\""},
    {"WhiteSpaceAround", {"  Ann\t"}, {" Roy\r\n"}, "\"Ann\t  Roy\""},
    {"NoBreakSpacesAround",
     {"\xC2\xA0"
      "Ann"},
     {"Roy\xC2\xA0"},
     "\"Ann Roy\""},
    {"AccentAtBothEnds", {"\xC3\x89mile"}, {"Ren\xC3\xA9"}, "\"\xC9mile Ren\xE9\""},
};
QUORVANE_CASE_ROWS(TimeExportRowNames, kNames);

} // namespace
} // namespace quorvane::timesheets
