/*
 * Holds the fixed data of the main window: its menu entries, the form each entry opens, the order
 * in which forms are closed, and a few bilingual texts. The tables are tied together only by
 * strings: an entry name links a menu row to its opening, and a form name links an opening to the
 * closing order. A name changed in one table must therefore be changed in the others. Each table
 * is built at its first call and never altered, so the lookups can return pointers into it.
 */
#include "mdi_form1_texts.h"

namespace quorvane::core
{

namespace
{
using K = MenuEntryKind;

// Builds one menu row. A null English caption means that both languages share the first text, as
// with "SURF"; an empty English string is not null and would stay empty.
MainMenuEntry e(const char* name, const char* parent, K kind, const char* fr, const char* en,
                bool visible)
{
    // Captions are decoded as UTF-8 because they hold accented letters; read as Latin-1, the "É"
    // of "Écritures" would become two characters. The entry names are plain ASCII, so Latin-1 is
    // enough for them.
    const QString french = QString::fromUtf8(fr);
    return {QString::fromLatin1(name),
            QString::fromLatin1(parent),
            kind,
            french,
            en ? QString::fromUtf8(en) : french,
            visible};
}
} // namespace

// An empty parent marks an entry of the bar itself; any other parent is the name of a BarMenu row.
// Each parent stands before its children, so code that walks the list once finds the menu already
// there when it reaches an item.
const QList<MainMenuEntry>& MainMenuEntries()
{
    // The last value is the entry's own visibility and says nothing of its parent's: "menuCedule"
    // is true although its parent "menuActivites" is false. Showing such a menu therefore brings
    // up its items without touching them, while those marked false, such as "menuExportPayroll",
    // need showing one by one.
    static const QList<MainMenuEntry> entries = {
        e("menuSurf", "", K::BarItem, "SURF", nullptr, true),
        e("menuLogin", "", K::BarItem, "LOGIN", nullptr, true),
        e("menuFiches", "", K::BarItem, "Contacts", nullptr, true),
        e("menuAdministration", "", K::BarMenu, "Administration", nullptr, false),
        e("menuAgendaCedule", "menuAdministration", K::Item, "Agenda", nullptr, true),
        e("menuSuivis", "menuAdministration", K::Item, "Suivis", "Follow Ups", true),
        e("menuSavoir", "menuAdministration", K::Item, "Base de Savoir", "Knowledge Base", true),
        e("menuGroupings", "menuAdministration", K::Item, "Gestion des Groupes", "Group Management",
          false),
        e("menuPasswordChange", "menuAdministration", K::Item, "Modifier mon Mot de Passe",
          "Change my Password", true),
        e("menuLine2", "menuAdministration", K::Separator, "-", nullptr, false),
        e("menuSuccursale", "menuAdministration", K::Item, "Choisir la Succursale", "Select Branch",
          false),
        e("menuGesTemps", "", K::BarItem, "Feuilles du Temps", "Time Sheets", false),
        e("menuActivites", "", K::BarMenu, "Gestion du Temps", "Time Management", false),
        e("menuRegroupements", "menuActivites", K::Item, "Gestion des Activités", "Activities",
          true),
        e("menuCedule", "menuActivites", K::Item, "Gestion des Cédules", "Schedules", true),
        e("menuGesTemps2", "menuActivites", K::Item, "Feuilles de Temps", "Time Sheets", true),
        e("menuExportPayroll", "menuActivites", K::Item, "Exporter le Temps", "Export Time Data",
          false),
        e("menuLine3", "menuActivites", K::Separator, "-", nullptr, false),
        e("menuDeleger", "menuActivites", K::Item, "Déléger mes Droits à un autre Usager",
          "Delegate my Rights to another User", false),
        e("menuSetRole", "menuActivites", K::Item, "Assumer les Droits d'un autre Usager",
          "Assume the Rights of another User", false),
        e("menuAccounting", "", K::BarMenu, "Comptabilité", "Accounting", false),
        e("menuCheques", "menuAccounting", K::Item, "Comptes Fournisseurs - CHÈQUES",
          "Payables - CHEQUES", true),
        e("menuFactures", "menuAccounting", K::Item, "Comptes Clients - FACTURES",
          "Receivables - INVOICES", true),
        e("menuGLaccounts", "menuAccounting", K::Item, "Gestion des Postes Comptables",
          "Manage GL Accounts", true),
        e("menuEcritures", "menuAccounting", K::Item, "Écritures au Journal Général",
          "General Journal Entries", true),
        e("menuLine1", "menuAccounting", K::Separator, "-", nullptr, false),
        e("menuInventory", "menuAccounting", K::Item, "Inventaire - version Beta",
          "Inventory - Beta version", false),
        e("menuPO", "menuAccounting", K::Item, "Bons de Commandes - version Beta",
          "Purchase Orders - Beta version", false),
        e("menuShipping", "menuAccounting", K::Item, "Réception des Marchandises - version Beta",
          "Receipt of Ordered Items - Beta version", false),
        e("menuPaymentRequests", "menuAccounting", K::Item,
          "Entrer Demandes de Paiement - version Beta", "Enter Payment Requests - Beta version",
          false),
        e("menuAdminUsagers", "", K::BarItem, "Gestion des Usagers", "Manage Users", false),
        e("menuMsec", "", K::BarItem, kTimingStartCaption, nullptr, false),
    };
    return entries;
}

// Searches the rows in order and compares names exactly, including case. The result points into
// the static table, so it stays valid until the program ends and must not be deleted; an unknown
// name gives nullptr.
const MainMenuEntry* FindMainMenuEntry(const QString& name)
{
    for (const MainMenuEntry& m : MainMenuEntries()) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

// Covers only part of the menu. Bar menus and separators have no row, nor do some plain entries
// such as "menuLogin", "menuCedule" and "menuSavoir", which need handling of their own.
const QList<StandardOpening>& StandardOpenings()
{
    // Two entries may lead to the same form: "menuGesTemps" on the bar and "menuGesTemps2" in its
    // menu differ in nothing but the entry name, so a change to one row normally belongs in the
    // other too.
    static const QList<StandardOpening> openings = {
        {"menuFiches", false, "ContactsForm", "cmdFormLoad", true, false},
        {"menuSuivis", true, "FollowUpForm", "CmdRefeshFollowUps", false, false},
        {"menuGroupings", false, "GroupingsForm", "", false, false},
        {"menuPasswordChange", false, "FormChangePassword", "", false, false},
        {"menuGesTemps", true, "GesTempsForm", "cmdSelectEmploye", true, false},
        {"menuGesTemps2", true, "GesTempsForm", "cmdSelectEmploye", true, false},
        {"menuRegroupements", false, "ActivityForm", "", false, false},
        {"menuExportPayroll", false, "FormExportPay", "", false, false},
        {"menuDeleger", false, "FormDeleger", "CmdRefresh", false, false},
        {"menuSetRole", false, "FormSetRole", "CmdRefresh", false, false},
        {"menuCheques", false, "FormCheques", "cmdFormLoad", true, false},
        {"menuFactures", false, "FormFactures", "cmdFormLoad", true, false},
        {"menuGLaccounts", false, "PostesGLForm", "", false, false},
        {"menuEcritures", false, "EcrituresForm", "", false, false},
        {"menuInventory", false, "InventoryFrm", "", false, false},
        {"menuPO", false, "POform", "CmdChercher", true, true},
        {"menuShipping", false, "ReceptionFrm", "", false, false},
        {"menuPaymentRequests", false, "PayRequestFrm", "", false, false},
        {"menuAdminUsagers", true, "AdminUsagerForm", "", false, false},
    };
    return openings;
}

// Returns nullptr for an entry without a row, which is an ordinary outcome here: "menuPO" finds
// "POform", while "menuSurf" finds nothing. Callers must test the result before using it.
const StandardOpening* FindStandardOpening(const QString& entry)
{
    for (const StandardOpening& o : StandardOpenings()) {
        if (o.entry == entry)
            return &o;
    }
    return nullptr;
}

// Every form named in StandardOpenings appears here, along with forms that no row there opens,
// such as "FormCalendar" and "FormHR". A form added to the openings needs a place here as well, or
// a walk through this list will miss it.
const QStringList& LoginCloseOrder()
{
    static const QStringList order = {
        "GesTempsForm",         "AdminUsagerForm", "FollowUpForm",
        "ContactsForm",         "ActivityForm",    "FormCheques",
        "FormFactures",         "PostesGLForm",    "EcrituresForm",
        "FormEncaisseFactures", "FormCalendar",    "FormTimeSheetSummary",
        "FormReleveTemps",      "FormCollantVert", "FormCollantOrange",
        "InventoryFrm",         "POform",          "FormHR",
        "FormAgendaCedule",     "SavoirForm",      "ReceptionFrm",
        "PayRequestFrm",        "GroupingsForm",   "FormExportPay",
        "FormFTPlog",           "FormDeleger",     "FormSetRole",
        "FormChangePassword",
    };
    return order;
}

const MainWindowTexts kLoginHint{
    QStringLiteral("<-- Faites un clic sur LOGIN pour utiliser Quorvane"),
    QStringLiteral("<-- Click on LOGIN to start using Quorvane")};
const MainWindowTexts kCloseScheduleFirst{
    QStringLiteral("Veuillex fermer la fenêtre 'Cédule', puis essayez à nouveau."),
    QStringLiteral("Please close the 'Schedule' window, the  try again.")};
const MainWindowTexts kRedoSetup{
    QStringLiteral("Vous devez refaire un 'setup' de Quorvane pour utiliser cette fonction."),
    QStringLiteral("You must redo the Quorvane setup to use this function.")};
// Both languages end in a blank, so a team name can be joined on directly; trimming the text would
// run the two together.
const MainWindowTexts kKnowledgeBaseTitle{QStringLiteral("Base de Savoir pour l'Équipe "),
                                          QStringLiteral("Knowledge Base for Team ")};
// Ends in a blank for the same reason as the title above.
const MainWindowTexts kConfiguredFor{QStringLiteral("configuré pour "),
                                     QStringLiteral("configured for ")};

} // namespace quorvane::core
