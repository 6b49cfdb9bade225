#pragma once

namespace quorvane::core
{
class MDIForm1;
}

namespace quorvane::app
{

// Declares every module's tables and wires the modules into the frame's hooks. Called once
// by main and by the program-level tests before anything else.
void SetUpProgram();
// Lets module windows re-apply the session's rights to this main window's menu.
void ConnectMenuPermissions(core::MDIForm1& main);

} // namespace quorvane::app
