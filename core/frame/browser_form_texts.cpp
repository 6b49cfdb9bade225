#include "core/frame/browser_form_texts.h"

namespace quorvane::core::start_page
{

const std::array<BilingualText, 8>& ToolbarTips()
{
    static const std::array<BilingualText, 8> tips = {{
        {QStringLiteral(" Précédente "), QStringLiteral(" Previous ")},
        {QStringLiteral(" Suivante "), QStringLiteral(" Next ")},
        {QStringLiteral(" Arrêter "), QStringLiteral(" Stop ")},
        {QStringLiteral(" Recharger "), QStringLiteral(" Reload ")},
        {QStringLiteral(" Quorvane "), QStringLiteral(" Quorvane ")},
        {QStringLiteral(" Rechercher "), QStringLiteral(" Find ")},
        {QStringLiteral(" Imprimer "), QStringLiteral(" Print ")},
        {QStringLiteral(" Aller à "), QStringLiteral(" GoTo ")},
    }};
    return tips;
}

const QString kNoPopUpsCaption = QStringLiteral("no pop-ups");
const QString kGoToTipBefore = QStringLiteral(" Aller à '");
const QString kGoToTipAfter = QStringLiteral("' ");

} // namespace quorvane::core::start_page
