#include "core/ui/module_window.h"

#include "core/values/session_state.h"

#include <QCloseEvent>
#include <QShowEvent>

namespace quorvane::core
{

ModuleWindow::ModuleWindow(const QString& windowName, WindowHost& host, QWidget* parent)
    : QWidget(parent), windowName_(windowName), host_(host)
{
    setObjectName(windowName);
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
        Form_Language();
        Form_Load();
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
