/*
 * Builds the main window around an MDI area, fills its menu bar from the MainMenuEntries table,
 * and finds, shows and closes the windows inside it. Construction creates the menus and publishes
 * the window through instance(); MDIForm_Load then puts the starting values into the shared
 * Session(), sizes and shows the frame, and leaves the last step to finishStartUp, reached by the
 * first paint or by a timer. Child windows are known by object name: ShowChildWindow looks for a
 * loaded one before it calls the registered factory, and CloseChildWindow blanks the name so that
 * a closing window is no longer found. Closing the frame goes through closeEvent to
 * MDIForm_QueryUnload, which can cancel it.
 */
#include "core/frame/mdi_form1.h"

#include "core/data/contact_type_table.h"
#include "core/frame/browser_form.h"
#include "core/frame/first_paint.h"
#include "core/frame/log_off_form.h"
#include "core/frame/mdi_form1_logic.h"
#include "core/frame/mdi_form1_texts.h"
#include "core/frame/menu_permissions.h"
#include "core/frame/qt_language.h"
#include "core/frame/server_list_notice.h"
#include "core/frame/splash_form.h"
#include "core/ui/heading_fit.h"
#include "core/ui/module_window.h"
#include "core/ui/window_scroller.h"
#include "core/values/menu_names.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <new>

namespace quorvane::core
{

namespace
{
MDIForm1* theMainWindow = nullptr;

// How long the start-up waits for the frame's first paint before it goes on without it.
constexpr int kStartUpPaintBoundMs = 3000;

QString sound(const char* name)
{
    return QString::fromLatin1(name);
}

QMdiSubWindow* subWindowOf(QWidget* w)
{
    return SubWindowOf(w);
}

bool nameMatches(const QWidget* w, const QString& name)
{
    return w && w->objectName() == name;
}

// Runs a step of the frame's own a turn after its first paint, so that whatever waits for the
// paint itself (a start-up check) comes first.
void afterFirstPaint(QWidget* frame, std::function<void()> step)
{
    // The frame may be gone by the time the paint's call runs: it is asked, never assumed.
    WhenFirstPainted(frame, [guard = QPointer<QWidget>(frame), step = std::move(step)] {
        // The frame is also the timer's context object, so the step is dropped if the frame is
        // destroyed before that later turn.
        if (guard)
            QTimer::singleShot(0, guard.data(), step);
    });
}

} // namespace

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setCentralWidget(mdiArea_);
    // The program's picture, which the windows without one of their own (the login) share.
    // Decoding it took a tenth of the start-up, so it comes with the frame's first paint; a
    // picture set meanwhile (the follow-up alert) stays.
    afterFirstPaint(this, [self = QPointer<MDIForm1>(this)] {
        if (!self)
            return;
        const QIcon icon(QStringLiteral(":/quorvane/Quorvane.png"));
        if (QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(icon);
        // A window without an icon of its own reports the application's, so equal cache keys mean
        // that nothing was set on this window. A different key is a picture set meanwhile, and it
        // is kept.
        if (self->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey() ||
            self->windowIcon().isNull())
            self->setWindowIcon(icon);
    });
    mdiArea_->setBackground(QColor(128, 128, 128));
    // The client area can change size without the frame doing so, so the viewport itself is
    // watched. eventFilter acts on its resizes and still passes them on to the base class.
    mdiArea_->viewport()->installEventFilter(this);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MDIForm1::onSubWindowActivated);
    buildMenus();
    theMainWindow = this;
    Session().timingCaptionSink = [this](const QString& caption) { SetTimingCaption(caption); };
}

MDIForm1::~MDIForm1()
{
    // The sink captures this and must go with the window. If a later instance has taken over
    // theMainWindow, its pointer and its sink are left alone.
    if (theMainWindow == this) {
        theMainWindow = nullptr;
        Session().timingCaptionSink = {};
    }
}

MDIForm1* MDIForm1::instance()
{
    return theMainWindow;
}

QSize MDIForm1::clientSize() const
{
    return mdiArea_->viewport()->size();
}

