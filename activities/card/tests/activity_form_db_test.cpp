// The activity window as a team member uses it, through its real boxes and buttons on a real
// database: a new activity is created, two participants are ticked and the activity retired.
#include "activities/activities_module.h"
#include "activities/card/activity_form.h"
#include "activities/tests/activity_support.h"
#include "contacts/contacts_session.h"
#include "core/data/sql_data_server.h"
#include "core/testing/answer_losing_server.h"
#include "core/testing/window_fixture.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "core/values/typed_number.h"
#include "shared_windows/tests/test_window_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace quorvane;
using namespace quorvane::activities;
using namespace quorvane::activities::testing;
using core::Session;
using quorvane::testing::TestDatabase;

namespace
{

// Drives the real window inside a test host, on a test database with eight standard activities and
// three members besides the one signed in. A test calls open(), works the widgets with keys and
// clicks, and checks both the widgets and the rows stored. Messages are collected by the base
// fixture and read through messages or texts().
class ActivityWindow : public quorvane::testing::WindowFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so its handling of messages and
        // the session spans everything done in between.
        WindowFixture::SetUp();
        RegisterTables();
        db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(SignIn(*db));
        AddStandardActivities(db->probe());
        AddMember(db->probe(), "ANN", "Ann", "Lee");
        AddMember(db->probe(), "BOB", "Bob", "Ray", QStringLiteral(" Projet "));
        // Cat may work on another type only. She is there to be missing from the participants of a
        // 'Projet'.
        AddMember(db->probe(), "CAT", "Cat", "Sim", QStringLiteral(" Contrat "));
        core::ModuleRegistry registry{core::Schema::instance(), core::Windows()};
        // Must precede open(), which asks the host for the window by the name "ActivityForm".
        activities::RegisterModule(registry);
        host = std::make_unique<quorvane::testing::TestWindowHost>();
    }
    void TearDown() override
    {
        // The windows go first, while the session and the database they work with still exist.
        host.reset();
        // Objects given to deleteLater() are freed only when this event is delivered. Without it
        // they could outlive the database closed below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SqlDataServer::closeThreadConnections();
        Session().dataServer.reset();
        db.reset();
        WindowFixture::TearDown();
    }

    // Shows and activates the window, then lets its queued work finish, so the list and the first
    // card are in place on return. The result is null if the host gives no ActivityForm; tests
    // assert on it before use.
    ActivityForm* open()
    {
        auto* w = qobject_cast<ActivityForm*>(host->ShowChildWindow("ActivityForm"));
        if (w)
            w->activate();
        processEvents();
        return w;
    }
    // Answers the new-activity dialog by typing the keys given, then pressing OK.
    void answerNumberDialog(const QString& keys)
    {
        // Must be called before the click that opens the dialog. That click does not return until
        // the modal dialog closes, so the typing has to be waiting in the event queue already.
        QTimer::singleShot(0, [this, keys] { typeIntoDialog(keys); });
    }
    void typeIntoDialog(const QString& keys)
    {
        QWidget* modal = QApplication::activeModalWidget();
        // The timer may fire before the dialog is up; it then tries again 10 ms later.
        if (!modal) {
            QTimer::singleShot(10, [this, keys] { typeIntoDialog(keys); });
            return;
        }
        auto* box = modal->findChild<QLineEdit*>(QStringLiteral("TxtGroupNumber"));
        typeKeys(box, keys);
        // Read before the click on OK, because the dialog closes with it. The test can then see
        // what the box made of the keys, such as GP00012 for gp00012.
        dialogNumber = box->text();
        modal->findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
    }
    // Reads one column of the activity's row. With no such row the result is an invalid QVariant,
    // which turns into 0 or an empty text, so an expected 0 does not show by itself that the row
    // exists.
    QVariant stored(const QString& column, const QString& number)
    {
        const core::Recordset rs = db->probe().rows(
            QStringLiteral("SELECT %1 FROM Groups WHERE NoOrganisme = 'ACME' AND GroupNumber = ?")
                .arg(column),
            {number});
        return rs.rowCount() ? rs.value(0, 0).toVariant() : QVariant();
    }
    // Types into a box and then leaves it, which is when the window checks and rewrites a number.
    static void leave(QLineEdit* box, const QString& text)
    {
        type(box, text);
        // Offscreen, a child of an MDI window gets no focus of its own: the focus leaves it
        // as the platform would say.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent() delivers the event before it returns, so an event on the stack is enough; a
        // posted one would have to be on the heap.
        QApplication::sendEvent(box, &out);
        processEvents();
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<quorvane::testing::TestWindowHost> host;
    QString dialogNumber;
};

