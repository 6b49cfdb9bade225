/*
 * Drives a whole MDIForm1 through start-up, menu choices, a second log-in and closing, and judges
 * the result by its menu entries, its child windows, the shared Session() and the messages the
 * fixture collects. FakeWindow stands in for the module windows: a test registers a factory under
 * a form name, chooses a menu entry, then looks up the window the frame made and counts the
 * presses of its command. Saved settings are written before startMain(), because start-up turns
 * them into session state. Work that waits for a paint or a queued call needs the event loop, so
 * those tests wait for a condition instead of checking straight after the call.
 */
#include "core/frame/tests/frame_fixture.h"
#include "core/ui/window_registry.h"

#include "core/frame/browser_form.h"
#include "core/frame/mdi_form1_texts.h"
#include "core/frame/server_list_notice.h"
#include "core/frame/widget_platform.h"
#include "core/values/program_folder_layout.h"
#include "core/values/twips.h"
#include "core/values/value_routines.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <new>

using namespace quorvane::core;
using quorvane::testing::FrameFixture;

namespace
{

// A module window with a hidden entry command that counts its presses and, optionally, a close
// handling that records the order of closing or refuses to close.
class FakeWindow : public QWidget
{
public:
    // The command name becomes the button's object name, and each click raises presses. The button
    // can stay hidden because a click made by code reaches a hidden button as long as it is
    // enabled. With an empty command no button exists and presses stays 0.
    FakeWindow(const QString& name, const QString& command = QString()) : QWidget(nullptr)
    {
        setObjectName(name);
        if (!command.isEmpty()) {
            auto* b = new QPushButton(this);
            b->setObjectName(command);
            b->hide();
            connect(b, &QPushButton::clicked, this, [this]() { ++presses; });
        }
    }
    int presses = 0;
    bool refuseClose = false;
    // Not owned by the window; null turns the recording off.
    QStringList* closeLog = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Recorded before the refusal is decided, so a window that stays open still shows up in
        // the order of closing.
        if (closeLog)
            closeLog->append(objectName());
        if (refuseClose)
            e->ignore();
        else
            e->accept();
    }
};

// Uses dynamic_cast because FakeWindow has no Q_OBJECT macro, which qobject_cast would need. A
// null pointer or a widget of another type gives null, which the callers assert on.
FakeWindow* fake(QWidget* w)
{
    return dynamic_cast<FakeWindow*>(w);
}

// Passes false so that asking does not open a page: the direct login test gets null from the same
// call. A missing page counts as not visible, and for an existing one the surrounding child frame
// is asked, since that is what is shown or hidden.
bool startPageVisible(MDIForm1& m)
{
    BrowserForm* page = m.startPage(false);
    return page && page->parentWidget() && page->parentWidget()->isVisible();
}

} // namespace

TEST_F(FrameFixture, StartUpWithoutSettingsOpensTheStartPageInEnglish)
{
    // Set before start-up, which copies it into ServerAddressInfo when no address was saved.
    DeploymentSettings::instance().set(QStringLiteral("HostedServerDefault"),
                                       QStringLiteral("HOSTED;10.0.0.1"));
    MDIForm1& m = startMain();
    const SessionState& s = Session();

    EXPECT_EQ(s.UiLanguage, QStringLiteral("ENGLISH"));
    EXPECT_EQ(s.ServerAddressInfo, QStringLiteral("HOSTED;10.0.0.1"));
    EXPECT_EQ(s.CurrentUserID, QStringLiteral("_Public_"));
    EXPECT_EQ(s.MaxRetries, 3);
    EXPECT_FALSE(s.LoggedIn);
    // True before any login; a log-off answered with No leaves it false.
    EXPECT_TRUE(s.LogoffConfirmed);
    EXPECT_EQ(s.ContactTypeNamesFr[16], QStringLiteral("QuorMember"));

    EXPECT_EQ(m.windowTitle(), QStringLiteral("Quorvane"));
    EXPECT_EQ(m.pos(), QPoint(0, 0));
    // The smaller size below a screen of 1024 pixels (15360 twips), the larger one from there:
    // the offscreen screen is 800 pixels wide, a real display usually wider.
    const QScreen* screen = m.screen() ? m.screen() : QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize expected = screen->geometry().width() >= 1024 ? QSize(1024, 741) : QSize(800, 572);
    EXPECT_EQ(m.size(), expected) << screen->geometry().width();
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuFiches"))->text(),
              QStringLiteral("<-- Click on LOGIN to start using Quorvane"));
    EXPECT_TRUE(menuVisible("menuFiches"));
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("BrowserForm")));
    EXPECT_TRUE(startPageVisible(m));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("SplashForm")));

    // Every other entry in its start state; the timing item hidden with its design caption.
    for (const MainMenuEntry& e : MainMenuEntries()) {
        // Already checked above, where it carries the login hint as its caption.
        if (e.name == QLatin1String("menuFiches"))
            continue;
        EXPECT_EQ(m.menuEntry(e.name)->isVisible(), e.startVisible) << e.name.toStdString();
    }
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuMsec"))->text(), QStringLiteral("ms"));
}