QAction* MDIForm1::menuEntry(const QString& name) const
{
    return entries_.value(name, nullptr);
}

QMenu* MDIForm1::menu(const QString& name) const
{
    return menus_.value(name, nullptr);
}

void MDIForm1::buildMenus()
{
    QMenuBar* bar = menuBar();
    // The handlers that differ from the standard opening sequence.
    const QHash<QString, void (MDIForm1::*)()> own = {
        {QString(menu::kSurf), &MDIForm1::menuSurf_Click},
        {QString(menu::kLogin), &MDIForm1::menuLogin_Click},
        {QString(menu::kFiches), &MDIForm1::menuFiches_Click},
        {QString(menu::kAgendaCedule), &MDIForm1::menuAgendaCedule_Click},
        {QString(menu::kCedule), &MDIForm1::menuCedule_Click},
        {QString(menu::kSuccursale), &MDIForm1::menuSuccursale_Click},
        {QString(menu::kSavoir), &MDIForm1::menuSavoir_Click},
        {QString(menu::kInventory), &MDIForm1::menuInventory_Click},
        {QString(menu::kMsec), &MDIForm1::menuMsec_Click},
    };
    for (const MainMenuEntry& m : MainMenuEntries()) {
        QAction* action = nullptr;
        switch (m.kind) {
        case MenuEntryKind::BarMenu: {
            QMenu* sub = bar->addMenu(m.french);
            sub->setObjectName(m.name);
            menus_.insert(m.name, sub);
            // The stored action is the one that stands for the whole menu on the bar, so hiding
            // this entry hides the menu with everything in it.
            action = sub->menuAction();
            break;
        }
        case MenuEntryKind::BarItem:
            action = bar->addAction(m.french);
            break;
        case MenuEntryKind::Item:
            // The table must list a bar menu before its entries: menus_.value gives null for a
            // parent not inserted yet, and the call would go through that null pointer.
            action = menus_.value(m.parent)->addAction(m.french);
            break;
        case MenuEntryKind::Separator:
            action = menus_.value(m.parent)->addSeparator();
            break;
        }
        action->setObjectName(m.name);
        action->setVisible(m.startVisible);
        entries_.insert(m.name, action);
        // A bar menu only opens and a separator cannot be chosen, so neither gets a handler.
        if (m.kind == MenuEntryKind::BarMenu || m.kind == MenuEntryKind::Separator)
            continue;
        if (own.contains(m.name)) {
            connect(action, &QAction::triggered, this, own.value(m.name));
        } else {
            const QString name = m.name;
            connect(action, &QAction::triggered, this, [this, name]() { OpenFromMenu(name); });
        }
    }
}

void MDIForm1::SetMenuCaptions()
{
    const SessionState& s = Session();
    FollowInterfaceLanguage(s.UiLanguage);
    for (const MainMenuEntry& m : MainMenuEntries()) {
        if (m.kind == MenuEntryKind::Separator || m.name == menu::kMsec)
            continue;
        // This also overwrites the login hint on the contact entry. From then on its text no
        // longer starts with '<', which is how menuFiches_Click tells the two states apart.
        entries_.value(m.name)->setText(s.tr(m.french, m.english));
    }
}

