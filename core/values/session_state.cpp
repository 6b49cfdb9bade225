#include "core/values/session_state.h"

namespace quorvane::core
{

SessionState& Session()
{
    static SessionState state;
    return state;
}

void ResetSession()
{
    Session() = SessionState();
}

} // namespace quorvane::core