TEST_F(FrameFixture, TheProgramCarriesItsIcon)
{
    MDIForm1& m = createMain();
    // It comes with the first paint.
    m.show();
    // The attribute tells that the frame was given an icon itself. windowIcon() falls back to the
    // application's icon, so the pixmap check alone would pass without one.
    EXPECT_TRUE(QTest::qWaitFor([&m] { return m.testAttribute(Qt::WA_SetWindowIcon); }));
    EXPECT_FALSE(m.windowIcon().pixmap(32).isNull());
    // Windows without a picture of their own (the login) show the same one.
    EXPECT_FALSE(QApplication::windowIcon().pixmap(32).isNull());
}

TEST_F(FrameFixture, SoundsAreHandedToThePlayerAndMissingOnesSkipped)
{
    LayOutProgramFolder();
    InstallWidgetPlatform();
    // Read instead of assumed empty: the point is only that a missing file leaves the player's
    // source untouched.
    const QUrl before = SoundPlayerSource();
    PlaySoundFile(QStringLiteral("Vovuvi absent.wav"));
    EXPECT_EQ(SoundPlayerSource(), before);
    PlaySoundFile(QString::fromLatin1(kSoundExclamation));
    EXPECT_EQ(SoundPlayerSource(),
              QUrl::fromLocalFile(ProgramPath(QString::fromLatin1(kSoundExclamation))));
    // The next sound replaces the one playing; a missing one leaves it as it was.
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    PlaySoundFile(QStringLiteral("Vovuvi absent.wav"));
    EXPECT_EQ(SoundPlayerSource(),
              QUrl::fromLocalFile(ProgramPath(QString::fromLatin1(kSoundDefault))));
    // Held until the first paint: the last sound asked for meanwhile plays when let go.
    HoldSoundPlayer();
    PlaySoundFile(QString::fromLatin1(kSoundQuestion));
    PlaySoundFile(QString::fromLatin1(kSoundExclamation));
    EXPECT_EQ(SoundPlayerSource(),
              QUrl::fromLocalFile(ProgramPath(QString::fromLatin1(kSoundDefault))));
    ReleaseSoundPlayer();
    EXPECT_EQ(SoundPlayerSource(),
              QUrl::fromLocalFile(ProgramPath(QString::fromLatin1(kSoundExclamation))));
    // Takes out the platform installed above so that it does not outlast this test.
    InstallPlatform(nullptr);
}

TEST_F(FrameFixture, APublishedNoticeIsShownAsPlainText)
{
    SetMessageHandler({}); // the desktop's own box
    InstallWidgetPlatform();
    const QString message =
        QStringLiteral("<b>Install</b> <a href=\"http://203.0.113.5/\">now</a>");
    // The five digits come directly before the text, without a separator. Against the 60700 passed
    // below the result is Warn, and the box must show the message with the digits removed.
    Session().BuildNotice = QStringLiteral("99999") + message;
    QString shown;
    int format = -1;
    // The box blocks ShowBuildNotice() until it is closed, so it has to be read and accepted from
    // a timer that fires inside the box's own event loop. Without the accept the call would not
    // return.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                shown = box->text();
                format = int(box->textFormat());
                box->accept();
            }
        }
    });
    poll.start(50);
    EXPECT_EQ(ShowBuildNotice(Session(), QStringLiteral("60700")), BuildNoticeAction::Warn);
    InstallPlatform(nullptr);
    EXPECT_EQ(shown, message);
    // With automatic detection Qt would treat the tags as rich text and show a link; as plain text
    // the user sees the tags themselves.
    EXPECT_EQ(format, int(Qt::PlainText));
}

