/*
 * Checks the export's date and decimal rules and the bytes of the CSV writer against literal
 * expected values, with no recordset or session involved. The decimal test changes the
 * process-wide default locale and has to put it back for the tests that run after it.
 */
#include "core/values/csv_writer.h"
#include "time/export/export_decimal.h"
#include "time/export/export_period.h"
#include "time/time_rules.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace quorvane::timesheets
{
namespace
{

QDate d(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd"));
}

struct PeriodRow {
    const char* today;
    const char* start;
    const char* end;
};

TEST(TimeExportPeriod, DefaultIsTheLastCompleteWeek)
{
    // A week runs from Sunday to Saturday and counts as complete only once its Saturday is over.
    // Saturday 13 January therefore still gives the week that ended on the 6th, and Sunday the
    // 14th is the first day to give 7 to 13 January.
    const PeriodRow rows[] = {{"2024-01-17", "2024-01-07", "2024-01-13"},  // Wednesday
                              {"2024-01-14", "2024-01-07", "2024-01-13"},  // Sunday
                              {"2024-01-13", "2023-12-31", "2024-01-06"}}; // Saturday
    for (const PeriodRow& r : rows) {
        const ExportPeriod p = DefaultExportPeriod(d(r.today));
        EXPECT_EQ(p.start, d(r.start)) << r.today;
        EXPECT_EQ(p.end, d(r.end)) << r.today;
    }
}

TEST(TimeExportPeriod, WeekBoundsOfAWednesdayToTuesdayPeriod)
{
    // The 10th is a Wednesday and goes back to the 7th; the 16th is a Tuesday and goes back to the
    // 14th. A Sunday is its own week's start.
    EXPECT_EQ(WeekSunday(d("2024-01-10")), d("2024-01-07"));
    EXPECT_EQ(WeekSunday(d("2024-01-16")), d("2024-01-14"));
    EXPECT_EQ(WeekSunday(d("2024-01-14")), d("2024-01-14"));
}

struct RoundRow {
    const char* name;
    core::FieldValue value;
    const char* expected;
};

TEST(TimeExportDecimal, TwoDecimalsRoundHalvesAwayFromZeroWithAPoint)
{
    // French writes a decimal comma, so an amount formatted through the default locale would fail
    // here. EXPECT_EQ does not leave the test, so the restoring line below is reached even after a
    // mismatch.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const RoundRow rows[] = {{"an eighth", 0.125, "0.13"},
                             {"a negative half cent", -0.125, "-0.13"},
                             {"a whole negative", -3, "-3.00"},
                             {"null", core::FieldValue::null(), "0.00"},
                             {"a decimal-comma text", "12,5", "12.50"},
                             {"a large amount", 1234567.891, "1234567.89"}};
    for (const RoundRow& r : rows)
        EXPECT_EQ(TwoDecimals(r.value).toStdString(), r.expected) << r.name;
    QLocale::setDefault(before);
}

TEST(TimeExportDecimal, ProductsAreExactAndRoundedOnce)
{
    const auto v = [](const core::FieldValue& f) { return ExportDecimal::fromValue(f); };
    // 7.5 x 40 is 300, and with the factors 1 and 1.5 it is 450. A null factor further down makes
    // the whole product 0.00.
    EXPECT_EQ(ProductTwoDecimals({v(7.5), v(40.0)}), QStringLiteral("300.00"));
    EXPECT_EQ(ProductTwoDecimals({v(7.5), v(40.0), v(1), v(1.5)}), QStringLiteral("450.00"));
    // 0.1 x 0.05 is 0.005 exactly: half a cent, up.
    EXPECT_EQ(ProductTwoDecimals({v(0.1), v(0.05)}), QStringLiteral("0.01"));
    EXPECT_EQ(ProductTwoDecimals({v(7.5), v(core::FieldValue::null())}), QStringLiteral("0.00"));
    EXPECT_EQ(v(480.0)->shortest(), QStringLiteral("480"));
    EXPECT_EQ(v(-0.25)->shortest(), QStringLiteral("-0.25"));
}

TEST(CsvWriter, QuotesAreDoubledAndTextIsWindowsSingleByte)
{
    core::CsvWriter w;
    // The comma and the line break stay as they are inside the quotes. The false on the next value
    // leaves its quotes off, and the omega, which the code page lacks, becomes a question mark.
    w.add(QStringLiteral("Say \"hi\", then\r\nleave"));
    w.add(QStringLiteral("12.50"), false);
    w.add(QStringLiteral("é€ω"));
    w.endLine();
    EXPECT_EQ(w.bytes(), QByteArray("\"Say \"\"hi\"\", then\r\nleave\",12.50,\"\xE9\x80?\"\r\n"));
}

} // namespace
} // namespace quorvane::timesheets
