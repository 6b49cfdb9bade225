#pragma once

#include <functional>

namespace quorvane::core
{

// Module windows cannot reach the main window's menu; the frame hands over how to apply the
// session's rights to it, and a window that changed the signed-in user's rights calls
// ReapplyMenuPermissions. Nothing happens while no frame has set it.
void SetMenuPermissionsHook(std::function<void()> hook);
void ReapplyMenuPermissions();

} // namespace quorvane::core
