/*
 * Holds the printer chooser's wording, French first and English second in each BilingualText. The
 * plain QString constants read the same in both languages.
 */
#include "shared_windows/printer/printer_dialog_form_texts.h"

namespace quorvane::shared_windows::printer_dialog_texts
{

const core::BilingualText kTitle{QStringLiteral(" Choisir l'imprimante"),
                                 QStringLiteral(" Select the Printer")};
const core::BilingualText kFrame{QStringLiteral("Imprimante"), QStringLiteral("Printer")};
const core::BilingualText kName{QStringLiteral("Nom"), QStringLiteral("Name")};
const core::BilingualText kStatus{QStringLiteral("Statut"), QStringLiteral("Status")};
const core::BilingualText kWhere{QStringLiteral("Où"), QStringLiteral("Where")};
const core::BilingualText kProperties{QStringLiteral("Propriétés"), QStringLiteral("Properties")};
const core::BilingualText kCancel{QStringLiteral("Annuler"), QStringLiteral("Cancel")};
const core::BilingualText kOk{QStringLiteral("OK"), QStringLiteral("OK")};
const core::BilingualText kPdfFileButton{QStringLiteral("Fichier..."), QStringLiteral("File...")};
// The French text is the same phrase as kDefaultReady, while English starts with an empty status
// until an entry is picked.
const core::BilingualText kStatusAtLoading{QStringLiteral("Default printer; Ready"), QString()};
const QString kDefaultReady = QStringLiteral("Default printer; Ready");
const QString kReady = QStringLiteral("Ready");
const QString kFailOpening = QStringLiteral("Fail opening printer!");
const QString kPropertiesTitle = QStringLiteral(" Properties");
// Besides being shown, this text identifies the PDF entry: the logic compares the picked name with
// it before looking at installed printers, so it must differ from their names.
const core::BilingualText kPdfEntry{QStringLiteral("Fichier PDF"), QStringLiteral("PDF file")};
// Both languages need the %1, the place where the PDF path goes.
const core::BilingualText kNoPrinter{
    QStringLiteral("Aucune imprimante n'est installée sur cet ordinateur.\nL'impression peut être "
                   "faite dans ce fichier PDF :\n%1"),
    QStringLiteral("No printer is installed on this computer.\nYou can print to this PDF "
                   "file:\n%1")};

} // namespace quorvane::shared_windows::printer_dialog_texts
