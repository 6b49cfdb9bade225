// The time tab's rules that need no database: the report's title lines and file name, the
// display texts of amounts and standard activities, and the captions the billing view gives.
#include "activities/time_tab/time_grid_columns.h"
#include "activities/time_tab/time_report.h"
#include "core/testing/case_rows.h"
#include "core/values/session_state.h"
#include "shared_windows/user_output_folder.h"

#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::activities;

namespace
{

struct TitleRow {
    const char* name;
    TimeFilter filter;
    const char* language;
    const char* title;
    // Starts with its own blank, so that it can follow the title directly; empty when the filter
    // has no dates.
    const char* period;
    friend void PrintTo(const TitleRow& r, std::ostream* os) { *os << r.name; }
};

// Fills in number, type and invoice whatever the scope, so a title that quoted the wrong one would
// show it. The change runs last and can replace any of them.
TimeFilter scoped(TimeScope scope, std::function<void(TimeFilter&)> change = {})
{
    TimeFilter f;
    f.scope = scope;
    f.activityNumber = QStringLiteral("P0001");
    f.activityType = QStringLiteral("Projet");
    f.invoiceNumber = QStringLiteral("F-1");
    // Calling an empty std::function throws, and the default argument is empty.
    if (change)
        change(f);
    return f;
}

const TitleRow kTitleRows[] = {
    {"ThisActivityWithoutDates", scoped(TimeScope::ThisActivity), "FRENCH",
     "Temps de Tous pour l'Activité 'P0001'", ""},
    {"TypeWithBothDates",
     scoped(TimeScope::ActivityType,
            [](TimeFilter& f) {
                // With both dates the period reads "du … au …"; with an end date alone, as in the
                // next row, it has only the closing part.
                f.dateFrom = "2006-01-01";
                f.dateTo = "2006-01-31";
            }),
     "FRENCH", "Temps de Tous pour les Activités de Type 'Projet'",
     " pour la période du 2006-01-01 au 2006-01-31"},
    {"InvoiceWithOnlyAnEndDate",
     scoped(TimeScope::Invoice, [](TimeFilter& f) { f.dateTo = "2006-02-28"; }), "ENGLISH",
     "Time of Tous on invoice 'F-1'", " for the period to 2006-02-28"},
    {"OneKeyword",
     scoped(TimeScope::AllActivities,
            [](TimeFilter& f) {
                // One keyword gives the singular "group".
                f.keywordSearch = true;
                f.keywords = "web";
            }),
     "ENGLISH", "Time of Tous for group 'web'", ""},
    {"TwoKeywords",
     scoped(TimeScope::AllActivities,
            [](TimeFilter& f) {
                // Two keywords give the plural; the apostrophe does not split "l'été" into a
                // further word.
                f.keywordSearch = true;
                f.keywords = "web l'été";
            }),
     "FRENCH", "Temps de Tous pour les groupes 'web l'été'", ""},
    {"AllActivities", scoped(TimeScope::AllActivities), "FRENCH",
     "Temps de Tous pour toutes les Activités", ""},
    {"OneClient",
     scoped(TimeScope::AllActivities, [](TimeFilter& f) { f.clientName = "Jo's Bar"; }), "ENGLISH",
     "Time of Tous for client 'Jo's Bar'", ""},
};

class ReportTitles : public ::testing::TestWithParam<TitleRow>
{
};

TEST_P(ReportTitles, FollowTheFilters)
{
    const TitleRow& row = GetParam();
    const TimeReportTitle t =
        TimeReportTitle::of(QStringLiteral("Tous"), row.filter, QString::fromLatin1(row.language));
    // The expected texts are UTF-8 literals with accents, so they are decoded as such before
    // comparing.
    EXPECT_EQ(t.title, QString::fromUtf8(row.title));
    EXPECT_EQ(t.period, QString::fromUtf8(row.period));
}
QUORVANE_CASE_ROWS(ReportTitles, kTitleRows);

TEST(TimeReportFile, HostileTextsGiveOneSafeNameInItsFolder)
{
    // The file name starts with the current team, which is read from the session and so must be
    // set first.
    core::Session().CurrentTeam = QStringLiteral("ACME");
    TimeFilter f = scoped(TimeScope::Invoice);
    // Holds folder steps, both slashes, a colon, a line break and a percent sign. The title quotes
    // the invoice number, so these reach the file name unless they are taken out.
    f.invoiceNumber = QStringLiteral("../../etc/pass:wd\\x\n%..");
    f.dateFrom = QStringLiteral("2006/01/01");
    const TimeReportTitle t = TimeReportTitle::of(QStringLiteral("Tous"), f, "ENGLISH");
    const QString path = shared_windows::ReportFilePath(QStringLiteral("/out/"), t.title, t.period);
    // Fatal, because the name below is cut off after the five characters of "/out/".
    ASSERT_TRUE(path.startsWith(QLatin1String("/out/")));
    const QString name = path.mid(5);
    EXPECT_FALSE(name.contains(QLatin1Char('/')));
    EXPECT_FALSE(name.contains(QLatin1Char('\\')));
    EXPECT_FALSE(name.contains(QLatin1String("..")));
    EXPECT_FALSE(name.contains(QLatin1Char('\n')));
    EXPECT_TRUE(name.startsWith(QLatin1String("ACME - Time of Tous on invoice")));
    EXPECT_TRUE(name.endsWith(QLatin1String(".htm")));
}

TEST(TimeGridTexts, AmountsShowTwoDecimalsAndBlankForZeroOrLess)
{
    // The argument is in cents, and the text ends in a blank.
    EXPECT_EQ(TimeGridColumns::amountText(618), "6.18 ");
    // Zero gives a single blank here, unlike the footers, which write "0.00 ".
    EXPECT_EQ(TimeGridColumns::amountText(0), " ");
    EXPECT_EQ(TimeGridColumns::amountText(-5), " ");
    EXPECT_EQ(TimeGridColumns::amountText(123456), "1234.56 ");
}

TEST(TimeGridTexts, StandardActivitiesShowTheirBuiltInNames)
{
    EXPECT_EQ(TimeGridColumns::standardActivityName("A0004", "FRENCH"), "Vacances");
    // Blanks around the number are ignored. A number that is not a standard activity's, like P0004
    // below, gives an empty text.
    EXPECT_EQ(TimeGridColumns::standardActivityName(" A0004 ", "ENGLISH"), "Vacation");
    EXPECT_EQ(TimeGridColumns::standardActivityName("P0004", "ENGLISH"), "");
}

TEST(TimeGridTexts, TheBillingViewOverridesSomeListCaptions)
{
    // Columns are addressed by position in the list. The billing view has its own caption for some
    // of them, and the list keeps its own: column 43 is "Facture No" in one and "No Facture" in
    // the other.
    EXPECT_EQ(TimeGridColumns::billingCaption(43, "FRENCH"), "Facture No");
    EXPECT_EQ(TimeGridColumns::list().at(43).caption.french, "No Facture");
    EXPECT_EQ(TimeGridColumns::billingCaption(15, "FRENCH"), "Frais $");
    EXPECT_EQ(TimeGridColumns::billingCaption(46, "ENGLISH"), "Reference");
    EXPECT_EQ(TimeGridColumns::list().at(46).caption.english, "Réference No");
    EXPECT_EQ(TimeGridColumns::billingCaption(10, "ENGLISH"), "QuorMember");
    // A column added or removed changes this count and may shift the positions used above.
    EXPECT_EQ(TimeGridColumns::list().size(), 52);
    int checked = 0;
    for (const TimeGridColumn& c : TimeGridColumns::list())
        checked += c.checked ? 1 : 0;
    // The number of columns that start out checked in the list.
    EXPECT_EQ(checked, 9);
}

} // namespace
