// The ledger's rules that need no database: the section a code runs, and the balances of each
// account type with and without a start date.
#include "accounting/ledgers/account_ledger.h"

#include <gtest/gtest.h>

#include <random>

using namespace quorvane;
using accounting::LedgerSection;
using core::Money;

namespace
{

using S = LedgerSection;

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
    accounting::LedgerTotals prior;
    prior.priorDebits = Money::fromCents(3000);
    prior.priorCredits = Money::fromCents(1000);
    const Money stored = Money::fromCents(10000);
    const Money debits = Money::fromCents(500);
    const Money credits = Money::fromCents(200);
    // opening without and with a start date, signs, closing with the start date's opening.
    const struct {
        const char* type;
        const char* openNoStart;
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
        const auto close =
            accounting::ComputeSoldeFinal(type, openStart.value_or(Money()), debits, credits);
        if (!c.openNoStart) {
            EXPECT_FALSE(open) << c.type;
            EXPECT_FALSE(openStart) << c.type;
            EXPECT_FALSE(close) << c.type;
            continue;
        }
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
        EXPECT_EQ(accounting::ShownStatus(s, QString::fromLatin1(c.recordType), false), s);
    }
}

// The order the ledger has always given, written as it always was: the check for the fast one.
void selectionOrder(QList<accounting::LedgerRow>& rows)
{
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) {
        qsizetype earliest = i;
        for (qsizetype j = i + 1; j < rows.size(); ++j)
            if (rows[j].date < rows[earliest].date)
                earliest = j;
        if (earliest != i) {
            std::swap(rows[i], rows[earliest]);
            std::swap(rows[i].number, rows[earliest].number);
        }
    }
}

QList<accounting::LedgerRow> rowsDated(const QStringList& dates)
{
    QList<accounting::LedgerRow> rows;
    for (const QString& d : dates) {
        accounting::LedgerRow r;
        r.number = int(rows.size()) + 1;
        r.date = d;
        r.description = QStringLiteral("row %1").arg(rows.size());
        rows << r;
    }
    return rows;
}

QStringList descriptions(const QList<accounting::LedgerRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << r.description + QLatin1Char('@') + QString::number(r.number);
    return out;
}

TEST(LedgerDateOrder, GivesTheSelectionsOrderInLogarithmicSteps)
{
    // A, B of one date and an earlier C end C, B, A; numbers stay with positions.
    auto abc = rowsDated(
        {QStringLiteral("2025-03-02"), QStringLiteral("2025-03-02"), QStringLiteral("2025-03-01")});
    accounting::OrderByDateAsSelection(abc);
    EXPECT_EQ(descriptions(abc), QStringList({"row 2@1", "row 1@2", "row 0@3"}));

    // Many equal dates and empty ones, from an offset, against the selection itself.
    std::mt19937 random(7);
    for (const int size : {1, 2, 3, 17, 64, 1000}) {
        QStringList dates;
        for (int i = 0; i < size; ++i) {
            const int day = int(random() % 12);
            dates << (day == 0 ? QString()
                               : QStringLiteral("2025-01-%1").arg(day, 2, 10, QChar('0')));
        }
        auto fast = rowsDated(dates);
        auto slow = fast;
        const qsizetype first = size > 3 ? 2 : 0;
        accounting::OrderByDateAsSelection(fast, first);
        QList<accounting::LedgerRow> tail = slow.mid(first);
        selectionOrder(tail);
        for (qsizetype i = 0; i < tail.size(); ++i)
            slow[first + i] = tail[i];
        EXPECT_EQ(descriptions(fast), descriptions(slow)) << size;
    }
}

} // namespace
