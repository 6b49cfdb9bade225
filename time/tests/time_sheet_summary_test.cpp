// The summary's dates, refund bits and the exact tax split of refund lines, without a database.
#include "core/testing/case_rows.h"
#include "time/sheets/expense_cheque.h"
#include "time/summary/refund_chart.h"
#include "time/summary/time_sheet_summary_query.h"

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;
using core::Money;

namespace
{

// Checks the parts of the summary that work on values alone: its dates, the search pattern for
// viewer names, the refund flags and the tax split of a cheque line. Rows are built in memory as
// Recordsets with just the columns the functions read, so neither a database nor a session is
// needed. Amounts are compared in whole cents, which keeps floating-point error out of the
// expectations.
struct SundayRow {
    const char* name;
    QDate today;
    QDate expected;
    friend void PrintTo(const SundayRow& row, std::ostream* os) { *os << row.name; }
};
// The date goes back to its own Sunday and then seven days more. Wednesday 16 June 2004 goes to
// the 13th, then the 6th; Sunday the 20th is its own Sunday and gives the 13th.
const SundayRow kSundayRows[] = {
    {"Wednesday", QDate(2004, 6, 16), QDate(2004, 6, 6)},
    {"Sunday", QDate(2004, 6, 13), QDate(2004, 6, 6)},
    {"Saturday", QDate(2004, 6, 19), QDate(2004, 6, 6)},
    {"NextSunday", QDate(2004, 6, 20), QDate(2004, 6, 13)},
};
class DefaultStartRows : public ::testing::TestWithParam<SundayRow>
{
};
TEST_P(DefaultStartRows, IsTheSundayOfThePreviousWeek)
{
    EXPECT_EQ(DefaultSummaryStart(GetParam().today), GetParam().expected);
}
QUORVANE_CASE_ROWS(DefaultStartRows, kSundayRows);

// 2 January 2000 is the first Sunday of that year. Steps of seven days can stop up to six days
// short of 15 December 2046, hence the bound of the 9th.
TEST(SummaryStartDates, RunFrom2000EverySeventhDayToTwentyYearsAhead)
{
    const QStringList dates = SummaryStartDates(QDate(2026, 12, 15));
    EXPECT_EQ(dates.first(), "2000-01-02");
    EXPECT_EQ(dates.at(1), "2000-01-09");
    EXPECT_GE(QDate::fromString(dates.last(), "yyyy-MM-dd"), QDate(2046, 12, 9));
    // The default start must be one of the listed dates; here it is Sunday 6 December 2026.
    EXPECT_TRUE(dates.contains(DefaultSummaryStart(QDate(2026, 12, 15)).toString("yyyy-MM-dd")));
}

// The name is trimmed, upper-cased and set between blanks, so "% $BOB %" does not match " $BOBBY
// ". An exclamation mark escapes %, _ and itself: "5%!" becomes "5!%!!".
TEST(SummaryWordPattern, TakesPercentAndUnderscoreAsCharacters)
{
    EXPECT_EQ(TimeSheetSummaryQuery::wordPattern(" $bob "), "% $BOB %");
    EXPECT_EQ(TimeSheetSummaryQuery::wordPattern("B_B"), "% B!_B %");
    EXPECT_EQ(TimeSheetSummaryQuery::wordPattern("5%!"), "% 5!%!! %");
}

struct BitsRow {
    const char* name;
    const char* profile;
    bool atApproval;
    bool atAuthorization;
    friend void PrintTo(const BitsRow& row, std::ostream* os) { *os << row.name; }
};
// In ASCII these characters lie 4, 8 and 12 places above the blank, so the comma, 4 + 8, carries
// both flags.
const BitsRow kBitsRows[] = {
    {"Dollar", "$", true, false},
    {"Parenthesis", "(", false, true},
    {"Comma", ",", true, true},
    {"Blank", " ", false, false},
};
class RefundRows : public ::testing::TestWithParam<BitsRow>
{
};
TEST_P(RefundRows, FollowTheOwnersProfileCharacter)
{
    core::Recordset rows(QStringList{"Total_Amount", "Permissions"});
    // Seven characters come first, which makes the profile the eighth.
    rows.appendRow({FieldValue(50.0), FieldValue(QStringLiteral("1100000") +
                                                 QString::fromLatin1(GetParam().profile))});
    EXPECT_EQ(RefundOf(rows, 0, ToApprove).cents(), GetParam().atApproval ? 5000 : 0);
    EXPECT_EQ(RefundOf(rows, 0, ToAuthorize).cents(), GetParam().atAuthorization ? 5000 : 0);
    // The list of signed sheets counts no refund, whatever the profile.
    EXPECT_EQ(CountSummary(rows, HaveSigned).expenseTotal.cents(), 0);
}
QUORVANE_CASE_ROWS(RefundRows, kBitsRows);

// A text too short to have an eighth character counts as no refund, just like null.
TEST(RefundBits, ANullOrShortRightsTextHasNone)
{
    EXPECT_EQ(RefundBits(FieldValue::null()), 0);
    EXPECT_EQ(RefundBits(FieldValue("11")), 0);
}

// Expected values are in cents. A rate is text as stored in the chart, and tax1 and tax2 say
// whether the expense names that tax's account.
struct TaxRow {
    const char* name;
    double gross;
    const char* rate1;
    const char* rate2;
    bool tax1;
    bool tax2;
    qint64 expectTax2, expectTax1, expectNet;
    friend void PrintTo(const TaxRow& row, std::ostream* os) { *os << row.name; }
};
const TaxRow kTaxRows[] = {
    {"BothTaxes", 100.00, "5", "7.5", true, true, 698, 443, 8859},
    {"BothTaxesOtherAmount", 114.98, "5", "7,5", true, true, 802, 509, 10187},
    {"FirstTaxAlone", 105.00, "5", "7.5", true, false, 0, 500, 10000},
    {"RateWithoutAccount", 100.00, "", "", true, true, 0, 0, 10000},
    {"UnreadableRate", 100.00, "abc", "abc", true, true, 0, 0, 10000},
    {"HalfUp", 0.09, "", "20", false, true, 2, 0, 7},
    {"HalfUpLarger", 2.01, "", "20", false, true, 34, 0, 167},
    {"HalfAwayBelowZero", -2.01, "", "20", false, true, -34, 0, -167},
};
class TaxSplitRows : public ::testing::TestWithParam<TaxRow>
{
};
TEST_P(TaxSplitRows, SplitExactlyToTheCent)
{
    const TaxRow& t = GetParam();
    core::Recordset accounts(QStringList{"PosteGL", "Description", "Code", "GL_CAP"});
    accounts.appendRow(
        {FieldValue("1010"), FieldValue("Banque"), FieldValue("BAN"), FieldValue("")});
    // The code is in lower case here and upper case below; both must be recognised as taxes.
    accounts.appendRow({FieldValue("2310"), FieldValue("TPS"), FieldValue("tax1"),
                        FieldValue(QString::fromLatin1(t.rate1))});
    accounts.appendRow({FieldValue("2320"), FieldValue("TVQ"), FieldValue("TAX2"),
                        FieldValue(QString::fromLatin1(t.rate2))});
    const RefundChart chart = RefundChart::fromRows(accounts);
    EXPECT_EQ(chart.bankAccount, "1010");
    core::Recordset week(QStringList{"ScheduledTime", "Amount", "Tax1GLaccount", "Tax2GLaccount",
                                     "TaskGLAccountExpense", "ClientNumber", "ActivityNumber",
                                     "ActivityName", "Description", "PeriodStart"});
    week.appendRow(
        {FieldValue(0), FieldValue(t.gross), t.tax1 ? FieldValue("2310") : FieldValue::null(),
         t.tax2 ? FieldValue("2320") : FieldValue::null(), FieldValue("5300"), FieldValue(""),
         FieldValue("A1"), FieldValue("Frais"), FieldValue(""), FieldValue("2026-06-07")});
    const ChequePlan plan =
        PlanCheque(week, chart.tax1, chart.tax2, chart.accountNames, NegativeLines::Keep);
    ASSERT_EQ(plan.lines.size(), 1);
    EXPECT_EQ(plan.lines[0].tax2.cents(), t.expectTax2);
    EXPECT_EQ(plan.lines[0].tax1.cents(), t.expectTax1);
    EXPECT_EQ(plan.lines[0].debit.cents(), t.expectNet);
    // The total stays the full gross, so rounding may shift cents between the three parts but not
    // lose any.
    EXPECT_EQ(plan.total, Money::fromDouble(t.gross));
}
QUORVANE_CASE_ROWS(TaxSplitRows, kTaxRows);

} // namespace
