/*
 * Defines the window's wording as pairs, French first and English second. The order matters,
 * because both halves are plain strings and a swapped pair would still compile.
 */
#include "admin/password/form_change_password_texts.h"

namespace quorvane::admin::change_password
{

// A const at namespace level is private to its source file by default; the extern declarations in
// the included header are what make these visible to the form.
const core::BilingualText kCaption{QStringLiteral("Modifier mon Mot de Passe"),
                                   QStringLiteral("Change my Quorvane Password")};
const core::BilingualText kIntro{QStringLiteral("Vous pouvez modifier votre mot de passe Quorvane"),
                                 QStringLiteral("You can change your own Quorvane LOGIN password")};
const core::BilingualText kEnterCurrent{QStringLiteral("Entrez votre mot de passe actuel"),
                                        QStringLiteral("Enter your current password")};
// Shown in both frames, so the wording must suit either button.
const core::BilingualText kThenClick{QStringLiteral("puis faites un clic sur ce bouton"),
                                     QStringLiteral("then click the button below")};
const core::BilingualText kValidate{QStringLiteral("Valider mon Mot de Passe"),
                                    QStringLiteral("Validate my Password")};
const core::BilingualText kEnterNew{QStringLiteral("Entrez votre nouveau mot de passe"),
                                    QStringLiteral("Enter your new password")};
const core::BilingualText kEnterNewAgain{QStringLiteral("Entrez ce mot de passe à nouveau"),
                                         QStringLiteral("Enter your new password again")};
// The French equals that of kCaption but the English differs, so the two cannot be merged.
const core::BilingualText kChange{QStringLiteral("Modifier mon Mot de Passe"),
                                  QStringLiteral("Change my Password")};

} // namespace quorvane::admin::change_password
