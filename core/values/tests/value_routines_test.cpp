#include "core/testing/case_rows.h"
#include "core/values/messages.h"
#include "core/values/session_state.h"
#include "core/values/value_routines.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

using namespace quorvane::core;

namespace
{

QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Output forms must not follow the computer's regional settings: every test runs under a
// French default locale, whose decimal mark is ",".
class ValueRoutines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetSession();
        saved_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    }
    void TearDown() override
    {
        QLocale::setDefault(saved_);
        SetMessageHandler({});
        ResetSession();
    }
    QLocale saved_;
};

} // namespace

TEST_F(ValueRoutines, ParseNumberReadsEitherDecimalMark)
{
    struct Case {
        FieldValue in;
        double expected;
    };
    const std::vector<Case> cases = {
        {"1 234,50", 1234.5},
        {"12.345,67", 12.345},
        {"1,234,567", 1.234},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"2E3", 2000},
        {"2d2", 200},
        {"1.5e-1", 0.15},
        {"-3,5", -3.5},
        {" 7 ", 7},
        {"\t-\n4", -4},
        {"1e", 1},
        {"1e+", 1},
        {".5", 0.5},
        {"+.5", 0.5},
        {"-", 0},
        {".", 0},
        {"1.2.3", 1.2},
        {"\r5", 0},
        {"1e999", 0},
        {FieldValue(7), 7},
        {FieldValue(2.5), 2.5},
        {FieldValue(true), 0},
        {FieldValue(), 0},
    };
    for (const Case& c : cases) {
        FieldValue v = c.in;
        EXPECT_DOUBLE_EQ(ParseNumber(v), c.expected) << v.toText().toStdString();
        EXPECT_EQ(v, c.in) << "only a Null argument is changed";
    }
}

TEST_F(ValueRoutines, NullBecomesEmptyTextInTheCallersVariable)
{
    FieldValue v = FieldValue::null();
    EXPECT_EQ(ParseNumber(v), 0.0);
    EXPECT_TRUE(v.isText());
    EXPECT_TRUE(v.text().isEmpty());

    FieldValue w = FieldValue::null();
    EXPECT_EQ(FormatAmount(w), "0.00");
    EXPECT_TRUE(w.isText());
    EXPECT_TRUE(w.text().isEmpty());
}

TEST_F(ValueRoutines, FormatAmountRoundsHalvesAwayFromZero)
{
    struct Case {
        FieldValue in;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"12,345", "12.35"},
        {"abc", "0.00"},
        {FieldValue(1.005), "1.01"},
        {FieldValue(-2.345), "-2.35"},
        {FieldValue(2.675), "2.68"},
        {FieldValue(0.005), "0.01"},
        {FieldValue(-0.001), "0.00"},
        {FieldValue(1234.5), "1234.50"},
        {FieldValue(-12.3), "-12.30"},
        {FieldValue(0), "0.00"},
        {FieldValue(9.995), "10.00"},
        {FieldValue(123456789012.345), "123456789012.35"},
        {FieldValue(1e20), "100000000000000000000.00"},
        {"1 234 567,891", "1234567.89"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmount(c.in), c.expected) << c.in.toText().toStdString();
}

TEST_F(ValueRoutines, FormatFieldAmount)
{
    EXPECT_EQ(FormatFieldAmount(FieldValue()), "0.00");
    EXPECT_EQ(FormatFieldAmount(FieldValue::null()), "0.00");
    EXPECT_EQ(FormatFieldAmount(FieldValue(3)), "3.00");
    EXPECT_EQ(FormatFieldAmount(FieldValue(-0.5)), "-0.50");
    EXPECT_EQ(FormatFieldAmount(FieldValue(1.005)), "1.01");
    EXPECT_EQ(FormatFieldAmount(FieldValue(std::numeric_limits<double>::quiet_NaN())), "0.00");
}

TEST_F(ValueRoutines, NullsAndBlanks)
{
    EXPECT_EQ(NullToEmpty(FieldValue::null()), FieldValue(QString()));
    EXPECT_EQ(NullToEmpty(FieldValue(5)), FieldValue(5));
    EXPECT_EQ(NullToEmpty(FieldValue()), FieldValue());
    EXPECT_EQ(NullToZero(FieldValue::null()), FieldValue(0));
    EXPECT_EQ(NullToZero(FieldValue("x")), FieldValue("x"));
    EXPECT_EQ(NullToEmptyTrim(FieldValue::null()), "");
    // Only blanks are trimmed; a tab is kept.
    EXPECT_EQ(NullToEmptyTrim(FieldValue("  a b\t ")), "a b\t");
    EXPECT_EQ(NullToEmptyTrim(FieldValue(12)), "12");
}

