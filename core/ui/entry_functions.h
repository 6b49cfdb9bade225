#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

namespace quorvane::core
{

class WindowHost;

// What one module's window asks of another module's without linking it: the time-sheet window
// opened on a person's week from the activity window, a grouping made from the contacts a list
// shows, and the like. The module that owns the work adds its function once, at program set-up,
// under a name; the caller passes its values by name and gets the function's answer back.
class EntryFunctions
{
public:
    using Function = std::function<QVariant(WindowHost& host, const QVariantMap& arguments)>;

    // An empty function takes the name off the list.
    void add(const QString& name, Function function);
    bool has(const QString& name) const { return functions_.contains(name); }
    // Runs the function; an invalid QVariant when no module added one by that name.
    QVariant call(const QString& name, WindowHost& host, const QVariantMap& arguments = {}) const;
    void clear() { functions_.clear(); }

private:
    QHash<QString, Function> functions_;
};

// The program's list.
EntryFunctions& Entries();

} // namespace quorvane::core
