// The two exports of the groupings window on a real engine, byte for byte against expected
// files: the members of a grouping (Members.csv) and the grouping list (Tasks.csv), with the
// fallback file when Tasks.csv cannot be written and the refusal when Members.csv cannot.
#include "activities/tests/activity_support.h"
#include "core/values/messages.h"
#include "core/values/rights_string.h"
#include "groupings/grouping_store.h"
#include "groupings/groupings_form_logic.h"
#include "groupings/member_export.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvane;
using namespace quorvane::groupings;
using core::Session;
using quorvane::testing::TestDatabase;

namespace
{

// Every display call is ignored and record() returns an empty record, so the tests judge the logic
// by its own accessors, the files written and the messages sent. askNewGrouping answers false, as
// a refused dialog would.
class SilentScreen : public GroupingsScreen
{
public:
    GroupingRecord record() const override { return {}; }
    void showRecord(const GroupingRecord&) override {}
    void showNewRecord(const QString&, const QString&) override {}
    void resetToBlack() override {}
    void showList(const QList<GroupingRow>&, SortColumn, bool) override {}
    void setCurrentRow(int) override {}
    void showMembers(const core::Recordset&, const QString&, const QString&) override {}
    void setAddPending(bool) override {}
    bool askNewGrouping(QString&, QString&) override { return false; }
};

// A file that cannot be opened reads as empty bytes, the same result as an empty file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The source folder is a string literal joined to the rest at compile time, so the expected files
// are found whatever the working directory is.
QByteArray expected(const char* name)
{
    return fileBytes(QStringLiteral(QUORVANE_SOURCE_DIR "/groupings/tests/data/") +
                     QString::fromLatin1(name));
}

// Signs in to a fresh database for each test, gives it a temporary folder and collects the
// messages shown. The message handler answers Yes to everything, so no test waits for a person.
class GroupingExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session outlives a single test, so it is reset before anything fills it. The names
        // and rights below are set after the sign-in, on the session that the tests then pass to
        // the store and the logic.
        core::ResetSession();
        activities::testing::RegisterTables();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(activities::testing::SignIn(*db));
        core::SessionState& s = Session();
        s.UserFullName = QStringLiteral("Big Boss");
        s.ContactTypeNamesFr[10] = QStringLiteral("Client");
        s.ContactTypeNames[10] = QStringLiteral("Customer");
        // Starts from an empty rights string padded to its full length, then writes 9 at position
        // 10, the same index that holds the contact type's names above.
        s.UserPermissions = core::WithRightsChar(core::PadPermissions(QString()), 10, 9);
        core::SetMessageHandler([this](const core::MessageRequest& m) {
            messages << m.text;
            return core::MsgAnswer::Yes;
        });
        ASSERT_TRUE(folder.isValid());
    }
    // The handler captures this fixture, so it must be removed before the fixture is destroyed; a
    // later message would otherwise reach a dead object.
    void TearDown() override { core::SetMessageHandler({}); }

    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    void exec(const QString& sql, const QList<core::FieldValue>& params = {})
    {
        ASSERT_TRUE(db->probe().exec(sql, params)) << sql.toStdString();
    }
    // Ends with a slash, so callers append a file name directly.
    QString dir() const { return folder.path() + QLatin1Char('/'); }

    std::unique_ptr<TestDatabase> db;
    QTemporaryDir folder;
    QStringList messages;
};

TEST_F(GroupingExports, MembersFileHoldsEachMemberAsTheCardStoresIt)
{
    exec("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, IsGrouping) VALUES "
         "('ACME', 'G1', 'First', '2050-01-01', 1)");
    // The bound name holds a quote, a comma, a line break and a trailing space, and the group has
    // spaces on both sides. Together they exercise the quoting and show whether stored text is
    // trimmed.
    exec("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
         "FirstName, Sexe, Langue, Date1, Date2, YesNo1, Dollar1, Email, Groupe) VALUES ('ACME', "
         "'Client', 'CL001', 'ACME Client CL001', ?, 'Anne', 'Madame', 'Anglais', '1900-01-01', "
         "'2026-03-05', 1, 12.5, 'a@b.c', ' VIP  ')",
         {QStringLiteral("O\"Neil, Jr\nSr ")});
    // The type is 'client' in lower case here and 'Client' above, and the texts bring accents and
    // a leading space.
    exec("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, ContactName, "
         "FirstName, Sexe, Langue) VALUES ('ACME', 'client', 'CL002', 'ACME Client CL002', ?, ?, "
         "'Madame', ?)",
         {QStringLiteral("Bélanger"), QStringLiteral(" Hélène"), QStringLiteral("Français")});
    exec("INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, "
         "StatusCode) VALUES ('ACME', 'ACME Client CL001', 'G1', '_Grouping_', 'S1')");
    exec("INSERT INTO GroupMembers (NoOrganisme, ContactNumber, GroupNumber, GroupType, "
         "Quantity) VALUES ('ACME', 'ACME Client CL002', 'G1', '_Grouping_', 3.25)");

    GroupingStore store(Session());
    SilentScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-03-02"));
    ASSERT_EQ(logic.members().rowCount(), 2);
    // A fixed moment keeps the written bytes independent of the day the test runs.
    const QDateTime now(QDate(2026, 3, 2), QTime(8, 5, 40));
    ASSERT_TRUE(logic.writeMembers({0, 1}, dir(), now));
    EXPECT_EQ(fileBytes(dir() + "Members.csv"), expected("members_expected.csv"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Export done. No errors found. The name of the exported file is '" +
                               dir() + "Members.csv'.");

    // Only the rows chosen, in the order chosen.
    ASSERT_TRUE(logic.writeMembers({1}, dir(), now));
    // Row 1 is CL001, whose name contains a line break. Splitting gives the header, the line up to
    // that break, the rest of the member, and an empty piece after the final newline: 4 in all.
    // The count also shows that the second export replaced the first file instead of adding to it.
    const QList<QByteArray> lines = fileBytes(dir() + "Members.csv").split('\n');
    ASSERT_EQ(lines.size(), 4); // header, one member over two lines, and the end
    EXPECT_TRUE(lines[1].contains("\"CL001\""));
}

TEST_F(GroupingExports, AMembersFileThatCannotBeWrittenIsSaidSoAndKeepsTheFormerOne)
{
    exec("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, IsGrouping) VALUES "
         "('ACME', 'G1', 'First', '2050-01-01', 1)");
    GroupingStore store(Session());
    SilentScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    logic.firstActivation(QStringLiteral("2026-03-02"));
    // A folder in the file's place cannot be replaced by a file.
    ASSERT_TRUE(QDir().mkpath(dir() + "Members.csv"));
    // The grouping has no members and no rows are passed, yet the write is still attempted: the
    // refusal comes from the blocked name, as the message below confirms.
    EXPECT_FALSE(logic.writeMembers({}, dir(), QDateTime::currentDateTime()));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "File '" + dir() + "Members.csv' is in use. It cannot be modified.");
    EXPECT_TRUE(QFileInfo(dir() + "Members.csv").isDir());
}

