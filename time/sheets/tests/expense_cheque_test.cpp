// The refund cheque's taxes and lines against hand-computed values, and the week's totals.
#include "core/data/recordset.h"
#include "core/testing/case_rows.h"
#include "time/sheets/expense_cheque.h"
#include "time/sheets/period_totals.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace quorvane::timesheets;
using quorvane::core::FieldValue;
using quorvane::core::Money;
using quorvane::core::Recordset;

namespace
{

// One expense entry with its rates and the expected split. In each row the debit and both taxes
// must add up to the gross cents.
struct TaxRow {
    const char* name;
    qint64 grossCents;
    // Kept as text so that the rows also exercise the parsing, with a point and with a comma.
    const char* rate1; // percent as the chart stores it
    const char* rate2;
    // These choose whether the entry has a tax account; a rate alone takes no tax, as the NoTax
    // row shows.
    bool tax1;
    bool tax2;
    qint64 tax1Cents;
    qint64 tax2Cents;
    qint64 debitCents;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const TaxRow& row, std::ostream* os) { *os << row.name; }
};

const TaxRow kTaxRows[] = {
    // 114.98 × 0.075 / 1.075 = 8.0219 → 8.02; (114.98 − 8.02) × 0.05 / 1.05 = 5.0933 → 5.09.
    {"BothTaxes", 11498, "5", "7.5", true, true, 509, 802, 10187},
    // 100 × 0.075 / 1.075 = 6.9767 → 6.98; 93.02 × 0.05 / 1.05 = 4.4295 → 4.43.
    {"BothTaxesRound", 10000, "5", "7,5", true, true, 443, 698, 8859},
    {"NoTax", 2500, "5", "7.5", false, false, 0, 0, 2500},
    // 100 × 0.075 / 1.075 from the gross amount alone.
    {"SecondTaxOnly", 10000, "5", "7.5", false, true, 0, 698, 9302},
    // 100 × 0.05 / 1.05 = 4.7619 → 4.76.
    {"FirstTaxOnly", 10000, "5", "7.5", true, false, 476, 0, 9524},
    // 0.04 × 0.6 / 1.6 = 0.015 exactly: half a cent, away from zero (binary floating point
    // holds 0.01499999… and would give 0.01).
    {"HalfCentGoesUp", 4, "60", "0", true, false, 2, 0, 2},
    // 0.12 × 0.6 / 1.6 = 0.045 exactly → 0.05.
    {"AnotherHalfCent", 12, "60", "0", true, false, 5, 0, 7},
    // 1.00 × 9.975 / 109.975 = 0.09070… → 0.09.
    {"FineRate", 100, "9.975", "0", true, false, 9, 0, 91},
};

class ChequeTaxRows : public ::testing::TestWithParam<TaxRow>
{
};

// One set of columns serves both the cheque and the totals tests. The order must match the values
// in addRow, which are given by position.
Recordset weekRows()
{
    return Recordset(QStringList{"ScheduledTime", "Amount", "Tax1GLaccount", "Tax2GLaccount",
                                 "TaskGLAccountExpense", "ClientNumber", "ActivityNumber",
                                 "ActivityName", "Description", "PeriodStart", "ActivityMinutes",
                                 "Overtime", "OvertimeRate", "ActivityDate", "ActivityType"});
}

// The defaults describe a regular project entry with no minutes, so cheque tests need only the
// amount and the tax flags. A false flag writes a null account, which is what PlanCheque tests to
// leave that tax out.
void addRow(Recordset& rs, int scheduled, FieldValue amount, bool tax1, bool tax2,
            const char* date = "2026-06-16", double minutes = 0, int overtime = 0, double rate = 1,
            const char* type = "Projet", const char* number = "GP00001")
{
    rs.appendRow({FieldValue(scheduled), amount, tax1 ? FieldValue("2310") : FieldValue::null(),
                  tax2 ? FieldValue("2320") : FieldValue::null(), FieldValue("5300"),
                  FieldValue("ACME Client C1"), FieldValue(number), FieldValue("Chantier"),
                  FieldValue("Repas d'affaires"), FieldValue("2026-06-14"), FieldValue(minutes),
                  FieldValue(overtime), FieldValue(rate), FieldValue(date), FieldValue(type)});
}

