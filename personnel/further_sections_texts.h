#pragma once

#include "core/values/bilingual_text.h"

// The texts of the personnel file's hierarchy, groupings and equipment sections.
namespace quorvane::personnel::texts
{

using core::BilingualText;

// ---- Hierarchy ----
inline const BilingualText kHierarchyTitle{QStringLiteral("Hiérarchie"),
                                           QStringLiteral("Hierarchy")};
inline const BilingualText kShowParents{QStringLiteral("Montrer les Parents"),
                                        QStringLiteral("Show Parents")};
inline const BilingualText kShowChildren{QStringLiteral("Montrer les Enfants"),
                                         QStringLiteral("Show Children")};
inline const BilingualText kRelationshipType{QStringLiteral("Type de Relation"),
                                             QStringLiteral("Relationship Type")};
inline const BilingualText kAddParent{QStringLiteral("&Ajouter un Parent"),
                                      QStringLiteral("&Add a Parent")};
inline const BilingualText kModifyRelationship{QStringLiteral("&Modifier la Relation"),
                                               QStringLiteral("&Modify Relationship")};
inline const BilingualText kEraseParentLink{QStringLiteral("&Effacer ce lien de Parenté"),
                                            QStringLiteral("&Erase this Parent link")};
inline const BilingualText kContactTypeHeading{QStringLiteral("Type de Contact"),
                                               QStringLiteral("Contact Type")};
inline const BilingualText kNumberHeading{QStringLiteral("Numéro"), QStringLiteral("Number")};
inline const BilingualText kContactNameHeading{QStringLiteral("Nom du Contact"),
                                               QStringLiteral("Contact Name")};
inline const BilingualText kShowParentCard{
    QStringLiteral("Veuillez afficher la fiche du Parent, puis essayez à nouveau."),
    QStringLiteral("Please dispaly the Parent's card, then try again.")};
inline const BilingualText kShowParentCardTip{
    QStringLiteral(" Veuillez afficher la fiche du Parent, puis essayez à nouveau. "),
    QStringLiteral(" Please display the Parent's card, then try again. ")};
// Followed by the name and "' ".
inline const BilingualText kAddParentTip{QStringLiteral(" Ajouter le Parent '"),
                                         QStringLiteral(" Add Parent '")};
// Followed by the name and "'".
inline const BilingualText kAddParentQuestion{
    QStringLiteral("Voulez vous vraiment ajouter le Parent '"),
    QStringLiteral("Do you really want to add Parent '")};
inline const BilingualText kParentExists{QStringLiteral("Ce parent existe déjà."),
                                         QStringLiteral("This parent already exists.")};
inline const BilingualText kLinkWriteFailed{
    QStringLiteral("Le lien de parenté n'a pas pu être enregistré."),
    QStringLiteral("The parent link could not be saved.")};

// ---- Groupings ----
inline const BilingualText kCode{QStringLiteral("Code"), QStringLiteral("Code")};
inline const BilingualText kQuantity{QStringLiteral("Quantité"), QStringLiteral("Quantity")};
inline const BilingualText kSaveGroupings{QStringLiteral("&Mémoriser"), QStringLiteral("&Save")};
inline const BilingualText kGroupName{QStringLiteral("Nom du Groupe"),
                                      QStringLiteral("Group Name")};
inline const BilingualText kGroupingSaveFailed{
    QStringLiteral("Le code et la quantité n'ont pas pu être enregistrés. Vos changements sont "
                   "conservés."),
    QStringLiteral("The code and quantity could not be saved. Your changes are kept.")};

// ---- Equipment ----
inline const BilingualText kAssetNumber{QStringLiteral("Numéro d'Actif"),
                                        QStringLiteral("Asset Number")};
inline const BilingualText kItemName{QStringLiteral("Nom de l'Item"), QStringLiteral("Item name")};
inline const BilingualText kSerialNumber{QStringLiteral("Numéro de Série"),
                                         QStringLiteral("Serial Number")};
inline const BilingualText kWarrantyEnd{QStringLiteral("Fin de Garantie"),
                                        QStringLiteral("Warrannty End")};
inline const BilingualText kItemDescription{QStringLiteral("Description de l'Item"),
                                            QStringLiteral("Item Description")};
inline const BilingualText kAssetUrl{QStringLiteral("Adresse Web ou NomDuFichier"),
                                     QStringLiteral("Web Site URL or FileName")};
inline const BilingualText kWarrantyHeading{QStringLiteral("Garantie"), QStringLiteral("Warranty")};
inline const BilingualText kAssetNameHeading{QStringLiteral("Nom de l'Item"),
                                             QStringLiteral("Asset Name")};
// Followed by the team code.
inline const BilingualText kKnowledgeBase{QStringLiteral("Base de Savoir pour l'Équipe "),
                                          QStringLiteral("Knowledge Base for Team ")};
inline const BilingualText kAssetSaveFailed{
    QStringLiteral("L'item n'a pas pu être enregistré. Vos changements sont conservés."),
    QStringLiteral("The item could not be saved. Your changes are kept.")};
inline const BilingualText kProgramNotRun{
    QStringLiteral("Ce lien mène à un programme, qui n'est pas lancé d'ici."),
    QStringLiteral("This link leads to a program, which is not run from here.")};
inline const BilingualText kLinkNotOpened{QStringLiteral("Ce lien n'a pas pu être ouvert."),
                                          QStringLiteral("This link could not be opened.")};

} // namespace quorvane::personnel::texts
