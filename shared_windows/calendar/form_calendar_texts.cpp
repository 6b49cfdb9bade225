/*
 * Holds the calendar's fixed wording, with French and English paired in that order. The values are
 * built during static initialisation, so static initialisers elsewhere must not rely on them.
 */
#include "shared_windows/calendar/form_calendar_texts.h"

namespace quorvane::shared_windows::form_calendar_texts
{

namespace
{
core::BilingualText t(const char* french, const char* english)
{
    return {QString::fromUtf8(french), QString::fromUtf8(english)};
}
} // namespace

// Letters repeat (T, S, M, J aside), so a day is known by its position and not by its letter.
const std::array<core::BilingualText, 7> kDayLetters{
    t("D", "S"), t("L", "M"), t("M", "T"), t("M", "W"), t("J", "T"), t("V", "F"), t("S", "S")};

// The year goes straight in front, and the calendar later reads characters 1 to 7 back as the
// month: " 2024" and "-02   February" give "2024-02". Changing the "-02" part would break that
// search.
const std::array<core::BilingualText, 12> kMonthLabels{t("-01   Janvier", "-01   January"),
                                                       t("-02   Février", "-02   February"),
                                                       t("-03   Mars", "-03   March"),
                                                       t("-04   Avril", "-04   April"),
                                                       t("-05   Mai", "-05   May"),
                                                       t("-06   Juin", "-06   June"),
                                                       t("-07   Juillet", "-07   July"),
                                                       t("-08   Août", "-08   August"),
                                                       t("-09   Septembre", "-09   September"),
                                                       t("-10   Octobre", "-10   October"),
                                                       t("-11   Novembre", "-11   November"),
                                                       t("-12   Décembre", "-12   December")};

const QString kLastItemMonth = QStringLiteral(" %1-01   Janvier");

} // namespace quorvane::shared_windows::form_calendar_texts