TEST_F(ActivityWindow, APersonCreatesAnActivityAddsTwoParticipantsAndRetiresIt)
{
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    // Every standard activity is open-ended: the first one is shown, locked.
    EXPECT_EQ(w->gridGroups->model()->rowCount(), 8);
    EXPECT_EQ(w->TxtGroupNumber->text(), QStringLiteral("A0001"));
    EXPECT_EQ(w->TxtGroupName->text(), QStringLiteral("Office Work"));
    EXPECT_TRUE(w->TxtGroupName->isReadOnly());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("List of all Activities."));

    // Queued ahead of the click below, which blocks until this answer closes the dialog.
    answerNumberDialog(QStringLiteral("gp00012"));
    QTest::mouseClick(w->CmdNewActivity, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(dialogNumber, QStringLiteral("GP00012"));
    EXPECT_EQ(w->TxtGroupNumber->text(), QStringLiteral("GP00012"));
    // Red marks a box with an unsaved change. The number is red at once because a new card starts
    // with it as its first edit.
    EXPECT_TRUE(w->isRed(w->TxtGroupNumber));
    EXPECT_FALSE(w->TxtGroupName->isReadOnly());
    EXPECT_TRUE(w->TxtGroupName->text().isEmpty());

    type(w->txtGroupType, QStringLiteral("Projet"));
    type(w->TxtGroupName, QStringLiteral("Web site"));
    leave(w->txtHourlyRate[0], QStringLiteral("12,5"));
    // Leaving the box reads the comma as a decimal sign and writes the number back with two
    // decimals.
    EXPECT_EQ(w->txtHourlyRate[0]->text(), QStringLiteral("12.50"));
    leave(w->txtPourCent, QStringLiteral("150"));
    // A percentage above 100 is brought down to 100 without a message, and 100 is also what the
    // save stores.
    EXPECT_EQ(w->txtPourCent->text(), QStringLiteral("100"));
    EXPECT_TRUE(w->isRed(w->TxtGroupName));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
    EXPECT_EQ(stored("GroupName", "GP00012").toString(), QStringLiteral("Web site"));
    EXPECT_DOUBLE_EQ(stored("PriceBuy", "GP00012").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(stored("PourCent", "GP00012").toDouble(), 100.0);
    EXPECT_EQ(w->gridGroups->model()->rowCount(), 9);
    // The save shows the card again as stored, so nothing is left marked as changed.
    EXPECT_FALSE(w->isRed(w->TxtGroupName));

    // The members who may work on "Projet": Ann (every type), Boss (every type), Bob.
    ASSERT_EQ(w->ListContact->count(), 3);
    EXPECT_EQ(w->ListContact->item(0)->text(), QStringLiteral("ANN - Ann Lee"));
    // The leader's choice has one entry more than the three members listed.
    EXPECT_EQ(w->ComboTeamLeader->count(), 4);
    // Changing the state in code raises the same item signal as a person's click. Each tick is
    // stored at once; Save is not pressed again before the rows are counted.
    w->ListContact->item(0)->setCheckState(Qt::Checked);
    w->ListContact->item(2)->setCheckState(Qt::Checked);
    processEvents();
    EXPECT_EQ(db->probe().count(QStringLiteral("GroupMembers"),
                                QStringLiteral("GroupNumber = 'GP00012' AND Deleted = 0 AND "
                                               "GroupType = 'Projet'")),
              2);
    EXPECT_EQ(w->ListContact->item(0)->checkState(), Qt::Checked);

    // An erased time row neither keeps the button hidden nor stops the retire.
    ASSERT_TRUE(db->probe().exec(
        QStringLiteral("INSERT INTO TimeByDay (NoOrganisme, ContactNumber, ActivityNumber, "
                       "ActivityType, ActivityDate, Deleted, AgendaItem, ScheduledTime) VALUES "
                       "('ACME', 'ACME QuorMember ANN', 'GP00012', 'Projet', '2026-06-01', 1, 0, "
                       "0)")));
    // Retiring stands on the time tab.
    w->SSTab1->setCurrentIndex(1);
    processEvents();
    // A widget on a tab page that is not current is not visible and would not get the click, so
    // this also proves that the tab was changed.
    ASSERT_TRUE(w->cmdDeleteActivity->isVisible());
    messages.clear();
    QTest::mouseClick(w->cmdDeleteActivity, Qt::LeftButton);
    processEvents();
    // The base fixture answers the question itself. The two flags checked below show that the
    // answer let the retire go on.
    ASSERT_EQ(texts(), QStringList({"Do you really want to delete this Activity?"}));
    EXPECT_EQ(stored("IsGrouping", "GP00012").toInt(), 1);
    EXPECT_EQ(stored("Obsolete", "GP00012").toInt(), 1);
    EXPECT_EQ(w->gridGroups->model()->rowCount(), 8);
    EXPECT_NE(w->TxtGroupNumber->text(), QStringLiteral("GP00012"));
    // Retiring the activity leaves both participants' rows current.
    EXPECT_EQ(db->probe().count(QStringLiteral("GroupMembers"), QStringLiteral("Deleted = 0")), 2);
}

TEST_F(ActivityWindow, AnActivityWhoseEveryAnswerWasLostIsSettledBeforeItsNextSave)
{
    // Each save's commit is carried out; more answers are lost than a press has tries, and the
    // service may be down through the next press.
    const auto road = Session().dataServer;
    // Wraps the real server, so statements are still carried out while the answers to them can be
    // withheld. It goes into the session before the window is opened, so the window works through
    // it from the start.
    auto losing = std::make_shared<core::testing::AnswerLosingServer>(road);
    Session().dataServer = losing;
    const int tries = Session().MaxRetries;
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    const auto toldNotSaved = [this] {
        return texts().join('|').contains(QStringLiteral("could not be saved"));
    };
    // Forgets earlier messages first, so that each check concerns this one press.
    const auto press = [&] {
        messages.clear();
        QTest::mouseClick(w->CmdSave, Qt::LeftButton);
        processEvents();
    };
    // Counts through the probe, which does not pass through the losing server. A count of 1 proves
    // that repeated tries did not insert the activity twice.
    const auto rows = [this](const char* number) {
        return db->probe().count(QStringLiteral("Groups"), QStringLiteral("GroupNumber = ?"),
                                 {QString::fromLatin1(number)});
    };
    // Creates an activity whose first save is carried out while the window never learns of it.
    const auto first = [&](const char* number) {
        // The number's dialog comes only out of the new-activity mode.
        ASSERT_FALSE(w->logic().newActivityMode());
        answerNumberDialog(QString::fromLatin1(number));
        QTest::mouseClick(w->CmdNewActivity, Qt::LeftButton);
        processEvents();
        type(w->txtGroupType, QStringLiteral("Projet"));
        type(w->TxtGroupName, QStringLiteral("Premier"));
        // One more than the tries allowed: with 3 tries, 4 answers are lost, so no try of this
        // press can learn how the save ended.
        losing->lose = tries + 1;
        press();
        EXPECT_EQ(rows(number), 1);
        // The window can claim neither success nor failure. Saying that the activity was not saved
        // would be untrue, since the row is there.
        EXPECT_TRUE(texts().join('|').contains(QStringLiteral("may have been stored")))
            << texts().join('|').toStdString();
        EXPECT_FALSE(toldNotSaved());
    };
    // Checks the settled state: a single row with the latest name, a list of the eight standard
    // activities and this one, and no change left in red.
    const auto storedAs = [&](const char* number, const char* name) {
        EXPECT_EQ(rows(number), 1);
        EXPECT_EQ(stored("GroupName", QString::fromLatin1(number)).toString(),
                  QString::fromLatin1(name));
        EXPECT_EQ(w->gridGroups->model()->rowCount(), 9);
        EXPECT_FALSE(w->isRed(w->TxtGroupName));
    };
    {
        SCOPED_TRACE("an edit and the button");
        first("GP00021");
        // The edit comes while the outcome of the first save is unknown. The next press has to
        // find the stored row and update it from 'Premier' to 'Second'; a second insert would make
        // the count 2.
        type(w->TxtGroupName, QStringLiteral("Second"));
        press();
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("GP00021", "Second");
        // Removes the row so that the second case also ends with 9 listed activities.
        ASSERT_TRUE(db->probe().exec("DELETE FROM Groups WHERE GroupNumber = 'GP00021'"));
    }
    {
        SCOPED_TRACE("the service down through the next press");
        first("GP00022");
        type(w->TxtGroupName, QStringLiteral("Second"));
        // Far more than one press uses up, so the service stays down for the whole of it. Setting
        // it to 0 afterwards brings the service back.
        losing->down = 1000;
        press();
        losing->down = 0;
        EXPECT_EQ(rows("GP00022"), 1);
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        EXPECT_FALSE(texts().isEmpty()) << "the person is told the save is still unknown";
        // With the service back, this press settles the first save and also stores the edit typed
        // before the outage.
        press();
        EXPECT_FALSE(toldNotSaved()) << texts().join('|').toStdString();
        storedAs("GP00022", "Second");
    }
    // Gives the session its own server back before TearDown closes the connections.
    Session().dataServer = road;
}

TEST_F(ActivityWindow, RefusedNumbersAndACancelLeaveTheCardAsItWas)
{
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    // A number of 60 characters is refused by the dialog, which stays open; Cancel then.
    QTimer::singleShot(0, [this] {
        // Held by a shared pointer because the step may run again from a later timer, after this
        // first callback has returned.
        auto step = std::make_shared<std::function<void()>>();
        *step = [this, step] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                QTimer::singleShot(10, *step);
                return;
            }
            auto* box = modal->findChild<QLineEdit*>(QStringLiteral("TxtGroupNumber"));
            box->setText(QString(60, QLatin1Char('N')));
            modal->findChild<QPushButton*>(QStringLiteral("cmdAccept"))->click();
            // Noted while the dialog is up, since the test body is waiting inside the click below
            // and can look at it only afterwards.
            dialogNumber = modal->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
            // Ends the modal dialog. Without this click the one that opened it would not return.
            modal->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        };
        (*step)();
    });
    QTest::mouseClick(w->CmdNewActivity, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(dialogNumber, QStringLiteral("open"));
    // A single message: the refusal of the 60 characters. Cancel adds none.
    EXPECT_EQ(texts(), QStringList({"This is an invalid Activity Number."}));
    EXPECT_EQ(w->TxtGroupNumber->text(), QStringLiteral("A0001"));

    // A listed number: the exists message, the card shows its activity again.
    messages.clear();
    // The form of this number is valid, so the dialog takes it and closes. The refusal comes
    // afterwards, when A0004 is found to exist.
    answerNumberDialog(QStringLiteral("a0004"));
    QTest::mouseClick(w->CmdNewActivity, Qt::LeftButton);
    processEvents();
    EXPECT_EQ(texts(), QStringList({"This activity number already exists. Please select another "
                                    "number, then try again."}));
    EXPECT_EQ(w->TxtGroupNumber->text(), QStringLiteral("A0001"));
    EXPECT_FALSE(w->logic().newActivityMode());
}

