/*
 * Names each text by an id that is looked up in a table; an id added here needs an entry there, or
 * fetching it throws.
 */
#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::timesheets
{

// The texts of FormReleveTemps, in both languages.
enum class ReleveText {
    CaptionFor,
    ShowSummaryOf,
    Vacation,
    SickTime,
    Training,
    OverTime,
    Report,
    GridTip,
    WeekOf,
    ApprovedBy,
    ApprovedOn,
    AuthorizedBy,
    AuthorizedOn,
    AllottedTime,
    PlannedTime,
    TimeTakenBack,
    HoursTaken,
    OverTimeWorked,
    Totals,
    Available,
    OverPlan,
    // Joined by adjustCaption with one of the next three, chosen by bank.
    ApproveThis,
    AllottedWords,
    PlannedWords,
    TakenBackWords,
    EffectiveDate,
    Hours,
    EnterEffectiveDate,
    EnterAdjustment,
    AdjustmentFailed,
    AdjustmentNotAllowed,
    ReportOf,
    ReportFor,
};

QString ReleveTextOf(ReleveText id);
core::BilingualText ReleveBilingual(ReleveText id);

} // namespace quorvane::timesheets
