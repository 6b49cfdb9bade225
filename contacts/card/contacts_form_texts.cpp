/*
 * Holds the French and English wording of the contacts window and hands it out by two kinds of
 * key. Messages and sentence pieces are looked up by a ContactsText id, while captions, tooltips
 * and type-dependent wordings are tied to a control name, number in brackets included. The
 * messages and the captions sit in two tables that are built on first use and stay unchanged
 * afterwards. An id without an entry throws, whereas a control name without one yields a default
 * pair. Only ContactsTextIn applies the session's language; the other functions that return pairs
 * leave that choice to the caller.
 */
#include "contacts/card/contacts_form_texts.h"

#include "core/values/session_state.h"

#include <map>

namespace quorvane::contacts
{

namespace
{
using T = ContactsText;

// Keeps the table inside a function, so it is built on the first call and does not depend on the
// order in which other source files initialise their globals. Since C++11 that first build is also
// guarded when several threads arrive together.
const std::map<ContactsText, core::BilingualText>& table()
{
    // Entries whose names pair up with a Tail are halves of one sentence, meant to stand around a
    // value: NumberTaken, then 'A12', then NumberTakenTail reads "Number 'A12' is no longer
    // available, ...". The blanks and quotes at the cut belong to the pieces, so trimming one
    // would run words together. Long texts are adjacent literals that the compiler joins without
    // adding anything, so each break needs its own blank. SameAddresses, Purchases and Payments
    // repeat the captions of CheckAdressesIdentiques, OptionAchats and OptionPaiements below; a
    // new wording has to go in both places.
    static const std::map<ContactsText, core::BilingualText> texts = {
        {T::CaptionList, {"Liste des Contacts", "Contact List"}},
        {T::AllTypes, {".Tous", ".All"}},
        {T::NoTypeAllowed,
         {"Avec Quorvane votre profil de sécurité détermine vos droits d'accès aux 'Contacts'. "
          "Votre profil actuel vous donne accès à aucun 'Type de Contact'. Veuillez contacter "
          "votre Administrateur Quorvane pour qu'il puisse modifier vos droits au besoin. Cette "
          "fenêtre va être fermée.",
          "Quorvane security is applied at the 'Contact Type' level. Your current security "
          "profile does not allow you to view information about 'Contacts' of any 'Contact "
          "Type'. Please contact your Quorvane Administrator to review your security settings. "
          "This windows will be closed."}},
        {T::EnterNumber, {"Veuillez entrer un numéro de ", "Please enter a "}},
        {T::EnterNumberTail, {" puis essayez à nouveau.", " number then try again."}},
        {T::NumberTaken, {"Le numéro '", "Number '"}},
        {T::NumberTakenTail,
         {"' n'est plus disponible, veuillez en choisir un autre, puis essayez à nouveau.",
          "' is no longer available, please select another number, then try again."}},
        {T::SaveFailed,
         {"Les changements de ce contact n'ont pas été mémorisés. Ils restent affichés en "
          "rouge; veuillez essayer à nouveau.",
          "The changes to this contact were not saved. They stay on the card in red; please "
          "try again."}},
        {T::ExistsShowIt,
         {"Un contact ayant ce numéro existe déjà. Voulez-vous l'afficher?",
          "A contact that has that number already exists. Do you want to display his card?"}},
        {T::AddOf, {"Ajout d'un ", "Add a new "}},
        {T::EnterTheNumber, {"Entrez le numéro du ", "Enter the new "}},
        {T::EnterTheNumberTail, {"", " number"}},
        {T::AdditionOf, {"Ajout d'un nouveau ", "Addition of a new "}},
        {T::HavingTheNumber, {" ayant le numéro '", " having the number '"}},
        // French in both languages.
        {T::InvalidSin,
         {"Ce N.A.S. est invalide. SVP corrigez le, puis essayez à nouveau",
          "Ce N.A.S. est invalide. SVP corrigez le, puis essayez à nouveau"}},
        {T::EnvelopeMissing,
         {"Le fichier qui sert à spécifier le format de vos enveloppes n'a pas été trouvé. Il "
          "s'agit du fichier ",
          "The file that is used to specify the format of your enveloppes was not found. The "
          "required file is "}},
        {T::EnvelopeMissingTail,
         {". Veuillez re-installer ce fichier, puis essayez à nouveau.",
          ". Please re-install this file, then try again. "}},
        {T::KnowledgeBase, {"Base de Savoir pour l'Équipe ", "Knowledge Base for Team "}},
        {T::NameUpdatedPrefix,
         {"Dernière modification au nom le ", "The name was last updated on "}},
        {T::AddrUpdatedPrefix,
         {"Dernière modification à l'adresse le ", "The address was last updated on "}},
        {T::UpdatedBy, {" par ", " by "}},
        {T::PersonContact, {"Autres numéros de Téléphone", "Other Phone Numbers"}},
        {T::PersonReference, {"Tel. Domicile", "Home Phone"}},
        {T::OrganisationContact, {"Contact Personnel", "Personal Contact"}},
        {T::OrganisationReference, {"No. Référence", "Reference No."}},
        {T::FollowUpTitle, {"Sujets de Suivi  -  ", "Follow-up Subjects  -  "}},
        {T::FollowUpCheckHead, {"inclure suivis pour ", "include follow-ups for "}},
        {T::FollowUpCheckTail, {"' seulement", "' only"}},
        {T::AgendaNotBuilt, {"", ""}},
        {T::NewNumberLabel, {"Numéro du nouveau Contact", "New contact number"}},
        {T::NextNumber, {"Afficher le numéro &Suivant", "Display the next &number"}},
        {T::Ok, {"O&K", "O&K"}},
        {T::Cancel, {"&Annuler", "&Cancel"}},
        {T::NumbersAreAlphanumeric,
         {"Les numéros des Contacts sont alpha-numériques.", " Contact numbers are alphanumeric "}},
        {T::NewContactCaption, {"Ajouter un nouveau Contact", "Add a new Contact"}},
        {T::ListPlaceholder, {"", ""}},
        {T::PrintScreen, {"Print Screen", "Print Screen"}},
        {T::SameAddresses,
         {"Les adresses d'achat et de paiement sont identiques",
          "The purchase and payment addresses are the same"}},
        {T::Purchases, {"Achats", "Purchases and payments"}},
        {T::Payments, {"Paiements", "Payments"}},
    };
    // Returned by reference to a static object, so references to its entries stay valid until the
    // program ends its statics.
    return texts;
}

using Caption = QPair<QString, core::BilingualText>;

// Uses a list rather than a map, which keeps the captions in the order written here;
// ContactsCaptions passes that order on, and ContactsCaption pays for it with a search from the
// top. Nothing rejects a name entered twice: the search would return the first entry, while a
// caller walking the whole list would meet both.
const QList<Caption>& captions()
{
    // Names must match the control's exactly, upper and lower case included: LblTPS and lblDevise
    // start differently on purpose of the lookup, and "lblTPS" would find nothing. A number in
    // brackets is part of the name, in the form that card::indexed builds, so indexed("LblFax", 1)
    // gives "LblFax(1)". That number is not always an address block: LblContactName(0) and (1)
    // label names, but (2) to (7) read "$" or "dates". In a Qt button text, & makes the next
    // letter the Alt shortcut, so moving it changes the key; the two languages can differ, as
    // "Mémo&riser" has one and "Save" has none.
    static const QList<Caption> list = {
        // Search bar
        {"lblComboContactType", {"Type de Contact", "Contact Type"}},
        {"LblNumero", {"Numéro", "Number"}},
        {"CmdChercher", {"A&fficher Liste", "Show List"}},
        {"cmdNewContact", {"&Ajouter un Contact", "&Add a new Contact"}},
        {"CheckInactiveContacts", {"Inclure contacts inactifs", "show inactive contacts"}},
        {"CheckRegroupements", {"Sélections par mots clés", "Key Word Mode"}},
        {"lblRegroupements", {"Mots-clés", "Keywords"}},
        {"lblSelectMode", {"Choisir", "Select"}},
        {"OptionAllGroups", {"tous", "All"}},
        {"OptionAnyGroups", {"n'importe quel", "Any"}},
        // The list side
        {"lblComboRapports", {"Chercher ceci -->", "Find this -->"}},
        {"CmdFind", {"?", "?"}},
        {"CheckSearchField(0)", {"Prénom", "First Name"}},
        {"CheckSearchField(1)", {"Nom", "Name"}},
        {"CheckSearchField(2)", {"AdresseA", "AddressA"}},
        {"CheckSearchField(3)", {"AdresseB", "AddressB"}},
        {"CheckSearchField(4)", {"AdresseC", "AddressC"}},
        {"CheckSearchField(5)", {"État/Province", "State/Province"}},
        {"CheckSearchField(6)", {"Contact Personnel", "Personal Contact"}},
        {"CheckSearchField(7)", {"No. Référence", "Reference No."}},
        {"CheckSelectMembers", {"Choisir les lignes", "Select lines"}},
        {"CheckSelectColumns", {"Choisir les colonnes", "Select columns"}},
        {"cmdPrintContactList", {"HTML", "HTML"}},
        {"cmdCreateGroup", {"Ajouter ces Contacts à un Groupe", "Add these Contacts to a Group"}},
        {"cmdExport", {"Exporter", "Export"}},
        {"cmdFollowUp", {"Suivis", "Follow Ups"}},
        {"lblFollowUpsTitle",
         {"Référer un nouveau Suivi à plusieurs contacts",
          "Refer a Follow Up to multiple contacts"}},
        {"lblFollowUpDate", {"à suivre le", "due date"}},
        {"lblStatus", {"code", "code"}},
        {"lblSubjectName", {"nom du Sujet du nouveau Suivi", "name of the new follow up topic"}},
        {"cmdReferFollowUps", {"Référer", "Refer"}},
        {"cmdCancel", {"Annuler", "Cancel"}},
        // Both address blocks
        {"LblContactName(0)", {"Nom", "Name"}},
        {"LblContactName(1)", {"Nom", "Name"}},
        {"LblAddress(0)", {"Adresse", "Address"}},
        {"LblAddress(1)", {"Adresse", "Addresse"}},
        {"Text27(0)", {"État/Province", "State/Province"}},
        {"Text27(1)", {"État/Province", "State/Province"}},
        {"Text29(0)", {"Zip/Code Postal", "Zip/Postal Code"}},
        {"Text29(1)", {"Zip/Code Postal", "Zip/Postal Code"}},
        {"Text31(0)", {"Pays", "Country"}},
        {"Text31(1)", {"Pays", "Country"}},
        {"LblTelephone(0)", {"Téléphone", "Phone Number"}},
        {"LblTelephone(1)", {"Téléphone au Travail", "Phone Number"}},
        {"LblFax(0)", {"Télécopieur", "Fax"}},
        {"LblFax(1)", {"Télécopieur", "Fax"}},
        {"LblEmail(0)", {"Courriel", "Email"}},
        {"LblEmail(1)", {"Courriel", "Email"}},
        {"lblLangue(0)", {"Langue", "Language"}},
        {"lblLangue(1)", {"Langue", "Language"}},
        {"OptionMasculin(0)", {"&M.", "Mr."}},
        {"OptionMasculin(1)", {"&M.", "Mr."}},
        {"OptionFeminin(0)", {"Mm&e", "Ms."}},
        {"OptionFeminin(1)", {"Mm&e", "Ms."}},
        {"OptionNA(0)", {"&N/A", "&N/A"}},
        {"OptionNA(1)", {"&N/A", "&N/A"}},
        {"OptionInconnu(0)", {"?&x", "?&x"}},
        {"OptionInconnu(1)", {"?&x", "?&x"}},
        {"LblFirstName(0)", {"Prénom", "First Name"}},
        {"LblFirstName(1)", {"Prénom", "First Name"}},
        // The card
        {"CheckInactif", {"Ce contact est Inactif", "this contact is inactive"}},
        {"LblWebSite", {"Site Web ou NomDuFichier", "Web Site URL or FileName"}},
        {"LblGroupe", {"Mots-clés", "Keywords"}},
        {"lblComment", {"Commentaires pour ce contact", "Comments for this contact"}},
        {"LblTPS", {"No de TPS", "TPS Number"}},
        {"LblTVP", {"No de TVP", "TVP Number"}},
        {"lblDevise", {"Devise", "Currency"}},
        {"LblPaymentTerms", {"Termes de Paiement", "Terms"}},
        {"LblShipVia", {"Ship Via", "Ship Via"}},
        {"LblFAB", {"FAB", "FOB"}},
        {"LblContactName(2)", {"$", "$"}},
        {"LblContactName(3)", {"dates", "dates"}},
        {"CmdSave", {"Mémo&riser", "Save"}},
        {"CmdSuivis(0)", {"&Suivis pour ce Contact", "&Show Follow-ups"}},
        {"cmdProfilRH", {"Montrer son &Profil", "Show &Profile"}},
        {"cmdAgenda", {"Ajouter à mon Agenda", "Add to my Agenda"}},
        {"cmdListPO", {"Liste des Commandes", "Purchase Order List"}},
        {"CmdListCheques", {"Liste des Chèques", "&Show Check List"}},
        {"CmdListFactures", {"Liste des &Factures", "Show Invoice List"}},
        {"cmdDownload", {"Recevoir ce Fichier", "Download this File"}},
        {"cmdUpload", {"Envoyer ce Fichier", "Upload this File"}},
        {"cmdFTPlog", {"Montrer Téléchargements", "Show Uploads/Downloads"}},
        {"FrameAdmin",
         {"    Seul un Administrateur peut voir et modifier ces informations.    ",
          "     Only Administrators can view or modify the fields below.     "}},
        // The design gives these two no English text.
        {"LblNoFolio", {"No de Folio", "Folio No."}},
        {"lblNoTransit", {"No de Transit", "Transit No."}},
        {"lblCreditLimit", {"Limite de Credit", "Credit Limit"}},
        {"LblContactName(4)", {"dates", "dates"}},
        {"LblContactName(5)", {"dates", "dates"}},
        {"LblContactName(6)", {"$", "$"}},
        {"LblContactName(7)", {"$", "$"}},
        {"cmdPrintScreen", {"Print Screen", "Print Screen"}},
        {"CmdFacture", {"Faire une &Facture", "Make an Invoice"}},
        {"CmdEncaisser", {"Encaisser Factures", "Apply Payments"}},
        {"CmdCheque", {"Faire un &Chèque", "Make a Check"}},
        {"CmdCommandes", {"Faire une &Commande", "Purchase Order"}},
        {"CheckAdressesIdentiques",
         {"Les adresses d'achat et de paiement sont identiques",
          "The purchase and payment addresses are the same"}},
        {"OptionAchats", {"Achats", "Purchases and payments"}},
        {"OptionPaiements", {"Paiements", "Payments"}},
    };
    // The same list object is returned on each call, which lets ContactsCaption give out
    // references into it.
    return list;
}
} // namespace

// Gives both languages of a message without choosing one, for callers that need the pair or a
// language other than the session's.
const core::BilingualText& ContactsTexts(ContactsText id)
{
    // at() throws std::out_of_range for an id that has no entry, where operator[] could not be
    // used on a const map. A new ContactsText value therefore needs its line in the table before
    // anything asks for it.
    return table().at(id);
}

// Shortcut for a message that is needed in one language only, built on ContactsTexts and so
// subject to the same exception for an id without an entry.
QString ContactsTextIn(ContactsText id)
{
    // The language is read from the global session at the time of the call. A string fetched
    // earlier keeps its old language after a switch and has to be fetched again.
    return ContactsTexts(id).in(core::Session().UiLanguage);
}

// Finds one control's caption by walking the list until a name matches. "CmdSuivis(0)" is found,
// but "CmdSuivis" without its number runs to the end and gets the default pair. The cost grows
// with the list, so a caller that needs the whole set does better with a single ContactsCaptions
// call.
const core::BilingualText& ContactsCaption(const QString& controlName)
{
    // Static because the function returns a reference: a plain local would be gone by the time the
    // caller read it.
    static const core::BilingualText none;
    for (const Caption& c : captions())
        if (c.first == controlName)
            return c.second;
    // An unknown name is not reported in any way, so a misspelt control name shows up only as a
    // missing caption.
    return none;
}

// Hands over the complete set in table order, for setting many controls in one pass.
QList<QPair<QString, core::BilingualText>> ContactsCaptions()
{
    // The copy is cheap, since QList shares its data until one side is modified; a caller that
    // changes its copy leaves the table untouched.
    return captions();
}

// Covers selected controls only, so a caller should go through the entries rather than expect one
// per control: txtUserAmount(3) is present, txtUserAmount(2) is not. The list is built anew on
// each call, which makes it better fetched once than inside a loop.
QList<ContactsTooltip> ContactsTooltips()
{
    // The numbers in the names carry meaning here: txtUserAmount(3) is described as the hourly
    // rate paid, (5) as the internal rate and (6) as the billed one. Renumbering the boxes without
    // moving these texts would put a hint beside the wrong amount.
    return {
        {"txtGroupe",
         {" Vous pouvez faire des sélections avec les mots clés qui sont entrés ici. ",
          " You can select contacts based on the keywords that are entered here. "}},
        {"txtWebSite",
         {" Vous pouvez entrer un lien pour ce contact à une page Web ou un fichier ici. ",
          " This field is used to link this Contact to a Web page or a file name. "}},
        {"CmdPrintAddress",
         {" Imprime le nom et l'addresse sur une enveloppe. ",
          " Prints the name and address on an envelope. "}},
        {"CheckUserYesNo(1)",
         {" Vous pouvez utiliser cette case pour entrer Oui ou Non. ",
          " You can enter 'yes' or 'no' here. You determine the meaning of 'yes' or 'no'. "}},
        {"CheckUserYesNo(2)",
         {" Usage suggéré: Indiquer que les taux payés montrés à droite prévalent sur les taux "
          "par Activité ",
          " Suggested use: Check this box to indicate that the contacts's hourly rate overrides "
          "the rate for the Activities that he/she works on. "}},
        {"CheckUserYesNo(3)",
         {" Usage suggéré: Indiquer que les taux internes et facturés montrés à droite prévalent "
          "sur les taux par Activité ",
          " Suggested use: Check this box to indicate that the contacts's internal hourly rate "
          "overrides the internal rate for the Activities that he/she works on. "}},
        {"txtUserDate(1)",
         {" Vous pouvez utiliser cette case pour entrer une date. ",
          " You can enter a date here. "}},
        {"txtUserAmount(1)",
         {" Vous pouvez utiliser cette case pour entrer un montant. ",
          " You can enter an amount here. "}},
        {"txtUserAmount(3)",
         {" Usage suggéré: Taux horaire payé pour temps régulier ",
          " Suggested use: The hourly regular time rate paid to this contact. "}},
        {"txtUserAmount(5)",
         {" Usage suggéré: Taux horaire interne ",
          " Suggested use: The hourly internal rate for this contact. "}},
        {"txtUserAmount(6)",
         {" Usage suggéré: Taux horaire facturé",
          " Suggested use: The hourly billed rate for this contact. "}},
    };
}

// Lists the controls whose wording depends on the contact type, each with two French and English
// pairs: the first speaks of a file, the second of a contact. Which of them applies is left to the
// caller.
QList<TypeWording> ContactsTypeWordings()
{
    // The second pair of each entry repeats that control's text in captions(), so both places must
    // change together; otherwise the caption would differ depending on which list last set it. The
    // two English texts of CmdSuivis(0) are the same, so only its French changes with the type.
    return {
        {"CmdSuivis(0)",
         {"&Suivis pour ce Fichier", "&Show Follow-ups"},
         {"&Suivis pour ce Contact", "&Show Follow-ups"}},
        {"cmdNewContact",
         {"&Ajouter un Fichier", "&Add a new File"},
         {"&Ajouter un Contact", "&Add a new Contact"}},
        {"CheckInactiveContacts",
         {"Inclure fichiers inactifs", "show inactive files"},
         {"Inclure contacts inactifs", "show inactive contacts"}},
        {"lblComment",
         {"Commentaires pour ce fichier", "Comments for this file"},
         {"Commentaires pour ce contact", "Comments for this contact"}},
        {"CheckInactif",
         {"Ce fichier est Inactif", "this file is inactive"},
         {"Ce contact est Inactif", "this contact is inactive"}},
    };
}

// The language names as written in French, in the same order as LanguagesEnglish, so a position
// means the same language in both: position 2 is Espagnol here and Spanish there.
QStringList LanguagesFrench()
{
    // An insertion or a new order must be made in both lists, or a position would name different
    // languages.
    return {QStringLiteral("Français"), QStringLiteral("Anglais"), QStringLiteral("Espagnol"),
            QStringLiteral("Autre")};
}

// English counterpart of LanguagesFrench, with the same number of entries. The names differ
// between the two, so a name taken from one list will not be found by text in the other.
QStringList LanguagesEnglish()
{
    // The catch-all entry stands last in both lists; a language added before it shifts its
    // position from 3 to 4.
    return {QStringLiteral("French"), QStringLiteral("English"), QStringLiteral("Spanish"),
            QStringLiteral("Other")};
}

} // namespace quorvane::contacts
