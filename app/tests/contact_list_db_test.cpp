// The contact window's list side offscreen on a real engine, as a person uses it: a keyword
// search, a sort by a heading, three rows chosen and made a grouping; the export of the whole
// list and of its follow-ups; an export folder that cannot be written.
#include "activities/activities_module.h"
#include "contacts/contacts_module.h"
#include "contacts/search/contact_list_panel.h"
#include "contacts/window/contacts_form.h"
#include "core/data/database_probe.h"
#include "core/data/sql_data_server.h"
#include "core/testing/session_builder.h"
#include "core/testing/test_database.h"
#include "core/testing/window_fixture.h"
#include "core/values/rights_string.h"
#include "followups/followups_module.h"
#include "groupings/groupings_module.h"
#include "shared_windows/tests/test_window_host.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace quorvane;
using namespace quorvane::contacts;
using quorvane::testing::SessionBuilder;
using quorvane::testing::TestDatabase;

namespace
{

// Opens the contact window over a test database with six clients and a logged-in user. Message
// boxes are answered by a handler that also records them, so a test can check what was said and
// steer the Yes/No questions.
class ContactList : public quorvane::testing::SharedWindowsFixture
{
protected:
    void SetUp() override
    {
        SharedWindowsFixture::SetUp();
        // Registers the four modules these tests go through, not the program's whole set. This
        // comes before the database is made and the session logs in.
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        contacts::RegisterModule(registry);
        activities::RegisterModule(registry);
        groupings::RegisterModule(registry);
        followups::RegisterModule(registry);
        db = std::make_unique<TestDatabase>();
        // Each call starts from the string the one before it returned, so the three changed
        // positions add up on top of the administrator's rights.
        QString rights = core::WithRightsChar(core::NewTeamAdministratorRights(), 10, 127);
        rights = core::WithRightsChar(rights, 11, 127);
        rights = core::WithRightsChar(rights, 16, 127);
        // A fatal failure here or in the inserts below keeps the test body from running.
        ASSERT_TRUE(SessionBuilder(*db)
                        .team(QStringLiteral("ACME"))
                        .user(QStringLiteral("JDOE"))
                        .name(QStringLiteral("Jeanne"), QStringLiteral("Doe"))
                        .rights(rights)
                        .logIn());
        core::SetMessageHandler([this](const core::MessageRequest& r) {
            messages.push_back(r);
            // Counts the selected rows at the moment a message appears. While a grid is watched
            // each message adds one count, so selectedAtMessage[i] belongs to messages[i] if both
            // lists were empty when the watching began.
            if (watchedGrid)
                selectedAtMessage.push_back(
                    int(watchedGrid->selectionModel()->selectedRows().size()));
            if (r.buttons == core::MsgButtons::OkCancel)
                return core::MsgAnswer::Ok;
            // Only Yes/No questions take an answer from the queue; other boxes get Ok and leave it
            // as it is.
            if (r.buttons != core::MsgButtons::YesNo)
                return core::MsgAnswer::Ok;
            // An empty queue means Yes. With {Yes, No} queued, three questions would get Yes, No,
            // Yes.
            if (answers.empty())
                return core::MsgAnswer::Yes;
            const core::MsgAnswer a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
        // The last column holds keywords with a space on both sides. GOLF stands as a word of its
        // own in CL001, CL002, CL004 and CL006, while CL005 has only the longer GOLFEURS. Accents
        // and an apostrophe in the names put text handling to the test as well.
        const char* const rows[][3] = {
            {"CL001", "Abbé", " GOLF "},      {"CL002", "Brault", " TENNIS GOLF "},
            {"CL003", "Côté", " TENNIS "},    {"CL004", "D'Amour", " GOLF VIP "},
            {"CL005", "Evans", " GOLFEURS "}, {"CL006", "Fortin", " GOLF "}};
        // The full contact number is team, type and short number, so CL001 is stored as "ACME
        // Client CL001"; the tests compare with that form. The names are read as UTF-8 because of
        // their accents.
        for (const auto& r : rows)
            ASSERT_TRUE(db->probe().exec(
                QStringLiteral(
                    "INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                    "ContactName, FirstName, Groupe, Inactive, Obsolete, Dollar1) "
                    "VALUES (?, 'Client', ?, ?, ?, 'Ann', ?, 0, 0, 1.5)"),
                {QStringLiteral("ACME"), QString::fromLatin1(r[0]),
                 QStringLiteral("ACME Client ") + QString::fromLatin1(r[0]),
                 QString::fromUtf8(r[1]), QString::fromLatin1(r[2])}));
    }
    // The base fixture is torn down first. Then this thread's connections are closed and the
    // session lets go of its data server, so that the test database is destroyed last, after its
    // users.
    void TearDown() override
    {
        SharedWindowsFixture::TearDown();
        core::SqlDataServer::closeThreadConnections();
        core::Session().dataServer.reset();
        db.reset();
    }

    // Returns null if the window did not open, which each test asserts on. Otherwise the window is
    // activated and its load handler is called directly, without waiting for a click.
    ContactsForm* openWindow()
    {
        auto* form = qobject_cast<ContactsForm*>(host->ShowChildWindow("ContactsForm"));
        if (form) {
            form->activate();
            form->cmdFormLoad_Click();
        }
        return form;
    }
    // A widget that is not found is reported by its name and returned as null, without ending the
    // test at this point.
    template <class T> static T* child(QWidget* form, const char* name)
    {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    // Takes column 2, the short number, from the model the grid shows, so after a sort the result
    // is in the sorted order.
    static QStringList listed(QTableView* grid)
    {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 2).data().toString();
        return out;
    }
    // The cell's rectangle is in viewport coordinates, so the click is sent to the viewport and
    // not to the grid itself.
    static void clickCell(QTableView* grid, int row, int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const core::MessageRequest& r : messages)
            out << r.text;
        return out;
    }

