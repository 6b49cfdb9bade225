// The payment lines' amounts and taxes, the totals, the line editor's refusals and the
// supplier-invoice date, as tables of cases.
#include "core/data/recordset.h"
#include "core/data/row_reader.h"
#include "purchasing/payments/pay_request_lines.h"

#include <gtest/gtest.h>

using namespace quorvane::purchasing;
using quorvane::core::FieldValue;
using quorvane::core::Recordset;
using quorvane::core::RowReader;

namespace
{

// A chart whose tax accounts hold these rates, in per cent.
POChart chartOf(const QString& first, const QString& second)
{
    // The rates go in as texts in GL_CAP. In the cases below the first one comes out as a line's
    // TPS and the second as its TVP: with 7 and 7.5, an amount of 200 bears 14.00 of the one alone
    // or 15.00 of the other alone.
    Recordset rs(QStringList{"PosteGL", "Description", "Type", "Code", "GL_CAP"});
    rs.appendRow({FieldValue("2100"), FieldValue("TPS"), FieldValue("L"), FieldValue("TAX1"),
                  FieldValue(first)});
    rs.appendRow({FieldValue("2200"), FieldValue("TVQ"), FieldValue("L"), FieldValue("TAX2"),
                  FieldValue(second)});
    return ReadPOChart(rs);
}

// Must stay above the two rate constants: namespace-scope objects of one source file are built
// from top to bottom, and both read this chart while being built.
const POChart kChart = chartOf("7", "7.5");
// The arguments are the supplier's TPS number, its TVP number and the chart. A number that is
// present makes the supplier charge that tax.
const PaymentTaxRates kBoth = PaymentTaxRates::forSupplier("T-1", "V-1", kChart);
// A number of blanks counts as no number, just as an empty one does, so neither tax applies.
const PaymentTaxRates kNone = PaymentTaxRates::forSupplier("  ", "", kChart);

PaymentLine orderLine(const FieldValue& price, const FieldValue& received,
                      const FieldValue& invoiced, const PaymentTaxRates& rates = kBoth)
{
    Recordset rs(QStringList{"Line_Number", "Qty_Ordered", "Qty_Received", "Qty_Invoiced",
                             "UnitPrice", "Measure", "DebitGLAccount", "Item_Number",
                             "Description1"});
    rs.appendRow({FieldValue(qint64(3)), FieldValue(10.0), received, invoiced, price, FieldValue(),
                  FieldValue("5100"), FieldValue("IT-1"), FieldValue("Vis")});
    return PaymentLine::fromOrderLine(RowReader(rs, 0), 1, rates);
}

// Rounds for the comparison alone. Amounts may carry more digits than this shows, which the totals
// test relies on.
QString cents(const ItemDecimal& d)
{
    return d.fixed(2);
}

} // namespace

