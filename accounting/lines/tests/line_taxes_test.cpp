// The line amounts of the document editors: taxes forward from the amount before taxes,
// backward from a typed total, the unit price from the amount, all exact.
#include "accounting/lines/line_taxes.h"
#include "core/testing/case_rows.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::accounting;
using core::Money;

namespace
{

// The rates are percentages as typed, "5" meaning 5 percent, with either a point or a comma. The
// remaining two strings are left empty because no calculation here reads them.
SalesTaxes Rates(const char* p1, const char* p2)
{
    return SalesTaxes{LineDecimal::fromText(QString::fromLatin1(p1)),
                      LineDecimal::fromText(QString::fromLatin1(p2)), QString(), QString()};
}

struct ForwardRow {
    const char* name;
    const char* p1;
    const char* p2;
    const char* amount;
    bool t1, t2;
    qint64 tax1, tax2, total; // cents
    friend void PrintTo(const ForwardRow& r, std::ostream* os) { *os << r.name; }
};
// The second tax is taken on the amount plus the first: 5% of 100.00 is 5.00, 10% of 105.00 is
// 10.50, total 115.50. With the first tax unticked the base is the amount alone, giving 10.00.
// Halves of a cent round away from zero: 5% of 0.10 is 0.005, so 0.01, and -0.10 gives -0.01.
const ForwardRow kForwardRows[] = {
    {"FiveAndTenOn100", "5", "10", "100", true, true, 500, 1050, 11550},
    {"HalfCentUp", "5", "0", "0.10", true, false, 1, 0, 11},
    {"OneAndAHalfCentUp", "5", "0", "0,30", true, false, 2, 0, 32},
    {"NegativeHalfCentAwayFromZero", "5", "0", "-0.10", true, false, -1, 0, -11},
    {"QuebecRateCommaTyped", "5", "9,975", "100", true, true, 500, 1047, 11547},
    {"FirstUntickedSecondOnAmountAlone", "5", "10", "100", false, true, 0, 1000, 11000},
    {"NegativeAmount", "5", "10", "-100", true, true, -500, -1050, -11550},
    {"EmptyAmount", "5", "10", "", true, true, 0, 0, 0},
};
class ForwardRows : public ::testing::TestWithParam<ForwardRow>
{
};
TEST_P(ForwardRows, TaxesAndTotal)
{
    const ForwardRow& r = GetParam();
    LineEditorValues v;
    v.amount = Money::fromText(QString::fromLatin1(r.amount));
    v.tax1Applies = r.t1;
    v.tax2Applies = r.t2;
    // Works in place: the amount and the two flags must be set before the call, which fills in the
    // taxes and the total.
    ComputeForward(v, Rates(r.p1, r.p2));
    EXPECT_EQ(v.tax1.cents(), r.tax1);
    EXPECT_EQ(v.tax2.cents(), r.tax2);
    EXPECT_EQ(v.lineTotal.cents(), r.total);
}
QUORVANE_CASE_ROWS(ForwardRows, kForwardRows);

struct BackwardRow {
    const char* name;
    const char* p1;
    const char* p2;
    qint64 total;
    bool t1, t2;
    qint64 tax1, tax2, amount;
    friend void PrintTo(const BackwardRow& r, std::ostream* os) { *os << r.name; }
};
// The second tax comes off first because it was added last: 115.50 / 1.10 leaves 105.00 and a tax
// of 10.50, then 105.00 / 1.05 leaves 100.00 and a tax of 5.00. In the row with -100 percent only
// the second tax is undone, 110.00 / 1.10.
const BackwardRow kBackwardRows[] = {
    {"FiveAndTenFrom115_50", "5", "10", 11550, true, true, 500, 1050, 10000},
    {"QuebecRatesFrom115_47", "5", "9.975", 11547, true, true, 500, 1047, 10000},
    {"OnlySecond", "5", "10", 11000, false, true, 0, 1000, 10000},
    {"NoTaxes", "5", "10", 1234, false, false, 0, 0, 1234},
    {"Negative", "5", "10", -11550, true, true, -500, -1050, -10000},
    // 1 + r = 0 would divide by zero: that tax is left at 0.00.
    {"MinusHundredPercentNoDivision", "-100", "10", 11000, true, true, 0, 1000, 10000},
};
class BackwardRows : public ::testing::TestWithParam<BackwardRow>
{
};
TEST_P(BackwardRows, TaxesAndAmount)
{
    const BackwardRow& r = GetParam();
    const BackwardAmounts b =
        ComputeBackward(Money::fromCents(r.total), r.t1, r.t2, Rates(r.p1, r.p2));
    EXPECT_EQ(b.tax1.cents(), r.tax1);
    EXPECT_EQ(b.tax2.cents(), r.tax2);
    EXPECT_EQ(b.amount.cents(), r.amount);
    // Whatever the rounding, the parts must rebuild the typed total to the cent.
    EXPECT_EQ((b.amount + b.tax1 + b.tax2).cents(), r.total);
}
QUORVANE_CASE_ROWS(BackwardRows, kBackwardRows);

TEST(LineTaxes, BackwardInvertsForwardOverARangeOfAmounts)
{
    // Rounding at the cent may move a cent between the amount and the taxes, never more, and
    // the three always add up to the total.
    const SalesTaxes taxes = Rates("5", "9.975");
    // Steps of 7 share no factor with 100, so the amounts run through every cent ending between
    // 0.01 and 200.00 without trying each amount.
    for (qint64 cents = 1; cents <= 20000; cents += 7) {
        LineEditorValues v;
        v.amount = Money::fromCents(cents);
        v.tax1Applies = v.tax2Applies = true;
        ComputeForward(v, taxes);
        const BackwardAmounts b = ComputeBackward(v.lineTotal, true, true, taxes);
        EXPECT_EQ(b.amount + b.tax1 + b.tax2, v.lineTotal);
        EXPECT_LE(std::abs(b.amount.cents() - cents), 1);
    }
}

struct PriceRow {
    const char* name;
    qint64 amountCents;
    const char* quantity;
    const char* text;
    friend void PrintTo(const PriceRow& r, std::ostream* os) { *os << r.name; }
};
// Fifteen digits are counted from the first one that is not zero, and the last is rounded: 20 / 3
// ends in 7, and 0.01 / 3 keeps its leading zeros on top of the fifteen. Trailing zeros are
// dropped, so 30 / 3 is "10". A zero or empty quantity gives an empty text instead of a division.
const PriceRow kPriceRows[] = {
    {"ThirtyByThreeIsTen", 3000, "3", "10"},
    {"TenByThreeFifteenDigits", 1000, "3", "3,33333333333333"},
    {"TwentyByThreeRoundsUp", 2000, "3", "6,66666666666667"},
    {"SmallQuotientCountsFromFirstDigit", 1, "3", "0,00333333333333333"},
    {"NegativeAmount", -1000, "4", "-2,5"},
    {"FractionalQuantity", 1000, "0.5", "20"},
    {"FourteenDigitAmountExact", 99999999999999, "1.000000", "999999999999,99"},
    {"ZeroQuantityNoPrice", 1000, "0", ""},
    {"EmptyQuantityNoPrice", 1000, "", ""},
};
class PriceRows : public ::testing::TestWithParam<PriceRow>
{
};
TEST_P(PriceRows, FifteenSignificantDigits)
{
    const PriceRow& r = GetParam();
    // The decimal separator comes from the caller, which is why every expected text has a comma
    // although the quantities are typed with a point.
    EXPECT_EQ(UnitPriceText(Money::fromCents(r.amountCents),
                            LineDecimal::fromText(QString::fromLatin1(r.quantity)),
                            QLatin1Char(',')),
              QString::fromLatin1(r.text));
}
QUORVANE_CASE_ROWS(PriceRows, kPriceRows);

} // namespace