    std::unique_ptr<TestDatabase> db;
    std::vector<core::MsgAnswer> answers;
    // Set only around the click whose messages are to be measured and null otherwise, so the
    // handler does not touch a grid outside that time.
    QTableView* watchedGrid = nullptr;
    std::vector<int> selectedAtMessage;
};

TEST_F(ContactList, APersonSearchesSortsPicksThreeRowsAndMakesAGrouping)
{
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    auto* types = child<QComboBox>(form, "ComboContactType");
    // The entries begin with a space, and findText compares the whole text by default, so the
    // space belongs to the search.
    form->ComboContactType_Click(types->findText(" Client"));
    auto* grid = child<QTableView>(form, "gridContacts");
    ASSERT_EQ(grid->model()->rowCount(), 6);

    // Keyword mode, one word: whole keywords only (GOLFEURS is not GOLF).
    QTest::mouseClick(child<QCheckBox>(form, "CheckRegroupements"), Qt::LeftButton);
    auto* keywords = child<QLineEdit>(form, "txtRegroupements");
    EXPECT_TRUE(keywords->isVisibleTo(form));
    EXPECT_FALSE(types->isVisibleTo(form));
    keywords->setFocus();
    QTest::keyClicks(keywords, QStringLiteral("GOLF"));
    QTest::keyClick(keywords, Qt::Key_Return);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Contacts that belong to Group [GOLF]"));
    EXPECT_EQ(listed(grid), (QStringList{"CL001", "CL002", "CL004", "CL006"}));

    // A click on the number heading, sorted ascending, turns it descending.
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(2) + 5, header->height() / 2));
    // The same four contacts in reverse: row 0 is now CL006, row 1 CL004, row 2 CL002 and row 3
    // CL001. The clicks on rows below rely on this order.
    EXPECT_EQ(listed(grid), (QStringList{"CL006", "CL004", "CL002", "CL001"}));

    // Row choosing: three rows clicked, in an order of the person's own.
    QTest::mouseClick(child<QCheckBox>(form, "CheckSelectMembers"), Qt::LeftButton);
    auto* createGroup = child<QPushButton>(form, "cmdCreateGroup");
    ASSERT_TRUE(createGroup->isVisibleTo(form));
    EXPECT_FALSE(child<QPushButton>(form, "cmdPrintContactList")->isVisibleTo(form));
    clickCell(grid, 2, 5);
    clickCell(grid, 0, 5);
    clickCell(grid, 3, 5);
    // Choosing rows opens no card.
    EXPECT_TRUE(child<QWidget>(form, "FrameFind")->isVisibleTo(form));
    auto* panel = form->findChild<ContactListPanel*>();
    ASSERT_TRUE(panel);
    // Rows 2, 0 and 3 are CL002, CL006 and CL001: the panel keeps the order of the clicks, not
    // that of the rows. CL004 in row 1 was not clicked and must stay out of the grouping.
    EXPECT_EQ(panel->chosenNumbers(),
              (QStringList{"ACME Client CL002", "ACME Client CL006", "ACME Client CL001"}));

    // The dialog, typed into when it shows.
    bool dialogSeen = false;
    // The click on the grouping button does not return while the modal dialog is open, so the
    // typing has to come from a timer that fires inside the dialog's own event loop.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialogSeen)
            return;
        auto* n = dialog->findChild<QLineEdit*>("TxtGroupNumber");
        auto* name = dialog->findChild<QLineEdit*>("TxtGroupName");
        // If the boxes are not there yet, the next tick, 10 ms later, tries again.
        if (!n || !name)
            return;
        // Set before the typing, so that a tick arriving while the dialog handles its input does
        // not fill it in twice.
        dialogSeen = true;
        QTest::keyClicks(n, QStringLiteral("golf24"));
        QTest::keyClicks(name, QStringLiteral("Golf d'Oka"));
        dialog->findChild<QPushButton*>("cmdAccept")->click();
    });
    poll.start();
    QTest::mouseClick(createGroup, Qt::LeftButton);
    poll.stop();
    ASSERT_TRUE(dialogSeen);

    // The name contains an apostrophe and must arrive in the table unchanged; passed as a
    // parameter, it needs no quoting in the condition.
    EXPECT_EQ(db->probe().count("Groups",
                                "NoOrganisme = 'ACME' AND GroupNumber = 'GOLF24' AND "
                                "GroupName = ? AND IsGrouping = 1",
                                {QStringLiteral("Golf d'Oka")}),
              1);
    // Sorted by number, so the expected rows do not depend on the order in which the contacts were
    // chosen.
    const core::Recordset members = db->probe().rows(
        QStringLiteral("SELECT ContactNumber FROM GroupMembers WHERE NoOrganisme = 'ACME' AND "
                       "GroupNumber = 'GOLF24' AND GroupType = '_Grouping_' AND Deleted = 0 "
                       "ORDER BY ContactNumber"));
    ASSERT_EQ(members.rowCount(), 3);
    EXPECT_EQ(members.value(0, 0).toText(), QStringLiteral("ACME Client CL001"));
    EXPECT_EQ(members.value(1, 0).toText(), QStringLiteral("ACME Client CL002"));
    EXPECT_EQ(members.value(2, 0).toText(), QStringLiteral("ACME Client CL006"));
    // The run ends row choosing: no row stays chosen, the grouping button hides.
    EXPECT_FALSE(child<QCheckBox>(form, "CheckSelectMembers")->isChecked());
    EXPECT_FALSE(createGroup->isVisibleTo(form));
    EXPECT_TRUE(panel->chosenNumbers().isEmpty());
    EXPECT_TRUE(grid->selectionModel()->selectedRows().isEmpty());
    // The whole run, from search to saved grouping, may show one message; if the count differs,
    // the texts are printed to tell which ones came.
    EXPECT_EQ(messages.size(), 1u) << messageTexts().join('|').toStdString();
}

