// The time-bank statement and its adjustments on a real engine: the chosen bank's columns and
// balance, adjustments numbered inside their insert, typed hours and dates, and who may adjust.
#include "core/testing/case_rows.h"
#include "time/summary/form_releve_temps_logic.h"
#include "time/tests/time_database_fixture.h"

using namespace quorvane;
using namespace quorvane::timesheets;
using core::FieldValue;

namespace
{

// Drives the statement's logic without a window. Each test writes its rows with addWeek, then
// reads them through open, which must come after the rows because it loads the statement.
class TimeBankStatement : public test_support::TimeDatabase
{
protected:
    void SetUp() override
    {
        TimeDatabase::SetUp();
        core::Session().UserPermissions = QStringLiteral("11010");
        core::Session().UiLanguage = QStringLiteral("ENGLISH");
    }
    void addWeek(const char* team, const char* week, const QString& column, int minutes,
                 int adjustment = 0)
    {
        // A column name cannot be a bound parameter, so it is put into the statement's text with
        // arg(); the values are bound. The name must be a literal column of TimeSheets, as in the
        // calls below.
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, "
                           "Adjustment, Signed, ReviewedBy, %1) VALUES (?, ?, ?, ?, 1, ?, ?)")
                .arg(column),
            {FieldValue(team), FieldValue(person("ANN")), FieldValue(week), FieldValue(adjustment),
             FieldValue(QString::fromUtf8("signé seulement")), FieldValue(minutes)}))
            << db->probe().lastError().toStdString();
    }
    // The person, the right and the bank are set before ShowTimeSummary, which reads the rows for
    // them. A failed read is reported with EXPECT_TRUE because ASSERT_TRUE cannot be used in a
    // function that returns a value.
    FormReleveTempsLogic open(TimeBank bank)
    {
        FormReleveTempsLogic logic(core::Session());
        logic.setEmployee(person("ANN"), "Ann O'Neil");
        logic.setMayAdjust(true);
        logic.setBank(bank);
        EXPECT_TRUE(logic.ShowTimeSummary());
        return logic;
    }
};

TEST_F(TimeBankStatement, TheOvertimeBalanceIsWorkedLessTakenBack)
{
    addWeek("ACME", "2026-05-03", "Minutes_OverTime", 600);
    addWeek("ACME", "2026-05-10", "OverTime_Repris", 150);
    addWeek("ACME", "2026-05-17", "Minutes_Vacation", 2700);
    addWeek("OTHER", "2026-05-24", "Minutes_OverTime", 6000); // another team's row
    FormReleveTempsLogic logic = open(TimeBank::OverTime);
    // The vacation week has no overtime in either column and the last row is another team's, which
    // leaves two of the four.
    ASSERT_EQ(logic.rows().rowCount(), 2);
    // For this bank the "taken" total holds the overtime worked and the "credit" total the time
    // taken back. The balance is therefore 600 - 150 = 450 minutes, or 07h30, the reverse of the
    // vacation bank's subtraction.
    EXPECT_EQ(logic.BankTakenMinutes(), 600);
    EXPECT_EQ(logic.BankCreditMinutes(), 150);
    EXPECT_EQ(logic.balanceFooter(), "Available  07h30");
    EXPECT_FALSE(logic.balanceIsExcess());
    // The bank columns are the bank's own: they show and sort on them.
    const QList<core::ColumnSpec> specs = logic.columnSpecs();
    EXPECT_EQ(specs[1].column, "OverTime_Repris");
    EXPECT_EQ(specs[1].caption.english, "Time Taken");
    EXPECT_EQ(specs[2].column, "Minutes_OverTime");
    EXPECT_EQ(specs[2].caption.french, "SurTemps");
    EXPECT_EQ(logic.adjustCaption(), "Approve this time taken");
}

TEST_F(TimeBankStatement, AVacationExcessIsRedAndReversed)
{
    addWeek("ACME", "2026-01-04", "Vacation_Credit", 2400, 1);
    addWeek("ACME", "2026-05-17", "Minutes_Vacation", 2700);
    core::Session().UiLanguage = QStringLiteral("FRENCH");
    FormReleveTempsLogic logic = open(TimeBank::Vacation);
    EXPECT_EQ(logic.rows().rowCount(), 2);
    // Here the credit comes first: 2400 - 2700 = -300 minutes. The footer shows the size without a
    // sign, 05h00, and changes its word to mark the excess.
    EXPECT_EQ(logic.balanceFooter(), QString::fromUtf8("Excédent  05h00"));
    EXPECT_TRUE(logic.balanceIsExcess());
    EXPECT_EQ(logic.creditFooter(), "40h00 ");
    EXPECT_EQ(logic.reportTitle(), QString::fromUtf8("Relevé de Vacances pour Ann O'Neil"));
    // Training lists neither week.
    EXPECT_EQ(open(TimeBank::Training).rows().rowCount(), 0);
    // With nothing on either side the footer uses a neutral word, neither available nor excess.
    EXPECT_EQ(open(TimeBank::Training).balanceFooter(), "Solde  00h00");
}

