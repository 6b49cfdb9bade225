/*
 * Holds the wording of the cheque register and its reconciliation panel. Each BilingualText gives
 * the French first and the English second, and the window picks one with in() and the user's
 * language. Messages with %1 or %2 are filled in by arg() just before they are shown, so a
 * translation has to keep the same markers. Some captions are also compared in code, so rewording
 * them can change behaviour as well as display.
 */
#pragma once

#include "core/values/bilingual_text.h"

namespace quorvane::accounting::cheques_texts
{

using core::BilingualText;

// The leading spaces matter: CheckMultipleMode_Click looks for the list entry in literals such as
// " En Circulation NotCashed", which hold both languages' labels with their spaces. A label
// changed here has to be changed there too, or the mode no longer recognises the list.
inline const BilingualText kListTypes[4] = {
    {QStringLiteral(" À Émettre"), QStringLiteral(" ToBeIssued")},
    {QStringLiteral(" En Circulation"), QStringLiteral(" NotCashed")},
    {QStringLiteral(" Encaissé"), QStringLiteral(" Cashed")},
    {QStringLiteral(" Annulé"), QStringLiteral(" Cancelled")}};
inline const BilingualText kListLabel{QStringLiteral("Liste des chèques"),
                                      QStringLiteral("List of Checks")};
inline const BilingualText kMonthLabel{QStringLiteral("pour le mois"),
                                       QStringLiteral("during the month of")};
inline const BilingualText kBankLabel{QStringLiteral("pour le compte de Banque"),
                                      QStringLiteral("for Bank account")};
inline const BilingualText kBranchLabel{QStringLiteral("Succursale"), QStringLiteral("Branch")};
inline const BilingualText kDueLabel{QStringLiteral("Total à payer"),
                                     QStringLiteral("Total UnPaid")};
inline const BilingualText kOutstandingLabel{QStringLiteral("Total en circulation"),
                                             QStringLiteral("Total NotCashed")};
inline const BilingualText kChequesWord{QStringLiteral(" chèques"), QStringLiteral(" checks")};
// This caption also carries state. CmdPrintAll_Click selects every listed cheque when the button's
// text equals it, and otherwise prints only the selection. The ampersand marks the keyboard
// shortcut and is part of the comparison.
inline const BilingualText kPrintAll{QStringLiteral("&Imprimer tous les Chèques"),
                                     QStringLiteral("&Print all Checks")};
inline const BilingualText kMultiple{QStringLiteral("Mode sélections multiples"),
                                     QStringLiteral("Multiple selection Mode")};
inline const BilingualText kNextNumber{QStringLiteral(" prochain numéro"),
                                       QStringLiteral("Next Number")};
inline const BilingualText kLastNumber{QStringLiteral(" dernier numéro"),
                                       QStringLiteral("Last Number")};
inline const BilingualText kFindLabel{QStringLiteral("trouver le chèque no"),
                                      QStringLiteral("find check no")};
inline const BilingualText kList{QStringLiteral("Liste"), QStringLiteral("List")};

// The reconciliation panel.
inline const BilingualText kClickMeans{
    QStringLiteral("Un clic sur un chèque sert à"),
    QStringLiteral("a click on a cheque means that you want to")};
inline const BilingualText kView{QStringLiteral("le visionner"), QStringLiteral("view it")};
inline const BilingualText kCash{QStringLiteral("l'encaisser"), QStringLiteral("cash it")};
inline const BilingualText kCancel{QStringLiteral("l'annuler"), QStringLiteral("cancel it")};
inline const BilingualText kPutBack{QStringLiteral("le remettre 'en circulation'"),
                                    QStringLiteral("reset it to 'NotCashed'")};
inline const BilingualText kAsOf{QStringLiteral("en date du mois terminant le"),
                                 QStringLiteral("as of the month ending on")};
// ShowEffectiveDate puts one of these three captions on the action button, so that it names what
// will happen to the selection.
inline const BilingualText kCashSelection{QStringLiteral("Encaisser mes sélections"),
                                          QStringLiteral("Cash my selections")};
inline const BilingualText kCancelSelection{QStringLiteral("Annuler mes sélections"),
                                            QStringLiteral("Cancel my selections")};
inline const BilingualText kPutBackSelection{QStringLiteral("Remettre 'En Circulation'"),
                                             QStringLiteral("Reset to 'NotCashed'")};

// The find by number and the reconciliation's dates speak French in both languages.
inline const QString kNotInList = QStringLiteral(
    "Ce numéro de chèque n'est pas '%1'. Voulez-vous faire une recherche complète dans la base "
    "de données et faire afficher le chèque no '%2' s'il existe?");
// %1 is the cheque number that was looked for.
inline const QString kNotInDatabase =
    QStringLiteral("Le chèque numéro '%1' n'existe pas dans la base de données.");
// Kept apart from the message above because a destroyed cheque still has its row in the table, and
// the find reports it as a separate result.
inline const QString kDestroyed = QStringLiteral("Le chèque numéro '%1' a été détruit.");
// %1 is the date the cheque was printed. This is a refusal with no choice offered, unlike the
// question about the cheque's date below.
inline const QString kCashBeforePrint = QStringLiteral(
    "Ce chèque a été imprimé le %1. Un chèque ne peut pas être encaissé avant d'avoir été "
    "imprimé. Veuillez corriger cette erreur puis essayez à nouveau.");
// The same refusal for cancelling, also filled with the print date.
inline const QString kCancelBeforePrint = QStringLiteral(
    "Ce chèque a été imprimé le %1. Un chèque ne peut pas être annulé avant d'avoir été "
    "imprimé. Veuillez corriger cette erreur puis essayez à nouveau.");
// %1 is the cheque's date and %2 the chosen month end, in that order: a cheque dated 2024-04-05
// and cashed as of 2024-03-31 shows both. It is asked with Yes and No buttons, so it has to stay
// worded as a question.
inline const QString kCashBeforeDate = QStringLiteral(
    "Ce chèque est daté du %1. Sauf erreur de la banque, la date d'encaisse du chèque ne peut "
    "pas précéder cette date. Voulez-vous vraiment encaisser ce chèque en date du %2.");

// What the reconciliation tells beyond the connection-lost dialogs.
inline const BilingualText kActionFailed{
    QStringLiteral("Ce changement n'a pas pu être enregistré. La liste montre les chèques tels "
                   "qu'ils sont mémorisés."),
    QStringLiteral("This change could not be saved. The list shows the checks as they are "
                   "stored.")};
// %1 is the number of cheques left as they were. It is shown only when the action itself
// succeeded, so the other cheques of the selection may well have been changed.
inline const BilingualText kNotChanged{
    QStringLiteral("%1 chèque(s) n'ont pas été changés: un autre utilisateur en a changé le "
                   "statut entre-temps."),
    QStringLiteral("%1 check(s) were not changed: another user changed their status meanwhile.")};

} // namespace quorvane::accounting::cheques_texts