TEST_F(ActivityWindow, ANumberBoxLeftWithWhatIsNotANumberKeepsItAndSaysSo)
{
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    // Each case has another reason to be refused: a letter after a digit, no digit at all, two
    // decimal signs, a sign alone, and thirty nines, which get the message for a number too large
    // rather than for no number.
    const struct {
        QLineEdit* box;
        const char* typed;
        QString told;
    } cases[] = {
        {w->TxtMontant, "8S.00", core::MsgNotANumber("8S.00")},
        {w->txtPourCent, "abc", core::MsgNotANumber("abc")},
        {w->txtHourlyRate[0], "12,5,0", core::MsgNotANumber("12,5,0")},
        {w->TextBudget[2], "-", core::MsgNotANumber("-")},
        {w->txtHourlyRate[1], "999999999999999999999999999999", core::MsgNumberTooLarge()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        leave(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(texts(), QStringList({c.told}));
        EXPECT_EQ(c.box->text(), c.typed) << "kept as typed, not rewritten";
        EXPECT_TRUE(w->isRed(c.box)) << "a change, whatever its leading digits";
        // Emptied so that the refused text is not still in this box when the next one is tried.
        c.box->clear();
    }
    // A number is taken and written as before.
    messages.clear();
    // The same box as in the third case, now with one comma instead of two: the earlier refusal
    // leaves nothing behind.
    leave(w->txtHourlyRate[0], QStringLiteral("12,5"));
    EXPECT_TRUE(texts().isEmpty());
    EXPECT_EQ(w->txtHourlyRate[0]->text(), QStringLiteral("12.50"));
}

TEST_F(ActivityWindow, TheSaveClickThatLeavesARefusedNumberStoresNothing)
{
    // The amounts are shown to a user who may bill.
    Session().UserPermissions = QLatin1Char('0') + Session().UserPermissions.mid(1);
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    const QString number = w->TxtGroupNumber->text();
    const QVariant before = stored(QStringLiteral("Montant"), number);
    // Uses real message boxes, because this test is about where the focus stands once the message
    // has come and gone.
    realMessageBoxes(&host->main());
    messages.clear();
    QTest::mouseClick(w->TxtMontant, Qt::LeftButton);
    processEvents();
    // If the box did not hold the focus, the click on Save would not make it lose it, and the test
    // would prove nothing.
    ASSERT_EQ(QApplication::focusWidget(), w->TxtMontant);
    w->TxtMontant->selectAll();
    QTest::keyClicks(w->TxtMontant, QStringLiteral("8S.00"));
    // One click does two things: it takes the focus from the box, which refuses the text, and it
    // presses Save. The press must not store the card with the refused amount.
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    // Several rounds, because handling one event can queue others, such as those of the message
    // box and of the returning focus.
    for (int i = 0; i < 5; ++i)
        processEvents();
    // Exactly one message, so the stopped save does not report anything of its own.
    EXPECT_EQ(texts(), QStringList({core::MsgNotANumber("8S.00")}));
    EXPECT_EQ(w->TxtMontant->text(), QStringLiteral("8S.00"));
    EXPECT_EQ(QApplication::focusWidget(), w->TxtMontant);
    EXPECT_EQ(stored(QStringLiteral("Montant"), number), before);
}

TEST_F(ActivityWindow, TheKeywordFilterNarrowsTheListAndUntickingRestoresIt)
{
    // The keywords are inserted in their stored form, with one space before and two after.
    db->probe().exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, "
                                    "GroupType, Code, EndDate) VALUES ('ACME', 'P1', 'Site', "
                                    "'Projet', ' WEB DESIGN  ', '2050-01-01')"));
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->gridGroups->model()->rowCount(), 9);
    // Typed in lower case while the stored keyword is in capitals: the filter takes no notice of
    // case.
    type(w->txtRegroupements, QStringLiteral("design"));
    // Aims 6 pixels from the left edge at mid height, where the tick box is drawn. The middle of a
    // wide check box can lie beyond its text, where a click does nothing.
    QTest::mouseClick(w->CheckRegroupements, Qt::LeftButton, {},
                      QPoint(6, w->CheckRegroupements->height() / 2));
    processEvents();
    EXPECT_EQ(w->gridGroups->model()->rowCount(), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Activities that belong to Group [design]"));
    // The activity shown before is no longer listed, so the card moves to the one that is.
    EXPECT_EQ(w->TxtGroupNumber->text(), QStringLiteral("P1"));
    // Unticking lists every activity again and empties the keywords.
    QTest::mouseClick(w->CheckRegroupements, Qt::LeftButton, {},
                      QPoint(6, w->CheckRegroupements->height() / 2));
    processEvents();
    EXPECT_EQ(w->gridGroups->model()->rowCount(), 9);
    EXPECT_TRUE(w->txtRegroupements->text().isEmpty());
}

