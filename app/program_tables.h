#pragma once

namespace quorvane::core
{
class Schema;
}

namespace quorvane::app
{

// Declares every module's tables, as SetUpProgram does, without the windows: for a program
// that keeps the same databases but shows nothing (the data service), so that it is built
// without the window libraries.
void DeclareProgramTables(core::Schema& schema);

} // namespace quorvane::app
