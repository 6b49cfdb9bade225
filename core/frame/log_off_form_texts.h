#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::core::log_off
{

// The log-off dialog's texts: the French design, the English from the tags.
extern const QString kTitle; // the same in both languages
extern const BilingualText kQuestion;
extern const BilingualText kYes;
extern const BilingualText kNo;

} // namespace quorvane::core::log_off