TEST_F(ContactList, TheWholeListAndItsFollowUpsAreExportedAndAnUnwritableFolderIsSaid)
{
    // The stored subject begins with a date and time. In the exported line checked below, the
    // subject field is just "Visit".
    ASSERT_TRUE(db->probe().exec(QStringLiteral(
        "INSERT INTO FollowUps (NoOrganisme, ContactNumber, ContactType, FollowUpSubject, "
        "FollowUpText, LastFollowUp, LastUpdatedDate) VALUES ('ACME', 'ACME Client CL001', "
        "'Client', '2024-01-02 03:04:05 Visit', 'Call back', 1, '2024-01-02 03:04:05')")));
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    auto* types = child<QComboBox>(form, "ComboContactType");
    form->ComboContactType_Click(types->findText(" Client"));
    // Drops whatever opening and listing may have shown, so that the count of 2 covers the export
    // alone.
    messages.clear();
    QTest::mouseClick(child<QPushButton>(form, "cmdExport"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 2u) << messageTexts().join('|').toStdString();
    const QString access = programFolder() + QStringLiteral("/ACCESS/");
    QFile contacts(access + QStringLiteral("MyContacts.csv"));
    ASSERT_TRUE(contacts.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = contacts.readAll().split('\n');
    // The header, six contacts, and the empty rest after the last CR LF.
    ASSERT_EQ(lines.size(), 8);
    // The é is expected as the single byte E9, not as the two bytes of UTF-8. The name field joins
    // the first name Ann with the contact name.
    EXPECT_TRUE(lines[1].startsWith("0,\"ACME Client CL001\",\"ACME\",\"Client\",\"CL001\","
                                    "\"Ann Abb\xE9\""));
    // Splitting at LF leaves the CR at the end of each line, hence the final \r. The amount
    // inserted as 1.5 is written with two decimals, as 1.50.
    EXPECT_TRUE(lines[1].endsWith(",1.50,0.00,\"\",\"\",\"0\",0.00,0.00,\"\",\"\",\"0\",0.00,"
                                  "0.00\r"));
    QFile followUps(access + QStringLiteral("MyFollowUps.csv"));
    ASSERT_TRUE(followUps.open(QIODevice::ReadOnly));
    EXPECT_TRUE(followUps.readAll().endsWith(
        "\"ACME\",\"Client\",\"ACME Client CL001\",\"1\",\"0\",\"\",\"2024-01-02\",\"\",\"\","
        "\"Visit\",\"\",\"Call back\"\r\n"));

    // The folder replaced by a file: a clear message, and no file left as if written.
    contacts.close();
    // Both files are closed before their folder is removed, since Windows does not delete a file
    // that is held open.
    followUps.close();
    ASSERT_TRUE(QDir(access).removeRecursively());
    {
        // The inner block closes the file at once. It stays on disk under the folder's name, so no
        // folder of that name can be created in its place.
        QFile blocker(programFolder() + QStringLiteral("/ACCESS"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    messages.clear();
    // The first Yes/No question of this export gets Yes and the second No.
    answers = {core::MsgAnswer::Yes, core::MsgAnswer::No};
    auto* grid = child<QTableView>(form, "gridContacts");
    watchedGrid = grid;
    QTest::mouseClick(child<QPushButton>(form, "cmdExport"), Qt::LeftButton);
    watchedGrid = nullptr;
    ASSERT_EQ(messages.size(), 3u);
    // While the whole list was written every row showed as selected; afterwards none is.
    ASSERT_EQ(selectedAtMessage.size(), 3u);
    // No row is selected yet at the first message. At the third, the report of the failed write,
    // all six contacts are.
    EXPECT_EQ(selectedAtMessage[0], 0);
    EXPECT_EQ(selectedAtMessage[2], 6);
    // The failure must leave the grid as it was: nothing selected, no row headings and single
    // selection again.
    EXPECT_TRUE(grid->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(messages.back().text.startsWith(QStringLiteral("This file could not be written: ")))
        << messages.back().text.toStdString();
    EXPECT_EQ(messages.back().icon, core::MsgIcon::Critical);
    // The blocking file is still there: the export has not put a folder in its place.
    EXPECT_FALSE(QFileInfo(access).isDir());
    EXPECT_FALSE(child<QWidget>(form, "ExportProgress")->isVisibleTo(form));
}

TEST_F(ContactList, AWholeListReferralWritesEveryActiveMemberAndLeavesNoRowSelected)
{
    // M2 alone is inserted with Inactive at 1, so M1 and M3 are the two members to be listed and
    // to receive the topic.
    for (const char* n : {"M1", "M2", "M3"})
        ASSERT_TRUE(db->probe().exec(
            QStringLiteral("INSERT INTO Contacts (NoOrganisme, ContactType, Numero, ContactNumber, "
                           "ContactName, FirstName, Inactive, Obsolete) "
                           "VALUES ('ACME', 'QuorMember', ?, ?, ?, 'Ann', ?, 0)"),
            {QString::fromLatin1(n), QStringLiteral("ACME QuorMember ") + QString::fromLatin1(n),
             QString::fromLatin1(n), QString::fromLatin1(n) == QLatin1String("M2") ? 1 : 0}));
    ContactsForm* form = openWindow();
    ASSERT_TRUE(form);
    auto* types = child<QComboBox>(form, "ComboContactType");
    form->ComboContactType_Click(types->findText(" QuorMember"));
    auto* grid = child<QTableView>(form, "gridContacts");
    // The inactive member is not listed.
    ASSERT_EQ(grid->model()->rowCount(), 2);
    QTest::mouseClick(child<QPushButton>(form, "cmdFollowUp"), Qt::LeftButton);
    ASSERT_TRUE(child<QWidget>(form, "FrameFollowUps")->isVisibleTo(form));
    QTest::keyClicks(child<QLineEdit>(form, "txtSubjectName"), QStringLiteral("Budget"));
    auto* talk = child<QPlainTextEdit>(form, "TxtTalk");
    QTest::keyClicks(talk, QStringLiteral("Figures due"));
    // Enter moves on from the topic's boxes as Tab does from the subject, the text of the talk
    // gaining no line (a Tab would be typed in it).
    auto* subject = child<QLineEdit>(form, "txtSubjectName");
    QWidget* byTab = quorvane::testing::FocusAfterKey(subject, Qt::Key_Tab);
    EXPECT_NE(byTab, subject);
    // Tab's target is taken first and serves as the measure: Enter from the same box must lead to
    // the same widget.
    EXPECT_EQ(quorvane::testing::FocusAfterKey(subject, Qt::Key_Return), byTab);
    QWidget* fromTalk = quorvane::testing::FocusAfterKey(talk, Qt::Key_Return);
    EXPECT_NE(fromTalk, talk);
    EXPECT_TRUE(fromTalk && fromTalk->window() == talk->window());
    EXPECT_EQ(talk->toPlainText(), QStringLiteral("Figures due"));
    messages.clear();
    QTest::mouseClick(child<QPushButton>(form, "cmdReferFollowUps"), Qt::LeftButton);
    // With the list cleared just before the click, this shows that the referral neither asks nor
    // reports anything.
    EXPECT_TRUE(messages.empty()) << messageTexts().join('|').toStdString();

    // Each listed member gets a topic; the list ends with no row selected, out of row choosing.
    const core::Recordset rs = db->probe().rows(
        QStringLiteral("SELECT ContactNumber FROM FollowUps ORDER BY ContactNumber"));
    // The query has no condition on purpose of the count: a topic written for M2, or a second one
    // for M1 or M3, would make it differ from 2.
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.value(0, 0).toText(), QStringLiteral("ACME QuorMember M1"));
    EXPECT_EQ(rs.value(1, 0).toText(), QStringLiteral("ACME QuorMember M3"));
    EXPECT_TRUE(grid->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(grid->verticalHeader()->isVisible());
    EXPECT_EQ(grid->selectionMode(), QAbstractItemView::SingleSelection);
    // The topic's frame closes by itself once the referral is written.
    EXPECT_FALSE(child<QWidget>(form, "FrameFollowUps")->isVisibleTo(form));
}

} // namespace
