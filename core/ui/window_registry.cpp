/*
 * Keeps one factory per window name, and separately answers whether a window is loaded by
 * searching the live widgets, without consulting the registry.
 */
#include "core/ui/window_registry.h"

#include "core/ui/window_scroller.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace quorvane::core
{

void WindowRegistry::add(const QString& windowName, Factory factory)
{
    // Adding a name again replaces its factory.
    if (factory)
        factories_.insert(windowName, std::move(factory));
    else
        factories_.remove(windowName);
}

QStringList WindowRegistry::names() const
{
    QStringList all = factories_.keys();
    // QHash gives its keys in no set order.
    all.sort();
    return all;
}

WindowRegistry& Windows()
{
    static WindowRegistry registry;
    return registry;
}

bool IsFormLoaded(const QString& windowName)
{
    const auto matches = [&](const QWidget* w) { return w && w->objectName() == windowName; };
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows) {
        if (matches(w))
            return true;
        const QList<QMdiArea*> areas = w->findChildren<QMdiArea*>();
        for (QMdiArea* area : areas) {
            const QList<QMdiSubWindow*> subs = area->subWindowList();
            for (QMdiSubWindow* sub : subs) {
                // WindowOf looks past a scroller, whose own object name has "Scroller" added and
                // would not match.
                if (matches(sub) || matches(WindowOf(sub)))
                    return true;
            }
        }
    }
    return false;
}

} // namespace quorvane::core
