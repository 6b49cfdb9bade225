// The ledger's rules that need no database: the section a code runs, and the balances of each
// account type with and without a start date.
#include "accounting/account_ledger.h"

#include <gtest/gtest.h>

using namespace quorvane;
using accounting::LedgerSection;
using core::Money;

namespace
{

using S = LedgerSection;

// Codes are matched with case: "Bank" runs the bank section while "bank" falls through to Other,
// as does the empty code. QList equality compares order as well as content, so "BaCAR" must give
// Bank before Control.
TEST(LedgerDispatch, TheCodeChoosesTheSectionsInTheTablesOrder)
{
    const struct {
        const char* code;
        QList<LedgerSection> sections;
    } cases[] = {
        {"TAX1", {S::Tax}},
        {"TAX3", {S::Tax}},
        {"Banque", {S::Bank}},
        {"Bank", {S::Bank}},
        {"BaCAR", {S::Bank, S::Control}},
        {"CAP", {S::Control}},
        {"AR", {S::Control}},
        // "P " occurs in "CAP CAR " but not in "CAR CAP": both sections run.
        {"P ", {S::Control, S::Other}},
        {"CA", {S::Control}},
        {"XCA", {S::Control}},
        {"", {S::Other}},
        {"bank", {S::Other}},
        {"tax1", {S::Other}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accounting::LedgerSections(QString::fromUtf8(c.code)), c.sections) << c.code;
}

TEST(LedgerBalances, EachTypeOpensAndClosesOnItsSide)
{
    // Prior debits of 30.00 and credits of 10.00 move an opening balance by 20.00, up on the debit
    // side and down on the credit side. From the stored 100.00, that gives 120.00 or 80.00.
    accounting::LedgerTotals prior;
    prior.priorDebits = Money::fromCents(3000);
    prior.priorCredits = Money::fromCents(1000);
    const Money stored = Money::fromCents(10000);
    // The period's net debit is 3.00: a debit-side account opening at 120.00 closes at 123.00, and
    // a credit-side one opening at 80.00 closes at 77.00.
    const Money debits = Money::fromCents(500);
    const Money credits = Money::fromCents(200);
    // opening without and with a start date, signs, closing with the start date's opening.
    const struct {
        const char* type;
        const char* openNoStart;
        // For Revenu and Dépense a start date drops the stored 100.00 and leaves only the prior
        // movements: 10.00 - 30.00 = -20.00 for Revenu, 30.00 - 10.00 = 20.00 for Dépense.
        const char* openStart;
        const char* debitSign;
        const char* closing;
    } cases[] = {
        {"Actif", "120.00", "120.00", "+", "123.00"},
        {"Passif", "80.00", "80.00", "-", "77.00"},
        {"Revenu", "80.00", "-20.00", "-", "-23.00"},
        {"Dépense", "120.00", "20.00", "+", "23.00"},
        // An empty type is in every text: the debit side decides, the start date voids S.
        {"", "120.00", "20.00", "+", "23.00"},
        {"Surplus", "80.00", "80.00", "-", "77.00"},
        {"Bizarre", nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const QString type = QString::fromUtf8(c.type);
        const auto open = accounting::OpeningBalance(type, false, stored, prior);
        const auto openStart = accounting::OpeningBalance(type, true, stored, prior);
        // The fallback to zero lets the closing be computed even when the type has no opening, so
        // an unknown type must be refused by this call too.
        const auto close =
            accounting::ComputeSoldeFinal(type, openStart.value_or(Money()), debits, credits);
        // A null expectation marks a type that yields no balance at all; the row ends here because
        // the checks below dereference the results.
        if (!c.openNoStart) {
            EXPECT_FALSE(open) << c.type;
            EXPECT_FALSE(openStart) << c.type;
            EXPECT_FALSE(close) << c.type;
            continue;
        }
        // ASSERT leaves the test at once, so an empty optional is never dereferenced.
        ASSERT_TRUE(open && openStart && close) << c.type;
        EXPECT_EQ(open->toText(), QString::fromLatin1(c.openNoStart)) << c.type;
        EXPECT_EQ(openStart->toText(), QString::fromLatin1(c.openStart)) << c.type;
        EXPECT_EQ(close->debitSign, QString::fromLatin1(c.debitSign)) << c.type;
        EXPECT_EQ(close->creditSign,
                  close->debitSign == "+" ? QStringLiteral("-") : QStringLiteral("+"))
            << c.type;
        EXPECT_EQ(close->closing.toText(), QString::fromLatin1(c.closing)) << c.type;
    }
}

TEST(LedgerStatus, EnglishWordsDependOnTheDocument)
{
    const struct {
        const char* status;
        // The record type matters for the same stored word: "Encaissé" becomes "Cashed" for AP and
        // "Paid" for AR, and stays as it is for GL.
        const char* recordType;
        const char* english;
    } cases[] = {
        {"Annulé", "AP", "Cancelled"},     {"En Circulation", "AP", "NotCashed"},
        {"À Émettre", "AR", "ToBeIssued"}, {"À Recevoir", "AR", "UnPaid"},
        {"Encaissé", "AP", "Cashed"},      {"Encaissé", "AR", "Paid"},
        {"Encaissé", "GL", "Encaissé"},    {"Client", "GL", "Client"},
    };
    for (const auto& c : cases) {
        const QString s = QString::fromUtf8(c.status);
        EXPECT_EQ(accounting::ShownStatus(s, QString::fromLatin1(c.recordType), true),
                  QString::fromUtf8(c.english))
            << c.status;
        // Without English, the stored word comes back unchanged whatever the record type.
        EXPECT_EQ(accounting::ShownStatus(s, QString::fromLatin1(c.recordType), false), s);
    }
}

} // namespace
