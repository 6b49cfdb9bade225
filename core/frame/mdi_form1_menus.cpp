// The main window's menu commands; each runs under the one command guard.
#include "core/frame/mdi_form1.h"

#include "core/frame/browser_form.h"
#include "core/frame/mdi_form1_logic.h"
#include "core/frame/mdi_form1_texts.h"
#include "core/frame/splash_form.h"
#include "core/ui/command_guard.h"
#include "core/values/menu_names.h"
#include "core/values/messages.h"
#include "core/values/platform.h"
#include "core/values/session_state.h"
#include "core/values/shell_services.h"
#include "core/values/value_routines.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace quorvane::core
{

namespace
{
MDIForm1::KnowledgeBaseViewer& knowledgeBaseViewer()
{
    // Created at the first call, so a viewer can be set at any point of start-up. It stays empty
    // until then, and menuSavoir_Click tests for that.
    static MDIForm1::KnowledgeBaseViewer v;
    return v;
}

} // namespace

void MDIForm1::SetKnowledgeBaseViewer(KnowledgeBaseViewer viewer)
{
    knowledgeBaseViewer() = std::move(viewer);
}

void MDIForm1::OpenFromMenu(const QString& entry)
{
    const StandardOpening* o = FindStandardOpening(entry);
    // An entry without a standard opening is ignored without a message.
    if (!o)
        return;
    // A window that this program does not offer yet.
    if (!IsChildWindowRegistered(o->window) && !FindChildWindow(o->window)) {
        ShowAvailableSoon();
        return;
    }
    // The inventory entry reports every failure of its handler; the contact entry a contact
    // window that cannot be made (a part of the program missing); the others only the lack of
    // memory.
    const bool reportEveryFailure = entry == menu::kInventory;
    const bool reportMissingPart = entry == menu::kFiches;
    bool missingPart = false;
    GuardCommand(
        [&]() {
            // The start page is hidden and pending events run first, so that its disappearance can
            // be painted before the new window is built.
            if (startPageShown()) {
                HideStartPage();
                LetMessagesRun();
            }
            if (o->sound)
                PlaySoundFile(QString::fromLatin1(kSoundDefault));
            CloseLoginWindow();
            QWidget* w = ShowChildWindow(o->window);
            if (!w) {
                // A null window is not an exception, so the guard does not see it. It is noted for
                // the contact entry alone; the others end quietly.
                missingPart = reportMissingPart;
                return;
            }
            if (o->letMessagesRun)
                LetMessagesRun();
            if (!o->command.isEmpty())
                PressCommand(w, o->command);
            // The pressed command may have closed the window, so w is compared with a fresh lookup
            // before it is used again.
            if (o->restoreAfterPress && FindChildWindow(o->window) == w)
                bringToFront(w);
        },
        [&]() {
            if (reportEveryFailure)
                ShowMessage(kRedoSetup.text(), MsgIcon::Critical);
            else if (reportMissingPart)
                missingPart = true;
        });
    // Both ways of failing, a null window and a guarded failure, only set the flag, so the message
    // appears once and after the guard has ended.
    if (missingPart)
        ShowMessage(Session().MsgReinstallRequired, MsgIcon::Critical);
}

void MDIForm1::menuFiches_Click()
{
    // Before the first login the entry carries the hint, and there is no session to show
    // contacts from: it leads to the login, as the hint says.
    if (menuEntry(QString(menu::kFiches))->text().startsWith(QLatin1Char('<'))) {
        menuLogin_Click();
        return;
    }
    OpenFromMenu(QString(menu::kFiches));
}

void MDIForm1::menuInventory_Click()
{
    OpenFromMenu(QString(menu::kInventory));
}

void MDIForm1::menuSurf_Click()
{
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    CloseLoginWindow();
    // A failed opening stops here, before the steps that need a loaded page.
    if (!GuardCommand([this]() { ShowStartPage(); }))
        return;
    LetMessagesRun();
    ArrangeStartPage(*this);
    LetMessagesRun();
    // The page is already loaded, so this second call only brings it to the front again after the
    // arranging and the pending events.
    ShowStartPage();
}

void MDIForm1::menuAgendaCedule_Click()
{
    const QString name = QStringLiteral("FormAgendaCedule");
    if (!IsChildWindowRegistered(name) && !FindChildWindow(name)) {
        ShowAvailableSoon();
        return;
    }
    QWidget* w = nullptr;
    if (!GuardCommand([&]() { w = ShowChildWindow(name); }))
        return;
    if (!w)
        return;
    LetMessagesRun();
    // No contact that the entries are about.
    if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtAboutContactNumber")))
        number->clear();
    if (auto* contact = w->findChild<QLineEdit*>(QStringLiteral("txtAboutContactName"))) {
        // A window that was already open may still hold the contact of its last use, in the tag as
        // well as in the text. Both are emptied before CmdChercher is pressed.
        contact->setProperty("tag", QString());
        contact->clear();
    }
    PressCommand(w, QStringLiteral("CmdChercher"));
    bringToFront(w);
}

void MDIForm1::menuCedule_Click()
{
    const QString name = QStringLiteral("FormCedule");
    // The factory is called directly because ShowChildWindow would return a chart that is already
    // open.
    const ChildWindowFactory factory = Windows().factory(name);
    if (!factory) {
        ShowAvailableSoon();
        return;
    }
    GuardCommand([&]() {
        // A further chart at each use.
        QWidget* chart = factory(*this);
        if (!chart)
            return;
        // The charts share one name, and it is set before AddChildWindow, which copies it to the
        // sub-window.
        chart->setObjectName(name);
        if (!chart->isWindow() || !chart->parentWidget())
            AddChildWindow(chart);
        chart->show();
        // Once added, the chart's parent is its sub-window, which has to be shown as well; a chart
        // on its own fails the cast and skips this.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(chart->parentWidget()))
            sub->show();
        LetMessagesRun();
        bringToFront(chart);
    });
}

void MDIForm1::menuSuccursale_Click()
{
    const ChildWindowFactory factory = Windows().factory(QStringLiteral("FormSuccursale"));
    if (!factory) {
        ShowAvailableSoon();
        return;
    }
    QWidget* w = factory(*this);
    if (!w)
        return;
    w->setObjectName(QStringLiteral("FormSuccursale"));
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
        dialog->setModal(true);
        // exec() returns only when the dialog has closed, so its deletion can be requested right
        // after it. In the other branch show() returns at once with the window still open.
        dialog->exec();
        dialog->deleteLater();
    } else {
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
    }
}

