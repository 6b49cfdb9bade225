#pragma once

#include <functional>

class QWidget;

namespace quorvane::core
{

// Calls then once, after window (or a widget inside it) has been painted for the first time
// and the pixels have gone to the screen; never when the window is destroyed before.
void WhenFirstPainted(QWidget* window, std::function<void()> then);

} // namespace quorvane::core
