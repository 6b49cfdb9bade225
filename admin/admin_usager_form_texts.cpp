/*
 * Holds the French and English wording of the user administration window and hands it out by
 * AdminText identifier. A request for one string goes from AdminUsagerText to AdminUsagerTexts,
 * which looks the pair up in the map owned by table(), and text() then picks the string to show.
 * The map is built on the first request and is read-only afterwards, so callers need no set-up
 * call and may ask in any order. Whole messages sit beside sentence fragments that a caller has to
 * join, so a change of wording must respect the spaces and quotes at their edges.
 */
#include "admin/admin_usager_form_texts.h"

#include <map>

namespace quorvane::admin
{

namespace
{
using T = AdminText;

// Owns the single map behind both lookup functions. A function-local static is initialised the
// first time control reaches it, so a static object in another source file can ask for a text
// during start-up without depending on the order in which files are initialised; a map at
// namespace scope would lose that. C++ also makes a second thread wait while the first one builds
// the map, and after that nothing changes it. std::map sorts the rows by the value of the
// AdminText key, so the order in which they are written has no effect on a lookup.
const std::map<AdminText, core::BilingualText>& table()
{
    // A row is the key, then the French, then the English; swapping the two strings still
    // compiles. A key must appear once: the compiler accepts a repeated one, but the map keeps
    // just one of the rows. Spaces at the edges and in the middle are part of the text. An
    // ampersand in a Qt button label marks the shortcut letter, so '&Save these changes' answers
    // to Alt+S and the French 'Mé&moriser' to Alt+M. Adjacent literals are joined with nothing
    // between them, so a sentence split over two source lines needs its space inside one of the
    // quotes.
    static const std::map<AdminText, core::BilingualText> texts = {
        {T::Caption, {"Gestion des Usagers", "Manage Users"}},
        {T::TabProfile, {"Profil de l'Usager ", "User Profile "}},
        {T::TabVpn, {"Sécurité VPN ", "VPN Security "}},
        {T::TabContactTypes, {"Accès aux Types de Contact ", "Access to Contact Types "}},
        {T::TabAccounting, {"Comptabilité ", "Accounting "}},
        {T::TabTimeManagement, {"Gestion du Temps ", "Time Management "}},
        {T::TabSystem, {"System ", "System "}},
        {T::SaveChanges, {"Mé&moriser ces changements", "&Save these changes"}},
        {T::AddNewUser, {"Ajouter ce &nouvel usager", "ADD this new user"}},
        {T::Reuse, {"Réutiliser", "Re-use"}},
        {T::ReuseTip,
         {" Cochez pour ajouter un usager qui aura les même droits que l'usager actuel. ",
          " Check here to add a new user that has the same rights as the current user. "}},
        {T::IncludeInactive, {"Inclure Contacts Inactifs", "Include Inactive Contacts"}},
        {T::Reset, {"Rétablir", "Reset"}},
        {T::UserID, {"Code d'Usager", "User ID"}},
        {T::Password, {"Mot de Passe", "Password"}},
        {T::PasswordCopy, {"Copie du Mot de Passe", "Password copy"}},
        {T::Title, {"Mme ou M.", "Mr. or Ms."}},
        {T::FirstName, {"Prénom", "First Name"}},
        {T::LastName, {"Nom", "Last Name"}},
        {T::Email, {"Courriel", "eMail address"}},
        {T::KeyWords, {"Mots-clés", "Key Words"}},
        {T::EmployeeNumber, {"No Employé", "Employee#"}},
        {T::Branch, {"Succursale", "Branch"}},
        {T::Active, {"Cet usager est Actif jusqu'au", "This user is Active until"}},
        {T::TimeSheet, {"Il peut entrer son Temps", "He can use Time Sheets"}},
        {T::Activity, {"Il peut gérer les Activités", "He can create new Activities"}},
        {T::Approve,
         {"Il peut voir les Cédules et Feuilles de Temps",
          "He can view Schedules and Time Sheets"}},
        {T::AdminUsagers,
         {"Il peut Administrer l'usage du logiciel", "He can Administer the Quor"}},
        {T::BillsTime, {"Il peut facturer le Temps", "He can invoice Time"}},
        {T::CanViewBranches,
         {"Il a accès à toutes les Succursales", "He has acces to all Branches"}},
        {T::AccessToAll,
         {"Cet usager peut utiliser n'importe quel ordinateur pour se joindre à l'équipe.",
          "This user can use any computer to join the Quor"}},
        {T::SecureAccess,
         {"Cet usager doit utiliser l'un des ordinateurs autorisés pour lui pour ce joindre à "
          "l'équipe.",
          "This user can join the Quor only when one of the authorized PCs below is used"}},
        {T::AccessAuthorized, {"accès autorisé", "PC is authorized"}},
        {T::Clear, {"Effacer", "Clear"}},
        {T::ContactCategory, {"Catégorie de Contact", "Contact Category"}},
        {T::ContactType, {"Type de Contact", "Contact Type"}},
        {T::CanView, {"Peut Voir", "    Can     View"}},
        {T::CanModify, {"Peut Modifier", "Can Modify"}},
        {T::CanAdd, {"Peut Ajouter", "    Can     ADD"}},
        {T::FollowUps, {"Voit Suivis", "Follow Ups"}},
        {T::SeeCheques, {"Voit Chèques", "Can view Cheques"}},
        {T::SeeInvoices, {"Voit Factures", "Can view Invoices"}},
        {T::SeeOrders, {"Voit Achats", "Can view Orders"}},
        {T::SaveForFutureLogins,
         {"Appliquer ces changements pour les LOGINs futurs",
          "Apply these changes for future LOGINs"}},
        {T::PostesGL, {"PostesGL", "GL"}},
        {T::Cheques, {"CHÈQUES", "Chq"}},
        {T::Factures, {"FACTURE", "Inv"}},
        {T::Ecritures, {"Écritures", "GJE"}},
        {T::ChangeItems,
         {"Peut Modifier les informations à propos des Items qui sont déjà à l'Inventaire",
          "Modify information abour Items that already are in Inventory"}},
        {T::AddItems,
         {"Peut Ajouter des nouveaux Items à l'Inventaire.", "ADD new Items to the Inventory"}},
        {T::IssuePO,
         {"Peut entrer et modifier des 'Bon de Commande'.", "Issue and Modify Purchase Orders."}},
        {T::ReceiveItems, {"Peut 'Recevoir' des Items commandés.", "'Receive' ordered Items."}},
        {T::PaymentRequests,
         {"Peut entrer des 'Demandes de Paiement' et générer des chèques pour payer les Items "
          "reçus.",
          "Enter 'Payment Requests' and generate Checks to pay for received Items."}},
        {T::RefundLabel,
         {"Remboursement des frais réclamés par cet usager sur ses Feuilles de Temps.",
          "Refund of expenses entered on Time Sheets"}},
        {T::RefundLead,
         {"     On génère un chèque    'À Émettre' lorsqu'on",
          "Generate a 'ToBeIssued' check when his/her"}},
        {T::PayWhenApproved, {"'Approuve' sa  Feuille", "Time is 'Approved'"}},
        {T::PayWhenAuthorized, {"'Autorise' sa  Feuille", "Time is 'Autorized'"}},
        {T::DontPayExpenses, {"on rembourse autrement", "does not apply"}},
        {T::ParametersApply,
         {"Ces paramètres s'appliquent à tous les usagers", "These parameters apply to all users"}},
        {T::WebRootFrame,
         {"Raccoucis pour les champs 'Site Web ou NomDuFichier' ",
          " Shortcuts for 'Web Site URL or FileName' fields "}},
        {T::DocStoreFrame,
         {" Coordonnées de la Base de Données Documentaire ",
          " Documentation Data Base parameters "}},
        {T::FtpRootURL,
         {"Adresse du répertoire du site FTP", "URL of base folder at FTP web site"}},
        {T::FtpUserID, {"Code d'usager FTP", "FTP UserID"}},
        {T::FtpPassword, {"Mot de Passe FTP", "FTP password"}},
        {T::AccountingFrame,
         {" Paramètres de Comptabilité pour votre équipe ",
          " Accounting parameters for your Team  "}},
        {T::PeriodEnd,
         {"Date de fin du premier exercice financier", "End date of the first financial period"}},
        {T::EmployerNumberLabel, {"Numéro d'Employeur", "Employer Number"}},
        {T::BranchTypeLabel,
         {"Type de Contact spécifiant les Succursales", "Contact Type used to specify Branches"}},
        {T::BranchesDisabled,
         {"Pas de comptabilité par Succursale", "Accounting by Branch is Disabled"}},
        {T::SaveSettings, {"Mémoriser", "Save"}},
        {T::SelectBranch, {"SVP choisir", "Select Branch"}},
        {T::ActivityCategoriesLabel,
         {"Types d'Activités permises", "Permitted Activity Categories"}},
        {T::ViewersLabel,
         {"Qui peut voir et approuver ses Feuilles de Temps",
          "Who can View or Approve his Time Sheets"}},
        {T::SelectAll, {"Choisir Tout", "Select All"}},
        {T::SelectNone, {"Choisir Rien", "Select None"}},
        {T::AllCanApprove, {"Tous peuvent Approuver", "All can Approve"}},
        {T::NobodyCanView, {"Personne ne peut Voir", "Nobody can View"}},
        {T::ShowReleves, {"Relevés vacances/maladie", "Vacation/sick time Tally"}},
        {T::SaveRights, {"Mémoriser", "Save"}},
        {T::RightsToolTip,
         {"Au moins un changement n'a pas été mémorisé", "At least one change has not been saved"}},
        {T::AuthorizeTip,
         {"Une Feuille de Temps doit \nêtre Approuvée avant de \npouvoir être Autorisée\n",
          "A TimeSheet must be Approved before it can be Authorized."}},
        {T::RightNone, {"                       ", "                       "}},
        {T::RightView, {"         Voir        ", "        View        "}},
        {T::RightApprove, {"   Approuver    ", "     Approve     "}},
        {T::RightAuthorizeFilled, {"     Autoriser    ", "     Authorize   "}},
        {T::RightAuthorizeClicked, {"     Autoriser     ", "     Authorize   "}},
        {T::TimeSummaryFor, {"Relevé de Temps pour ", "Time Summary for "}},
        {T::And, {"et", "and"}},
        {T::AllGroups, {"tous", "All"}},
        {T::AnyGroups, {"n'importe quel", "Any"}},
        // Each French line ends with a carriage return and line feed; the English lines are
        // joined by them.
        {T::Tip,
         {" Pour AJOUTER un nouvel usager, entrez un 'Code d'Usager' \r\n"
          " nouveau, puis entrez toutes les autres informations demandées \r\n"
          " et ensuite cliquez sur le bouton  'Ajouter ce nouvel usager'.\r\n"
          "\r\n"
          " Pour MODIFIER un usager existant, cliquez sur sa ligne dans le \r\n"
          " tableau ci-haut ou entrez son 'Code d'Usager', ensuite faites vos\r\n"
          " modifications puis cliquez sur  'Mémorisez ces changements'.\r\n",
          " To ADD a user, enter a new 'user ID' press <enter>, then\r\n"
          "       1 - enter the name and email address of the new user,\r\n"
          "       2 - use the check boxes to specify his rights, then\r\n"
          "       3 - click on the 'ADD this new user' button.\r\n"
          " To MODIFY an existing user, \r\n"
          "       1 - click on his line in the user list, make your changes, then \r\n"
          "       2 - click on the 'Save these changes' button."}},
        {T::VpnNote,
         {"  En activant la Sécurité VPN pour cet usager, pour pourrez spécifier le ou les "
          "ordinateurs qu'il aura le droit d'utiliser pour faire un LOGIN. Aucun autre "
          "ordinateur pourra réussir un LOGIN même avec le bon code d'usager et mot de passe de "
          "l'usager.",
          "  If you activate VPN Security for this user, you will be able to specify     which "
          "machine or machines he/she may use to LOGIN to your team.    A LOGIN attempt even "
          "with this user's correct ID and password will fail on any other computer."}},
        {T::VpnLastLogin, {"Dernier login tenté le", "Last LOGIN attempts on"}},
        {T::VpnMachineID, {"VPN Machine ID", "VPN Machine ID"}},
        {T::VpnWindowsName, {"Nom Windows de l'ordinateur", "Windows computer name"}},
        {T::ProfileNextLogin,
         {"Les modifications au profil d'un usager entreront en vigueur lors de son prochain "
          "démarrage du logiciel.",
          "Changes to a user's profile will apply following his next LOGIN"}},
        {T::FrameBetaCaption,
         {" Fonctionnalités disponibles en version Béta. ",
          "Functions that are currently in Beta version"}},
        {T::AcctRightsCaption, {"Lorsque ", "When "}},
        {T::AcctRightsMiddle,
         {" fait un clic sur 'Comptabilité' sur la barre de menu, ",
          " clics on 'Accounting' on the menu bar, "}},
        {T::AcctRightsEnd, {" peut: ", " can: "}},
        {T::PronounShe, {"elle", "she"}},
        {T::PronounHe, {"il", "he"}},
        {T::SelectCheques,
         {"Choisir 'Comptes Fournisseurs - CHÈQUES'.", "Select 'Payables - CHÈQUES'."}},
        {T::SelectInvoices,
         {"Choisir 'Comptes Clients - FACTURES'.", "Select 'Receivables - INVOICES'."}},
        {T::SelectGLAccounts,
         {"Choisir 'Gestion des Postes Comptables'.", "Select 'Manage GL Accounts'."}},
        {T::SelectJournalEntries,
         {"Choisir 'Écritures au Journal Général'.", "Select 'General Journal Entries'."}},
        {T::ShowRelevesTip,
         {" Affiche les carnets de vacances, maladie, formation et surtemps pour l'usager "
          "choisi. ",
          " Displays a summary of vacation time, sick time, training time and overtime for the "
          "selected user. "}},
        {T::ShowRelevesTipFor,
         {" Affiche les carnets de vacances, maladie, formation et surtemps pour ",
          " Displays a summary of vacation time, sick time, training time and overtime for "}},
        {T::MsgNamesMissing,
         {"Veuillez entrer un nom et un prénom, puis essayez à nouveau.",
          "Please enter a first name and a family name, then try again."}},
        {T::MsgPasswordsDiffer,
         {"Les mots de passes ne sont pas identiques.", "The passwords are not identical."}},
        {T::MsgPasswordMissing,
         {"Veuillez entrer un mot de passe, puis essayez à nouveau.",
          "Please enter a password, then try again."}},
        {T::MsgPasswordCharacters,
         {"Un mot de passe ne peut pas inclure un espace ou un apostrophe. Veuillez corriger "
          "cette erreur, puis essayez à nouveau.",
          "A password may not include blanks or special characters. Please correct this error "
          "then try again."}},
        {T::MsgSelectBranch,
         {"Veuillez choisir une Succursale, puis essayez à nouveau.",
          "Please select a Branch, then try again."}},
        {T::MsgUserIDExists, {"Ce code d'usager existe déjà.", "This UserID already exists."}},
        {T::MsgUserInactive, {" Il s'agit d'un usager Inactif.", " The user is Inactive."}},
        {T::MsgUserNameExists,
         {"Ce nom d'usager existe déjà. Son code d'usager est ",
          "This User Name already exists. His/her UserID is "}},
        // The login's text for a user ID it refuses.
        {T::MsgUserIDInvalid,
         {"Un Code d'Usager ne peut pas inclure un espace ou un apostrophe. Veuillez corriger "
          "cette erreur, puis essayez à nouveau.",
          "A 'UserID' may not include blanks or special characters. Please correct this error "
          "then try again."}},
        {T::MsgSaveFailed,
         {"Les changements n'ont pas pu être mémorisés. Ils restent affichés; veuillez essayer "
          "à nouveau.",
          "The changes could not be saved. They are still shown; please try again."}},
        {T::MsgDocumentStoreSeparator,
         {"Les caractères [ ] et | ne peuvent pas être utilisés dans les coordonnées de la Base "
          "de Données Documentaire.",
          "The characters [ ] and | cannot be used in the Documentation Data Base parameters."}},
        {T::MsgFtpPasswordTooLong,
         {"Le mot de passe FTP est trop long.", "The FTP password is too long."}},
        {T::MsgSharedFolderMissing,
         {"Le dossier partagé '%1' n'existe pas sur cet ordinateur. Veuillez corriger son "
          "adresse, puis essayez à nouveau.",
          "The shared folder '%1' does not exist on this computer. Please correct its address, "
          "then try again."}},
        {T::MsgSelectBranchFirstTab,
         {"Veuillez choisir une succursale (voir le premier onglet), puis essayez à nouveau.",
          "Please select a Branch (on the first tab), then try again."}},
        {T::MsgListTooLong,
         {"La liste des types d'activités ou des personnes qui peuvent voir ses Feuilles de "
          "Temps est trop longue pour être mémorisée. Veuillez la raccourcir, puis essayez à "
          "nouveau.",
          "The list of activity categories or of who can view his Time Sheets is too long to "
          "be saved. Please shorten it, then try again."}},
        {T::MsgInvalidDate,
         {"Cette date est invalide. Veuillez la corriger puis essayez à nouveau.",
          "This date is invalid. Please correct it and try again."}},
        {T::MsgExpertQuestion, {"Etes-vous un usager expert?", "Are you an expert user?"}},
        {T::MsgTypeNameCharacters,
         {"Les espaces et les apostrophes ne sont pas pernmis, veuillez corriger cette erreur.",
          "Spaces and quote signs are not permitted. Please correct this error."}},
        {T::MsgTypeRenameStart, {"Le Type de Contact '", "Contact Type '"}},
        {T::MsgTypeRenameBy, {"' ne peut pas être remplacé par '", "' cannot be replaced by '"}},
        {T::MsgTypeRenameBecause, {"' parce que le Type de Contact '", "' because Contact Type '"}},
        {T::MsgTypeExists, {"' existe déjà.", "' already exists."}},
        {T::MsgTypeReserved, {"' est réservé.", "' is reserved."}},
        // No deployment key: the password could only be stored in a form nobody reads back.
        {T::MsgFtpPasswordNoKey,
         {"Le mot de passe FTP ne peut pas être mémorisé : ce poste n'a pas de clé de "
          "chiffrement (réglage CredentialKey). Les autres paramètres sont mémorisés sans "
          "lui.",
          "The FTP password cannot be kept: this installation has no encryption key (setting "
          "CredentialKey). The other parameters are saved without it."}},
    };
    // The map has to leave by reference. Returned by value, all its strings would be duplicated
    // for each label the window fills, and AdminUsagerTexts would pass on a reference into a
    // temporary map that is destroyed as soon as its return statement ends. The static map
    // outlives the call and stays until static objects are destroyed at program exit, so a
    // reference to one of its entries must not be used from a destructor that runs later than
    // that.
    return texts;
}
} // namespace

// Gives both languages of a text at once, for a caller that needs the pair and not just one
// string. The reference points into the shared map, whose entries never move because nothing is
// added or removed after it is built; it can be kept while the program runs and the caller has
// nothing to free. A caller that holds the pair can call text() on it again later, whereas a
// QString obtained from AdminUsagerText stays as it was when it was made.
const core::BilingualText& AdminUsagerTexts(AdminText id)
{
    // at() throws std::out_of_range when the key has no row, so a new AdminText value needs its
    // row before a caller asks for it. The compiler does not notice the omission; it shows up when
    // that text is first requested. operator[] could not take its place: it does not exist for a
    // const map, and on a modifiable one it would insert an empty pair and so turn a missing row
    // into a blank label. A blank result is not in itself a sign of trouble, since RightNone
    // consists of spaces in both languages.
    return table().at(id);
}

// Some texts are pieces of a sentence, and the caller supplies what stands between them. The
// pieces for a refused rename fit together as MsgTypeRenameStart, old name, MsgTypeRenameBy, new
// name, MsgTypeRenameBecause, new name, MsgTypeExists. With the names A and B the English reads:
// Contact Type 'A' cannot be replaced by 'B' because Contact Type 'B' already exists.
// MsgTypeReserved fits in the last place as well. The quotes around the names come from the
// pieces, so a caller that adds its own would double them, and rewording one piece means reading
// the whole sentence again in both languages.
QString AdminUsagerText(AdminText id)
{
    // The text comes back just as the table has it. In MsgSharedFolderMissing the %1 is still in
    // place, in the form QString::arg replaces: with the folder Plans the English begins: The
    // shared folder 'Plans' does not exist. MsgUserNameExists ends in a space so that the user ID
    // can follow directly. The returned QString is a value of its own, so changing it leaves the
    // table untouched, and a label that already shows it keeps the old wording until the text is
    // asked for and set again.
    return AdminUsagerTexts(id).text();
}

} // namespace quorvane::admin
