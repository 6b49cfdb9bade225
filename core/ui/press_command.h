#pragma once

#include <QString>

class QWidget;

namespace quorvane::core
{

// Presses a window's command (a button by its object name), as a click would: its handler runs
// at once. False when the window has no such enabled button.
bool PressCommand(QWidget* window, const QString& command);

} // namespace quorvane::core