TEST_F(ActivityWindow, TheClientIsTheContactLastShownAndIsSavedWhenChanged)
{
    // P1 ended before today and P2 has not: P1, the one just before, is opened.
    db->probe().exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, GroupName, "
                                    "GroupType, EndDate) VALUES ('ACME', 'P1', 'Site', 'Projet', "
                                    "'2000-01-01'), ('ACME', 'P2', 'Later', 'Projet', "
                                    "'2099-01-01')"));
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->TxtGroupNumber->text(), QStringLiteral("P1"));
    // No contact has been shown in this session yet, so the button has nothing to take and says
    // so.
    QTest::mouseClick(w->cmdRefreshClientName, Qt::LeftButton);
    EXPECT_EQ(texts(), QStringList({" Please display a Contact card, then try again. "}));
    EXPECT_TRUE(w->txtClientName->text().isEmpty());

    // Taken by reference, so that the assignments below reach the session's own state, where the
    // window looks for the last contact.
    auto& contacts = Session().moduleState<contacts::ContactsSession>();
    contacts.LastContactNumber = QStringLiteral("ACME CLIENT 7");
    contacts.LastContactName = QStringLiteral("Jo Client");
    QTest::mouseClick(w->cmdRefreshClientName, Qt::LeftButton);
    EXPECT_EQ(w->txtClientName->text(), QStringLiteral("Jo Client"));
    EXPECT_TRUE(w->isRed(w->txtClientName));
    // The caption of the list's option follows the client at once, before anything is saved.
    EXPECT_EQ(w->OptionToutesActivites->text(), QStringLiteral("for 'Jo Client'"));
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    // The contact's number is what is stored; the name is only displayed.
    EXPECT_EQ(stored("ClientNumber", "P1").toString(), QStringLiteral("ACME CLIENT 7"));

    QTest::mouseClick(w->cmdEraseClientName, Qt::LeftButton);
    QTest::mouseClick(w->CmdSave, Qt::LeftButton);
    processEvents();
    // Erasing counts as a change and is saved like one. A NULL and an empty text look the same
    // here.
    EXPECT_EQ(stored("ClientNumber", "P1").toString(), QString());
}

