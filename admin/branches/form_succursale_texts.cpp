/*
 * Defines the chooser's caption and refusal message in both languages; the header's extern
 * declarations let other source files link to these constants.
 */
#include "admin/branches/form_succursale_texts.h"

namespace quorvane::admin::branch_chooser
{

const core::BilingualText kCaption{QStringLiteral("Choisir la Succursale"),
                                   QStringLiteral("Select a Branch")};
const core::BilingualText kChooseBranch{
    QStringLiteral("Veuillez choisir une Succursale, puis essayez à nouveau."),
    QStringLiteral("Please select a Branch, then try again.")};

} // namespace quorvane::admin::branch_chooser
