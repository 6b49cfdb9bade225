#include "core/values/money.h"
#include "core/values/value_routines.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace quorvane::core;

TEST(Money, EntersRoundedToTheCent)
{
    struct Case {
        Money value;
        qint64 cents;
    };
    const std::vector<Case> cases = {
        {Money::fromDouble(1.005), 101},
        {Money::fromDouble(-2.345), -235},
        {Money::fromDouble(2.675), 268},
        {Money::fromDouble(-0.001), 0},
        {Money::fromDouble(1234.5), 123450},
        {Money::fromText("12,345"), 1235},
        {Money::fromText("1 234,50"), 123450},
        {Money::fromText("abc"), 0},
        {Money::fromText(""), 0},
        {Money::fromValue(FieldValue::null()), 0},
        {Money::fromValue(FieldValue()), 0},
        {Money::fromValue(FieldValue(12)), 1200},
        {Money::fromValue(FieldValue(19.99)), 1999},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.cents(), c.cents) << c.value.toText().toStdString();
}

TEST(Money, WritesTheFormOfFormatAmount)
{
    EXPECT_EQ(Money::fromCents(123450).toText(), "1234.50");
    EXPECT_EQ(Money::fromCents(-5).toText(), "-0.05");
    EXPECT_EQ(Money::fromCents(-100).toText(), "-1.00");
    EXPECT_EQ(Money().toText(), "0.00");
    for (double v : {0.0, 1.005, -2.345, 0.125, 99999999.995, -12.3, 1e-9, 123456789012.345})
        EXPECT_EQ(Money::fromDouble(v).toText(), FormatFieldAmount(FieldValue(v))) << v;
}

TEST(Money, SumsStayExact)
{
    EXPECT_EQ(Money::fromDouble(0.1) + Money::fromDouble(0.2), Money::fromCents(30));
    Money total;
    for (int i = 0; i < 1000; ++i)
        total += Money::fromText("0,10");
    EXPECT_EQ(total, Money::fromCents(10000));
    total -= Money::fromCents(10001);
    EXPECT_EQ(total.toText(), "-0.01");
    EXPECT_EQ(total.abs(), Money::fromCents(1));
    EXPECT_EQ(-total, Money::fromCents(1));
    EXPECT_TRUE((total + Money::fromCents(1)).isZero());
    EXPECT_LT(total, Money());
}

TEST(Money, ProductsRoundToTheCent)
{
    EXPECT_EQ(Money::fromText("19.99") * 3, Money::fromCents(5997));
    EXPECT_EQ(Money::fromText("0.10") * 0.05, Money::fromCents(1)); // 0.005: half away
    EXPECT_EQ(Money::fromText("-0.10") * 0.05, Money::fromCents(-1));
    EXPECT_EQ(Money::fromText("10.05") * 0.05, Money::fromCents(50));
    EXPECT_EQ(0.075 * Money::fromText("100"), Money::fromCents(750));
}

TEST(Money, HoldsAtItsLimits)
{
    EXPECT_EQ(Money::fromDouble(1e30).cents(), std::numeric_limits<qint64>::max());
    EXPECT_EQ(Money::fromDouble(-1e30).cents(), std::numeric_limits<qint64>::min());
    EXPECT_EQ(Money::fromCents(std::numeric_limits<qint64>::min()).toText(),
              "-92233720368547758.08");
}
