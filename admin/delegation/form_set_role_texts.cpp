/*
 * Defines the texts of the role window, each as a French and English pair with French first.
 * FormSetRoleLogic::load puts either kPrompt or kNobody in entry 0 of the list, the second when no
 * delegator was found. kCloseSchedule and kNoLongerInForce are what takeOver shows when it
 * refuses.
 */
#include "admin/delegation/form_set_role_texts.h"

namespace quorvane::admin::set_role
{

const core::BilingualText kCaption{QStringLiteral("Remplacer quelqu'un d'autre"),
                                   QStringLiteral("Replace someone else")};
const core::BilingualText kHeading{
    QStringLiteral("Vous pouvez remplacer quelqu'un pour approuver ses Feuilles de Temps."),
    QStringLiteral("You can replace someone else to approve his/her Time Sheets.")};
const core::BilingualText kHeadReplace{QStringLiteral("Je désire remplacer"),
                                       QStringLiteral("I want to replace")};
const core::BilingualText kHeadStart{QStringLiteral("Date Début"), QStringLiteral("Start Date")};
const core::BilingualText kHeadEnd{QStringLiteral("Date Fin"), QStringLiteral("End Date")};
// The ampersand gives the button its Alt shortcut, R in both languages.
const core::BilingualText kSetRole{QStringLiteral("&Remplacer cette personne"),
                                   QStringLiteral("&Replace this person")};
const core::BilingualText kCancel{QStringLiteral("&Annuler"), QStringLiteral("&Cancel")};
const core::BilingualText kPrompt{QStringLiteral("Choisir qui Remplacer"),
                                  QStringLiteral("Select who to Replace")};
const core::BilingualText kNobody{QStringLiteral("Personne n'est à remplacer"),
                                  QStringLiteral("There is nobody to replace")};
const core::BilingualText kCloseSchedule{
    QStringLiteral("Veuillex fermer la fenêtre 'Cédule', puis essayez à nouveau."),
    QStringLiteral("Please close the 'Schedule' window, the  try again.")};
const core::BilingualText kNoLongerInForce{
    QStringLiteral("Cette délégation n'est plus en vigueur."),
    QStringLiteral("This delegation is no longer in force.")};
// Appended to the main window's title, so two blanks lead in. With kCaptionAfter it puts the
// delegator's name inside parentheses: the opening one is here and the closing one there, and both
// parts carry the blank next to the name.
const core::BilingualText kCaptionBefore{QStringLiteral("  (en remplacement de "),
                                         QStringLiteral("  (replacing ")};
const core::BilingualText kCaptionAfter{QStringLiteral(" pour approuver ses Feuilles de Temps). "),
                                        QStringLiteral(" to approve his/her Time Sheets). ")};

} // namespace quorvane::admin::set_role
