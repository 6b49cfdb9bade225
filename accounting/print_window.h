#pragma once

#include "core/values/bilingual_text.h"

class QWidget;

namespace quorvane::accounting
{

// Prints the picture of a window on the program's printer; without an installed printer it
// goes to a PDF file in the user's report folder of that kind. A printer that fails says
// nothing.
void PrintWindowImage(QWidget& window, const core::BilingualText& reportFolder);

} // namespace quorvane::accounting
