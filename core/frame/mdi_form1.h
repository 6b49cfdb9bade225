#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "core/frame/frame.h"
#include "core/ui/press_command.h"
#include "core/ui/window_registry.h"

class QMdiArea;
class QMdiSubWindow;
class QAction;
class QMenu;

namespace quorvane::core
{

struct SessionState;
class BrowserForm;

// The main window: the frame of every module window, under the menu bar whose entries each
// user's rights show or hide. Its start-up (MDIForm_Load) is the program's start-up; its close
// is the log-off.
class MDIForm1 : public QMainWindow, public Frame
{
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The one main window, or nullptr before it exists.
    static MDIForm1* instance();

    QMdiArea* mdiArea() const override { return mdiArea_; }
    // The client area's size, in pixels.
    QSize clientSize() const override;
    QWidget* frameWidget() override { return this; }
    void SetCaption(const QString& caption) override { setWindowTitle(caption); }

    // A menu entry by its name (menuFiches, menuAccounting, ...); for a menu on the bar, the
    // action that shows it on the bar. nullptr for an unknown name.
    QAction* menuEntry(const QString& name) const override;
    QMenu* menu(const QString& name) const;

    // The start-up: settings, size, the session's starting values, the contact-type table, the
    // login hint, then the login window at once or the start page and the server-list notice.
    // Those last come as soon as the frame has been painted (or after a bound when it is not
    // painted at all), so that the user sees the window before the start page is built.
    void MDIForm_Load();
    // True once the start-up's last step has run.
    bool startUpFinished() const { return startUpFinished_; }
    // Runs whenever the window is about to close: before any login the program ends at once;
    // after a login the log-off dialog decides (cancel set when the session goes on).
    void MDIForm_QueryUnload(bool& cancel);
    // Keeps the start page over the client area, or the date picker in the top right corner.
    void MDIForm_Resize();

    // Decodes UserPermissions into the rights flags and shows or hides the menu entries.
    void ApplyMenuPermissions();

    // The captions of every entry in the session language (the timing item keeps its own).
    void SetMenuCaptions() override;
    // After a login opened a session: the menu captions (the login hint gives way to
    // "Contacts") and the rights applied to the menu.
    void ApplySessionMenus() override;
    // After a new team was created: the administration, contact, time-management and
    // user-administration menus.
    void ShowNewTeamMenus() override;
    // The title with the session's server, team and user: serverText is the login window's
    // server box; without it, the server saved by the last login.
    void SetSessionCaption();
    void SetSessionCaption(const QString& serverText);
    // The timing item menuMsec.
    void SetTimingCaption(const QString& caption);
    void SetTimingVisible(bool visible) override;

    // Closes every open module window in the fixed order of the log-in-again; a window whose
    // own close handling keeps it open stays open.
    void CloseAllChildWindows();
    void CloseChildWindows(const QStringList& order);
    // Shows the start page (loading it the first time), brings it to the front.
    void ShowStartPage() override;
    void HideStartPage() override;
    // The start page, loaded when create is true; nullptr when it is not loaded.
    BrowserForm* startPage(bool create = true) override;
    // Closes the login window when it is open (its own close handling applies).
    void CloseLoginWindow();

    // Module windows. Each module registers how its window is created; a menu entry whose
    // window is not registered yet tells the user that it will be available soon.
    using ChildWindowFactory = WindowRegistry::Factory;
    static void RegisterChildWindow(const QString& windowName, ChildWindowFactory factory);
    static bool IsChildWindowRegistered(const QString& windowName);
    // The loaded window of that name (inside the client area or on its own), or nullptr.
    QWidget* FindChildWindow(const QString& windowName) const override;
    QList<QWidget*> FindChildWindows(const QString& windowName) const override;
    // Puts a window into the client area; it is deleted when it closes.
    QMdiSubWindow* AddChildWindow(QWidget* window) override;
    // Shows the window (created through its factory when not loaded), brings it to the front
    // and restores it to its normal size. nullptr when no factory is registered.
    QWidget* ShowChildWindow(const QString& windowName) override;
    // Closes one loaded window; false when it is not loaded or its close handling kept it.
    bool CloseChildWindow(QWidget* window) override;

    // The knowledge-base viewer (the report viewer of the shared windows): shows the page under
    // the title, without its print and Excel buttons.
    using KnowledgeBaseViewer =
        std::function<void(MDIForm1&, const QString& title, const QString& page)>;
    static void SetKnowledgeBaseViewer(KnowledgeBaseViewer viewer);

public slots:
    void menuSurf_Click();
    void menuLogin_Click();
    void menuFiches_Click();
    void menuAgendaCedule_Click();
    void menuCedule_Click();
    void menuSuccursale_Click();
    void menuSavoir_Click();
    void menuInventory_Click();
    void menuMsec_Click();
    // The standard opening sequence of an entry (menuSuivis, menuCheques, ...).
    void OpenFromMenu(const QString& entry);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // The start-up's last step, once: the login window, or the start page and the notice.
    void finishStartUp(const QString& lastServer);
    // Lets pending events run: repaints, and the windows' own set-up.
    static void LetMessagesRun();
    // Brings a shown window to the front at its normal size.
    void bringToFront(QWidget* w);
    bool startPageShown() const;
    void onSubWindowActivated(QMdiSubWindow* sub);

    QMdiArea* mdiArea_ = nullptr;
    QHash<QString, QAction*> entries_;
    QHash<QString, QMenu*> menus_;
    QPointer<BrowserForm> startPage_;
    bool startUpFinished_ = false;
};

} // namespace quorvane::core