TEST_F(FrameFixture, SavedSettingsChooseLanguageAndAddress)
{
    // FR in the saved settings becomes FRENCH in the session, and the login hint is already in
    // French when start-up ends.
    setLoginSetting(QStringLiteral("Parameters"), QStringLiteral("FR"));
    // Both a saved and a hosted address exist here, so the test also shows that the saved one wins
    // over HostedServerDefault.
    setLoginSetting(QStringLiteral("LastServerIP"), QStringLiteral("SAVED;1.2.3.4"));
    DeploymentSettings::instance().set(QStringLiteral("HostedServerDefault"),
                                       QStringLiteral("HOSTED;10.0.0.1"));
    MDIForm1& m = startMain();
    EXPECT_EQ(Session().UiLanguage, QStringLiteral("FRENCH"));
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuFiches"))->text(),
              QStringLiteral("<-- Faites un clic sur LOGIN pour utiliser Quorvane"));
    // No server list can be read here: the saved address stays.
    EXPECT_EQ(Session().ServerAddressInfo, QStringLiteral("SAVED;1.2.3.4"));
}

// The frame is on screen before the start page or the login window is built; a frame that is
// never painted still gets them after the bound.
TEST_F(FrameFixture, TheStartUpsLastStepFollowsTheFramesFirstPaint)
{
    // Installed on the application, so it sees the events of every widget. It counts paints of the
    // frame or of anything inside it that arrive while start-up is unfinished and no start page is
    // loaded; a count of 0 would mean the page was built before the frame could be seen. Returning
    // false lets each event go on to its receiver.
    struct PaintProbe : QObject {
        MDIForm1* frame = nullptr;
        int paintsBeforeLastStep = 0;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            auto* w = qobject_cast<QWidget*>(watched);
            if (e->type() == QEvent::Paint && w && w->window() == frame &&
                !frame->startUpFinished() && !IsFormLoaded(QStringLiteral("BrowserForm")))
                ++paintsBeforeLastStep;
            return false;
        }
    } probe;
    probe.frame = &createMain();
    QCoreApplication::instance()->installEventFilter(&probe);
    main->MDIForm_Load();
    // MDIForm_Load() returns with the last step still pending; it runs later from the event loop,
    // which the wait below keeps turning.
    EXPECT_FALSE(main->startUpFinished());
    EXPECT_TRUE(QTest::qWaitFor([this] { return main->startUpFinished(); }));
    QCoreApplication::instance()->removeEventFilter(&probe);
    EXPECT_GT(probe.paintsBeforeLastStep, 0);
    EXPECT_TRUE(startPageVisible(*main));

    // The first frame must be gone, since its start page would otherwise satisfy the check for
    // BrowserForm at the end.
    main.reset();
    // Updates off: the frame is shown but never painted.
    createMain().setUpdatesEnabled(false);
    QElapsedTimer waited;
    waited.start();
    main->MDIForm_Load();
    EXPECT_TRUE(QTest::qWaitFor([this] { return main->startUpFinished(); }, 30000));
    // Shows that the last step really waited for a paint before giving up. A bound shorter than a
    // second, or none, would fail here; the 30 seconds above only limit how long the test hangs.
    EXPECT_GE(waited.elapsed(), 1000);
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("BrowserForm")));
}

