#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::activities
{

// The messages of ActivityForm and of its new-activity dialog, in both languages.
enum class ActivityText {
    CaptionPrefix,
    TabDetails,
    TabTime,
    ExpenseTooltip,
    TimeGridTooltip,
    AllClients,
    TimeTabWaits,
    // The time side's all-activities option, named after the list's filter
    ScopeSelectedGroupsAlready,
    ScopeSelectedGroups,
    ScopeGroupPrefix,
    ScopeAllActivities,
    ScopeForPrefix,
    // The new-activity dialog
    NewCaption,
    NewTitle,
    NewNumberLabel,
    NewHint,
    NewAccept,
    NewCancel,
    // Messages
    MsgNameMissing,
    MsgTypeMissing,
    MsgTypeBlanks,
    MsgSaveFailed,
    MsgRetireQuestion,
    MsgRetireFailed,
    MsgRetireHasTime,
    MsgNumberExists,
    MsgNumberFormer,
    MsgNumberUnchecked,
    MsgNumberMissing,
    MsgNumberInvalid,
    MsgShowContactFirst,
    MsgSelectContact,
};

const core::BilingualText& ActivityTexts(ActivityText id);
// In the session's language.
QString ActivityFormText(ActivityText id);

// The caption of a control of the window by its object name (for an array member, the name
// followed by its index in brackets: "lblTaux(0)"); null texts for a name without caption.
const core::BilingualText& ActivityCaption(const QString& controlName);

} // namespace quorvane::activities
