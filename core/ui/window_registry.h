#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace quorvane::core
{

class WindowHost;

// How each module window is made. Modules add their windows once, at program set-up; the frame
// makes a window through its factory the first time it is shown and owns it from then on (its
// client area deletes it when it closes), so no window keeps a single instance of its own.
class WindowRegistry
{
public:
    using Factory = std::function<QWidget*(WindowHost&)>;

    // An empty factory takes the window's name off the registry.
    void add(const QString& windowName, Factory factory);
    bool has(const QString& windowName) const { return factories_.contains(windowName); }
    Factory factory(const QString& windowName) const { return factories_.value(windowName); }
    // Every registered name, sorted.
    QStringList names() const;
    void clear() { factories_.clear(); }

private:
    QHash<QString, Factory> factories_;
};

// The program's registry.
WindowRegistry& Windows();

// True when a top-level window or an MDI child window whose object name is exactly this name
// (case counts) exists, shown or hidden. It never creates one.
bool IsFormLoaded(const QString& windowName);

} // namespace quorvane::core
