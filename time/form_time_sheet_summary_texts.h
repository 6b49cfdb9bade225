/*
 * Names the texts of the time sheet summary by id, so that callers ask for a wording without
 * holding either language.
 */
#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::timesheets
{

// The texts of FormTimeSheetSummary, in both languages.
enum class SummaryText {
    // The ids are map keys, so their order carries no meaning, but each needs its entry in the
    // table.
    Caption,
    ListToApprove,
    ListToAuthorize,
    ListSigned,
    ListApproved,
    ListAuthorized,
    EmployeePrefix,
    GridTip,
    Line,
    ApproveWord,
    AuthorizeWord,
    TailAll,
    TailSelections,
    QuestionStart,
    QuestionCheques,
    QuestionCheque,
    QuestionChequesPlural,
    QuestionTotal,
    QuestionEnd,
    PleaseWait,
    Approval,
    Authorization,
    InProgressOf,
    ForTheWeekOf,
    AndCheque,
    AndChequeEnd,
    NoBankAccount,
    ChequesNotWritten,
    ActionFailed,
    RoleEnded,
};

QString SummaryTextOf(SummaryText id);
core::BilingualText SummaryBilingual(SummaryText id);

} // namespace quorvane::timesheets
