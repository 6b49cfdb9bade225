// Every file of the time export from one small team, byte for byte, on both engines: accents,
// apostrophes, quotes, commas, line breaks and letters that the Windows code page lacks.
#include "activities/activity_tables.h"
#include "core/testing/case_rows.h"
#include "core/values/deployment_settings.h"
#include "core/values/rights_string.h"
#include "followups/followup_tables.h"
#include "time/export/time_export.h"
#include "time/tests/time_database_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <utility>

namespace quorvane::timesheets
{
namespace
{

using core::FieldValue;
using Values = QList<std::pair<const char*, FieldValue>>;

// Shared fixture for the plain tests and the two parameterised suites. SetUp prepares schema,
// session and folder. insert() writes one row, entry() adds a time entry built on common defaults,
// and fillTeam() calls both to build the team whose exports are then compared with literal bytes.
// A changed value in fillTeam() therefore has to be followed through the expected text of the five
// CSV files and the payroll file.
class TimeExportFiles : public test_support::TimeDatabase
{
protected:
    void SetUp() override
    {
        // Both modules register their tables before ensureSchema() runs below, so that the later
        // inserts find them. GoogleTest calls SetUp before each test, so the same Schema instance
        // gets these registrations again and again and has to accept repeats.
        activities::RegisterActivityTables(core::Schema::instance());
        followups::RegisterFollowUpTables(core::Schema::instance());
        test_support::TimeDatabase::SetUp();
        ASSERT_TRUE(db->probe().ensureSchema());
        // The program folder is global state. Pointing it at this fixture's own temporary
        // directory keeps one test from reading a file that an earlier one wrote.
        core::SetProgramFolder(folder.path());
        core::SessionState& s = core::Session();
        s.CurrentWindowName = QStringLiteral("ExportPay");
        s.UiLanguage = QStringLiteral("FRENCH");
        s.UserPermissions = core::PadPermissions(QStringLiteral("0000100000"));
        // Slot 12 has two different texts on purpose. The rows store the type "QuorMember", as in
        // ContactTypeNamesFr, while the expected ContactType column shows "Membre", taken from
        // ContactTypeNames, although the interface language is French. Equal texts here would hide
        // a mix-up between the stored and the displayed name. Slot 10 has the same text in both.
        s.ContactTypeNamesFr[10] = QStringLiteral("Client");
        s.ContactTypeNames[10] = QStringLiteral("Client");
        s.ContactTypeNamesFr[12] = QStringLiteral("QuorMember");
        s.ContactTypeNames[12] = QStringLiteral("Membre");
    }

    // Builds a parameterised INSERT from column and value pairs. Table and column names go into
    // the statement text, whereas values are bound, which lets apostrophes, quotes and line breaks
    // reach the database unchanged. ASSERT_TRUE returns from this helper alone: after a failed
    // insert the test is marked as failed, but the caller carries on with the next row.
    void insert(const char* table, const Values& values)
    {
        // The three lists grow together, so the n-th column, mark and bound value belong to each
        // other. Two pairs give "(a, b) VALUES (?, ?)" with two bound values.
        QStringList columns;
        QStringList marks;
        QList<FieldValue> bound;
        for (const auto& [column, value] : values) {
            columns << QString::fromLatin1(column);
            marks << QStringLiteral("?");
            bound << value;
        }
        ASSERT_TRUE(db->probe().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                         .arg(QString::fromLatin1(table),
                                              columns.join(QStringLiteral(", ")),
                                              marks.join(QStringLiteral(", "))),
                                     bound))
            << table << ": " << db->probe().lastError().toStdString();
    }

    // A time entry of the team's week of Sunday 2024-01-07 with ANN's copied factors.
    void entry(const Values& values)
    {
        // Defaults for the columns that most entries share. The prices and rates are all different
        // (40, 20, 55.5 and 30, 25, 60), so an amount computed from the wrong factor shows up in
        // TimeWorked.csv.
        Values row = {{"NoOrganisme", "ACME"},
                      {"ContactNumber", person("ANN")},
                      {"PeriodStart", "2024-01-07"},
                      {"Succursale", "Nord"},
                      {"AgendaItem", 0},
                      {"Deleted", 0},
                      {"ScheduledTime", 0},
                      {"Overtime", 0},
                      {"OvertimeRate", 1.0},
                      {"TaskPriceBuy", 40},
                      {"TaskPriceInternal", 20},
                      {"TaskPriceSell", 55.5},
                      {"ContactDollar3", 30},
                      {"ContactDollar5", 25},
                      {"ContactDollar6", 60}};
        // A given value replaces the default in its place, and a column without a default is
        // appended. Appending without this search would name a column twice in the INSERT, which
        // SQL rejects. A null counts as a value too: the entry of OLD uses it to blank the default
        // prices and rates.
        for (const auto& [column, value] : values) {
            bool replaced = false;
            for (auto& kept : row) {
                // qstrcmp compares the text of the names. Comparing the const char* pointers would
                // depend on whether the compiler merges equal literals.
                if (qstrcmp(kept.first, column) == 0) {
                    kept.second = value;
                    replaced = true;
                }
            }
            if (!replaced)
                row.append({column, value});
        }
        insert("TimeByDay", row);
    }

