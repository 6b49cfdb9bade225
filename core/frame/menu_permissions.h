#pragma once

namespace quorvane::core
{

class WindowHost;
struct SessionState;

// Turns the session's UserPermissions, UserActivityCategories and BranchContactType into the
// rights flags and the main menu. Reads no database, shows nothing, never fails; entries it
// does not name keep their state.
void ApplyMenuPermissions(WindowHost& main, SessionState& session);

} // namespace quorvane::core
