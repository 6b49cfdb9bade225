#pragma once

class QEvent;

namespace quorvane::core
{

// A focus-out that leaves the field for another control of the program. The focus that goes
// with its window (a message box opening over it, another program brought to the front, a
// popup) leaves no field: a field's leaving check must not run again under its own message.
bool LeavesField(const QEvent* event);

} // namespace quorvane::core
