#pragma once

#include "core/values/bilingual_text.h"

#include <array>

namespace quorvane::shared_windows::form_calendar_texts
{

// The weekday letters over the columns, Sunday first.
extern const std::array<core::BilingualText, 7> kDayLetters;
// Month labels ("-01   Janvier") for a session whose month names are not set yet.
extern const std::array<core::BilingualText, 12> kMonthLabels;
// The last item of the month list, in French in both languages ("%1": its year).
extern const QString kLastItemMonth;

} // namespace quorvane::shared_windows::form_calendar_texts
