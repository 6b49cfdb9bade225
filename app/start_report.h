#pragma once

#include <QStringList>
#include <optional>

namespace quorvane::core
{
class MDIForm1;
}

namespace quorvane::app
{

// What a start-up check asks for on the command line (scripts and benchmarks, not users):
//   --first-paint-exit  end the program as soon as its main window is painted;
//   --start-check       also wait (at most a minute) until the start page has its page, then end.
// Either prints what was shown on standard output.
enum class StartReport { None, FirstPaint, StartPage };
StartReport StartReportAsked(const QStringList& arguments);

// Watches the start-up of the main window; lets the heavy libraries load after its first paint
// and, for a check, reports and ends the program.
void WatchStartUp(core::MDIForm1& window, StartReport report);
// The program's exit code when a check has already ended it (before its event loop ran).
std::optional<int> StartReportEnded();

} // namespace quorvane::app
