/*
 * Holds the wording of the GL account window as constants: captions, field labels, help panels,
 * messages and the title of the HTML list. Most are a BilingualText whose first text is French and
 * second English, so swapping the two would show each reader the other language. The rest are
 * plain strings or lists, where the code that uses them has to pick the language itself. Being
 * inline, each constant is one object for the whole program, however many sources include it.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::accounting::texts
{

using core::BilingualText;

// The closing space separates the last word from whatever is joined on after it; trimmed, the two
// would run together.
inline const BilingualText kCaption{QStringLiteral("Gestion des Postes GL pour l'équipe "),
                                    QStringLiteral("GL Accounts for team ")};
inline const BilingualText kTabCard{QStringLiteral("Ajouts et modifications "),
                                    QStringLiteral("Account Details ")};
inline const BilingualText kTabLedger{QStringLiteral("Débits et Crédits pour ce Poste GL "),
                                      QStringLiteral("Debits and Credits for this GL Account ")};

// The top strip and the ledger page.
inline const BilingualText kFind{QStringLiteral("Trouver"), QStringLiteral("Find")};
inline const BilingualText kPrintScreen{QStringLiteral("PrtScr"), QStringLiteral("PrtScr")};
inline const BilingualText kHtmlReport{QStringLiteral("Rapport HTML"),
                                       QStringLiteral("HTML Report")};
// The arrow belongs to the text and points right, so the label reads correctly only with its field
// on that side.
inline const BilingualText kNamePart{QStringLiteral("portion du nom du Poste GL --->"),
                                     QStringLiteral("part of the GL account name --->")};
inline const BilingualText kIncludeObsolete{
    QStringLiteral("Inclure les PostesGL qui ne sont plus utilisés"),
    QStringLiteral("Include GL Accounts that are no longer used")};
// In a Qt caption the ampersand makes the next letter the keyboard shortcut, so French shows
// "Activer l'aide" with V as its key. The English text defines no shortcut.
inline const BilingualText kShowHelp{QStringLiteral("Acti&ver l'aide"),
                                     QStringLiteral("Show Help")};
inline const BilingualText kStartDate{QStringLiteral("Date Début"), QStringLiteral("Start Date")};
inline const BilingualText kAsOfDate{QStringLiteral("en Date du"), QStringLiteral("as of Date")};
inline const BilingualText kBranch{QStringLiteral("Succursale"), QStringLiteral("Branch")};
inline const BilingualText kInitialBalance{QStringLiteral("Solde Initial"),
                                           QStringLiteral("Initial $")};
// The French caption quotes the status exactly as cheque_print_run.cpp stores it in kToIssue. The
// English one is a translation for the reader and differs from that stored value.
inline const BilingualText kIncludeToBeIssued{QStringLiteral("Inclure les factures 'À Émettre'"),
                                              QStringLiteral("Include 'ToBePrinted' invoices")};
// 'En Circulation' is likewise the status ChequePrintRun::printOne writes when a cheque is
// printed, while 'NotCashed' is wording for display.
inline const BilingualText kExcludeNotCashed{QStringLiteral("Exclure les chèques 'En Circulation'"),
                                             QStringLiteral("Exclude 'NotCashed' checks")};
inline const BilingualText kFinancialStatements{QStringLiteral("États Financiers"),
                                                QStringLiteral("Financial Stmts")};
// Differs from kSave in French only. In English both captions read "Save", so a button cannot be
// told apart by its text.
inline const BilingualText kSave2{QStringLiteral("Mémoriser"), QStringLiteral("Save")};

// The card.
inline const BilingualText kNumber{QStringLiteral("# Poste GL"), QStringLiteral("GLaccount")};
inline const BilingualText kName{QStringLiteral("Nom du Poste GL"),
                                 QStringLiteral("GL Account Name")};
inline const BilingualText kType{QStringLiteral("Type"), QStringLiteral("Type")};
inline const BilingualText kCode{QStringLiteral("Code"), QStringLiteral("Code")};
inline const BilingualText kPayable{QStringLiteral("Poste CAP"), QStringLiteral("AP Account")};
inline const BilingualText kReceivable{QStringLiteral("Poste CAR"), QStringLiteral("AR Account")};
// The example has a decimal point in both languages, so a French reader is shown the point, not
// the comma, as the form to type.
inline const BilingualText kRate{QStringLiteral("Taux en %, comme: 7.5"),
                                 QStringLiteral("Rate in %, such as 7.5")};
inline const BilingualText kOldNumber{QStringLiteral("GL ancien"),
                                      QStringLiteral("Old GL account")};
inline const BilingualText kAccumulator{QStringLiteral("Accumulateur"),
                                        QStringLiteral("Accumulator")};
inline const BilingualText kExcelLine{QStringLiteral("# Ligne Excel"),
                                      QStringLiteral("# Ligne Excel")};
inline const BilingualText kComment{QStringLiteral("Commentaires"), QStringLiteral("Comments")};
inline const BilingualText kObsolete{QStringLiteral("Ce Poste GL n'est plus utilisé"),
                                     QStringLiteral("This account is no longer used")};
inline const BilingualText kAdd{QStringLiteral("Ajouter ce Poste GL"),
                                QStringLiteral("Add this GL account")};
inline const BilingualText kSave{QStringLiteral("Modifier ce Poste GL"), QStringLiteral("Save")};
// This list and kTypesEn run in parallel: index 0 is Actif and Asset, index 3 is Dépense and
// Expense. An entry added or moved in one needs the same change in the other, or one index would
// name two different types.
inline const QStringList kTypesFr{QStringLiteral("Actif"), QStringLiteral("Passif"),
                                  QStringLiteral("Revenu"), QStringLiteral("Dépense")};
inline const QStringList kTypesEn{QStringLiteral("Asset"), QStringLiteral("Liability"),
                                  QStringLiteral("Revenue"), QStringLiteral("Expense")};

// The help panels, line by line, each line ending with a line break.
inline const QString kHelpEn = QStringLiteral(
    " \n TO MODIFY information about a GL Account\n click on the line corresponding to that "
    "Account\n then enter your changes and click on 'Save'.\n\n TO ADD a new GL Account, click on "
    "the line of\n a similar GL Account, then enter your changes\n as well as the new GL Account "
    "number, then\n click on the 'ADD' button. It is not possible to\n add a GL Account that "
    "already exists.\n");
// Both help texts refer to the save and add buttons by caption, so new wording in kSave or kAdd
// has to be carried over here and into kHelpEn.
inline const QString kHelpFr = QStringLiteral(
    " \n POUR MODIFIER un Poste GL, cliquez sur la ligne\n correspondant à ce Poste, ensuite, "
    "tapez "
    "vos\n changements et cliquez sur 'Modifier ce Poste'.\n\n POUR AJOUTER un nouveau Poste GL, "
    "cliquez sur la\n ligne d'un Poste GL similaire, tapez vos changements,\n tapez le numéro de "
    "ce "
    "nouveau Poste GL, puis cliquez\n sur 'Ajouter ce Poste GL'. Il n'est pas possible d'ajouter\n "
    "un Poste GL qui existe déjà.\n");

// Messages; the French-only ones are shown in French whatever the interface language.
inline const QString kChooseAccountFr =
    QStringLiteral("Veuillez choisir un poste comptable puis essayez à nouveau");
// Meant for a number left empty; kDuplicateNumber is for one that was typed but is taken.
inline const QString kNumberMissingFr =
    QStringLiteral("Veuillez enter un niméro de Poste GL, puis essayez à nouveau");
inline const BilingualText kDuplicateNumber{
    QStringLiteral("Ce numéro de Poste GL est déjà utilisé. Veuillez choisir un autre numéro, "
                   "puis essayez à nouveau."),
    QStringLiteral("This GL Account nummber is already used. Please select a different number and "
                   "try again.")};
// Ends with an opening quote, so the code that shows it has to append the text searched for and
// the closing quote.
inline const BilingualText kNotFound{QStringLiteral("Il n'y a pas de PosteGL qui commence par '"),
                                     QStringLiteral("No GL Account starts with '")};
inline const BilingualText kTrialBalanceQuestion{
    QStringLiteral("Voulez-vous également exporter vos données comptables?"),
    QStringLiteral("Do you also want to export your accounting data?")};
// Failures the window reports instead of carrying on as after a success.
inline const BilingualText kWriteFailed{
    QStringLiteral("Le Poste GL n'a pas pu être enregistré. Vos changements sont conservés."),
    QStringLiteral("The GL Account could not be saved. Your changes are kept.")};
// Kept apart from kDuplicateNumber because a failed lookup does not show that the number is taken:
// the same number may be tried again.
inline const BilingualText kCheckFailed{
    QStringLiteral("Le numéro n'a pas pu être vérifié. Veuillez essayer à nouveau."),
    QStringLiteral("The number could not be checked. Please try again.")};

// The HTML list.
inline const BilingualText kReportTitle{QStringLiteral("Liste des Postes Comptables"),
                                        QStringLiteral("GL Account List")};

} // namespace quorvane::accounting::texts
