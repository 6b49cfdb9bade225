/*
 * Holds the French and English wording of the follow-up window in one lookup table and hands out
 * texts by identifier. A call to Tr goes through FollowUpTexts, which finds the pair in the table,
 * and then picks one side by the interface language of the current session. The table is built
 * once and stays constant, so the language is the one input that can change between two calls with
 * the same identifier.
 */
#include "followups/followup_form_texts.h"

#include "core/values/session_state.h"

#include <map>

namespace quorvane::followups
{

namespace
{
using T = FollowUpText;

// Keeping the map inside a function means it is built on the first call rather than at program
// start, so code that asks for a text during static initialisation still finds it complete. Later
// calls get a reference to the same map, which stays valid until the static objects are destroyed
// at exit.
const std::map<FollowUpText, core::BilingualText>& table()
{
    // Each pair is French first, then English; the order is positional, so swapped strings would
    // still compile. Spaces at the ends matter, because some entries are pieces to be joined: 3
    // placed before FollowUpsCount reads "3 follow-ups - ". ListOfLastAbout ends with an opening
    // quote, which the text joined after it has to close. An ampersand marks a Qt shortcut letter
    // and may differ by language, as in "S&ujets" and "Topic&s". Identifiers that look alike stay
    // separate: MyFollowUps and MyTopics share their French but not their English. A key listed
    // twice compiles, yet just one of its entries is kept.
    static const std::map<FollowUpText, core::BilingualText> texts = {
        {T::CaptionFor, {"Sujets de Suivis pour ", "Follow-up Topics for "}},
        {T::NewTopicCaption, {"Ajout d'un nouveau suivi ", "New Follow-up Topic"}},
        {T::ShowDetails, {"montrer détail", "show details"}},
        {T::ShowAll, {"&Montrer mes Sujets de Suivi", "Show my Follow Up Topics"}},
        {T::AddTopic, {"&Ajouter un Sujet de Suivi", "&Add a Follow Up Topic"}},
        {T::ListReport, {"Rapport", "Report"}},
        {T::IncludeClosed,
         {"inclure les suivis \"terminés\" incluant", "include closed follow-ups containing"}},
        {T::SelectMode, {"dans le Sujet du Suivi.", "in the follow-up topic"}},
        {T::AllWords, {"tous", "All"}},
        {T::AnyWord, {"n'importe quel", "Any"}},
        {T::Refresh, {"rafraichir aux 5 minutes", "refresh every 5 minutes"}},
        {T::AlertMe,
         {"Un suivi que j'ai à faire est non-lu.", "I have a due and unread follow-up."}},
        {T::ExcludeFuture, {"exclure les suivis futurs", "exclude future follow-ups"}},
        {T::ContactOnlyTipChecked,
         {" Lorsque cette case est cochée, tous les sujets de suivi à propos du contact choisi "
          "sont montrés. ",
          " When this box is checked, all follow-up topics about the selected contact are "
          "displayed. "}},
        {T::ContactOnlyTipUnchecked,
         {" Lorsque cette case n'est pas cochée, tous les sujets de suivi référés par vous ou "
          "référés à vous sont montrés.  ",
          " When this box is not checked, all follow-up topics that were refered to you or "
          "refered by you are displayed. "}},
        {T::EmailTip,
         {" Cochez pour recevoir une copie via courriel des suivis qu'on vous réfère et qui "
          "demandent votre attention immédiate. ",
          " Click to get Email copies of Follow-Ups that are referred to you and require your "
          "immediate attention. "}},
        {T::EmailAddressTip,
         {" Un clic ici vous permet d'entrer votre adresse de courriel. ",
          " Click here to enter your Email address. "}},
        {T::ColDue, {"À suivre le", "Due Date"}},
        {T::ColLast, {"dernier Suivi", "Last follow up"}},
        {T::ColReferred, {"Référé à ou par", "Referred to or by"}},
        {T::ColCode, {"Code", "Code"}},
        {T::ColSubject, {"Sujet du Suivi", "Follow up Topic"}},
        {T::ColText, {"Texte du dernier suivi", "Last follow-up text"}},
        {T::By, {"par: ", "by: "}},
        {T::ReferredLabel, {"référé à", "referred to"}},
        {T::DueCheck, {"à suivre le", "due date"}},
        {T::DueLabel0, {"À suivre le", "due date"}},
        {T::DueLabel, {"à suivre le", "due date"}},
        {T::CodeLabel, {"code", "code"}},
        {T::SubjectLabel, {"nom du Sujet du nouveau Suivi", "name of the new follow up topic"}},
        {T::Contact, {"&Contact", "&Contact"}},
        {T::MyFollowUps, {"mes &Suivis", "my Follow-Ups"}},
        {T::MyTopics, {"mes &Suivis", "my Topics"}},
        {T::ShowMyFollowUps, {"Monter mes &Suivis", "Follow up Topics"}},
        {T::Topics, {"S&ujets", "Topic&s"}},
        {T::Cancel, {"Ann&uler", "Cancel"}},
        {T::Refer, {"&Référer", "Refer"}},
        {T::TopicReport, {"R", "R"}},
        {T::FicheTip,
         {" Cliquez ici pour voir la fiche de ce contact. ",
          " Clic here to view this contact's card. "}},
        {T::ChercherTip,
         {" Cliquez ici pour voir la liste de vos sujets de suivi. ",
          " Clic here to view your follow up topics. "}},
        {T::SubjectTip,
         {" Tapez le nom du nouveau sujet de suivi ici. ",
          " Enter the name of the new follow up topic here. "}},
        {T::StatusTip,
         {" Vous pouvez entrer un montant ou un code de votre choix ici. ",
          " You can enter an amount or a code of your choice here. "}},
        {T::TicketStatusTip,
         {" Utilisé pour spécifier l'État d'un Billet. ",
          " Utilisé pour spécifier l'État d'un Billet. "}},
        {T::DueTip,
         {" Ce suivi sera à faire à cette date. ", " This follow up will be due on this date. "}},
        {T::ClosedTip, {" Ce sujet de suivi est Terminé. ", " This follow up topic is closed. "}},
        {T::ReferralTip,
         {" Ce suivi sera référé à cette personne. ",
          " This follow up will referred to this person. "}},
        {T::ReferredToTip, {" Ce suivi sera référé à ", " This follow up will be referred to "}},
        {T::SaveTip,
         {" Cliquez ici pour référer ce suivi ", " Cliquez ici pour référer ce suivi "}},
        {T::ReferThisTo,
         {"Cliquez ici pour référer ce suivi à ", "Click here to refer this follow up to "}},
        {T::ReportTip,
         {" Cliquez ici pour générer un rapport. ", " Cliquez ici pour générer un rapport. "}},
        {T::FirstFollowUp, {"Premier suivi - ", "First follow-up - "}},
        {T::FollowUpsCount, {" suivis - ", " follow-ups - "}},
        {T::ListOfLast, {"Liste des ", "List of the last "}},
        {T::ListOfLastAbout, {" derniers suivis au sujet de '", " follow ups about '"}},
        {T::WrittenBy, {"par ", "by "}},
        {T::WrittenOn, {" le ", " on "}},
        {T::NoUser,
         {"Veuillez demander à un Administrateur d'entrer le nom et le prénom d'au moins un "
          "usager. Il faut qu'au moins un usager soit entré pour pouvoir ajouter un nouveau "
          "sujet de 'Suivi'.",
          "Please ask you Administrator to enter the first name and last name of at least one "
          "user. At least one user must be defined in order to add a new 'Follow-Up'."}},
        {T::InvalidDueDate,
         {"La case 'à suivre le' est cochée, mais la date du prochain suivi n'est pas valide.",
          "The 'due date' check box is checked, but the next follow up date is invalid."}},
        {T::NoMessage,
         {"Vous devez entrer un message pour pouvoir mémoriser un nouveau suivi.",
          "Please enter a follow up message, then try again."}},
        {T::NoCode,
         {"Vous entrer un code puis essayez à nouveau.", "Please enter a code, then try again."}},
        {T::NoSubject,
         {"Veuillez entrer un sujet de suivi, puis essayez à nouveau.",
          "Please enter a follow up topic, then try again."}},
        {T::SaveFailed,
         {"Ce suivi n'a pas pu être mémorisé. Votre texte est toujours à l'écran.",
          "This follow-up could not be saved. Your text is still on screen."}},
        {T::NoticeFailed,
         {"L'avis par courriel de ce suivi n'a pas pu être envoyé.",
          "The e-mail notice of this follow-up could not be sent."}},
        {T::EmailTitle,
         {"Veuillez entrer votre adresse de courriel.", "Please enter your email address."}},
        {T::EmailPrompt,
         {"Lorsque la case à gauche de l'enveloppe est cochée, Quorvane vous enverra une copie "
          "via courriel des Suivis qu'on vous réfère lorsqu'ils demandent votre attention "
          "immédiate.",
          "When the box on the left of the envelope is checked, Quorvane will email you a copy "
          "of Follow-Ups that are refered to you when they require immediate attention."}},
        {T::TicketSummaryQuestion,
         {"Voulez vous envoyer un résumé de l'historique de ce billet à ",
          "Voulez vous envoyer un résumé de l'historique de ce billet à "}},
    };
    // Handing back a reference avoids copying the whole map for every label; the static storage
    // above is what keeps that reference valid after the return.
    return texts;
}
} // namespace

// Gives both languages of one text, for callers that choose the side themselves. An identifier
// with no entry in the table yields a default-constructed pair instead of an error, so a value
// added to the enumeration without a matching entry goes unnoticed by the compiler and at run
// time.
core::BilingualText FollowUpTexts(FollowUpText id)
{
    // The lookup uses find because the map is const, which rules out operator[], and at() would
    // throw on a missing key. The result is returned by value since the fallback pair is a
    // temporary that a reference could not outlive.
    const auto& t = table();
    const auto it = t.find(id);
    return it == t.end() ? core::BilingualText{} : it->second;
}

// Returns the text in the language the session has at the moment of the call. The result is a
// plain QString with no link back to the table, so a label already filled keeps its old wording
// after a language change until the caller asks again and sets it anew.
QString Tr(FollowUpText id)
{
    // The language is read from the global session on every call and not cached here, so the
    // session must be usable before the first text is requested. The temporary pair lives until
    // the end of this statement, long enough for the chosen side to become the returned string.
    return FollowUpTexts(id).in(core::Session().UiLanguage);
}

} // namespace quorvane::followups