TEST_F(TimeBankStatement, AdjustmentsAreNumberedInsideTheirInsertOnEachDate)
{
    addWeek("ACME", "2026-06-07", "Minutes_Vacation", 480); // the week's sheet is number 0
    FormReleveTempsLogic first = open(TimeBank::Vacation);
    // Both statements are opened before either one saves, so a number worked out at opening would
    // be the same in both.
    FormReleveTempsLogic second = open(TimeBank::Vacation); // another user's window
    EXPECT_EQ(first.CmdSaveAdjust("2026-06-07", "8"), AdjustOutcome::Saved);
    // Both logics share the one session, so from here on the saves carry Cal's name, including the
    // later one through `first`.
    signInAs("CAL", "Cal Smith");
    // The minus sign applies to the hours alone: -60 + 30 gives -30 minutes.
    EXPECT_EQ(second.CmdSaveAdjust("20260607", "-1H30"), AdjustOutcome::Saved);
    // This date has no sheet of its own, and its first adjustment is still number 1, because 0 is
    // kept for the week's sheet.
    EXPECT_EQ(first.CmdSaveAdjust("2026-06-09", "0.5"), AdjustOutcome::Saved);
    const core::Recordset rows = db->probe().rows(
        "SELECT Adjustment, Vacation_Credit, ReviewedBy FROM TimeSheets WHERE PeriodStart = ? "
        "ORDER BY Adjustment",
        {FieldValue("2026-06-07")});
    // The week's sheet as number 0, then the two adjustments in the order they were saved.
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.value(1, "Adjustment").toInteger(), 1);
    EXPECT_EQ(rows.value(1, "Vacation_Credit").toInteger(), 480);
    EXPECT_EQ(rows.value(1, "ReviewedBy").toText(), "Ann O'Neil");
    EXPECT_EQ(rows.value(2, "Adjustment").toInteger(), 2);
    EXPECT_EQ(rows.value(2, "Vacation_Credit").toInteger(), -30);
    EXPECT_EQ(rows.value(2, "ReviewedBy").toText(), "Cal Smith");
    EXPECT_EQ(
        value("SELECT Adjustment FROM TimeSheets WHERE PeriodStart = '2026-06-09'").toInteger(), 1);
    // The statement read again after the save shows it.
    EXPECT_EQ(first.BankCreditMinutes(), 480 - 30 + 30);
    // A number taken twice is refused by the engine itself.
    EXPECT_FALSE(db->probe().exec(
        "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment) VALUES "
        "('ACME', ?, '2026-06-07', 2)",
        {FieldValue(person("ANN"))}));
}

struct RefusalRow {
    const char* name;
    const char* user;
    bool mayAdjust;
    const char* date;
    const char* hours;
    AdjustOutcome outcome;
    // GoogleTest finds this function by argument lookup and prints the case's name instead of the
    // raw bytes of the struct.
    friend void PrintTo(const RefusalRow& r, std::ostream* os) { *os << r.name; }
};

// Each row spoils one thing in an adjustment that would otherwise be saved, so the outcome can be
// traced to that one cause.
const RefusalRow kRefusals[] = {
    {"ReadOnlyUser", "READONLY", true, "2026-06-07", "8", AdjustOutcome::ReadOnly},
    {"OpenerGaveNoRight", "ANN", false, "2026-06-07", "8", AdjustOutcome::NotAllowed},
    {"NoDate", "ANN", true, "", "8", AdjustOutcome::NoDate},
    {"NoSuchDay", "ANN", true, "31/02", "8", AdjustOutcome::NoDate},
    {"February31", "ANN", true, "20260231", "8", AdjustOutcome::NoDate},
    {"HoursNotANumber", "ANN", true, "2026-06-07", "abc", AdjustOutcome::NoHours},
    {"ZeroHours", "ANN", true, "2026-06-07", "0h00", AdjustOutcome::NoHours},
};

// TimeBankStatement is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AdjustmentRefusals : public TimeBankStatement,
                           public ::testing::WithParamInterface<RefusalRow>
{
};

TEST_P(AdjustmentRefusals, WriteNothing)
{
    const RefusalRow& row = GetParam();
    signInAs(row.user, "Someone");
    // Built here and not through open(), which would give the right to adjust in every case.
    FormReleveTempsLogic logic(core::Session());
    logic.setEmployee(person("ANN"), "Ann O'Neil");
    logic.setMayAdjust(row.mayAdjust);
    EXPECT_EQ(logic.CmdSaveAdjust(row.date, row.hours), row.outcome);
    EXPECT_EQ(db->probe().count("TimeSheets"), 0);
    // A refusal tells the user once, with no second message from a later check.
    EXPECT_EQ(messages.size(), 1u);
}

QUORVANE_CASE_ROWS(AdjustmentRefusals, kRefusals);

struct HoursRow {
    const char* name;
    const char* typed;
    const char* shown;
    friend void PrintTo(const HoursRow& r, std::ostream* os) { *os << r.name; }
};

// The text is turned into minutes and written back as hours: "2,5" gives 150 and shows 02h30,
// while "2H99" gives 120 + 99 = 219 and shows 03h39. Reading "1:30" stops at the colon and keeps
// one hour. For "-1H30" the result is -30 minutes, whose sign appears on the minutes part.
const HoursRow kHours[] = {
    {"HalfHour", "0.5", "00h30"},
    {"CommaMark", "2,5", "02h30"},
    {"MinusEight", "-8", "-08h00"},
    {"SignOnHoursOnly", "-1H30", "00h-30"},
    {"ColonIsNoSeparator", "1:30", "01h00"},
    {"MinutesOverflow", "2H99", "03h39"},
    {"Empty", "", "00h00"},
};

// HoursOnLeaving is static and needs neither a session nor rows, so these cases run without the
// database fixture.
class HoursOnLeaving : public ::testing::TestWithParam<HoursRow>
{
};

TEST_P(HoursOnLeaving, ReadAsMinutesAndWrittenAsHours)
{
    EXPECT_EQ(FormReleveTempsLogic::HoursOnLeaving(GetParam().typed), GetParam().shown);
}

QUORVANE_CASE_ROWS(HoursOnLeaving, kHours);

} // namespace
