/*
 * Declares the window's texts as shared constants, so that captions and messages are worded in one
 * place and the window code only picks the language. A new text needs a declaration here and a
 * definition in the source file, or linking fails once it is used.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::agenda
{

// The schedule chart window's captions and messages, in both languages.
struct FormCeduleTexts {
    static const core::BilingualText kTitle;
    static const core::BilingualText kShow;
    static const core::BilingualText kPlanned;
    static const core::BilingualText kWorked;
    static const core::BilingualText kByPerson;
    static const core::BilingualText kByActivity;
    static const core::BilingualText kIncludeObsolete;
    static const core::BilingualText kRefresh;
    static const core::BilingualText kStartDate;
    static const core::BilingualText kSaveChanges;
    static const core::BilingualText kAddHintActivity;
    static const core::BilingualText kAddHintParticipant;
    static const core::BilingualText kMoveHintActivity;
    static const core::BilingualText kMoveHintParticipant;
    // Joined with kConflictJoiner around a row's caption; neither is a full sentence alone.
    static const core::BilingualText kConflict;
    static const core::BilingualText kConflictJoiner;
};

} // namespace quorvane::agenda
