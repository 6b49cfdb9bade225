#include "core/ui/module_window.h"

#include "core/values/session_state.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QShowEvent>

namespace quorvane::core
{

ModuleWindow::ModuleWindow(const QString& windowName, WindowHost& host, QWidget* parent)
    : QWidget(parent), windowName_(windowName), host_(host)
{
    setObjectName(windowName);
}

ModuleWindow::~ModuleWindow()
{
    // The controls are destroyed after the subclass is gone, and a focused one moves the
    // application's focus as it goes: nothing of the application may call back into what is
    // left of this window by then.
    if (QCoreApplication* app = QCoreApplication::instance())
        disconnect(app, nullptr, this, nullptr);
}

void ModuleWindow::activate()
{
    Session().CurrentWindowName = windowName_;
    Form_Activate();
}

void ModuleWindow::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        const QSize before = size();
        Form_Language();
        Form_Load();
        // A size the window gives itself as it loads is its frame's too: the frame's layout
        // would otherwise put the window back to the frame's size.
        // Never beyond the client area: a larger window scrolls there.
        if (size() != before)
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
                QSize wanted = sub->size() + size() - before;
                if (QWidget* area = sub->parentWidget())
                    wanted = wanted.boundedTo(area->size());
                sub->resize(wanted);
            }
    }
    QWidget::showEvent(event);
}

void ModuleWindow::closeEvent(QCloseEvent* event)
{
    if (Form_Unload())
        event->accept();
    else
        event->ignore();
}

} // namespace quorvane::core
