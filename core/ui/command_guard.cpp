/*
 * Runs a command and turns its failures into a false result, a lack of memory being told apart
 * from the rest.
 */
#include "core/ui/command_guard.h"

#include "core/values/messages.h"
#include "core/values/session_state.h"

#include <new>

namespace quorvane::core
{

bool GuardCommand(const std::function<void()>& command, const std::function<void()>& onOtherFailure)
{
    try {
        command();
        return true;
    } catch (const ProgramEnded&) {
        // Must stay ahead of the catch-all, which would swallow the program's ending.
        throw;
    } catch (const std::bad_alloc&) {
        ShowMessage(Session().MsgOutOfMemory, MsgIcon::Critical);
    } catch (...) {
        if (onOtherFailure)
            onOtherFailure();
    }
    return false;
}

} // namespace quorvane::core