TEST_F(ActivityWindow, OpensInFrenchWithTheTypesAndFieldsTheMembersRightsAllow)
{
    // Language, rights and categories are set before open(), so that the window is built with
    // them.
    Session().UiLanguage = QStringLiteral("FRENCH");
    Session().UserPermissions = QStringLiteral("11111");
    // The two spaces are deliberate: two entries are expected below, so the gap must not give an
    // empty third one.
    Session().UserActivityCategories = QStringLiteral("Projet  Contrat");
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CmdSave->text(), QStringLiteral("Mémoriser"));
    EXPECT_EQ(w->SSTab1->tabText(0), QStringLiteral("Détails de l'Activité"));
    // The name of a standard activity follows the language: the one opened here is shown as
    // 'Office Work' in English.
    EXPECT_EQ(w->TxtGroupName->text(), QStringLiteral("Travail de Bureau"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Liste de toutes les Activités."));
    // The type is chosen among the member's categories, in their stored order.
    EXPECT_FALSE(w->txtGroupType->isVisibleTo(w));
    ASSERT_EQ(w->ComboGroupType->count(), 2);
    EXPECT_EQ(w->ComboGroupType->itemText(0), QStringLiteral("Projet"));
    EXPECT_EQ(w->ComboGroupType->itemText(1), QStringLiteral("Contrat"));
    // Without the right to bill time, the billing fields stay hidden.
    EXPECT_FALSE(w->FrameTaux->isVisibleTo(w));
    EXPECT_FALSE(w->txtEndDate->isVisibleTo(w));
    EXPECT_FALSE(w->CheckBillable->isVisibleTo(w));
    EXPECT_FALSE(w->txtClientName->isVisibleTo(w));
    EXPECT_FALSE(w->CheckAccountingView->isVisibleTo(w));
    // The counterpart to the checks above: this box is visible, so the others are hidden by the
    // missing right and not because the whole page is.
    EXPECT_TRUE(w->TxtCode->isVisibleTo(w));
}

} // namespace

