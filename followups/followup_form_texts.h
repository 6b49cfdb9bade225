/*
 * Gives each text of the follow-up window an id, so that callers name a text and leave its wording
 * and language to two functions. FollowUpTexts returns the bilingual pair of an id, and Tr returns
 * a single string in the session's language. The ids follow the window's frames, from list to
 * history to messages.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::followups
{

// The texts of FollowUpForm, in both languages.
enum class FollowUpText {
    CaptionFor,
    NewTopicCaption,
    // List frame
    ShowDetails,
    ShowAll,
    AddTopic,
    ListReport,
    IncludeClosed,
    SelectMode,
    AllWords,
    AnyWord,
    Refresh,
    AlertMe,
    ExcludeFuture,
    ContactOnlyTipChecked,
    ContactOnlyTipUnchecked,
    EmailTip,
    EmailAddressTip,
    // Grid captions
    ColDue,
    ColLast,
    ColReferred,
    ColCode,
    ColSubject,
    ColText,
    By,
    // History frame
    ReferredLabel,
    DueCheck,
    DueLabel0,
    DueLabel,
    CodeLabel,
    SubjectLabel,
    Contact,
    MyFollowUps,
    MyTopics,
    ShowMyFollowUps,
    Topics,
    Cancel,
    Refer,
    TopicReport,
    FicheTip,
    ChercherTip,
    SubjectTip,
    StatusTip,
    TicketStatusTip,
    DueTip,
    ClosedTip,
    ReferralTip,
    ReferredToTip,
    SaveTip,
    ReferThisTo,
    ReportTip,
    FirstFollowUp,
    FollowUpsCount,
    ListOfLast,
    ListOfLastAbout,
    WrittenBy,
    WrittenOn,
    // Messages
    NoUser,
    InvalidDueDate,
    NoMessage,
    NoCode,
    NoSubject,
    SaveFailed,
    NoticeFailed,
    EmailTitle,
    EmailPrompt,
    TicketSummaryQuestion,
};

// Takes no session: the answer holds both languages, where Tr has already settled on one.
core::BilingualText FollowUpTexts(FollowUpText id);
// The text in the session's language.
QString Tr(FollowUpText id);

} // namespace quorvane::followups
