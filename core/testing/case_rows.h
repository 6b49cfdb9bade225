// Tables of cases as named rows: each row runs as a test of its own and reports by its name
// ("Suite.Test/RowName"), so a failing row says which one it is and the others still run.
//
//   struct DateRow {
//       const char* name;
//       FieldValue typed;
//       const char* expected;
//       // What a failure prints of the row (else GoogleTest prints its bytes).
//       friend void PrintTo(const DateRow& row, std::ostream* os) { *os << row.name; }
//   };
//   const DateRow kDateRows[] = {{"MonthAndDay", "0315", "2025-03-15"}, ...};
//   class NormalizeDateRows : public ::testing::TestWithParam<DateRow> {};
//   TEST_P(NormalizeDateRows, Expands) { EXPECT_EQ(NormalizeDate(GetParam().typed), ...); }
//   QUORVANE_CASE_ROWS(NormalizeDateRows, kDateRows);
//
// A row's name is its `name` member; characters other than letters, digits and "_" become
// "_", and a row without a name is called by its place in the table.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <string>

namespace quorvane::testing
{

inline std::string CaseRowName(const QString& name, size_t index)
{
    std::string out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain =
            (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_';
        out += plain ? char(u) : '_';
    }
    return out.empty() ? "row" + std::to_string(index) : out;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for rows with a `name` member.
struct NameOfRow {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const
    {
        return CaseRowName(QString(info.param.name), info.index);
    }
};

} // namespace quorvane::testing

// Runs every TEST_P of `suite` once per row of `rows` (an array or container), named by row.
#define QUORVANE_CASE_ROWS(suite, rows)                                                            \
    INSTANTIATE_TEST_SUITE_P(Rows, suite, ::testing::ValuesIn(rows),                               \
                             ::quorvane::testing::NameOfRow())