TEST_F(GroupingExports, TasksFileHoldsTheListedGroupingsOnly)
{
    exec("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, IsGrouping, Montant, "
         "Comment) VALUES ('ACME', 'G1', ?, '2050-01-01', 1, 2.5, 'a, \"b\"')",
         {QStringLiteral("Première")});
    exec("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, IsGrouping, "
         "PourCent) VALUES ('ACME', 'G2', 'Second', '2026-12-31', 1, 10)");
    // An obsolete grouping whose end date is already past on the day used below.
    exec("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, EndDate, IsGrouping, "
         "Obsolete) VALUES ('ACME', 'G0', 'Retired', '2026-01-01', 1, 1)");
    // Two entries that are not among the groupings inserted above, one of them added with OTHER as
    // its last argument.
    activities::testing::AddActivity(db->probe(), "A0001", "Bureau", "Administration");
    activities::testing::AddActivity(db->probe(), "G9", "Other team", "Administration",
                                     "2050-01-01", "OTHER");
    GroupingStore store(Session());
    SilentScreen screen;
    GroupingsFormLogic logic(Session(), store, screen);
    // The words filter hides G2 from the list; the file still holds it.
    logic.setWordsFilter({true, false, QStringLiteral("Prem")});
    // The filter is set before this call, so the first list is already narrowed: "Première"
    // contains "Prem" and "Second" does not, which leaves one row.
    logic.firstActivation(QStringLiteral("2026-03-02"));
    ASSERT_EQ(logic.rows().size(), 1);
    const QString written = logic.exportGroups(dir());
    EXPECT_EQ(written, dir() + "Tasks.csv");
    EXPECT_EQ(fileBytes(written), expected("tasks_expected.csv"));
    // A successful export of the list is reported by the returned path alone, unlike the members'
    // export, which shows a message.
    EXPECT_TRUE(messages.isEmpty());
}

// The clock and the wait are passed in, so the retries run without real delays and the stamped
// name can be predicted.
TEST(TasksFallback, GoesToATimeStampedFileAndGivesUpAfterItsBound)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(dir + "Tasks.csv"));
    core::CsvWriter csv;
    csv.addLine({QStringLiteral("A")});
    QDateTime now(QDate(2026, 3, 2), QTime(23, 59, 58));
    int waits = 0;
    const auto clock = [&now] { return now; };
    // Each wait moves the fake clock on by the second it stands for, so the next try gets a
    // different stamped name.
    const auto sleeper = [&](int ms) {
        EXPECT_EQ(ms, 1000);
        ++waits;
        now = now.addSecs(1);
    };
    // Tasks.csv is blocked by a folder of that name. One wait takes the clock from 23:59:58 to
    // 23:59:59, and the fallback name is built from the time after the wait.
    const QString written = MemberExport::SaveTasks(csv, dir, clock, sleeper);
    EXPECT_EQ(written, dir + "File20260302-235959.csv");
    EXPECT_EQ(fileBytes(written), QByteArray("\"A\"\r\n"));
    EXPECT_EQ(waits, 1);

    // A folder that takes no file at all: a bounded number of tries, then nothing.
    waits = 0;
    // The parent folder does not exist, so neither Tasks.csv nor any stamped name can be created.
    // Each fallback costs one wait, and an empty path reports the failure.
    const QString missing = dir + "missing/";
    EXPECT_EQ(MemberExport::SaveTasks(csv, missing, clock, sleeper), QString());
    EXPECT_EQ(waits, MemberExport::kTaskFallbacks);
}

} // namespace
