#include "core/frame/login_texts.h"

#include "core/values/session_state.h"

#include <QHash>
#include <array>

namespace quorvane::core
{

namespace
{

struct Entry {
    LoginText id;
    const char* french;
    const char* english;
};

// clang-format off
constexpr Entry kTexts[] = {
    {LoginText::WindowCaption, "LOGIN en cours avec l'appareil '%1'", "LOGIN in progress with computer '%1'"},
    {LoginText::TeamCaption, "Nom de l'Équipe", "Team Name"},
    {LoginText::UserIdCaption, "Code d'Usager", "User ID"},
    {LoginText::PasswordCaption, "Mot de Passe", "Password"},
    {LoginText::ServerCaption, "Nom du Serveur", "Server Name"},
    {LoginText::VpnCaption, "inclure VPN", "include VPN"},
    {LoginText::CopyrightCaption, "Voir les avis de droit d'auteur ainsi que les termes et conditions",
     "Click here to view the copyright notice as well as the terms and conditions."},
    {LoginText::DemoVersionCaption, "Version d'évaluation", "Evaluation version"},
    {LoginText::AcceptCaption, "J'accepte les termes et conditions : cliquez ici pour ouvrir la session",
     "I accept the terms and conditions: click here to log in"},
    {LoginText::FrenchOption, "Version Française", "Version Française"},
    {LoginText::EnglishOption, "English Version", "English Version"},
    {LoginText::TermsPage, "/QuorF/General/Termes.htm", "/QuorE/GettingStarted/Terms.htm"},
    {LoginText::OutOfMemory,
     "Votre ordinateur est à court de mémoire. Veuillez fermer quelques fenêtres puis essayez à nouveau.",
     "Your computer is out of memory. Please close a few windows then try again"},
    {LoginText::ReinstallRequired,
     "Vous devez refaire une installation complète de Quorvane pour utiliser cette version du logiciel.",
     "You must do a complete re-install of Quorvane to use this newer version of the program."},
    {LoginText::InvalidDate, "Cette date est invalide. Veuillez la corriger puis essayez à nouveau.",
     "This date is invalid. Please correct it and try again."},
    {LoginText::ServerMissing, "Veuillez entrer un nom de serveur, puis essayez à nouveau.",
     "Please enter a server name, then try again."},
    {LoginText::ServerPortInvalid,
     "Le numéro de port après le nom du serveur doit être un nombre de 1 à 65535. Veuillez le corriger, puis essayez à nouveau.",
     "The port number after the server's name must be a number from 1 to 65535. Please correct it, then try again."},
    {LoginText::TeamMissing, "Veuillez entrer un nom d'équipe, puis essayez à nouveau.",
     "Please enter your 'Quor Name', then try again."},
    {LoginText::UserIdMissing, "Veuillez entrer un code d'usager, puis essayez à nouveau.",
     "Please enter your UserID, then try again."},
    {LoginText::PasswordMissing, "Veuillez entrer mot de passe, puis essayez à nouveau.",
     "Please enter your password, then try again."},
    {LoginText::TeamBadCharacters, "Un nom d'équipe", "A 'Quor Name'"},
    {LoginText::UserIdBadCharacters, "Un Code d'Usager", "A 'UserID'"},
    {LoginText::PasswordBadCharacters, "Un mot de passe", "A password"},
    {LoginText::BadCharactersEnding,
     " ne peut pas inclure un espace ou un apostrophe. Veuillez corriger cette erreur, puis essayez à nouveau.",
     " may not include blanks or special characters. Please correct this error then try again."},
    {LoginText::PleaseWait, "Please Wait", "Please Wait"},
    {LoginText::ReservedTeam,
     "Ce nom d'équipe est réservé pour une autre version de Quorvane. Veuillez faire un autre choix, puis essayez à nouveau.",
     "\r\nThis team name is reserved for another version of Quorvane. Please make another selection and try again."},
    {LoginText::ServerNameUnusable,
     "Ce nom de serveur contient un caractère qui ne peut pas être transmis. Veuillez le corriger, puis essayez à nouveau.",
     "This server name holds a character that cannot be sent. Please correct it, then try again."},
    {LoginText::ServerNotAnswering,
     "Le serveur n'a pas répondu. Veuillez vérifier le nom du serveur, puis essayez à nouveau.",
     "The server did not answer. Please check the server name, then try again."},
    {LoginText::StatusChecking, "Quorvane est en train de vérifier votre configuration.",
     "Quorvane is checking your configuration."},
    {LoginText::StatusAttaching, "Quorvane est en train d'attacher sa base de données.",
     "Quorvane is attaching its database."},
    {LoginText::StatusSecurity, "Quorvane est en train de configurer la sécurité.", "Quorvane is configuring security."},
    {LoginText::OneMomentPlease, "Un instant SVP ...", "One moment please ..."},
    {LoginText::LocalEngineMissing,
     "Quorvane ne peut pas fonctionner en mode local sur cet ordinateur parce que ni MSDE2000A ou SQL Server 2000 n'est installé. Visitez notre site web pour apprendre comment installer MSDE2000A gratuitement.",
     "Quorvane cannot run in local mode on this computer because neither MSDE2000A or SQL Server 2000 is installed on it. Visit our web site to find out how to install MSDE2000A for free."},
    {LoginText::DatabaseNotFound, "The Quorvane database was not found. Quorvane login cannot continue.",
     "The Quorvane database was not found. Quorvane login cannot continue."},
    {LoginText::FindDataFileTitle, "Trouver le fichier '%1'.", "Find database file '%1'."},
    {LoginText::DataFileFilter, "Quorvane Database (%1)", "Quorvane Database (%1)"},
    {LoginText::OfferNewDataFile,
     "Le fichier '%1' n'a pas été trouvé. Voulez-vous que Quorvane crée une nouvelle base de données vide à sa place? Elle ne contiendra aucune équipe.",
     "The file '%1' was not found. Do you want Quorvane to create a new empty database in its place? It will hold no team."},
    {LoginText::DataFileNotCopied,
     "Le fichier choisi n'a pas pu être copié à sa place, '%1'. ",
     "The chosen file could not be copied to its place, '%1'. "},
    {LoginText::DatabaseNotAttached, " The Quorvane database could not be attached. Quorvane login cannot continue.",
     " The Quorvane database could not be attached. Quorvane login cannot continue."},
    {LoginText::ComputerRefused,
     "L'usage de ce code d'usager n'est pas permis avec cet ordinateur. Veuillez contacter votre chef d'équipe pour obtenir un accès avec cet ordinateur.",
     "This 'User ID' is not available on this computer. Your access rights are set by your Quor Administrator. Please contact him if you require changes."},
    {LoginText::TeamRowUnavailable,
     "Les paramètres de votre équipe n'ont pas pu être lus. Veuillez essayer à nouveau plus tard.",
     "The settings of your team could not be read. Please try again later."},
    {LoginText::ConnectionTested,
     "La connexion avec le serveur a été faite avec succès. Entrez un autre code d'usager et son mot de passe pour continuer.",
     "La connexion avec le serveur a été faite avec succès. Entrez un autre code d'usager et son mot de passe pour continuer."},
    {LoginText::TeamExistsInvalidLogin,
     "Cette équipe existe déjà, cependant votre code d'usager et/ou votre mot de passe est invalide. Veuillez faire la correction, puis essayez à nouveau.",
     "This team already exists, however your 'User ID' and/or your 'Password' is invalid. Please correct this, then try again."},
    {LoginText::DemoHint,
     " Avec l'équipe '%1', vous pourriez essayer code d'usager='READONLY' avec mot de passe='%2'.",
     " With team '%1', you could try UserID='READONLY' with Password='%2'."},
    {LoginText::AskCreateTeam, "L'équipe '%1' n'existe pas. Voulez-vous l'ajouter?",
     "The Quor '%1' does not exist. Do you want to add it?"},
    {LoginText::AskCreateTeamAgain, "Voulez-vous vraiment ajouter l'équipe '%1'.", "Do you really want to add Quor '%1'."},
    {LoginText::ChooseAnotherTeam, "Veuillez choisir une autre équipe, puis essayez à nouveau.",
     "Please select another Quor, then try again."},
    {LoginText::CreatingTeam, "\r\nQuorvane est en train de créer votre équipe.\r\n\r\nUn instant SVP ...",
     "\r\nQuorvane is creating your new Quor.\r\n\r\nOne moment please ..."},
    {LoginText::CreatingTeamCaption, "%1 - Nouvelle équipe Quorvane", "%1 - Now creating a new Quor"},
    {LoginText::TeamNotCreated,
     "L'équipe n'a pas pu être créée. Veuillez essayer à nouveau plus tard.",
     "The team could not be created. Please try again later."},
    {LoginText::WelcomeTitle, "Quorvane vous souhaite la Bienvenue!", "Quorvane welcomes you!"},
    {LoginText::Welcome,
     "BIENVENUE. Vous êtes maintenant le chef de l'équipe '%1'. Votre code d'usager est '%2'. Veuillez SVP le noter. "
     "Vous avez accès à toutes les fonctionnalités de Quorvane. "
     "Vous pouvez modifier vos droits avec la fenêtre 'Gestion des Usagers',  "
     "Vous pouvez ajouter des usagers et spécifier leurs droits. \r\n\r\n"
     "Après avoir cliqué sur 'OK', la fenêtre 'Gestion des Usagers' apparaîtra. "
     "Veuillez l'utiliser pour entrer votre 'Prénom', votre 'Nom' et votre "
     "'adresse de courriel'. Merci d'utiliser Quorvane.",
     "WELCOME. You are now the Administrator of Quor '%1'. Your User ID is '%2'. Please do not forget this information. "
     "You have access to all Quorvane functions. "
     "You can change your rights with the 'Manage Users' window.  "
     "You may add other users and specify their rights.\r\n\r\n"
     "The 'Manage Users' window will appear when you click 'OK'. "
     "Please use it to enter your full name and email address.  "
     "THANK YOU for using Quorvane! "},
};

constexpr std::array<const char*, 12> kMonthsFr = {
    "Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre"};
constexpr std::array<const char*, 12> kMonthsEn = {
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"};
// clang-format on

} // namespace

const BilingualText& LoginTextOf(LoginText id)
{
    static const QHash<LoginText, BilingualText> texts = [] {
        QHash<LoginText, BilingualText> t;
        for (const Entry& e : kTexts)
            t.insert(e.id, {QString::fromUtf8(e.french), QString::fromUtf8(e.english)});
        return t;
    }();
    static const BilingualText none;
    const auto it = texts.constFind(id);
    return it == texts.constEnd() ? none : *it;
}

QString LoginTextIn(LoginText id, bool french)
{
    const BilingualText& text = LoginTextOf(id);
    return french ? text.french : text.english;
}

QString LoginTextFor(const SessionState& session, LoginText id)
{
    return LoginTextIn(id, session.isFrench());
}

QString MonthLabel(int month, bool french)
{
    if (month < 1 || month > 12)
        return QString();
    return QStringLiteral("-%1   ").arg(month, 2, 10, QLatin1Char('0')) +
           QString::fromUtf8(french ? kMonthsFr[size_t(month - 1)] : kMonthsEn[size_t(month - 1)]);
}

} // namespace quorvane::core
