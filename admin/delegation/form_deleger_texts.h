#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::admin::delegation
{

// The texts of FormDeleger, in both languages.
extern const core::BilingualText kCaption;
extern const core::BilingualText kHeading;
extern const core::BilingualText kHeadDelegate;
extern const core::BilingualText kHeadStart;
extern const core::BilingualText kHeadEnd;
extern const core::BilingualText kSave;
extern const core::BilingualText kCancel;
extern const core::BilingualText kPrompt;
extern const core::BilingualText kNoCandidates;
// Around the chosen delegate's name.
extern const core::BilingualText kMsgDatesBefore;
extern const core::BilingualText kMsgDatesAfter;

} // namespace quorvane::admin::delegation
