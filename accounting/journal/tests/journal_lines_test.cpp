// The journal entry window's rules that need no window: account lists, amount locks, the
// short number and the line table with its exact totals.
#include "accounting/journal/journal_lines.h"

#include <gtest/gtest.h>

using namespace quorvane::accounting;
using quorvane::core::Money;

namespace
{

TEST(JournalAccounts, ListsWordsAndFilters)
{
    // Hand-typed codes beginning with AR or AP stay out; the stored control codes do not.
    for (const char* code : {"", "Banque", "TAX1", "CAR", "CAP", "BAR"})
        EXPECT_TRUE(ListedInJournal(QString::fromUtf8(code))) << code;
    for (const char* code : {"AR", "AP", "ARX", "APPRO"})
        EXPECT_FALSE(ListedInJournal(QString::fromUtf8(code))) << code;

    struct Word {
        const char* type;
        const char* french;
        const char* english;
        const char* shownEnglish;
    };
    for (const Word& w : {Word{"Actif", "Actif        ", "Asset      ", "Asset"},
                          Word{"Passif", "Passif      ", "Liability   ", "Liability"},
                          Word{"Revenu", "Revenu   ", "Revenue", "Revenue"},
                          Word{"Dépense", "Dépense ", "Expense ", "Expense"},
                          Word{"Surplus", "Surplus ", "Surplus ", "Surplus"},
                          Word{"Capital", "Capital ", "Capital ", "Capital"}}) {
        const QString type = QString::fromUtf8(w.type);
        EXPECT_EQ(JournalTypeWord(type, false), QString::fromUtf8(w.french));
        EXPECT_EQ(JournalTypeWord(type, true), QString::fromUtf8(w.english));
        EXPECT_EQ(JournalShownType(type, true), QString::fromUtf8(w.shownEnglish));
        EXPECT_EQ(JournalShownType(type, false), type);
    }
    EXPECT_EQ(JournalDisplayRow({"5000", "Loyer", "Dépense", ""}, false),
              QString::fromUtf8("5000 - Dépense  -  Loyer"));

    const QList<JournalAccount> chart{{"100", "Caisse", "Actif", ""},
                                      {"1000", "Banque Nationale", "Actif", "Banque"},
                                      {"4000", "Ventes", "Revenu", ""},
                                      {"5000", "loyer du bureau", "Dépense", ""}};
    EXPECT_EQ(FilterJournalAccounts(chart, ""), QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(FilterJournalAccounts(chart, "  100 "), QList<int>({0, 1}));
    // Either the number or the name, in any letter case.
    EXPECT_EQ(FilterJournalAccounts(chart, "LOYER"), QList<int>({3}));
    EXPECT_EQ(FilterJournalAccounts(chart, "nat"), QList<int>({1}));
    EXPECT_TRUE(FilterJournalAccounts(chart, "zzz").isEmpty());
}

TEST(JournalAccounts, AmountLocksFollowTheStoredType)
{
    struct Case {
        const char* type;
        bool debit;
        bool credit;
    };
    for (const Case& c : {Case{"Revenu", true, false}, Case{"Dépense", false, true},
                          Case{"Actif", false, false}, Case{"Passif", false, false},
                          Case{"Surplus", false, false}, Case{"Capital", false, false},
                          // No account chosen: neither box can be used.
                          Case{"", true, true}}) {
        const AmountLocks locks = LocksForType(QString::fromUtf8(c.type));
        EXPECT_EQ(locks.debit, c.debit) << c.type;
        EXPECT_EQ(locks.credit, c.credit) << c.type;
    }
}

TEST(JournalAccounts, ShortNumberKeepsTheLastSixDigits)
{
    EXPECT_EQ(ShortJournalNumber("G0000234567"), "G234567");
    EXPECT_EQ(ShortJournalNumber("G0000000001"), "G000001");
    EXPECT_EQ(ShortJournalNumber("G0000999999"), "G999999");
    // From the millionth entry on, no two entries share a number.
    EXPECT_EQ(ShortJournalNumber("G0001000000"), "G1000000");
    EXPECT_EQ(ShortJournalNumber("G0001234567"), "G1234567");
}

JournalLine line(const char* debit, const char* credit)
{
    JournalLine l;
    l.debitText = QString::fromUtf8(debit);
    l.creditText = QString::fromUtf8(credit);
    return l;
}

TEST(JournalLineTable, AddChangeEraseRenumberAndSumExactly)
{
    JournalLines t;
    EXPECT_TRUE(t.variance().isZero());
    EXPECT_EQ(t.add(line("0.10 ", "")), 1);
    EXPECT_EQ(t.add(line("0.20 ", "")), 2);
    EXPECT_EQ(t.add(line("", "0,30 ")), 3);
    // 0.1 + 0.2 against 0.3 balances exactly, whichever decimal mark the box showed.
    EXPECT_EQ(t.totalDebit(), Money::fromCents(30));
    EXPECT_EQ(t.totalCredit(), Money::fromCents(30));
    EXPECT_TRUE(t.variance().isZero());

    // A change keeps the line's number and place.
    EXPECT_TRUE(t.change(2, line("1,234.56", "")));
    EXPECT_EQ(t.line(2)->lineNumber, 2);
    // The first comma is the decimal mark: 1.234, kept to the cent.
    EXPECT_EQ(t.line(2)->debit(), Money::fromCents(123));
    EXPECT_EQ(t.variance(), Money::fromCents(30 - 10 - 123));

    // Erasing line 2 of 3 leaves lines 1 and 2, the old third being the second.
    EXPECT_TRUE(t.erase(2));
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.line(2)->lineNumber, 2);
    EXPECT_EQ(t.line(2)->credit(), Money::fromCents(30));
    EXPECT_EQ(t.variance(), Money::fromCents(20));
    EXPECT_FALSE(t.erase(0));
    EXPECT_FALSE(t.erase(3));
    EXPECT_FALSE(t.change(5, line("1", "")));
    EXPECT_TRUE(t.erase(1));
    EXPECT_TRUE(t.erase(1));
    EXPECT_EQ(t.count(), 0);
    EXPECT_TRUE(t.totalDebit().isZero());
    EXPECT_TRUE(t.variance().isZero());
}

TEST(JournalLineTable, UnreadableAndNegativeAmounts)
{
    EXPECT_TRUE(line("abc", "").debit().isZero());
    EXPECT_EQ(line("-5", "").debit(), Money::fromCents(-500));
    EXPECT_EQ(line("12,5", "").debit(), Money::fromCents(1250));
}

} // namespace