// The order matters: the starting values fix the language before the hint is chosen, and the last
// step is queued before show() and LetMessagesRun, either of which may bring the first paint.
void MDIForm1::MDIForm_Load()
{
    SessionState& s = Session();
    const main_window::StartupSettings settings = main_window::ReadStartupSettings();
    main_window::ApplyStartingValues(s, settings);
    FollowInterfaceLanguage(s.UiLanguage);
    const QString lastServer = settings.lastServer;

    move(0, 0);
    const QScreen* sc = screen() ? screen() : QGuiApplication::primaryScreen();
    // Without any screen the width counts as 0, which selects the smaller window size.
    const int screenTwips = main_window::PixelsToTwips(sc ? sc->geometry().width() : 0);
    const QSize twips = main_window::WindowSizeTwips(screenTwips);
    resize(main_window::TwipsToPixels(twips.width()), main_window::TwipsToPixels(twips.height()));
    LetMessagesRun();

    s.timingCaptionSink = [this](const QString& caption) { SetTimingCaption(caption); };
    BuildContactTypeTable(s);

    // The login window or the start page follows the frame's first paint; a frame that is never
    // painted (started hidden or minimised) still gets it after the bound.
    QPointer<MDIForm1> self(this);
    afterFirstPaint(this, [self, lastServer] {
        if (self)
            self->finishStartUp(lastServer);
    });
    // Whichever of the two calls comes first does the work, and startUpFinished_ makes the other
    // return at once. The timer is bound to this window, so it does not fire once the window is
    // destroyed.
    QTimer::singleShot(kStartUpPaintBoundMs, this,
                       [this, lastServer] { finishStartUp(lastServer); });
    const bool direct = main_window::IsDirectLoginServer(lastServer);
    // The login window is about to open by itself, so the entry that leads to it is hidden, as
    // menuLogin_Click does.
    if (direct)
        menuEntry(QString(menu::kFiches))->setVisible(false);
    show();
    setWindowTitle(s.AppTitle);
    menuEntry(QString(menu::kFiches))->setText(main_window::LoginHint(s.UiLanguage));
    LetMessagesRun();
}

void MDIForm1::finishStartUp(const QString& lastServer)
{
    if (startUpFinished_)
        return;
    // Set before the steps below: should one of them run the event loop, the timer from
    // MDIForm_Load can fire in the middle and must find the flag already set.
    startUpFinished_ = true;
    if (main_window::IsDirectLoginServer(lastServer)) {
        SplashForm::ShowLogin(this);
    } else {
        ShowStartPage();
        ReadLastServerIP();
    }
}

void MDIForm1::MDIForm_QueryUnload(bool& cancel)
{
    SessionState& s = Session();
    // There is no else branch: the log-off dialog below is meant for an open session, so this
    // relies on EndProgram leaving the function.
    if (!s.LoggedIn)
        EndProgram(0);
    PlaySoundFile(sound(kSoundExclamation));
    {
        FormLogoff dialog(this);
        dialog.exec();
    }
    // The answer is read from LogoffConfirmed and not from the result of exec(). The inner block
    // has already destroyed the dialog by then.
    if (!s.LogoffConfirmed)
        cancel = true;
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    MDIForm_QueryUnload(cancel);
    if (cancel) {
        event->ignore();
        return;
    }
    event->accept();
    // Windows of their own (outside the client area) must not keep the program alive.
    QCoreApplication::quit();
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mdiArea_->viewport() && event->type() == QEvent::Resize)
        MDIForm_Resize();
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::MDIForm_Resize()
{
    // A loaded start page takes precedence, and the calendar is not moved while there is one.
    if (IsFormLoaded(QStringLiteral("BrowserForm"))) {
        ArrangeStartPage(*this);
        return;
    }
    if (QWidget* calendar = FindChildWindow(QStringLiteral("FormCalendar"))) {
        QWidget* frame = subWindowOf(calendar) ? subWindowOf(calendar) : calendar;
        // The sub-window is moved rather than the calendar inside it. A client area 1000 pixels
        // wide and a frame of 240 give x = 760; a frame wider than the area gets a negative x,
        // which keeps its right edge in view.
        frame->move(clientSize().width() - frame->width(), 0);
    }
}

void MDIForm1::ApplyMenuPermissions()
{
    core::ApplyMenuPermissions(*this, Session());
}

void MDIForm1::ApplySessionMenus()
{
    SetMenuCaptions();
    ApplyMenuPermissions();
}

void MDIForm1::ShowNewTeamMenus()
{
    for (QLatin1String name :
         {menu::kAdministration, menu::kFiches, menu::kActivites, menu::kAdminUsagers})
        menuEntry(name)->setVisible(true);
    QAction* fiches = menuEntry(QString(menu::kFiches));
    // A leading '<' marks the login hint. Replacing it makes menuFiches_Click open the contacts
    // instead of the login; a caption that is already in place is not touched.
    if (fiches->text().startsWith(QLatin1Char('<')))
        fiches->setText(Session().tr(FindMainMenuEntry(QString(menu::kFiches))->french,
                                     FindMainMenuEntry(QString(menu::kFiches))->english));
}