// A heading click orders the list by that column, and activities of equal value by their
// numbers in the same direction, whatever order the list was read in.
TEST_F(ActivityWindow, AHeadingClickOrdersEqualValuesByTheirNumbers)
{
    // Inserted as P2, P3, P1, with end dates that also put them in that order. Neither the order
    // of insertion nor that of the list gives P1, P2, P3, so only sorting by number can.
    for (const char* row : {"('ACME', 'P2', 'Route', 'Projet', '2030-01-01')",
                            "('ACME', 'P3', 'Pont', 'Projet', '2040-01-01')",
                            "('ACME', 'P1', 'Site', 'Projet', '2050-01-01')"})
        ASSERT_TRUE(db->probe().exec(QStringLiteral("INSERT INTO Groups (NoOrganisme, GroupNumber, "
                                                    "GroupName, GroupType, EndDate) VALUES ") +
                                     QLatin1String(row)));
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    QAbstractItemModel* m = w->gridGroups->model();
    QHeaderView* h = w->gridGroups->horizontalHeader();
    // Finds a column by its heading, so the test does not depend on where the column stands; -1 if
    // there is none.
    const auto column = [m](const char* caption) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String(caption))
                return c;
        return -1;
    };
    // Within this test the name hides the fixture's typing helper.
    const int type = column("Activity Type");
    const int number = column("Number");
    ASSERT_GE(type, 0);
    ASSERT_GE(number, 0);
    // Reads the numbers from top to bottom, keeping only the projects. The standard activities are
    // also in the list and would otherwise mix with them.
    const auto projects = [&] {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, type).data().toString() == QLatin1String("Projet"))
                out << m->index(r, number).data().toString();
        return out;
    };
    const auto clickHeading = [&] {
        // The header receives its mouse events on its viewport. The point lies 5 pixels inside the
        // left edge of the type column, at mid height.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(type) + 5, h->height() / 2));
        processEvents();
    };
    clickHeading();
    EXPECT_EQ(projects(), QStringList({"P1", "P2", "P3"}));
    // The second click reverses the order. The type is equal for all three, so the reversal can be
    // seen only in their numbers.
    clickHeading();
    EXPECT_EQ(projects(), QStringList({"P3", "P2", "P1"}));
}

TEST_F(ActivityWindow, EscPutsBackTheShownValueAndEnterMovesOnAsTabDoes)
{
    ActivityForm* w = open();
    ASSERT_TRUE(w);
    for (QLineEdit* box : {w->TxtGroupName, w->TxtMontant}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const QString shown = box->text();
        // '12x' would be refused if the amount box were left with it. Escape puts the shown value
        // back first, which is why no message is expected at the end.
        type(box, QStringLiteral("12x"));
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(box->text(), shown);
    }
    QWidget* byTab = quorvane::testing::FocusAfterKey(w->TxtGroupName, Qt::Key_Tab);
    // If Tab did not move the focus, the next check would also pass with Enter doing nothing.
    ASSERT_NE(byTab, w->TxtGroupName);
    // Compared with where Tab went rather than with a named box, so the test still holds if the
    // tab order changes.
    EXPECT_EQ(quorvane::testing::FocusAfterKey(w->TxtGroupName, Qt::Key_Return), byTab);
    EXPECT_TRUE(messages.empty()) << texts().join('\n').toStdString();
}
