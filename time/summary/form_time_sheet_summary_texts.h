#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::timesheets
{

// The texts of FormTimeSheetSummary, in both languages.
enum class SummaryText {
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
    SelectColumns,
    Report,
    MultipleSelection,
    ListTypeLabel,
    WeeksLabel,
    StartDateLabel,
    ColumnsTip,
    NameTip,
    ReportApproveTitle,
    ReportAuthorizeTitle,
    ReportListTitle,
    ReportFor,
    ReportWeeksBeginning,
};

QString SummaryTextOf(SummaryText id);
// The caption of summary column 0 to 43.
core::BilingualText SummaryColumnCaption(int column);
// "signé seulement", which a signed week not yet approved holds, reads "signed only" in
// English; any other text stays as stored.
QString SignedOnlyText(const QString& stored);
core::BilingualText SummaryBilingual(SummaryText id);

} // namespace quorvane::timesheets
