/*
 * Looks up a text of the time tab as a French and English pair, from a table built once on first
 * use; a key missing there makes at() throw.
 */
#include "activities/time_tab_texts.h"

#include <map>

namespace quorvane::activities
{

core::BilingualText TimeTabTexts(TimeTabText text)
{
    using T = TimeTabText;
    static const std::map<TimeTabText, core::BilingualText> texts = {
        {T::Lines, {" lignes", " lines"}},
        {T::ScheduledTimePrefix, {"  Temps selon cédule ", "  Scheduled Time "}},
        {T::ScheduledLabel, {"Cédulé", "Scheduled"}},
        {T::NoOvertime, {"aucun", "none"}},
        {T::Everybody, {"Tous", "All"}},
    };
    return texts.at(text);
}

} // namespace quorvane::activities
