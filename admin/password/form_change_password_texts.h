/*
 * Declares the texts that Form_Language puts on the window; their wording is defined in the
 * matching source file, so rewording one leaves this header unchanged.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::admin::change_password
{

// The texts of FormChangePassword, in both languages.
extern const core::BilingualText kCaption;
extern const core::BilingualText kIntro;
extern const core::BilingualText kEnterCurrent;
extern const core::BilingualText kThenClick;
extern const core::BilingualText kValidate;
extern const core::BilingualText kEnterNew;
extern const core::BilingualText kEnterNewAgain;
extern const core::BilingualText kChange;

} // namespace quorvane::admin::change_password
