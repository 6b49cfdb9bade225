/*
 * Holds the purchase-order window's captions and messages as French and English pairs, built by
 * two small helpers. One helper repeats a single text for both languages, the other takes a text
 * for each. The window code picks a language through the pair, or names one side directly, as the
 * saving code does for its button and status labels. Some texts are fragments, to be joined with a
 * name, number or day, so their spaces and quotation marks are part of the wording. Being inline,
 * each constant is one object shared by all the sources that include the header.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::purchasing::po_texts
{

using core::BilingualText;

// Fills both sides with one text, so the person sees the same words in either language. fromUtf8
// is needed for the accented letters, and the source must stay saved as UTF-8.
inline BilingualText same(const char* text)
{
    return {QString::fromUtf8(text), QString::fromUtf8(text)};
}
// The order is French first, then English. Both parameters have the same type, so swapped
// arguments would compile and show the wrong language.
inline BilingualText two(const char* french, const char* english)
{
    return {QString::fromUtf8(french), QString::fromUtf8(english)};
}

// Window captions.
inline const BilingualText kDesignCaption = same("Bons de Commande");
inline const BilingualText kListCaption = two("Liste des Bons de Commande", "Purchase Order List");
// Ends with a space because a value follows it directly; trimming it would run the two together.
inline const BilingualText kOrderTo = two("Bon de Commande à: ", "Purchase Order to: ");
// Begins with its own separator, so it can follow a caption that already ends in a name.
inline const BilingualText kBuyer = two(" - Acheteur: ", " - Buyer: ");
// French in both languages, and open-ended like the caption above: the trailing space separates it
// from the name.
inline const BilingualText kNewOrderFor = same("Nouveau Bon de Commande pour ");

// Find frame.
inline const BilingualText kSearch = two("<---- recherche ---->", "<---- search ---->");
inline const BilingualText kBranch = two("Succursale", "Branch");
inline const BilingualText kShowClosed =
    two("Inclure les Bons de Commande 'Fermés'", "Include 'Closed' Purchase Orders");
// Stands for no particular branch in the branch list, so it must not match the name of a real one.
inline const BilingualText kAllBranches = two("Toutes", "All");

// Find grid.
inline const BilingualText kColNumber = two("Numéro du Bon de Commande", "PO Number");
inline const BilingualText kColRev = same("Rev.");
inline const BilingualText kColDate = two("Date du Bon de Commande", "PO Date");
inline const BilingualText kColRequisition = two("Numéro de Réquisition", "Requisition Number");
inline const BilingualText kColRequester = two("Requérant", "Requested By");
inline const BilingualText kColStatus = two("Statut", "Status");
inline const BilingualText kColSupplier = two("Nom du Fournisseur", "Supplier Name");

// Order frame.
inline const BilingualText kIssue = two("Engager", "Issue this PO");
// Replaces kIssue on the button once an order is issued. It must differ from kIssue in both
// languages, or a second click would issue the order again.
inline const BilingualText kPrint = two("Imprimer", "Print this PO");
inline const BilingualText kStoredOn = two("Mémorisé le", "Mémorised on");
// The French side is put on the status label by cmdSave_Click while the order is being issued, and
// taken off again if the save fails.
inline const BilingualText kIssuedOn = two("Engagé le", "Issued on");
inline const BilingualText kNextNumber = same("no. suivant");
inline const BilingualText kRevisionLabel = same("Rév.");
inline const BilingualText kRequester = two("Nom du Requérant", "Requisition By");
inline const BilingualText kRequisitionNumber = two("# Réquisition", "Requisition #");
inline const BilingualText kRequisitionDate = two("Date  Réq.", "Req. Date");
inline const BilingualText kShipVia = two("Expédier par", "Ship Via");
inline const BilingualText kPaymentTerms = two("Termes de Paiement", "Payment Terms");
// FAB and FOB are the same shipping term in the two languages, so the difference is not a typing
// slip.
inline const BilingualText kFab = two("FAB", "FOB");
inline const BilingualText kContactPerson =
    two("Contact pour cette Commande", "Contact for this Order");
inline const BilingualText kReason = two("Raison", "Reason");
inline const BilingualText kViewCard = two("voir Fiche du Contact", "View Contact's Card");
inline const BilingualText kSendPrinter = same("Émettre via Imprimante");
inline const BilingualText kTotal = same("Total");
inline const BilingualText kGrandTotal = same("Grand Total");

// Line editor.
inline const BilingualText kQty = two("Qté.", "Qty.");
inline const BilingualText kItemNumber = two("Numéro d'Item", "Item Number");
inline const BilingualText kMeasure = two("U.M.", "");
inline const BilingualText kUnitPrice = two("Prix Unitaire", "Unit Price");
inline const BilingualText kGLAccount = two("Poste GL", "GL Account");
inline const BilingualText kDateNeeded = two("Date Requise", "Date Needed");
inline const BilingualText kVendorItem = two("No d'item du fournisseur", "Vendor Item Number");
inline const BilingualText kDescription = same("Description");
inline const BilingualText kComment = two("Remarque ou Manufacturier", "Remark or Manufacturer");
inline const BilingualText kShipDate = two("À expédier le", "Ship Date");
inline const BilingualText kReference = two("#Référence", "Reference #");
// TPS and GST are the French and English names of the same Canadian federal tax. headerSave stores
// that tax under Invoice_TPS.
inline const BilingualText kTax1 = two("TPS", "GST");
inline const BilingualText kTax2 = two("TVq", "PST");
inline const BilingualText kLineTotal = two("Prix Total", "Total Price");
inline const BilingualText kLineWithTax = two("Prix avec Taxes", "Price with Tax");
// On a Qt button the letter after the ampersand becomes the Alt shortcut, here A in both
// languages. The ampersand stays in the button's text, so code comparing captions must include it.
inline const BilingualText kAddLine = two("&Ajouter cette Ligne", "&Add this Line");
// M is the shortcut in both languages, and must stay different from the A of kAddLine if both
// buttons can be visible together.
inline const BilingualText kModifyLine = two("&Modifier cette Ligne", "&Modify this Line");
inline const BilingualText kReset = two("&Rétablir", "Reset");
inline const BilingualText kErase = two("Effacer", "Erase");
inline const BilingualText kRefreshItems = two("Rafraichir l'Inventaire", "Refresh");

// Side panels.
inline const BilingualText kShowDetails = two("montrer Détails", "show Details");
inline const BilingualText kSupplierItems =
    two("Items déjà commandés à ce Fournisseur", "Items ordered from this Supplier");
inline const BilingualText kReceipts = two("Réceptions pour cet Item", "Receipts for this Item");
inline const BilingualText kRevisions = two("Révisions pour cet Item", "Revisions for this Item");

// Messages shown as they stand in both languages.
inline const BilingualText kSaveChanges = same("Voulez-vous mémoriser vos changements?");
inline const BilingualText kNoSuchOrder =
    same("Cet Bon de Commande n'existe pas dans la banque de données");
inline const BilingualText kDateNeededMissing = same(
    "La 'Date requise' est absente ou invalide. Veuillez la corriger, puis essayez de nouveau.");
inline const BilingualText kShipDateMissing = same("La date 'À expédier le' est absente ou "
                                                   "invalide. Veuillez la corriger, puis essayez "
                                                   "de nouveau.");
inline const BilingualText kGLMissing =
    same("Le poste GL manque. Veuillez entrer cette information, puis essayez de nouveau.");
// One of three questions about revision numbers: this one covers the order alone, the next the
// line and the order together, the last the line alone. The wording has to match what a yes will
// change.
inline const BilingualText kOrderRevision =
    same("Voulez-vous modifier le numéro de révision de ce Bon de Commande?");
inline const BilingualText kLineAndOrderRevision =
    same("Voulez-vous modifier le numéro de révision de cette ligne et du Bon de Commande?");
inline const BilingualText kLineRevision =
    same("Voulez-vous modifier le numéro de révision de cette ligne?");
inline const BilingualText kPastDate = same("Cette date est déjà passée, veuillez la corriger SVP");
// First of three fragments. With a day and kPleaseCorrect it reads "Cette date est un samedi,
// veuillez la corriger SVP". The space at its end and the comma that opens the last part are the
// only separators.
inline const BilingualText kWeekendDate = same("Cette date est un ");
// In lower case because it falls in the middle of the sentence, as French day names do.
inline const BilingualText kSaturday = same("samedi");
inline const BilingualText kSunday = same("dimanche");
inline const BilingualText kPleaseCorrect = same(", veuillez la corriger SVP");
// Shown when the order is about to be issued while the line button is still visible and enabled,
// which means a line edit is open.
inline const BilingualText kUnsavedLine =
    same("Veuillez mémoriser ou annuler vos changements, puis essayez à nouveau.");
// Asked with Yes, No and Cancel; cmdSave_Click goes on to issue the order only on No.
inline const BilingualText kPrintFirst =
    same("Voulez-vous imprimer ce Bon de Commande avant de l'engager?");
inline const BilingualText kNotFoundItem =
    two("Cet item n'existe pas dans la base de données. Voici la liste des items similaires.",
        "This item was not found in the database. Here is a list of similar items.");
// Opens a quotation that the next fragment closes. With suppliers A and B the three parts give:
// This item is usually supplied by 'A'. Do you really want to order this item from 'B' ?
inline const BilingualText kUsuallySupplied =
    two("Cet item est habituellement fourni par '", "This item is usually supplied by '");
// Starts with the quotation mark that closes the first supplier's name and ends with the one that
// opens the second's.
inline const BilingualText kReallyOrderFrom =
    two("'. Voulez-vous vraiment acheter cet item de '",
        "'. Do you really want to order this item from '");
// Closes the second name. The space before the question mark follows French spacing and is used in
// both languages.
inline const BilingualText kQuestionEnd = same("' ?");

// Our own: a save that did not reach the database, and an order changed elsewhere.
inline const BilingualText kSaveFailed =
    two("La mémorisation a échoué. Vos changements n'ont pas été mémorisés.",
        "The save failed. Your changes were not saved.");
// Shown for the Stale outcome, before the order is read again. The text announces that redisplay,
// so the message and the showOrder call in afterFailedSave belong together.
inline const BilingualText kChangedElsewhere =
    two("Ce Bon de Commande a été modifié dans une autre fenêtre. Rien n'a été mémorisé; il est "
        "affiché à nouveau.",
        "This purchase order was changed in another window. Nothing was saved; it is shown "
        "again.");

} // namespace quorvane::purchasing::po_texts
