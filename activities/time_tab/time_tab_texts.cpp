#include "activities/time_tab/time_tab_texts.h"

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
        {T::CheckInvoiceOrReference,
         {"Veuillez cocher 'Facture' et/ou 'Référence', puis essayez à nouveau.",
          "Please check 'Invoice' and/or 'Reference', then try again."}},
        {T::NoTimeSelected,
         {"Il n'y a pas de Temps qui est choisi.", "No Time has been selected."}},
        {T::ConfirmBilling,
         {"Voulez-vous vraiment modifier les valeurs pour toutes les lignes montrées en "
          "surbrillance?",
          "Do you really want to change the values for all the highlighted lines?"}},
        {T::BillingFailed,
         {"Le Temps n'a pas pu être associé à ces numéros: rien n'a été modifié. Veuillez "
          "essayer à nouveau.",
          "The Time could not be associated with these values: nothing was changed. Please try "
          "again."}},
        {T::ListingFailed,
         {"La liste du Temps n'a pas pu être lue: la liste précédente est gardée. Veuillez "
          "essayer à nouveau.",
          "The list of Time could not be read: the previous list is kept. Please try again."}},
        {T::ReportFolderFailed,
         {"Le dossier du rapport n'a pas pu être créé: ", "The report folder could not be made: "}},
        {T::ColumnChoiceTooltip,
         {" Vous pouvez modifier l'ordre et la largeur des colonnes. ",
          " You can modify the order and width of the columns. "}},
        {T::NameClickTooltip,
         {" Un clic sur le nom montre sa Feuille de Temps. ",
          " A click on a name displays his Time Sheet. "}},
    };
    return texts.at(text);
}

} // namespace quorvane::activities
