/*
 * Defines the window's wording as constant pairs, French first and English second. Callers pick a
 * side by language through in(), or read the French member directly, so swapping the two arguments
 * would show the wrong language without any compile error.
 */
#include "contacts/documents/form_ftp_log_texts.h"

namespace quorvane::contacts
{

using core::BilingualText;

// Both texts end in a space because the document's number is appended straight after them.
const BilingualText FormFTPlogTexts::kCaptionHead{
    QStringLiteral("Téléchargements pour le document "),
    QStringLiteral("Uploads and Downloads for document ")};
const BilingualText FormFTPlogTexts::kReport{QStringLiteral("Rapport HTML"),
                                             QStringLiteral("HTML Report")};
const BilingualText FormFTPlogTexts::kGridTip{
    QStringLiteral(" Un clic sur une ligne télécharge une copie du fichier qui a été reçu ou "
                   "envoyé. "),
    QStringLiteral(" A click on a line downloads a copy of what was uploaded or downloaded. ")};
const BilingualText FormFTPlogTexts::kDateTime{QStringLiteral("Date et Heure"),
                                               QStringLiteral("Date and Time")};
const BilingualText FormFTPlogTexts::kDoneBy{QStringLiteral("Fait par"), QStringLiteral("Done by")};
const BilingualText FormFTPlogTexts::kOperation{QStringLiteral("Opération"),
                                                QStringLiteral("Operation")};
const BilingualText FormFTPlogTexts::kFileName{QStringLiteral("Nom du Fichier"),
                                               QStringLiteral("File Name")};
// OperationText reads just the French side of this pair and the next; otherwise it returns the
// stored status unchanged.
const BilingualText FormFTPlogTexts::kUpload{QStringLiteral("Envoyer"), QStringLiteral("Upload")};
const BilingualText FormFTPlogTexts::kDownload{QStringLiteral("Recevoir"),
                                               QStringLiteral("Download")};

} // namespace quorvane::contacts
