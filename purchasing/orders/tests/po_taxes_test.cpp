// The order window's arithmetic and date rules without a database: the taxes of the chart,
// a line's amounts in the editor, the order's totals, and the dates typed into an order.
#include "purchasing/orders/po_taxes.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using core::FieldValue;
using core::Recordset;

namespace
{

// Each row needs five strings in the column order below, since r[0] to r[4] are read without a
// length check. A blank cell goes in as an empty string, not as a null.
Recordset Chart(const QList<QStringList>& rows)
{
    Recordset rs({"PosteGL", "Description", "Type", "Code", "GL_CAP"});
    for (const QStringList& r : rows)
        rs.appendRow({FieldValue(r[0]), FieldValue(r[1]), FieldValue(r[2]), FieldValue(r[3]),
                      FieldValue(r[4])});
    return rs;
}

// Rates are given as percent texts and go through ReadPOChart, so the amount tests work with the
// same fractions a real chart yields: "5" becomes 0.05.
POChart Rates(const char* first, const char* second)
{
    return ReadPOChart(
        Chart({{"2100", "TPS", "L", "TAX1", first}, {"2200", "TVQ", "L", "TAX2", second}}));
}

// Rounds only the text that is compared; the decimal passed in keeps its digits, so a test can
// still check the exact value with general().
QString Cents(const ItemDecimal& d)
{
    return d.fixed(2);
}

TEST(POTaxes, TheChartGivesTheTaxesOfItsTaxCodes)
{
    const POChart c = ReadPOChart(Chart({{"1000", "Cash", "A", "", ""},
                                         {"", "No number", "A", "TAX3", "9"},
                                         {"2100", "TPS", "L", "TAX1", "5"},
                                         {"2150", "lower", "L", "tax1", "50"},
                                         {"2160", "TAX0", "L", "TAX0", "8"},
                                         {"2170", "letter", "L", "TAXA", "3"},
                                         {"2200", "TVQ old", "L", "TAX2", "7"},
                                         {"2300", "TVQ", "L", "TAX2", "7.5"}}));
    EXPECT_EQ(c.accounts, QStringList({"1000", "2100", "2150", "2160", "2170", "2200", "2300"}))
        << "an account without a number is not listed";
    EXPECT_EQ(c.descriptions.size(), c.accounts.size());
    // Account 2150 comes after 2100 with a rate of 50, so matching codes without regard to case
    // would put 2150 in slot 1 and make rate1 0.5.
    EXPECT_EQ(c.taxSlots[1].account, "2100") << "the lower-case code is no tax code";
    EXPECT_EQ(c.rate1.general(), "0.05");
    EXPECT_EQ(c.taxSlots[2].name, "TVQ") << "the last account of a code wins";
    // The rate follows the winning account: 7.5 from 2300, not 7 from 2200.
    EXPECT_EQ(c.rate2.general(), "0.075");
    // Both rows land in slot 0, and 2170 comes after 2160, so it stays. Neither rate1 nor rate2 is
    // touched by them.
    EXPECT_EQ(c.taxSlots[0].account, "2170") << "TAX0 and a letter fill slot 0 only";
    EXPECT_EQ(c.taxSlots[3].account, "") << "read only with a number";
    EXPECT_EQ(c.taxSlots[3].name, "No number");

    // An empty rate and a tax code absent from the chart both have to give a rate of zero.
    const POChart none = ReadPOChart(Chart({{"2100", "TPS", "L", "TAX1", ""}}));
    EXPECT_TRUE(none.rate1.isZero());
    EXPECT_TRUE(none.rate2.isZero());
}

TEST(POTaxes, TheEditorTakesEachStepToTheCent)
{
    // Inputs are text so that they parse as exact decimals. As a binary double 1.005 lies just
    // under the half cent and would round to 1.00 instead of 1.01.
    struct Row {
        const char* name;
        const char* qty;
        const char* price;
        const char* rate1;
        const char* rate2;
        bool tax1, tax2;
        const char* base;
        const char* t1;
        const char* t2;
        const char* total;
    };
    // The second tax is charged on the base plus the first tax: (100 + 5) x 7.5 % = 7.875, so
    // 7.88, but 7.50 when the first does not apply. Halves round away from zero on both sides: -3
    // x 0.125 = -0.375 gives -0.38.
    const Row rows[] = {
        {"both taxes", "1", "100", "5", "7.5", true, true, "100.00", "5.00", "7.88", "112.88"},
        {"second only", "1", "100", "5", "7.5", false, true, "100.00", "0.00", "7.50", "107.50"},
        {"none", "1", "100", "5", "7.5", false, false, "100.00", "0.00", "0.00", "100.00"},
        {"half a cent of tax", "1", "0.30", "5", "0", true, false, "0.30", "0.02", "0.00", "0.32"},
        {"half a cent of base", "1", "1.005", "0", "0", false, false, "1.01", "0.00", "0.00",
         "1.01"},
        {"a decimal quantity", "2.5", "3.3333", "0", "0", false, false, "8.33", "0.00", "0.00",
         "8.33"},
        {"a negative quantity", "-3", "0.125", "0", "0", false, false, "-0.38", "0.00", "0.00",
         "-0.38"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const POLineAmounts a = LineAmounts(ItemDecimal::parse(r.qty), ItemDecimal::parse(r.price),
                                            Rates(r.rate1, r.rate2), r.tax1, r.tax2);
        EXPECT_EQ(Cents(a.base), r.base);
        EXPECT_EQ(Cents(a.tax1), r.t1);
        EXPECT_EQ(Cents(a.tax2), r.t2);
        EXPECT_EQ(Cents(a.total), r.total);
    }
}

// Takes FieldValue cells rather than strings so that a test can pass numbers, exact decimal text
// or nulls. Cells follow the column order below.
Recordset Lines(const QList<QList<FieldValue>>& rows)
{
    Recordset rs({"Line_Number", "Qty_Ordered", "UnitPrice", "TAX1applies", "TAX2applies",
                  "Qty_Received", "Qty_Invoiced"});
    for (const auto& r : rows)
        rs.appendRow(std::vector<FieldValue>(r.begin(), r.end()));
    return rs;
}

TEST(POTaxes, TheOrderTotalsTakeEachLinesTaxToTheCent)
{
    const FieldValue n;
    // Two lines of 1 x 3.33 at 7 %: 0.23 each, where the whole 6.66 would give 0.47.
    POTotals t =
        OrderTotals(Lines({{1, 1, 3.33, 1, 0, 0, 0}, {2, 1, 3.33, 1, 0, 0, 0}}), Rates("7", "0"));
    EXPECT_EQ(Cents(t.tax1), "0.46");
    EXPECT_EQ(Cents(t.noTax), "6.66");
    // The highest Line_Number, not a count of lines: the next order has two lines numbered 1 and 4
    // and gives 4.
    EXPECT_EQ(t.highestLine, 2);
    EXPECT_FALSE(t.allComplete);

    // The second tax on the price with the first; the before-tax total exact until shown.
    t = OrderTotals(
        Lines({{1, 1, 100, 1, 1, 1, 1}, {4, 3, FieldValue(QStringLiteral("0.3333")), 0, 1, 3, 3}}),
        Rates("5", "7.5"));
    // 1 x 100 + 3 x 0.3333 = 100.9999; rounding each line's base first would give 101.
    EXPECT_EQ(t.noTax.general(), "100.9999");
    EXPECT_EQ(Cents(t.tax1), "5.00");
    EXPECT_EQ(Cents(t.tax2), "7.95"); // 7.88 + 0.07
    // 100.9999 + 5.00 + 7.95 = 113.9499, rounded only here.
    EXPECT_EQ(Cents(t.withTax()), "113.95");
    EXPECT_EQ(t.highestLine, 4);
    EXPECT_TRUE(t.allComplete) << "every line invoiced as ordered and received";

    // Nulls read as 0; an order without lines counts as complete.
    t = OrderTotals(Lines({{1, n, n, n, n, n, n}}), Rates("5", "7.5"));
    EXPECT_TRUE(t.noTax.isZero());
    // With nulls as 0, ordered, received and invoiced are all equal, which counts as complete.
    EXPECT_TRUE(t.allComplete);
    EXPECT_TRUE(OrderTotals(Lines({}), Rates("5", "7.5")).allComplete);
    // The trailing space is part of the label.
    EXPECT_EQ(AmountLabel(ItemDecimal::parse("7.5")), "7.50 ");
}

TEST(POTaxes, DatesTypedIntoAnOrder)
{
    // Today is passed in, so the expected results do not depend on the clock.
    const QDate today(2026, 12, 16); // a Wednesday
    struct Row {
        const char* typed;
        const char* expanded;
        LineDateCheck check;
    };
    // Digits are read month first, and four digits take the year of today even when that day has
    // gone by: 1215 stays in 2026 and is Past. Expansion only rearranges digits, so 3102 becomes
    // 2026-31-02 before the check finds it Invalid. Text of another shape comes back as typed.
    const Row rows[] = {
        {"", "", LineDateCheck::Blank},
        {"   ", "   ", LineDateCheck::Blank},
        {"1217", "2026-12-17", LineDateCheck::Accepted},
        {"1215", "2026-12-15", LineDateCheck::Past},
        {"1216", "2026-12-16", LineDateCheck::Accepted}, // today is not past
        {"1219", "2026-12-19", LineDateCheck::Saturday},
        {"1220", "2026-12-20", LineDateCheck::Sunday},
        {"3102", "2026-31-02", LineDateCheck::Invalid},
        {"0229", "2026-02-29", LineDateCheck::Invalid},
        // Two-digit years: 20yy up to twenty years ahead, 19yy beyond.
        {"070446", "2046-07-04", LineDateCheck::Accepted},
        {"070447", "1947-07-04", LineDateCheck::Past},
        {"070489", "1989-07-04", LineDateCheck::Past},
        {"070490", "1990-07-04", LineDateCheck::Past},
        {"010246", "2046-01-02", LineDateCheck::Accepted},
        {"2027-01-04", "2027-01-04", LineDateCheck::Accepted},
        {"12-17", "12-17", LineDateCheck::Invalid},
        {"abcd", "abcd", LineDateCheck::Invalid},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.typed);
        const CheckedDate d = CheckLineDate(QString::fromLatin1(r.typed), today);
        // The text is expected for rejected dates as well, not just for accepted ones.
        EXPECT_EQ(d.text, QString::fromLatin1(r.expanded));
        EXPECT_EQ(int(d.check), int(r.check));
    }
    // A leap year's 29 February.
    EXPECT_EQ(ExpandOrderDate("0229", QDate(2028, 1, 5)), "2028-02-29");
    EXPECT_EQ(CheckLineDate("0229", QDate(2028, 1, 5)).check, LineDateCheck::Accepted);
    // Year 05 gives 2005, within the limit of 2046; 95 would be 2095, beyond it, so it falls back
    // to 1995.
    EXPECT_EQ(ExpandOrderDate("123105", today), "2005-12-31");
    EXPECT_EQ(ExpandOrderDate("123195", today), "1995-12-31");
}

} // namespace