    // The team: one user (ANN) and a former member without a user row (OLD), two activities
    // and a grouping, three entries of the week and three left out, her sheet with an
    // adjustment, member cards and follow-ups, and rows of another team and of other types.
    void fillTeam()
    {
        // ANN's name holds an accent, an apostrophe, a comma and quotes, which tests both the
        // binding and the CSV quoting. Her employee number is stored as " 042 " and expected as
        // "042" in the payroll file. OLD gets no such row, and that is what leaves his user
        // columns empty in TimeWorked.csv and TimeSheets.csv.
        insert("Employes", {{"NoOrganisme", "ACME"},
                            {"UserID", "ANN"},
                            {"eContactNumber", person("ANN")},
                            {"eSexe", "Madame"},
                            {"eFirstName", "Zoé"},
                            {"eContactName", "O'Neil, \"Jr\""},
                            {"EmployeeNumber", " 042 "},
                            {"Succursale", " Nord "},
                            {"Groups", "G1"},
                            {"TimeSheetViewers", "BOB"},
                            {"Actif", 1}});
        // The end date is null here and 1900-01-01 in P100 below. Tasks.csv is expected to show an
        // empty value for both, so the two ways of having no end date are covered.
        insert("Groups", {{"NoOrganisme", "ACME"},
                          {"GroupNumber", "A0004"},
                          {"GroupType", "Admin"},
                          {"GroupName", "Vacances"},
                          {"EndDate", FieldValue::null()},
                          {"IsGrouping", 0}});
        // The activity with most columns filled. Its name mixes quotes, a comma, an accent found
        // in the Windows code page and two letters it lacks, the latter expected as "?". Flags
        // stored as 1 are expected as "-1", the budget of -3 as "-3.00", and the comment keeps its
        // line break inside the quoted value.
        insert("Groups", {{"NoOrganisme", "ACME"},
                          {"GroupNumber", "P100"},
                          {"GroupType", "Projet"},
                          {"GroupName", "Café \"Łódź\", phase 2"},
                          {"GroupLeader", "ANN"},
                          {"Code", "PX"},
                          {"Montant", 12.5},
                          {"StartDate", "2024-01-01"},
                          {"EndDate", "1900-01-01"},
                          {"Obsolete", 1},
                          {"Billable", 1},
                          {"ClientNumber", "ACME Client C1"},
                          {"GLaccountBuy", "5100"},
                          {"GLaccountSell", "4100"},
                          {"PriceBuy", 40},
                          {"PriceInternal", 20},
                          {"PriceSell", 55.5},
                          {"BudgetBuy", -3},
                          {"Comment", "Ligne 1\r\nLigne 2"},
                          {"IsGrouping", 0}});
        insert("Groups", {{"NoOrganisme", "ACME"},
                          {"GroupNumber", "G900"},
                          {"GroupName", "Regroupement"},
                          {"IsGrouping", 1}});
        // This activity has the same number as the team's own P100. A lookup by number without the
        // team would write its name or repeat the P100 lines.
        insert("Groups", {{"NoOrganisme", "OTHER"},
                          {"GroupNumber", "P100"},
                          {"GroupName", "Autre équipe"},
                          {"IsGrouping", 0}});

        // Tuesday is day 3, as Sunday counts as 1. With 8 hours at rate 1.00 the task amounts are
        // 8 x 40 = 320 and 8 x 20 = 160, and the person's are 8 x 30 = 240 and 8 x 25 = 200.
        // Billable amounts stay 0 because TaskBillable is 0. ContactYesNo2 set picks the person's
        // 240 for regular time; ContactYesNo3 unset picks the task's 160 for the internal amount.
        entry({{"ActivityNumber", "A0004"},
               {"ActivityType", "Admin"},
               {"ActivityName", "Vacances"},
               {"ActivityDate", "2024-01-09"},
               {"ActivityDateTime", "2024-01-09 08:30:00"},
               {"ActivityWeekDay", 3},
               {"ActivityDuration", 8.0},
               {"ActivityMinutes", 480},
               {"TaskBillable", 0},
               {"ContactYesNo2", 1},
               {"ContactYesNo3", 0}});
        // The overtime rate applies to the buying amounts alone: 7.5 x 1.5 x 40 = 450 for the task
        // and 7.5 x 1.5 x 30 = 337.50 for the person. Internal and billable amounts use plain
        // hours: 7.5 x 20 = 150, 7.5 x 55.5 = 416.25, 7.5 x 25 = 187.50 and 7.5 x 60 = 450. The
        // flags are the reverse of the entry above, so the selected amounts are the task's 450 for
        // overtime, then the person's 187.50 and 450.
        entry({{"ActivityNumber", "P100"},
               {"ActivityType", "Projet"},
               {"ActivityName", "Café \"Łódź\", phase 2"},
               {"ActivityDate", "2024-01-08"},
               {"ActivityDateTime", "2024-01-08 09:00:00"},
               {"ActivityWeekDay", 2},
               {"ActivityDuration", 7.5},
               {"ActivityMinutes", 450},
               {"Overtime", 1},
               {"OvertimeRate", 1.5},
               {"TaskBillable", 1},
               {"TaskGLaccountSell", "4100"},
               {"Billed", 1},
               {"BillNumber", "F-1"},
               {"BillReference", "Réf \"A\", 2"},
               {"Amount", 12.5},
               {"ContactYesNo2", 0},
               {"ContactYesNo3", 1}});
        // Falls on Saturday 13 January, the last day of the exported period, so it also proves
        // that the end day is included. Its null rate, prices and branch are expected as "0.00"
        // and empty values, not as a dropped line.
        entry({{"ContactNumber", person("OLD")},
               {"ActivityNumber", "A0004"},
               {"ActivityType", "Admin"},
               {"ActivityName", "Vacances"},
               {"Succursale", FieldValue::null()},
               {"ActivityDate", "2024-01-13"},
               {"ActivityDateTime", "2024-01-13 10:00:00"},
               {"ActivityWeekDay", 7},
               {"ActivityDuration", 1.0},
               {"ActivityMinutes", 60},
               {"OvertimeRate", FieldValue::null()},
               {"TaskPriceBuy", FieldValue::null()},
               {"TaskPriceInternal", FieldValue::null()},
               {"TaskPriceSell", FieldValue::null()},
               {"ContactDollar3", FieldValue::null()},
               {"ContactDollar5", FieldValue::null()},
               {"ContactDollar6", FieldValue::null()}});
        // Left out everywhere: erased, an agenda row, the day after the period, a grouping.
        entry({{"ActivityNumber", "A0004"},
               {"ActivityDate", "2024-01-10"},
               {"ActivityDuration", 2.0},
               {"Deleted", 1}});
        entry({{"ActivityNumber", "A0004"},
               {"ActivityDate", "2024-01-10"},
               {"ActivityDuration", 2.0},
               {"AgendaItem", 1}});
        // Its PeriodStart moves along with its date, so the entry lies outside the week by both
        // columns.
        entry({{"ActivityNumber", "A0004"},
               {"ActivityDate", "2024-01-14"},
               {"PeriodStart", "2024-01-14"},
               {"ActivityDuration", 2.0}});
        entry({{"ActivityNumber", "G900"},
               {"ActivityDate", "2024-01-11"},
               {"ActivityDuration", 2.0}});

        // The sheet that supplies the signing and approval columns of ANN's lines in
        // TimeWorked.csv. The review time of 16:20 is not written: both files expect the bare date
        // 2024-01-15. Its minutes stay minutes, so 480 becomes "480.00" and not 8 hours.
        insert("TimeSheets", {{"NoOrganisme", "ACME"},
                              {"ContactNumber", person("ANN")},
                              {"PeriodStart", "2024-01-07"},
                              {"Adjustment", 0},
                              {"Signed", 1},
                              {"Date_Signed", "2024-01-13"},
                              {"Approved", 1},
                              {"Rejected", 0},
                              {"ReviewedBy", "BOB"},
                              {"Date_Reviewed", "2024-01-15 16:20:00"},
                              {"Minutes_Vacation", 480},
                              {"Minutes_RegTime", 450},
                              {"Minutes_Monday", 450},
                              {"Minutes_Tuesday", 480}});
        // A second sheet for the same person and week, told apart by Adjustment. TimeSheets.csv
        // lists it, but the time entries must be matched with sheet 0 only, otherwise each of
        // ANN's entries would appear twice in TimeWorked.csv. It carries a reviewer while being
        // neither approved nor rejected, and that name must not be written.
        insert("TimeSheets", {{"NoOrganisme", "ACME"},
                              {"ContactNumber", person("ANN")},
                              {"PeriodStart", "2024-01-07"},
                              {"Adjustment", 1},
                              {"Signed", 1},
                              {"ReviewedBy", "signé seulement"},
                              {"Minutes_Admin", 60}});
        insert("TimeSheets", {{"NoOrganisme", "ACME"},
                              {"ContactNumber", person("OLD")},
                              {"PeriodStart", "2024-01-07"},
                              {"Adjustment", 0}});
        // This sheet of the following Sunday and the other team's sheet below it must stay out of
        // TimeSheets.csv. The second shares ANN's contact number and week, so the team is all that
        // separates it.
        insert("TimeSheets", {{"NoOrganisme", "ACME"},
                              {"ContactNumber", person("ANN")},
                              {"PeriodStart", "2024-01-14"},
                              {"Adjustment", 0}});
        insert("TimeSheets", {{"NoOrganisme", "OTHER"},
                              {"ContactNumber", person("ANN")},
                              {"PeriodStart", "2024-01-07"},
                              {"Adjustment", 0}});

        // The card pads its names with blanks that QuorMembers.csv is expected to drop. Dollar3 is
        // 99.5 here but ContactDollar3 is 30 in the time entries, which shows that TimeWorked.csv
        // takes the factors copied into the entry and not those on the card. Values sit in some of
        // the numbered fields and not in others, so a shifted column shows.
        insert("Contacts", {{"NoOrganisme", "ACME"},
                            {"ContactType", "QuorMember"},
                            {"ContactNumber", person("ANN")},
                            {"Numero", "ANN"},
                            {"Inactive", 0},
                            {"Sexe", "Madame"},
                            {"FirstName", " Zoé "},
                            {"ContactName", " O'Neil, \"Jr\" "},
                            {"AddressA", "12, rue de l'Église"},
                            {"AddressB", "App. \"B\"\r\nArrière"},
                            {"State", "QC"},
                            {"Postal_Code", "H2X 1Y4"},
                            {"Country", "Canada"},
                            {"Phone", "514-555-0101"},
                            {"Email", "zoe@example.org"},
                            {"Groupe", "Paie, Łódź"},
                            {"Date1", "2024-02-01"},
                            {"YesNo1", 1},
                            {"Dollar1", 1500},
                            {"Date3", "2024-03-01"},
                            {"YesNo2", 1},
                            {"Dollar3", 99.5},
                            {"Dollar6", -3}});
        // OLD has a card with the name "Ancien" but no user row. His name is therefore expected in
        // QuorMembers.csv and missing from TimeWorked.csv and TimeSheets.csv, whose name columns
        // come from the user row.
        insert("Contacts", {{"NoOrganisme", "ACME"},
                            {"ContactType", "QuorMember"},
                            {"ContactNumber", person("OLD")},
                            {"Numero", "OLD"},
                            {"Inactive", FieldValue::null()},
                            {"ContactName", "Ancien"}});
        // A card of another type in the same team, which QuorMembers.csv must leave out. Its
        // number is also the ClientNumber of P100, and there it is written as plain text.
        insert("Contacts", {{"NoOrganisme", "ACME"},
                            {"ContactType", "Client"},
                            {"ContactNumber", "ACME Client C1"},
                            {"Numero", "C1"},
                            {"ContactName", "Client"}});

        // The stored subject starts with a date and time that the file drops, leaving the words
        // after it. In the text, leading blanks go, the line break becomes " < ", and quotes, the
        // tab and the last line feed each become a blank. This gives two blanks on either side of
        // 9h and one at the very end.
        insert("FollowUps", {{"NoOrganisme", "ACME"},
                             {"ContactNumber", person("ANN")},
                             {"ContactType", "QuorMember"},
                             {"LastFollowUp", 0},
                             {"SeenByReferredTo", 1},
                             {"FollowUpDate", "2024-01-10"},
                             {"LastUpdatedDate", "2024-01-10 14:05:00"},
                             {"LastUpdatedBy", "Ann O'Neil"},
                             {"ReferredToName", "Bob Côté"},
                             {"FollowUpSubject", "2024-01-10 14:05:00 Rappel, \"urgent\""},
                             {"Status", "Ouvert"},
                             {"FollowUpText", "  Call back\r\ntomorrow \"9h\"\tœ\n"}});
        // The 1900-01-01 date is expected as an empty value. The closing quote of the text turns
        // into a blank that stays, so the file holds "Fait. " with a blank at the end.
        insert("FollowUps", {{"NoOrganisme", "ACME"},
                             {"ContactNumber", person("ANN")},
                             {"ContactType", "QuorMember"},
                             {"LastFollowUp", 1},
                             {"FollowUpDate", "1900-01-01"},
                             {"LastUpdatedDate", "2024-01-11 08:00:00"},
                             {"LastUpdatedBy", "Ann O'Neil"},
                             {"FollowUpSubject", "2024-01-10 14:05:00 Rappel, \"urgent\""},
                             {"Status", "Fermé"},
                             {"FollowUpText", "Fait.\""}});
        // The subject is the date and time alone, so nothing remains of it in the file. With no
        // LastUpdatedDate the line shows 1899-12-30 00:00:00, day zero of OLE Automation dates,
        // and comes first although the row was inserted after ANN's two.
        insert("FollowUps", {{"NoOrganisme", "ACME"},
                             {"ContactNumber", person("OLD")},
                             {"ContactType", "QuorMember"},
                             {"FollowUpSubject", "2024-01-02 10:00:00 "}});
        insert("FollowUps", {{"NoOrganisme", "ACME"},
                             {"ContactNumber", "ACME Client C1"},
                             {"ContactType", "Client"},
                             {"FollowUpSubject", "2024-01-02 10:00:00 Client"}});
    }

