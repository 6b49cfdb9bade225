#pragma once

#include "core/values/bilingual_text.h"

#include <array>

namespace quorvane::shared_windows::savoir_form_texts
{

// The title before an opener sets its own ("%1": the team code).
extern const core::BilingualText kTitle;
// Tooltips of the toolbar buttons 0 to 5: back, next, stop, reload, print, Excel.
extern const std::array<core::BilingualText, 6> kToolbarTips;

} // namespace quorvane::shared_windows::savoir_form_texts
