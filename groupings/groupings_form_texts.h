/*
 * Pairs the French wording, given first, with the English, given second, for the groupings window,
 * the new-group dialog, the list across groupings and the exports. Because the constants are
 * inline, sources that include this header share one object per text. Texts with %1 or %2 are
 * patterns in the QString::arg style, and both languages must carry the same markers or a value is
 * lost in one of them. An ampersand marks the keyboard shortcut letter of a button. The accented
 * letters stand directly in the source, so it has to be saved and compiled as UTF-8.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::groupings::texts
{

using core::BilingualText;

// Both languages end in a space so that the team can be appended directly; trimming it would run
// the two together.
inline const BilingualText kCaption{QStringLiteral("Gestion des Groupes pour l'équipe "),
                                    QStringLiteral("Group Management for Team ")};
inline const BilingualText kDuplicateNumber{
    QStringLiteral("Ce numéro existe déjà. Veuillez entrer un autre numéro, puis essayez à "
                   "nouveau."),
    QStringLiteral("This number already exists. Please select another number, then try again.")};
// Speaks of an Activity, while kNewNameMissing speaks of a Group: the two wordings are separate,
// so a change to one doesn't reach the other.
inline const BilingualText kNameMissing{
    QStringLiteral("Veuillez entrer le Nom de l'Activité, puis essayez à nouveau."),
    QStringLiteral("Please enter the Activity Name, then try again.")};
// The spaces at both ends are part of the text and are displayed with it.
inline const BilingualText kShowCardFirst{
    QStringLiteral(" Veuillez afficher la fiche d'un Contact, puis essayez à nouveau. "),
    QStringLiteral(" Please display a Contact card, then try again. ")};
inline const BilingualText kAlreadyMember{
    QStringLiteral("Ce contact est déjà membre du groupe choisi."),
    QStringLiteral("This contact already is a member of the selected group.")};
// %1 is the contact and %2 the group: "Roy" and "12" give "Do you want to add Roy to Group 12."
// Filling both in a single arg(a, b) call keeps a "%2" inside the first value from being replaced
// in turn.
inline const BilingualText kAddQuestion{QStringLiteral("Voulez-vous ajouter %1 au Groupe %2."),
                                        QStringLiteral("Do you want to add %1 to Group %2.")};
// Takes one value, for the single group whose members are listed; kSelectionFrame is the
// counterpart for several groups.
inline const BilingualText kMemberFrame{QStringLiteral(" Liste des Membres du Groupe '%1' "),
                                        QStringLiteral(" Member list for Group '%1' ")};
// Failures the window reports instead of carrying on as after a success.
inline const BilingualText kSaveFailed{
    QStringLiteral("Le Groupe n'a pas pu être enregistré. Vos changements sont conservés."),
    QStringLiteral("The Group could not be saved. Your changes are kept.")};
inline const BilingualText kAddFailed{QStringLiteral("Le Membre n'a pas pu être ajouté."),
                                      QStringLiteral("The Member could not be added.")};
// The plural stands for one member as well as several, and the text doesn't say how many were
// concerned.
inline const BilingualText kRemoveFailed{QStringLiteral("Les Membres n'ont pas pu être enlevés."),
                                         QStringLiteral("The Members could not be removed.")};
// Differs from kDuplicateNumber: here the check itself failed, so it is still unknown whether the
// number exists.
inline const BilingualText kCheckFailed{
    QStringLiteral("Le numéro n'a pas pu être vérifié. Veuillez essayer à nouveau."),
    QStringLiteral("The number could not be checked. Please try again.")};

inline const BilingualText kNewCaption{QStringLiteral("Ajout d'un nouveau Groupe"),
                                       QStringLiteral("Add a new Group")};
inline const BilingualText kNewTitle{QStringLiteral("Entrez le numéro et le nom du nouveau Groupe"),
                                     QStringLiteral("Enter the name and number of the new Group")};
inline const BilingualText kNewNumberLabel{QStringLiteral("Nouveau numéro"),
                                           QStringLiteral("New Number")};
inline const BilingualText kNewNameLabel{QStringLiteral("Nom du Groupe"),
                                         QStringLiteral("Group Name")};
// The shortcut letter differs by language: Alt+A in French, Alt+C in English.
inline const BilingualText kNewCancel{QStringLiteral("&Annuler"), QStringLiteral("&Cancel")};
// Numbers may hold letters, so they are handled as text; as text "007" and "7" remain two
// different numbers.
inline const BilingualText kNewHint{QStringLiteral("Les numéros sont alpha-numériques."),
                                    QStringLiteral("Grouping numbers are alphanumeric")};
inline const BilingualText kNumberMissing{
    QStringLiteral("Veuillez entrer un numéro de Groupe puis essayez à nouveau."),
    QStringLiteral("Please enter an Group Number, then try again.")};
inline const BilingualText kNewNameMissing{
    QStringLiteral("Veuillez entrer le nom du Groupe puis essayez à nouveau."),
    QStringLiteral("Please enter a Group Name, then try again.")};

// Selections across groupings.
inline const BilingualText kSelectionsMode{QStringLiteral("Mode sélections multiples"),
                                           QStringLiteral("Group Mode")};
// kAllMembers and kAnyMembers are the two opposite choices for combining groups, so their wording
// should be changed together.
inline const BilingualText kAllMembers{QStringLiteral("tous"), QStringLiteral("All")};
inline const BilingualText kAnyMembers{QStringLiteral("n'importe quel"), QStringLiteral("Any")};
inline const BilingualText kShowSelections{QStringLiteral("Montrer les Membres"),
                                           QStringLiteral("Show Members")};
// Both languages use the letter A; another button in the same window with that letter would make
// the shortcut ambiguous.
inline const BilingualText kCreateGroup{QStringLiteral("&Ajouter ces Membres à un nouveau Groupe"),
                                        QStringLiteral("&Add these Members to a new Group")};
inline const BilingualText kSelectMembers{QStringLiteral("Choisir les Membres"),
                                          QStringLiteral("Select Members")};
// Has no %1, as several groups can be chosen and no single name would fit.
inline const BilingualText kSelectionFrame{
    QStringLiteral(" Liste des Membres pour les Groupes choisis "),
    QStringLiteral(" Member list for selected Groups ")};
inline const BilingualText kChooseMember{
    QStringLiteral("Veuillez choisir au moins un Membre, puis essayez à nouveau"),
    QStringLiteral("Please select at least one Member, then try again")};
// Asked for a chosen part of the list; kAddAllQuestion is the wording for the whole list, with ALL
// in capitals so that the two are not confused.
inline const BilingualText kAddSelectionsQuestion{
    QStringLiteral("Voulez-vous vraiment ajouter vos sélections à un nouveau Groupe ?"),
    QStringLiteral("Do you really want add your selections to a new group?")};
inline const BilingualText kAddAllQuestion{
    QStringLiteral("Voulez-vous vraiment ajouter TOUS ces Membres à un nouveau Groupe ?"),
    QStringLiteral("Do you really want add ALL these members to a new group?")};
// One wording serves one member or several; only the group is filled in through %1.
inline const BilingualText kRemoveQuestion{
    QStringLiteral("Voulez-vous vraiment enlever ces Membres du Groupe '%1'?"),
    QStringLiteral("Do you really want to remove these Members from Group '%1'?")};
// Keeps the same shortcut letter as kRemoveSeveral in each language, E in French and R in English,
// so the key stays the same when the caption changes with the number of rows.
inline const BilingualText kRemoveOne{QStringLiteral("&Enlever ce Membre"),
                                      QStringLiteral("&Remove this Member")};
inline const BilingualText kRemoveSeveral{QStringLiteral("&Enlever ces Membres"),
                                          QStringLiteral("&Remove these Members")};
// Promises that nothing was saved, so it is true only for a failure that leaves no part of the
// group behind.
inline const BilingualText kCreateFailed{
    QStringLiteral("Le nouveau Groupe n'a pas pu être créé. Rien n'a été enregistré."),
    QStringLiteral("The new Group could not be created. Nothing was saved.")};
inline const BilingualText kSelectionFailed{
    QStringLiteral("La liste des Membres n'a pas pu être lue."),
    QStringLiteral("The Member list could not be read.")};

// Member grid layouts.
inline const BilingualText kSelectColumns{QStringLiteral("Choisir les colonnes"),
                                          QStringLiteral("Select columns")};
// Holds only while MemberGrid is in layout mode with the member list in view; otherwise its header
// is locked.
inline const BilingualText kLayoutTip{
    QStringLiteral(" Vous pouvez modifier l'ordre et la largeur des colonnes. "),
    QStringLiteral(" You can modify the order and width of the columns. ")};
// Goes with the name column, which member_columns.cpp draws in blue like a link and
// MemberGrid::isNameColumn recognises.
inline const BilingualText kCardTip{
    QStringLiteral(" Un clic sur le nom montre sa Fiche Contact. "),
    QStringLiteral(" A click on a name displays his Contact card. ")};

// Exports.
inline const BilingualText kExport{QStringLiteral("Exporter"), QStringLiteral("Export")};
inline const BilingualText kChooseContact{
    QStringLiteral("Veuillez choisir au moins un Contact, puis essayez à nouveau."),
    QStringLiteral("Please select at least one Contact, then try again.")};
inline const BilingualText kExportSelectionsQuestion{
    QStringLiteral("Voulez-vous vraiment exporer vos sélections?"),
    QStringLiteral("Do you really want to export your selections?")};
inline const BilingualText kExportAllQuestion{
    QStringLiteral("Voulez-vous vraiment exporter TOUS ces Contacts?"),
    QStringLiteral("Do you really want to export ALL these Contacts?")};
// %1 has to be the file really written: MemberExport::SaveTasks can return a time-stamped file
// instead of Tasks.csv.
inline const BilingualText kExportDone{
    QStringLiteral(
        "Opération 'Exporter' terminée avec succès. Le nom du fichier exporté est '%1'."),
    QStringLiteral("Export done. No errors found. The name of the exported file is '%1'.")};
// %1 names the file that could not be changed, in both languages.
inline const BilingualText kFileInUse{
    QStringLiteral("Le fichier '%1' est en cours d'utilisation. Il ne peut pas être modifié."),
    QStringLiteral("File '%1' is in use. It cannot be modified.")};

// Identical in both languages, yet kept as a pair so that it can be used like the other texts.
inline const BilingualText kPrintScreen{QStringLiteral("PrtScr"), QStringLiteral("PrtScr")};
inline const BilingualText kHtml{QStringLiteral("HTML"), QStringLiteral("HTML")};

} // namespace quorvane::groupings::texts
