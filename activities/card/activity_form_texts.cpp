/*
 * Keeps the French and English wording of the activity window in two constant tables, one keyed by
 * ActivityText and one by a control's object name, and hands it out through three lookups.
 * ActivityFormText goes through ActivityTexts, while ActivityCaption reads the second table alone.
 * Each table is built by the first lookup that needs it and does not change afterwards, so a
 * reference handed out stays valid until static objects are destroyed at exit. A missing key is
 * treated differently on the two sides: an id without entry throws, a control name without entry
 * gives null texts.
 */
#include "activities/card/activity_form_texts.h"

#include <QHash>
#include <map>

namespace quorvane::activities
{

namespace
{
using T = ActivityText;

// Static inside the function and not at namespace level: a lookup made while other static objects
// are still being constructed finds the table complete. The language guarantees a single
// construction even when several threads make the first call together.
const std::map<ActivityText, core::BilingualText>& table()
{
    // In each pair the French text comes first. Blanks at the ends belong to the text:
    // CaptionPrefix ends in one so that what is appended does not stick to the last word.
    // ScopeGroupPrefix and ScopeForPrefix end in an open quote that the caller must close: "for
    // group '" plus A1 still needs a final quote. ScopeSelectedGroupsAlready and
    // ScopeSelectedGroups differ in French only. A key listed twice would silently keep its first
    // pair.
    static const std::map<ActivityText, core::BilingualText> texts = {
        {T::CaptionPrefix, {"Activités pour l'équipe ", "Activities for Team "}},
        {T::TabDetails, {"Détails de l'Activité", "Activity Details"}},
        {T::TabTime, {"Temps consacré aux Activités ", "Time spent on Activities "}},
        {T::ExpenseTooltip,
         {" Veuillez spécifier un PosteGL de type 'Dépenses' si vous voulez permettre l'entrée "
          "de frais pour cette Activité sur les Feuilles de Temps. ",
          " Please enter an 'Expense' GL account if you want to allow expenses for this "
          "Activity on Time Sheets. "}},
        {T::TimeGridTooltip, {"", " A Clic on a name displays his Time Sheet. "}},
        {T::AllClients, {" - Sans égard au Client - ", " - Include all Contacts - "}},
        {T::TimeTabWaits,
         {"La liste du temps consacré aux activités viendra bientôt.",
          "The list of time spent on activities is coming soon."}},
        {T::ScopeSelectedGroupsAlready,
         {"pour les groupes déjà choisis", "for the selected groups"}},
        {T::ScopeSelectedGroups, {"pour les groupes choisis", "for the selected groups"}},
        {T::ScopeGroupPrefix, {"pour le groupe '", "for group '"}},
        {T::ScopeAllActivities, {"toutes les Activités", "all Activities"}},
        {T::ScopeForPrefix, {"pour '", "for '"}},
        {T::NewCaption, {"Ajout d'une nouvelle Activité", "Add a new Activity"}},
        {T::NewTitle,
         {"Entrez le numéro de la nouvelle Activité", "Enter the number of the new Activity"}},
        {T::NewNumberLabel, {"Nouveau numéro", "New Number"}},
        {T::NewHint,
         {"Les numéros d'activités sont alpha-numériques.", "Activity numbers are alphanumeric"}},
        {T::NewAccept, {"O&K", "O&K"}},
        {T::NewCancel, {"&Annuler", "&Cancel"}},
        {T::MsgNameMissing,
         {"Veuillez entrer le Nom de l'Activité, puis essayez à nouveau.",
          "Please enter the Activity Name, then try again."}},
        {T::MsgTypeMissing,
         {"Veuillez entrer le Type d'Activité, puis essayez à nouveau.",
          "Please enter the Activity Type, then try again."}},
        {T::MsgTypeBlanks,
         {"Un Type d'Activité ne peut pas inclure d'espaces. Veuillez enlever les espaces, puis "
          "essayez à nouveau.",
          "An Activity Type may not include spaces. Please remove the spaces, then try again."}},
        {T::MsgSaveFailed,
         {"L'Activité n'a pas pu être mémorisée. Vos changements sont toujours à l'écran; "
          "veuillez essayer à nouveau.",
          "The Activity could not be saved. Your changes are still on the screen; please try "
          "again."}},
        {T::MsgRetireQuestion,
         {"Voulez-vous vraiment effacer cette Activité?",
          "Do you really want to delete this Activity?"}},
        {T::MsgRetireFailed,
         {"L'Activité n'a pas pu être effacée.", "The Activity could not be deleted."}},
        {T::MsgRetireHasTime,
         {"Du temps a été consacré à cette Activité; elle ne peut pas être effacée.",
          "Time has been charged to this Activity; it cannot be deleted."}},
        {T::MsgNumberExists,
         {"Ce numéro d'activité existe déjà. Veuillez entrer un autre numéro, puis essayez à "
          "nouveau.",
          "This activity number already exists. Please select another number, then try "
          "again."}},
        {T::MsgNumberFormer,
         {"Ce numéro appartient à une Activité effacée ou à ses participants. Veuillez entrer "
          "un autre numéro, puis essayez à nouveau.",
          "This number belongs to a deleted Activity or to its participants. Please select "
          "another number, then try again."}},
        {T::MsgNumberUnchecked,
         {"Le numéro n'a pas pu être vérifié. Veuillez essayer à nouveau.",
          "The number could not be checked. Please try again."}},
        {T::MsgNumberMissing,
         {"Veuillez entrer un numéro d'Activité puis essayez à nouveau.",
          "Please enter an Activity Number, then try again."}},
        {T::MsgNumberInvalid,
         {"Ce numéro d'Activité est invalide.", "This is an invalid Activity Number."}},
        {T::MsgShowContactFirst,
         {" Veuillez afficher la fiche d'un Contact, puis essayez à nouveau. ",
          " Please display a Contact card, then try again. "}},
        {T::MsgSelectContact, {" Choisir '", " Select '"}},
    };
    return texts;
}

// The key is the whole object name, index included and case respected: "lblTaux(0)" and
// "lblTaux(1)" are separate entries, and neither "lblTaux" nor "lblCode" finds anything. Renaming
// a control without its key here gives no compile error; its caption just becomes null texts.
const QHash<QString, core::BilingualText>& captions()
{
    static const QHash<QString, core::BilingualText> c = {
        {"CheckRegroupements", {"Incluant les mots-clés", "Including keywords"}},
        {"OptionAllGroups", {"tous", "All"}},
        {"OptionAnyGroups", {"n'importe quel", "Any"}},
        {"Label6", {"Numéro", "Number"}},
        {"Label1", {"Type d'Activité", "Activity Type"}},
        {"lblGroupName", {"Nom de l'Activité", "Activity Name"}},
        {"lblTeamLeader", {"Participant responsable", "Responsibility of"}},
        {"lblContact", {"Participants", "Participants"}},
        {"lblMontant", {"Montant", "Amount"}},
        {"lblPourCent", {"%", "%"}},
        {"LblCode", {"Mots-clés", "Keywords"}},
        {"lblEndDate", {"Date fin prévue", "Expected end date"}},
        {"lblStartDate", {"Date Début", "Start Date"}},
        {"Label4", {"Couleur", "Color"}},
        {"CheckBillable", {"Cette activité est facturable", "This activity is billable"}},
        {"CheckForfait", {"Forfait", "Fixed Price"}},
        {"CheckObsolete", {"Cette activité est terminée", "This activity is finished"}},
        {"FrameTaux", {"   Paramètres Comptables ", " Accounting Parameters "}},
        {"lblPosteGL(1)", {"Taux Horaire", "Hourly Rate"}},
        {"lblPosteGL(0)", {"Poste GL", "GL Account"}},
        {"lblPosteGL(2)", {"Budget", "Budget"}},
        {"lblTaux(0)", {"Payé", "Paid"}},
        {"lblTaux(1)", {"Interne", "Internal"}},
        {"lblTaux(2)", {"Facturé", "Billed"}},
        {"lblGLaccount", {"Poste GL Dépenses", "Expense GL Account"}},
        {"lblExpenseToolTip",
         {"Frais non-permis sur les Feuilles de Temps", "Expenses are not allowed on Time Sheets"}},
        {"lblClientName", {"Nom du Client", "Client Name"}},
        {"cmdRefreshClientName", {"Rafraichir", "Refresh"}},
        {"cmdEraseClientName", {"Effacer", "Erase"}},
        {"Label5", {"Commentaires", "Comments"}},
        {"CmdNewActivity", {"Ajouter", "Add"}},
        {"CmdSave", {"Mémoriser", "Save"}},
        {"LblSurTemps",
         {"Il n'y a pas de SurTemps pour cette activité",
          "OverTime cannot be charged to this Activity"}},
        {"OptionThisActivity", {"cette Activité", "this Activity"}},
        {"OptionActivityType", {"ce Type d'Activité", "this Activity Type"}},
        {"OptionToutesActivites", {"toutes les Activités", "All Activities"}},
        {"CmdPrintTimeSpent", {"Rapport", "Report"}},
        {"CheckAccountingView", {"Vue Facturation", "Invoicing View"}},
        {"cmdDeleteActivity", {"Effacer cette Activité", "Delete this Activity"}},
        {"lblBy", {" Montrer le Temps de ", " Show the Time of "}},
        {"lblFrom", {" depuis le ", " beginning from "}},
        {"lblTo", {" jusqu'au ", " until "}},
        {"lblPour", {"pour", "for"}},
        {"OptionFacture", {"pour Facture", "for Invoice"}},
        {"CheckMontrerCedule", {"Afficher la Cédule", "Show Schedule"}},
        {"CheckUnbilledTimeOnly",
         {"Montrer temps signé/non facturé", "Show unbilled signed time only"}},
        {"CmdRefreshTime", {"Rafraichir", "Refresh List"}},
        {"CheckFacture", {"Facture", "Invoice"}},
        {"CheckReference", {"Référence", "Reference"}},
        {"CheckSelectLines", {"Mode sélections multiples", "Multiple selection mode"}},
        {"CmdBillTime", {"Associer ces numéros à ce Temps", "Associate these values to this Time"}},
        {"CheckSelectColumns", {"Choisir les colonnes affichées", "Select displayed columns"}},
    };
    return c;
}
} // namespace

const core::BilingualText& ActivityTexts(ActivityText id)
{
    // at() throws std::out_of_range for an id without entry, so a value added to ActivityText
    // needs its pair in table() as well; the compiler does not check this.
    return table().at(id);
}

// The language is chosen by text() at this call and the result is a plain QString, so a label
// filled from it keeps its wording until the text is fetched again.
QString ActivityFormText(ActivityText id)
{
    return ActivityTexts(id).text();
}

const core::BilingualText& ActivityCaption(const QString& controlName)
{
    // One shared pair stands for every missing caption. It is static because the function returns
    // a reference, and an ordinary local would be gone by the time the caller reads it.
    static const core::BilingualText none;
    // A single search tells both whether the name is there and where its pair lies. value() would
    // return a copy, to which no reference could be handed out.
    const auto it = captions().constFind(controlName);
    // Both branches are const lvalues of the same type, so the conditional yields the stored
    // object itself. A temporary in either branch would make it a copy and leave the returned
    // reference dangling.
    return it == captions().constEnd() ? none : *it;
}

} // namespace quorvane::activities
