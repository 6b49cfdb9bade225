// The amounts of a time entry's line: exact products of the entry's copied factors, each pair of
// selected amounts chosen by its own flag, and the person's restricted copies withheld from a
// user without the user-administration right.
#include "core/data/recordset.h"
#include "core/testing/case_rows.h"
#include "core/values/rights_string.h"
#include "core/values/session_state.h"
#include "time/export/time_export.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace quorvane::timesheets
{
namespace
{

using core::FieldValue;

// The values of one line of the file, quotes taken off (a doubled quote read back as one).
QStringList fields(const QByteArray& line)
{
    // Walks the bytes once, with quoted telling whether the current byte lies inside quotes.
    // Commas and line ends count as separators only outside them, so a value that holds a comma
    // stays whole.
    QStringList out;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A quote inside a quoted value needs a look at the next byte: two in a row are one
            // literal quote and both are consumed, while a single one closes the value. The size
            // check keeps the look-ahead within the line.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                current += QLatin1Char('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                current += QLatin1Char(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            out << current;
            current.clear();
        } else if (c != '\r' && c != '\n') {
            current += QLatin1Char(c);
        }
    }
    // The last value has no comma after it, so it is added here. A line with 63 separating commas
    // thus gives 64 values, and an empty line gives one empty value.
    out << current;
    return out;
}

// One case: the factors of an entry that vary, and the texts expected in the file. The duration
// and the prices are the same for every case and are set in the test body.
struct AmountRow {
    const char* name;
    bool administrator;
    FieldValue overtime;
    FieldValue rate;
    FieldValue billable;
    FieldValue personRates;  // ContactYesNo2
    FieldValue personPrices; // ContactYesNo3
    // Columns 53 to 64 of the file, then 33 to 36 and 44, 45.
    QStringList amounts;
    // ContactDollar3 to ContactDollar6 and then the two flags, as the file shows them. A set flag
    // is expected as -1 whatever non-zero number was stored, and all six read as zero for a user
    // without the right.
    QStringList copies;
    friend void PrintTo(const AmountRow& row, std::ostream* os) { *os << row.name; }
};

// 7.5 h; buy 40, internal 20, sell 55.5; the person's cost 30, internal 25, sell 60.
const AmountRow kAmountRows[] = {
    {"Regular",
     true,
     0,
     1.0,
     1,
     0,
     0,
     {"300.00", "0.00", "150.00", "416.25", "225.00", "0.00", "187.50", "450.00", "300.00", "0.00",
      "150.00", "416.25"},
     {"30.00", "0.00", "25.00", "60.00", "0", "0"}},
    {"OvertimeAtOneAndAHalf",
     true,
     1,
     1.5,
     1,
     0,
     0,
     {"0.00", "450.00", "150.00", "416.25", "0.00", "337.50", "187.50", "450.00", "0.00", "450.00",
      "150.00", "416.25"},
     {"30.00", "0.00", "25.00", "60.00", "0", "0"}},
    {"OvertimeFlagOtherThanOne",
     true,
     -1,
     2.0,
     1,
     0,
     0,
     {"0.00", "600.00", "150.00", "416.25", "0.00", "450.00", "187.50", "450.00", "0.00", "600.00",
      "150.00", "416.25"},
     {"30.00", "0.00", "25.00", "60.00", "0", "0"}},
    {"NonBillable",
     true,
     0,
     1.0,
     0,
     0,
     0,
     {"300.00", "0.00", "150.00", "0.00", "225.00", "0.00", "187.50", "0.00", "300.00", "0.00",
      "150.00", "0.00"},
     {"30.00", "0.00", "25.00", "60.00", "0", "0"}},
    {"PersonRatesChooseTheTimePair",
     true,
     0,
     1.0,
     1,
     1,
     0,
     {"300.00", "0.00", "150.00", "416.25", "225.00", "0.00", "187.50", "450.00", "225.00", "0.00",
      "150.00", "416.25"},
     {"30.00", "0.00", "25.00", "60.00", "-1", "0"}},
    {"PersonPricesChooseTheOtherPair",
     true,
     0,
     1.0,
     1,
     0,
     1,
     {"300.00", "0.00", "150.00", "416.25", "225.00", "0.00", "187.50", "450.00", "300.00", "0.00",
      "187.50", "450.00"},
     {"30.00", "0.00", "25.00", "60.00", "0", "-1"}},
    {"NullRateMakesTheOvertimeAmountZero",
     true,
     1,
     FieldValue::null(),
     1,
     0,
     0,
     {"0.00", "0.00", "150.00", "416.25", "0.00", "0.00", "187.50", "450.00", "0.00", "0.00",
      "150.00", "416.25"},
     {"30.00", "0.00", "25.00", "60.00", "0", "0"}},
    {"WithoutTheRightThePersonsCopiesAreWithheld",
     false,
     0,
     1.0,
     1,
     1,
     1,
     {"300.00", "0.00", "150.00", "416.25", "0.00", "0.00", "0.00", "0.00", "300.00", "0.00",
      "150.00", "416.25"},
     {"0.00", "0.00", "0.00", "0.00", "0", "0"}},
};

