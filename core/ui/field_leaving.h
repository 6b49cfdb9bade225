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

// Whether the field goes with its window rather than being left: the program quitting, or the
// window holding it (a window of its own or one of the client area) closing, hidden or being
// destroyed. Nothing is refused then, and no message may open over a window that is going.
bool FieldGoesWithWindow(const QObject* field);

// Tells the refusal of a field (left, or Enter pressed in it) with the critical icon, then puts
// the focus back in it with its text selected once the focus has finished moving. One key gives
// one refusal: while one is under way (its message open, the focus not yet back), another field
// refused or left is refused with it and not told again. Nothing is told for a field going with
// its window. Returns false when it was not told.
bool RefuseField(QWidget* field, const QString& message, const QString& sound = QString());
// RefuseField for a field a person can reach (shown and enabled); for any other, the message
// alone.
void RefuseOrTell(QWidget* field, const QString& message);
// Whether a field's refusal was just told and its focus is yet to come back: a field's leaving
// steps, and a command pressed by the same click that left the field, wait for it.
bool FieldRefusalPending();

} // namespace quorvane::core
