#pragma once

#include "core/values/bilingual_text.h"

#include <array>

namespace quorvane::core::start_page
{

// The start page's texts.
// The tips of the eight toolbar buttons, in button order.
const std::array<BilingualText, 8>& ToolbarTips();
// The caption of the pop-up box, the same in both languages.
extern const QString kNoPopUpsCaption;
// The tip of the go-to button while an address is typed, around the address (this French form
// in both languages).
extern const QString kGoToTipBefore;
extern const QString kGoToTipAfter;

} // namespace quorvane::core::start_page
