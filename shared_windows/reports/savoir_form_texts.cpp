/*
 * Holds the viewer's fixed wording as pairs, French first and English second, which the window
 * reads in Form_Language.
 */
#include "shared_windows/reports/savoir_form_texts.h"

namespace quorvane::shared_windows::savoir_form_texts
{

// arg() puts the team at "%1", so both wordings need it.
const core::BilingualText kTitle{QStringLiteral("Base de Savoir pour l'équipe %1"),
                                 QStringLiteral("Knowledge Base for team %1")};
// Read by button number, so the order must follow SavoirFormLogic::Button.
const std::array<core::BilingualText, 6> kToolbarTips{
    core::BilingualText{QStringLiteral(" Précédente "), QStringLiteral(" Previous ")},
    core::BilingualText{QStringLiteral(" Suivante "), QStringLiteral(" Next ")},
    core::BilingualText{QStringLiteral(" Arrêter "), QStringLiteral(" Stop ")},
    core::BilingualText{QStringLiteral(" Recharger "), QStringLiteral(" Reload ")},
    core::BilingualText{QStringLiteral(" Imprimer "), QStringLiteral(" Print ")},
    core::BilingualText{QStringLiteral(" Excel "), QStringLiteral(" Excel ")}};

} // namespace quorvane::shared_windows::savoir_form_texts
