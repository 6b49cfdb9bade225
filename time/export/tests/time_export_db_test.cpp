// The export's files from one small team, byte for byte, on both engines.
#include "activities/activity_tables.h"
#include "core/values/deployment_settings.h"
#include "followups/followup_tables.h"
#include "time/export/time_export.h"
#include "time/tests/time_database_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace quorvane::timesheets
{
namespace
{

// Runs the writers directly, without the window. Each test has its own temporary program folder,
// so files of one test cannot satisfy another.
class TimeExportDb : public test_support::TimeDatabase
{
protected:
    void SetUp() override
    {
        activities::RegisterActivityTables(core::Schema::instance());
        followups::RegisterFollowUpTables(core::Schema::instance());
        test_support::TimeDatabase::SetUp();
        ASSERT_TRUE(db->probe().ensureSchema());
        core::SetProgramFolder(folder.path());
        // The window sets this label before an export; here no window does it.
        core::Session().CurrentWindowName = QStringLiteral("ExportPay");
    }

    // Adds one entry with fixed prices: 40 to buy, 55.5 to sell and 30 in ContactDollar3, the
    // figures that the amounts below come from. PeriodStart is the same whatever the day, so an
    // entry can be dated outside its week. The rate is a FieldValue so that it can be null.
    void entry(const QString& person, const char* day, double hours, const core::FieldValue& rate,
               int overtime = 0, int scheduled = 0)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TimeByDay (NoOrganisme, ContactNumber, PeriodStart, ActivityDate, "
            "ActivityDateTime, ActivityNumber, ActivityName, ActivityDuration, ActivityMinutes, "
            "Overtime, OvertimeRate, ScheduledTime, TaskPriceBuy, TaskBillable, TaskPriceSell, "
            "ContactDollar3, ContactYesNo2) VALUES (?, ?, ?, ?, ?, 'A0004', 'Vacances, \"été\"', "
            "?, ?, ?, ?, ?, 40, 1, 55.5, 30, 1)",
            {QStringLiteral("ACME"), person, QStringLiteral("2024-01-07"), QString::fromLatin1(day),
             QString::fromLatin1(day) + QStringLiteral(" 09:00:00"), hours, hours * 60, overtime,
             rate, scheduled}))
            << db->probe().lastError().toStdString();
    }

    // person(id) links the user to the entries, which carry the same contact number.
    void user(const char* id, const char* employeeNumber)
    {
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO Employes (NoOrganisme, UserID, eContactNumber, eFirstName, eContactName, "
            "EmployeeNumber, Actif) VALUES ('ACME', ?, ?, 'Zoé', 'O''Neil', ?, 1)",
            {QString::fromLatin1(id), person(id), QString::fromLatin1(employeeNumber)}));
    }

    QByteArray fileBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir folder;
};

