/*
 * Keeps a table of functions keyed by window name and hands a picked date to the one registered
 * for the current window. DateIntoField and DateIntoMarkedFields build such functions, which look
 * up the window and its widgets by name each time they run. A missing window, or a condition frame
 * that is missing or hidden, means nothing is written. The red text of a label is itself the
 * stored mark, so the choice of fields has no other state.
 */
#include "shared_windows/calendar/date_routes.h"

#include "core/ui/window_host.h"

#include <QColor>
#include <QPalette>
#include <QVariant>
#include <QWidget>

namespace quorvane::shared_windows
{

void DateRoutes::add(const QString& currentWindowName, DateRoute route)
{
    if (route)
        routes_.insert(currentWindowName, std::move(route));
    else
        routes_.remove(currentWindowName);
}

bool DateRoutes::push(core::WindowHost& host, const QString& currentWindowName,
                      const QString& date) const
{
    // An unknown name yields an empty function. The local copy also stays valid if the route
    // changes the table while it runs.
    const DateRoute route = routes_.value(currentWindowName);
    if (!route)
        return false;
    route(host, date);
    return true;
}

DateRoutes& DatePickerRoutes()
{
    static DateRoutes routes;
    return routes;
}

bool IsMarkedRed(const QWidget* label)
{
    return label && label->palette().color(QPalette::WindowText) == QColor(Qt::red);
}

void SetMarkedRed(QWidget* label, bool red)
{
    if (!label)
        return;
    // Sets the colour for every palette group, so a disabled label still reads as red.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QColor(Qt::black));
    label->setPalette(p);
}

namespace
{

// The loaded window, when the frame of the condition (if any) is visible in it.
QWidget* targetWindow(core::WindowHost& host, const QString& window, const QString& visibleFrame)
{
    QWidget* w = host.FindChildWindow(window);
    if (!w || visibleFrame.isEmpty())
        return w;
    auto* frame = w->findChild<QWidget*>(visibleFrame);
    // Visibility is judged relative to the window, so a frame on a hidden window still counts if
    // it is not hidden itself.
    return frame && frame->isVisibleTo(w) ? w : nullptr;
}

void writeDate(QWidget* window, const QString& field, const QString& date)
{
    if (auto* w = window->findChild<QWidget*>(field))
        w->setProperty("text", date);
}

} // namespace

DateRoute DateIntoField(const QString& window, const QString& field, const QString& visibleFrame)
{
    return [=](core::WindowHost& host, const QString& date) {
        if (QWidget* w = targetWindow(host, window, visibleFrame))
            writeDate(w, field, date);
    };
}

DateRoute DateIntoMarkedFields(const QString& window, const QVector<DateFieldMark>& marks,
                               const QString& visibleFrame)
{
    return [=](core::WindowHost& host, const QString& date) {
        QWidget* w = targetWindow(host, window, visibleFrame);
        if (!w)
            return;
        for (const DateFieldMark& m : marks) {
            if (IsMarkedRed(w->findChild<QWidget*>(m.label)))
                writeDate(w, m.field, date);
        }
        // Cleared in a second pass: if two marks share a label, clearing inside the first loop
        // would leave the second field unwritten.
        for (const DateFieldMark& m : marks)
            SetMarkedRed(w->findChild<QWidget*>(m.label), false);
    };
}

} // namespace quorvane::shared_windows
