#include "core/ui/field_leaving.h"

#include "core/values/messages.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quorvane::core
{

namespace
{

// The field whose refusal is being told or whose focus is yet to come back to it.
QPointer<QWidget>& refusing()
{
    static QPointer<QWidget> field;
    return field;
}

bool& quitting()
{
    static bool flag = false;
    return flag;
}

// The window whose closing is being handled: its fields are not left but go with it.
QPointer<QObject>& closing()
{
    static QPointer<QObject> window;
    return window;
}

// Marks a window for the length of its close event (the focus leaves its fields while the
// event is handled, before the window is hidden).
class ClosingWatch : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && watched->isWidgetType()) {
            closing() = watched;
            QTimer::singleShot(0, this, [] { closing() = nullptr; });
        }
        return false;
    }
};

// The program's end and the closing of windows are watched from the first field met on.
void watchGoing()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { quitting() = true; });
    qApp->installEventFilter(new ClosingWatch);
}

} // namespace

bool FieldGoesWithWindow(const QObject* field)
{
    watchGoing();
    if (quitting() || QCoreApplication::closingDown())
        return true;
    // A field being destroyed (with its window's children) has lost its own class already: its
    // meta-object is the plain widget's, which no field is.
    const auto* widget = qobject_cast<const QWidget*>(field);
    if (!widget || (field->metaObject() == &QWidget::staticMetaObject && field->isWidgetType()))
        return true;
    // A window closed (or hidden) after it was shown; one never shown is not going anywhere.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == closing())
            return true;
        if ((w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)) && w->isHidden() &&
            w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return true;
    }
    return false;
}

bool LeavesField(const QEvent* event)
{
    watchGoing();
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool RefuseField(QWidget* field, const QString& message, const QString& sound)
{
    if (!field || refusing() || FieldGoesWithWindow(field))
        return false;
    refusing() = field;
    ShowMessage(message, MsgIcon::Critical, MsgButtons::Ok, sound);
    // Queued: the focus may still be moving away while the field is being left.
    QPointer<QWidget> guard(field);
    QTimer::singleShot(0, field, [guard] {
        if (guard) {
            guard->setFocus();
            if (auto* edit = qobject_cast<QLineEdit*>(guard.data()))
                edit->selectAll();
        }
        refusing() = nullptr;
    });
    return true;
}

void RefuseOrTell(QWidget* field, const QString& message)
{
    if (field && field->isVisible() && field->isEnabled())
        RefuseField(field, message);
    else
        ShowMessage(message, MsgIcon::Critical);
}

bool FieldRefusalPending()
{
    return !refusing().isNull();
}

} // namespace quorvane::core
