#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::admin::branch_chooser
{

// The texts of FormSuccursale: its caption follows the session's language, its button keeps
// "OK".
extern const core::BilingualText kCaption;
extern const core::BilingualText kChooseBranch;

} // namespace quorvane::admin::branch_chooser
