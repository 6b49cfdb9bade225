#pragma once

#include <QList>
#include <QString>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace quorvane::core
{

// The frame that module windows live in: its client area and the windows loaded there. Module
// windows reach the main window only through this.
class WindowHost
{
public:
    virtual ~WindowHost() = default;

    virtual QMdiArea* mdiArea() const = 0;
    // A menu entry by its name (menuFiches, ...); nullptr for an unknown name.
    virtual QAction* menuEntry(const QString& name) const = 0;
    // The loaded window of that name (inside the client area or on its own), or nullptr.
    virtual QWidget* FindChildWindow(const QString& windowName) const = 0;
    virtual QList<QWidget*> FindChildWindows(const QString& windowName) const = 0;
    // Puts a window into the client area; it is deleted when it closes.
    virtual QMdiSubWindow* AddChildWindow(QWidget* window) = 0;
    // Shows the window (created through its registered factory when not loaded), brings it to
    // the front and restores it to its normal size. nullptr when no factory is registered.
    virtual QWidget* ShowChildWindow(const QString& windowName) = 0;
    // Closes one loaded window; false when it is not loaded or its close handling kept it.
    virtual bool CloseChildWindow(QWidget* window) = 0;
};

} // namespace quorvane::core
