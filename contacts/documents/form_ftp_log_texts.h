#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::contacts
{

// The texts of the transfer log window, in both languages.
struct FormFTPlogTexts {
    static const core::BilingualText kCaptionHead;
    static const core::BilingualText kReport;
    static const core::BilingualText kGridTip;
    static const core::BilingualText kDateTime;
    static const core::BilingualText kDoneBy;
    static const core::BilingualText kOperation;
    static const core::BilingualText kFileName;
    static const core::BilingualText kUpload;   // "Upload" shown in French
    static const core::BilingualText kDownload; // "Download" shown in French
};

} // namespace quorvane::contacts
