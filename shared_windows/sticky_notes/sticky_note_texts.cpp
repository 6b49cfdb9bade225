/*
 * Defines the wording of the notes, French first and English second. The StickyNote constructor
 * calls text() once for its title and once for its button, so a note keeps the wording it was
 * built with.
 */
#include "shared_windows/sticky_notes/sticky_note_texts.h"

namespace quorvane::shared_windows::sticky_note_texts
{

const core::BilingualText kChequeTitle{QStringLiteral("Collant du Chèque"),
                                       QStringLiteral("Check Sticker")};
const core::BilingualText kInvoiceTitle{QStringLiteral("Collant de la Facture"),
                                        QStringLiteral("Invoice Sticker")};
const core::BilingualText kTimeSheetTitle{QStringLiteral("Feuille de Temps"),
                                          QStringLiteral("Time Sheet Sticker")};
const core::BilingualText kSaveCaption{QStringLiteral("Mémoriser"), QStringLiteral("Save")};

} // namespace quorvane::shared_windows::sticky_note_texts
