#include "timedata/time_tables.h"

#include "core/data/schema.h"
#include "core/data/team_table.h"
#include "core/data/upgrade_context.h"

namespace quorvane::timesheets
{

using core::Amount;
using core::ColumnDecl;
using core::DateCol;
using core::Flag;
using core::Index;
using core::Int;
using core::Num;
using core::SqlName;
using core::Stamp;
using core::TableDecl;
using core::TeamTable;
using core::Txt;
using core::Unique;

namespace
{

constexpr int kTimeByDayFillFactor = 90;

// The tax account columns stay null on an entry whose amount does not include that tax.
ColumnDecl NullableText(const char* name, int width)
{
    return Txt(QString::fromLatin1(name), width);
}

TableDecl timeByDay()
{
    TeamTable t("TimeByDay");
    t.identity("RecordID");
    t.columns({
        Txt("ContactNumber", 160),
        DateCol("PeriodStart"),
        DateCol("ActivityDate"),
        Stamp("ActivityDateTime"),
        Int("ActivityWeekDay"),
        Txt("ActivityType", 50),
        Txt("ActivityNumber", 50),
        Txt("ActivityName", 100),
        Txt("ClientNumber", 160),
        Txt("Description", 250),
        Txt("Succursale", 50),
        Num("ActivityMinutes"),
        Num("ActivityDuration"),
        Flag("Overtime"),
        Num("OvertimeRate"),
        Amount("Amount"),
        NullableText("Tax1GLaccount", 50),
        NullableText("Tax2GLaccount", 50),
        Txt("TaskGLaccountBuy", 50),
        Txt("TaskGLaccountInternal", 50),
        Txt("TaskGLaccountSell", 50),
        Txt("TaskGLAccountExpense", 50),
        Flag("TaskBillable"),
        Num("TaskFixedPrice"),
        Amount("TaskPriceBuy"),
        Amount("TaskPriceInternal"),
        Amount("TaskPriceSell"),
        Amount("TaskBudgetBuy"),
        Amount("TaskBudgetInternal"),
        Amount("TaskBudgetSell"),
    });
    for (int i = 1; i <= 6; ++i)
        t.column(Amount(SqlName("ContactDollar", i)));
    for (int i = 1; i <= 3; ++i)
        t.column(Flag(SqlName("ContactYesNo", i)));
    t.columns({
        Flag("ScheduledTime"),
        Flag("AgendaItem"),
        Flag("Deleted"),
        Flag("Billed"),
        Txt("BillNumber", 50),
        Txt("BillReference", 50),
    });
    t.indexes({
        // The day, week and month views read one person's rows by week.
        Index("IX_TimeByDay_ContactWeek",
              {"ContactNumber", "PeriodStart", "ActivityDate", "Deleted", "AgendaItem"}),
        Index("IX_TimeByDay_TeamWeek", {"NoOrganisme", "PeriodStart"}),
        Index("IX_TimeByDay_TeamActivity", {"NoOrganisme", "ActivityNumber"}),
        // The export reads a team's entries by day.
        Index("IX_TimeByDay_TeamDay", {"NoOrganisme", "ActivityDate"}),
        // The activity window's time tab lists an activity's, or a type's, live entries of a
        // period in the order it shows them, so that no sort runs after the read. The schedule
        // flag stays out: hidden schedule rows make it a constant, which the engine can only skip
        // when it is not a column of the index between the day and the person. The row's number
        // ends the order; SQLite's indexes end with it anyway, PostgreSQL's do not. An
        // activity's entries are found by the team's and the activity's keys, which each entry
        // read compares as bytes rather than folding both sides' case. Bytes rather than the
        // keys' pattern order: PostgreSQL then prices the walk by how closely the team's rows
        // follow the index's order (statistics kept in the texts' own order), where with the
        // pattern order it took the rows to lie apart and sorted what a bitmap gathered.
        Index("IX_TimeByDay_TeamActivityKeyDayRow",
              {"quor_key(NoOrganisme) COLLATE quor_bytes",
               "quor_key(ActivityNumber) COLLATE quor_bytes", "Deleted", "AgendaItem",
               "ActivityDate", "ContactNumber", "RecordID"}),
        Index("IX_TimeByDay_TeamTypeDayRow",
              {"NoOrganisme", "ActivityType", "Deleted", "AgendaItem", "ActivityDate",
               "ContactNumber", "RecordID"}),
        // The payroll sums of a period, read from the index alone.
        Index("IX_TimeByDay_TeamDayHours",
              {"NoOrganisme", "ActivityDate", "AgendaItem", "ScheduledTime", "Deleted",
               "ContactNumber", "OvertimeRate", "ActivityDuration"}),
    });
    // Billing marks change the flag, the invoice and the audit columns only, none of them in an
    // index: on PostgreSQL the room left on each page keeps the marked version beside the old
    // one, so that no index of the table gains an entry.
    TableDecl declared = t;
    declared.fillFactor = kTimeByDayFillFactor;
    return declared;
}

TableDecl timeSheets()
{
    TeamTable t("TimeSheets");
    t.identity("RecordID");
    t.columns({
        Txt("ContactNumber", 160),
        DateCol("PeriodStart"),
        Int("Adjustment"),
        Flag("Signed"),
        Stamp("Date_Signed"),
        Flag("Rejected"),
        Flag("Approved"),
        Txt("ReviewedBy", 100),
        // A date, or a date-time when the summary's batch approval wrote it.
        Stamp("Date_Reviewed"),
        Flag("Refused"),
        Flag("Authorized"),
        Txt("AuthorizedBy", 100),
        Stamp("Date_Authorized"),
        Txt("YellowSticker", 500),
        Int("Minutes_Admin"),
        Int("Minutes_Training"),
        Int("Minutes_Holidays"),
        Int("Minutes_Vacation"),
        Int("Minutes_SickTime"),
        Int("Minutes_AbsentPaid"),
        Int("Minutes_AbsentUnPaid"),
        Int("OverTime_Repris"),
        Int("Minutes_RegTime"),
        Int("Minutes_OverTime"),
        Int("Minutes_Sunday"),
        Int("Minutes_Monday"),
        Int("Minutes_Tuesday"),
        Int("Minutes_Wednesday"),
        Int("Minutes_Thursday"),
        Int("Minutes_Friday"),
        Int("Minutes_Saturday"),
        Int("OverTime_Sunday"),
        Int("OverTime_Monday"),
        Int("OverTime_Tuesday"),
        Int("OverTime_Wednesday"),
        Int("OverTime_Thursday"),
        Int("OverTime_Friday"),
        Int("OverTime_Saturday"),
        Amount("Total_Amount"),
        Txt("CheckTransaction_Number", 50),
        Amount("Dollar1"),
        Amount("Dollar2"),
        Amount("Dollar3"),
        Amount("Dollar4"),
        Int("Vacation_Credit"),
        Int("SickTime_Credit"),
        Int("Training_Planned"),
    });
    t.indexes({
        // One sheet row per person and week (adjustment 0), and adjustments numbered once per
        // person and date: two first signings cannot make two rows.
        Unique("UX_TimeSheets_PersonWeek",
               {"NoOrganisme", "ContactNumber", "PeriodStart", "Adjustment"}),
        Index("IX_TimeSheets_TeamWeek", {"NoOrganisme", "PeriodStart"}),
        // A time entry's sheet found by the team's and the person's keys: the time tab looks the
        // week of each entry it lists up by them.
        Index("IX_TimeSheets_TeamPersonKeyWeek",
              {"quor_key(NoOrganisme)", "quor_key(ContactNumber)", "PeriodStart", "Adjustment"}),
        // The summary's lists to approve and to authorise read a team's sheets by their state.
        Index("IX_TimeSheets_TeamReview", {"NoOrganisme", "Approved", "Authorized"}),
    });
    return t;
}

} // namespace

void RegisterTimeTables(core::Schema& schema)
{
    schema.add(timeByDay());
    schema.add(timeSheets());
    // The index on the billed flag served no list and made every billing mark write an entry
    // in each of the table's indexes. Pages already full stay so; those written from now on
    // keep their room.
    schema.addStep(
        {71,
         QStringLiteral("Billing marks on time entries leave the table's indexes as they are"),
         {core::SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_TimeByDay_TeamBilled"))},
         [](core::UpgradeContext& c) {
             return c.engine() != core::Engine::Postgres ||
                    c.exec(core::SqlStatement(
                        QStringLiteral("ALTER TABLE TimeByDay SET (fillfactor = %1)")
                            .arg(kTimeByDayFillFactor)));
         }});
    // The time tab's indexes in the list's order give way to those that end with the row's
    // number, which leave PostgreSQL nothing to sort.
    schema.addStep(
        {72,
         QStringLiteral("The time tab's indexes hold the list's whole order"),
         {core::SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_TimeByDay_TeamActivityDay")),
          core::SqlStatement(QStringLiteral("DROP INDEX IF EXISTS IX_TimeByDay_TeamTypeDay"))},
         {}});
    // The activity's entries are found by the team's and the activity's keys.
    schema.addStep(
        {98,
         QStringLiteral("The time tab finds an activity's entries by the team's and its keys"),
         {core::SqlStatement(
             QStringLiteral("DROP INDEX IF EXISTS IX_TimeByDay_TeamActivityDayRow"))},
         {}});
}

} // namespace quorvane::timesheets
