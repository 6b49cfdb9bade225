// What the receiving panel reads from the keypad, shows as expected and refuses before writing.
#include "purchasing/receiving/receiving_store.h"

#include <gtest/gtest.h>

using namespace quorvane::purchasing;
using quorvane::core::FieldValue;

// Parsing never rejects what was typed: it reads the number at the start and stops at the first
// character that does not fit, so -5..3 gives -5. With no number at the start, as in --5..3, it
// gives 0. A comma counts as the decimal point.
TEST(ReceivingRules, KeypadTextReadsAsANumber)
{
    const struct {
        const char* typed;
        const char* read;
    } cases[] = {{"5-", "5"},     {"-", "0"},        {".", "0"},
                 {"", "0"},       {"2,5", "2.5"},    {"--5..3", "0"},
                 {"-5..3", "-5"}, {"12.50", "12.5"}, {"000000000000000000000000000007", "7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ItemDecimal::parse(c.typed).general(), QString::fromLatin1(c.read));
    }
}

// Whole results are written without decimals and others with two, so 5 less 2.5 reads 2.50. Null
// quantities count as 0.
TEST(ReceivingRules, TheExpectedQuantityAndItsText)
{
    EXPECT_EQ(ReceivingQuantityText(ExpectedQuantity(FieldValue(5.0), FieldValue(2.0))), "3");
    EXPECT_EQ(ReceivingQuantityText(ExpectedQuantity(FieldValue(5.0), FieldValue(2.5))), "2.50");
    EXPECT_EQ(ReceivingQuantityText(ExpectedQuantity(FieldValue(2.0), FieldValue(5.0))), "0")
        << "a line ordered below what it received expects nothing";
    EXPECT_EQ(ReceivingQuantityText(ExpectedQuantity(FieldValue(), FieldValue())), "0");
    EXPECT_EQ(ReceivingQuantityText(ExpectedQuantity(FieldValue(0.3), FieldValue(0.1))), "0.20");
}

// The shown quantity is already net of what was received, so 3 against a shown 3 passes though 2
// came earlier. Negative entries are held against the received quantity instead.
TEST(ReceivingRules, RefusalsCompareWithTheQuantityShown)
{
    const auto check = [](const char* typed, const char* shown, double received) {
        return CheckReceipt(ItemDecimal::parse(typed), ItemDecimal::parse(shown),
                            FieldValue(received));
    };
    // The comparison is by value, not by text: 2.5 equals 2.50.
    EXPECT_EQ(check("2.5", "2.50", 0), ReceiptRefusal::None);
    EXPECT_EQ(check("2.6", "2.50", 0), ReceiptRefusal::AboveExpected);
    EXPECT_EQ(check("3", "3", 2), ReceiptRefusal::None);
    EXPECT_EQ(check("4", "3", 2), ReceiptRefusal::AboveExpected);
    EXPECT_EQ(check("-2", "5", 5), ReceiptRefusal::None);
    EXPECT_EQ(check("-6", "5", 5), ReceiptRefusal::CorrectionTooLarge);
    EXPECT_EQ(check("1", "", 0), ReceiptRefusal::AboveExpected) << "an empty caption reads 0";
    EXPECT_EQ(check("0", "0", 0), ReceiptRefusal::None);
}

TEST(ReceivingRules, TheDaysTotalStartsAgainOnAnotherDay)
{
    const QDate today(2026, 12, 16);
    EXPECT_EQ(ReceivedOnTheDay(FieldValue(5.0), FieldValue("2026-12-16 08:00:00"), today).general(),
              "5");
    // Only the date counts, not the hours between: one second before midnight already belongs to
    // another day.
    EXPECT_EQ(ReceivedOnTheDay(FieldValue(5.0), FieldValue("2026-12-15 23:59:59"), today).general(),
              "0");
    EXPECT_EQ(ReceivedOnTheDay(FieldValue(5.0), FieldValue(), today).general(), "5")
        << "a line never written keeps its total";
}