TEST_F(FrameFixture, AMainWindowDestroyedRightAfterItsFirstPaintLeavesTheNextOneWhole)
{
    // Destroys the frame as soon as it is painted, before the calls that wait for that paint
    // have run: they must find it gone rather than reach it.
    struct DestroyOnPaint : QObject {
        // Points to the fixture's own pointer, not to the frame, so after the reset the filter
        // reads null and compares nothing with a destroyed window.
        std::unique_ptr<MDIForm1>* owner = nullptr;
        bool queued = false;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            auto* w = qobject_cast<QWidget*>(watched);
            if (!queued && e->type() == QEvent::Paint && w && *owner &&
                w->window() == owner->get()) {
                // Several paints can arrive before the queued call runs; the flag keeps it to one
                // reset.
                queued = true;
                // Queued because destroying the frame inside the delivery of its own paint event
                // would pull the widget from under Qt. The application is the context object since
                // it outlives the frame, so the call is not dropped with it.
                QMetaObject::invokeMethod(
                    qApp, [this] { owner->reset(); }, Qt::QueuedConnection);
            }
            return false;
        }
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        DestroyOnPaint probe;
        probe.owner = &main;
        createMain();
        // Installed after the frame's own watches, so it sees the paint first.
        QCoreApplication::instance()->installEventFilter(&probe);
        main->show();
        // The condition turns true when the queued reset has emptied the fixture's pointer.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !main; }, 10000));
        QCoreApplication::instance()->removeEventFilter(&probe);
        // Gives the calls that were waiting for the paint their chance to run with the frame gone.
        // Deferred deletions are sent separately because processEvents() does not deliver them
        // when called from outside an event loop.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A main window made afterwards starts up and ends as usual.
    MDIForm1& m = startMain();
    EXPECT_TRUE(startPageVisible(m));
    // A second full start after an ordinary end shows that nothing from the destroyed frames holds
    // back a later one.
    main.reset();
    startMain();
    EXPECT_TRUE(main->startUpFinished());
}

TEST_F(FrameFixture, DirectLoginServerOpensTheLoginWindowAtOnce)
{
    // The names are separated by commas, and the blank after the comma must not count: LastServer
    // is OURSERVER and still has to match the second entry.
    DeploymentSettings::instance().set(QStringLiteral("DirectLoginServers"),
                                       QStringLiteral("OTHER, OURSERVER"));
    setLoginSetting(QStringLiteral("LastServer"), QStringLiteral("OURSERVER"));
    MDIForm1& m = startMain();
    EXPECT_FALSE(menuVisible("menuFiches"));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("BrowserForm")));
    EXPECT_EQ(m.startPage(false), nullptr);
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("SplashForm")));
}

TEST_F(FrameFixture, ClosingBeforeLoginEndsTheProgramWithoutDialog)
{
    MDIForm1& m = startMain();
    bool cancel = false;
    // The handler is called directly instead of through close(), because it ends the program by
    // throwing ProgramEnded and Qt does not support exceptions that pass through its event
    // delivery.
    EXPECT_THROW(m.MDIForm_QueryUnload(cancel), ProgramEnded);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(FrameFixture, AnsweringNoKeepsTheSessionAndAsksAgainNextTime)
{
    MDIForm1& m = startMain();
    Session().LoggedIn = true;
    // The second round starts with LogoffConfirmed already false from the first, and the question
    // must come again all the same. dialogsAnswered adds up over the rounds, so it is compared
    // with the round number.
    for (int round = 1; round <= 2; ++round) {
        // Must be arranged before close(), which does not return until the dialog is answered.
        answerNextDialog(QStringLiteral("CmdNo"));
        EXPECT_FALSE(m.close());
        EXPECT_EQ(dialogsAnswered, round);
        EXPECT_TRUE(m.isVisible());
        EXPECT_FALSE(Session().LogoffConfirmed);
        EXPECT_EQ(Session().CurrentWindowName, QStringLiteral("LogOFF"));
    }
    EXPECT_TRUE(startPageVisible(m));
}

TEST_F(FrameFixture, TimingItemResetsTheCumulatedTime)
{
    MDIForm1& m = startMain();
    Session().CumulativeServerMs = 1234;
    m.SetTimingVisible(true);
    m.SetTimingCaption(QStringLiteral("Server = 5 ms, Cumul = 1234 ms"));
    choose("menuMsec");
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuMsec"))->text(), QStringLiteral("0 ms"));
    // The choice resets the counted time as well as the caption; otherwise the next server call
    // would go on adding to 1234.
    EXPECT_EQ(Session().CumulativeServerMs, 0);
    // The data road writes its caption through the session.
    Session().timingCaptionSink(QStringLiteral("Server = 7 ms, Cumul = 7 ms"));
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuMsec"))->text(),
              QStringLiteral("Server = 7 ms, Cumul = 7 ms"));
}