TEST_F(ValueRoutines, DateForms)
{
    struct Case {
        FieldValue in;
        const char* sql;
        const char* hm;
        const char* stamp;
    };
    const std::vector<Case> cases = {
        {FieldValue::null(), "", "", ""},
        {at(1900, 1, 1), "", "", ""},
        {at(1900, 1, 1, 10), "1900-01-01", "1900-01-01 - 10:00", "1900-01-01 10:00:00"},
        {at(1899, 12, 30), "", "1899-12-30 - 00:00", "1899-12-30 00:00:00"},
        {at(2005, 3, 4, 9, 5, 7), "2005-03-04", "2005-03-04 - 09:05", "2005-03-04 09:05:07"},
        {at(2005, 3, 4, 14, 5, 9), "2005-03-04", "2005-03-04 - 14:05", "2005-03-04 14:05:09"},
        {at(2005, 12, 31, 23, 59, 59), "2005-12-31", "2005-12-31 - 23:59", "2005-12-31 23:59:59"},
        {FieldValue(QDate(2005, 3, 4)), "2005-03-04", "2005-03-04 - 00:00", "2005-03-04 00:00:00"},
        // Dates are stored as text: the stored forms read as the dates they hold.
        {"2005-03-04", "2005-03-04", "2005-03-04 - 00:00", "2005-03-04 00:00:00"},
        {"2005-03-04 14:05:09", "2005-03-04", "2005-03-04 - 14:05", "2005-03-04 14:05:09"},
        {"1900-01-01", "", "", ""},
        // Values that are not dates pass through.
        {FieldValue(0), "", "0", "0"},
        {"abc", "abc", "abc", "abc"},
        {"2005-13-40", "2005-13-40", "2005-13-40", "2005-13-40"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const std::string label = c.in.toText().toStdString();
        EXPECT_EQ(FormatDateSql(c.in), c.sql) << label;
        EXPECT_EQ(FormatDateTimeHM(c.in), c.hm) << label;
        EXPECT_EQ(FormatDateTimeSql(c.in), c.stamp) << label;
    }
}

namespace
{

struct TypedDateRow {
    const char* name;
    FieldValue typed;
    const char* expected;
    friend void PrintTo(const TypedDateRow& row, std::ostream* os) { *os << row.name; }
};
const TypedDateRow kTypedDateRows[] = {
    {"MonthAndDayOfThisYear", "0315", "2025-03-15"},
    {"BlanksAroundAreDropped", " 0315 ", "2025-03-15"},
    {"YearMonthDay", "050315", "2005-03-15"},
    {"NineteenIsThisCentury", "191231", "2019-12-31"},
    // Twenty years ahead of today still reads as this century, one more as the last.
    {"TwentyIsThisCentury", "201231", "2020-12-31"},
    {"TwentyYearsAheadIsThisCentury", "450315", "2045-03-15"},
    {"TwentyOneYearsAheadIsTheLastCentury", "460315", "1946-03-15"},
    {"NinetyNineIsTheLastCentury", "990315", "1999-03-15"},
    {"FourDigitYear", "20050315", "2005-03-15"},
    {"SlashesBetween", "2005/03/15", "2005-03-15"},
    {"DotsBetween", "2005.03.15", "2005-03-15"},
    // Nothing is validated.
    {"MonthAndDayNotValidated", "1340", "2025-13-40"},
    {"LettersNotValidated", "ab0315", "19ab-03-15"},
    {"FiveDigitsGiveNothing", "12345", ""},
    {"SevenDigitsGiveNothing", "1234567", ""},
    {"EmptyGivesNothing", "", ""},
    {"NullGivesNothing", FieldValue::null(), ""},
};

class NormalizeDateRows : public ValueRoutines, public ::testing::WithParamInterface<TypedDateRow>
{
};

} // namespace

TEST_P(NormalizeDateRows, ExpandsTypedDigits)
{
    const QDate today(2025, 6, 10);
    const TypedDateRow& c = GetParam();
    EXPECT_EQ(NormalizeDate(c.typed, today), c.expected) << c.typed.toText().toStdString();
}
QUORVANE_CASE_ROWS(NormalizeDateRows, kTypedDateRows);

TEST_F(ValueRoutines, NormalizeDateTwoDigitYearFollowsTheCurrentYear)
{
    EXPECT_EQ(NormalizeDate("150315", QDate(1995, 1, 1)), "2015-03-15");
    EXPECT_EQ(NormalizeDate("160315", QDate(1995, 1, 1)), "1916-03-15");
    EXPECT_EQ(NormalizeDate("990315", QDate(2085, 1, 1)), "2099-03-15");
    EXPECT_EQ(NormalizeDate("0315"), QStringLiteral("%1-03-15").arg(QDate::currentDate().year()));
}

namespace
{

struct FiscalYearRow {
    const char* name;
    const char* periodEnd;
    FieldValue date;
    const char* expected;
    friend void PrintTo(const FiscalYearRow& row, std::ostream* os) { *os << row.name; }
};
const FiscalYearRow kFiscalYearRows[] = {
    {"InsideTheYear", "2004-03-31", at(2006, 7, 15), "2006-04-01"},
    {"OnTheYearsLastDay", "2004-03-31", at(2006, 3, 31), "2005-04-01"},
    {"AtTheYearsLastSecond", "2004-03-31", at(2006, 3, 31, 23, 59, 59), "2005-04-01"},
    {"OnTheYearsFirstDay", "2004-03-31", at(2006, 4, 1), "2006-04-01"},
    {"OnTheFirstYearsFirstDay", "2004-03-31", at(2004, 4, 1), "2004-04-01"},
    {"BeforeTheFirstYearGivesNothing", "2004-03-31", at(2004, 3, 1), ""},
    {"DateAsText", "2004-03-31", "2006-07-15", "2006-04-01"},
    {"PeriodEndingInFebruary", "2003-02-28", at(2008, 3, 15), "2008-03-01"},
    // A start on 29 February moves to the 28th and stays there, leap years included.
    {"StartOnTheTwentyNinth", "2004-02-28", at(2004, 2, 29), "2004-02-29"},
    {"BeforeTheNextStart", "2004-02-28", at(2005, 2, 27), "2004-02-29"},
    {"StartMovesToTheTwentyEighth", "2004-02-28", at(2005, 3, 1), "2005-02-28"},
    {"StartStaysOnTheTwentyEighth", "2004-02-28", at(2006, 2, 28), "2006-02-28"},
    {"StaysInALeapYear", "2004-02-28", at(2008, 2, 28), "2008-02-28"},
    {"DayBeforeTheStartInALeapYear", "2004-02-28", at(2008, 2, 27), "2007-02-28"},
    {"NoPeriodEndGivesNothing", "", at(2006, 7, 15), ""},
    {"UnreadablePeriodEndGivesNothing", "abc", at(2006, 7, 15), ""},
    {"NullDateGivesNothing", "2004-03-31", FieldValue::null(), ""},
    {"UnreadableDateGivesNothing", "2004-03-31", "garbage", ""},
};

class FiscalYearStartRows : public ValueRoutines,
                            public ::testing::WithParamInterface<FiscalYearRow>
{
};

} // namespace

TEST_P(FiscalYearStartRows, FollowsThePeriodEnd)
{
    const FiscalYearRow& c = GetParam();
    Session().TeamAccountingPeriodEnd = QString::fromLatin1(c.periodEnd);
    EXPECT_EQ(FiscalYearStart(c.date), c.expected)
        << c.periodEnd << " / " << c.date.toText().toStdString();
}
QUORVANE_CASE_ROWS(FiscalYearStartRows, kFiscalYearRows);

TEST_F(ValueRoutines, Quoting)
{
    EXPECT_EQ(QuoteText(FieldValue("l'eau")), "'l'eau'");
    EXPECT_EQ(QuoteText(FieldValue::null()), "''");
    EXPECT_EQ(QuoteText(FieldValue(12)), "'12'");
    EXPECT_EQ(DoubleApostrophes("''"), "''''");
    EXPECT_EQ(DoubleApostrophes("l'eau d'ici"), "l''eau d''ici");
}

TEST_F(ValueRoutines, RemoveAccentsFoldsTheFrenchLetters)
{
    struct Case {
        FieldValue in;
        QString expected;
    };
    const std::vector<Case> cases = {
        {" Équipe Réseau ", "Equipe Reseau"},
        {QStringLiteral("àâäèêéëìîïòôöùûüç"), "aaaeeeeiiiooouuuc"},
        {QStringLiteral("ÀÂÄÈÊÉËÌÎÏÒÔÖÙÛÜÇ"), "AAAEEEEIIIOOOUUUC"},
        {QStringLiteral("áíóúñÿœæ"), QStringLiteral("áíóúñÿœæ")},
        {QStringLiteral("\tà\t"), QStringLiteral("\ta\t")},
        {FieldValue::null(), ""},
        {FieldValue(12), "12"},
        {QStringLiteral("é") + QString(299, QLatin1Char('x')),
         "e" + QString(299, QLatin1Char('x'))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveAccents(c.in), c.expected) << c.in.toText().toStdString();
}

TEST_F(ValueRoutines, ReplaceAll)
{
    struct Case {
        QString text, search, replacement, expected;
    };
    const std::vector<Case> cases = {
        {"aaa", "aa", "a", "a"}, // each search starts again at the beginning
        {"aab", "ab", "b", "b"},
        {"=A= and =A=", "=A=", "1", "1 and 1"},
        {"Case", "case", "x", "Case"},
        {QStringLiteral("École"), "E", "x", QStringLiteral("École")},
        {"C:/a/b", "/", "\\", "C:\\a\\b"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        // A replacement holding the search text: each occurrence once, and the call ends.
        {"ab", "a", "xa", "xab"},
        {"aaaa", "a", "aa", "aaaaaaaa"},
        // A chain that would grow for ever (ab -> bbaa in aab) also ends: each occurrence once.
        {"aab", "ab", "bbaa", "abbaa"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.search, c.replacement), c.expected)
            << c.text.toStdString() << " / " << c.search.toStdString();
}

TEST_F(ValueRoutines, ReplaceAllHtmlShowsEmptyCells)
{
    const QString row = QStringLiteral("<td>=X=</td>");
    EXPECT_EQ(ReplaceAllHtml(row, "=X=", "  "), "<td>&nbsp;</td>");
    EXPECT_EQ(ReplaceAllHtml(row, "=X=", ""), "<td>&nbsp;</td>");
    EXPECT_EQ(ReplaceAllHtml(row, "=X=", " a "), "<td> a </td>");
    EXPECT_EQ(ReplaceAllHtml(row, "=X=", "\t"), "<td>\t</td>");
    EXPECT_EQ(ReplaceAllHtml("=X==X=", "=X=", "=X= "), "=X= =X= ");
}

TEST_F(ValueRoutines, Durations)
{
    struct HoursCase {
        const char* hours;
        double minutes;
    };
    const std::vector<HoursCase> toMinutes = {
        {"2H30", 150}, {"2h30", 150},    {"2.5", 150},   {"2,5", 150}, {"02h30", 150}, {"2H", 120},
        {"H30", 30},   {"-01h-30", -90}, {"2h30m", 150}, {"90", 5400}, {"1:30", 60},   {"", 0},
    };
    for (const HoursCase& c : toMinutes)
        EXPECT_DOUBLE_EQ(HoursToMinutes(c.hours), c.minutes) << c.hours;

    struct MinutesCase {
        FieldValue minutes;
        const char* hours;
    };
    const std::vector<MinutesCase> toHours = {
        {FieldValue(150), "02h30"},   {FieldValue(5), "00h05"},      {FieldValue(600), "10h00"},
        {FieldValue(7500), "125h00"}, {FieldValue::null(), "00h00"}, {FieldValue(-90), "-01h-30"},
        {FieldValue(-30), "00h-30"},  {FieldValue("150"), "02h30"},  {FieldValue(2.5), "00h03"},
        {FieldValue(-0.4), "00h00"},
    };
    for (const MinutesCase& c : toHours)
        EXPECT_EQ(MinutesToHours(c.minutes), c.hours) << c.minutes.toText().toStdString();

    for (const char* form : {"02h30", "-01h-30", "00h-30", "125h00", "00h05", "00h00"})
        EXPECT_EQ(MinutesToHours(HoursToMinutes(form)), form);
}

TEST_F(ValueRoutines, NoticesFollowTheLanguage)
{
    std::vector<MessageRequest> shown;
    SetMessageHandler([&](const MessageRequest& r) {
        shown.push_back(r);
        return MsgAnswer::Ok;
    });

    Session().UiLanguage = "FRENCH";
    ShowReadOnlyNotice();
    ShowAvailableSoon();
    Session().UiLanguage = "ENGLISH";
    ShowReadOnlyNotice();
    ShowAvailableSoon();
    ASSERT_EQ(shown.size(), 4u);

    EXPECT_EQ(shown[0].text,
              QStringLiteral("Mise à jour annulée. Cette fonctionnalité requiert une mise à jour "
                             "à la base de données, or, en mode 'READONLY' les mises à jour sont "
                             "interdites."));
    EXPECT_EQ(shown[0].title, QStringLiteral("Mise à jour Interdite"));
    EXPECT_EQ(shown[1].text, QStringLiteral("Cette fonctionnalité sera disponible bientôt."));
    EXPECT_EQ(shown[1].title, "Quorvane");
    EXPECT_EQ(shown[2].text, "Update cancelled. This action requires a database update, however, "
                             "updates are prohibited in Read Only mode.");
    EXPECT_EQ(shown[2].title, "Updates Prohibited in Read only mode");
    EXPECT_EQ(shown[3].text, "This function will be available soon.");
    EXPECT_EQ(shown[3].title, "Quorvane");
    for (const MessageRequest& r : shown) {
        EXPECT_EQ(r.icon, MsgIcon::Information);
        EXPECT_EQ(r.buttons, MsgButtons::Ok);
    }

    // Any other language value: the sound alone, no box.
    shown.clear();
    for (const char* language : {"", "french", "GERMAN"}) {
        Session().UiLanguage = language;
        ShowReadOnlyNotice();
        ShowAvailableSoon();
    }
    EXPECT_TRUE(shown.empty());
}
