#include "core/frame/mdi_form1_texts.h"

#include "core/values/menu_names.h"
namespace quorvane::core
{

namespace
{
using K = MenuEntryKind;

MainMenuEntry e(const char* name, const char* parent, K kind, const char* fr, const char* en,
                bool visible)
{
    const QString french = QString::fromUtf8(fr);
    return {QString::fromLatin1(name),
            QString::fromLatin1(parent),
            kind,
            french,
            en ? QString::fromUtf8(en) : french,
            visible};
}
} // namespace

const QList<MainMenuEntry>& MainMenuEntries()
{
    static const QList<MainMenuEntry> entries = {
        e(menu::kSurf.data(), "", K::BarItem, "SURF", nullptr, true),
        e(menu::kLogin.data(), "", K::BarItem, "LOGIN", nullptr, true),
        e(menu::kFiches.data(), "", K::BarItem, "Contacts", nullptr, true),
        e(menu::kAdministration.data(), "", K::BarMenu, "Administration", nullptr, false),
        e(menu::kAgendaCedule.data(), menu::kAdministration.data(), K::Item, "Agenda", nullptr,
          true),
        e(menu::kSuivis.data(), menu::kAdministration.data(), K::Item, "Suivis", "Follow Ups",
          true),
        e(menu::kSavoir.data(), menu::kAdministration.data(), K::Item, "Base de Savoir",
          "Knowledge Base", true),
        e(menu::kGroupings.data(), menu::kAdministration.data(), K::Item, "Gestion des Groupes",
          "Group Management", false),
        e(menu::kPasswordChange.data(), menu::kAdministration.data(), K::Item,
          "Modifier mon Mot de Passe", "Change my Password", true),
        e(menu::kLine2.data(), menu::kAdministration.data(), K::Separator, "-", nullptr, false),
        e(menu::kSuccursale.data(), menu::kAdministration.data(), K::Item, "Choisir la Succursale",
          "Select Branch", false),
        e(menu::kGesTemps.data(), "", K::BarItem, "Feuilles du Temps", "Time Sheets", false),
        e(menu::kActivites.data(), "", K::BarMenu, "Gestion du Temps", "Time Management", false),
        e(menu::kRegroupements.data(), menu::kActivites.data(), K::Item, "Gestion des Activités",
          "Activities", true),
        e(menu::kCedule.data(), menu::kActivites.data(), K::Item, "Gestion des Cédules",
          "Schedules", true),
        e(menu::kGesTemps2.data(), menu::kActivites.data(), K::Item, "Feuilles de Temps",
          "Time Sheets", true),
        e(menu::kExportPayroll.data(), menu::kActivites.data(), K::Item, "Exporter le Temps",
          "Export Time Data", false),
        e(menu::kLine3.data(), menu::kActivites.data(), K::Separator, "-", nullptr, false),
        e(menu::kDeleger.data(), menu::kActivites.data(), K::Item,
          "Déléger mes Droits à un autre Usager", "Delegate my Rights to another User", false),
        e(menu::kSetRole.data(), menu::kActivites.data(), K::Item,
          "Assumer les Droits d'un autre Usager", "Assume the Rights of another User", false),
        e(menu::kAccounting.data(), "", K::BarMenu, "Comptabilité", "Accounting", false),
        e(menu::kCheques.data(), menu::kAccounting.data(), K::Item,
          "Comptes Fournisseurs - CHÈQUES", "Payables - CHEQUES", true),
        e(menu::kFactures.data(), menu::kAccounting.data(), K::Item, "Comptes Clients - FACTURES",
          "Receivables - INVOICES", true),
        e(menu::kGLaccounts.data(), menu::kAccounting.data(), K::Item,
          "Gestion des Postes Comptables", "Manage GL Accounts", true),
        e(menu::kEcritures.data(), menu::kAccounting.data(), K::Item,
          "Écritures au Journal Général", "General Journal Entries", true),
        e(menu::kLine1.data(), menu::kAccounting.data(), K::Separator, "-", nullptr, false),
        e(menu::kInventory.data(), menu::kAccounting.data(), K::Item, "Inventaire - version Beta",
          "Inventory - Beta version", false),
        e(menu::kPO.data(), menu::kAccounting.data(), K::Item, "Bons de Commandes - version Beta",
          "Purchase Orders - Beta version", false),
        e(menu::kShipping.data(), menu::kAccounting.data(), K::Item,
          "Réception des Marchandises - version Beta", "Receipt of Ordered Items - Beta version",
          false),
        e(menu::kPaymentRequests.data(), menu::kAccounting.data(), K::Item,
          "Entrer Demandes de Paiement - version Beta", "Enter Payment Requests - Beta version",
          false),
        e(menu::kAdminUsagers.data(), "", K::BarItem, "Gestion des Usagers", "Manage Users", false),
        e(menu::kMsec.data(), "", K::BarItem, kTimingStartCaption, nullptr, false),
    };
    return entries;
}

const MainMenuEntry* FindMainMenuEntry(const QString& name)
{
    for (const MainMenuEntry& m : MainMenuEntries()) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

const QList<StandardOpening>& StandardOpenings()
{
    static const QList<StandardOpening> openings = {
        {menu::kFiches.data(), false, "ContactsForm", "cmdFormLoad", true, false},
        {menu::kSuivis.data(), true, "FollowUpForm", "CmdRefeshFollowUps", false, false},
        {menu::kGroupings.data(), false, "GroupingsForm", "", false, false},
        {menu::kPasswordChange.data(), false, "FormChangePassword", "", false, false},
        {menu::kGesTemps.data(), true, "GesTempsForm", "cmdSelectEmploye", true, false},
        {menu::kGesTemps2.data(), true, "GesTempsForm", "cmdSelectEmploye", true, false},
        {menu::kRegroupements.data(), false, "ActivityForm", "", false, false},
        {menu::kExportPayroll.data(), false, "FormExportPay", "", false, false},
        {menu::kDeleger.data(), false, "FormDeleger", "CmdRefresh", false, false},
        {menu::kSetRole.data(), false, "FormSetRole", "CmdRefresh", false, false},
        {menu::kCheques.data(), false, "FormCheques", "cmdFormLoad", true, false},
        {menu::kFactures.data(), false, "FormFactures", "cmdFormLoad", true, false},
        {menu::kGLaccounts.data(), false, "PostesGLForm", "", false, false},
        {menu::kEcritures.data(), false, "EcrituresForm", "", false, false},
        {menu::kInventory.data(), false, "InventoryFrm", "", false, false},
        {menu::kPO.data(), false, "POform", "CmdChercher", true, true},
        {menu::kShipping.data(), false, "ReceptionFrm", "", false, false},
        {menu::kPaymentRequests.data(), false, "PayRequestFrm", "", false, false},
        {menu::kAdminUsagers.data(), true, "AdminUsagerForm", "", false, false},
    };
    return openings;
}

const StandardOpening* FindStandardOpening(const QString& entry)
{
    for (const StandardOpening& o : StandardOpenings()) {
        if (o.entry == entry)
            return &o;
    }
    return nullptr;
}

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

const BilingualText kLoginHint{
    QStringLiteral("<-- Faites un clic sur LOGIN pour utiliser Quorvane"),
    QStringLiteral("<-- Click on LOGIN to start using Quorvane")};
const BilingualText kCloseScheduleFirst{
    QStringLiteral("Veuillex fermer la fenêtre 'Cédule', puis essayez à nouveau."),
    QStringLiteral("Please close the 'Schedule' window, the  try again.")};
const BilingualText kRedoSetup{
    QStringLiteral("Vous devez refaire un 'setup' de Quorvane pour utiliser cette fonction."),
    QStringLiteral("You must redo the Quorvane setup to use this function.")};
const BilingualText kKnowledgeBaseTitle{QStringLiteral("Base de Savoir pour l'Équipe "),
                                        QStringLiteral("Knowledge Base for Team ")};
const BilingualText kConfiguredFor{QStringLiteral("configuré pour "),
                                   QStringLiteral("configured for ")};

} // namespace quorvane::core