// Hours are added up by person and rate and rounded once per line. The expected lines follow the
// rate: 1, 1.25, 1.5, 2, and the null rate last.
TEST_F(TimeExportDb, PayrollLinesByPersonAndRateInRateOrder)
{
    // The blanks around the number must be gone in the file, which shows 042.
    user("ANN", " 042 ");
    entry(person("ANN"), "2024-01-08", 7.5, 1.0);
    // Three entries of 0.33 at one rate make a single line of 0.99.
    entry(person("ANN"), "2024-01-09", 0.33, 1.5);
    entry(person("ANN"), "2024-01-10", 0.33, 1.5);
    entry(person("ANN"), "2024-01-11", 0.33, 1.5);
    entry(person("ANN"), "2024-01-12", 1.0, 2.0);
    // 0.125 is a tie and goes away from zero, to 0.13. Its line has the same code R as the line of
    // rate 1 but stays apart from it, so lines are grouped by rate and not by code.
    entry(person("ANN"), "2024-01-12", 0.125, 1.25);
    // A null rate also gives code R, yet its 2.00 hours are not added to the 7.50 of rate 1.
    entry(person("ANN"), "2024-01-13", 2.0, core::FieldValue::null());
    entry(person("ANN"), "2024-01-13", 5.0, 1.0, 0, 1); // planned time never counts
    entry(person("BOB"), "2024-01-14", 3.0, 1.0);       // after the period
    // Blanks count as no employer number, so 9999 takes their place in the lines.
    core::Session().TeamEmployerNumber = QStringLiteral("  ");
    TimeExport writers(core::Session(), {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    ASSERT_TRUE(writers.ExportInsynchPayroll());
    EXPECT_EQ(fileBytes(writers.PayrollFolder() + "InsyncPayImport.imp"),
              QByteArray("\"9999\",\"COSTING\",\"042\",\"REG\",\"R\",7.50\r\n"
                         "\"9999\",\"COSTING\",\"042\",\"REG\",\"R\",0.13\r\n"
                         "\"9999\",\"COSTING\",\"042\",\"REG\",\"1\",0.99\r\n"
                         "\"9999\",\"COSTING\",\"042\",\"REG\",\"2\",1.00\r\n"
                         "\"9999\",\"COSTING\",\"042\",\"REG\",\"R\",2.00\r\n"));
    // The replacement is also stored in the session, not just written to the file.
    EXPECT_EQ(core::Session().TeamEmployerNumber, QStringLiteral("9999"));
}

// User and team become levels of the payroll path, so their separators and dots must not change
// where it leads.
TEST_F(TimeExportDb, PayrollFolderLevelsMadeOfDataStayInsideTheProgramFolder)
{
    core::Session().CurrentUserID = QStringLiteral("../..");
    core::Session().CurrentTeam = QStringLiteral("A/B");
    TimeExport writers(core::Session(), {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    ASSERT_TRUE(writers.ExportInsynchPayroll());
    const QString path = writers.PayrollFolder() + "InsyncPayImport.imp";
    // The canonical path has its dots and links resolved, so comparing the beginnings is enough.
    // It is empty for a file that does not exist, which would fail here as well.
    EXPECT_TRUE(
        QFileInfo(path).canonicalFilePath().startsWith(QDir(folder.path()).canonicalPath()));
    // No entries give an empty file without a header; a file that was not written would read as
    // the missing marker.
    EXPECT_EQ(fileBytes(path), QByteArray());
}

// A read that fails must not be taken for a period without entries, which would replace the
// earlier lines with an empty file.
TEST_F(TimeExportDb, AFailedReadKeepsThePreviousPayrollFile)
{
    TimeExport writers(core::Session(), {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    const QString path = writers.PayrollFolder() + "InsyncPayImport.imp";
    QDir().mkpath(writers.PayrollFolder());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier\r\n");
    }
    // Without its table the query fails however often it is tried.
    ASSERT_TRUE(db->probe().exec("DROP TABLE TimeByDay"));
    // Few retries keep the test short, and the handler below answers any message so that it cannot
    // block.
    core::Session().MaxRetries = 1;
    core::SetMessageHandler([](const core::MessageRequest&) { return core::MsgAnswer::Ok; });
    EXPECT_FALSE(writers.ExportInsynchPayroll());
    EXPECT_EQ(fileBytes(path), QByteArray("earlier\r\n"));
    // The list holds the full path, which finishExport shows to the user as it is.
    EXPECT_EQ(writers.notWritten(), QStringList{path});
}

// Covers two things in one line of output: a join that must not multiply the entry, and amounts
// that this user may not read.
TEST_F(TimeExportDb, AnEntryComesOnceBesideItsWeekSheetAndRestrictedCopiesAreWithheld)
{
    user("ANN", "042");
    ASSERT_TRUE(
        db->probe().exec("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, IsGrouping) "
                         "VALUES ('ACME', 'A0004', 'Vacances', 0)"));
    // Two sheets for the same person and week, a normal one and an adjustment; joined to both, the
    // entry would come out twice.
    for (int adjustment : {0, 1})
        ASSERT_TRUE(db->probe().exec(
            "INSERT INTO TimeSheets (NoOrganisme, ContactNumber, PeriodStart, Adjustment, "
            "Signed) VALUES ('ACME', ?, '2024-01-07', ?, 1)",
            {person("ANN"), adjustment}));
    entry(person("ANN"), "2024-01-08", 7.5, 1.5, 1);
    // The stored name is French, but the line is expected to show Vacation for A0004 in English.
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    core::Session().UserPermissions = QStringLiteral("0000000000");
    TimeExport writers(core::Session(), {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    ASSERT_TRUE(writers.ExportTimeWorked())
        << db->probe()
               .value("SELECT ErrorDescription FROM SQLerrorLog")
               .toVariant()
               .toString()
               .toStdString();
    // Splitting at the line feed leaves the carriage return at the end of each line, so the last
    // expected field below is followed by one.
    const QList<QByteArray> lines =
        fileBytes(TimeExport::AccessFolder() + "TimeWorked.csv").split('\n');
    ASSERT_EQ(lines.size(), 3); // header, one entry, the empty rest after the last CR LF
    EXPECT_TRUE(lines[1].startsWith("\"-1\",\"ACME\",\"A0004\",\"\",\"Vacation\""))
        << lines[1].toStdString();
    const QString line = QString::fromLatin1(lines[1]);
    // Signed sheet; 7.5 h overtime at 1.5 on a buy price of 40; the person's cost withheld.
    EXPECT_TRUE(line.contains(",\"-1\",\"\",\"0\",\"0\",\"\",0.00,")) << line.toStdString();
    // The buying amount includes the overtime rate, 7.5 x 40 x 1.5 = 450.00; the selling amount
    // does not, 7.5 x 55.5 = 416.25.
    EXPECT_TRUE(
        line.contains("\"0.00\",\"450.00\",\"0.00\",\"416.25\",\"0.00\",\"0.00\",\"0.00\",\"0.00\","
                      "\"0.00\",\"450.00\",\"0.00\",\"416.25\"\r"))
        << line.toStdString();
    // 30 is what entry() stores in ContactDollar3; it must not appear in the line.
    EXPECT_FALSE(line.contains("\"30.00\""));
}

TEST_F(TimeExportDb, EveryAccessFileHasItsHeaderForAnEmptyTeam)
{
    // A user alone gives no line in QuorMembers.csv, since the members are read from Contacts.
    user("ANN", "042");
    TimeExport writers(core::Session(), {QDate(2024, 1, 17), QDate(2024, 1, 13)});
    EXPECT_TRUE(writers.ExportTasks());
    EXPECT_TRUE(writers.ExportTimeWorked());
    EXPECT_TRUE(writers.ExportTimeSheets());
    EXPECT_TRUE(writers.ExportQuorMembers());
    EXPECT_TRUE(writers.ExportFollowUps());
    const QString access = TimeExport::AccessFolder();
    for (const char* name :
         {"Tasks.csv", "TimeWorked.csv", "TimeSheets.csv", "QuorMembers.csv", "FollowUps.csv"}) {
        const QByteArray bytes = fileBytes(access + QString::fromLatin1(name));
        EXPECT_TRUE(bytes.startsWith("\"")) << name;
        // A single CR LF means the header and nothing after it.
        EXPECT_EQ(bytes.count("\r\n"), 1) << name;
    }
    // The header is compared whole, so a renamed or moved column shows up here.
    EXPECT_EQ(fileBytes(access + "FollowUps.csv"),
              QByteArray("\"QuorNumber\",\"ContactNumber\",\"ContactType\",\"LastFollowUp\","
                         "\"SeenByReferedTo\",\"FollowUpDate\",\"LastUpdatedDate\","
                         "\"FollowUpBy\",\"ReferedToName\",\"FollowUpSubject\","
                         "\"FollowUpCode\",\"FollowUpText\"\r\n"));
}

TEST_F(TimeExportDb, MembersWithoutTheAdministrationRightGetNoRestrictedField)
{
    // Blanks surround both names, and the second also holds an apostrophe, a comma and quotes, so
    // trimming and quoting are tested together. Date3, YesNo2 and Dollar3 are filled so that
    // withholding them can be seen.
    ASSERT_TRUE(db->probe().exec(
        "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, Inactive, Sexe, "
        "FirstName, ContactName, Date3, YesNo2, Dollar1, Dollar3) VALUES ('ACME', 'QuorMember', "
        "'ANN', ?, 0, 'Madame', ' Zoé ', ' O''Neil, \"Jr\" ', '2024-02-01', 1, 1500, 99)",
        {person("ANN")}));
    core::Session().UiLanguage = QStringLiteral("ENGLISH");
    core::Session().UserPermissions = QStringLiteral("0000000000");
    TimeExport writers(core::Session(), {QDate(2024, 1, 7), QDate(2024, 1, 13)});
    // Checked first, because the expected line holds just for a user without the right.
    ASSERT_FALSE(writers.mayReadRestricted());
    ASSERT_TRUE(writers.ExportQuorMembers());
    const QList<QByteArray> lines =
        fileBytes(TimeExport::AccessFolder() + "QuorMembers.csv").split('\n');
    ASSERT_EQ(lines.size(), 3);
    // Madame becomes Ms. in English, and the full name is joined from the trimmed parts. Dollar1
    // is written as 1500.00, while the date of Date3 and the 99 of Dollar3 appear nowhere: text
    // fields fall back to empty and amounts to 0.00, so the number of columns stays the same.
    EXPECT_EQ(lines[1].toStdString(),
              std::string("False,\"ACME QuorMember ANN\",\"ACME\",\"QuorMember\",\"ANN\","
                          "\"Zo\xE9 O'Neil, \"\"Jr\"\"\",\"Ms.\",\"Zo\xE9\","
                          "\"O'Neil, \"\"Jr\"\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                          "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"0\",1500.00,0.00,\"\","
                          "\"\",\"0\",0.00,0.00,\"\",\"\",\"0\",0.00,0.00\r"));
}

} // namespace
} // namespace quorvane::timesheets
