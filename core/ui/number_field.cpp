#include "core/ui/number_field.h"

#include "core/values/messages.h"
#include "core/values/money.h"
#include "core/values/typed_number.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace quorvane::core
{

bool KeepHeldNumber(QLineEdit* field, bool held)
{
    if (held || !field)
        return true;
    ShowMessage(MsgNumberTooLarge(), MsgIcon::Critical, MsgButtons::Ok,
                QString::fromLatin1(kSoundExclamation));
    // Queued: the focus is still moving away while the field is being left.
    QPointer<QLineEdit> guard(field);
    QTimer::singleShot(0, field, [guard] {
        if (!guard)
            return;
        guard->setFocus();
        guard->selectAll();
    });
    return false;
}

bool KeepHeldAmount(QLineEdit* field)
{
    return KeepHeldNumber(field, !field || Money::fromTyped(field->text()).has_value());
}

} // namespace quorvane::core