// Runs once for each row of the table, sending a single entry through parsing, both taxes and the
// remainder.
TEST_P(ChequeTaxRows, TakeTheTaxesOutOfTheAmount)
{
    const TaxRow& row = GetParam();
    Recordset rs = weekRows();
    addRow(rs, 0, Money::fromCents(row.grossCents).toFieldValue(), row.tax1, row.tax2);
    const ChequePlan plan =
        PlanCheque(rs, TaxRate::fromPercentText(row.rate1), TaxRate::fromPercentText(row.rate2),
                   {{QStringLiteral("5300"), QStringLiteral("Frais de déplacement")}});
    // An ASSERT, since the checks below index the first line and must not run on an empty list.
    ASSERT_EQ(plan.lines.size(), 1);
    EXPECT_EQ(plan.lines[0].tax1.cents(), row.tax1Cents);
    EXPECT_EQ(plan.lines[0].tax2.cents(), row.tax2Cents);
    EXPECT_EQ(plan.lines[0].debit.cents(), row.debitCents);
    // The total is the gross amount: splitting off taxes changes the accounts charged, not what
    // the payee receives.
    EXPECT_EQ(plan.total.cents(), row.grossCents);
}

QUORVANE_CASE_ROWS(ChequeTaxRows, kTaxRows);

// Of five entries two remain, 40.00 and "2,50" written as text with a comma, which makes 4250
// cents. The negative one is dropped by the default NegativeLines::Skip, the null one for having
// no amount and the planned one for its schedule mark.
TEST(ExpenseCheque, OnlyExpensesAboveZeroOutsideTheScheduleArePaid)
{
    Recordset rs = weekRows();
    addRow(rs, 0, FieldValue(40.0), false, false);
    addRow(rs, 0, FieldValue(-15.0), false, false);
    addRow(rs, 0, FieldValue::null(), false, false);
    addRow(rs, 1, FieldValue(99.0), false, false); // a planned expense is no expense
    addRow(rs, 0, FieldValue("2,50"), false, false);
    // A default TaxRate is zero, and these rows have no tax accounts either, so no tax can affect
    // the total.
    const ChequePlan plan = PlanCheque(rs, TaxRate(), TaxRate(), {});
    ASSERT_EQ(plan.lines.size(), 2);
    EXPECT_EQ(plan.total, Money::fromCents(4250));
    EXPECT_EQ(plan.periodStart, "2026-06-14");
    EXPECT_EQ(plan.lines[0].description, "Repas d'affaires");
}

// The only entry is negative and skipped, which leaves no lines and a zero total.
TEST(ExpenseCheque, AWeekWithoutExpensesMakesNoCheque)
{
    Recordset rs = weekRows();
    addRow(rs, 0, FieldValue(-5.0), false, false);
    EXPECT_TRUE(PlanCheque(rs, TaxRate(), TaxRate(), {}).isEmpty());
}

TEST(ExpenseCheque, ReasonFollowsThePayeesLanguage)
{
    // The payee's language wins over the user's in both directions: English for a French user
    // here, French for an English user next.
    EXPECT_EQ(ChequeReason("Anglais", true, "2026-06-14"), "Expenses - Week of 2026-06-14");
    EXPECT_EQ(ChequeReason(QString::fromUtf8("Français"), false, "2026-06-14"),
              QString::fromUtf8("Dépenses - Semaine du 2026-06-14"));
    // With no language on the card, the user's choice decides.
    EXPECT_EQ(ChequeReason("", false, "2026-06-14"), "Expenses - Week of 2026-06-14");
    // Without a first name no leading blank may appear.
    Payee p;
    p.familyName = "Tremblay";
    EXPECT_EQ(p.displayName(), "Tremblay");
}

