/*
 * Holds the wording of the time statement as pairs, French first and English second, keyed by
 * ReleveText. ReleveBilingual hands out the pair and ReleveTextOf reduces it to one string.
 */
#include "time/summary/form_releve_temps_texts.h"

#include <map>

namespace quorvane::timesheets
{

namespace
{
using T = ReleveText;

// Being local to the function, the map is built on the first call, so it is ready even for a
// caller that runs during static initialisation.
const std::map<ReleveText, core::BilingualText>& table()
{
    // Many entries are fragments that callers join, so their leading and trailing spaces count:
    // balanceFooter puts the hours straight after "Available  ". If an id were entered twice, the
    // map would keep the first entry and drop the other without notice.
    static const std::map<ReleveText, core::BilingualText> texts = {
        {T::CaptionFor, {"Relevé de Temps pour ", "Time Summary for "}},
        {T::ShowSummaryOf, {"Afficher son relevé de ", "Show his/her summary of "}},
        {T::Vacation, {"Vacances", "Vacation time"}},
        {T::SickTime, {"Maladie", "Sick time"}},
        {T::Training, {"Formation", "Training time"}},
        {T::OverTime, {"SurTemps", "OverTime"}},
        {T::Report, {"Rapport", "Report"}},
        {T::GridTip,
         {" Un clic sur une ligne affiche la Feuille de Temps correspondante. ",
          " A click on a line displays the corresponding Time Sheet. "}},
        {T::WeekOf, {"Semaine du", "Date"}},
        {T::ApprovedBy, {"Approuvé par", "Approved by"}},
        {T::ApprovedOn, {"Approuvé le", "Date Approved"}},
        {T::AuthorizedBy, {"Autorisé par", "Authorized by"}},
        {T::AuthorizedOn, {"Autorisé le", "Date Authorized"}},
        {T::AllottedTime, {"Temps Alloué", "Alloted Time"}},
        {T::PlannedTime, {"Temps Prévu", "Time Planned"}},
        {T::TimeTakenBack, {"Temps Repris", "Time Taken"}},
        {T::HoursTaken, {"Heures", "Hours Taken"}},
        {T::OverTimeWorked, {"SurTemps", "OverTime"}},
        {T::Totals, {"Totaux  ", "Totals  "}},
        {T::Available, {"Solde  ", "Available  "}},
        {T::OverPlan, {"Excédent  ", "Over Plan  "}},
        {T::ApproveThis, {"Approuver ce ", "Approve this "}},
        {T::AllottedWords, {"temps alloué", "allotted time"}},
        {T::PlannedWords, {"temps prévu", "planned time"}},
        {T::TakenBackWords, {"temps repris", "time taken"}},
        {T::EffectiveDate, {"date en vigueur", "effective date"}},
        {T::Hours, {"heures", "hours"}},
        {T::EnterEffectiveDate,
         {"Veullez entrer la date d'entrée en vigueur de cet ajustement, puis essayez à nouveau.",
          "Please enter the effective date for this adjustment, then try again."}},
        {T::EnterAdjustment,
         {"Veullez entrer l'ajustement à faire, puis essayez à nouveau.",
          "Please enter the adjustment to apply, then try again."}},
        {T::AdjustmentFailed,
         {"Cet ajustement n'a pas pu être enregistré. Veuillez essayer à nouveau.",
          "This adjustment could not be saved. Please try again."}},
        {T::AdjustmentNotAllowed,
         {"Vous n'êtes pas autorisé à ajuster ce relevé.",
          "You are not authorized to adjust this summary."}},
        {T::ReportOf, {"Relevé de ", ""}},
        {T::ReportFor, {" pour ", " for "}},
    };
    return texts;
}

} // namespace

// An id without an entry makes at() throw std::out_of_range, so a gap in the table shows at once
// instead of giving a blank label.
core::BilingualText ReleveBilingual(ReleveText id)
{
    return table().at(id);
}

// For places that need plain text now; columnSpecs takes the pair instead, so its captions keep
// both languages.
QString ReleveTextOf(ReleveText id)
{
    return ReleveBilingual(id).text();
}

} // namespace quorvane::timesheets
