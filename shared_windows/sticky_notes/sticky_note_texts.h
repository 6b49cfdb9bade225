/*
 * StickyNoteLogic chooses among these titles by kind, while the StickyNote window takes the save
 * caption directly.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::shared_windows::sticky_note_texts
{

extern const core::BilingualText kChequeTitle;
extern const core::BilingualText kInvoiceTitle;
extern const core::BilingualText kTimeSheetTitle;
extern const core::BilingualText kSaveCaption;

} // namespace quorvane::shared_windows::sticky_note_texts