TEST_F(FrameFixture, EntryWhoseWindowIsNotOfferedYetSaysSo)
{
    MDIForm1& m = startMain();
    // No window is registered for these entries in this test, so each one must end in the message
    // instead of a window.
    for (const char* entry : {"menuSuivis", "menuCedule", "menuAgendaCedule", "menuSuccursale",
                              "menuSavoir", "menuInventory"}) {
        // Cleared for each entry so that the size check means exactly one message from this entry.
        messages.clear();
        choose(entry);
        ASSERT_EQ(messages.size(), 1u) << entry;
        EXPECT_EQ(messages[0].text, QStringLiteral("This function will be available soon."))
            << entry;
    }
    EXPECT_TRUE(startPageVisible(m));
}

TEST_F(FrameFixture, StandardEntryShowsItsSingleWindowAndPressesItsCommand)
{
    // The command name, spelled exactly like this, is the one the frame presses; with another
    // spelling the window would open but presses would stay 0.
    registerWindow(QStringLiteral("FollowUpForm"), [](WindowHost&) {
        return new FakeWindow(QStringLiteral("FollowUpForm"), QStringLiteral("CmdRefeshFollowUps"));
    });
    MDIForm1& m = startMain();
    choose("menuSuivis");
    FakeWindow* w = fake(m.FindChildWindow(QStringLiteral("FollowUpForm")));
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->presses, 1);
    EXPECT_FALSE(startPageVisible(m));
    // The active child is the frame around the window, so the window's parent is compared, not the
    // window.
    EXPECT_EQ(m.mdiArea()->activeSubWindow(), w->parentWidget());

    // Again: the same window to the front, restored, its command pressed once more.
    qobject_cast<QMdiSubWindow*>(w->parentWidget())->showMinimized();
    choose("menuSuivis");
    EXPECT_EQ(m.FindChildWindows(QStringLiteral("FollowUpForm")).size(), 1);
    EXPECT_EQ(w->presses, 2);
    EXPECT_FALSE(w->parentWidget()->isMinimized());
}

TEST_F(FrameFixture, ScheduleEntryOpensAFurtherChartEachTime)
{
    registerWindow(QStringLiteral("FormCedule"),
                   [](WindowHost&) { return new FakeWindow(QStringLiteral("FormCedule")); });
    MDIForm1& m = startMain();
    choose("menuCedule");
    choose("menuCedule");
    // Unlike the standard entries, which reuse their single window, each choice makes a new one:
    // two choices, two charts.
    EXPECT_EQ(m.FindChildWindows(QStringLiteral("FormCedule")).size(), 2);
    // The start page is left as it is.
    EXPECT_TRUE(startPageVisible(m));
}

TEST_F(FrameFixture, LogInAgainIsRefusedWhileAScheduleChartIsOpen)
{
    registerWindow(QStringLiteral("FormCedule"),
                   [](WindowHost&) { return new FakeWindow(QStringLiteral("FormCedule")); });
    registerWindow(QStringLiteral("FollowUpForm"),
                   [](WindowHost&) { return new FakeWindow(QStringLiteral("FollowUpForm")); });
    MDIForm1& m = startMain();
    // Team and user are set because a successful log-in-again writes them into UserEContactNumber,
    // checked at the end.
    Session().CurrentTeam = QStringLiteral("TEAM1");
    Session().CurrentUserID = QStringLiteral("JDOE");
    choose("menuSuivis");
    choose("menuCedule");
    choose("menuCedule");

    messages.clear();
    choose("menuLogin");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Please close the 'Schedule' window, the  try again."));
    EXPECT_EQ(messages[0].icon, MsgIcon::Warning);
    // The follow-up window is still open, so the refusal comes before any window is closed and not
    // halfway through.
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("FollowUpForm")));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("SplashForm")));
    EXPECT_TRUE(menuVisible("menuFiches"));

    // With both charts closed the same entry goes through, which shows that the charts alone
    // caused the refusal.
    for (QWidget* chart : m.FindChildWindows(QStringLiteral("FormCedule")))
        EXPECT_TRUE(m.CloseChildWindow(chart));
    messages.clear();
    choose("menuLogin");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("FollowUpForm")));
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("SplashForm")));
    EXPECT_FALSE(startPageVisible(m));
    // The hint entry goes the first time.
    EXPECT_FALSE(menuVisible("menuFiches"));
    // Made of the team, the contact type name and the user ID with blanks between them: TEAM1,
    // QuorMember and JDOE.
    EXPECT_EQ(Session().UserEContactNumber, QStringLiteral("TEAM1 QuorMember JDOE"));
}

