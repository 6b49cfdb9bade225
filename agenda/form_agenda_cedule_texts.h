#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::agenda
{

// The agenda window's messages, in both languages.
struct FormAgendaCeduleTexts {
    static const core::BilingualText kNoComment;
    static const core::BilingualText kBadStart;
    static const core::BilingualText kBadEnd;
    static const core::BilingualText kEndBeforeStart;
    static const core::BilingualText kNoActivity;
    static const core::BilingualText kRepeatTooMany;
    static const core::BilingualText kSaveFailed;
    static const core::BilingualText kAddMode;
    static const core::BilingualText kChangeMode;

    // "Do you really want to make this addition for N consecutive u?"
    static QString repeatQuestion(const QString& count, const QString& unit, bool french);
};

} // namespace quorvane::agenda