void MDIForm1::menuSavoir_Click()
{
    const SessionState& s = Session();
    if (!knowledgeBaseViewer()) {
        ShowAvailableSoon();
        return;
    }
    // Same order as in OpenFromMenu: the start page goes first, then the login window, then the
    // new window comes up.
    if (startPageShown()) {
        HideStartPage();
        LetMessagesRun();
    }
    CloseLoginWindow();
    GuardCommand([&]() {
        // The title and page are worked out inside the guard, so a failure there is handled like
        // one in the viewer.
        knowledgeBaseViewer()(*this, main_window::KnowledgeBaseTitle(s),
                              main_window::KnowledgeBasePage(s));
    });
}

void MDIForm1::menuLogin_Click()
{
    SessionState& s = Session();
    PlaySoundFile(QString::fromLatin1(kSoundDefault));
    // Tested before anything is closed, so a refusal leaves every window as it was.
    if (IsFormLoaded(QStringLiteral("FormCedule"))) {
        ShowMessage(kCloseScheduleFirst.text(), MsgIcon::Warning);
        return;
    }
    QAction* fiches = menuEntry(QString(menu::kFiches));
    // Only the hint is hidden, since the login it points to is opening; an entry with its normal
    // caption stays visible.
    if (fiches->text().startsWith(QLatin1Char('<')))
        fiches->setVisible(false);
    // A window that refuses to close does not stop the login, because CloseAllChildWindows reports
    // nothing back.
    CloseAllChildWindows();
    HideStartPage();
    LetMessagesRun();
    SplashForm::ShowLogin(this);
    // Built from the team and user that the session holds when ShowLogin returns: team T1 and user
    // U2 give "T1 QuorMember U2".
    s.UserEContactNumber = s.CurrentTeam + QStringLiteral(" QuorMember ") + s.CurrentUserID;
}

} // namespace quorvane::core
