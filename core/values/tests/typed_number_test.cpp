#include "core/testing/case_rows.h"
#include "core/testing/typed_number_rows.h"
#include "core/values/money.h"
#include "core/values/session_state.h"
#include "core/values/typed_number.h"
#include "core/values/value_routines.h"

#include <gtest/gtest.h>
#include <limits>

using namespace quorvane::core;
using quorvane::testing::TypedNumberRow;

namespace
{

class TypedNumberReading : public ::testing::TestWithParam<TypedNumberRow>
{
};

TEST_P(TypedNumberReading, AmountsDecimalsAndParseNumberReadAlike)
{
    const TypedNumberRow& row = GetParam();
    const std::optional<Money> amount = Money::fromTyped(row.typed);
    ASSERT_EQ(amount.has_value(), row.cents.has_value());
    if (amount) {
        EXPECT_EQ(amount->cents(), *row.cents);
    }
    EXPECT_EQ(TypedMillionths(row.typed), row.millionths);
    // Wholly a number exactly where some reading keeps it (or it is only too large).
    if (row.cents || row.millionths) {
        EXPECT_TRUE(ReadTypedNumber(row.typed).whole);
    }
    EXPECT_EQ(DecimalTextHeld(row.typed), row.millionths.has_value());
    if (row.parsed) {
        EXPECT_DOUBLE_EQ(ParseNumber(FieldValue(row.typed)), *row.parsed);
    }
}

QUORVANE_CASE_ROWS(TypedNumberReading, quorvane::testing::TypedNumberRows());

TEST(TypedNumber, ARefusalQuotesWhatWasTyped)
{
    quorvane::core::Session().UiLanguage = QStringLiteral("FRENCH");
    EXPECT_EQ(MsgNotANumber(QStringLiteral(" 8S.00 ")),
              QStringLiteral("« 8S.00 » n'est pas un nombre. Veuillez le corriger SVP."));
    EXPECT_EQ(MsgNumbersRefused({QStringLiteral("12"), QStringLiteral("1O0.00")}),
              MsgNotANumber(QStringLiteral("1O0.00")));
    EXPECT_EQ(MsgNumbersRefused({QStringLiteral("1e15")}), MsgNumberTooLarge());
    quorvane::core::Session().UiLanguage = QStringLiteral("ENGLISH");
    EXPECT_EQ(MsgNotANumber(QStringLiteral("abc")),
              QStringLiteral("\"abc\" is not a number. Please correct it."));
    // A long text is shown by its start.
    EXPECT_EQ(MsgNotANumber(QString(30, QLatin1Char('9')) + QStringLiteral("x") +
                            QString(30, QLatin1Char('9'))),
              QStringLiteral("\"") + QString(30, QLatin1Char('9')) + QStringLiteral("x") +
                  QString(9, QLatin1Char('9')) + QChar(0x2026) +
                  QStringLiteral("\" is not a number. Please correct it."));
}

TEST(TypedNumber, NeverWrapsBeyondWhatIsHeld)
{
    const Money top = Money::fromCents(Money::kMaxHeldCents);
    EXPECT_TRUE(top.isHeld());
    EXPECT_FALSE((top + Money::fromCents(1)).isHeld());
    EXPECT_FALSE((-top - Money::fromCents(1)).isHeld());
    // Past the 64-bit range a sum stays at its end instead of turning round to the other sign.
    const Money beyond = Money::fromText(QStringLiteral("99999999999999999999"));
    EXPECT_FALSE(beyond.isHeld());
    EXPECT_EQ(beyond.cents(), std::numeric_limits<qint64>::max());
    EXPECT_EQ((beyond + beyond).cents(), std::numeric_limits<qint64>::max());
    EXPECT_EQ((-beyond - beyond).cents(), std::numeric_limits<qint64>::min());
    EXPECT_FALSE((-Money::unheld(true)).isHeld());
    // A long sum of cents is exact.
    Money total;
    for (int i = 0; i < 10000; ++i)
        total += Money::fromText(QStringLiteral("0,10"));
    EXPECT_EQ(total.toText(), "1000.00");
}

} // namespace