TEST(PayRequestRules, AnOrderLineProposesWhatWasReceivedAndNotPaid)
{
    // First case: 10 received less 4 invoiced leaves 6, and 6 x 12.5 = 75.00. TPS is 7 % of that,
    // 5.25, and TVP is 7.5 % of 80.25, 6.01875, shown 6.02. With the rates 5 and 9.975 on 90.00,
    // TPS is 4.50 and TVP is 9.975 % of 94.50, 9.426375, shown 9.43.
    const struct {
        const char* name;
        FieldValue price, received, invoiced;
        PaymentTaxRates rates;
        const char *unpaid, *amount, *tps, *tvp;
    } cases[] = {
        {"12.5 x 6 with both taxes", 12.5, 10.0, 4.0, kBoth, "6", "75.00", "5.25", "6.02"},
        {"no tax number", 12.5, 10.0, 4.0, kNone, "6", "75.00", "0.00", "0.00"},
        {"TPS only", 200.0, 1.0, 0.0, PaymentTaxRates::forSupplier("T", "", kChart), "1", "200.00",
         "14.00", "0.00"},
        {"TVP only, on the amount", 200.0, 1.0, 0.0, PaymentTaxRates::forSupplier("", "V", kChart),
         "1", "200.00", "0.00", "15.00"},
        {"all paid", 12.5, 4.0, 4.0, kBoth, "0", "0.00", "0.00", "0.00"},
        {"nulls read as 0", FieldValue(), FieldValue(), FieldValue(), kBoth, "0", "0.00", "0.00",
         "0.00"},
        {"binary-unfriendly price", 0.1, 3.0, 0.0, kBoth, "3", "0.30", "0.02", "0.02"},
        {"the chart's 5 % and 9.975 %, the second on the amount and the first", 45.0, 2.0, 0.0,
         PaymentTaxRates::forSupplier("T-1", "V-1", chartOf("5", "9.975")), "2", "90.00", "4.50",
         "9.43"},
        {"a chart without tax accounts", 45.0, 2.0, 0.0,
         PaymentTaxRates::forSupplier("T-1", "V-1", POChart()), "2", "90.00", "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaymentLine l = orderLine(c.price, c.received, c.invoiced, c.rates);
        EXPECT_EQ(l.QtyReceivedUnpaid.general(), c.unpaid);
        EXPECT_EQ(l.QtyToPay.general(), c.unpaid);
        EXPECT_EQ(cents(l.PlannedAmount), c.amount);
        EXPECT_EQ(cents(l.PlannedTPS), c.tps);
        EXPECT_EQ(cents(l.PlannedTVP), c.tvp);
        // Compared as decimals and not as texts, so that a difference below the cent would show as
        // well.
        EXPECT_EQ(l.AmountToPay.compare(l.PlannedAmount), 0);
        EXPECT_EQ(l.TVPToPay.compare(l.PlannedTVP), 0);
        EXPECT_EQ(l.LineOrigin, "NotADD");
        // The number comes from the order's row, not from the 1 that orderLine passes beside it.
        EXPECT_EQ(l.Line_Number, 3);
        EXPECT_EQ(l.Measure, "");
    }
}

TEST(PayRequestRules, TaxesAreTakenStepByStepToTheCent)
{
    // The second tax is taken on the amount plus the first: 200 + 14.00 = 214, and 7.5 % of it is
    // 16.05. For 0.20, TPS is 0.014, kept as 0.01, and TVP is 7.5 % of 0.21, 0.01575, shown 0.02.
    // A negative amount gives the same figures with the sign turned.
    const struct {
        const char *amount, *tps, *tvp;
    } cases[] = {{"200", "14.00", "16.05"},
                 {"75", "5.25", "6.02"},
                 {"0.20", "0.01", "0.02"},
                 {"0", "0.00", "0.00"},
                 {"-75", "-5.25", "-6.02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const ItemDecimal amount = ItemDecimal::parse(c.amount);
        const ItemDecimal tps = PaymentTps(amount, kBoth);
        EXPECT_EQ(cents(tps), c.tps);
        EXPECT_EQ(cents(PaymentTvp(amount, tps, kBoth)), c.tvp);
    }
    const ItemDecimal amount = ItemDecimal::parse("200");
    const ItemDecimal tps = PaymentTps(amount, kBoth);
    // 200 + 14.00 + 16.05 = 230.05. The text ends with a space, which belongs to the expected
    // format.
    EXPECT_EQ(PaymentAmountText(amount.plus(tps).plus(PaymentTvp(amount, tps, kBoth))), "230.05 ");
}

TEST(PayRequestRules, TotalsAreSummedUnroundedAndShownToTheCent)
{
    std::vector<PaymentLine> lines;
    const PaymentTotals none = ComputePaymentTotals(lines);
    EXPECT_EQ(PaymentAmountText(none.plannedGrand), "0.00 ");
    EXPECT_EQ(PaymentAmountText(none.grandToPay), "0.00 ");
    // Three unrounded planned amounts of 0.005 sum to 0.015, shown 0.02; rounded one by one
    // they would give 0.03.
    for (int i = 0; i < 3; ++i)
        lines.push_back(orderLine(0.005, 1.0, 0.0, kNone));
    // Adds 75 to the 0.015 above, so the planned amount is 75.015, shown 75.02.
    lines.push_back(orderLine(12.5, 10.0, 4.0));
    const PaymentTotals t = ComputePaymentTotals(lines);
    EXPECT_EQ(PaymentAmountText(t.plannedAmount), "75.02 ");
    EXPECT_EQ(PaymentAmountText(t.plannedTps), "5.25 ");
    EXPECT_EQ(PaymentAmountText(t.plannedTvp), "6.02 ");
    // 75.015 + 5.25 + 6.02 = 86.285, shown 86.29. The taxes are thus already at the cent when
    // summed: with 6.01875 for the second one the sum would be 86.28375, shown 86.28.
    EXPECT_EQ(PaymentAmountText(t.plannedGrand), "86.29 ");
    EXPECT_EQ(PaymentAmountText(t.grandToPay), "86.29 ");
}

TEST(PayRequestRules, AddingAndUpdatingLinesInTheEditor)
{
    std::vector<PaymentLine> lines;
    // Refusals leave the table as it was.
    const struct {
        // An empty text counts as zero, for the amount as for the quantity.
        const char *quantity, *amount;
        PaymentLineRefusal refusal;
    } refused[] = {{"2", "0", PaymentLineRefusal::ZeroAmount},
                   {"2", "", PaymentLineRefusal::ZeroAmount},
                   {"0", "10", PaymentLineRefusal::ZeroQuantity},
                   {"", "10", PaymentLineRefusal::ZeroQuantity}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.quantity) + " / " + c.amount);
        EXPECT_EQ(AddPaymentLine(lines, {c.quantity, c.amount, "", "", "", "", ""}), c.refusal);
        EXPECT_TRUE(lines.empty());
    }

    // The comma is read as a decimal sign and the amount goes to the cent: 10,005 becomes 10.01. A
    // failed assertion ends the test here, before lines[0] is read.
    ASSERT_EQ(AddPaymentLine(lines, {"3", "10,005", "0.70", "0.80", "5100 ", "X", "Frais"}),
              PaymentLineRefusal::None);
    ASSERT_EQ(lines.size(), 1u);
    // This reference is no longer valid after the insert further down, which moves the vector's
    // elements, so each check through it has to come before that.
    const PaymentLine& added = lines[0];
    EXPECT_EQ(added.RowNumber, 1);
    EXPECT_EQ(added.Line_Number, 1);
    EXPECT_EQ(added.AmountToPay.general(), "10.01");
    EXPECT_EQ(added.PlannedAmount.general(), "10.01");
    // Derived from the rounded amount: 10.01 / 3 = 3.33667, where 10.005 / 3 would give 3.3350.
    EXPECT_EQ(added.UnitPrice.fixed(4), "3.3367");
    // Nothing is outstanding on a line typed by hand, which is why the update to 1 on that row is
    // refused later.
    EXPECT_EQ(added.QtyReceivedUnpaid.general(), "0");
    EXPECT_EQ(added.Qty_Received.general(), "3");
    EXPECT_EQ(added.DebitGLAccount, "5100 ") << "editor texts are kept as typed";
    EXPECT_EQ(added.LineOrigin, "Add");

    // The order line has Line_Number 3 and the typed line behind it has 1. The next line must
    // follow the last row, 1 + 1 = 2, and not the highest number, 3 + 1 = 4.
    lines.insert(lines.begin(), orderLine(12.5, 10.0, 4.0));
    lines[0].RowNumber = 1;
    lines[1].RowNumber = 2;
    ASSERT_EQ(AddPaymentLine(lines, {"1", "5", "", "", "", "", ""}), PaymentLineRefusal::None);
    EXPECT_EQ(lines.back().Line_Number, 2) << "one above the previous row's line";
    EXPECT_EQ(lines.back().RowNumber, 3);

    // Updates: at most the quantity received and not paid.
    const struct {
        // Row 0 has 6 unpaid, so 7 is refused and 6 passes. Zero and negative quantities pass in
        // an update, though adding a line refuses zero. The cases run on one table, each starting
        // from what the former left.
        size_t row;
        const char* quantity;
        PaymentLineRefusal refusal;
    } updates[] = {{0, "7", PaymentLineRefusal::AboveUnpaid},
                   {0, "6", PaymentLineRefusal::None},
                   {0, "-1", PaymentLineRefusal::None},
                   {1, "1", PaymentLineRefusal::AboveUnpaid},
                   {1, "0", PaymentLineRefusal::None}};
    for (const auto& u : updates) {
        SCOPED_TRACE(std::to_string(u.row) + " " + u.quantity);
        const ItemDecimal before = lines[u.row].QtyToPay;
        EXPECT_EQ(UpdatePaymentLine(lines, u.row, {u.quantity, "50", "3.5", "4", "G", "I", "D"}),
                  u.refusal);
        EXPECT_EQ(lines[u.row].QtyToPay.general(),
                  u.refusal == PaymentLineRefusal::None ? QString(u.quantity) : before.general());
    }
    // The amount stays as typed, whatever the quantity: the last accepted update of this row had
    // -1 and 50.
    EXPECT_EQ(lines[0].AmountToPay.general(), "50");
    EXPECT_EQ(cents(lines[0].PlannedAmount), "75.00") << "an update keeps the expected amounts";
    EXPECT_EQ(UpdatePaymentLine(lines, 0, {"1", "0", "", "", "", "", ""}),
              PaymentLineRefusal::ZeroAmount);
}