void MDIForm1::SetSessionCaption()
{
    QSettings settings(QStringLiteral("Quorvane"), QStringLiteral("Quorvane"));
    // This is the value that ReadStartupSettings reads as LastServer, fetched again so that a
    // server saved since start-up is seen. Here a missing value gives an empty text, not "0".
    SetSessionCaption(settings.value(QStringLiteral("Login/LastServer")).toString());
}

void MDIForm1::SetSessionCaption(const QString& serverText)
{
    setWindowTitle(main_window::SessionCaption(Session(), serverText));
}

void MDIForm1::SetTimingCaption(const QString& caption)
{
    menuEntry(QString(menu::kMsec))->setText(caption);
}

void MDIForm1::SetTimingVisible(bool visible)
{
    menuEntry(QString(menu::kMsec))->setVisible(visible);
}

void MDIForm1::menuMsec_Click()
{
    SessionState& s = Session();
    // The running total, the caption kept in the session and the menu text are reset together so
    // that they agree.
    s.CumulativeServerMs = 0;
    s.TimingCaption = QString::fromLatin1(kTimingResetCaption);
    SetTimingCaption(s.TimingCaption);
}

// ---- Windows ----

void MDIForm1::RegisterChildWindow(const QString& windowName, ChildWindowFactory factory)
{
    Windows().add(windowName, std::move(factory));
}

bool MDIForm1::IsChildWindowRegistered(const QString& windowName)
{
    return Windows().has(windowName);
}

QList<QWidget*> MDIForm1::FindChildWindows(const QString& windowName) const
{
    QList<QWidget*> found;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        // A sub-window whose close was accepted stays in the list until it is deleted, so
        // CloseChildWindow marks it and it is passed over here.
        if (sub->property("quorvaneClosed").toBool())
            continue;
        QWidget* window = WindowOf(sub);
        if (nameMatches(window, windowName))
            found.append(window);
        else if (nameMatches(sub, windowName))
            found.append(window ? window : sub);
    }
    // Windows outside the client area come second, so FindChildWindow, which takes the first hit,
    // prefers an embedded one.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (nameMatches(w, windowName) && !found.contains(w))
            found.append(w);
    }
    return found;
}

QWidget* MDIForm1::FindChildWindow(const QString& windowName) const
{
    const QList<QWidget*> all = FindChildWindows(windowName);
    return all.isEmpty() ? nullptr : all.first();
}

QMdiSubWindow* MDIForm1::AddChildWindow(QWidget* window)
{
    QMdiSubWindow* sub = mdiArea_->addSubWindow(window);
    // The name is copied once, at this moment, so a window must have its object name before it is
    // added.
    sub->setObjectName(window->objectName());
    // Closing deletes the sub-window and the window inside it, so a pointer to either must not be
    // kept past a close.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    return sub;
}

QWidget* MDIForm1::ShowChildWindow(const QString& windowName)
{
    QWidget* w = FindChildWindow(windowName);
    if (!w) {
        const ChildWindowFactory factory = Windows().factory(windowName);
        if (!factory)
            return nullptr;
        w = factory(*this);
        // A factory that makes nothing gives the caller the same null as a missing factory.
        if (!w)
            return nullptr;
        // An unnamed window would not be found by the next call, which would then create a second
        // one. The name is set before AddChildWindow because that call copies it.
        if (w->objectName().isEmpty())
            w->setObjectName(windowName);
        // Only a top-level window that already has a parent stays on its own; a plain widget or a
        // window without a parent goes into the client area.
        if (!w->isWindow() || w->parentWidget() == nullptr)
            AddChildWindow(w);
        KeepHeadingsWhole(w);
        bringToFront(w);
        // Placed and sized by its first showing: a window larger than the client area scrolls.
        FitIntoClientArea(subWindowOf(w));
        return w;
    }
    bringToFront(w);
    return w;
}

