// The chart's time-range list and the span each text gives around a base day.
#include "agenda/schedule/schedule_ranges.h"
#include "core/testing/case_rows.h"

#include <gtest/gtest.h>

using namespace quorvane::agenda;

namespace
{

// Range texts are turned into spans around this one day and compared with the first and last
// moment that each row expects. An end is the moment at which the span stops, so the week runs
// from Sunday 12 March at midnight to Sunday 19 March at midnight. Two further tests cover an
// unknown text, which gives no span, and the complete list in both languages.
const QDate kBase(2006, 3, 15); // a Wednesday

struct RangeRow {
    const char* name;
    const char* text;
    QDateTime first;
    QDateTime last;
    friend void PrintTo(const RangeRow& r, std::ostream* os) { *os << r.name; }
};

// QTime has no hour 24, so an end at 24:00 is written as 00:00 of the next day, and 24:15 as
// 00:15.
QDateTime at(int y, int m, int d, int h = 0, int n = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, n));
}

// An empty text counts as the year, and a start hour that cannot be read counts as midnight, so
// "xx:yy to 01:00" gives 00:00 to 01:00.
const RangeRow kRangeRows[] = {
    {"Year", " Year", at(2005, 12, 25), at(2007, 1, 8)},
    {"Annee", " Année", at(2005, 12, 25), at(2007, 1, 8)},
    {"Month", " Month", at(2006, 2, 28), at(2006, 4, 2)},
    {"Week", " Week", at(2006, 3, 12), at(2006, 3, 19)},
    {"Semaine", " Semaine", at(2006, 3, 12), at(2006, 3, 19)},
    {"EveningIntoNextDay", " Day 15:45 to 24:15", at(2006, 3, 15, 15, 45), at(2006, 3, 16, 0, 15)},
    {"FrenchHour", " Jour de 07:00 à 08:00", at(2006, 3, 15, 7), at(2006, 3, 15, 8)},
    {"LastHour", " Day 23:00 to 24:00", at(2006, 3, 15, 23), at(2006, 3, 16)},
    {"DayAndNextDay", " Day and Next Day", at(2006, 3, 15), at(2006, 3, 17)},
    {"JourEtJourSuivant", " Jour et Jour suivant", at(2006, 3, 15), at(2006, 3, 17)},
    {"EmptyTextIsYear", "", at(2005, 12, 25), at(2007, 1, 8)},
    {"OneMinute", " Day 10:00 to 10:01", at(2006, 3, 15, 10), at(2006, 3, 15, 10, 1)},
    {"TypedNonsenseHours", " Day xx:yy to 01:00", at(2006, 3, 15), at(2006, 3, 15, 1)},
};

class ChartRanges : public ::testing::TestWithParam<RangeRow>
{
};
TEST_P(ChartRanges, ForTheBaseDay)
{
    const auto r = RangeForText(QString::fromUtf8(GetParam().text), kBase);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->first, GetParam().first);
    EXPECT_EQ(r->last, GetParam().last);
}
QUORVANE_CASE_ROWS(ChartRanges, kRangeRows);

TEST(ChartRanges, UnknownTextKeepsTheSpan)
{
    EXPECT_FALSE(RangeForText(QStringLiteral("Fortnight"), kBase).has_value());
}

TEST(ChartRanges, EveryListTextGivesASpanThatMovesForward)
{
    for (const bool french : {true, false}) {
        const QStringList texts = ScheduleRangeTexts(french);
        ASSERT_EQ(texts.size(), 36);
        // The same index must find the week in both languages.
        EXPECT_EQ(texts[kOpeningRangeIndex],
                  french ? QStringLiteral(" Semaine") : QStringLiteral(" Week"));
        for (const QString& t : texts) {
            const auto r = RangeForText(t, kBase);
            ASSERT_TRUE(r.has_value()) << t.toStdString();
            // Strictly less, so a span of no length fails too.
            EXPECT_LT(r->first, r->last) << t.toStdString();
        }
    }
}

} // namespace
