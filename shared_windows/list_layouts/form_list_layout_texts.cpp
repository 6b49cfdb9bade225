/*
 * Defines the window's captions and messages as French and English pairs, in that order, from
 * which the session's language picks one. The header's extern declarations give these constants
 * external linkage; without that include, const would keep them local here.
 */
#include "shared_windows/list_layouts/form_list_layout_texts.h"

namespace quorvane::shared_windows::form_list_layout_texts
{

const core::BilingualText kColumnsLabel{QStringLiteral("Colonnes à afficher"),
                                        QStringLiteral("Columns to display")};
const core::BilingualText kListHeading{QStringLiteral("Formats de Présentation"),
                                       QStringLiteral("Presentation Formats")};
const core::BilingualText kNameLabel{QStringLiteral("Nom du Format de Présentation"),
                                     QStringLiteral("Presentation Format Name")};
const core::BilingualText kCommentsLabel{QStringLiteral("Commentaires"),
                                         QStringLiteral("Comments")};
const core::BilingualText kPrivate{QStringLiteral("Ce Format de Présentation est privé"),
                                   QStringLiteral("This Presentaion Format is private")};
// The ampersand marks the shortcut letter in Qt button text: Alt+A for adding and Alt+M for
// modifying, the same in both languages.
const core::BilingualText kAdd{QStringLiteral("&Ajouter"), QStringLiteral("&Add")};
const core::BilingualText kModify{QStringLiteral("&Modifier"), QStringLiteral("&Modify")};
const core::BilingualText kReset{QStringLiteral("Rétablir"), QStringLiteral("Reset")};
const core::BilingualText kSaveDesign{QStringLiteral("Mémoriser"), QStringLiteral("Save")};

// Shown when the name is empty or only blanks, in the families that require one.
const core::BilingualText kNameRequired{
    QStringLiteral("Veuillez entrer le nom de ce format de présentation, puis essayez à nouveau."),
    QStringLiteral("Please enter the name of this presentation format, then try again.")};
// Trying again works because a failed save leaves the boxes and the mode unchanged.
const core::BilingualText kSaveFailed{
    QStringLiteral("Ce format de présentation n'a pas pu être enregistré. Veuillez essayer à "
                   "nouveau."),
    QStringLiteral("This presentation format could not be saved. Please try again.")};

} // namespace quorvane::shared_windows::form_list_layout_texts
