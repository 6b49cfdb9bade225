#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::personnel::texts
{

using core::BilingualText;

inline const BilingualText kDesignCaption{QStringLiteral("Profil - Ressources Humaines"),
                                          QStringLiteral("Profil - Ressources Humaines")};
inline const BilingualText kAdd{QStringLiteral("&Ajouter"), QStringLiteral("&Add")};
inline const BilingualText kModify{QStringLiteral("&Modifier"), QStringLiteral("&Modify")};
inline const BilingualText kReset{QStringLiteral("&Rétablir"), QStringLiteral("Reset")};
inline const BilingualText kDefaultAddress{QStringLiteral("Adresse par défaut"),
                                           QStringLiteral("Default Address")};
inline const BilingualText kPleaseWait{QStringLiteral("Un instant SVP"),
                                       QStringLiteral("Please Wait")};
inline const BilingualText kDateInvalidShort{
    QStringLiteral("Cette date est invalide. Veuillez la corriger SVP."),
    QStringLiteral("This date is invalid. Please correct it.")};
inline const BilingualText kDateInvalidLong{
    QStringLiteral("Cette date est invalide. Veuillez la corriger puis essayez à nouveau."),
    QStringLiteral("This date is invalid. Please correct it and try again.")};
inline const BilingualText kDefaultAddressQuestion{
    QStringLiteral("Voulez-vous vraiment remplacer l'adresse par défaut du contact par celle que "
                   "vous avez choisie?"),
    QStringLiteral(
        "Do you really want to replace the default address of this contact by the selected "
        "address?")};
// Failures the window reports instead of carrying on as after a success.
inline const BilingualText kSaveFailed{
    QStringLiteral("L'enregistrement n'a pas pu être sauvegardé. Vos changements sont conservés."),
    QStringLiteral("The record could not be saved. Your changes are kept.")};
inline const BilingualText kLoadFailed{
    QStringLiteral("Les données de cette section n'ont pas pu être lues."),
    QStringLiteral("The rows of this section could not be read.")};
inline const BilingualText kDefaultAddressFailed{
    QStringLiteral("L'adresse par défaut du contact n'a pas pu être changée."),
    QStringLiteral("The default address of the contact could not be changed.")};
inline const BilingualText kNoChangeRight{
    QStringLiteral("Vous n'avez pas le droit de modifier ce type de contact."),
    QStringLiteral("You do not have the right to change this type of contact.")};

} // namespace quorvane::personnel::texts
