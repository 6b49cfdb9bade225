/*
 * Keeps the French and English wording of the summary window and its reports, and hands it out by
 * text id or by column number. SummaryTextOf goes through SummaryBilingual to the map in table(),
 * and the pair it gets yields one language. Many entries are fragments to be joined around names,
 * counts, dates and amounts, so their outer spaces, quotes and currency signs are part of the
 * wording. Column captions sit in an array of their own, indexed by position. SignedOnlyText
 * starts from a stored value instead of an id and reads the session's language itself.
 */
#include "time/summary/form_time_sheet_summary_texts.h"

#include "core/values/session_state.h"

#include <map>

namespace quorvane::timesheets
{

namespace
{
using T = SummaryText;

// The map is a function-local static: it is built on the first call, then shared by later ones,
// and the returned reference stays valid until the program ends.
const std::map<SummaryText, core::BilingualText>& table()
{
    // Each pair is French first, then English. The dollar sign changes sides with the language: in
    // English it ends QuestionTotal, in French it opens QuestionEnd, so 114.98 reads "$114.98 ?"
    // in one and "114.98$ ?" in the other. AndCheque and AndChequeEnd split it the same way. Were
    // an id listed twice, the map would keep its first entry.
    static const std::map<SummaryText, core::BilingualText> texts = {
        {T::Caption,
         {"Gestion des Feuilles de Temps pour l'usager '", "Time Sheet Management for user '"}},
        {T::ListToApprove, {"que j'ai à Approuver", "to be Approved"}},
        {T::ListToAuthorize, {"que j'ai à Autoriser", "to be Authorized"}},
        {T::ListSigned, {"qui ont été Signées", "have been Signed"}},
        {T::ListApproved, {"qui ont été Appouvées", "have been Approved"}},
        {T::ListAuthorized, {"qui ont été Autorisées", "have been Authorized"}},
        {T::EmployeePrefix, {"de ", "by "}},
        {T::GridTip,
         {" Un clic sur une ligne affiche la Feuille de Temps correspondante. ",
          " A click on a line displays the corresponding Time Sheet. "}},
        {T::Line, {" ligne", " line"}},
        {T::ApproveWord, {"Approuver ", "Approve "}},
        {T::AuthorizeWord, {"Autoriser ", "Authorize "}},
        {T::TailAll, {"toutes ces Feuilles de Temps", "all these Time Sheets"}},
        {T::TailSelections, {"ces Sélections", "these Selections"}},
        {T::QuestionStart, {"Voulez-vous vraiment ", "Do you really want to "}},
        {T::QuestionCheques, {" et générer ", " and generate "}},
        {T::QuestionCheque, {" chèque", " check"}},
        {T::QuestionChequesPlural, {"s", "s"}},
        {T::QuestionTotal,
         {" de remboursement des frais montrés en rouge pour un total de ",
          " to refund the expenses shown in red for a total of $"}},
        {T::QuestionEnd, {"$ ?", " ?"}},
        {T::PleaseWait, {" - Un instant SVP - ", " - Please Wait - "}},
        {T::Approval, {" Approbation", " Approval"}},
        {T::Authorization, {" Autorisation", " Authorization"}},
        {T::InProgressOf,
         {" en cours de la Feuille de Temps de ", " in progress of the Time Sheet of "}},
        {T::ForTheWeekOf, {" pour la semaine du ", " for the week of "}},
        {T::AndCheque,
         {" et génération d'un chèque de remboursement de ",
          " and generation of a refund check of $"}},
        {T::AndChequeEnd, {"$", ""}},
        {T::NoBankAccount,
         {"Aucun compte de banque actif n'existe : les chèques de remboursement ne peuvent pas "
          "être générés.",
          "No active bank account exists: the refund checks cannot be generated."}},
        {T::ChequesNotWritten,
         {"Ces Feuilles de Temps n'ont pas été traitées, leur chèque de remboursement ne pouvant "
          "être généré correctement :",
          "These Time Sheets were not processed, their refund check could not be generated "
          "correctly:"}},
        {T::ActionFailed,
         {"L'opération a échoué. Feuilles de Temps traitées : ",
          "The operation failed. Time Sheets processed: "}},
        {T::RoleEnded,
         {"Le rôle que vous utilisiez n'est plus en vigueur.",
          "The role you were using is no longer in force."}},
        {T::SelectColumns, {"Choisir les colonnes", "Select columns"}},
        {T::Report, {"Rapport", "Report"}},
        {T::MultipleSelection, {"Mode sélections multiples", "Multiple selection mode"}},
        {T::ListTypeLabel, {"Afficher les Feuilles de Temps ", "Show Time Sheets that are"}},
        {T::WeeksLabel, {"pour", "for"}},
        {T::StartDateLabel, {" semaines, à compter du", "weeks, beginning"}},
        {T::ColumnsTip,
         {" Vous pouvez modifier l'ordre et la largeur des colonnes. ",
          " You can modify the order and width of the columns. "}},
        {T::NameTip,
         {" Un clic sur le nom montre sa Feuille de Temps. ",
          " A click on a name displays his Time Sheet. "}},
        {T::ReportApproveTitle,
         {"Feuilles de Temps à approuver pour l'usager '",
          "List of Time Sheets to be approved by user '"}},
        {T::ReportAuthorizeTitle,
         {"Feuilles de Temps à autoriser pour l'usager '",
          "List of Time Sheets to be authorized by user '"}},
        {T::ReportListTitle, {"Liste des Feuilles de Temps ", "List of Time Sheets "}},
        {T::ReportFor, {"Pour ", "For "}},
        {T::ReportWeeksBeginning, {" semaines à compter du ", " wekks beginning on "}},
    };
    return texts;
}

// The position in this array is the summary's column number, so an entry moved here puts its
// caption over another column. Counting from 0, "Name" is column 3 and "Regular Time" is column
// 16, the numbers under which the grid's footers for them are read too.
const core::BilingualText kColumnCaptions[44] = {
    {"Début Période", "Period Start"},
    {"Code d'Usager", "UserID"},
    {"Prénom Contact", "FirstNane"},
    {"Nom du Contact", "Name"},
    {"Succursale", "Branch"},
    {"Signé", "Signed"},
    {"Date Signé", "Date Signed"},
    {"Approuvé", "Approved"},
    {"Demande Révision", "Not Approved"},
    {"Approuvé par", "Approved by"},
    {"Date Approuvé", "Date Approved"},
    {"Autorisé", "Authorized"},
    {"Refusé", "Refused"},
    {"Autorisé par", "Authorised by"},
    {"Date Autorisé", "Date Authorised"},
    {"Frais", "Expenses"},
    {"Temps Régulier", "Regular Time"},
    {"SurTemps", "OverTime"},
    {"Admin istration", "Admin istration"},
    {"Formation", "Training"},
    {"Congés", "Holidays"},
    {"Vacances", "Vacation"},
    {"Maladie", "Sick Time"},
    {"Absent Payé", "Absent Paid"},
    {"Absent nonPayé", "Absent unPaid"},
    {"SurTemps Repris", "OverTime Reclaimed"},
    {"Régulier Dimanche", "Regular Sunday"},
    {"Régulier Lundi", "Regular Monday"},
    {"Régulier Mardi", "Regular Tuesday"},
    {"Régulier Mercredi", "Regular Wednesday"},
    {"Régulier Jeudi", "Regular Thursday"},
    {"Régulier Vendredi", "Regular Friday"},
    {"Régulier Samedi", "Regular Saturday"},
    {"SurTemps Dimanche", "OverTime Sunday"},
    {"SurTemps Lundi", "OverTime Monday"},
    {"SurTemps Mardi", "OverTime Tuesday"},
    {"SurTemps Mercredi", "OverTime Wednesday"},
    {"SurTemps Jeudi", "OverTime Thursday"},
    {"SurTemps Vendredi", "OverTime Friday"},
    {"SurTemps Samedi", "OverTime Saturday"},
    {"Dollar1", "Dollar1"},
    {"Dollar2", "Dollar2"},
    {"Dollar3", "Dollar3"},
    {"Dollar4", "Dollar4"},
};

} // namespace

// at() throws std::out_of_range for an id the map lacks, so a value added to SummaryText needs its
// entry in table() before it is used.
core::BilingualText SummaryBilingual(SummaryText id)
{
    return table().at(id);
}

// Gives plain text in one language; a caller that needs both languages takes the pair from
// SummaryBilingual.
QString SummaryTextOf(SummaryText id)
{
    return SummaryBilingual(id).text();
}

// A number outside the array gives an empty pair instead of reading past its end: 43 gives
// "Dollar4", while 44 and -1 give no caption. The 44 here must follow the array's size.
core::BilingualText SummaryColumnCaption(int column)
{
    return column >= 0 && column < 44 ? kColumnCaptions[column] : core::BilingualText();
}

// Works on the text to be shown and leaves the stored value French, so code that compares the
// stored value must look for the French words.
QString SignedOnlyText(const QString& stored)
{
    // The comparison is exact, accent included, which is why the literal is decoded as UTF-8. A
    // reviewer's name such as "Bob Lévesque" fails it and passes through.
    if (stored == QString::fromUtf8("signé seulement") &&
        core::Session().UiLanguage == QLatin1String("ENGLISH"))
        return QStringLiteral("signed only");
    return stored;
}

} // namespace quorvane::timesheets
