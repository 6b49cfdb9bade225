#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::admin::set_role
{

// The texts of FormSetRole, in both languages.
extern const core::BilingualText kCaption;
extern const core::BilingualText kHeading;
extern const core::BilingualText kHeadReplace;
extern const core::BilingualText kHeadStart;
extern const core::BilingualText kHeadEnd;
extern const core::BilingualText kSetRole;
extern const core::BilingualText kCancel;
extern const core::BilingualText kPrompt;
extern const core::BilingualText kNobody;
extern const core::BilingualText kCloseSchedule;
extern const core::BilingualText kNoLongerInForce;
// The main window's caption mark, around the delegator's name.
extern const core::BilingualText kCaptionBefore;
extern const core::BilingualText kCaptionAfter;

} // namespace quorvane::admin::set_role
