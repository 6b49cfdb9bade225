/*
 * Holds the fixed French and English texts of the contact search and hands them out by key, either
 * as a pair or, through ContactSearchTextIn, as the one text that text() picks. Several are pieces
 * for a caller to join around its own values: number 12 and type X between the three not-found
 * pieces read in English as "... '12' of type 'X' ...".
 */
#include "contacts/contact_search_texts.h"

#include <QHash>

namespace quorvane::contacts
{

const core::BilingualText& ContactSearchText(SearchText which)
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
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
    };
    // The key has to be in the table: find gives the end for any other, and that has no value to
    // read.
    return texts.find(which).value();
}

QString ContactSearchTextIn(SearchText which)
{
    return ContactSearchText(which).text();
}

} // namespace quorvane::contacts
