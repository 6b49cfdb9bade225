// The order's numbers read by the one rule every reader of typed numbers follows, and the line
// the order editor refuses because it, or its amounts, cannot be held.
#include "core/testing/case_rows.h"
#include "core/testing/typed_number_rows.h"
#include "purchasing/item_decimal.h"
#include "purchasing/orders/po_taxes.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::purchasing;
using quorvane::testing::TypedNumberRow;

namespace
{

class OrderReaders : public ::testing::TestWithParam<TypedNumberRow>
{
};

// Millionths written as a decimal text ("-1.000000").
QString Millionths(qint64 m)
{
    const qint64 a = m < 0 ? -m : m;
    return (m < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 1000000) +
           QLatin1Char('.') + QStringLiteral("%1").arg(a % 1000000, 6, 10, QLatin1Char('0'));
}

TEST_P(OrderReaders, ReadTheTableAsEveryReaderDoes)
{
    const TypedNumberRow& row = GetParam();
    // Wherever a line holds the number, the order's exact decimal reads the same six decimals.
    if (row.millionths) {
        EXPECT_EQ(ItemDecimal::parse(row.typed).rounded(6).fixed(6), Millionths(*row.millionths));
    }
    // The card's and the receipt's typed quantities, prices and costs take the same answer.
    const std::optional<ItemDecimal> typed = ItemDecimal::typed(row.typed);
    ASSERT_EQ(typed.has_value(), row.millionths.has_value());
    if (typed) {
        EXPECT_EQ(typed->fixed(6), Millionths(*row.millionths));
    }
    EXPECT_EQ(POLineHeld(row.typed, QStringLiteral("1"), {}, false, false),
              row.millionths.has_value() && row.cents.has_value());
}

QUORVANE_CASE_ROWS(OrderReaders, quorvane::testing::TypedNumberRows());

TEST(OrderValues, ALineWhoseAmountsCannotBeHeldIsRefused)
{
    core::Recordset chart({"PosteGL", "Description", "Type", "Code", "GL_CAP"});
    chart.appendRow({core::FieldValue("2100"), core::FieldValue("TPS"), core::FieldValue("L"),
                     core::FieldValue("TAX1"), core::FieldValue("5")});
    const POChart c = ReadPOChart(chart);
    EXPECT_TRUE(POLineHeld("2", "10.5", c, true, false));
    EXPECT_TRUE(POLineHeld("-1", "10", c, true, false));
    EXPECT_FALSE(POLineHeld("999999999", "999999999", c, false, false));
    EXPECT_TRUE(POLineHeld("1", "999999999", c, true, false));
    EXPECT_FALSE(POLineHeld("1e15", "1", c, false, false));
    EXPECT_FALSE(POLineHeld("1", QString(30, QLatin1Char('9')), c, false, false));
    EXPECT_TRUE(POAmountHeld(ItemDecimal::parse("9999999999999.99")));
    EXPECT_FALSE(POAmountHeld(ItemDecimal::parse("10000000000000")));
    EXPECT_FALSE(POAmountHeld(ItemDecimal::parse("-10000000000000")));
}

} // namespace
