/*
 * Keeps one callback in a function-local static, built on first use, and runs it on request when
 * it is set.
 */
#include "core/ui/menu_permissions_hook.h"

namespace quorvane::core
{

namespace
{
std::function<void()>& hook()
{
    static std::function<void()> h;
    return h;
}
} // namespace

void SetMenuPermissionsHook(std::function<void()> h)
{
    hook() = std::move(h);
}

void ReapplyMenuPermissions()
{
    if (hook())
        hook()();
}

} // namespace quorvane::core