    // Opened without QIODevice::Text, so "\r\n" arrives untouched and line ends are compared too.
    // A file that can't be opened gives the text "<missing>", which no expected content equals,
    // and the failure message then says what happened.
    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The folder comes from TimeExport itself and has to end with a separator, because the name is
    // appended directly.
    QByteArray accessFile(const char* name)
    {
        return fileBytes(TimeExport::AccessFolder() + QString::fromLatin1(name));
    }

    // Deleted with the fixture object, which GoogleTest creates anew for each test. After that the
    // global program folder names a removed directory until the next SetUp sets it.
    QTemporaryDir folder;
};

// Compares line by line, so that a failure shows the line that differs.
void ExpectSameLines(const QByteArray& actual, const QByteArray& expected)
{
    const QList<QByteArray> a = actual.split('\n');
    const QList<QByteArray> e = expected.split('\n');
    for (qsizetype i = 0; i < std::min(a.size(), e.size()); ++i)
        EXPECT_EQ(a[i].toStdString(), e[i].toStdString()) << "line " << i + 1;
    // The loop stops at the shorter of the two, so this comparison is what catches missing or
    // surplus lines.
    EXPECT_EQ(actual, expected);
}

// The five exports run on one TimeExport object, and notWritten() must still be empty after the
// last. Each call is asserted first, so a failed export ends the test before any file is compared.
TEST_F(TimeExportFiles, TheFiveDesktopFilesOfTheTeam)
{
    fillTeam();
    TimeExport writers(core::Session(), {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    ASSERT_TRUE(writers.ExportTasks());
    ASSERT_TRUE(writers.ExportTimeWorked());
    ASSERT_TRUE(writers.ExportTimeSheets());
    ASSERT_TRUE(writers.ExportQuorMembers());
    ASSERT_TRUE(writers.ExportFollowUps());
    EXPECT_TRUE(writers.notWritten().isEmpty());

    // The expected bytes are in the Windows code page. A hex escape in C++ takes every hex digit
    // that follows, so the literal is cut between \xF3 and the "d": joined, \xF3d would be read as
    // one escape. The same cut protects the "f" after \xE9 further down. Where the next letter is
    // no hex digit, no cut is needed.
    ExpectSameLines(
        accessFile("Tasks.csv"),
        "\"NoOrganisme\",\"ActivityNumber\",\"ActivityType\",\"ActivityName\",\"GroupLeader\","
        "\"Code\",\"Amount\",\"PerCent\",\"StartDate\",\"EndDate\",\"Obsolete\",\"FixedPrice\","
        "\"Billable\",\"ClientNumber\",\"GLaccountExpense\",\"GLaccountBuy\","
        "\"GLaccountInternal\",\"GLaccountSell\",\"PriceBuy\",\"PriceInternal\",\"PriceSell\","
        "\"BudgetBuy\",\"BudgetInternal\",\"BudgetSell\",\"Comment\"\r\n"
        "\"ACME\",\"A0004\",\"Admin\",\"Vacances\",\"\",\"\",\"0.00\",\"0.00\",\"\",\"\",\"0\","
        "\"0\",\"0\",\"\",\"\",\"\",\"\",\"\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
        "\"0.00\",\"\"\r\n"
        "\"ACME\",\"P100\",\"Projet\",\"Caf\xE9 \"\"?\xF3"
        "d?\"\", phase 2\",\"ANN\",\"PX\","
        "\"12.50\",\"0.00\",\"2024-01-01\",\"\",\"-1\",\"0\",\"-1\",\"ACME Client C1\",\"\","
        "\"5100\",\"\",\"4100\",\"40.00\",\"20.00\",\"55.50\",\"-3.00\",\"0.00\",\"0.00\","
        "\"Ligne 1\r\nLigne 2\"\r\n");

    const QByteArray ann = "\"ACME QuorMember ANN\"";
    // Three consecutive columns: first name, contact name and both joined by a blank, with the
    // inner quotes doubled as CSV demands.
    const QByteArray zoe = "\"Zo\xE9\",\"O'Neil, \"\"Jr\"\"\",\"Zo\xE9 O'Neil, \"\"Jr\"\"\"";
    // Lines come by activity number and not by day: both A0004 entries precede P100, though P100
    // was worked first. Amount is the one column without quotes. ANN's P100 line leaves the buying
    // account empty although the activity has 5100, because accounts are read from the time entry,
    // which holds the selling account alone.
    ExpectSameLines(
        accessFile("TimeWorked.csv"),
        "\"Active\",\"NoOrganisme\",\"ActivityNumber\",\"ActivityType\",\"ActivityName\","
        "\"Branch\",\"ClientNumber\",\"ContactNumber\",\"Titre\",\"FirstName\",\"ContactName\","
        "\"Full_Name\",\"UserID\",\"PeriodStart\",\"ActivityWeekDay\",\"ActivityDate\","
        "\"ActivityDuration\",\"ActivityMinutes\",\"Overtime\",\"OvertimeRate\",\"Billed\","
        "\"ScheduledTime\",\"BillNumber\",\"BillReference\",\"Signed\",\"Date_Signed\","
        "\"Approved\",\"Rejected\",\"Date_Reviewed\",\"Amount\",\"ContactDollar1\","
        "\"ContactDollar2\",\"ContactDollar3\",\"ContactDollar4\",\"ContactDollar5\","
        "\"ContactDollar6\",\"TaskPriceBuy\",\"TaskPriceInternal\",\"TaskPriceSell\","
        "\"TaskBudgetBuy\",\"TaskBudgetInternal\",\"TaskBudgetSell\",\"ContactYesNo1\","
        "\"ContactYesNo2\",\"ContactYesNo3\",\"TaskFixedPrice\",\"TaskBillable\","
        "\"ExpenseAmount\",\"TaskGLAccountExpense\",\"TaskGLaccountBuy\","
        "\"TaskGLaccountInternal\",\"TaskGLaccountSell\",\"TaskRegTimeAmount\","
        "\"TaskOverTimeAmount\",\"TaskInternalAmount\",\"TaskBillableAmount\","
        "\"ContactRegTimeAmount\",\"ContactOverTimeAmount\",\"ContactInternalAmount\","
        "\"ContactBillableAmount\",\"SelectedRegTimeAmount\",\"SelectedOverTimeAmount\","
        "\"SelectedInternalAmount\",\"SelectedBillableAmount\"\r\n"
        // 8 h of vacation, regular time, not billable; the person's rates chosen.
        "\"-1\",\"ACME\",\"A0004\",\"Admin\",\"Vacances\",\"Nord\",\"\"," +
            ann + ",\"Madame\"," + zoe +
            ",\"ANN\",\"2024-01-07\",\"3\",\"2024-01-09\",\"8.00\",\"480\",\"0\",\"1.00\",\"0\","
            "\"0\",\"\",\"\",\"-1\",\"2024-01-13\",\"-1\",\"0\",\"2024-01-15\",0.00,\"0.00\","
            "\"0.00\",\"30.00\",\"0.00\",\"25.00\",\"60.00\",\"40.00\",\"20.00\",\"55.50\","
            "\"0.00\",\"0.00\",\"0.00\",\"0\",\"-1\",\"0\",\"0\",\"0\",\"0.00\",\"\",\"\",\"\","
            "\"\",\"320.00\",\"0.00\",\"160.00\",\"0.00\",\"240.00\",\"0.00\",\"200.00\","
            "\"0.00\",\"240.00\",\"0.00\",\"160.00\",\"0.00\"\r\n"
            // A former member without a user row or factors; his week has a blank sheet.
            "\"0\",\"\",\"A0004\",\"Admin\",\"Vacances\",\"\",\"\",\"ACME QuorMember OLD\",\"\","
            "\"\",\"\",\"\",\"\",\"2024-01-07\",\"7\",\"2024-01-13\",\"1.00\",\"60\",\"0\","
            "\"0.00\",\"0\",\"0\",\"\",\"\",\"0\",\"\",\"0\",\"0\",\"\",0.00,\"0.00\",\"0.00\","
            "\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
            "\"0.00\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0.00\",\"\",\"\",\"\",\"\",\"0.00\","
            "\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
            "\"0.00\",\"0.00\"\r\n"
            // 7.5 h of overtime at 1.5, billed and billable; the person's prices chosen.
            "\"-1\",\"ACME\",\"P100\",\"Projet\",\"Caf\xE9 \"\"?\xF3"
            "d?\"\", phase 2\","
            "\"Nord\",\"ACME Client C1\"," +
            ann + ",\"Madame\"," + zoe +
            ",\"ANN\",\"2024-01-07\",\"2\",\"2024-01-08\",\"7.50\",\"450\",\"-1\",\"1.50\","
            "\"-1\",\"0\",\"F-1\",\"R\xE9"
            "f \"\"A\"\", 2\",\"-1\",\"2024-01-13\",\"-1\",\"0\","
            "\"2024-01-15\",12.50,\"0.00\",\"0.00\",\"30.00\",\"0.00\",\"25.00\",\"60.00\","
            "\"40.00\",\"20.00\",\"55.50\",\"0.00\",\"0.00\",\"0.00\",\"0\",\"0\",\"-1\",\"0\","
            "\"-1\",\"12.50\",\"\",\"\",\"\",\"4100\",\"0.00\",\"450.00\",\"150.00\",\"416.25\","
            "\"0.00\",\"337.50\",\"187.50\",\"450.00\",\"0.00\",\"450.00\",\"187.50\","
            "\"450.00\"\r\n");

    const QByteArray header =
        "\"NoOrganisme\",\"PeriodStart\",\"ContactNumber\",\"Adjustment\",\"Signed\","
        "\"Date_Signed\",\"Approved\",\"Rejected\",\"Date_Reviewed\",\"ReviewedBy\","
        "\"Authorized\",\"Refused\",\"Date_Authorized\",\"AuthorizedBy\",\"Minutes_Admin\","
        "\"Minutes_Training\",\"Minutes_Holidays\",\"Minutes_Vacation\",\"Minutes_SickTime\","
        "\"Minutes_AbsentPaid\",\"Minutes_AbsentUnPaid\",\"Minutes_RegTime\","
        "\"Minutes_OverTime\",\"Total_Amount\",\"Vacation_Credit\",\"SickTime_Credit\","
        "\"OverTime_Reclaimed\",\"Training_Planned\",\"UserID\",\"Groups\","
        "\"TimeSheetViewers\",\"Title\",\"FirstName\",\"ContactName\",\"Full_Name\","
        "\"Minutes_Sunday\",\"OverTime_Sunday\",\"Minutes_Monday\",\"OverTime_Monday\","
        "\"Minutes_Tuesday\",\"OverTime_Tuesday\",\"Minutes_Wednesday\","
        "\"OverTime_Wednesday\",\"Minutes_Thursday\",\"OverTime_Thursday\","
        "\"Minutes_Friday\",\"OverTime_Friday\",\"Minutes_Saturday\",\"OverTime_Saturday\"\r\n";
    // The user columns, identical on both of ANN's lines. For OLD the same seven columns are
    // expected empty, as he has no user row.
    const QByteArray annUser = ",\"ANN\",\"G1\",\"BOB\",\"Madame\"," + zoe;
    // Each weekday has a minutes column followed by its overtime column, so the 450 of Monday and
    // the 480 of Tuesday have a "0.00" between them. ANN's two lines share a Sunday and are
    // ordered by Adjustment, 0 before 1.
    ExpectSameLines(
        accessFile("TimeSheets.csv"),
        header + "\"ACME\",\"2024-01-07\"," + ann +
            ",\"0\",\"-1\",\"2024-01-13\",\"-1\",\"0\",\"2024-01-15\",\"BOB\",\"0\",\"0\",\"\","
            "\"\",\"0.00\",\"0.00\",\"0.00\",\"480.00\",\"0.00\",\"0.00\",\"0.00\",\"450.00\","
            "\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\"" +
            annUser +
            ",\"0.00\",\"0.00\",\"450.00\",\"0.00\",\"480.00\",\"0.00\",\"0.00\",\"0.00\","
            "\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\"\r\n"
            // The adjustment: signed only, so no reviewer is written.
            "\"ACME\",\"2024-01-07\"," +
            ann +
            ",\"1\",\"-1\",\"\",\"0\",\"0\",\"\",\"\",\"0\",\"0\",\"\",\"\",\"60.00\",\"0.00\","
            "\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
            "\"0.00\",\"0.00\",\"0.00\"" +
            annUser +
            ",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
            "\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\"\r\n"
            "\"ACME\",\"2024-01-07\",\"ACME QuorMember OLD\",\"0\",\"0\",\"\",\"0\",\"0\",\"\","
            "\"\",\"0\",\"0\",\"\",\"\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
            "\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"\",\"\","
            "\"\",\"\",\"\",\"\",\"\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
            "\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\",\"0.00\"\r\n");

    // This file mixes styles that a reader of it may rely on. The first value is a bare False and
    // the dollar values have no quotes, while the yes/no values are quoted "-1" or "0". Without a
    // first name, the full name is "Ancien" with no blank before it.
    ExpectSameLines(
        accessFile("QuorMembers.csv"),
        "\"Inactive\",\"ContactNumber\",\"QuorNumber\",\"ContactType\",\"Number\","
        "\"FullContactName\",\"Title\",\"FirstName\",\"ContactName\",\"AddressA\",\"AddressB\","
        "\"AddressC\",\"State\",\"PostalCode\",\"Country\",\"Phone\",\"Fax\",\"ContactPerson\","
        "\"ContactReferenceNo\",\"Email\",\"Group\",\"DateA\",\"DateB\",\"YesNoA\",\"DollarA\","
        "\"DollarB\",\"DateC\",\"DateD\",\"YesNoB\",\"DollarC\",\"DollarD\",\"DateE\","
        "\"DateF\",\"YesNoC\",\"DollarE\",\"DollarF\"\r\n"
        "False," +
            ann + ",\"ACME\",\"Membre\",\"ANN\",\"Zo\xE9 O'Neil, \"\"Jr\"\"\",\"Madame\"," +
            "\"Zo\xE9\",\"O'Neil, \"\"Jr\"\"\",\"12, rue de l'\xC9glise\","
            "\"App. \"\"B\"\"\r\nArri\xE8re\",\"\",\"QC\",\"H2X 1Y4\",\"Canada\","
            "\"514-555-0101\",\"\",\"\",\"\",\"zoe@example.org\",\"Paie, ?\xF3"
            "d?\","
            "\"2024-02-01\",\"\",\"-1\",1500.00,0.00,\"2024-03-01\",\"\",\"-1\",99.50,0.00,"
            "\"\",\"\",\"0\",0.00,-3.00\r\n"
            // A null inactive flag leaves the first value empty.
            ",\"ACME QuorMember OLD\",\"ACME\",\"Membre\",\"OLD\",\"Ancien\",\"\",\"\","
            "\"Ancien\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
            "\"0\",0.00,0.00,\"\",\"\",\"0\",0.00,0.00,\"\",\"\",\"0\",0.00,0.00\r\n");

    // LastFollowUp and SeenByReferedTo follow the "-1" and "0" style, and a null flag gives "0".
    // The letter œ exists in the Windows code page and becomes the single byte 9C. The client's
    // follow-up must not appear.
    ExpectSameLines(
        accessFile("FollowUps.csv"),
        "\"QuorNumber\",\"ContactNumber\",\"ContactType\",\"LastFollowUp\","
        "\"SeenByReferedTo\",\"FollowUpDate\",\"LastUpdatedDate\",\"FollowUpBy\","
        "\"ReferedToName\",\"FollowUpSubject\",\"FollowUpCode\",\"FollowUpText\"\r\n"
        "\"ACME\",\"ACME QuorMember OLD\",\"Membre\",\"0\",\"0\",\"\","
        "\"1899-12-30 00:00:00\",\"\",\"\",\"\",\"\",\"\"\r\n"
        "\"ACME\",\"ACME QuorMember ANN\",\"Membre\",\"0\",\"-1\",\"2024-01-10\","
        "\"2024-01-10 14:05:00\",\"Ann O'Neil\",\"Bob C\xF4t\xE9\",\"Rappel, \"\"urgent\"\"\","
        "\"Ouvert\",\"Call back < tomorrow  9h  \x9C \"\r\n"
        "\"ACME\",\"ACME QuorMember ANN\",\"Membre\",\"-1\",\"0\",\"\","
        "\"2024-01-11 08:00:00\",\"Ann O'Neil\",\"\",\"Rappel, \"\"urgent\"\"\","
        "\"Ferm\xE9\",\"Fait. \"\r\n");
}

TEST_F(TimeExportFiles, ThePayrollFileOfATeamWithBranches)
{
    fillTeam();
    // Set before the TimeExport object is built, so the result doesn't depend on whether it copies
    // the session or refers to it.
    core::Session().BranchContactType = QStringLiteral("Succursale");
    core::Session().TeamEmployerNumber = QStringLiteral(" 123 ");
    TimeExport writers(core::Session(), {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    ASSERT_TRUE(writers.ExportInsynchPayroll());
    // Hours are summed per person and pay code, unrounded and without the 1.5 rate: overtime stays
    // 7.50. The 10.00 is the 8.00 of vacation plus one of the 2.00 entries that TimeWorked.csv
    // omits. The employer number keeps its blanks while the employee number loses them, and a
    // person without a user row is written as BLANK.
    ExpectSameLines(fileBytes(writers.PayrollFolder() + "InsyncPayImport.imp"),
                    "\" 123 \",\"COSTING\",\"042\",\"REG\",\"R\",10.00,\"Nord\"\r\n"
                    "\" 123 \",\"COSTING\",\"042\",\"REG\",\"1\",7.50,\"Nord\"\r\n"
                    "\" 123 \",\"COSTING\",\"BLANK\",\"REG\",\"R\",1.00,\"\"\r\n");
}

// The time sheets of a period: every row whose Sunday lies from the start day's Sunday to the
// end day's Sunday, adjustment rows by their own date.
struct WeekRow {
    const char* name;
    QDate start;
    QDate end;
    QStringList periods; // PeriodStart and Adjustment of the lines, in file order
    // GoogleTest finds this friend through argument-dependent lookup and prints the case by name.
    // Without it, a failure would show the raw bytes of the struct.
    friend void PrintTo(const WeekRow& row, std::ostream* os) { *os << row.name; }
};

// From Wednesday 10 to Tuesday 16 January the range runs from Sunday 7 to Sunday 14, so the
// adjustment of the 10th is in and that of Monday 15 is out. With start 10 and end 8 both days
// belong to Sunday 7, so one sheet remains. Start 17 and end 13 give Sundays 14 and 7, an empty
// range, and the export must still succeed with its header.
const WeekRow kWeekRows[] = {
    {"WednesdayToTuesdayTakesTwoSundaysWithoutTheMondayAdjustment",
     QDate(2024, 1, 10),
     QDate(2024, 1, 16),
     {"2024-01-07/0", "2024-01-10/1", "2024-01-14/0"}},
    {"StartAfterEndInTheSameWeekTakesThatWeek",
     QDate(2024, 1, 10),
     QDate(2024, 1, 8),
     {"2024-01-07/0"}},
    {"StartInALaterWeekGivesTheHeaderAlone", QDate(2024, 1, 17), QDate(2024, 1, 13), {}},
};

// Adds the parameter to the common fixture. TimeExportFiles itself stays free of it, so the TEST_F
// tests can go on using it.
class TimeSheetWeeks : public TimeExportFiles, public ::testing::WithParamInterface<WeekRow>
{
};

TEST_P(TimeSheetWeeks, ExportTheSheetsOfTheirSundays)
{
    const WeekRow& row = GetParam();
    // The same five sheets serve every case, and only the period varies. There is no user row
    // here, so these lines also need the export to keep sheets of people without one.
    for (const auto& [day, adjustment] :
         {std::pair{"2024-01-07", 0}, std::pair{"2024-01-10", 1}, std::pair{"2024-01-14", 0},
          std::pair{"2024-01-15", 2}, std::pair{"2024-01-21", 0}})
        insert("TimeSheets", {{"NoOrganisme", "ACME"},
                              {"ContactNumber", person("ANN")},
                              {"PeriodStart", day},
                              {"Adjustment", adjustment}});
    TimeExport writers(core::Session(), {row.start, row.end});
    ASSERT_TRUE(writers.ExportTimeSheets());
    QList<QByteArray> lines = accessFile("TimeSheets.csv").split('\n');
    // Even a header alone gives two pieces, the header and the empty rest after its line end.
    // Checking this first matters because takeFirst() and takeLast() need a list that isn't empty.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.takeFirst().startsWith("\"NoOrganisme\",\"PeriodStart\""));
    EXPECT_EQ(lines.takeLast(), QByteArray());
    QStringList periods;
    for (const QByteArray& line : lines) {
        // Cutting at commas is good enough here, since none of the first four columns holds one:
        // index 1 is PeriodStart and index 3 is Adjustment. The quotes are removed after joining,
        // so "2024-01-10" and "1" become 2024-01-10/1.
        const QList<QByteArray> values = line.split(',');
        periods << QString::fromLatin1(values[1] + '/' + values[3]).remove(QLatin1Char('"'));
    }
    EXPECT_EQ(periods, row.periods);
}

QUORVANE_CASE_ROWS(TimeSheetWeeks, kWeekRows);

// The activities a user gets by his categories: containment of the type in the categories
// text, letter case counting; the English names only for exactly "A0001" to "A0008".
struct CategoryRow {
    const char* name;
    // A FieldValue and not a string, because a null column and an empty text are separate cases.
    FieldValue categories;
    const char* language;
    QStringList written; // activity number and name of each line
    friend void PrintTo(const CategoryRow& row, std::ostream* os) { *os << row.name; }
};

// The untyped activity comes first, then type Admin with A0003 and b3, then Administration with
// a0004 and b2. It must be defined ahead of kCategoryRows, which copies it while the file's
// globals are initialised in order of definition.
const QStringList kEveryTask = {"b1/Sans type", "A0003/Vacances", "b3/Admin", "a0004/Autre",
                                "b2/Administration"};
// The type is searched for in the categories text, not the reverse. "Administration" contains
// "Admin", so both types pass, whereas "Admin" doesn't contain "Administration" and a0004 and b2
// drop out. "_NONE_" and "admin" contain neither type, which leaves the untyped b1. In English
// A0003 becomes Holiday, but a0004 keeps its stored name because of its small letter.
const CategoryRow kCategoryRows[] = {
    {"EmptyCategoriesGiveEveryActivity", "", "FRENCH", kEveryTask},
    {"NullCategoriesGiveEveryActivityWithEnglishNames",
     FieldValue::null(),
     "ENGLISH",
     {"b1/Sans type", "A0003/Holiday", "b3/Admin", "a0004/Autre", "b2/Administration"}},
    {"NoneGivesOnlyTheUntypedActivity", "_NONE_", "FRENCH", {"b1/Sans type"}},
    {"AdministrationHoldsAdmin", "  Administration ", "FRENCH", kEveryTask},
    {"LetterCaseCounts", "admin", "FRENCH", {"b1/Sans type"}},
    {"AdminAloneLeavesAdministrationOut",
     "Admin",
     "FRENCH",
     {"b1/Sans type", "A0003/Vacances", "b3/Admin"}},
};

class TaskCategories : public TimeExportFiles, public ::testing::WithParamInterface<CategoryRow>
{
};

TEST_P(TaskCategories, ChooseTheActivitiesWritten)
{
    const CategoryRow& row = GetParam();
    // Replaces the French set by SetUp and has to come before the export, which picks the activity
    // names by language.
    core::Session().UiLanguage = QString::fromLatin1(row.language);
    insert("Employes", {{"NoOrganisme", "ACME"},
                        {"UserID", "ANN"},
                        {"eContactNumber", person("ANN")},
                        {"ActivityCategories", row.categories}});
    // Another user's categories change nothing.
    insert("Employes", {{"NoOrganisme", "ACME"},
                        {"UserID", "BOB"},
                        {"eContactNumber", person("BOB")},
                        {"ActivityCategories", "_NONE_"}});
    // The list in braces needs elements of one type, hence FieldValue around the texts beside the
    // null. Within each type the numbers sort alike with or without regard to letter case, A0003
    // before b3 and a0004 before b2, so a different collation on either engine can't change the
    // expected order.
    for (const auto& [number, type, name] :
         {std::tuple{"b1", FieldValue::null(), "Sans type"},
          std::tuple{"A0003", FieldValue("Admin"), "Vacances"},
          std::tuple{"b3", FieldValue("Admin"), "Admin"},
          std::tuple{"a0004", FieldValue("Administration"), "Autre"},
          std::tuple{"b2", FieldValue("Administration"), "Administration"}})
        insert("Groups", {{"NoOrganisme", "ACME"},
                          {"GroupNumber", number},
                          {"GroupType", type},
                          {"GroupName", name},
                          {"IsGrouping", 0}});
    TimeExport writers(core::Session(), {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    ASSERT_TRUE(writers.ExportTasks());
    QList<QByteArray> lines = accessFile("Tasks.csv").split('\n');
    lines.removeFirst();
    lines.removeLast();
    QStringList written;
    for (const QByteArray& line : lines) {
        // Works because no name in this test contains a comma. The P100 name from fillTeam() would
        // be cut in two here.
        const QList<QByteArray> values = line.split(',');
        written << QString::fromLatin1(values[1] + '/' + values[3]).remove(QLatin1Char('"'));
    }
    // By type, then number; an untyped activity comes first on both engines.
    EXPECT_EQ(written, row.written);
}

QUORVANE_CASE_ROWS(TaskCategories, kCategoryRows);

} // namespace
} // namespace quorvane::timesheets
