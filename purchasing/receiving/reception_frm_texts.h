/*
 * Holds the wording of the receiving window, apart from the code that places it. Each
 * BilingualText takes the French first and the English second, and the window asks for text() when
 * it fills its labels, so a change of language shows once Form_Language has run again. A few
 * messages are plain strings with a single wording. The constants are inline, so the sources that
 * include this header share one object for each. Some texts repeat because each belongs to one
 * place on the screen and can be changed there alone.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::purchasing::reception_texts
{

using core::BilingualText;

inline const BilingualText kCaption{QStringLiteral("Réception des Marchandises"),
                                    QStringLiteral("Receipt of Ordered Items")};
inline const BilingualText kListTitle{
    QStringLiteral("Liste des Bons de Commande ayant des items à recevoir"),
    QStringLiteral("List of Purchase Orders Having Items to be Received")};
// Kept apart from kPONumber: the English is the same, but the list and the order's header word the
// French differently.
inline const BilingualText kListNumber{QStringLiteral("Numéro de Commande"),
                                       QStringLiteral("PO Number")};
inline const BilingualText kListDate{QStringLiteral("Date de la Commande"),
                                     QStringLiteral("PO Date")};
// Heads the list's column. kSupplierName has the same words for the header, so a new wording for
// both places means changing both.
inline const BilingualText kListSupplier{QStringLiteral("Nom du Fournisseur"),
                                         QStringLiteral("Supplier Name")};

// The order's header.
inline const BilingualText kPONumber{QStringLiteral("No Bon Commande"),
                                     QStringLiteral("PO Number")};
inline const BilingualText kRevision{QStringLiteral("Révision"), QStringLiteral("Revision")};
// The header has room for the long form, where the list column uses the shorter kListDate.
inline const BilingualText kPODate{QStringLiteral("Date du Bon de Commande"),
                                   QStringLiteral("Purchase Order Date")};
inline const BilingualText kSupplierNumber{QStringLiteral("Type et Numéro du Fournisseur"),
                                           QStringLiteral("Supplier Type and Number")};
inline const BilingualText kSupplierName{QStringLiteral("Nom du Fournisseur"),
                                         QStringLiteral("Supplier Name")};
inline const BilingualText kRequisition{QStringLiteral("No. Réquisition"),
                                        QStringLiteral("Requisition Number")};
inline const BilingualText kRequester{QStringLiteral("Requérant"),
                                      QStringLiteral("Requisition By")};
inline const BilingualText kDisplayPO{QStringLiteral("Afficher le Bon de Commande"),
                                      QStringLiteral("Show the Purchase Order")};
// The button shows an icon without words, so this text serves twice, as its tooltip and as the
// name given to screen readers.
inline const BilingualText kSearch{QStringLiteral("Liste des commandes"),
                                   QStringLiteral("List of orders")};
inline const BilingualText kLinesTitle{QStringLiteral("Résumé des items commandés"),
                                       QStringLiteral("Summary of Ordered Items")};

// The receiving panel.
inline const BilingualText kCancel{QStringLiteral("Annuler"), QStringLiteral("Cancel")};
inline const BilingualText kSave{QStringLiteral("Mémoriser"), QStringLiteral("Save")};
inline const BilingualText kPreviousLine{QStringLiteral("Ligne Avant"),
                                         QStringLiteral("Prev. Line")};
inline const BilingualText kNextLine{QStringLiteral("Ligne Après"), QStringLiteral("Next Line")};
// Labels the expected quantity beside the keypad. The English equals that of kDue, but kDue heads
// a grid column whose figure can fall below zero.
inline const BilingualText kExpected{QStringLiteral("Quantitée prévue"),
                                     QStringLiteral("Expected Quantity")};
inline const BilingualText kReceived{QStringLiteral("Quantitée reçue "),
                                     QStringLiteral("Quantity Received")};

// The lines grid.
inline const BilingualText kLine{QStringLiteral("Ligne"), QStringLiteral("Line")};
inline const BilingualText kDue{QStringLiteral("Qtée à Recevoir"),
                                QStringLiteral("Expected Quantity")};
// The same in both languages, yet still a pair, because the grid's column helper takes a
// BilingualText.
inline const BilingualText kMeasure{QStringLiteral("U.M."), QStringLiteral("U.M.")};
inline const BilingualText kItem{QStringLiteral("Numéro d'Item"), QStringLiteral("Item Number")};
inline const BilingualText kDescription{QStringLiteral("Description"),
                                        QStringLiteral("Description")};
inline const BilingualText kVendorItem{QStringLiteral("Numéro d'Item du Fournisseur"),
                                       QStringLiteral("Supplier Item Number")};

// Messages of the window, in French whatever the interface language.
inline const QString kNotFound =
    QStringLiteral("Cet Bon de Commande n'existe pas dans la banque de données");
inline const QString kNotFoundTitle = QStringLiteral("Sytème d'Information d'Ulvo-Tech");
// Describes the refusal AboveExpected, such as 4 typed while 3 is shown as expected.
inline const QString kAboveExpected = QStringLiteral(
    "La quantitée reçue est plus grande que la quantitée prévue. SVP corriger cette erreur");
// Describes the refusal CorrectionTooLarge: a negative quantity that would take back more than was
// received, such as -6 on a line with 5 received.
inline const QString kCorrectionTooLarge = QStringLiteral(
    "Cette correction est plus grande que la quantitée déjà reçue. SVP corriger cette erreur");

// Messages of our own, when a receipt is not recorded.
inline const BilingualText kLineChanged{
    QStringLiteral("Cette ligne a été modifiée par un autre usager depuis sa lecture: rien n'a "
                   "été mémorisé. Les lignes sont relues."),
    QStringLiteral("This line was changed by another user since it was read: nothing was saved. "
                   "The lines are read again.")};
// Names two states because a complete order still takes corrections; a stored or closed one takes
// no receipt at all.
inline const BilingualText kNotReceivable{
    QStringLiteral("Ce bon de commande n'est ni engagé ni complet: aucune réception ne peut y "
                   "être mémorisée."),
    QStringLiteral("This purchase order is neither issued nor complete: no receipt can be saved "
                   "on it.")};
// The second half is a promise to the clerk. It holds for a failed receipt because the writes go
// in one batch that is undone as a whole.
inline const BilingualText kSaveFailed{
    QStringLiteral("La réception n'a pas pu être mémorisée: rien n'a été écrit."),
    QStringLiteral("The receipt could not be saved: nothing was written.")};
inline const BilingualText kReadFailed{
    QStringLiteral("Les bons de commande n'ont pas pu être lus."),
    QStringLiteral("The purchase orders could not be read.")};
// For a receipt attempted with no line chosen, so there is nothing to record it against.
inline const BilingualText kNoLine{
    QStringLiteral("Veuillez choisir la ligne reçue d'un bon de commande."),
    QStringLiteral("Please choose the received line of a purchase order.")};

} // namespace quorvane::purchasing::reception_texts
