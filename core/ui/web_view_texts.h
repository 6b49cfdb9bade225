#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::core::web_view_texts
{

// Shown in place of a page where the web engine cannot start.
extern const BilingualText kEngineUnavailable;

} // namespace quorvane::core::web_view_texts
