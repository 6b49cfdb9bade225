/*
 * Declares the agenda window's bilingual texts as static constants, with two helpers that build
 * the repeat wording for one language. A constant carries both languages, so the choice between
 * them is left to its reader, whereas the helpers take a french flag and return finished text. The
 * struct has no per-object state, so everything is reached through its name.
 */
#pragma once

#include "core/values/bilingual_text.h"

#include <QStringList>

namespace quorvane::agenda
{

// The agenda window's messages, in both languages.
struct FormAgendaCeduleTexts {
    // These lines only declare the constants. Each one needs exactly one definition in a source
    // file, so adding a text means a change in both places.
    static const core::BilingualText kNoComment;
    static const core::BilingualText kBadStart;
    static const core::BilingualText kBadEnd;
    // An end equal to the start is accepted, so this text is for an end that is strictly earlier.
    static const core::BilingualText kEndBeforeStart;
    static const core::BilingualText kNoActivity;
    // Shown instead of the repeat question when the count is over the limit, so the user gets one
    // message, not two.
    static const core::BilingualText kRepeatTooMany;
    static const core::BilingualText kSaveFailed;
    static const core::BilingualText kAddMode;
    static const core::BilingualText kChangeMode;
    static const core::BilingualText kEraseFailed;
    static const core::BilingualText kBadHour;
    static const core::BilingualText kBadMinutes;

    // Captions of the window's controls.
    static const core::BilingualText kShowAgenda;
    static const core::BilingualText kShowMySchedule;
    static const core::BilingualText kShowScheduleOf;
    static const core::BilingualText kCard;
    static const core::BilingualText kWait;
    static const core::BilingualText kCalendarStart;
    static const core::BilingualText kCalendarEnd;
    static const core::BilingualText kAboutOnly;
    static const core::BilingualText kStartDate;
    static const core::BilingualText kEndDate;
    static const core::BilingualText kHour;
    static const core::BilingualText kOvertime;
    static const core::BilingualText kRate;
    static const core::BilingualText kReuse;
    static const core::BilingualText kFor;
    static const core::BilingualText kErase;
    static const core::BilingualText kReset;
    static const core::BilingualText kSaveSticker;
    static const core::BilingualText kPickerTip;
    static const core::BilingualText kEraseName;
    static const core::BilingualText kRestoreName;
    static const core::BilingualText kListDateTime;
    static const core::BilingualText kListDuration;
    static const core::BilingualText kActivityType;
    static const core::BilingualText kActivityName;
    static const core::BilingualText kAgendaOf;
    static const core::BilingualText kAgendaAndScheduleOf;
    static const core::BilingualText kScheduleOf;
    static const core::BilingualText kChooseBox;
    static const core::BilingualText kAboutContact;
    // "jours semaines mois" / "days weeks months".
    static QStringList repeatUnits(bool french);

    // "Do you really want to make this addition for N consecutive u?"
    static QString repeatQuestion(const QString& count, const QString& unit, bool french);
};

} // namespace quorvane::agenda
