/*
 * Supplies the wording the inventory window shows, as constants with no logic beyond one small
 * helper. A BilingualText is written French first, then English, and a wording shared by both
 * languages goes through same(). Tooltips, line titles and the tree's top node are plain QStrings,
 * so they read in French whatever the language. Some texts are patterns to be completed: those
 * with %1 take a value through arg(), and two titles stop at an open bracket. The window's tests
 * compare several of these texts letter for letter, so a change of wording reaches them too.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::purchasing::texts
{

using core::BilingualText;

// Gives both languages one wording. It decodes at run time because QStringLiteral takes a literal
// in place and can't take a pointer; the text must be UTF-8, or accents such as those of
// "mémoriser" come out wrong.
inline BilingualText same(const char* text)
{
    return {QString::fromUtf8(text), QString::fromUtf8(text)};
}

// Search view.
inline const BilingualText kSearchLabel{QStringLiteral("<-recherche->"),
                                        QStringLiteral("<-search->")};
// The choice behind ItemSearch::includeInactive; with it off, discontinued items stay out of the
// search result.
inline const BilingualText kInactiveItems{QStringLiteral("Inclure items discontinués"),
                                          QStringLiteral("Show Discontinued Items")};
inline const BilingualText kRefresh{QStringLiteral("Rafraichir"), QStringLiteral("Refresh")};
// The window title right after opening, when discontinued items are left out; kAllCaption is its
// counterpart for the whole list.
inline const BilingualText kActiveCaption = same("Liste des Items actifs");
inline const BilingualText kAllCaption = same("Liste de tous les Items");
// Asks about the changes on the card, those kept in Card::red; kUnsavedTitle is the title that
// goes with it.
inline const BilingualText kUnsavedQuestion = same("Voulez-vous mémoriser vos changements ?");
inline const BilingualText kUnsavedTitle = same("Changements non mémorisés");

// Header and view buttons.
inline const BilingualText kItemNumber{QStringLiteral("Numéro d'Item"),
                                       QStringLiteral("Item Number")};
inline const BilingualText kDetails = same("Details");
inline const BilingualText kSales{QStringLiteral("Ventes"), QStringLiteral("Sales")};
inline const BilingualText kOrders{QStringLiteral("Achats"), QStringLiteral("Orders")};
inline const BilingualText kAssemblies{QStringLiteral("Assemblages"), QStringLiteral("Assemblies")};

// The card.
inline const BilingualText kDescription = same("Description");
inline const BilingualText kAutoCompute{QStringLiteral("auto-calculer la quantité en main"),
                                        QStringLiteral("auto-compute onhand qty")};
// Ends in "par" and "by" so that the number of the replacing item reads on as the end of the
// phrase.
inline const BilingualText kDiscontinued{QStringLiteral("discontinué, remplacé par"),
                                         QStringLiteral("discontinued, replaced by")};
inline const BilingualText kShowReplacedBy{QStringLiteral("..."), QString()};
inline const BilingualText kComments{QStringLiteral("Remarque ou Manufacturier"),
                                     QStringLiteral("Remark or Manufacturer")};
inline const BilingualText kTargetPrice{QStringLiteral("Coût d'Achat"),
                                        QStringLiteral("Price Buy")};
inline const BilingualText kGLBuy{QStringLiteral("GL Achat"), QStringLiteral("GL buy")};
inline const BilingualText kSupplier{QStringLiteral("Fournisseur"), QStringLiteral("Supplier")};
inline const BilingualText kSupplierItem{QStringLiteral("No d'item du fournisseur"),
                                         QStringLiteral("Vendor Item Number")};
inline const BilingualText kCategory{QStringLiteral("Catégorie"), QStringLiteral("Category")};
inline const BilingualText kSelectSupplier{QStringLiteral("Choisir Fournisseur"),
                                           QStringLiteral("Select Supplier")};
inline const BilingualText kEraseSupplier{QStringLiteral("Effacer"), QStringLiteral("Erase")};
// In a Qt button text the "&" marks the shortcut letter and isn't shown, which gives Alt+M in
// French; the English text has no mark and so no shortcut.
inline const BilingualText kShowInventory{QStringLiteral("&Montrer l'inventaire et son historique"),
                                          QStringLiteral("Show inventory and its history")};
inline const BilingualText kGroupColumn{QStringLiteral(" Groupe ou Promotion"),
                                        QStringLiteral("Promotion or Group")};
inline const BilingualText kPriceColumn{QStringLiteral("Prix de Vente"),
                                        QStringLiteral("Selling Price")};
inline const BilingualText kGLSellColumn{QStringLiteral("GL Vente"), QStringLiteral("GL Sell")};
inline const BilingualText kRegularPrice{QStringLiteral("Prix Régulier"),
                                         QStringLiteral("Regular Price")};
inline const BilingualText kUPC{QStringLiteral("Code UPC"), QStringLiteral("UPC Code")};
inline const BilingualText kMeasure = same("U.M.");
inline const BilingualText kMultiple = same("Multiple");
// Worded as a measure because the number may be a weight or a volume, as kWeightTip tells;
// kWeightUnit names its unit.
inline const BilingualText kWeight = same("Mesure");
inline const BilingualText kWeightUnit{QStringLiteral("Unités"), QStringLiteral("Unit")};
// Worded in the negative like the flag Card::noTPS: a ticked box means the tax does not apply.
// Turning the caption round without turning the flag would reverse what stored items mean. kNoTVP
// follows the same rule.
inline const BilingualText kNoTPS{QStringLiteral("pas de TPS"), QStringLiteral("No TPS")};
inline const BilingualText kNoTVP{QStringLiteral("pas de TVP"), QStringLiteral("No TVP")};
inline const BilingualText kStdLot{QStringLiteral("Lôt Fabrication"),
                                   QStringLiteral("Fabrication Lot")};
inline const BilingualText kPromotions = same("Promotions");
inline const BilingualText kSave{QStringLiteral("Mémoriser"), QStringLiteral("Save")};
inline const BilingualText kInvoice{QStringLiteral("Facturer"), QStringLiteral("Invoice")};
inline const BilingualText kOrder{QStringLiteral("Commander"), QStringLiteral("Order")};

// The tips have no English text, and the blank at each end keeps the words off the edge of the
// tip.
inline const QString kUPCTip = QStringLiteral(" Ce qu'on lit avec un lecteur de codes à barres. ");
inline const QString kMeasureTip =
    QStringLiteral(" Unité de mesure, comme chacun, boîte ou container. ");
inline const QString kMultipleTip =
    QStringLiteral(" Nombre d'Items dans la boîte ou le container. ");
inline const QString kWeightTip = QStringLiteral(" Un nombre égal au poids ou au volume. ");
inline const QString kWeightUnitTip =
    QStringLiteral(" L'unité de mesure pour le poids ou le volume, comme kg ou litre. ");
inline const QString kSupplierTip = QStringLiteral(" Un double clic montre sa 'fiche contact'. ");

// Stock.
inline const BilingualText kLocation = same("Location");
inline const BilingualText kBin = same("Bin");
inline const BilingualText kAdjust{QStringLiteral("Ajuster"), QStringLiteral("Add")};
inline const BilingualText kReserved{QStringLiteral("Réservé"), QStringLiteral("Reserved")};
inline const BilingualText kOrderPoint = same("Order Point");
inline const BilingualText kOrderQty = same("Order Qty");
inline const BilingualText kRemark{QStringLiteral("Remarque"), QStringLiteral("Remark")};
// The current row of each place, as InventoryView chooses it.
inline const BilingualText kInventoryView{QStringLiteral("Inventaire"),
                                          QStringLiteral("Inventory")};
// Every row held for one place, newest first, as HistoryView gives them.
inline const BilingualText kHistoryView{QStringLiteral("Historique"), QStringLiteral("History")};

// Lines.
inline const BilingualText kOpenPOOnly{
    QStringLiteral("Montrer seulement les Bon de Commande ouverts."),
    QStringLiteral("Show Open PO Only")};
// Stops after "[" on purpose: the item number and the closing "]" have to be added by the code
// that shows it. kSalesTitle is built the same way.
inline const QString kOrdersTitle = QStringLiteral("Bons de Commande pour l'Item [");
inline const QString kSalesTitle = QStringLiteral("Factures pour l'Item [");

// Bills of materials.
inline const BilingualText kWhereUsed{QStringLiteral("Montrer où c'est utilisé"),
                                      QStringLiteral("Show where used")};
inline const BilingualText kComponents{QStringLiteral("Montrer de quoi c'est composé"),
                                       QStringLiteral("Show components")};
inline const BilingualText kImportPro{QStringLiteral("Importer de ProEngineer"),
                                      QStringLiteral("import from ProEngineer")};
inline const BilingualText kImportCad{QStringLiteral("Importer de AutoCAD"),
                                      QStringLiteral("import from AutoCAD")};
// The brackets carry meaning, since NodeItemNumber takes what stands between the first "[" and the
// next "]". For ASM the node reads "L'Assemblage [ASM] est composé de:" and gives ASM back, so no
// other "[" may come before %1.
inline const QString kTopNode = QStringLiteral("L'Assemblage [%1] est composé de:");

// Messages.
inline const BilingualText kUnknownAdd =
    same("Cet item n'existe pas dans les données Inventaire. Voulez-vous l'ajouter?");
// The notice for a person without the right to add items; with that right the question in
// kUnknownAdd is asked instead.
inline const BilingualText kUnknown = same("Cet item n'existe pas dans les données Inventaire.");
inline const BilingualText kShowCardFirst{
    QStringLiteral(" Veuillez afficher la fiche d'un Contact, puis essayez à nouveau. "),
    QStringLiteral(" Please display a Contact card, then try again. ")};
// Both languages need the %1, because arg() leaves a text without a marker unchanged and the name
// would be lost.
inline const BilingualText kSelectTip{QStringLiteral(" Choisir '%1' "),
                                      QStringLiteral(" Select '%1' ")};
// The %1 takes one of the other items that carry the number. The text only warns and leaves the
// correction to the person.
inline const BilingualText kDuplicateSupplierItem{
    QStringLiteral("Ce numéro existe déjà pour au moins un autre item, dont '%1'. Veuillez le "
                   "corriger au besoin."),
    QStringLiteral("This number is already used for at least one other item, such as '%1'. "
                   "Please correct it if required.")};
inline const BilingualText kOpenInvoice{
    QStringLiteral("Veuillez ouvrir une facture, puis essayez à nouveau."),
    QStringLiteral("Please open an invoice, then try again.")};
inline const BilingualText kOpenOrder{
    QStringLiteral("Veuillez ouvrir un Bon de Commande, puis essayez à nouveau."),
    QStringLiteral("Please open a Purchase Order, then try again.")};
// Failures the window reports instead of carrying on as after a success.
inline const BilingualText kNumberTaken{
    QStringLiteral("Ce numéro d'item existe déjà dans les données Inventaire: l'item n'a pas été "
                   "mémorisé. Vos changements sont conservés."),
    QStringLiteral("This item number already exists in the Inventory data: the item was not "
                   "saved. Your changes are kept.")};
// For a write known to have failed, where nothing was changed. A save whose outcome is unknown
// must not be told this way, since its row may be in the database. The tests look for "could not
// be saved" here and for "already exists" in kNumberTaken to catch such a false notice.
inline const BilingualText kSaveFailed{
    QStringLiteral("L'item n'a pas pu être mémorisé. Vos changements sont conservés."),
    QStringLiteral("The item could not be saved. Your changes are kept.")};
// Goes with SaveResult::NotAllowed: an existing item and a user without the right to change items.
inline const BilingualText kNotAllowed{
    QStringLiteral("Vous n'avez pas le droit de modifier cet item."),
    QStringLiteral("You are not allowed to change this item.")};
inline const BilingualText kReadFailed{
    QStringLiteral("Les données n'ont pas pu être lues. Veuillez essayer à nouveau."),
    QStringLiteral("The data could not be read. Please try again.")};

} // namespace quorvane::purchasing::texts
