/*
 * Holds the wording of the print run and its dialog as pairs, French first and English second, in
 * inline constants that including files share as single objects. Many entries are fragments joined
 * around numbers or names, so their leading and trailing spaces, colons and full stops are part of
 * the finished message. Some entries are not messages: they name the folder, the template and the
 * PDF file of a run, so editing them changes where files are looked for or written.
 */
#pragma once

#include "core/values/bilingual_text.h"

// The texts of the cheque print run and of the spoiled-numbers dialog.
namespace quorvane::accounting::cheque_print_texts
{

using core::BilingualText;

inline const BilingualText kPrintSelections{QStringLiteral("&Imprimer mes sélections"),
                                            QStringLiteral("&Print my selections")};
inline const BilingualText kReport{QStringLiteral("Rapport HTML"), QStringLiteral("HTML Report")};
inline const BilingualText kNoChequeRight{
    QStringLiteral("Votre profil de sécurité ne vous permet pas d'imprimer des chèques."),
    QStringLiteral("Your security profile does not allow you to print checks.")};
inline const BilingualText kNoCheques{QStringLiteral("Il n'y a pas de chèques à imprimer"),
                                      QStringLiteral("There are no checks to print.")};
// A yes writes and shows the list of payments and leaves the cheques to be issued; a no goes on to
// the printing.
inline const BilingualText kAskList{
    QStringLiteral("Voulez-vous visionner une LISTE des PAIEMENTS que vous allez faire?"),
    QStringLiteral("Do you want to view a LIST of the PAYMENTS that you are going to make?")};
// French in both languages.
inline const QString kNoNextNumber =
    QStringLiteral("Veuillez entrer le numéro du prochain chèque, puis essayez à nouveau.");
// The file's name goes between this and kNoTemplate2, whose text begins with the full stop that
// ends this sentence.
inline const BilingualText kNoTemplate1{
    QStringLiteral("Le fichier qui sert à spécifier le format de vos chèques n'a pas été trouvé. "
                   "Il s'agit du fichier "),
    QStringLiteral("The file that is used to specify the format of your checks was not found. "
                   "The required file is ")};
inline const BilingualText kNoTemplate2{
    QStringLiteral(". Veuillez re-installer ce fichier, puis essayez à nouveau. L'impression des "
                   "chèques ne peut pas continuer."),
    QStringLiteral(". Please re-install this file, then try again. The checks cannot be printed.")};
// Asked where the box for the last number is blank, since the run then has no last form to stop
// at. A no ends the run before a printer is chosen.
inline const BilingualText kEnoughForms{
    QStringLiteral("Avez vous assez de formulaires pour imprimer tous les chèques?"),
    QStringLiteral("Do you have enough forms to print all the checks?")};
// Equal numbers are refused too: 100 to 100 gets this message, while 99 to 100 passes because the
// digits compare by value.
inline const BilingualText kLastBelowFirst{
    QStringLiteral("Le numéro du dernier chèque doit être plus grand que le numéro du premier "
                   "chèque. Veuillez corriger cette erreur, puis essayez à nouveau."),
    QStringLiteral("The last check number must be greater than the first check number. Please "
                   "correct this error and try again.")};
// The range comes from the count of cheques, not from the last form: five cheques from A-099 ask
// for A-099 to A-103 even when the last number is A-101.
inline const BilingualText kInstallMany{QStringLiteral("Veuillez installer les chèques no "),
                                        QStringLiteral("Please install checks number ")};
inline const BilingualText kInstallOne{QStringLiteral("Veuillez installer le chèque no "),
                                       QStringLiteral("Please install checks number ")};
inline const BilingualText kInstallTo{QStringLiteral(" à "), QStringLiteral(" to ")};
inline const BilingualText kInstallEnd{QStringLiteral(" dans votre imprimante."),
                                       QStringLiteral(" in your printer.")};
// A no opens the spoiled-numbers dialog. If that dialog names no range, this question is put
// again.
inline const BilingualText kAllPrinted{
    QStringLiteral("Tous les chèques ont-ils été imprimés avec succès?"),
    QStringLiteral("Did all checks print correctly?")};
inline const BilingualText kSkipped{
    QStringLiteral("Ces chèques n'ont pas été imprimés, car un autre usager les a changés ou leur "
                   "fiche de contact n'existe plus: "),
    QStringLiteral("These checks were not printed, because another user changed them or their "
                   "contact card no longer exists: ")};
// A cheque whose batch failed stays in circulation under its number, so the user has to be told
// which ones they are.
inline const BilingualText kNotReverted{
    QStringLiteral("Ces chèques n'ont pas pu être remis à émettre: "),
    QStringLiteral("These checks could not be put back to be issued: ")};
inline const BilingualText kListTitle{QStringLiteral("Liste des Paiements à faire le "),
                                      QStringLiteral("List of payments to be made on ")};
// A real folder name, used below the team's and the user's folders, as in "ACME/BOSS/Check Lists".
// Files already written stay under the old name if this changes.
inline const BilingualText kListFolder{QStringLiteral("Listes de Chèques"),
                                       QStringLiteral("Check Lists")};
// The template is looked up in the program folder by exactly this name, so the file there must be
// renamed along with the text.
inline const BilingualText kListTemplate{QStringLiteral("Cheques_25P11_ListeDeDepots.htm"),
                                         QStringLiteral("Checks_25P11_ChequeList.htm")};
inline const BilingualText kNoListTemplate{
    QStringLiteral("Ce fichier n'a pas pu être lu ou écrit: "),
    QStringLiteral("This file could not be read or written: ")};
// The name of a run's PDF file where no printer is installed: the words, then its numbers.
inline const BilingualText kPdfName{QStringLiteral("Chèques "), QStringLiteral("Checks ")};
// Joins the item numbers in the slot that sums up the lines too many for the form, as in "Items 15
// to 16 Sub Total 37.00".
inline const BilingualText kSlotItems{QStringLiteral(" à "), QStringLiteral(" to ")};
inline const BilingualText kSubTotal{QStringLiteral("Sous Total"), QStringLiteral("Sub Total")};

// The spoiled-numbers dialog.
inline const BilingualText kErrorCaption{QStringLiteral("Chèques Détruits"),
                                         QStringLiteral("Destroyed Checks")};
inline const BilingualText kFirstLabel{
    QStringLiteral("Le numéro du premier chèque à détruire est "),
    QStringLiteral("The number of the first destroyed check is")};
inline const BilingualText kLastLabel{QStringLiteral("Le numéro du dernier chèque à détruire est "),
                                      QStringLiteral("The number of the last destroyed check is")};
inline const BilingualText kDestroy{QStringLiteral("Mémoriser ces 'Destructions'"),
                                    QStringLiteral("Destroy these checks")};
inline const BilingualText kFirstTooLow{
    QStringLiteral("Le numéro du premier chèque à détruire doit être égal ou supérieur au numéro "
                   "du premier chèque imprimé. Veuillez corriger cette erreur puis essayez à "
                   "nouveau."),
    QStringLiteral("The number of the first destroyed check must be equal or greater than the "
                   "number of the first printed check. Please correct this error and try again.")};
// A range of one number is accepted: 0100 to 0100 does not get this message.
inline const BilingualText kLastTooLow{
    QStringLiteral("Le numéro du dernier chèque à détruire doit être égal ou supérieur au numéro "
                   "du premier chèque à détruire. Veuillez corriger cette erreur puis essayez à "
                   "nouveau."),
    QStringLiteral("The number of the last destroyed check must be greater than the number of "
                   "the first destroyed check. Please correct this error and try again.")};
// The last printed number follows the colon. With 0103 printed last, 0104 is refused.
inline const BilingualText kLastTooHigh{
    QStringLiteral("Le numéro du dernier chèque à détruire ne peut pas dépasser le numéro du "
                   "dernier chèque imprimé: "),
    QStringLiteral("The number of the last destroyed check cannot be past the number of the last "
                   "printed check: ")};
// Joined as kConfirm1, first number, kConfirm2, last number, kConfirm3. The dialog's test compares
// the whole sentence letter by letter, so a change of wording must be made there too.
inline const BilingualText kConfirm1{
    QStringLiteral("Voulez-vous vraiment mémoriser la destruction des chèques numéro "),
    QStringLiteral("Do you reakky want to memorise that checks number ")};
inline const BilingualText kConfirm2{QStringLiteral(" à "), QStringLiteral(" to ")};
inline const BilingualText kConfirm3{QStringLiteral(" ?"), QStringLiteral(" have been destroyed?")};

} // namespace quorvane::accounting::cheque_print_texts
