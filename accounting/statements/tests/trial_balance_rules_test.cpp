// The statements' account table without a database: the default control accounts, the types
// as shown in English, and the opening and closing balances that each type's rule gives.
#include "accounting/statements/trial_balance.h"
#include "accounting/statements/trial_balance_command.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane;
using accounting::StatementAccount;
using accounting::StatementAccounts;
using core::Money;

namespace
{

Money m(const char* text)
{
    return Money::fromText(QString::fromLatin1(text));
}

struct RuleRow {
    const char* name;
    const char* type;
    // Whether the statement has a start date. It is passed on as hasStartDate and also decides
    // whether the row gets prior amounts, since only a second run up to the start fills those.
    bool start;
    // Opening and closing balances from an initial 1000.00, 300.00 debited and 100.00 credited
    // before the start, 50.00 debited and 20.00 credited within.
    const char* opening;
    const char* closing;
    // GoogleTest finds this by argument-dependent lookup and prints the row's name for a failing
    // case; without it the parameter would show as raw bytes.
    friend void PrintTo(const RuleRow& r, std::ostream* os) { *os << r.name; }
};

// Passif opens at 1000.00 - 300.00 + 100.00 = 800.00 and closes at 800.00 - 50.00 + 20.00 =
// 770.00; Actif takes the opposite signs and gives 1200.00 and 1230.00. Without a start the prior
// amounts are zero, so the opening stays 1000.00 and only the 50.00 and 20.00 move it.
const RuleRow kRules[] = {
    {"Passif", "Passif", true, "800.00", "770.00"},
    {"PassifNoStart", "Passif", false, "1000.00", "970.00"},
    {"Liability", "Liability", true, "800.00", "770.00"},
    {"Surplus", "Surplus", true, "800.00", "770.00"},
    {"Capital", "Capital", true, "800.00", "770.00"},
    // "Revenu" occurs in "Revenue": it opens at zero too.
    {"Revenu", "Revenu", true, "0.00", "-30.00"},
    {"Revenue", "Revenue", true, "0.00", "-30.00"},
    {"RevenueNoStart", "Revenue", false, "1000.00", "970.00"},
    {"Actif", "Actif", true, "1200.00", "1230.00"},
    {"Asset", "Asset", true, "1200.00", "1230.00"},
    {"Depense", "Dépense", true, "0.00", "30.00"},
    {"DepenseNoStart", "Dépense", false, "1000.00", "1030.00"},
    {"Expense", "Expense", true, "0.00", "30.00"},
    // An empty type follows both rules, the debit rule last.
    {"Empty", "", true, "0.00", "30.00"},
    {"EmptyNoStart", "", false, "1000.00", "1030.00"},
    // A fragment follows the rule of the text it occurs in; other letter case follows none.
    {"Fragment", "Pass", true, "800.00", "770.00"},
    {"Unknown", "actif", true, "1000.00", "0.00"},
    {"UnknownNoStart", "Stock", false, "1000.00", "0.00"},
};

class BalanceRules : public ::testing::TestWithParam<RuleRow>
{
};

TEST_P(BalanceRules, OpenAndCloseByType)
{
    const RuleRow& r = GetParam();
    StatementAccount a;
    a.GLaccountType = QString::fromUtf8(r.type);
    a.InitialBalance = m("1000.00");
    // The first run's cumulative sums; without a start date there is no second run.
    a.TotalDebits = m(r.start ? "350.00" : "50.00");
    a.TotalCredits = m(r.start ? "120.00" : "20.00");
    // With a start the totals include these: 350.00 - 300.00 leaves the 50.00 checked below, and
    // 120.00 - 100.00 the 20.00.
    a.PriorDebits = m(r.start ? "300.00" : "0");
    a.PriorCredits = m(r.start ? "100.00" : "0");
    accounting::ApplyBalanceRules(a, r.start);
    EXPECT_EQ(a.TotalDebits.toText(), "50.00");
    EXPECT_EQ(a.TotalCredits.toText(), "20.00");
    EXPECT_EQ(a.InitialBalance.toText(), r.opening);
    // A type that no rule accepts leaves FinalBalance as constructed, hence the 0.00 expected in
    // the two Unknown rows.
    EXPECT_EQ(a.FinalBalance.toText(), r.closing);
}

QUORVANE_CASE_ROWS(BalanceRules, kRules);

TEST(BalanceRulesEdge, AStartAfterTheEndGivesNegativeMovements)
{
    StatementAccount a;
    a.GLaccountType = QStringLiteral("Actif");
    a.TotalDebits = m("100.00");
    // The run up to the start is the longer one here: 100.00 - 130.00 = -30.00 of movement, an
    // opening of 0.00 + 130.00, and a closing of 130.00 - 30.00, which is the cumulative 100.00
    // again.
    a.PriorDebits = m("130.00");
    accounting::ApplyBalanceRules(a, true);
    EXPECT_EQ(a.TotalDebits.toText(), "-30.00");
    EXPECT_EQ(a.InitialBalance.toText(), "130.00");
    EXPECT_EQ(a.FinalBalance.toText(), "100.00");
}

TEST(StatementAccountsTable, DefaultControlAccountsAreTheFirstByNumber)
{
    StatementAccounts t;
    // Listed by name: the higher numbers come first.
    const struct {
        const char* number;
        const char* code;
        const char* cap;
    } rows[] = {{"2200", "CAP", ""}, {"1300", "CAR", ""},  {"2100", "CAP", ""},
                {"1100", "CAR", ""}, {"5000", "", "2200"}, {"5100", "", ""}};
    for (const auto& r : rows) {
        StatementAccount a;
        a.GLaccount = QString::fromLatin1(r.number);
        a.GLCode = QString::fromLatin1(r.code);
        a.APaccount = QString::fromLatin1(r.cap);
        t.append(a);
    }
    t.ApplyDefaultControlAccounts();
    // The codes are matched by their endings, AP in CAP and AR in CAR, and 2100 wins over 2200
    // although it was appended after it.
    EXPECT_EQ(t.defaultPayable(), "2100");
    EXPECT_EQ(t.defaultReceivable(), "1100");
    // A payable account given on the row is kept; only an empty one takes the default.
    EXPECT_EQ(t[4].APaccount, "2200");
    EXPECT_EQ(t[5].APaccount, "2100");
    EXPECT_EQ(t[5].ARaccount, "1100");
    EXPECT_EQ(t.find(QStringLiteral("5100")), 5);
    EXPECT_EQ(t.find(QStringLiteral("51")), -1);

    StatementAccounts none;
    StatementAccount a;
    a.GLaccount = QStringLiteral("5000");
    none.append(a);
    // With no code ending in AP or AR the defaults are empty, and filling in leaves the fields
    // empty.
    none.ApplyDefaultControlAccounts();
    EXPECT_TRUE(none[0].APaccount.isEmpty());
    EXPECT_TRUE(none[0].ARaccount.isEmpty());
}

TEST(StatementAccountsTable, EnglishNamesOnlyTheFourStoredWords)
{
    // Matching is exact on letter case, so actif passes through unchanged, as does Surplus, which
    // is written alike in both languages. The accented word needs fromUtf8, where fromLatin1 would
    // split the é into two characters.
    const std::pair<const char*, const char*> words[] = {{"Actif", "Asset"},
                                                         {"Passif", "Liability"},
                                                         {"Revenu", "Revenue"},
                                                         {"Dépense", "Expense"},
                                                         {"Surplus", "Surplus"},
                                                         {"actif", "actif"},
                                                         {"", ""}};
    for (const auto& [stored, english] : words) {
        EXPECT_EQ(accounting::StatementType(QString::fromUtf8(stored), true),
                  QString::fromUtf8(english));
        EXPECT_EQ(accounting::StatementType(QString::fromUtf8(stored), false),
                  QString::fromUtf8(stored));
    }
}

} // namespace

namespace
{

TEST(StatementDates, OnlyAWholeValidDateCounts)
{
    // Spaces around the date are dropped, but the yyyy-MM-dd form with its dashes is required and
    // the day must exist: 2024-02-31 is refused, not moved to March.
    const std::pair<const char*, const char*> boxes[] = {{"2024-01-31", "2024-01-31"},
                                                         {" 2024-01-31 ", "2024-01-31"},
                                                         {"31/02", ""},
                                                         {"2024-02-31", ""},
                                                         {"", ""},
                                                         {"20240131", ""}};
    for (const auto& [typed, date] : boxes)
        EXPECT_EQ(accounting::StatementDate(QString::fromLatin1(typed)), QString::fromLatin1(date))
            << typed;
}

} // namespace
