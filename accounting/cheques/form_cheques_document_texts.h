/*
 * Keeps the wording of the cheque window apart from the code that shows it. A BilingualText holds
 * the French first and the English second, and in() picks one by language; a plain QString reads
 * the same in both. Some texts are more than labels, since the window also sets them as a status
 * or puts them into a box, so a change of wording can reach further than the screen. Numbered
 * places such as %1 are filled through arg().
 */
#pragma once
// The texts of the cheque shown in the cheque window, in both languages.

#include "core/values/bilingual_text.h"

namespace quorvane::accounting::cheque_doc_texts
{

using core::BilingualText;

// The leading space is part of each status text. " Incomplete" and "Incomplete" are different
// strings, so a comparison with one of these must keep the space.
inline const BilingualText kIncomplete{QStringLiteral(" Incomplet"), QStringLiteral(" Incomplete")};
// Besides being shown, this text goes to the store as the status caption of a manual cheque, in
// the user's language. Rewording it changes what the save hands over.
inline const BilingualText kOutstanding{QStringLiteral(" En Circulation"),
                                        QStringLiteral(" NotCashed")};
// This status and the next are set only once the store has answered Done. The window then moves on
// to a blank cheque, so they stand for a moment.
inline const BilingualText kCancelled{QStringLiteral(" Annulé"), QStringLiteral(" Cancelled")};
inline const BilingualText kErased{QStringLiteral(" Effacé"), QStringLiteral(" Erased")};
// One string serves both languages: CmdNew_Click sets it while the status labels are hidden.
inline const QString kInvisible = QStringLiteral(" Invisible");

// Captions.
inline const BilingualText kStatusLabel{QStringLiteral("statut du chèque"),
                                        QStringLiteral("Cheque Status")};
// In a Qt button or check box the & underlines the next letter and makes it the shortcut: Alt+V in
// French, Alt+H in English.
inline const BilingualText kShowHelp{QStringLiteral("Acti&ver l'aide"),
                                     QStringLiteral("Show &Help")};
inline const BilingualText kTrxNumber{QStringLiteral("numéro du chèque"),
                                      QStringLiteral("Check Number")};
inline const BilingualText kAmount{QStringLiteral("montant du chèque"),
                                   QStringLiteral("Check Amount")};
// Only the French caption spells out the pattern, two digits each for year, month and day: 5 March
// 2024 reads 240305.
inline const BilingualText kDate{QStringLiteral("date du chèque 'aaMMJJ'"),
                                 QStringLiteral("Check Date")};
inline const BilingualText kReason{QStringLiteral("remarque à propos du cheque"),
                                   QStringLiteral("remark about the check")};
inline const BilingualText kManual{QStringLiteral("Ce chèque a été émis manuellement"),
                                   QStringLiteral("This check was issued manually")};
inline const BilingualText kAutoCompute{QStringLiteral("auto calcul"),
                                        QStringLiteral("auto compute")};
inline const BilingualText kDisplayDetails{QStringLiteral("Afficher le détail"),
                                           QStringLiteral("Display Details")};
inline const BilingualText kContactType{QStringLiteral("type de contact"),
                                        QStringLiteral("contact type")};
inline const BilingualText kNamePart{QStringLiteral("portion du nom"),
                                     QStringLiteral("part of name")};
inline const BilingualText kNumberPart{QStringLiteral("portion du no"), QStringLiteral("number")};
inline const BilingualText kFind{QStringLiteral("Chercher"), QStringLiteral("Find")};
inline const BilingualText kCard{QStringLiteral("voir Fiche du Contact"),
                                 QStringLiteral("View Contact's Card")};
// The French caption has a shortcut, Alt+T, and the English one has none.
inline const BilingualText kNewDuplicate{QStringLiteral("En&trer un nouveau chèque"),
                                         QStringLiteral("Enter a new Check")};
inline const BilingualText kNewCheque{QStringLiteral("Nouveau Chèque"),
                                      QStringLiteral("New Check")};
// cmdSave_Click puts this back on the button after a failed save, to show that the cheque is still
// to be stored.
inline const BilingualText kSave{QStringLiteral("Mémoriser"), QStringLiteral("Save")};
// CmdNew_Click writes these words into the date box itself, so code that reads the box has to
// expect them in place of a date.
inline const BilingualText kPrintDate{QStringLiteral("date d'impression"),
                                      QStringLiteral("print date")};
// The closing space is wanted: text joined after it needs none of its own.
inline const BilingualText kPrintedOn{QStringLiteral("Imprimé le "), QStringLiteral("Printed on ")};
inline const BilingualText kPayableTo{QStringLiteral("Chèque payable à "),
                                      QStringLiteral("Check payable to ")};
// A space at both ends lets this stand between two pieces of text without running into either.
inline const BilingualText kNumberWord{QStringLiteral(" Numéro: "), QStringLiteral(" Number: ")};
inline const BilingualText kNewCaption{QStringLiteral("Entrer un nouveau chèque"),
                                       QStringLiteral("Enter a new check")};
inline const BilingualText kBankToDecrease{QStringLiteral("Compte de Banque à réduire."),
                                           QStringLiteral("Bank Account to be decreased.")};
// %1 takes the date: "Balance decreased on 2024-03-05."
inline const BilingualText kBalanceDecreased{QStringLiteral("Solde réduit le %1."),
                                             QStringLiteral("Balance decreased on %1.")};
// The word is the same in both languages, so it needs no pair.
inline const QString kLineDate = QStringLiteral("Date");

// The help boxes; the notice and the line-date help exist in French only.
inline const QString kLockedNotice = QStringLiteral(
    " Ce chèque ne peut pas être modifié. Vous pouvez visionner le détail d'une\r\n imputation en "
    "cliquant sur sa ligne correspondante dans le tableau ci-haut.\r\n");
// Spaces and tabs lay out the rows: six spaces, the status, a tab, the explanation, then a line
// break. The list is not a pair with the English one, so a row added here has to be added there
// too.
inline const QString kStatusListFrench = QStringLiteral(
    "\t\tListe des 'statuts' pour un chèque:\r\n"
    "      À Émettre\tLe chèque peut être imprimé. Il augmente les comptes à payer.\r\n"
    "      En Circulation\tLe chèque n'est pas encaissé. Il réduit le solde d'un compte de "
    "banque.\r\n"
    "      Encaissé\tLe chèque a été encaissé. Il a réduit le solde d'un compte de banque.\r\n"
    "      Annulé\tLe chèque a été détruit avant d'être encaissé.\r\n");
// NotCashed and Cancelled are the English status texts above without their leading space. The
// names must stay alike, or the help describes a status the user never sees.
inline const QString kStatusListEnglish = QStringLiteral(
    "\t\tList of 'Status' values for checks\r\n"
    "      ToBeIssued\tThe check can be printed. It increases 'accounts payables'.\r\n"
    "      NotCashed\tThe check has not been cashed. It reduces a bank account balance.\r\n"
    "      Cashed\tThe check has been cashed. It reduces a bank account balance.\r\n"
    "      Cancelled\tThe check was issued and was destroyed before it was cashed.\r\n");
// The pieces are joined into one string with nothing between them, so the space at the end of a
// piece keeps two words apart. The sums in the example belong together: payables grow by 75 in
// February, reach 100 with the 25 of March, and return to 0 in April as 100 leaves the bank.
// Changing one figure means changing the others.
inline const QString kLineDateHelp = QStringLiteral(
    "\t\t\t Les imputations sont comptabilisées en fonction de cette date.\r\n Ainsi, par "
    "exemple, si on imprime en avril un chèque de 100$ ayant une imputation de 75$ en février et "
    "une imputation de 25$ en mars,\r\n les comptes à payer seront augmentés de 75$ en février et "
    "de 100$ en tout en en mars. En avril, les comptes à payer pour ce chèque \r\n seront annulés "
    "et le solde au compte de banque ou de caisse sera réduit de 100$.\r\n\r\n        On ne peut "
    "pas modifier une date qui est dans un mois 'fermé'. On ne peut pas entrer une date qui est "
    "dans un mois 'fermé'.\r\n");

// The show.
inline const BilingualText kNotFound{
    QStringLiteral("Ce chèque n'existe pas dans la banque de données"),
    QStringLiteral("This check does not exist in thte database.")};
// A plain string, so the words are French whatever the window's language.
inline const QString kDestroyed = QStringLiteral("Ce chèque a été détruit");

// The state message.
inline const BilingualText kManualNumberMissing{
    QStringLiteral("Veuillez entrer le numéro de ce chèque manuel."),
    QStringLiteral("Please enter the number of this manual check.")};
inline const BilingualText kManualDateMissing{
    QStringLiteral("Veuillez entrer la date de ce chèque manuel."),
    QStringLiteral("Please enter the date of this manual check.")};
// Covers both gaps at once, so that the user need not be told of the number first and of the date
// afterwards.
inline const BilingualText kManualBothMissing{
    QStringLiteral("Veuillez entrer le numéro et la date du chèque."),
    QStringLiteral("Please enter the number and date of this check.")};

// The save.
inline const BilingualText kNotBalanced{
    QStringLiteral("Ce chèque ne peut pas être mémorisé car il ne balance pas."),
    QStringLiteral("This check cannot be saved because it does not balance.")};
inline const BilingualText kZeroAmount{
    QStringLiteral("Un chèque pour un montant nul ne peut pas être mémorisé."),
    QStringLiteral("A check for an amount of ZERO cannot be saved.")};
// This text and the two after it answer a press on the save button, one for each of the steps
// ManualNumber, ManualDate and ManualBoth. Each of them stops the save, hence the "try again" that
// the state messages above lack.
inline const BilingualText kSaveNumber{
    QStringLiteral("Veuillez entrer le numéro du chèque, puis essayez à nouveau."),
    QStringLiteral("Please enter the check number, then try again.")};
inline const BilingualText kSaveDate{
    QStringLiteral("Veuillez entrer la date du chèque, puis essayez à nouveau."),
    QStringLiteral("Please enter the date of the check, then try again.")};
inline const BilingualText kSaveBoth{
    QStringLiteral("Veuillez entrer le numéro et la date du chèque, puis essayez à nouveau."),
    QStringLiteral("Please enter number and the date of the check, then try again.")};
// %1 is the amount as typed in the box and %2 the payee's name: 125.00 gives "a manual check of
// 125.00$ to" and the name. arg() goes by the number, so a translation may change the order but
// must keep both.
inline const BilingualText kConfirmManual{
    QStringLiteral("Voulez-vous vraiment mémoriser un chèque manuel de %1$ à %2 ?"),
    QStringLiteral("Do you really want to enter a manual check of %1$ to %2 ?")};
inline const BilingualText kDuplicateNumber{QStringLiteral("Ce numéro de chèque existe déjà."),
                                            QStringLiteral("This check number already exists.")};
// The text promises that the changes are still on screen. cmdSave_Click keeps that promise by
// returning before it reloads the lines or locks the cheque.
inline const BilingualText kSaveFailed{
    QStringLiteral("Ce chèque n'a pas pu être mémorisé. Vos changements sont encore à l'écran; "
                   "veuillez essayer à nouveau."),
    QStringLiteral("This check could not be saved. Your changes are still on the screen; please "
                   "try again.")};
// Shared by the save, the cancel and the erase, so it says that the cheque was not changed and
// names none of the three.
inline const BilingualText kChangedMeanwhile{
    QStringLiteral("Ce chèque n'a pas été changé: un autre utilisateur en a changé le statut "
                   "entre-temps."),
    QStringLiteral("This check was not changed: another user changed its status meanwhile.")};

// The lines.
inline const BilingualText kNoPayee{
    QStringLiteral("Veuillez choisir un bénéficiaire, puis essayez de nouveau."),
    QStringLiteral("Please select who will be paid, then try again.")};
inline const BilingualText kNoLineDate{
    QStringLiteral("Veuillez entrer la date de la dépense, puis essayez à nouveau."),
    QStringLiteral("Please enter the expense date, then try again.")};
inline const BilingualText kNoAccount{
    QStringLiteral("Veuillez spécifier un Poste GL, puis essayez à nouveau."),
    QStringLiteral("Please select a GL Account, then try again.")};
inline const BilingualText kLineCannotErase{QStringLiteral("Cette ligne ne peut pas être effacée."),
                                            QStringLiteral("This line cannot be erased.")};
// For a date that was entered but cannot be used, where kNoLineDate asks for one that is missing.
inline const BilingualText kLineDateInvalid{
    QStringLiteral("Cette date est invalide. Veuillez la corriger SVP."),
    QStringLiteral("This date is invalid. Please correct it.")};

// Cancel and erase.
inline const BilingualText kCancelQuestion{
    QStringLiteral("Voulez-vous vraiment annuler le chèque de %1$ à %2 ?"),
    QStringLiteral("Do you really want to Cancel this check of %1$ to %2 ?")};
// Filled like the cancel question, first the amount and then the payee's name. An answer other
// than Yes leaves the cheque alone.
inline const BilingualText kEraseQuestion{
    QStringLiteral("Voulez-vous vraiment effacer le chèque de %1$ à %2 ?"),
    QStringLiteral("Do you really want to Erase this check of %1$ to %2 ?")};
// Stands for several failures of a cancel or an erase, so it gives no cause and only says that the
// stored cheque is as before.
inline const BilingualText kChangeFailed{
    QStringLiteral("Ce changement n'a pas pu être enregistré: le chèque est resté tel qu'il est "
                   "mémorisé."),
    QStringLiteral("This change could not be saved: the check stays as it is stored.")};
// Shown when the store does not take the note. A cheque that has no stored number yet gets no
// message.
inline const BilingualText kNoteFailed{
    QStringLiteral("Le collant de ce chèque n'a pas pu être mémorisé."),
    QStringLiteral("This check's sticker could not be saved.")};

// The window's commands need the cheques right of the accounting module.
inline const BilingualText kNoChequeRight{
    QStringLiteral("Votre profil de sécurité ne vous permet pas de faire des chèques."),
    QStringLiteral("Your security profile does not allow you to write checks.")};

} // namespace quorvane::accounting::cheque_doc_texts
