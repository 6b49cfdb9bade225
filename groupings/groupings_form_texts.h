#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::groupings::texts
{

using core::BilingualText;

inline const BilingualText kCaption{QStringLiteral("Gestion des Groupes pour l'équipe "),
                                    QStringLiteral("Group Management for Team ")};
inline const BilingualText kDuplicateNumber{
    QStringLiteral("Ce numéro existe déjà. Veuillez entrer un autre numéro, puis essayez à "
                   "nouveau."),
    QStringLiteral("This number already exists. Please select another number, then try again.")};
inline const BilingualText kNameMissing{
    QStringLiteral("Veuillez entrer le Nom de l'Activité, puis essayez à nouveau."),
    QStringLiteral("Please enter the Activity Name, then try again.")};
inline const BilingualText kShowCardFirst{
    QStringLiteral(" Veuillez afficher la fiche d'un Contact, puis essayez à nouveau. "),
    QStringLiteral(" Please display a Contact card, then try again. ")};
inline const BilingualText kAlreadyMember{
    QStringLiteral("Ce contact est déjà membre du groupe choisi."),
    QStringLiteral("This contact already is a member of the selected group.")};
inline const BilingualText kAddQuestion{QStringLiteral("Voulez-vous ajouter %1 au Groupe %2."),
                                        QStringLiteral("Do you want to add %1 to Group %2.")};
inline const BilingualText kMemberFrame{QStringLiteral(" Liste des Membres du Groupe '%1' "),
                                        QStringLiteral(" Member list for Group '%1' ")};
// Failures the window reports instead of carrying on as after a success.
inline const BilingualText kSaveFailed{
    QStringLiteral("Le Groupe n'a pas pu être enregistré. Vos changements sont conservés."),
    QStringLiteral("The Group could not be saved. Your changes are kept.")};
inline const BilingualText kAddFailed{QStringLiteral("Le Membre n'a pas pu être ajouté."),
                                      QStringLiteral("The Member could not be added.")};
inline const BilingualText kRemoveFailed{QStringLiteral("Les Membres n'ont pas pu être enlevés."),
                                         QStringLiteral("The Members could not be removed.")};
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
inline const BilingualText kNewCancel{QStringLiteral("&Annuler"), QStringLiteral("&Cancel")};
inline const BilingualText kNewHint{QStringLiteral("Les numéros sont alpha-numériques."),
                                    QStringLiteral("Grouping numbers are alphanumeric")};
inline const BilingualText kNumberMissing{
    QStringLiteral("Veuillez entrer un numéro de Groupe puis essayez à nouveau."),
    QStringLiteral("Please enter an Group Number, then try again.")};
inline const BilingualText kNewNameMissing{
    QStringLiteral("Veuillez entrer le nom du Groupe puis essayez à nouveau."),
    QStringLiteral("Please enter a Group Name, then try again.")};

} // namespace quorvane::groupings::texts
