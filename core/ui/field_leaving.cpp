#include "core/ui/field_leaving.h"

#include <QFocusEvent>

namespace quorvane::core
{

bool LeavesField(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace quorvane::core