class TimeWorkedAmounts : public ::testing::TestWithParam<AmountRow>
{
};

// The twelve amounts are four from the task's prices, four from the person's and four selected
// ones. With 7.5 h, buying at 40 gives 300.00 and the person's cost of 30 gives 225.00; at an
// overtime rate of 1.5 they move to the overtime columns as 450.00 and 337.50. The internal and
// sell amounts take no overtime rate.
TEST_P(TimeWorkedAmounts, AreExactProductsChosenByTheirFlags)
{
    const AmountRow& row = GetParam();
    core::SessionState session;
    session.UiLanguage = QStringLiteral("FRENCH");
    // The two strings differ in one digit, so the withheld columns of the last case follow from
    // that right and from nothing else in the session.
    session.UserPermissions = core::PadPermissions(
        row.administrator ? QStringLiteral("0000100000") : QStringLiteral("0000000000"));
    // The row as the statement reads it; what the entry does not give is null.
    const QList<std::pair<QString, FieldValue>> given = {{"ActivityNumber", "P100"},
                                                         {"ActivityDuration", 7.5},
                                                         {"ActivityMinutes", 450},
                                                         {"Overtime", row.overtime},
                                                         {"OvertimeRate", row.rate},
                                                         {"TaskBillable", row.billable},
                                                         {"TaskPriceBuy", 40},
                                                         {"TaskPriceInternal", 20},
                                                         {"TaskPriceSell", 55.5},
                                                         {"ContactDollar3", 30},
                                                         {"ContactDollar5", 25},
                                                         {"ContactDollar6", 60},
                                                         {"ContactYesNo2", row.personRates},
                                                         {"ContactYesNo3", row.personPrices}};
    // These 36 names and the 14 given above make up the 50 columns of the real statement. Their
    // order differs from the statement's, which does no harm because timeWorkedFile finds its
    // columns by name.
    QStringList columns = {"Actif",
                           "eNoOrganisme",
                           "UserID",
                           "eSexe",
                           "eFirstName",
                           "eContactName",
                           "ActivityType",
                           "ActivityName",
                           "Succursale",
                           "GroupClientNumber",
                           "ContactNumber",
                           "PeriodStart",
                           "ActivityWeekDay",
                           "ActivityDateTime",
                           "Billed",
                           "ScheduledTime",
                           "BillNumber",
                           "BillReference",
                           "Signed",
                           "Date_Signed",
                           "Approved",
                           "Rejected",
                           "Date_Reviewed",
                           "Amount",
                           "ContactDollar1",
                           "ContactDollar2",
                           "ContactDollar4",
                           "TaskBudgetBuy",
                           "TaskBudgetInternal",
                           "TaskBudgetSell",
                           "ContactYesNo1",
                           "TaskFixedPrice",
                           "TaskGLAccountExpense",
                           "TaskGLaccountBuy",
                           "TaskGLaccountInternal",
                           "TaskGLaccountSell"};
    // Starts with one null for each name listed so far. The loop then adds a name and its value
    // together, which keeps both lists the same length and in step.
    std::vector<FieldValue> values(columns.size(), FieldValue::null());
    for (const auto& [column, value] : given) {
        columns << column;
        values.push_back(value);
    }
    core::Recordset rs(columns);
    rs.appendRow(values);
    // The period has no effect on this test: it limits the statement, while timeWorkedFile writes
    // whatever rows it is handed.
    const TimeExport writers(session, {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    // The header, the one entry and the empty rest after the final line feed make three parts.
    // Splitting on line feeds works because no value of this row contains one.
    const QList<QByteArray> lines = writers.timeWorkedFile(rs).bytes().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QStringList line = fields(lines[1]);
    // Stops the test if a column was added or lost, since the positions below would then point at
    // other values or past the end.
    ASSERT_EQ(line.size(), 64);
    // Positions count from zero here, so 52 is column 53, and 32 and 43 are columns 33 and 44.
    EXPECT_EQ(line.mid(52, 12), row.amounts);
    EXPECT_EQ(line.mid(32, 4) + line.mid(43, 2), row.copies);
    // The bare amount and its copy in column 48 stay together.
    EXPECT_EQ(line[29], line[47]);
}

QUORVANE_CASE_ROWS(TimeWorkedAmounts, kAmountRows);

} // namespace
} // namespace quorvane::timesheets
