/*
 * Decides whether a number box may be left: the checks join what ReadTypedNumber makes of the text
 * with whether the box's kind can hold the value, and a refusal goes through RefuseField. The
 * watch runs the same checks from an event filter on the box. The change test goes by value where
 * both texts can be held, and by text otherwise.
 */
#include "core/ui/number_field.h"

#include "core/ui/field_leaving.h"
#include "core/values/messages.h"
#include "core/values/money.h"
#include "core/values/typed_number.h"

#include <QEvent>
#include <QLineEdit>

namespace quorvane::core
{

namespace
{

// Refuses the leaving of a watched box that KeepHeldAmount or KeepHeldDecimal refuses.
class NumberBoxWatch : public QObject
{
public:
    NumberBoxWatch(QLineEdit* box, NumberBox kind) : QObject(box), box_(box), kind_(kind) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != box_ || !LeavesField(event) || FieldGoesWithWindow(watched) ||
            box_->isReadOnly() || !box_->isEnabled())
            return false;
        const bool kept = kind_ == NumberBox::Amount ? KeepHeldAmount(box_) : KeepHeldDecimal(box_);
        // True ends the event here, so filters installed before this one and the box itself do not
        // see a refused leaving.
        return !kept;
    }

private:
    QLineEdit* box_;
    NumberBox kind_;
};

} // namespace

bool KeepHeldNumber(QLineEdit* field, bool held)
{
    if (!field)
        return true;
    const bool whole = ReadTypedNumber(field->text()).whole;
    if (held && whole)
        return true;
    // A whole number that was not held is reported as too large; any other text is quoted back.
    RefuseField(field, whole ? MsgNumberTooLarge() : MsgNotANumber(field->text()),
                QString::fromLatin1(kSoundExclamation));
    return false;
}

bool KeepHeldLine(QLineEdit* field, bool held, const QList<QLineEdit*>& line)
{
    if (!field || (held && ReadTypedNumber(field->text()).whole))
        return true;
    // With 12 in this box and 3x in another, the other box is refused. When this box itself is
    // unreadable, it is the one refused below.
    if (ReadTypedNumber(field->text()).whole) {
        for (QLineEdit* other : line) {
            if (other && other != field && !ReadTypedNumber(other->text()).whole) {
                RefuseField(other, MsgNotANumber(other->text()),
                            QString::fromLatin1(kSoundExclamation));
                return false;
            }
        }
    }
    return KeepHeldNumber(field, held);
}

bool NumberBoxHolds(const QString& text, NumberBox kind)
{
    return kind == NumberBox::Amount ? Money::fromTyped(text).has_value() : DecimalTextHeld(text);
}

bool NumberBoxChanged(const QString& text, const QString& saved, NumberBox kind)
{
    // The dereferences below rely on this check having passed for both texts.
    if (!NumberBoxHolds(text, kind) || !NumberBoxHolds(saved, kind))
        return text != saved;
    if (kind == NumberBox::Amount)
        return *Money::fromTyped(text) != *Money::fromTyped(saved);
    return *TypedMillionths(text) != *TypedMillionths(saved);
}

bool KeepHeldAmount(QLineEdit* field)
{
    // A null field counts as held without its text being read, and KeepHeldNumber then lets it
    // pass.
    return KeepHeldNumber(field, !field || NumberBoxHolds(field->text(), NumberBox::Amount));
}

bool KeepHeldDecimal(QLineEdit* field)
{
    return KeepHeldNumber(field, !field || NumberBoxHolds(field->text(), NumberBox::Decimal));
}

void WatchNumberBox(QLineEdit* box, NumberBox kind)
{
    FieldGoesWithWindow(box); // starts watching windows close
    // The box is the filter's parent, so the filter is deleted with it.
    if (box)
        box->installEventFilter(new NumberBoxWatch(box, kind));
}

} // namespace quorvane::core
