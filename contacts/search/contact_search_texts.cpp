/*
 * Keeps the fixed French and English wording of the contact search, its tips and its export
 * messages, and hands out one text per SearchText value. ContactSearchText looks a pair up in a
 * table that is filled once and then only read, and ContactSearchTextIn asks that pair for a
 * single string. Some entries are pieces of a sentence that a caller completes with a value, so
 * the quotes, brackets and blanks at their ends belong to the finished message.
 */
#include "contacts/search/contact_search_texts.h"

#include <QHash>

namespace quorvane::contacts
{

// Gives a reference into the function's own static table, so the caller gets the stored pair
// without a copy and may hold it while the program runs.
const core::BilingualText& ContactSearchText(SearchText which)
{
    // Filled on the first call, under the initialisation guard C++ gives to local statics, and
    // const from then on. The three NumberNotFound pieces show how parts fit: with number X1 and
    // type Client, the French start and middle give "Il n'y a pas de numéro de contact 'X1' de
    // type 'Client", and the end piece brings the closing quote.
    static const QHash<SearchText, core::BilingualText> texts{
        {SearchText::KeywordOne,
         {"Liste des contacts appartenant au Groupe [", "Contacts that belong to Group ["}},
        {SearchText::KeywordAll,
         {"Contacts appartenant a tous ces Groupes [",
          "Contacts that belong to all these Groups ["}},
        {SearchText::KeywordAny,
         {"Contacts appartenant a n'importe quel de ces Groupes [",
          "Contacts that belong to any of these Groups ["}},
        {SearchText::TypeListFrenchPrefix, {"Liste des ", ""}},
        {SearchText::AllContacts, {"Liste de tous les Contacts", "List of all Contacts"}},
        {SearchText::NumberNotFoundStart,
         {"Il n'y a pas de numéro de contact '", "The is no contact number '"}},
        {SearchText::NumberNotFoundMiddle, {"' de type '", "' of type '"}},
        {SearchText::NumberNotFoundEnd,
         {"'. La liste de tous ces types de contacts sera affichée.",
          "' A list of all these contact types will be displayed."}},
        {SearchText::SaveChanges,
         {"Voulez-vous mémoriser vos changements ?", "Do you want to save your changes ?"}},
        {SearchText::GridTipOpen,
         {" Un clic sur une ligne montre la Fiche Contact correspondante. ",
          " A click on a line displays the corresponding Contact card. "}},
        {SearchText::GridTipColumns,
         {" Vous pouvez modifier l'ordre et la largeur des colonnes. ",
          " You can modify the order and width of the columns. "}},
        {SearchText::FieldsTip,
         {" Faites un clic ici pour choisir les champs à  examiner. ",
          " Click here to select which fields should be searched. "}},
        {SearchText::SearchFieldsTitle, {" Champs à examiner ", " Search Fields "}},
        {SearchText::ChooseOneContact,
         {"Veuillez choisir au moins un Contact, puis essayez à nouveau",
          "Please select at least one Contact, then try again"}},
        {SearchText::ExportSelectedConfirm,
         {"Voulez-vous vraiment exporer vos sélections?",
          "Do you really want to export your selections?"}},
        {SearchText::ExportAllConfirm,
         {"Voulez-vous vraiment exporter TOUS ces Contacts?",
          "Do you really want to export ALL these Contacts?"}},
        {SearchText::ExportFollowUpsToo,
         {"Voulez-vous également exporter les SUIVIS pour ces Contacts?",
          "Do you also want to export the FOLLOW-UPs for these Contacts?"}},
        {SearchText::OpenContactDatabase,
         {"Voulez-vous démarrer votre base de données Access pour la Gestion des Contacts?",
          "Do you want to start your Access database for Contact Management?"}},
        {SearchText::FileNotWritten,
         {"Le fichier suivant n'a pas pu être écrit : ", "This file could not be written: "}},
        {SearchText::FileNotWrittenTail,
         {"\nL'exportation est arrêtée; un fichier précédent reste tel quel.",
          "\nThe export was stopped; an earlier file was left as it was."}},
        {SearchText::ListNotRead,
         {"La liste n'a pas pu être lue en entier. Rien n'a été fait.",
          "The list could not be read in full. Nothing was done."}},
        {SearchText::TipSubjectName, {" Tapez le nom du nouveau sujet de suivi ici. ", ""}},
        {SearchText::TipStatus,
         {" Vous pouvez entrer un montant ou un code de votre choix ici. ", ""}},
        {SearchText::TipFollowUpDate, {" Ce suivi sera à faire à cette date. ", ""}},
        {SearchText::TipRefer, {" Cliquez ici pour référer ce suivi ", ""}},
        // A type listed for a right other than viewing: the list stays empty, and says why.
        {SearchText::NoViewRightStart,
         {"Vous n'avez pas le droit de voir les contacts de type '",
          "You are not allowed to view the contacts of type '"}},
        {SearchText::NoViewRightEnd, {"'.", "'."}},
    };
    // The iterator is read without a test against end(), so a new SearchText value must get its
    // table entry in the same change. find() is used because it leads to the stored pair;
    // value(which) on the hash would return a temporary copy, and the reference returned here
    // would dangle.
    return texts.find(which).value();
}

// The language is not passed on: text() is called without arguments, so the pair itself settles
// which side is given.
QString ContactSearchTextIn(SearchText which)
{
    return ContactSearchText(which).text();
}

} // namespace quorvane::contacts
