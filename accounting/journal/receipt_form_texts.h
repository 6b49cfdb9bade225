/*
 * Pairs the French and the English wording of the receipt window's captions and messages, French
 * first in each pair. The constants are inline, so sources that include the header share one
 * object for each text. Most entries stand alone, but the refusal of a payment dated before its
 * invoice comes in three pieces, to be joined around an invoice number and a date. A few texts end
 * in a space that belongs to them, because a value or another piece follows or because the caption
 * is written that way.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::accounting::receipt_texts
{

using core::BilingualText;

inline const BilingualText kCaption{QStringLiteral("Encaisse de Factures"),
                                    QStringLiteral("Invoice Payments")};
inline const BilingualText kContactType{QStringLiteral("type de contact"),
                                        QStringLiteral("contact type")};
// The French caption ends in a space and the English one does not, so a comparison with the shown
// text has to keep that space.
inline const BilingualText kDepositNo{QStringLiteral("No Dépôt "), QStringLiteral("Deposit No")};
inline const BilingualText kDepositDate{QStringLiteral("Date du Dépôt "),
                                        QStringLiteral("Deposit Date")};
inline const BilingualText kBank{QStringLiteral("Compte de Banque"),
                                 QStringLiteral("Bank Account")};
inline const BilingualText kIncludeAll{
    QStringLiteral("sauf exception, tout est payé au complet"),
    QStringLiteral("Except as noted, everything in paid in full")};
inline const BilingualText kInvoiceNumber{QStringLiteral("No Facture"),
                                          QStringLiteral("Invoice Number")};
inline const BilingualText kBalance{QStringLiteral("Solde"), QStringLiteral("Balance")};
inline const BilingualText kPaid{QStringLiteral("Payé"), QStringLiteral("Paid")};
// The two languages name the same sum from opposite sides: the French says what was received, the
// English what was paid.
inline const BilingualText kTotal{QStringLiteral("Total reçu"), QStringLiteral("Amount Paid")};
inline const BilingualText kCancel{QStringLiteral("Annuler"), QStringLiteral("Cancel")};
inline const BilingualText kRecord{QStringLiteral("Encaisser"), QStringLiteral("Process Payments")};
inline const BilingualText kAdd{QStringLiteral("Ajouter"), QStringLiteral("Add")};
inline const BilingualText kErase{QStringLiteral("Effacer"), QStringLiteral("Erase")};

inline const BilingualText kInvalidDateEnter{
    QStringLiteral("Cette date est invalide. Veuillez la corriger SVP."),
    QStringLiteral("This date is invalid. Please correct it and try again.")};
inline const BilingualText kNoDepositNumber{
    QStringLiteral("Veuillez entrer un numéro de dépôt, puis essayez à nouveau."),
    QStringLiteral("Please enter a 'Deposit Number', then try again.")};
// Covers both an empty deposit date and one that is no date, and names the box. kInvalidDateEnter
// speaks only of an invalid date.
inline const BilingualText kBadDepositDate{
    QStringLiteral("La date du dépôt est absente ou invalide. Veuillez faire la correction, puis "
                   "essayez à nouveau"),
    QStringLiteral("The 'Deposit Date' is absent or invalid. Please correct this error, then try "
                   "again.")};
// The invoice number goes between the first and second pieces and the date between the second and
// third; the pieces carry the spaces around them. With 1042 and 2024-04-05 it reads "A payment for
// invoice 1042 cannot be cashed on 2024-04-05 because the invoice was issued after that date."
inline const BilingualText kBeforeInvoice1{QStringLiteral("Un paiement pour la facture "),
                                           QStringLiteral("A payment for invoice ")};
inline const BilingualText kBeforeInvoice2{QStringLiteral(" ne peut pas être encaissé le "),
                                           QStringLiteral(" cannot be cashed on ")};
inline const BilingualText kBeforeInvoice3{
    QStringLiteral(" parce qu'alors, la facture n'était pas encore émise."),
    QStringLiteral(" because the invoice was issued after that date.")};
// An amount typed on a row that shows no invoice has nowhere to go.
inline const BilingualText kAmountWithoutInvoice{
    QStringLiteral("Un montant a été entré sur une ligne sans facture. Veuillez l'effacer, puis "
                   "essayez à nouveau."),
    QStringLiteral("An amount was entered on a line without an invoice. Please erase it, then try "
                   "again.")};
// Invoices whose payment could not be stored stay on the screen.
inline const BilingualText kNotRecorded{
    QStringLiteral("Le paiement de ces factures n'a pas pu être enregistré; il reste à l'écran: "),
    QStringLiteral(
        "The payment of these invoices could not be recorded; it stays on the screen: ")};
// Words the case where HasInvoiceRight is false, for which ReceiptStore::record answers NoRight
// and writes nothing.
inline const BilingualText kNoInvoiceRight{
    QStringLiteral("Votre profil de sécurité ne vous permet pas d'encaisser des factures."),
    QStringLiteral("Your security profile does not allow you to record invoice payments.")};

} // namespace quorvane::accounting::receipt_texts
