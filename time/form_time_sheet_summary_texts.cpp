/*
 * Keeps the French and English wording of the time sheet summary in one map keyed by SummaryText.
 * SummaryBilingual hands out the pair for callers that choose the language themselves, and
 * SummaryTextOf goes through it to give a single text.
 */
#include "time/form_time_sheet_summary_texts.h"

#include <map>

namespace quorvane::timesheets
{

namespace
{
using T = SummaryText;

// The map is built at the first call and kept for the life of the program, so no other static
// object can use it before it is filled.
const std::map<SummaryText, core::BilingualText>& table()
{
    // French comes first in each pair. Many texts are pieces of a sentence, and the blanks at
    // their ends separate them once joined: "Do you really want to ", "Approve ", "all these Time
    // Sheets". The dollar sign goes before the amount in English and after it in French, so it
    // ends QuestionTotal in one language and starts QuestionEnd in the other; change such pairs
    // together.
    static const std::map<SummaryText, core::BilingualText> texts = {
        {T::Caption,
         {"Gestion des Feuilles de Temps pour l'usager '", "Time Sheet Management for user '"}},
        {T::ListToApprove, {"que j'ai à Approuver", "to be Approved"}},
        {T::ListToAuthorize, {"que j'ai à Autoriser", "to be Authorized"}},
        {T::ListSigned, {"qui ont été Signées", "have been Signed"}},
        {T::ListApproved, {"qui ont été Appouvées", "have been Approved"}},
        {T::ListAuthorized, {"qui ont été Autorisées", "have been Authorized"}},
        {T::EmployeePrefix, {"de ", "by "}},
        {T::GridTip,
         {" Un clic sur une ligne affiche la Feuille de Temps correspondante. ",
          " A click on a line displays the corresponding Time Sheet. "}},
        {T::Line, {" ligne", " line"}},
        {T::ApproveWord, {"Approuver ", "Approve "}},
        {T::AuthorizeWord, {"Autoriser ", "Authorize "}},
        {T::TailAll, {"toutes ces Feuilles de Temps", "all these Time Sheets"}},
        {T::TailSelections, {"ces Sélections", "these Selections"}},
        {T::QuestionStart, {"Voulez-vous vraiment ", "Do you really want to "}},
        {T::QuestionCheques, {" et générer ", " and generate "}},
        {T::QuestionCheque, {" chèque", " check"}},
        {T::QuestionChequesPlural, {"s", "s"}},
        {T::QuestionTotal,
         {" de remboursement des frais montrés en rouge pour un total de ",
          " to refund the expenses shown in red for a total of $"}},
        {T::QuestionEnd, {"$ ?", " ?"}},
        {T::PleaseWait, {" - Un instant SVP - ", " - Please Wait - "}},
        {T::Approval, {" Approbation", " Approval"}},
        {T::Authorization, {" Autorisation", " Authorization"}},
        {T::InProgressOf,
         {" en cours de la Feuille de Temps de ", " in progress of the Time Sheet of "}},
        {T::ForTheWeekOf, {" pour la semaine du ", " for the week of "}},
        {T::AndCheque,
         {" et génération d'un chèque de remboursement de ",
          " and generation of a refund check of $"}},
        {T::AndChequeEnd, {"$", ""}},
        {T::NoBankAccount,
         {"Aucun compte de banque actif n'existe : les chèques de remboursement ne peuvent pas "
          "être générés.",
          "No active bank account exists: the refund checks cannot be generated."}},
        {T::ChequesNotWritten,
         {"Ces Feuilles de Temps n'ont pas été traitées, leur chèque de remboursement ne pouvant "
          "être généré correctement :",
          "These Time Sheets were not processed, their refund check could not be generated "
          "correctly:"}},
        {T::ActionFailed,
         {"L'opération a échoué. Feuilles de Temps traitées : ",
          "The operation failed. Time Sheets processed: "}},
        {T::RoleEnded,
         {"Le rôle que vous utilisiez n'est plus en vigueur.",
          "The role you were using is no longer in force."}},
    };
    return texts;
}

} // namespace

// Returns a copy of the pair. at() throws std::out_of_range for an id without an entry, so a new
// SummaryText value needs its row in the table.
core::BilingualText SummaryBilingual(SummaryText id)
{
    return table().at(id);
}

// The language is picked by BilingualText::text() at each call, so a text fetched earlier does not
// follow a later change of language.
QString SummaryTextOf(SummaryText id)
{
    return SummaryBilingual(id).text();
}

} // namespace quorvane::timesheets
