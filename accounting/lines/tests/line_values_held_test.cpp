// What a document line and its document can hold: the line readers on the one table of typed
// numbers, the editor's line refused before it wraps, and the sums a save checks.
#include "accounting/journal/journal_lines.h"
#include "accounting/lines/detail_lines.h"
#include "accounting/lines/line_taxes.h"
#include "accounting/registers/cheque_store.h"
#include "core/testing/case_rows.h"
#include "core/testing/typed_number_rows.h"

#include <gtest/gtest.h>

using namespace quorvane::accounting;
using quorvane::core::Money;
using quorvane::testing::TypedNumberRow;

namespace
{

// Runs the line readers over the shared table of typed numbers, so a change to how numbers are
// read has to agree with the other users of that table.
class LineReaders : public ::testing::TestWithParam<TypedNumberRow>
{
};

TEST_P(LineReaders, QuantitiesPricesAndRatesReadAsEveryReaderDoes)
{
    const TypedNumberRow& row = GetParam();
    const std::optional<LineDecimal> d = LineDecimal::fromTyped(row.typed);
    // Stops the test on a mismatch, because the comparison below dereferences both optionals.
    ASSERT_EQ(d.has_value(), row.millionths.has_value());
    if (d) {
        // units() counts millionths, so 1.5 is 1500000.
        EXPECT_EQ(d->units(), *row.millionths);
    }
    // The amount boxes' running reading agrees wherever the text is kept; one too large for
    // any document never passes for held.
    const Money amount = LineAmount(row.typed);
    // A row with cents must read to exactly that amount. A row without them is checked only if its
    // text reads as whole, and then the amount must be marked as not held; other rows ask nothing
    // of LineAmount.
    if (row.cents) {
        EXPECT_EQ(amount.cents(), *row.cents);
    } else if (quorvane::core::ReadTypedNumber(row.typed).whole) {
        EXPECT_FALSE(amount.isHeld());
    }
}

QUORVANE_CASE_ROWS(LineReaders, quorvane::testing::TypedNumberRows());

SalesTaxes Taxes()
{
    SalesTaxes t;
    t.rate1Percent = LineDecimal::fromText(QStringLiteral("5"));
    t.rate2Percent = LineDecimal::fromText(QStringLiteral("9,975"));
    return t;
}

struct HeldRow {
    const char* name;
    TypedLine line;
    bool held;
    friend void PrintTo(const HeldRow& row, std::ostream* os) { *os << row.name; }
};

// Quantity, unit price, amount, first tax, second tax, total, and whether the taxes apply.
const HeldRow kHeldRows[] = {
    {"Empty", {"", "", "", "", "", "", false, false}, true},
    {"Ordinary", {"2", "10", "20", "1", "2.1", "23.1", true, true}, true},
    {"CreditLine", {"-1", "10", "-10", "-0.5", "-1.05", "-11.55", true, true}, true},
    {"LargestWithoutTaxes",
     {"", "", "9999999999999.99", "", "", "9999999999999.99", false, false},
     true},
    {"TaxesCarryBeyond", {"", "", "9999999999999.99", "", "", "", true, true}, false},
    {"AmountTooLarge", {"", "", "99999999999999999999", "", "", "", false, false}, false},
    {"QuantityTooLarge", {"1e15", "1", "", "", "", "", false, false}, false},
    {"ProductTooLarge", {"999999999", "999999999", "", "", "", "", false, false}, false},
    {"RateAboveHundredHeld", {"1", "100.0001", "100.00", "", "", "", false, false}, true},
    {"TotalTooLarge", {"", "", "", "", "", "1e14", true, true}, false},
    {"TypedTaxesSumBeyond",
     {"", "", "9999999999999", "9999999999999", "", "", false, false},
     false},
};

class LineHeldRows : public ::testing::TestWithParam<HeldRow>
{
};

// Fields that fit one by one can still fail together. 9999999999999.99 is kept without taxes but
// refused once 5% and 9.975% apply, 999999999 times 999999999 is refused though the amount box is
// empty, and a typed tax as large as the amount is refused though the taxes are unticked.
TEST_P(LineHeldRows, IsKeptOnlyWhenEveryNumberAndWhatFollowsIsHeld)
{
    EXPECT_EQ(LineHeld(GetParam().line, Taxes()), GetParam().held);
}

QUORVANE_CASE_ROWS(LineHeldRows, kHeldRows);

TEST(LineArithmetic, BeyondWhatIsHeldNothingWrapsAndNothingSeemsToBalance)
{
    // The unheld mark has to survive each calculation: a product, a tax or a backward split of an
    // unheld value must be unheld too, never an ordinary-looking number.
    const LineDecimal q = LineDecimal::fromText(QStringLiteral("99999999999999999999"));
    EXPECT_FALSE(q.isHeld());
    EXPECT_FALSE(Extension(q, LineDecimal::fromInt(1)).isHeld());
    EXPECT_FALSE(TaxAt(Money::fromText(QStringLiteral("1e20")), Taxes().rate1Percent).isHeld());
    const BackwardAmounts back = ComputeBackward(Money::unheld(false), true, true, Taxes());
    EXPECT_FALSE(back.amount.isHeld());
    EXPECT_FALSE(back.tax1.isHeld());

    DetailLines lines;
    LineEditorValues v;
    v.account = QStringLiteral("4000");
    // The largest amount that is held, so a single cent more tips the document over.
    v.amount = Money::fromCents(Money::kMaxHeldCents);
    v.lineTotal = v.amount;
    lines.apply(v, 0, QStringLiteral("2026-12-01"), QStringLiteral("BOSS"));
    EXPECT_TRUE(lines.held());
    // Passing 0 adds a second line instead of replacing the first. Each line fits alone; only
    // their sum goes beyond the limit.
    v.amount = v.lineTotal = Money::fromCents(1);
    lines.apply(v, 0, QStringLiteral("2026-12-01"), QStringLiteral("BOSS"));
    EXPECT_FALSE(lines.held()) << "the document's total is beyond what it holds";

    // Two amounts beyond what is held, one a debit and one a credit, still do not post.
    JournalLines entry;
    JournalLine debit;
    debit.debitText = QStringLiteral("99999999999999999999");
    JournalLine credit;
    credit.creditText = QStringLiteral("99999999999999999999");
    entry.add(debit);
    entry.add(credit);
    // The two sides cancel, so a zero variance alone does not prove that an entry can be posted;
    // held() must be asked as well.
    EXPECT_TRUE(entry.variance().isZero());
    EXPECT_FALSE(entry.held());

    ChequeHeader h;
    h.total = QStringLiteral("10");
    // Carries the two trailing blanks of a total label, which ChequeHeld must accept.
    h.grandTotal = QStringLiteral("10.00  ");
    ChequeLine l;
    l.DebitAmount = l.LineTotal = Money::fromCents(1000);
    EXPECT_TRUE(ChequeHeld(h, {l}));
    h.total = QStringLiteral("1e15");
    EXPECT_FALSE(ChequeHeld(h, {l}));
    // Puts the header right again, so that the next refusal can come only from the line's total.
    h.total = QStringLiteral("10");
    l.LineTotal = Money::unheld(false);
    EXPECT_FALSE(ChequeHeld(h, {l}));
}

} // namespace
