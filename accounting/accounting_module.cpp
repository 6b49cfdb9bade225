#include "accounting/accounting_module.h"

#include "accounting/accounting_tables.h"
#include "accounting/chart/postes_gl_form.h"
#include "accounting/cheques/form_cheques.h"
#include "accounting/invoices/form_factures.h"
#include "accounting/journal/ecritures_form.h"
#include "accounting/journal/receipt_form.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"
#include "shared_windows/calendar/date_routes.h"

namespace quorvane::accounting
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterAccountingTables(registry.schema);
    // The main menu's "Gestion des Postes Comptables" opens it; the entry carries the right.
    registry.windows.add(QString::fromLatin1(PostesGLForm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new PostesGLForm(host); });
    registry.windows.add(
        QString::fromLatin1(EcrituresForm::kWindowName),
        [](core::WindowHost& host) -> QWidget* { return new EcrituresForm(host); });
    // The contact card opens it for a customer through its entry command.
    registry.windows.add(
        QString::fromLatin1(FormEncaisseFactures::kWindowName),
        [](core::WindowHost& host) -> QWidget* { return new FormEncaisseFactures(host); });
    shared_windows::DatePickerRoutes().add(
        QString::fromLatin1(FormEncaisseFactures::kCurrentWindowName),
        shared_windows::DateIntoField(QString::fromLatin1(FormEncaisseFactures::kWindowName),
                                      QStringLiteral("txtDateDepot")));
    // A day picked for the journal entry window is its entry date, never its reversal date.
    shared_windows::DatePickerRoutes().add(
        QString::fromLatin1(EcrituresForm::kCurrentWindowName),
        shared_windows::DateIntoField(QString::fromLatin1(EcrituresForm::kWindowName),
                                      QStringLiteral("txtDate")));
    // "Comptes Clients - FACTURES" opens it and presses cmdFormLoad.
    registry.windows.add(QString::fromLatin1(FormFactures::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new FormFactures(host); });
    // "Comptes Fournisseurs - CHÈQUES" opens it and presses cmdFormLoad.
    registry.windows.add(QString::fromLatin1(FormCheques::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new FormCheques(host); });
}

} // namespace quorvane::accounting
