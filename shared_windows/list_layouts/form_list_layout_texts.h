#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::shared_windows::form_list_layout_texts
{

// Captions of the four layout windows (their window titles are in the family table).
extern const core::BilingualText kColumnsLabel;
extern const core::BilingualText kListHeading;
extern const core::BilingualText kNameLabel;
extern const core::BilingualText kCommentsLabel;
extern const core::BilingualText kPrivate;
extern const core::BilingualText kAdd;
extern const core::BilingualText kModify;
extern const core::BilingualText kReset;
// The save button before the first activation gives it its mode.
extern const core::BilingualText kSaveDesign;

// Messages.
extern const core::BilingualText kNameRequired;
extern const core::BilingualText kSaveFailed;

} // namespace quorvane::shared_windows::form_list_layout_texts
