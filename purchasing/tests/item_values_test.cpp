// The exact numbers of the card and the in-memory item table's own rules.
#include "purchasing/item_decimal.h"
#include "purchasing/item_rows.h"

#include <gtest/gtest.h>

using namespace quorvane::purchasing;
using quorvane::core::FieldValue;

// Checks the decimal arithmetic and the in-memory item table by themselves, with no database or
// session. The ItemDecimal tests build a number from typed text or a stored field and compare the
// texts it gives back, so rounding is judged by exact digits and not by a tolerance. The ItemRows
// test fills a table one row at a time, each at the position the table itself proposes, and then
// reads order and lookups from it.
TEST(ItemDecimal, TypedTextReadsAsTheDecimalItHolds)
{
    const struct {
        const char* typed;
        const char* price; // "#0.0000"
        const char* general;
    } cases[] = {
        {"2.00005", "2.0001", "2.00005"},
        {"2,00005", "2.0001", "2.00005"},
        {"-2.00005", "-2.0001", "-2.00005"},
        {"12,5,3", "12.5000", "12.5"},
        {"12,5", "12.5000", "12.5"},
        {"abc", "0.0000", "0"},
        {"", "0.0000", "0"},
        {" 1 234.5 ", "1234.5000", "1234.5"},
        {"12abc", "12.0000", "12"},
        {"1.23456789012345678901", "1.2346", "1.234567890123456789"},
        {"0.00004999", "0.0000", "0.00004999"},
        {"1e3", "1000.0000", "1000"},
        {"99999999999999999999999999999999999999999", "0.0000", "0"},
        {".5", "0.5000", "0.5"},
    };
    // Ties round away from zero, so 2.00005 gives 2.0001 and -2.00005 gives -2.0001. Reading stops
    // at what cannot belong to the number: "12,5,3" ends at the second comma and gives 12.5.
    // Digits past the eighteenth decimal are dropped from the long case, while the 41-digit number
    // reads as 0.
    for (const auto& c : cases) {
        const ItemDecimal d = ItemDecimal::parse(QString::fromUtf8(c.typed));
        EXPECT_EQ(d.fixed(4), c.price) << c.typed;
        EXPECT_EQ(d.general(), c.general) << c.typed;
    }
    EXPECT_EQ(FormatPrice(FieldValue::null()), "0.0000");
}

TEST(ItemDecimal, StoredNumbersAndDerivedForms)
{
    EXPECT_EQ(ItemDecimal::fromStored(FieldValue(12.3)).general(), "12.3");
    EXPECT_EQ(ItemDecimal::fromStored(FieldValue(2.0001)).fixed(4), "2.0001");
    EXPECT_EQ(ItemDecimal::fromStored(FieldValue(qint64(7))).fixed(4), "7.0000");
    EXPECT_EQ(ItemDecimal::fromStored(FieldValue::null()).general(), "0");

    // A bill-of-materials quantity is a whole number of at least four digits.
    const struct {
        const char* quantity;
        const char* text;
    } quantities[] = {{"3", "0003"}, {"2.5", "0003"},    {"2.6", "0003"},
                      {"1", "0001"}, {"12345", "12345"}, {"2.4999", "0002"}};
    // 2.5 gives 0003, where rounding ties to even would give 0002. The four digits are a minimum,
    // so 12345 is not cut.
    for (const auto& q : quantities)
        EXPECT_EQ(ItemDecimal::parse(QString::fromLatin1(q.quantity)).padded(4), q.text);

    // A unit price from an amount and a quantity, exactly.
    EXPECT_EQ(ItemDecimal::parse("10").dividedBy(ItemDecimal::parse("3"), 4)->fixed(4), "3.3333");
    EXPECT_EQ(ItemDecimal::parse("20").dividedBy(ItemDecimal::parse("3"), 4)->fixed(4), "6.6667");
    EXPECT_EQ(ItemDecimal::parse("-0.00015").dividedBy(ItemDecimal::parse("1"), 4)->fixed(4),
              "-0.0002");
    // Division by zero gives an empty optional, so a caller must test the result before using it.
    EXPECT_FALSE(ItemDecimal::parse("10").dividedBy(ItemDecimal::parse("0"), 4).has_value());
}

TEST(ItemTableRows, SavedRowsTakeTheirPlaceInItemNumberOrder)
{
    ItemRows t;
    t.load(quorvane::core::Recordset(QStringList{"Item_Number", "Description"}));
    const auto row = [](const char* n) {
        ItemRow r;
        r[element::kItemNumber] = QString::fromLatin1(n);
        return r;
    };
    // The position is worked out afresh for each row. Letter case is ignored in the order: by
    // bytes, "b-2" would come after "Z".
    for (const char* n : {"M-1", "b-2", "Z", "A"})
        t.insertRow(t.insertPosition(QString::fromLatin1(n)), row(n));
    QStringList order;
    for (int r = 1; r <= t.count(); ++r)
        order.append(t.text(r, element::kItemNumber));
    EXPECT_EQ(order, (QStringList{"A", "b-2", "M-1", "Z"}));
    EXPECT_EQ(t.find("b-2"), 2);
    // Order ignores case but lookup does not. Rows count from 1, which leaves 0 free to mean not
    // found.
    EXPECT_EQ(t.find("B-2"), 0);
    EXPECT_EQ(t.upperNumber(2), "B-2");
    // The blanks go before the cut to 50 characters; cutting first would leave only 48 of the
    // letters.
    EXPECT_EQ(ItemNumberKey(QStringLiteral("  ") + QString(60, QLatin1Char('x'))),
              QString(50, QLatin1Char('x')));
}
