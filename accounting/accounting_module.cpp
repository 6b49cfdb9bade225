#include "accounting/accounting_module.h"

#include "accounting/accounting_tables.h"
#include "accounting/form_factures.h"
#include "accounting/postes_gl_form.h"
#include "core/ui/module_registry.h"
#include "core/ui/window_registry.h"

namespace quorvane::accounting
{

void RegisterModule(core::ModuleRegistry& registry)
{
    RegisterAccountingTables(registry.schema);
    // The main menu's "Gestion des Postes Comptables" opens it; the entry carries the right.
    registry.windows.add(QString::fromLatin1(PostesGLForm::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new PostesGLForm(host); });
    // "Comptes Clients - FACTURES" opens it and presses cmdFormLoad.
    registry.windows.add(QString::fromLatin1(FormFactures::kWindowName),
                         [](core::WindowHost& host) -> QWidget* { return new FormFactures(host); });
}

} // namespace quorvane::accounting
