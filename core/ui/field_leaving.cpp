#include "core/ui/field_leaving.h"

#include "core/values/messages.h"

#include <QFocusEvent>
#include <QLineEdit>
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

} // namespace

bool LeavesField(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool RefuseField(QWidget* field, const QString& message, const QString& sound)
{
    if (!field || refusing())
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

bool FieldRefusalPending()
{
    return !refusing().isNull();
}

} // namespace quorvane::core
