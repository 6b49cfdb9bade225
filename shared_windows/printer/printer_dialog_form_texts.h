#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::shared_windows::printer_dialog_texts
{

extern const core::BilingualText kTitle;
extern const core::BilingualText kFrame;
extern const core::BilingualText kName;
extern const core::BilingualText kStatus;
extern const core::BilingualText kWhere;
extern const core::BilingualText kProperties;
extern const core::BilingualText kCancel;
extern const core::BilingualText kOk;
extern const core::BilingualText kPdfFileButton;
// lblStatus before a printer is picked (no English tag: empty in English).
extern const core::BilingualText kStatusAtLoading;
extern const QString kDefaultReady;
extern const QString kReady;
extern const QString kFailOpening;
extern const QString kPropertiesTitle;
// The list's entry that prints to a PDF file, and the message when no printer is installed
// (%1: the PDF file's path).
extern const core::BilingualText kPdfEntry;
extern const core::BilingualText kNoPrinter;

} // namespace quorvane::shared_windows::printer_dialog_texts
