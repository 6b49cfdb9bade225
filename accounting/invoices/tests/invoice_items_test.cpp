// The price and account an invoice line takes from an inventory item for its customer.
#include "accounting/invoices/form_factures_items.h"

#include <gtest/gtest.h>

using namespace quorvane::accounting;

namespace
{

// Slot 0 holds the price and account that apply when no group matches. A match on groups[i] takes
// prices[i] and accounts[i]. No two slots share a price or an account, so a result shows which
// slot it came from.
SaleItem Item()
{
    SaleItem item;
    item.number = QStringLiteral("VIS-10");
    item.description = QStringLiteral("Vis");
    item.accounts = {"4000", "4001", "4002", "4003", "4004", "4005"};
    item.groups = {"", "Gros", "Detail", "", "Club", ""};
    item.prices = {"10", "9", "8.5", "7", "6.25", "5"};
    return item;
}

struct GroupCase {
    const char* name;
    const char* groupe;
    const char* price;
    const char* account;
};

class CustomerPrice : public ::testing::TestWithParam<GroupCase>
{
};

// The highest slot whose name is found in Groupe decides, not the order of the words: " Detail
// Club " holds groups 2 and 4, so slot 4 gives 6.2500 and account 4004 either way round.
TEST_P(CustomerPrice, TheHighestMatchingGroupWins)
{
    const GroupCase& c = GetParam();
    const ItemPricing p = PriceForCustomer(Item(), QString::fromUtf8(c.groupe));
    EXPECT_TRUE(p.priceSet);
    EXPECT_EQ(PriceText(p.price, QLatin1Char('.')), QString::fromLatin1(c.price));
    EXPECT_EQ(p.account, QString::fromLatin1(c.account));
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CustomerPrice,
    ::testing::Values(GroupCase{"NoGroupe", "", "10.0000", "4000"},
                      GroupCase{"Groups2And4", " Detail Club ", "6.2500", "4004"},
                      GroupCase{"Groups4And2", " Club Detail ", "6.2500", "4004"},
                      GroupCase{"One", " Gros ", "9.0000", "4001"},
                      // Part of a longer keyword matches; the case must be the same.
                      GroupCase{"PartOfAWord", " Grossiste ", "9.0000", "4001"},
                      GroupCase{"OtherCase", " GROS club ", "10.0000", "4000"},
                      // Group 3's name is empty: it never matches, even an empty Groupe.
                      GroupCase{"EmptyName", " Autre ", "10.0000", "4000"}),
    [](const ::testing::TestParamInfo<GroupCase>& i) { return std::string(i.param.name); });

TEST(ItemPrice, FourDecimalsHalvesAwayAndAMissingPrice)
{
    // Two halves at the fifth decimal move away from zero, 12.34565 to 12.3457 and -0.00005 to
    // -0.0001. -0.00004 rounds to zero and must not keep its sign.
    EXPECT_EQ(PriceText(LineDecimal::fromText("12.34565"), QLatin1Char(',')), "12,3457");
    EXPECT_EQ(PriceText(LineDecimal::fromText("-0.00005"), QLatin1Char('.')), "-0.0001");
    EXPECT_EQ(PriceText(LineDecimal::fromText("-0.00004"), QLatin1Char('.')), "0.0000");
    EXPECT_EQ(PriceText(LineDecimal(), QLatin1Char('.')), "0.0000");
    SaleItem item = Item();
    // An empty Groupe falls back to slot 0, whose price text is now empty: no price is set, which
    // differs from a price of zero.
    item.prices[0].clear();
    EXPECT_FALSE(PriceForCustomer(item, QString()).priceSet);
}

TEST(ItemPrice, TheInventorySidesMapReadsBack)
{
    // The map's groups list starts at group 1 while its prices and accounts start at slot 0. Its
    // fifth name, "Club", therefore lands in groups[5] and picks the sixth price, 0.75.
    const SaleItem item =
        SaleItem::fromMap({{"number", "A-1"},
                           {"description", "Clou"},
                           {"accounts", QStringList{"4000", "4001", "", "", "", "4005"}},
                           {"groups", QStringList{"Gros", "", "", "", "Club"}},
                           {"prices", QStringList{"1.5", "", "", "", "", "0.75"}}});
    EXPECT_EQ(item.number, "A-1");
    EXPECT_EQ(item.groups[1], "Gros");
    EXPECT_EQ(item.groups[5], "Club");
    EXPECT_EQ(item.accounts[5], "4005");
    const ItemPricing p = PriceForCustomer(item, QStringLiteral("Club"));
    EXPECT_EQ(PriceText(p.price, QLatin1Char('.')), "0.7500");
    EXPECT_EQ(p.account, "4005");
}

} // namespace
