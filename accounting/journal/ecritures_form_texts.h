/*
 * Holds the wording of the journal window, its grid, messages, tooltips and report as pairs,
 * French first and English second. The window's code calls text() on a pair and often joins
 * several fragments around a number, a team or a date. Blanks and quotes at the ends of such
 * fragments are therefore part of the layout: trimming one runs words together or leaves a quote
 * open. The objects are inline constants, so the files that include them share one instance of
 * each.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::accounting::ecritures_texts
{

using core::BilingualText;

// Captions.
inline const BilingualText kCaption{QStringLiteral("Écriture au Journal Général par "),
                                    QStringLiteral("General Journal Entry by ")};
// A joining piece: its blanks on both sides separate what stands before it from what follows.
inline const BilingualText kCaptionOn{QStringLiteral(" le "), QStringLiteral(" on ")};
inline const BilingualText kShowCopy{QStringLiteral("Copie de"), QStringLiteral("Copy of")};
inline const BilingualText kDescription{QStringLiteral("Description"),
                                        QStringLiteral("Description")};
inline const BilingualText kDate{QStringLiteral("Date"), QStringLiteral("Date")};
inline const BilingualText kReverseOn{QStringLiteral("Renverser le"), QStringLiteral("Reverse on")};
inline const BilingualText kPrintScreen{QStringLiteral("PrintScreen"),
                                        QStringLiteral("PrintScreen")};
inline const BilingualText kReport{QStringLiteral("Rapport"), QStringLiteral("Report")};
inline const BilingualText kReset{QStringLiteral("Rétablir"), QStringLiteral("Reset")};
// In a Qt button caption the ampersand marks the shortcut letter, here S in French; the English
// caption has none, so it brings no shortcut.
inline const BilingualText kPost{QStringLiteral("Mémori&ser cette Écriture"),
                                 QStringLiteral("Save this Entry")};
inline const BilingualText kVariance{QStringLiteral("Variance"), QStringLiteral("Variance")};
// Names the parts in the order JournalDisplayRow writes them: number, type word, then name.
inline const BilingualText kAccountList{QStringLiteral("Numéro, Type et Nom du Poste GL"),
                                        QStringLiteral("GL account Number, Type and Name")};
inline const BilingualText kBranch{QStringLiteral("Succursale"), QStringLiteral("Branch")};
inline const BilingualText kDebit{QStringLiteral("Débit"), QStringLiteral("Debit")};
inline const BilingualText kCredit{QStringLiteral("Crédit"), QStringLiteral("Credit")};
// The French caption gives the letter E as shortcut and the English one gives none.
inline const BilingualText kErase{QStringLiteral("&Effacer cette ligne"),
                                  QStringLiteral("Erase this Line")};
// R is the shortcut in both languages. kReset has the same French word without an ampersand, so
// the two captions do not compete for the letter.
inline const BilingualText kLineReset{QStringLiteral("&Rétablir"), QStringLiteral("&Reset")};
inline const BilingualText kAddLine{QStringLiteral("&Ajouter cette Ligne"),
                                    QStringLiteral("&Add this Line")};
// The caption the English window carries until its first line reset.
inline const QString kAddLineAtLoad = QStringLiteral("Add this Line");
// Uses M where kAddLine uses A, in both languages, so the shortcut changes along with the caption.
inline const BilingualText kModifyLine{QStringLiteral("&Modifier cette Ligne"),
                                       QStringLiteral("&Modify this Line")};
inline const BilingualText kReference{QStringLiteral("Référence"), QString()};

// The lines grid.
inline const BilingualText kColAccount{QStringLiteral("Poste GL"), QStringLiteral("GL Account")};
// These headings are not listed in grid order: in Column the type is 8 and the branch 9, after the
// debit at 3 and the credit at 4. A heading must be matched to its column by name, not by its
// place here.
inline const BilingualText kColType{QStringLiteral("Type"), QStringLiteral("Type")};
inline const BilingualText kColName{QStringLiteral("Nom du Poste GL"),
                                    QStringLiteral("GL Account Name")};
inline const BilingualText kColBranch{QStringLiteral("Succursale"), QStringLiteral("Branch")};
inline const BilingualText kColDebit{QStringLiteral("Débit"), QStringLiteral("Debit")};
inline const BilingualText kColCredit{QStringLiteral("Crédit"), QStringLiteral("Credit")};
// The two trailing blanks keep the word away from what follows it or from the edge of its cell.
inline const BilingualText kTotals{QStringLiteral("Totaux  "), QStringLiteral("Totals  ")};

// Messages.
inline const BilingualText kChooseBranch{QStringLiteral("Veuillez choisir une Succursale."),
                                         QStringLiteral("Please select a Branch.")};
inline const BilingualText kChooseBranchRetry{
    QStringLiteral("Veuillez choisir une Succursale, puis essayez à nouveau"),
    QStringLiteral("Please select a Branch, then try again.")};
// One side is enough, and the account may leave just one open: LocksForType closes the debit for a
// revenue account and the credit for an expense account.
inline const BilingualText kEnterAmount{
    QStringLiteral("Veuillez entrer un montant au Débit ou au Crédit, puis essayez à nouveau"),
    QStringLiteral("Please enter a Debit or Credit amount, then try again.")};
inline const BilingualText kChooseAccount{
    QStringLiteral("Veuillez choisir un Poste Comptable, puis essayez à nouveau."),
    QStringLiteral("Please select a GL Account, then try again.")};
// Out of balance means a variance other than zero: credits of 100.00 against debits of 90.00 leave
// 10.00.
inline const BilingualText kOutOfBalance{
    QStringLiteral("Cette écriture ne balance pas. Elle ne peut pas être mémorisée."),
    QStringLiteral("This entry is out of balance. It cannot be memorized.")};
inline const BilingualText kEnterDescription{
    QStringLiteral("Veuillez entrer une description, puis essayez à nouveau."),
    QStringLiteral("Please enter a description, then try again.")};
inline const BilingualText kEnterDate{
    QStringLiteral("Veuillez entrer la date de l'écriture, puis essayez à nouveau."),
    QStringLiteral("Please enter a date for this entry, then try again.")};
// Asks for a correction where kEnterDate asks for a date, because an entry may have no reversal
// date at all, as kNoReversalTip and kReportNoReversal show.
inline const BilingualText kFixReversalDate{
    QStringLiteral("Veuillez corriger la date de renversement de l'écriture, puis essayez à "
                   "nouveau."),
    QStringLiteral("Please correct the reversal date for this entry, then try again.")};
// Ends on an opening quote, so the number and a closing quote have to be appended.
inline const BilingualText kNumberWillBe{
    QStringLiteral("Le numéro de cette Écriture au Journal Général sera '"),
    QStringLiteral("The number of this Entry will be '")};
// Shown when the read succeeds without rows; a read that fails does not bring up this text.
inline const BilingualText kNoSuchEntry{
    QStringLiteral("Il n'y a pas d'écriture qui porte ce numéro."),
    QStringLiteral("No GL Entry has this number. ")};
// Put with Yes and No buttons by txtReference_Enter, where Yes loads the copy; the wording has to
// remain a question that Yes accepts.
inline const BilingualText kAlreadyUsed{
    QStringLiteral("Il y a déjà une écriture qui porte ce numéro de référence. Voulez-vous en "
                   "faire une copie?"),
    QStringLiteral("This GL Entry number is already used. Do you want to make a copy of it?.")};
// The posting's own failures: a number that could not be reserved, a batch not stored.
inline const BilingualText kNoNumber{
    QStringLiteral("Aucun numéro n'a pu être réservé pour cette écriture. Rien n'a été mémorisé; "
                   "veuillez essayer à nouveau."),
    QStringLiteral("No number could be reserved for this entry. Nothing was saved; please try "
                   "again.")};
// Promises that the entry is still on the screen, so a path that shows it must leave the lines and
// boxes filled. kNoNumber likewise promises that nothing was saved.
inline const BilingualText kNotPosted{
    QStringLiteral("Cette écriture n'a pas pu être mémorisée. Elle reste à l'écran; veuillez "
                   "essayer à nouveau."),
    QStringLiteral("This entry could not be saved. It stays on the screen; please try again.")};

// Posting, or opening the window from another one, without the journal entries right.
inline const BilingualText kNoJournalRight{
    QStringLiteral("Votre profil de sécurité ne vous permet pas d'entrer des écritures au journal "
                   "général."),
    QStringLiteral("Your security profile does not allow you to enter general journal entries.")};

// Tooltips of the dates of a shown entry.
inline const BilingualText kDateTip{QStringLiteral(" Cette date pour l'écriture "),
                                    QStringLiteral(" This date for entry ")};
// Middle piece of the tip: for entry G234567 the English text reads " This date for entry G234567
// is ", then the date and a closing blank.
inline const BilingualText kDateTipIs{QStringLiteral(" est le "), QStringLiteral(" is ")};
// Takes the place of the whole date tip on the reversal box, and is followed by the number and a
// blank.
inline const BilingualText kNoReversalTip{
    QStringLiteral(" Il n'y a pas de date de renversement pour l'écriture "),
    QStringLiteral(" There is no reversal date for entry ")};

// The report.
inline const BilingualText kReportTitle{QStringLiteral("Ecriture no '"),
                                        QStringLiteral("GL entry no '")};
// The first quote closes the one kReportTitle opened before the number; the last opens one that
// CmdRapport_Click closes after the team.
inline const BilingualText kReportTitleTeam{QStringLiteral("' pour l'équipe '"),
                                            QStringLiteral("' for Quor '")};
inline const BilingualText kReportDate{QStringLiteral("Date de l'écriture "),
                                       QStringLiteral("Date of entry: ")};
inline const BilingualText kReportReverse{QStringLiteral(" à renverser le "),
                                          QStringLiteral(" to reverse on ")};
// Stands in for kReportReverse and its date when savedReversalDate_ is empty, so the subtitle
// states the absence instead of ending early.
inline const BilingualText kReportNoReversal{QStringLiteral(" (sans date de renversement) "),
                                             QStringLiteral(" (with no reversal date) ")};

} // namespace quorvane::accounting::ecritures_texts
