#pragma once

#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace quorvane::core
{
class WindowHost;
}

namespace quorvane::shared_windows
{

// Where a day picked in the date picker goes: for each CurrentWindowName, what that window
// does with the date ("yyyy-mm-dd"). Modules add a route for each window that takes picked
// dates, in their RegisterModule, as the window is built.
using DateRoute = std::function<void(core::WindowHost& host, const QString& date)>;

class DateRoutes
{
public:
    // An empty route takes the name off.
    void add(const QString& currentWindowName, DateRoute route);
    bool has(const QString& currentWindowName) const { return routes_.contains(currentWindowName); }
    // Hands the date to the route of that name; false when none is registered.
    bool push(core::WindowHost& host, const QString& currentWindowName, const QString& date) const;
    void clear() { routes_.clear(); }

private:
    QHash<QString, DateRoute> routes_;
};

// The program's routes.
DateRoutes& DatePickerRoutes();

// A date field and the label that designates it: the label turns red when the user clicks it.
struct DateFieldMark {
    QString label;
    QString field;
};

// Writes the date into one field of the loaded window (its text replaced, so that a watching
// window marks it changed); when visibleFrame is given, only while that frame is visible.
DateRoute DateIntoField(const QString& window, const QString& field,
                        const QString& visibleFrame = QString());
// Writes the date into each field whose label is red, then turns every label of the group
// black; when visibleFrame is given, only while that frame is visible.
DateRoute DateIntoMarkedFields(const QString& window, const QVector<DateFieldMark>& marks,
                               const QString& visibleFrame = QString());

// A label that designates the field to receive a picked date is red.
bool IsMarkedRed(const QWidget* label);
void SetMarkedRed(QWidget* label, bool red);

} // namespace quorvane::shared_windows
