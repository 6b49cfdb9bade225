#pragma once

namespace quorvane::app
{

// Declares every module's tables and wires the modules into the frame's hooks. Called once
// by main and by the program-level tests before anything else.
void SetUpProgram();

} // namespace quorvane::app
