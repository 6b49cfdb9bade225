/*
 * Holds the wording shown to the user around invoices: list headings, status names, captions,
 * questions and error messages. Most entries are BilingualText pairs, French first and English
 * second, so both languages of a message are changed side by side; four plain strings have one
 * wording for everyone. There is no logic here, but some entries are tied together, as status
 * names repeat list names, and markers such as %1 stand for values put in at run time. The inline
 * constants give all files that include the header one shared object per text.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::accounting::factures_texts
{

using core::BilingualText;

// The index order is to be issued, unpaid, paid, cancelled, and code that picks an entry by number
// depends on it. The leading space lets an entry follow a label directly: kListLabel joined with
// entry 1 reads "List of Invoices that are UnPaid". Entries 0, 1 and 3 have the same texts as
// kStatusToBeIssued, kStatusUnpaid and kStatusCancelled, so change them together.
inline const BilingualText kListTypes[4] = {
    {QStringLiteral(" À Émettre"), QStringLiteral(" ToBeIssued")},
    {QStringLiteral(" À Recevoir"), QStringLiteral(" UnPaid")},
    {QStringLiteral(" Encaissé"), QStringLiteral(" Paid")},
    {QStringLiteral(" Annulé"), QStringLiteral(" Cancelled")}};
inline const BilingualText kMonthLabel{QStringLiteral("pour le mois"),
                                       QStringLiteral("during the month of")};
inline const BilingualText kListLabel{QStringLiteral("Liste des factures"),
                                      QStringLiteral("List of Invoices that are")};
// Entries 0 to 4 name the ageing columns from current to oldest; entry 5 is the phrase that
// introduces them. A loop over the columns must stop before the last index.
inline const BilingualText kAgeing[6] = {
    {QStringLiteral("courant"), QStringLiteral("current")},
    {QStringLiteral("30 jours"), QStringLiteral("30 days")},
    {QStringLiteral("60 jours"), QStringLiteral("60 days")},
    {QStringLiteral("90 jours"), QStringLiteral("90+ days")},
    // Balances of invoices 120 days old and more.
    {QStringLiteral("120 et +"), QStringLiteral("120 and +")},
    {QStringLiteral("réparti comme suit:"), QStringLiteral("due as follows")}};
inline const BilingualText kInvoicesWord{QStringLiteral(" factures"), QStringLiteral(" invoices")};
// The ampersand in the French text makes T the Alt shortcut on a Qt button or menu; a widget that
// does not handle shortcuts would show it as a character. kNewCaption is the wording without a
// shortcut.
inline const BilingualText kNewDuplicate{QStringLiteral("En&trer une nouvelle facture"),
                                         QStringLiteral("Enter a new Invoice")};
inline const BilingualText kNewCaption{QStringLiteral("Entrer une nouvelle facture"),
                                       QStringLiteral("Enter a new invoice")};
inline const BilingualText kSaveCaption{QStringLiteral("Mémoriser cette Facture"),
                                        QStringLiteral("Save this Invoice")};
inline const BilingualText kNewInvoice{QStringLiteral("Nouvelle Facture"),
                                       QStringLiteral("New Invoice")};
// %1 takes the state that the invoice does not have, %2 the number asked for. Both languages use
// the markers in the same order, so one pair of arg() values serves both.
inline const BilingualText kNotInList{
    QStringLiteral("Ce numéro de facture n'est pas '%1'. Voulez-vous faire une recherche "
                   "complète dans la base de données et faire afficher la facture no '%2' si "
                   "elle existe?"),
    QStringLiteral("This Invoice is not '%1'. Do you want to search the database and display "
                   "Invoice Number '%2' if it exists?")};
inline const BilingualText kNotInDatabase{
    QStringLiteral("La facture numéro '%1' n'existe pas dans la base de données."),
    QStringLiteral("Invoice Number '%1' was not found in the database.")};
inline const BilingualText kNotFound{
    QStringLiteral("Cette Facture n'existe pas dans la banque de données."),
    QStringLiteral("This Invoice was not found in the database.")};
inline const BilingualText kOutOfBalance{
    QStringLiteral("Cette facture ne peut pas être mémorisée car elle ne balance pas."),
    QStringLiteral("This invoice cannot be memorized because it is out of balance.")};
inline const BilingualText kDuplicateNumber{
    QStringLiteral("Ce numéro de facture existe déjà. Veuillez choisir un autre numéro, puis "
                   "essayez à nouveau."),
    QStringLiteral("This invoice number already exists. Please select a different number, then "
                   "try again.")};
inline const BilingualText kInvalidDate{QStringLiteral("Cette date est invalide. Veuillez la "
                                                       "corriger SVP."),
                                        QStringLiteral("This date is invalid. Please correct it.")};
inline const BilingualText kNumberMissing{
    QStringLiteral("Veuillez entrer le numéro de la facture, puis essayez à nouveau."),
    QStringLiteral("Please enter the Invoice Number, then try again.")};
inline const BilingualText kDateMissing{
    QStringLiteral("Veuillez entrer la date de la facture, puis essayez à nouveau."),
    QStringLiteral("Please enter the Invoice Date, then try again.")};
// Covers both fields being empty. Test for it before kNumberMissing and kDateMissing, or the user
// fills in one field only to be stopped by the other.
inline const BilingualText kBothMissing{
    QStringLiteral("Veuillez entrer le numéro et la date de la facture, puis essayez à nouveau."),
    QStringLiteral("Please enter the Invoice Number and Date, then try again.")};
// %1 is the amount and %2 the customer in both languages. The dollar sign belongs to the text,
// after the amount in French and before it in English, so the amount is passed without a currency
// sign.
inline const BilingualText kIssueQuestion{
    QStringLiteral("Voulez-vous vraiment émettre une facture de %1$ à %2 ?"),
    QStringLiteral("Do you really want to issue an invoice of $%1 to %2 ?")};
// The last sentence says that the invoice is already issued, so this text fits only a failure to
// print that comes after the issue.
inline const BilingualText kTemplateMissing{
    QStringLiteral("Le fichier qui sert à spécifier le format de vos factures n'a pas été trouvé. "
                   "Il s'agit du fichier %1. Veuillez re-installer ce fichier, puis essayez à "
                   "nouveau. La facture est émise mais ne peut pas être imprimée."),
    QStringLiteral("The file that is used to specify the format of your invoices was not found. "
                   "The required file is %1. Please re-install this file, then try again. The "
                   "invoice is issued but cannot be printed.")};
inline const BilingualText kCancelQuestion{
    QStringLiteral("Voulez-vous vraiment Annuler la facture de %1$ à %2 ?"),
    QStringLiteral("Do you really want to Cancel this invoice of %1$ to %2 ?")};
inline const BilingualText kEraseQuestion{
    QStringLiteral("Voulez-vous vraiment Effacer la facture de %1$ à %2 ?"),
    QStringLiteral("Do you really want to Erase this invoice of %1$ to %2 ?")};
inline const BilingualText kStatusCancelled{QStringLiteral(" Annulé"),
                                            QStringLiteral(" Cancelled")};
inline const BilingualText kStatusErased{QStringLiteral(" Effacé"), QStringLiteral(" Erased")};
// FrameTrxDetail looks for the document's status, leading space included, inside " Incomplete À
// Émettre ToBeIssued". This text and kStatusToBeIssued are found there in either language, since "
// Incomplet" is the start of " Incomplete". Changing one of them changes when the account list is
// rebuilt.
inline const BilingualText kStatusIncomplete{QStringLiteral(" Incomplet"),
                                             QStringLiteral(" Incomplete")};
inline const BilingualText kStatusToBeIssued{QStringLiteral(" À Émettre"),
                                             QStringLiteral(" ToBeIssued")};
inline const BilingualText kStatusUnpaid{QStringLiteral(" À Recevoir"), QStringLiteral(" UnPaid")};
// The trailing space lets the date follow directly.
inline const BilingualText kIssuedOn{QStringLiteral("Émis le "), QStringLiteral("Issued on ")};
inline const BilingualText kInvoiceTo{QStringLiteral("Facture à "), QStringLiteral("Invoice to ")};
inline const BilingualText kLineCannotErase{QStringLiteral("Cette ligne ne peut pas être effacée."),
                                            QStringLiteral("This line cannot be erased.")};
// Fits a line for which FrameTrxDetail::hasAccount() is false.
inline const BilingualText kNoAccount{
    QStringLiteral("Veuillez spécifier un Poste GL, puis essayez à nouveau."),
    QStringLiteral("Please enter a GL Account, then try again.")};
// Shown in both languages.
inline const QString kNoCustomer =
    QStringLiteral("Veuillez choisir un bénéficiaire, puis essayez de nouveau");
inline const QString kNoCustomerTitle = QStringLiteral("Aucun bénéficiare choisi");
inline const QString kZeroAmount = QStringLiteral("Le montant est nul. SVP corriger cette erreur.");
inline const QString kZeroAmountTitle = QStringLiteral("Erreur d'entrée");

// Failures that the window reports instead of carrying on as after a success.
inline const BilingualText kSaveFailed{
    QStringLiteral("La facture n'a pas pu être mémorisée. Vos changements sont conservés; "
                   "veuillez essayer à nouveau."),
    QStringLiteral("The invoice could not be saved. Your changes are kept; please try again.")};
inline const BilingualText kChangeFailed{
    QStringLiteral("La facture n'a pas pu être changée. Veuillez essayer à nouveau."),
    QStringLiteral("The invoice could not be changed. Please try again.")};
// Says that nothing was changed, so it fits only where the write was given up as a whole, not
// after part of it was stored.
inline const BilingualText kChangedMeanwhile{
    QStringLiteral("La facture a été changée par un autre utilisateur entre-temps (un paiement "
                   "a pu être reçu). Elle n'a pas été changée."),
    QStringLiteral("The invoice was changed by another user meanwhile (a payment may have been "
                   "received). It was not changed.")};
inline const BilingualText kNoteFailed{
    QStringLiteral("Le collant n'a pas pu être mémorisé. Veuillez essayer à nouveau."),
    QStringLiteral("The sticker could not be saved. Please try again.")};
inline const BilingualText kPageFailed{
    QStringLiteral("La page de facture n'a pas pu être écrite: %1"),
    QStringLiteral("The invoice page could not be written: %1")};
inline const BilingualText kItemsCaption{QStringLiteral("Items"), QStringLiteral("Items")};
inline const BilingualText kNoInventoryRight{
    QStringLiteral("Vous devez avoir accès à la fonction 'Gestion des Inventaires' pour pouvoir "
                   "utiliser cette fonction."),
    QStringLiteral("You must be authorised to use the 'Inventory Management' window to use this "
                   "function.")};
// Announces a list of similar items, so it is to be shown together with that list.
inline const BilingualText kItemNotFound{
    QStringLiteral("Cet item n'existe pas dans la base de données. Voici la liste des items "
                   "similaires."),
    QStringLiteral("This item was not found in the database. Here is a list of similar items.")};

} // namespace quorvane::accounting::factures_texts