TEST_F(FrameFixture, LogInAgainClosesWindowsInTheFixedOrder)
{
    QStringList log;
    // The windows are opened in this order, which differs from the expected order of closing, so
    // closing them simply as they were opened, or in reverse, would fail.
    const QStringList names = {QStringLiteral("FormChangePassword"), QStringLiteral("ContactsForm"),
                               QStringLiteral("GesTempsForm"), QStringLiteral("FormCalendar")};
    for (const QString& name : names) {
        // The name is captured by value because the factory is called after the loop variable is
        // gone; the log is shared by reference so that all windows write to one list.
        registerWindow(name, [name, &log](WindowHost&) {
            auto* w = new FakeWindow(name);
            w->closeLog = &log;
            w->refuseClose = name == QLatin1String("ContactsForm");
            return w;
        });
    }
    MDIForm1& m = startMain();
    for (const QString& name : names)
        ASSERT_TRUE(m.ShowChildWindow(name));
    m.CloseAllChildWindows();
    // ContactsForm is second in the log although it refuses, so one refusal does not stop the
    // windows after it from being closed.
    EXPECT_EQ(log,
              (QStringList{"GesTempsForm", "ContactsForm", "FormCalendar", "FormChangePassword"}));
    // A window whose close handling keeps it open stays open; the others are gone.
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("ContactsForm")));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("GesTempsForm")));
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("FormChangePassword")));
}

TEST_F(FrameFixture, ShowingFailuresAreCaughtAsEachEntrySays)
{
    // Three factories fail to show three treatments: the inventory entry asks for a new setup, the
    // ledger accounts entry stays silent, and the entries window, which throws bad_alloc, gives
    // the session's memory message.
    registerWindow(QStringLiteral("InventoryFrm"),
                   [](WindowHost&) -> QWidget* { throw std::runtime_error("component"); });
    registerWindow(QStringLiteral("PostesGLForm"),
                   [](WindowHost&) -> QWidget* { throw std::runtime_error("component"); });
    registerWindow(QStringLiteral("EcrituresForm"),
                   [](WindowHost&) -> QWidget* { throw std::bad_alloc(); });
    startMain();
    Session().MsgOutOfMemory =
        QStringLiteral("Your computer is out of memory. Please close a few windows then try again");

    choose("menuInventory");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("You must redo the Quorvane setup to use this function."));
    EXPECT_EQ(messages[0].icon, MsgIcon::Critical);

    messages.clear();
    choose("menuGLaccounts");
    // The failure must be swallowed here: no message appears and no exception leaves the choice.
    EXPECT_TRUE(messages.empty());

    choose("menuEcritures");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, Session().MsgOutOfMemory);
    EXPECT_EQ(messages[0].icon, MsgIcon::Critical);
}

TEST_F(FrameFixture, ContactWindowThatCannotBeMadeAsksForAReinstall)
{
    int attempts = 0;
    registerWindow(QStringLiteral("ContactsForm"), [&attempts](WindowHost&) -> QWidget* {
        // The first attempt throws and the second returns null; both have to end in the same
        // message.
        if (++attempts == 1)
            throw std::runtime_error("component not registered");
        return nullptr;
    });
    MDIForm1& m = startMain();
    Session().MsgReinstallRequired = QStringLiteral(
        "You must do a complete re-install of Quorvane to use this newer version of the program.");
    // Start-up leaves the login hint on this entry. Setting the captions and showing it puts it in
    // the state it has after a login, where choosing it opens the contacts.
    m.SetMenuCaptions();
    m.menuEntry(QStringLiteral("menuFiches"))->setVisible(true);
    // A failure while making the window, then a window that is not made at all.
    for (int i = 0; i < 2; ++i) {
        messages.clear();
        choose("menuFiches");
        ASSERT_EQ(messages.size(), 1u) << i;
        EXPECT_EQ(messages[0].text, Session().MsgReinstallRequired);
        EXPECT_EQ(messages[0].icon, MsgIcon::Critical);
    }
    // The factory ran both times, so a failed attempt is not remembered and the user can try
    // again.
    EXPECT_EQ(attempts, 2);
    EXPECT_FALSE(m.FindChildWindow(QStringLiteral("ContactsForm")));
}