bool MDIForm1::CloseChildWindow(QWidget* window)
{
    if (!window)
        return false;
    QWidget* frame = subWindowOf(window) ? subWindowOf(window) : window;
    // close() returns false when the window's close handling refuses. Nothing has been marked by
    // then, so the window still counts as loaded.
    if (!frame->close())
        return false;
    // Deleted at the next turn of the event loop; until then it no longer counts as loaded.
    frame->setProperty("quorvaneClosed", true);
    // FindChildWindows tests the mark only on sub-windows, so for a window on its own the blank
    // name is what hides it. There, frame and window are the same object.
    frame->setObjectName(QString());
    window->setObjectName(QString());
    return true;
}

void MDIForm1::CloseChildWindows(const QStringList& order)
{
    for (const QString& name : order) {
        try {
            // Each name closes at most one window, the first one found. A name that is not loaded
            // gives null, which CloseChildWindow answers with false.
            CloseChildWindow(FindChildWindow(name));
        } catch (const ProgramEnded&) {
            // This one must pass through: swallowing it would let the remaining closes, and the
            // caller, carry on after the program was told to end.
            throw;
        } catch (...) {
            // A window that fails to close is left as it is; the others still close.
        }
    }
}

void MDIForm1::CloseAllChildWindows()
{
    CloseChildWindows(LoginCloseOrder());
}

BrowserForm* MDIForm1::startPage(bool create)
{
    // startPage_ is a QPointer and turns null when the page is destroyed, so a later call with
    // create builds a new page.
    if (!startPage_ && create) {
        auto* page = new BrowserForm(this);
        QMdiSubWindow* sub = mdiArea_->addSubWindow(page, Qt::FramelessWindowHint);
        sub->setObjectName(page->objectName());
        // Stored before show(), because showing can activate the sub-window and
        // onSubWindowActivated compares against this pointer.
        startPage_ = page;
        // The client area places a window at its first showing: the page lays itself out after.
        sub->show();
        page->Form_Load();
    }
    return startPage_;
}

void MDIForm1::ShowStartPage()
{
    BrowserForm* page = startPage(true);
    bringToFront(page);
    // The first showing activates the page even when the frame itself is not the active
    // window of the desktop.
    if (!page->activated())
        page->Form_Activate();
}

void MDIForm1::HideStartPage()
{
    if (!startPage_)
        return;
    // Hidden and not closed: the page stays loaded, and ShowStartPage brings the same one back
    // without another Form_Load.
    if (QMdiSubWindow* sub = subWindowOf(startPage_))
        sub->hide();
}

void MDIForm1::CloseLoginWindow()
{
    CloseChildWindow(FindChildWindow(QStringLiteral("SplashForm")));
}

void MDIForm1::LetMessagesRun()
{
    // Pending clicks, timers and closes can run in here, so a caller must not assume that a window
    // it looked up earlier still exists.
    QApplication::processEvents();
}

void MDIForm1::bringToFront(QWidget* w)
{
    if (QMdiSubWindow* sub = subWindowOf(w)) {
        // The area manages activation and stacking through sub-windows, so the restore goes to the
        // frame. The window inside has its own hidden state and needs its own show().
        sub->showNormal();
        w->show();
        mdiArea_->setActiveSubWindow(sub);
        sub->raise();
    } else {
        w->showNormal();
        w->raise();
        w->activateWindow();
    }
}

bool MDIForm1::startPageShown() const
{
    return startPage_ && subWindowOf(startPage_) && subWindowOf(startPage_)->isVisible();
}

void MDIForm1::onSubWindowActivated(QMdiSubWindow* sub)
{
    // Qt passes null when no sub-window is active any more, so the pointer is tested before its
    // widget is read.
    if (sub && startPage_ && sub->widget() == startPage_)
        startPage_->Form_Activate();
    else if (auto* window = qobject_cast<ModuleWindow*>(WindowOf(sub)))
        window->activate();
}

} // namespace quorvane::core
