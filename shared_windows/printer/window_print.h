#pragma once

#include "core/values/bilingual_text.h"

class QWidget;

namespace quorvane::shared_windows
{

// Prints an image of the window as it stands on the screen, scaled to the page, on the
// program's printer. Without an installed printer (or while the program prints to files) the
// image goes to a PDF file "<team> - PrtScr" of its own in the user's report folder of that kind.
// Printing errors are not reported: the command is a convenience that shows nothing when it
// fails.
void PrintWindowImage(QWidget& window, const core::BilingualText& reportFolder);

} // namespace quorvane::shared_windows
