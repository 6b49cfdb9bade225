/*
 * Keeps the window's messages, questions and caption pieces in French and English in one map,
 * keyed by GesTempsText. GesTempsBilingual() fetches the pair for an id, and GesTempsTextOf() goes
 * through it and picks the side for the session's language. Several entries are not whole
 * sentences but pieces to be joined around a date, a name or an amount, so their spaces and
 * punctuation are part of the text. An id without a row gives an empty pair, not an error.
 */
#include "time/entry/ges_temps_form_texts.h"

#include "core/values/session_state.h"

#include <map>

namespace quorvane::timesheets
{

namespace
{
using T = GesTempsText;

// Built at the first call, which avoids any dependence on the order in which static objects of
// different sources are set up. Nothing changes it afterwards, so references into it stay valid.
const std::map<GesTempsText, core::BilingualText>& table()
{
    // In each row French comes first, then English. Pieces carry the spaces of their joins:
    // SignedNoticeStart ends with one and SignedNoticeAt has one on both sides, while
    // SignedNoticeEnd starts with "hrs." right against the value before it. The dollar sign sits
    // at the end of ChequeClause in English but at the start of ChequeClauseEnd in French, so the
    // amount between them must come without a sign. If an id is listed twice, the map keeps one
    // row and drops the other without a word.
    static const std::map<GesTempsText, core::BilingualText> texts = {
        {T::NotAuthorizedToView,
         {"Vous n'êtes pas autorisé à voir cette Feuille de Temps.",
          "You are not authorized to view this Time Sheet."}},
        {T::ClickADateDay,
         {"Veuillez cliquer sur une date, puis essayez à nouveau",
          "Veuillez cliquer sur une date, puis essayez à nouveau"}},
        {T::ClickADateWeek,
         {"Veuillez cliquer sur une date, puis essayez à nouveau.",
          "Please click on a date then try again."}},
        {T::OverADay,
         {"Le temps travaillé est plus grand que 24 heures, veuillez corriger cette erreur puis "
          "essayez à nouveau.",
          "Le amount of time worked exceeds 24 hours, please correct this error then try again."}},
        {T::DurationMissing,
         {"Veuillez entrer la durée de cette activité, puis essayez à nouveau.",
          "Please enter the time spent on this activity, then try again."}},
        {T::ActivityMissing,
         {"Veuillez choisir une activité, puis essayez à nouveau.",
          "Please select an activity, then try again."}},
        {T::StartIncomplete,
         {"L'heure de début est incomplète. Veuillez la corriger, puis essayez à nouveau.",
          "The start time is incomplete. Please correct it, then try again."}},
        {T::NotAuthorizedForActivity,
         {"Vous n'êtes pas autorisé à entrer du temps pour cette activité.",
          "Yous are not authorized to enter time for this activity."}},
        {T::SignedNoticeStart,
         {"Cette feuille de temps a été signée le ", "This TimeSheet was signed on "}},
        {T::SignedNoticeAt, {" à ", " at "}},
        {T::SignedNoticeEnd,
         {"hrs. Elle ne peut pas être modifiée.", "hrs. It cannot be modified."}},
        {T::SignQuestion,
         {"Une feuille de temps signée ne peut pas être modifiée sauf si une personne qui peut "
          "l'approuver efface votre signature et vous demande de réviser le temps que vous avez "
          "entré. Voulez-vous vraiment signer cette feuille de temps?",
          "A signed Time Sheet cannot be modified except if your superior requires a revision. "
          "Do you really want to sign your Time Sheet now?"}},
        {T::ApproveQuestion,
         {"Voulez-vous vraiment 'Approuver' le feuille de temps de ",
          "Do you really want to 'Approve' the time sheet of "}},
        {T::AuthorizeQuestion,
         {"Voulez-vous vraiment 'Autoriser' le feuille de temps de ",
          "Do you really want to 'Authorize' the time sheet of "}},
        {T::ChequeClause,
         {" et générer un chèque 'À Émetttre' de ",
          " and generate a 'ToBeIssued' check in the amount of $"}},
        {T::ChequeClauseEnd,
         {"$ pour lui rembourser ses frais ?", " to refund his/her expenses ?"}},
        {T::SignedOn, {"Signé le ", "Signed on "}},
        {T::ApprovedOn, {"Approuvé le ", "Approved on "}},
        {T::RevisionRequestedOn, {"Demande de Révision le ", "Revision requested on "}},
        {T::RefusedOn, {"Refusé le ", "Refused on "}},
        {T::AuthorizedOn, {"Autorisé le ", "Authorized on "}},
        {T::SaveFailed,
         {"L'enregistrement n'a pas pu être fait. Ce que vous avez entré est conservé à l'écran.",
          "The save could not be made. What you entered is kept on the screen."}},
        {T::WeekSignedMeanwhile,
         {"Cette semaine est signée : l'entrée n'a pas été enregistrée.",
          "This week is signed: the entry was not saved."}},
        {T::SheetChanged,
         {"Cette feuille de temps a été changée entre-temps. Elle est affichée de nouveau.",
          "This time sheet was changed in the meantime. It is shown again."}},
        {T::CallFailed,
         {"La demande n'a pas pu être faite. Rien n'a été changé.",
          "The request could not be made. Nothing was changed."}},
        {T::DayCaption, {"Entrée du Temps de ", "Time of "}},
        {T::DayCaptionFor, {" pour ", " for "}},
        {T::DayCaptionOn, {" le ", " - "}},
        {T::WeekCaption, {"Feuille de Temps pour ", "Time Sheet for "}},
        {T::WeekCaptionFrom, {" - Semaine du dimanche ", " - Week of Sunday "}},
        {T::WeekCaptionTo, {" au samedi ", " to Saturday "}},
        {T::MonthCaptionFor, {" - Pour ", " - For the month of "}},
        {T::TotalsByDayQuestion,
         {"Préférez-vous afficher des TOTAUX PAR JOUR seulement?",
          "Do you prefer to display TOTALS BY DAY only?"}},
    };
    return texts;
}

} // namespace

core::BilingualText GesTempsBilingual(GesTempsText id)
{
    // find() is used because operator[] does not exist on a const map and at() would throw for an
    // id that has no row.
    const auto it = table().find(id);
    // The pair is returned by value, so a caller may keep or change it without touching the table.
    return it == table().end() ? core::BilingualText{} : it->second;
}

QString GesTempsTextOf(GesTempsText id)
{
    // The language is read at each call: after a change of UiLanguage the next call gives the new
    // language, but strings fetched earlier stay as they are until they are asked for again.
    return GesTempsBilingual(id).in(core::Session().UiLanguage);
}

} // namespace quorvane::timesheets