TEST(PayRequestRules, TheSupplierInvoiceDate)
{
    using O = InvoiceDateCheck::Outcome;
    // Passed in rather than read from the clock, so the outcomes do not change with the day the
    // test runs.
    const QDate today(2026, 12, 16); // a Wednesday
    // Four digits are month and day of today's year, six are month, day and a two-digit year. An
    // accepted date is rewritten year first, while a refused text comes back as typed. The twenty
    // years are not counted to the day: 2046-12-31 lies past 2046-12-16 and is still read as 2046.
    const struct {
        const char* typed;
        O outcome;
        const char* text;
    } cases[] = {
        {"", O::Accepted, ""},
        {"   ", O::Accepted, "   "},
        {"1214", O::Accepted, "2026-12-14"},
        {"0230", O::NotADate, "0230"},
        {"0229", O::NotADate, "0229"}, // 2026 has no 29 February
        {"1217", O::Future, "1217"},
        {"1213", O::Weekend, "1213"}, // a Sunday
        {"031504", O::Accepted, "2004-03-15"},
        {"031595", O::Accepted, "1995-03-15"},
        {"123146", O::Future, "123146"},       // 2046: within twenty years
        {"122947", O::Accepted, "1947-12-29"}, // beyond twenty years: the last century
        {"022924", O::Accepted, "2024-02-29"},
        {"2026-03-02", O::Accepted, "2026-03-02"},
        {"2026-02-30", O::NotADate, "2026-02-30"},
        {"abc", O::NotADate, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const InvoiceDateCheck check = CheckInvoiceDate(QString::fromLatin1(c.typed), today);
        EXPECT_EQ(check.outcome, c.outcome);
        EXPECT_EQ(check.text, c.text);
    }
    EXPECT_EQ(CheckInvoiceDate("1212", today).dayName, "samedi");
    EXPECT_EQ(CheckInvoiceDate("1213", today).dayName, "dimanche");
}
