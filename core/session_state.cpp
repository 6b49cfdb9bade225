/*
 * Holds the one session of the process, created on first use and reset in place.
 */
#include "session_state.h"

#include "data_server.h"

namespace quorvane::core {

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
