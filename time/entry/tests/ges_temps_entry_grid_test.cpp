// The time-sheet window's entry grid without a screen: its columns for each view, the texts of
// its computed cells, its row colours, the editor filled from a chosen entry and the report's
// own markup.
#include "core/data/recordset.h"
#include "core/testing/case_rows.h"
#include "time/entry/ges_temps_entry_fill.h"
#include "time/entry/ges_temps_entry_grid.h"
#include "time/entry/ges_temps_report.h"

#include <QMap>

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;
using core::Recordset;
using core::RowReader;

namespace
{

// One TimeByDay-like row: the columns the grid and the editor read, with the values given over
// a plain regular entry.
Recordset entryRow(const QMap<QString, FieldValue>& values = {})
{
    // The defaults describe a Sunday entry on the project GP00001: 450 minutes from 08:30, no
    // overtime, no amount, no taxes. Cases name just what they change, so altering a default
    // shifts the expected values of many rows below.
    QMap<QString, FieldValue> row{
        {"RecordID", FieldValue(qint64(41))},
        {"ActivityDate", FieldValue("2026-06-14")},
        {"ActivityDateTime", FieldValue("2026-06-14 08:30:00")},
        {"ActivityMinutes", FieldValue(450.0)},
        {"Overtime", FieldValue(0)},
        {"OvertimeRate", FieldValue(1.0)},
        {"ScheduledTime", FieldValue(0)},
        {"Amount", FieldValue(0.0)},
        {"Tax1GLaccount", FieldValue::null()},
        {"Tax2GLaccount", FieldValue::null()},
        {"TaskGLAccountExpense", FieldValue("5300")},
        {"ActivityType", FieldValue("Projet")},
        {"ActivityNumber", FieldValue("GP00001")},
        {"ActivityName", FieldValue("Chantier")},
        {"Description", FieldValue("Plans d'été")},
        {"BillReference", FieldValue("F-100")},
    };
    // A given value replaces the default under the same name; a name not among the defaults would
    // become an extra column.
    for (auto it = values.begin(); it != values.end(); ++it)
        row[it.key()] = it.value();
    // QMap keeps its keys sorted, so keys() and the loop over the values run in the same order and
    // each cell lands under its own column.
    Recordset rs(row.keys());
    std::vector<FieldValue> cells;
    for (const FieldValue& v : row)
        cells.push_back(v);
    rs.appendRow(cells);
    return rs;
}

// ---- Cell texts ----

enum class Cell { Hours, Overtime, Amount, WeeklyDate, ActivityName, Comment };

struct CellRow {
    const char* name;
    Cell cell;
    QMap<QString, FieldValue> values;
    bool french;
    const char* expected;
    friend void PrintTo(const CellRow& row, std::ostream* os) { *os << row.name; }
};

// 450 minutes is 7 hours and 30 minutes, hence 07h30. A schedule row shows its word in the amount
// cell even when an amount of 20 is stored, and both words are padded with blanks to nine
// characters. Amounts of zero or below show nothing, and a date that cannot be read is shown as
// stored.
const CellRow kCellRows[] = {
    {"HoursFromMinutes", Cell::Hours, {}, true, "07h30"},
    {"NoOvertimeFrench", Cell::Overtime, {}, true, "Non"},
    {"NoOvertimeEnglish", Cell::Overtime, {}, false, "No"},
    {"OvertimeRateOneDecimal",
     Cell::Overtime,
     {{"Overtime", FieldValue(1)}, {"OvertimeRate", FieldValue(1.5)}},
     false,
     "1.5"},
    {"OvertimeRateTwo",
     Cell::Overtime,
     {{"Overtime", FieldValue(1)}, {"OvertimeRate", FieldValue(2.0)}},
     true,
     "2.0"},
    {"AmountTwoDecimals", Cell::Amount, {{"Amount", FieldValue(12.5)}}, true, "12.50"},
    {"ZeroAmountBlank", Cell::Amount, {}, true, ""},
    {"NegativeAmountBlank", Cell::Amount, {{"Amount", FieldValue(-3.0)}}, true, ""},
    {"ScheduleFrench",
     Cell::Amount,
     {{"ScheduledTime", FieldValue(1)}, {"Amount", FieldValue(20.0)}},
     true,
     "Cédule   "},
    {"ScheduleEnglish", Cell::Amount, {{"ScheduledTime", FieldValue(1)}}, false, "Schedule "},
    {"SundayFrench", Cell::WeeklyDate, {}, true, "2026-06-14 - Dimanche"},
    {"MondayEnglish",
     Cell::WeeklyDate,
     {{"ActivityDate", FieldValue("2026-06-15")}},
     false,
     "2026-06-15 - Monday"},
    {"NotADateKept", Cell::WeeklyDate, {{"ActivityDate", FieldValue("hier")}}, true, "hier"},
    {"StoredNameInFrench",
     Cell::ActivityName,
     {{"ActivityNumber", FieldValue("A0008")}, {"ActivityName", FieldValue("Absent - repris")}},
     true,
     "Absent - repris"},
    {"StandardNameInEnglish",
     Cell::ActivityName,
     {{"ActivityNumber", FieldValue("A0008")}, {"ActivityName", FieldValue("Absent - repris")}},
     false,
     "Absent - OverTime Reclaimed"},
    {"OtherNameInEnglish", Cell::ActivityName, {}, false, "Chantier"},
    {"CommentOnOneLine",
     Cell::Comment,
     {{"Description", FieldValue("Matin\r\nAprès-midi\nSoir")}},
     true,
     "Matin < Après-midi < Soir"},
};

class EntryCellRows : public ::testing::TestWithParam<CellRow>
{
};

TEST_P(EntryCellRows, ShowTheComputedText)
{
    const CellRow& c = GetParam();
    const Recordset rs = entryRow(c.values);
    const RowReader r(rs, 0);
    QString text;
    switch (c.cell) {
    case Cell::Hours:
        text = GesTempsEntryGrid::hoursText(r);
        break;
    case Cell::Overtime:
        text = GesTempsEntryGrid::overtimeText(r, c.french);
        break;
    case Cell::Amount:
        text = GesTempsEntryGrid::amountText(r, c.french);
        break;
    case Cell::WeeklyDate:
        text = GesTempsEntryGrid::weeklyDateText(r, c.french);
        break;
    case Cell::ActivityName:
        text = GesTempsEntryGrid::activityNameText(r, c.french);
        break;
    case Cell::Comment:
        text = GesTempsEntryGrid::commentText(r);
        break;
    }
    EXPECT_EQ(text, QString::fromUtf8(c.expected));
}

QUORVANE_CASE_ROWS(EntryCellRows, kCellRows);

// ---- Row colours ----

struct StyleRow {
    const char* name;
    int overtime;
    int scheduled;
    QColor text;
    // No value means that the row sets no background of its own.
    std::optional<QColor> background;
    friend void PrintTo(const StyleRow& row, std::ostream* os) { *os << row.name; }
};

// The two flags work apart: overtime decides the text colour and schedule the background, so a row
// with both carries both.
const StyleRow kStyleRows[] = {
    {"Regular", 0, 0, QColor(Qt::black), std::nullopt},
    {"Overtime", 1, 0, QColor(0, 0, 192), std::nullopt},
    {"Schedule", 0, 1, QColor(Qt::black), QColor(224, 255, 255)},
    {"OvertimeSchedule", 1, 1, QColor(0, 0, 192), QColor(224, 255, 255)},
};

class EntryStyleRows : public ::testing::TestWithParam<StyleRow>
{
};

TEST_P(EntryStyleRows, ColourTheRow)
{
    const StyleRow& c = GetParam();
    const Recordset rs = entryRow(
        {{"Overtime", FieldValue(c.overtime)}, {"ScheduledTime", FieldValue(c.scheduled)}});
    const core::CellStyle style = GesTempsEntryGrid::rowStyle(RowReader(rs, 0));
    EXPECT_EQ(style.foreground, c.text);
    EXPECT_EQ(style.background, c.background);
}

QUORVANE_CASE_ROWS(EntryStyleRows, kStyleRows);

// ---- Columns ----

QStringList columnNames(const QList<core::ColumnSpec>& specs, bool shownOnly = true)
{
    // Hidden columns are left out unless shownOnly is false, so a test can compare what a person
    // sees without the helper columns.
    QStringList names;
    for (const core::ColumnSpec& s : specs)
        if (s.visible || !shownOnly)
            names << s.column;
    return names;
}

TEST(EntryGridColumns, TheDayViewShowsItsColumnsInOrderWithTheirWidths)
{
    // The indexes below count in the full list, hidden columns included; they match the shown
    // order here because no hidden column comes before the ones they pick.
    const QList<core::ColumnSpec> specs = GesTempsEntryGrid::columns(EntryGridLayout{});
    EXPECT_EQ(columnNames(specs), (QStringList{"ActivityDate", "ActivityMinutes", "Overtime",
                                               "Amount", "ActivityType", "ActivityName"}));
    EXPECT_EQ(specs[0].widthTwips, 945);
    EXPECT_EQ(specs[0].alignment, Qt::AlignCenter);
    EXPECT_EQ(specs[1].widthTwips, 690);
    EXPECT_EQ(specs[4].caption.french, QString::fromUtf8("Type d'Activité"));
    // The hidden RecordID breaks ties of a heading sort.
    EXPECT_EQ(specs.last().column, "RecordID");
    EXPECT_FALSE(specs.last().visible);
}

TEST(EntryGridColumns, ANarrowColumnLeavesTheLayoutAndCommentsAndNumbersChangeIt)
{
    EntryGridLayout layout;
    layout.dayView = false;
    layout.comments = true;
    layout.activityNumber = true;
    layout.french = false;
    // 150 twips is too narrow for the hours column to stay, so ActivityMinutes is missing from the
    // list below. ActivityNumber takes the place of ActivityType, and Description joins at the
    // end.
    layout.widths[EntryGridLayout::Hours] = 150;
    const QList<core::ColumnSpec> specs = GesTempsEntryGrid::columns(layout);
    EXPECT_EQ(columnNames(specs), (QStringList{"ActivityDate", "Overtime", "Amount",
                                               "ActivityNumber", "ActivityName", "Description"}));
    // The week's date cell also holds the weekday, so it is wider than the day view's 945 twips
    // and set to the left instead of centred.
    EXPECT_EQ(specs[0].widthTwips, 1750);
    EXPECT_EQ(specs[0].alignment, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(specs[3].caption.english, "Activity #");
    EXPECT_EQ(specs[5].widthTwips, 6000);
    const Recordset rs = entryRow();
    EXPECT_EQ(specs[0].displayText(RowReader(rs, 0), "ENGLISH"), "2026-06-14 - Sunday");
    EXPECT_EQ(specs[5].cellStyle(RowReader(rs, 0)).background, QColor(224, 224, 224));
    // ActivityNumber answers the Activity slot of the layout's widths; ActivityType has no slot
    // and answers -1.
    EXPECT_EQ(GesTempsEntryGrid::resizableSlot("ActivityNumber", true), EntryGridLayout::Activity);
    EXPECT_EQ(GesTempsEntryGrid::resizableSlot("ActivityType", true), -1);
}

// ---- Filling the editor ----

struct FillRow {
    const char* name;
    QMap<QString, FieldValue> values;
    EntryFillContext context;
    // A function instead of a list of values lets a case look at just the fields it is about.
    std::function<void(const EntryFill&)> check;
    friend void PrintTo(const FillRow& row, std::ostream* os) { *os << row.name; }
};

// The plain case: a signer, both taxes with a rate, and the day open for changes because the other
// members keep their defaults.
EntryFillContext editable(bool french = true)
{
    EntryFillContext c;
    c.french = french;
    c.right = SheetRight::Sign;
    c.tax1Rated = c.tax2Rated = true;
    return c;
}

// Built on editable(), then the frame is disabled, the save button hidden and the right replaced;
// this stands for a day that can no longer be changed.
EntryFillContext lockedFor(SheetRight right)
{
    EntryFillContext c = editable(false);
    c.frameEnabled = false;
    c.saveVisible = false;
    c.right = right;
    return c;
}

// The trailing blank in "GP00001 " makes the search ignore blanks: the entry's number has none and
// must still be found on row 1.
Recordset activityList()
{
    Recordset rs(QStringList{"GroupNumber"});
    rs.appendRow({FieldValue("A0001")});
    rs.appendRow({FieldValue("GP00001 ")});
    return rs;
}

// Fill contexts keep this list's address, so it lives at namespace scope and outlasts the rows
// that point to it.
const Recordset kActivities = activityList();

const FillRow kFillRows[] = {
    {"ATimeEntryOpensChangeMode",
     {},
     editable(),
     [](const EntryFill& f) {
         EXPECT_TRUE(f.changeMode);
         EXPECT_EQ(f.saveCaption, "&Modifier");
         EXPECT_EQ(f.eraseVisible, std::optional<bool>(true));
         EXPECT_EQ(f.recordID, 41);
         EXPECT_EQ(f.duration, "07h30");
         // Item 0 of the start lists is blank, so hour 08 is item 9 and minute 30 is item 31.
         EXPECT_EQ(f.startHourItem, 9);
         EXPECT_EQ(f.startMinuteItem, 31);
         EXPECT_EQ(f.description, QString::fromUtf8("Plans d'été"));
         EXPECT_FALSE(f.overtime);
         EXPECT_EQ(f.highlightText, QColor(Qt::black));
         EXPECT_FALSE(f.referenceOffered);
         // 1125 twips is the height without a reference line; where one is offered the description
         // shrinks to 780.
         EXPECT_EQ(f.descriptionHeightTwips, 1125);
         EXPECT_TRUE(f.overtimeEnabled);
     }},
    {"AScheduleRowOpensAddModeWithoutErase",
     {{"ScheduledTime", FieldValue(1)}},
     editable(false),
     [](const EntryFill& f) {
         // Saving a schedule row adds an entry instead of changing the row, although recordID
         // still carries the row's own number.
         EXPECT_FALSE(f.changeMode);
         EXPECT_EQ(f.saveCaption, "&Add");
         EXPECT_EQ(f.eraseVisible, std::optional<bool>(false));
         EXPECT_EQ(f.recordID, 41);
     }},
    {"OvertimeAtOneAndAHalf",
     {{"Overtime", FieldValue(1)}, {"OvertimeRate", FieldValue(1.5)}},
     editable(),
     [](const EntryFill& f) {
         EXPECT_TRUE(f.overtime);
         // Rate options go 0 for regular, 1 for one and a half, 2 for double.
         EXPECT_EQ(f.rateOption, 1);
         EXPECT_EQ(f.highlightText, QColor(0, 0, 255));
     }},
    {"OvertimeAtTwo",
     {{"Overtime", FieldValue(1)}, {"OvertimeRate", FieldValue(2.0)}},
     editable(),
     [](const EntryFill& f) { EXPECT_EQ(f.rateOption, 2); }},
    {"MidnightMeansNoStart",
     {{"ActivityDateTime", FieldValue("2026-06-14 00:00:00")}},
     editable(),
     [](const EntryFill& f) {
         // A start of 00:00 is how an entry without a start time is stored, so both lists fall to
         // their blank item while the duration stays.
         EXPECT_EQ(f.startHourItem, 0);
         EXPECT_EQ(f.startMinuteItem, 0);
         EXPECT_EQ(f.duration, "07h30");
     }},
    {"AnExpenseWithBothTaxes",
     {{"Amount", FieldValue(114.98)},
      {"Tax1GLaccount", FieldValue("2310")},
      {"Tax2GLaccount", FieldValue(" 2320 ")}},
     editable(),
     [](const EntryFill& f) {
         EXPECT_EQ(f.amount, "114.98");
         EXPECT_TRUE(f.tax1Checked);
         EXPECT_TRUE(f.tax2Checked);
         EXPECT_TRUE(f.tax1Shown);
         EXPECT_TRUE(f.tax2Shown);
         EXPECT_FALSE(f.amountLocked);
     }},
    {"ZeroAmountShowsNoTaxBoxes",
     {{"Tax1GLaccount", FieldValue("2310")}},
     editable(),
     [](const EntryFill& f) {
         // The tick comes from the stored tax account, but with no amount the box stays hidden.
         EXPECT_TRUE(f.amount.isEmpty());
         EXPECT_TRUE(f.tax1Checked);
         EXPECT_FALSE(f.tax1Shown);
     }},
    {"AnUnratedTaxStaysHidden",
     {{"Amount", FieldValue(10.0)}},
     [] {
         EntryFillContext c = editable();
         c.tax2Rated = false;
         return c;
     }(),
     [](const EntryFill& f) {
         EXPECT_TRUE(f.tax1Shown);
         EXPECT_FALSE(f.tax2Shown);
     }},
    {"NoExpenseAccountLocksTheAmount",
     {{"TaskGLAccountExpense", FieldValue("")}, {"Amount", FieldValue(10.0)}},
     editable(false),
     [](const EntryFill& f) {
         // The stored 10.00 is dropped from the editor because an activity without an expense
         // account takes no amount.
         EXPECT_TRUE(f.amountLocked);
         EXPECT_TRUE(f.amount.isEmpty());
         EXPECT_EQ(f.amountTip, " There is no 'GL Expense Account' for this Activity. ");
     }},
    {"AnApproverOnALockedDayGetsTheReference",
     {},
     lockedFor(SheetRight::Approve),
     [](const EntryFill& f) {
         // On a locked day the fill leaves the erase button undecided, where an editable day gives
         // a plain true or false.
         EXPECT_FALSE(f.eraseVisible.has_value());
         // The reference needs both a locked day and a reviewing right; the next two cases each
         // take one of them away.
         EXPECT_TRUE(f.referenceOffered);
         EXPECT_EQ(f.reference, "F-100");
         EXPECT_EQ(f.descriptionHeightTwips, 780);
         EXPECT_EQ(f.saveCaption, "&Modify");
     }},
    {"ASignerOnALockedDayDoesNot",
     {},
     lockedFor(SheetRight::Sign),
     [](const EntryFill& f) {
         EXPECT_FALSE(f.referenceOffered);
         EXPECT_TRUE(f.reference.isEmpty());
     }},
    {"AnAuthoriserOnAnEditableDayDoesNot",
     {},
     [] {
         EntryFillContext c = editable();
         c.right = SheetRight::Authorize;
         return c;
     }(),
     [](const EntryFill& f) { EXPECT_FALSE(f.referenceOffered); }},
    {"TheActivityIsFoundInTheList",
     {},
     [] {
         EntryFillContext c = editable();
         c.activities = &kActivities;
         return c;
     }(),
     [](const EntryFill& f) { EXPECT_EQ(f.activityRow, 1); }},
    {"ARetiredActivityIsNotListed",
     {{"ActivityNumber", FieldValue("GP00099")}},
     [] {
         EntryFillContext c = editable();
         c.activities = &kActivities;
         return c;
     }(),
     [](const EntryFill& f) { EXPECT_EQ(f.activityRow, -1); }},
    {"AdministrationTakesNoOvertime",
     {{"ActivityType", FieldValue("Administration")},
      {"Overtime", FieldValue(1)},
      {"OvertimeRate", FieldValue(2.0)}},
     editable(),
     [](const EntryFill& f) {
         // The stored overtime at double rate is ignored, and the type is enough for that: the
         // activity number is still GP00001.
         EXPECT_FALSE(f.overtimeEnabled);
         EXPECT_FALSE(f.overtime);
         EXPECT_EQ(f.rateOption, 0);
     }},
};

class EntryFillRows : public ::testing::TestWithParam<FillRow>
{
};

TEST_P(EntryFillRows, FillTheEditor)
{
    const FillRow& c = GetParam();
    const Recordset rs = entryRow(c.values);
    c.check(EntryFill::fromRow(RowReader(rs, 0), c.context));
}

QUORVANE_CASE_ROWS(EntryFillRows, kFillRows);

// ---- The report's markup ----

TEST(GesTempsReportMarkup, TheCaptionSplitsAtItsFirstHyphen)
{
    // The first hyphen is the one inside Marie-Ève, so the title ends in the middle of the name
    // and the rest goes to the subtitle.
    const auto h = GesTempsReport::headingOf(
        "Feuille de Temps pour Marie-Ève Roy - Semaine du dimanche 2026-06-14");
    EXPECT_EQ(h.title, "Feuille de Temps pour Marie");
    EXPECT_EQ(h.subTitle, QString::fromUtf8("Ève Roy - Semaine du dimanche 2026-06-14"));
    // 99 characters follow the hyphen at most: one blank and 98 of the letter y, and the blank is
    // then trimmed away.
    EXPECT_EQ(GesTempsReport::headingOf(QString(150, 'x') + " - " + QString(150, 'y')).subTitle,
              QString(98, 'y'));
}

TEST(GesTempsReportMarkup, HoursByDayCoverTheMonthsDaysWithTheirTotals)
{
    // The array is indexed by the day of the month, so index 2 is the 2nd. The values are minutes:
    // 450 prints as 7,50 hours.
    std::array<double, 33> minutes{};
    minutes[2] = 450;   // Monday 2026-02-02
    minutes[28] = 8550; // Saturday
    minutes[31] = 999;  // February has no 31st: never counted
    const QStringList lines =
        GesTempsReport::hoursByDay(QDate(2026, 2, 17), minutes, false, QLatin1Char(','));
    // The head row, 28 days, the two total rows, the table's opening and closing.
    EXPECT_EQ(lines.size(), 1 + 1 + 28 + 2 + 1);
    EXPECT_EQ(lines.filter("#E0E0E0").size(), 4); // the four Sundays
    EXPECT_TRUE(lines[3].contains("2026-02-02 - Monday")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains(">7,50<"));
    EXPECT_TRUE(lines[lines.size() - 3].contains("TOTAL HOURS"));
    // 450 + 8550 is 9000 minutes, which is 150 hours, or 20 days of 7.5 hours. The 999 of day 31
    // would have raised the total to 166.65.
    EXPECT_TRUE(lines[lines.size() - 3].contains(">150,00<"));
    EXPECT_TRUE(lines[lines.size() - 2].contains(">20,00<"));
    EXPECT_EQ(GesTempsReport::hoursByDay(QDate(2024, 2, 1), minutes, true, '.').size(), 34);
}

TEST(GesTempsReportMarkup, TheTotalsRowFillsTheShownPositionsAndEscapesItsTexts)
{
    QVector<shared_windows::ReportColumn> columns(7);
    for (int i = 0; i < 6; ++i)
        columns[i].displayPosition = i + 1;
    columns[6].visible = false;
    columns[6].displayPosition = 0;
    const QString row =
        GesTempsReport::totalsRow(columns, "10h00", "114.98", "Signée le <2026> & cie");
    // The row first closes the grid row before it, so it must follow directly on an open one.
    EXPECT_TRUE(row.startsWith("</tr><tr>"));
    EXPECT_EQ(row.count("<td"), 6);
    EXPECT_TRUE(row.contains(">Total<"));
    EXPECT_TRUE(row.contains(">10h00<"));
    EXPECT_TRUE(row.contains("align=\"right\">") && row.contains(">114.98<"));
    EXPECT_TRUE(row.contains("Signée le &lt;2026&gt; &amp; cie"));
    EXPECT_FALSE(row.contains("<2026>"));
    columns.resize(3);
    EXPECT_EQ(GesTempsReport::totalsRow(columns, "1", "2", "").count("<td"), 3);
    columns.resize(6);
    // An empty status prints a full stop in its cell. The text ends with the cell, so closing the
    // row is left to what follows it.
    EXPECT_TRUE(GesTempsReport::totalsRow(columns, "1", "2", "").endsWith(">.</font></td>"));
}

} // namespace
