#pragma once

#include <QString>

class QEvent;
class QWidget;

namespace quorvane::core
{

// A focus-out that leaves the field for another control of the program. The focus that goes
// with its window (a message box opening over it, another program brought to the front, a
// popup) leaves no field: a field's leaving check must not run again under its own message.
bool LeavesField(const QEvent* event);

// Tells the refusal of a field (left, or Enter pressed in it) with the critical icon, then puts
// the focus back in it with its text selected once the focus has finished moving. One key gives
// one refusal: while one is under way (its message open, the focus not yet back), another field
// refused or left is refused with it and not told again. Returns false when it was not told.
bool RefuseField(QWidget* field, const QString& message, const QString& sound = QString());
// Whether a field's refusal was just told and its focus is yet to come back: a field's leaving
// steps, and a command pressed by the same click that left the field, wait for it.
bool FieldRefusalPending();

} // namespace quorvane::core