// The week starts on Sunday 2026-06-14, so Monday the 15th falls in slot 2 and Thursday the 18th
// in slot 5. The rows mix regular time, overtime, administrative kinds and one schedule row.
TEST(PeriodTotals, CountTheWeekByKind)
{
    Recordset rs = weekRows();
    addRow(rs, 0, FieldValue(10.0), false, false, "2026-06-15", 450, 0, 1, "Projet", "GP00001");
    addRow(rs, 0, FieldValue(0.0), false, false, "2026-06-16", 45, 1, 2, "Projet", "GP00001");
    // Overtime and administrative at once: 60 × 1.5 = 90 goes to Wednesday's overtime, while kind
    // 1 receives the plain 60 minutes.
    addRow(rs, 0, FieldValue(0.0), false, false, "2026-06-17", 60, 1, 1.5, "Administration",
           "A0001");
    addRow(rs, 0, FieldValue(0.0), false, false, "2026-06-18", 30, 0, 1, "Administration", "A0008");
    // A0009 is outside the known kinds, so its 20 minutes count as regular time but in no kind
    // slot.
    addRow(rs, 0, FieldValue(0.0), false, false, "2026-06-18", 20, 0, 1, "Administration", "A0009");
    addRow(rs, 0, FieldValue(-2.5), false, false, "2026-06-19", 15, 0, 1, "Projet", "A0004");
    // The 600 minutes and 99.00 of this schedule row must appear in none of the totals below.
    addRow(rs, 1, FieldValue(99.0), false, false, "2026-06-19", 600, 0, 1, "Projet", "GP1");
    const PeriodTotals t = CountPeriod(rs);
    // Unweighted minutes of the six real entries: 450 + 45 + 60 + 30 + 20 + 15 = 620. Without the
    // 105 of overtime, 515 regular minutes remain.
    EXPECT_DOUBLE_EQ(t.allMinutes, 620);
    EXPECT_DOUBLE_EQ(t.regular, 515);
    EXPECT_DOUBLE_EQ(t.overtimeDue, 180); // 45 × 2 + 60 × 1.5
    EXPECT_DOUBLE_EQ(t.dayRegular[2], 450);
    EXPECT_DOUBLE_EQ(t.dayOvertime[3], 90);
    EXPECT_DOUBLE_EQ(t.dayOvertime[4], 90);
    EXPECT_DOUBLE_EQ(t.adminKind[1], 60);
    EXPECT_DOUBLE_EQ(t.adminKind[0], 30);
    EXPECT_DOUBLE_EQ(t.adminKind[4], 0); // not an administrative activity
    // 10.00 less the 2.50 given back; unlike the cheque's default, the totals keep negative
    // amounts.
    EXPECT_EQ(t.expenses, Money::fromCents(750));
    // The 18th has two entries, 30 and 20 minutes.
    EXPECT_DOUBLE_EQ(t.monthDay[18], 50);
    // Whole minutes must survive the way to hours and minutes and back unchanged.
    const SheetTotals shown = ShownSheetTotals(t);
    EXPECT_EQ(shown.regular, 515);
    EXPECT_EQ(shown.overtime, 180);
    EXPECT_EQ(shown.dayRegular[5], 50);
}

// Pins down the difference from CountPeriod: the planned 5.00 counts, but its 60 minutes do not,
// so regular stays 0. Overtime keeps the 90 minutes worked, and the due figure is 90 × 1.5 = 135.
TEST(PeriodTotals, TheDayCountsScheduleRowsInTheExpensesOnly)
{
    Recordset rs = weekRows();
    addRow(rs, 0, FieldValue(0.0), false, false, "2026-06-16", 90, 1, 1.5);
    addRow(rs, 1, FieldValue(5.0), false, false, "2026-06-16", 60, 0, 1);
    const DayTotals d = CountDay(rs);
    EXPECT_DOUBLE_EQ(d.regular, 0);
    EXPECT_DOUBLE_EQ(d.overtime, 90);
    EXPECT_DOUBLE_EQ(d.overtimeDue, 135);
    EXPECT_EQ(d.expenses, Money::fromCents(500));
}

} // namespace
