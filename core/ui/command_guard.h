#pragma once

#include <functional>

namespace quorvane::core
{

// Runs a menu command or a window command the way every command runs: the program's ending
// goes through, a lack of memory shows the session's out-of-memory message, and any other
// failure runs onOtherFailure (nothing when it is empty) instead of escaping into Qt's event
// loop. True when the command ran to its end.
bool GuardCommand(const std::function<void()>& command,
                  const std::function<void()>& onOtherFailure = {});

} // namespace quorvane::core
