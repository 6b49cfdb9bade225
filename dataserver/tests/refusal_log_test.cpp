// The refusal log and the refusal budget stay bounded however many addresses a flood comes
// from.
#include "dataserver/refusal_budget.h"
#include "dataserver/refusal_log.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace quorvane::dataserver;

namespace
{
using Clock = std::chrono::steady_clock;

std::string address(int i)
{
    return "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
           std::to_string(i % 256);
}
} // namespace

// 15 s of refusals from 30,000 addresses, one of them refused far more often, and a few
// reasons: a few lines a reason and one summary an interval, naming the count, the addresses
// and the heaviest first.
TEST(RefusalLog, AFloodFromThirtyThousandAddressesIsSummedUpInAFewLines)
{
    QStringList lines;
    qsizetype bytes = 0;
    RefusalLog log(
        [&](const QString& line) {
            lines.append(line);
            bytes += line.toUtf8().size() + 30; // the time stamp the service adds
        },
        std::chrono::seconds(10));
    const Clock::time_point start{};
    const QString reasons[] = {QStringLiteral("too many connections"),
                               QStringLiteral("a call ReturnRs refused-credential")};
    for (int i = 0; i < 30000; ++i) {
        const auto at = start + std::chrono::microseconds(i * 500);
        log.note(address(i), reasons[i % 2], at);
        log.note("10.99.0.1", reasons[0], at);
    }
    log.flush(start + std::chrono::seconds(25));
    EXPECT_LT(bytes, 200 * 1024);
    EXPECT_LE(lines.size(), 6) << lines.join(QLatin1Char('\n')).toStdString();
    // The first of each reason at once.
    EXPECT_TRUE(lines[0].startsWith(QLatin1String("refused 10.0.0.0: too many connections")));
    EXPECT_EQ(lines[1], QLatin1String("refused 10.0.0.1: a call ReturnRs refused-credential"));
    // The two intervals' summaries: 10 s at 4,000 refusals a second, then the last 5 s.
    const QStringList summaries = lines.filter(QLatin1String(" times from "));
    ASSERT_EQ(summaries.size(), 2);
    EXPECT_TRUE(summaries[0].startsWith(
        QLatin1String("refused 40000 times from 20001 addresses in 10 s; the most: 10.99.0.1 "
                      "(20000 times, lately too many connections)")))
        << summaries[0].toStdString();
    EXPECT_TRUE(summaries[1].startsWith(QLatin1String(
        "refused 20000 times from 10001 addresses in 10 s; the most: 10.99.0.1 (10000 times")))
        << summaries[1].toStdString();
}

// A quiet interval writes nothing; an address refused once is written and not summed up again.
TEST(RefusalLog, ASingleRefusalIsOneLine)
{
    QStringList lines;
    RefusalLog log([&](const QString& line) { lines.append(line); }, std::chrono::seconds(10));
    const Clock::time_point start{};
    log.flush(start + std::chrono::seconds(30));
    log.note("10.0.0.1", QStringLiteral("too many connections"), start + std::chrono::seconds(31));
    log.flush(start + std::chrono::seconds(60));
    EXPECT_EQ(lines, QStringList{QStringLiteral("refused 10.0.0.1: too many connections")});
}

// The budget counts an address's refused calls within its interval while 50,000 other
// addresses are refused too; its table keeps its size, the address seen longest ago giving its
// place up.
TEST(RefusalBudget, CountsAnAddressInABoundedTable)
{
    RefusalBudget budget(100, std::chrono::seconds(10));
    const Clock::time_point start{};
    for (int i = 0; i < 50000; ++i) {
        const auto at = start + std::chrono::microseconds(i);
        if (i % 500 == 0) {
            EXPECT_TRUE(budget.spend("10.99.0.1", at)) << i;
        }
        budget.spend(address(i), at);
    }
    EXPECT_FALSE(budget.spend("10.99.0.1", start + std::chrono::seconds(1)));
    EXPECT_TRUE(budget.spend("10.99.0.1", start + std::chrono::seconds(11)));

    // One set of four places: a fifth address takes the place of the one seen longest ago.
    AddressTable<int> table(4);
    for (int i = 0; i < 4; ++i)
        table.at(address(i), start + std::chrono::seconds(10 - i)) = i + 1;
    table.at(address(100), start + std::chrono::seconds(100)) = 101;
    EXPECT_EQ(table.find(address(3)), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(table.find(address(i)), nullptr) << i;
    ASSERT_NE(table.find(address(100)), nullptr);
    EXPECT_EQ(*table.find(address(100)), 101);
}