TEST_F(FrameFixture, ContactEntryClosesTheLoginWindowFirst)
{
    registerWindow(QStringLiteral("ContactsForm"), [](WindowHost&) {
        return new FakeWindow(QStringLiteral("ContactsForm"), QStringLiteral("cmdFormLoad"));
    });
    MDIForm1& m = startMain();
    // Opens the login window that the contact entry must later close.
    choose("menuLogin");
    ASSERT_TRUE(IsFormLoaded(QStringLiteral("SplashForm")));
    // As after a login: the captions in the session language replace the hint.
    m.SetMenuCaptions();
    m.menuEntry(QStringLiteral("menuFiches"))->setVisible(true);
    choose("menuFiches");
    // Carries out deletions that were only queued, so that the check below does not find a login
    // window that is already on its way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("SplashForm")));
    FakeWindow* contacts = fake(m.FindChildWindow(QStringLiteral("ContactsForm")));
    ASSERT_TRUE(contacts);
    EXPECT_EQ(contacts->presses, 1);
}

TEST_F(FrameFixture, StartPageAndDatePickerFollowTheClientArea)
{
    registerWindow(QStringLiteral("FormCalendar"), [](WindowHost&) {
        auto* w = new FakeWindow(QStringLiteral("FormCalendar"));
        // A fixed size well below the client area, so that the position at the right edge can be
        // told from the position at the left.
        w->resize(150, 120);
        return w;
    });
    MDIForm1& m = startMain();
    m.ShowChildWindow(QStringLiteral("FormCalendar"));
    m.resize(700, 500);
    // Lets the resize reach the frame and its children before the geometry is read.
    QApplication::processEvents();

    const QSize client = m.clientSize();
    BrowserForm* page = m.startPage(false);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->parentWidget()->geometry(), QRect(QPoint(0, 0), client));
    // Below the toolbar (480 twips), 45 twips narrower and 510 twips shorter than the page.
    EXPECT_EQ(page->browser()->geometry(),
              QRect(0, TwipsToPixels(480), page->width() - TwipsToPixels(45),
                    page->height() - TwipsToPixels(510)));
    QWidget* calendarFrame = m.FindChildWindow(QStringLiteral("FormCalendar"))->parentWidget();
    // The calendar sits in the top right corner, measured with its frame: a client width of 700
    // and a frame 160 wide give x = 540.
    EXPECT_EQ(calendarFrame->pos(), QPoint(client.width() - calendarFrame->width(), 0));
}

TEST_F(FrameFixture, SessionMenusReplaceTheHintAndApplyTheRights)
{
    MDIForm1& m = startMain();
    // The rights are applied: user administration ("1" at position 5) shows its entry.
    Session().UserPermissions = QStringLiteral("11111");
    // Hidden beforehand, so the check after the call proves that ApplySessionMenus() showed it.
    ASSERT_FALSE(menuVisible("menuAdminUsagers"));
    m.ApplySessionMenus();
    EXPECT_TRUE(menuVisible("menuAdminUsagers"));
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuFiches"))->text(), QStringLiteral("Contacts"));
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuSuivis"))->text(), QStringLiteral("Follow Ups"));
    // Changing the session language does not touch the menu by itself; SetMenuCaptions() has to be
    // called to rewrite the captions.
    Session().UiLanguage = QStringLiteral("FRENCH");
    m.SetMenuCaptions();
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuSuivis"))->text(), QStringLiteral("Suivis"));
    EXPECT_EQ(m.menuEntry(QStringLiteral("menuCheques"))->text(),
              QStringLiteral("Comptes Fournisseurs - CHÈQUES"));

    m.ShowNewTeamMenus();
    for (const char* e : {"menuAdministration", "menuFiches", "menuActivites", "menuAdminUsagers"})
        EXPECT_TRUE(menuVisible(e)) << e;
}
