/*
 * Lets callers name a text by id, with the wording in both languages kept in one table behind the
 * two functions.
 */
#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::timesheets
{

// The texts of GesTempsForm, in both languages.
enum class GesTempsText {
    NotAuthorizedToView,
    ClickADateDay,
    ClickADateWeek,
    OverADay,
    DurationMissing,
    ActivityMissing,
    StartIncomplete,
    NotAuthorizedForActivity,
    SignedNoticeStart,
    SignedNoticeAt,
    SignedNoticeEnd,
    SignQuestion,
    ApproveQuestion,
    AuthorizeQuestion,
    ChequeClause,
    ChequeClauseEnd,
    SignedOn,
    ApprovedOn,
    RevisionRequestedOn,
    RefusedOn,
    AuthorizedOn,
    SaveFailed,
    WeekSignedMeanwhile,
    SheetChanged,
    CallFailed,
    DayCaption,
    DayCaptionFor,
    DayCaptionOn,
    WeekCaption,
    WeekCaptionFrom,
    WeekCaptionTo,
    MonthCaptionFor,
    TotalsByDayQuestion,
};

// A new enumerator also needs its row in that table; without one it compiles and both functions
// give back empty text.
QString GesTempsTextOf(GesTempsText id);
core::BilingualText GesTempsBilingual(GesTempsText id);

} // namespace quorvane::timesheets
