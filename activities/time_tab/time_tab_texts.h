#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::activities
{

// The texts of the activity window's time tab, in both languages.
enum class TimeTabText {
    Lines,
    ScheduledTimePrefix,
    ScheduledLabel,
    NoOvertime,
    Everybody,
    CheckInvoiceOrReference,
    NoTimeSelected,
    ConfirmBilling,
    BillingFailed,
    ListingFailed,
    ReportFolderFailed,
    ColumnChoiceTooltip,
    NameClickTooltip,
};

core::BilingualText TimeTabTexts(TimeTabText text);

} // namespace quorvane::activities
