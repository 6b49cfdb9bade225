#pragma once

#include "core/values/bilingual_text.h"

#include <QString>

namespace quorvane::contacts
{

// The messages of the document commands and of the transfer log, in both languages.
struct DocumentTexts {
    static const core::BilingualText kNoServer;
    static const core::BilingualText kConnectionError;
    static const core::BilingualText kCannotCreate;
    static const core::BilingualText kTransmissionError;
    static const core::BilingualText kNotYetSent;
    static const core::BilingualText kNotFound;
    static const core::BilingualText kNameChanged;
    static const core::BilingualText kExamineFirst;
    static const core::BilingualText kFileFilter;
    static const core::BilingualText kFileDialogTitle;
    // Our own: the share copy failed, the version query failed, the arrived file was not whole,
    // the desktop could not open the file, and no version name was free.
    static const core::BilingualText kCopyFailed;
    static const core::BilingualText kVersionQueryFailed;
    static const core::BilingualText kSizeMismatch;
    static const core::BilingualText kOpenFailed;
    // A received file that no program opened: where it lies, %1.
    static const core::BilingualText kReceivedNotOpened;
    static const core::BilingualText kNoFreeName;
    static const core::BilingualText kWorkFolderFailed;
    static const core::BilingualText kNoAddRight;
    // The fetch question's pieces.
    static const core::BilingualText kFetchHead;
    static const core::BilingualText kFetchBy;
    static const core::BilingualText kFetchOn;
    static const core::BilingualText kFetchDateFormat;

    // The archive component's description of a result code.
    static QString archiveDescription(int code);
};

} // namespace quorvane::contacts
