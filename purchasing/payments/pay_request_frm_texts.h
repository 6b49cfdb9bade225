/*
 * Holds the wording of the payment-request window, apart from its grid headings. Form_Language
 * walks the control table and gives each label or button the text stored under its object name,
 * then sets the few captions that the table does not settle. Texts with two languages are written
 * French first, then English; those held as a plain string read the same in both. The variables
 * are inline, so source files that include the header share one copy of each.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::purchasing::pay_request_texts
{

using core::BilingualText;

// The title and the grid captions are French in both languages.
inline const QString kCaption = QStringLiteral("Entrée des Demandes de Paiement des Fournisseurs");

// Ties a caption to a control. The name must equal the control's object name exactly, including
// case: the table has both "CmdSave" and "cmdReset". If a name were listed twice, the later entry
// would win, because the captions are set in table order.
struct ControlText {
    const char* name;
    BilingualText text;
};

// Captions of labels and buttons, by control name.
inline const ControlText kControls[] = {
    {"LblSupplierGrid",
     {QStringLiteral("Liste des Bons de Commande ayant des items Reçus et non Payés"),
      QStringLiteral("List of Purchase Order Having Received and not Invoiced Items")}},
    {"Label6", {QStringLiteral("No du Bon Commande"), QStringLiteral("Purchase Order Number")}},
    {"Label1", {QStringLiteral("Date"), QStringLiteral("PO Date")}},
    {"Label27", {QStringLiteral("Révision"), QStringLiteral("Revision")}},
    {"Label17",
     {QStringLiteral("Type et Numéro du fournisseur"), QStringLiteral("Supplier Type and Number")}},
    {"Label3", {QStringLiteral("Statut"), QStringLiteral("Status")}},
    {"lblSuccursale1", {QStringLiteral("Succursale"), QStringLiteral("Branch")}},
    {"lblLangue0", {QStringLiteral("Langue"), QStringLiteral("Language")}},
    {"lblLangue1", {QStringLiteral("Termes de Paiement"), QStringLiteral("Payment Terms")}},
    {"lblNoFacture", {QStringLiteral("No. de Facture"), QStringLiteral("Invoice Number")}},
    {"lblDateFacture", {QStringLiteral("Date de la Facture"), QStringLiteral("Invoice Date")}},
    {"Label36",
     {QStringLiteral("Liste des chèques émis pour ce Bon de Commande"),
      QStringLiteral("List of checks for this Purchase Order")}},
    {"Label18", {QStringLiteral("Prévu"), QStringLiteral("Expected")}},
    {"Label4", {QStringLiteral("à Payer"), QStringLiteral("Payable")}},
    {"Label14", {QStringLiteral("Total"), QStringLiteral("Total")}},
    {"Label31", {QStringLiteral("TPS"), QStringLiteral("GST")}},
    {"Label32", {QStringLiteral("TVP"), QStringLiteral("PST")}},
    {"Label38", {QStringLiteral("Grand Total"), QStringLiteral("Grand Total")}},
    {"CmdDisplayPO",
     {QStringLiteral("Afficher le Bon de Commande"), QStringLiteral("Show the Purchase Order")}},
    {"CmdSave", {QStringLiteral("Générer un Chèque"), QStringLiteral("Prepare a Check")}},
    {"cmdReset", {QStringLiteral("Rétablir"), QStringLiteral("Reset")}},
    {"Label2", {QStringLiteral("No. d'Item"), QStringLiteral("Item Number")}},
    {"Label10", {QStringLiteral("Description"), QStringLiteral("Description")}},
    {"Label11", {QStringLiteral("Montant"), QStringLiteral("Amount")}},
    {"Label12", {QStringLiteral("poste GL"), QStringLiteral("GL account")}},
    {"Label20", {QStringLiteral("Qté à Payer"), QStringLiteral("Qty to pay")}},
    {"Label16", {QStringLiteral("TPS"), QStringLiteral("GST")}},
    {"Label15", {QStringLiteral("TVP"), QStringLiteral("PST")}},
    {"Label13", {QStringLiteral("Total"), QStringLiteral("Total")}},
    {"lbl2Measure", {QStringLiteral("U.M"), QStringLiteral("U.M")}},
    {"cmdAddOrUpdateTrxDetail",
     {QStringLiteral("Ajouter cette ligne"), QStringLiteral("Add This Line")}},
};

// The search button's tooltip, of our own (the button shows an icon).
inline const BilingualText kSearch{QStringLiteral("Liste des commandes"),
                                   QStringLiteral("List of orders")};

// The same words as the French half of the cmdAddOrUpdateTrxDetail entry above; change the two
// together.
inline const QString kAddLine = QStringLiteral("Ajouter cette ligne");
// Form_Language puts this on the line button while currentLine_ is not 0, replacing the caption
// the table has just given it.
inline const QString kUpdateLine = QStringLiteral("Modifier cette Ligne");

// Languages stored in Contacts.Langue, listed as stored.
inline const QStringList kLanguages = {QStringLiteral("Français"), QStringLiteral("Anglais"),
                                       QStringLiteral("Espagnol"), QStringLiteral("Autre")};

// Messages.
inline const BilingualText kListNotFound{
    QStringLiteral("Ce numéro de Bon de Commande n'existe pas dans la base de données."),
    QStringLiteral("This PO Number does not exist in the database.")};
// French only, unlike kListNotFound, which reports a missing number in both languages.
inline const QString kOrderNotFound =
    QStringLiteral("Ce Bon de Commande n'existe pas dans la banque de données");
inline const QString kZeroAmount =
    QStringLiteral("Le montant facturé est nul. SVP corriger, puis essayez à nouveau.");
// The wording describes a strict limit: with 5 received and unpaid, 6 to pay is too many, while
// exactly 5 is not.
inline const QString kAboveUnpaid =
    QStringLiteral("La 'quantitée à payer' est plus grande que la 'quantitée reçue et non déjà "
                   "payée'. SVP corriger, puis essayez à nouveau.");
inline const QString kBadGL =
    QStringLiteral("Cette 'no de GL' est invalide, veuillez le corriger SVP");
// A dialog title to go with kBadGL, which is the message itself.
inline const QString kBadGLTitle = QStringLiteral("No de GL invalide ou inexistant");
inline const QString kFutureDate =
    QStringLiteral("Cette date est dans le futur, veuillez la corriger SVP");
// The first half of a sentence that kWeekendEnd closes, with the name of the day between them:
// "Cette date est un samedi, veuillez la corriger SVP". The blank at the end here and the comma
// that opens the second half are part of the join.
inline const QString kWeekendStart = QStringLiteral("Cette date est un ");
inline const QString kWeekendEnd = QStringLiteral(", veuillez la corriger SVP");
inline const QString kBadDateTitle = QStringLiteral("Date invalide");

// Messages of our own, French like their neighbours, where the window would otherwise go on.
inline const QString kZeroQuantity =
    QStringLiteral("La 'quantitée à payer' est nulle. SVP corriger, puis essayez à nouveau.");
// This one speaks of the orders and kChequesReadFailed of the cheques, so that the user can tell
// which reading failed.
inline const BilingualText kReadFailed{
    QStringLiteral("Les bons de commande n'ont pas pu être lus."),
    QStringLiteral("The purchase orders could not be read.")};
inline const BilingualText kChequesReadFailed{
    QStringLiteral("Les chèques de ce bon de commande n'ont pas pu être lus."),
    QStringLiteral("The cheques of this purchase order could not be read.")};
// The text names two consequences, an empty address and no computed tax. If the window's behaviour
// for a missing supplier changes, both languages have to change with it.
inline const BilingualText kNoSupplier{
    QStringLiteral("Le fournisseur de ce bon de commande n'existe plus: l'adresse est vide et "
                   "aucune taxe n'est calculée."),
    QStringLiteral("The supplier of this purchase order no longer exists: the address is empty "
                   "and no tax is computed.")};

} // namespace quorvane::purchasing::pay_request_texts
