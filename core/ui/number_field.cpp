#include "core/ui/number_field.h"

#include "core/values/messages.h"
#include "core/values/money.h"
#include "core/values/typed_number.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace quorvane::core
{

namespace
{

// The field whose refusal is being told or whose focus is yet to come back to it.
QPointer<QLineEdit>& refusing()
{
    static QPointer<QLineEdit> field;
    return field;
}

} // namespace

bool KeepHeldNumber(QLineEdit* field, bool held)
{
    if (held || !field)
        return true;
    // Another field left while the refusal is under way (the message opening, the focus coming
    // back) is refused with it, not told again.
    if (refusing())
        return false;
    refusing() = field;
    ShowMessage(MsgNumberTooLarge(), MsgIcon::Critical, MsgButtons::Ok,
                QString::fromLatin1(kSoundExclamation));
    // Queued: the focus is still moving away while the field is being left.
    QPointer<QLineEdit> guard(field);
    QTimer::singleShot(0, field, [guard] {
        if (guard) {
            guard->setFocus();
            guard->selectAll();
        }
        refusing() = nullptr;
    });
    return false;
}

bool KeepHeldAmount(QLineEdit* field)
{
    return KeepHeldNumber(field, !field || Money::fromTyped(field->text()).has_value());
}

bool NumberRefusalPending()
{
    return !refusing().isNull();
}

} // namespace quorvane::core
