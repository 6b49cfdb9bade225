/*
 * Defines the French and English texts of the delegation window, the French one first in each
 * pair. Including the header matters: its extern declarations give these const objects external
 * linkage, which a const at namespace scope otherwise lacks.
 */
#include "admin/delegation/form_deleger_texts.h"

namespace quorvane::admin::delegation
{

const core::BilingualText kCaption{QStringLiteral("Quorvane - Délégation"),
                                   QStringLiteral("Delegation")};
const core::BilingualText kHeading{
    QStringLiteral("Vous pouvez déléger vos droits d'approbation de Feuilles de Temps à quelqu'un "
                   "d'autre."),
    QStringLiteral("You can delegate your Time Sheet approval rights to others.")};
const core::BilingualText kHeadDelegate{QStringLiteral("Je délège mes droits à"),
                                        QStringLiteral("I delegate my rights to")};
const core::BilingualText kHeadStart{QStringLiteral("Date Début"), QStringLiteral("Start Date")};
const core::BilingualText kHeadEnd{QStringLiteral("Date Fin"), QStringLiteral("End Date")};
// The ampersand marks the Alt shortcut letter on a Qt button, here M in French and S in English.
const core::BilingualText kSave{QStringLiteral("&Mémoriser"), QStringLiteral("&Save")};
const core::BilingualText kCancel{QStringLiteral("&Annuler"), QStringLiteral("&Cancel")};
const core::BilingualText kPrompt{QStringLiteral("Choisir un Délégé"),
                                  QStringLiteral("Select a User")};
const core::BilingualText kNoCandidates{QStringLiteral("Aucun candidat disponible"),
                                        QStringLiteral("No eligible candidates")};
// The candidate's name is joined on directly, so this part ends with a blank and kMsgDatesAfter
// begins with one; without them the name would run into the words.
const core::BilingualText kMsgDatesBefore{QStringLiteral("La date de début ou de fin pour "),
                                          QStringLiteral("The start or end date for ")};
const core::BilingualText kMsgDatesAfter{
    QStringLiteral(" est absente ou invalide. Veuillez corriger cette erreur puis essayez à "
                   "nouveau."),
    QStringLiteral(" is absent or invalid. Please correct this error, then try again.")};

} // namespace quorvane::admin::delegation
